#pragma once
// The program-transfer engine of Serlo12: writes the user program into the
// controller and reads it back, reads the program head, and switches the
// controller between RUN and STOP. Each request starts a sequence of steps;
// every step sends one frame, waits for its reply and then advances, repeats
// or ends the sequence with a final status.
//
// Write: read the run state (the first write that finds the controller in
// RUN ends with 176, the next one goes on), write the guard word, force the
// run command bit off, wait for the servo block's free-stop state (status
// 129), write the head, write the step words in chunks of 32 bytes, make
// the program permanent (status 128), force the run bit off again, done (6).
// Run and stop: guard word, run command bit on or off, read the run state
// (176 when the controller did not take it), and after a stop the servo wait.
//
// The channel's read throttle (10 ms before each byte while an acknowledge
// is awaited) is set by a request's first frame and kept for the whole
// sequence: a program write or read, which starts with a data reply, runs
// unthrottled; run and stop, which start with the guard word, throttled.
//
// The servo wait lasts as long as the servo block answers "moving": an
// axis may coast for longer than any time-out, and every answered read is
// progress, so only a read left unanswered ends it with the time-out status;
// the caller ends a wait the user gives up on. A time-out disarms the reply
// expectation, so a late reply is not taken for the next request's.

#include "seriallink/LinkEngine.h"
#include "seriallink/StepWordCodec.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace seriallink {

class CBlockLinkDlg : public CLinkEngine {
public:
    // Steps of the sequences (the numbers the controller family's tools use).
    enum Step : std::uint8_t {
        kIdle = 0,
        kReadWords = 1,
        kReadHead = 2,
        kWriteHead = 3,
        kWriteWords = 4,
        kWriteCheckRun = 5,
        kWriteGuard = 6,
        kWriteStop = 7,
        kMakePermanent = 8,
        kWriteStopAgain = 9,
        kWriteServo = 10,
        kRunGuard = 50,
        kRunOn = 51,
        kRunOff = 52,
        kRunCheck = 53,
        kStopServo = 54,
    };
    // Largest chunk of program words in one frame.
    static constexpr unsigned kChunkBytes = 32;
    // Bad replies taken (each answered by sending the frame again) before a
    // step fails.
    static constexpr unsigned kResends = 3;

    CBlockLinkDlg(LinkChannel& channel, LinkTimers& timers);

    // Folder in which "InsSys<series>.tp" is looked up (ends in its separator).
    void SetPath(const char* folder);

    // Starts the write of steps first..last of a program: `head` is the
    // project image's 32-byte head, `records` its program records from
    // step 0 on (at least up to the record holding step `last`). 177 before
    // any traffic when the head, the range or a record is unusable.
    void WriteM2ToPlc(const std::uint8_t* head, const std::uint8_t* records, std::int32_t first,
                      std::int32_t last, std::int32_t encryptFlag);
    void ReadM2HeadFromPlc();
    // Reads steps first..last into records; needs a head (read before or set
    // by the caller), else 177.
    void ReadM2FromPlc(std::int32_t first, std::int32_t last);
    std::uint8_t* GetM2Head() { return head_.empty() ? nullptr : head_.data(); }
    std::uint8_t* GetM2() { return records_.empty() ? nullptr : records_.data(); }
    // Gives the caller a head buffer to fill when there is none.
    void SetM2Head();
    void SetPlcRun(std::int32_t run);
    // Safe from any thread.
    std::int32_t GetNowCommStep() const { return currentStep_.load(std::memory_order_acquire); }
    // 1 once this request has stopped the controller (the run command bit
    // forced off and acknowledged). Safe from any thread.
    std::int32_t GetPlcStopped() const { return plcStopped_.load(std::memory_order_acquire) ? 1 : 0; }

    std::uint8_t CurrentStep() const { return step_; }

protected:
    void HandleReply() override;
    void FreeBuffers() override;
    void OnRequestTimeout() override;

private:
    // A write or read range, checked against the head and the controller's
    // program memory.
    bool LoadSeriesOfHead();
    bool PrepareWrite(const std::uint8_t* records, std::int32_t first, std::int32_t last);

    void StartSequence(Step step);
    void StopSequence(std::uint8_t status);
    std::vector<std::uint8_t> BuildFrame();
    std::vector<std::uint8_t> NextWordChunk(bool write);

    void HandleAcknowledge(bool acknowledged);
    void HandleData(std::span<const std::uint8_t> reply);
    void HandleWordsRead(const std::vector<std::uint8_t>& data);

    void Advance(Step step);
    void Fail(std::uint8_t status);
    void Done();
    void ResendOrFail(std::uint8_t status);
    void RepeatServoRead();
    void SendCurrent();

    std::string dataFolder_;
    StepWordCodec codec_;

    std::vector<std::uint8_t> head_;
    std::vector<std::uint8_t> records_;
    std::vector<std::uint8_t> words_; // little-endian step words
    std::uint16_t series_ = 0;
    std::uint16_t capacity_ = 0;
    int first_ = 0;
    int last_ = 0;
    int encodedWords_ = 0;
    int wordsToRead_ = 0;
    std::atomic<std::int32_t> currentStep_{0};
    std::atomic<bool> plcStopped_{false};
    int currentAddress_ = 0;
    int wordCursor_ = 0; // bytes of the word buffer done
    unsigned chunk_ = 0; // data bytes of the frame in flight

    Step step_ = kIdle;
    bool buildNext_ = false;
    bool ended_ = false;
    unsigned resends_ = 0;
    bool runRequest_ = false;
    bool runNoticeGiven_ = false;
    const bool servoCheck_ = true;
    // The reply expectation of the frame in flight, armed again on a resend.
    int expectLength_ = 0;
    std::uint8_t expectStart_ = 0;
};

} // namespace seriallink

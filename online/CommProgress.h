#pragma once
// The program transfer behind the "PLC交互" dialog, without the window: it
// binds the program-transfer link library of the project's series, reads
// the controller's program head, checks it, then reads the program records
// and either rebuilds the open project from them (or a new one when none is
// open), or compares them with the open project and reports the
// differences (the verify). The dialog calls Poll every kPollMs while its modal
// loop runs; the library works on its own thread meanwhile, so the window
// stays responsive and the abort button can end the transfer at any poll.
//
// The library is bound for the transfer's life only: every end (done,
// failed, aborted) closes the port and frees the library before the dialog
// closes, and nothing in the project changes unless the read completed.

#include "online/BlockLinkBinding.h"
#include "online/CommProgressUi.h"
#include "online/TransferContext.h"

#include "model/ProgramImageLayout.h"

#include <array>
#include <cstdint>
#include <span>

namespace online {

class CommProgress {
public:
    // Transfer modes (the numbers callers pass).
    // Every mode but the read needs an open project; the writes send the
    // project image the caller has just encoded.
    enum class Mode : std::uint8_t {
        kRead = 0,
        kWriteAll = 1,
        kWriteRange = 3,
        kVerify = 4,
    };
    // Where the sequence is: reading the head, then the program records.
    enum class Step : std::uint8_t {
        kIdle = 0,
        kHead = 1,
        kProgram = 2,
        kWrite = 4,
    };

    static constexpr int kPollMs = 60;
    // Pauses around closing the port and before binding another library.
    static constexpr int kCloseWaitMs = 150;
    static constexpr int kFreeWaitMs = 50;
    static constexpr int kRebindWaitMs = 100;

    CommProgress(CommProgressUi& ui, TransferContext& context);
    ~CommProgress();
    CommProgress(const CommProgress&) = delete;
    CommProgress& operator=(const CommProgress&) = delete;

    // Starts the transfer: true when it runs and Poll is due every kPollMs;
    // false when it has already ended (the reason shown). A range write
    // sends steps first..last; a write verifies what it wrote when asked.
    bool Start(Mode mode, std::uint16_t first = 0, std::uint16_t last = 0, bool verifyAfterWrite = false);
    // Takes the library's status once: false once the transfer has ended
    // and the dialog is to close.
    bool Poll();
    // The abort button: ends the transfer; the project stays as it was. A
    // write offers it only while it waits for the servo, before any of the
    // program is written. False when the transfer goes on: the write's
    // program went since the last poll, and runs to its end.
    bool Abort();
    bool IsRunning() const { return step_ != Step::kIdle; }

    // The library series and the capacity the head gave (for the tests and
    // the progress text).
    std::uint16_t LibrarySeries() const { return librarySeries_; }
    std::uint16_t Capacity() const { return capacity_; }

private:
    void OnHeadRead();
    void OnValidHead(std::uint16_t series, std::uint16_t plcType, std::uint16_t capacity);
    void OnBadHead();
    bool CheckProjectHead(std::uint16_t series, std::uint16_t plcType, std::uint16_t capacity);
    void StartWrite();
    void OnWritten();
    void OnControllerRunning();
    void LogStopOnceTaken();
    bool Bind(std::uint16_t series);
    bool Rebind(std::uint16_t series);
    void StartProgramRead();
    void OnProgramRead();
    void LoadIntoProject(std::span<const std::uint8_t> records);
    void CompareWithProject(std::span<const std::uint8_t> records);
    void ShowProgress();
    void Close();
    void Fail(const char* text);

    CommProgressUi& ui_;
    TransferContext& context_;
    BlockLinkBinding link_;
    Mode mode_ = Mode::kRead;
    bool verifyAfterWrite_ = false;
    Step step_ = Step::kIdle;
    std::uint16_t librarySeries_ = 0;
    std::uint16_t capacity_ = 0;
    std::uint16_t total_ = 0;
    std::int32_t current_ = 0;
    std::int32_t first_ = 0;
    std::int32_t last_ = 0;
    // The library was changed once for the head's series: a second head
    // that names another series again would switch for ever.
    bool switchedSeries_ = false;
    // The user let the write stop a running controller: the stop is logged
    // once the controller has taken it, whatever the write does after.
    bool stopForWrite_ = false;
    // A write waits for the servo to stop freely: the one time it may be
    // aborted.
    bool servoWait_ = false;
    // The head of a read, kept until its records are in: only a complete
    // read reaches the project's image.
    std::array<std::uint8_t, model::image::kHeaderSize> readHead_{};
};

} // namespace online

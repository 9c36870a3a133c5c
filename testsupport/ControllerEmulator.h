#pragma once
// A controller on the far side of a serial line, for tests of the link
// libraries and everything above them. It runs on a thread of its own on the
// master side of a pseudo-terminal (PtyHarness), reads request frames with its
// own codec (EmulatorFrameCodec), serves them from a memory model and answers
// as the controller does: ACK for an enquiry, a write or a force; STX, data
// digits, ETX and checksum for a read. Frames with a bad checksum or a shape
// it does not know are counted and never answered.
//
// Typical use:
//
//     testsupport::PtyHarness pty;
//     pty.MapAsCom(3);                       // COM3 -> the pty's slave
//     testsupport::ControllerEmulator plc;
//     plc.SetWord(EmulatorSpace::Data, 0x4000, 0x1234);
//     ASSERT_TRUE(plc.Start(pty));
//     ... open COM3 through the code under test, send requests ...
//     ASSERT_TRUE(plc.WaitForFrames(1, std::chrono::seconds(2)));
//     EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0x4000, 2), ...);
//     plc.Stop();                            // also done by the destructor
//
// Memory: three spaces of 64 KiB each (EmulatorSpace), all zero at
// construction; addresses wrap at 0xFFFF. Forces set or clear one bit of the
// data space: bit address b is bit (b & 7) of data byte (b >> 3). The run
// state is bit 0 of data byte seriallink::kRunStateAddress (SetRunning).
//
// What the program-transfer and recipe libraries use of the controller:
//   program   the head at seriallink::kProgramHeadAddress of the data space,
//             step s's word at kProgramWordsAddress + 2 x s of the program
//             space (little-endian); what is not written keeps its value;
//   run       forcing the run command bit (kRunCommandBit) on or off starts
//             or stops the controller only while the guard register holds
//             kBlockGuardWord; otherwise only the bit itself changes;
//   command   a 2-byte write into kCommandRegister: 0x2000 makes the program
//             permanent (counted, only with the block guard word in place);
//             0x31nn stores the recipe block into recipe slot nn, 0x21nn
//             loads slot nn into the recipe block, each only with
//             kRecipeGuardWord in kRecipeGuardRegister, which the command
//             uses up; 0x2100 right after a store ends the store and loads
//             nothing;
//   servo     a read of the 12-byte block at kServoStateAddress reports
//             "moving" for the first n reads and free-stop (all zero) after,
//             n set by SetServoReadsUntilFreeStop (default 0, -1 never);
//   recipes   kRecipeSlots slots in flash, each the size of the recipe block
//             of data registers (SetRecipeBlock);
//   scan time the time of the last scan in 0.1 ms, in the special register
//             SD10 at kScanTimeRegister of the data space (SetScanTime).
//
// Faults (SetFaults, may be changed while running; each frame uses the
// switches set when it was received):
//   silent        frames are counted but neither served nor answered, as on a
//                 cut line;
//   silentFromFrame  the same from the frame of that number on (frames are
//                 numbered from 1 since Start, as FramesReceived counts
//                 them), so a test cuts the line at a set point of a
//                 sequence; 0 never;
//   replyDelay    every reply goes out this long after its frame came in
//                 (the frame itself is served at once);
//   badChecksum   read replies carry a checksum one off;
//   bytesBefore   bytes written just before each reply, in the same write;
//   bytesAfter    bytes written right behind each reply, in the same write,
//                 so the receiver finds them queued behind the reply's last
//                 byte.
// Controller in RUN is the state SetRunning(true) gives.
//
// Line pacing (SetPacing, off by default): every byte received and sent
// takes the wire time of the suite's line format at the given baud rate
// (7 data bits, even parity, 1 stop bit: 10 bits a byte). A frame is served
// only once its last byte would have arrived, and a reply goes out byte by
// byte, each when its last bit would have left; bytes around a reply
// (bytesBefore, bytesAfter) are paced with it.
//
// The memory, fault and counter calls may come from any thread; Start and
// Stop from the test's own thread only. A frame is counted as it is taken,
// before its reply goes out: a caller that has the reply finds its frame in
// FramesReceived, so a fault it sets then by the frame count falls on the
// frames that follow. A reply is counted once it has been written to the
// master. WaitForFrames(n) waits until frame n is dealt with: its reply
// written (with a delay, scheduled) or withheld; once it returns true, every
// undelayed reply up to frame n's is on the line and in RepliesSent. A
// reader that got a reply should wait on the counters rather than read
// RepliesSent at once.

#include "testsupport/EmulatorFrameCodec.h"
#include "testsupport/EmulatorThread.h"
#include "testsupport/PtyHarness.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct EmulatorFaults {
    bool silent = false;
    std::size_t silentFromFrame = 0;
    std::chrono::milliseconds replyDelay{0};
    bool badChecksum = false;
    std::vector<std::uint8_t> bytesBefore;
    std::vector<std::uint8_t> bytesAfter;
};

class ControllerEmulator {
public:
    static constexpr std::size_t kSpaceSize = 0x10000;
    // Longest a reply write waits for room on the line before it is dropped.
    static constexpr std::chrono::milliseconds kWriteTimeout{200};

    ControllerEmulator();
    ~ControllerEmulator();
    ControllerEmulator(const ControllerEmulator&) = delete;
    ControllerEmulator& operator=(const ControllerEmulator&) = delete;

    // Starts serving the master side `masterFd` of a pseudo-terminal (not
    // owned; it must stay open until Stop). False when already running or the
    // thread cannot be started.
    bool Start(int masterFd);
    bool Start(const PtyHarness& pty) { return Start(pty.MasterFd()); }
    // Ends the thread promptly; replies still waiting for their delay are
    // dropped, a partly received frame is forgotten. Safe to call twice.
    void Stop();
    bool IsRunning() const;

    // Memory model.
    void SetBytes(EmulatorSpace space, std::uint16_t address, std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> GetBytes(EmulatorSpace space, std::uint16_t address, std::size_t count) const;
    // A 16-bit register, low byte at `address` (the controller's order).
    void SetWord(EmulatorSpace space, std::uint16_t address, std::uint16_t value);
    std::uint16_t GetWord(EmulatorSpace space, std::uint16_t address) const;
    // A bit of the data space by controller bit address.
    void SetBit(std::uint16_t bitAddress, bool on);
    bool GetBit(std::uint16_t bitAddress) const;
    // Controller in RUN (true) or STOP, as its run-state byte reports it.
    void SetRunning(bool running);
    bool IsControllerRunning() const;
    // SD10: area 10 (the special registers) starts at 0x0E00, two bytes a
    // register.
    static constexpr std::uint16_t kScanTimeRegister = 0x0E14;
    // The scan time the controller reports, in 0.1 ms (120 shows as 12MS).
    void SetScanTime(std::uint16_t tenthsOfMs);

    // Program memory, by step.
    std::vector<std::uint8_t> ProgramHead() const;
    std::uint16_t StepWord(std::uint16_t step) const;
    void SetStepWord(std::uint16_t step, std::uint16_t word);
    // Times the program was made permanent.
    std::size_t PermanentWrites() const;

    // Servo block: reads that report "moving" before free-stop; -1 never.
    void SetServoReadsUntilFreeStop(int reads);
    std::size_t ServoReads() const;

    // Recipes: the block of data registers a recipe covers, and its slots.
    static constexpr std::size_t kRecipeSlots = 2;
    void SetRecipeBlock(std::uint16_t firstRegister, std::size_t bytes);
    std::vector<std::uint8_t> RecipeSlot(std::size_t slot) const;
    void SetRecipeSlot(std::size_t slot, std::span<const std::uint8_t> bytes);
    std::size_t RecipeLoads() const;
    std::size_t RecipeStores() const;

    // Fault switches.
    void SetFaults(EmulatorFaults faults);
    EmulatorFaults Faults() const;

    // Frame `frame` (numbered as silentFromFrame numbers them) is taken and
    // left unanswered, `hangUp` runs on the emulator's thread (it closes the
    // master side: PtyHarness::HangUp) and the emulator leaves the line from
    // then on, as when the controller's cable is pulled. Set before Start.
    void HangUpAt(std::size_t frame, std::function<void()> hangUp);

    // Paces every byte at the wire time of `baud` (10 bits a byte); 0 turns
    // pacing off. May be changed while running.
    void SetPacing(std::int32_t baud);
    static constexpr unsigned kBitsPerByte = 10;
    // Wire time of `bytes` bytes at `baud` in the paced line format.
    static std::chrono::nanoseconds WireTime(std::size_t bytes, std::int32_t baud);

    // Counters: every complete frame (answered or not), counted as it is
    // taken; frames refused for a bad checksum or an unknown shape; replies
    // written to the line.
    std::size_t FramesReceived() const;
    std::size_t BadFrames() const;
    std::size_t RepliesSent() const;
    // Wait until `count` frames are dealt with (each one's reply written,
    // scheduled behind its delay, or withheld), or until `count` replies
    // are written; false when the time ran out.
    bool WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const;
    bool WaitForReplies(std::size_t count, std::chrono::milliseconds timeout) const;
    // Writes a frame with a bad checksum into the line from the computer's
    // side (the slave of `pty`) and waits until the emulator has taken it:
    // every byte written into the line before it has been taken by then,
    // its frame counted. The bad frame is counted too (FramesReceived,
    // BadFrames) and gets no answer. False when the time ran out.
    bool TakeTheLineUpToHere(const PtyHarness& pty, std::chrono::milliseconds timeout);
    // The last complete frame received (kind Invalid before the first).
    EmulatorFrame LastFrame() const;

private:
    struct PendingReply {
        std::chrono::steady_clock::time_point due;
        std::string bytes;
    };

    void Run();
    void ReadAvailable();
    // Counts the frame and tells whether the line hangs up at it.
    bool TakeAsHangUp(const EmulatorFrame& frame);
    void Serve(const EmulatorFrame& frame);
    void SendDueReplies();
    int MillisecondsToNextReply() const;
    void WriteToLine(const std::string& bytes);
    void WritePaced(const std::string& bytes, std::chrono::nanoseconds perByte);
    std::chrono::nanoseconds ByteTime() const;
    // Sleeps until `when`; false when Stop was called meanwhile.
    bool PauseUntil(std::chrono::steady_clock::time_point when) const;
    // The controller's own handling of a served frame (lock held).
    std::vector<std::uint8_t> ReadForFrame(const EmulatorFrame& frame);
    void OnForce(const EmulatorFrame& frame);
    void OnCommand(std::uint16_t command);
    bool TakeGuard(std::uint16_t reg, std::uint16_t word, bool useUp);
    std::uint8_t& At(EmulatorSpace space, std::uint32_t address);
    std::uint8_t At(EmulatorSpace space, std::uint32_t address) const;

    int master_ = -1;
    EmulatorThread worker_;    // polls worker_.StopFd() beside the line
    EmulatorFrameCodec codec_; // used on the emulator thread only
    // When the receive and send directions of the paced line are next free
    // (emulator thread only).
    std::chrono::steady_clock::time_point receiveFree_{};
    std::chrono::steady_clock::time_point sendFree_{};
    std::atomic<std::int32_t> pacingBaud_{0};

    mutable std::mutex lock_; // memory, faults, counters, pending replies
    mutable std::condition_variable changed_;
    std::vector<std::uint8_t> data_;
    std::vector<std::uint8_t> extended_;
    std::vector<std::uint8_t> program_;
    EmulatorFaults faults_;
    std::deque<PendingReply> pending_;
    std::size_t framesReceived_ = 0;
    // Frames whose reply has been written, scheduled or withheld: behind
    // framesReceived_ while a reply is being written.
    std::size_t framesDone_ = 0;
    std::size_t badFrames_ = 0;
    std::size_t repliesSent_ = 0;
    EmulatorFrame lastFrame_;
    std::size_t hangUpAt_ = 0; // 0: never
    std::function<void()> hangUp_;
    bool running_ = false;
    std::size_t permanentWrites_ = 0;
    int servoMovingReads_ = 0;
    std::size_t servoReads_ = 0;
    std::uint16_t recipeRegister_ = 0;
    std::size_t recipeBytes_ = 256;
    std::vector<std::vector<std::uint8_t>> recipeSlots_;
    bool storeEndPending_ = false;
    std::size_t recipeLoads_ = 0;
    std::size_t recipeStores_ = 0;
};

} // namespace testsupport

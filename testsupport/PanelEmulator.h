#pragma once
// A character-display operator panel on the far side of a serial line, for
// tests of the screen editor's download. It runs on a thread of its own on the
// master side of a pseudo-terminal (PtyHarness), assembles frames with its own
// codec (a frame starts with 05 02 and is as long as its command says), keeps
// 129 pages of RAM and of flash and answers as the panel does:
//   write page  stores the page in RAM, acknowledges with status 0, or with
//               status 1 when the frame's checksum is wrong (nothing stored);
//   read page   sends the page from RAM back with its checksum;
//   burn        copies RAM pages 0..n-1 into flash (n = the frame's page
//               count) and acknowledges with status 0; status 3 (nothing
//               burnt) unless the guard is the expected one, every page
//               0..n-1 was written since the last burn, and the image's
//               length word (bytes 0-1, length - 8) and checksum word (bytes
//               2-3, sum of bytes 8 to length - 1) agree with the RAM;
//               status 1 for a wrong frame checksum.
// Frames of an unknown command are dropped and counted as bad.
//
// Pacing: with a baud rate set, a reply leaves once the wire time of its
// frame and of itself (10 bits a byte) has passed since the frame's first
// byte came in, as on a real line; without one (0) it leaves at once.
//
// Faults (SetFaults, may change while running; each frame uses the switches
// of the moment it is complete):
//   silent        frames are counted, nothing is stored or answered;
//   badAcks       the next n acknowledgements carry a wrong checksum (the
//                 frame is served all the same);
//   wrongReadBack every read-back has its first data byte changed, with a
//                 checksum that matches the changed data;
//   strayBytes    the next n replies are preceded by one stray byte 0x00;
//   shortReplies  every reply lacks its last byte.
//
// Hang-up (HangUpAt): the line goes dead as frame n comes in, before it is
// answered, as when the panel's cable or adapter is pulled mid-download.
//
// Memory and counters may be read from any thread; Start and Stop from the
// test's own thread only. A frame is counted as it is taken, before its
// reply goes out; a reply once it has been written. WaitForFrames(n) waits
// until frame n is dealt with: its reply written (when paced, scheduled) or
// withheld; once it returns true, every unpaced reply up to frame n's is on
// the line and in RepliesSent.

#include "testsupport/EmulatorThread.h"
#include "testsupport/PtyHarness.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct PanelFaults {
    bool silent = false;
    int badAcks = 0;
    bool wrongReadBack = false;
    int strayBytes = 0;
    bool shortReplies = false;
};

// One frame as the emulator's codec assembled it.
struct PanelFrame {
    std::uint8_t command = 0;
    std::uint8_t parameter = 0;
    std::uint8_t page = 0;
    std::vector<std::uint8_t> data; // the bytes between page and checksum
    std::uint8_t checksum = 0;
    bool checksumOk = false;
    std::string raw;
};

class PanelEmulator {
public:
    static constexpr std::size_t kPages = 129;
    static constexpr std::size_t kPageSize = 128;
    static constexpr std::chrono::milliseconds kWriteTimeout{500};

    PanelEmulator();
    ~PanelEmulator();
    PanelEmulator(const PanelEmulator&) = delete;
    PanelEmulator& operator=(const PanelEmulator&) = delete;

    bool Start(int masterFd);
    bool Start(const PtyHarness& pty) { return Start(pty.MasterFd()); }
    void Stop();

    // 0: replies leave at once.
    void SetBaudRate(int baud);
    // Frame `frame` (numbered from 1 as FramesReceived counts them) is taken
    // and left unanswered, `hangUp` runs on the emulator's thread (it closes
    // the master side: PtyHarness::HangUp) and the emulator leaves the line
    // from then on. Set before Start.
    void HangUpAt(std::size_t frame, std::function<void()> hangUp);
    void SetFaults(PanelFaults faults);

    std::vector<std::uint8_t> RamPage(std::size_t page) const;
    std::vector<std::uint8_t> FlashPage(std::size_t page) const;
    // Flash bytes from offset 0 over `count` bytes (pages in order).
    std::vector<std::uint8_t> Flash(std::size_t count) const;

    std::size_t FramesReceived() const;
    std::size_t BadFrames() const;
    std::size_t RepliesSent() const;
    std::size_t Burns() const;
    // Commands of every complete frame, in order of arrival.
    std::vector<std::uint8_t> Commands() const;
    bool WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const;
    bool WaitForBurns(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    struct PendingReply {
        std::chrono::steady_clock::time_point due;
        std::string bytes;
        // Its frame is dealt with once it is written (it goes out at once,
        // unpaced).
        bool endsItsFrame = false;
    };

    // Frame assembly from the byte stream.
    class Codec {
    public:
        std::optional<PanelFrame> Feed(std::uint8_t byte);
        bool Started() const { return !raw_.empty(); }
        void Reset() { raw_.clear(); }

    private:
        std::string raw_;
        std::size_t expected_ = 0;
    };

    void Run();
    // Counts the frame and tells whether the line hangs up at it.
    bool TakeAsHangUp(const PanelFrame& frame);
    void Serve(const PanelFrame& frame, std::chrono::steady_clock::time_point firstByte);
    std::string Acknowledge(const PanelFrame& frame, std::uint8_t status);
    std::string ReadBack(const PanelFrame& frame);
    std::uint8_t Burn(const PanelFrame& frame);
    void SendDueReplies();
    int MillisecondsToNextReply() const;

    int master_ = -1;
    EmulatorThread worker_; // polls worker_.StopFd() beside the line
    Codec codec_;

    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    std::vector<std::uint8_t> ram_;
    std::vector<std::uint8_t> flash_;
    std::vector<bool> written_;
    PanelFaults faults_;
    int baud_ = 0;
    std::deque<PendingReply> pending_;
    std::size_t framesReceived_ = 0;
    // Frames whose reply has been written, scheduled (paced) or withheld.
    std::size_t framesDone_ = 0;
    std::size_t badFrames_ = 0;
    std::size_t repliesSent_ = 0;
    std::size_t burns_ = 0;
    std::vector<std::uint8_t> commands_;
    std::size_t hangUpAt_ = 0; // 0: never
    std::function<void()> hangUp_;
};

} // namespace testsupport

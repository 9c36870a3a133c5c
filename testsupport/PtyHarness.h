#pragma once
// A pseudo-terminal pair standing in for a serial line in tests. The master
// side belongs to the test's peer (the controller emulator); the slave side is
// what the code under test opens as its serial port, through the COM<n>
// environment variable that MapAsCom sets.
//
// The harness keeps a slave descriptor of its own open for its whole life:
// the code under test may then close and reopen the port without the master
// seeing a hang-up in between. The slave starts in raw mode, so nothing is
// echoed or translated before the code under test configures the port.

#include "testsupport/ScopedEnv.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace testsupport {

class PtyHarness {
public:
    // Opens the pair; throws std::runtime_error when the system has none.
    PtyHarness();
    // Closes both sides and gives back the COM<n> variable it replaced.
    ~PtyHarness();
    PtyHarness(const PtyHarness&) = delete;
    PtyHarness& operator=(const PtyHarness&) = delete;

    int MasterFd() const { return master_; } // non-blocking
    int SlaveFd() const { return slave_; }   // the harness's own descriptor
    const std::string& SlavePath() const { return slavePath_; }

    // Sets COM<port>=<slave path> for this process, so that port number
    // `port` resolves to the slave.
    void MapAsCom(std::uint8_t port);

    // Closes the master side: the line hangs up, and every slave descriptor
    // open then fails its reads, writes and terminal calls from now on. Any
    // thread may call it (an emulator hangs up at a set moment), once or
    // more.
    void HangUp();

    // Byte flow on either side, for tests that play one end by hand. The
    // reads return once `count` bytes came or `timeout` ran out (with what
    // came); the writes return false when not everything could be written.
    std::string ReadMaster(std::size_t count, std::chrono::milliseconds timeout) const;
    std::string ReadSlave(std::size_t count, std::chrono::milliseconds timeout) const;
    bool WriteMaster(std::string_view bytes) const;
    bool WriteSlave(std::string_view bytes) const;

    // The same on any descriptor: WriteWithin gives up when the line has no
    // room for `timeout`.
    static std::string ReadWithin(int fd, std::size_t count, std::chrono::milliseconds timeout);
    static bool WriteWithin(int fd, std::string_view bytes, std::chrono::milliseconds timeout);

    // Bytes waiting to be read on the slave side (the port's receive queue).
    int SlaveQueued() const;
    // Whether a port holds the slave exclusively, as a serial port does
    // while it is open (false too when that cannot be asked).
    bool SlaveHeld() const;

private:
    std::atomic<int> master_{-1};
    int slave_ = -1;
    std::string slavePath_;
    // The COM<n> variable led to this terminal, put back as it was when the
    // harness goes or leads another port.
    std::optional<ScopedEnv> mapping_;
};

} // namespace testsupport

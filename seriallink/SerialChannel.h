#pragma once
// One serial port of a link library: opens and configures the port, runs a
// receive thread that waits for received bytes, write requests and shutdown,
// hands every received byte to its owner one at a time, and writes queued
// frames. The channel knows nothing of frames or replies.
//
// Port number n (COM<n>) leads to a device by platform::SerialPortPath; only
// a character device is taken.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <termios.h>
#include <thread>
#include <vector>

namespace seriallink {

// Receives what the channel's receive thread reports. OnSerialByte and
// OnSerialEvent run on the receive thread, never with the channel's lock held;
// each call returns only when the owner has handled the byte, so bytes reach
// the owner in order and one at a time.
class SerialChannelHost {
public:
    virtual ~SerialChannelHost() = default;

    // One received byte; `queued` is the number of bytes that were waiting in
    // the receive queue when this one was read (1: it was the last one).
    virtual void OnSerialByte(std::uint8_t byte, std::uint32_t queued) = 0;

    // A line event of the open's event mask (message numbers below), sent
    // after the received bytes of each wake-up.
    virtual void OnSerialEvent(std::uint32_t /*message*/, std::uint8_t /*port*/) {}

    // Called by Close, on the thread that closes, each time it waits for the
    // receive thread to end. An owner whose OnSerialByte hands the byte to the
    // closing thread and blocks until it is stored dispatches that hand-over
    // here, so closing never waits on a receive thread that waits on it.
    virtual void OnCloseWait() {}
};

class CSerialChannel {
public:
    // Event mask bits given to Open.
    static constexpr std::uint32_t kEventReceiveChar = 0x0001;
    static constexpr std::uint32_t kEventCharacter = 0x0002;
    static constexpr std::uint32_t kEventClearToSend = 0x0008;
    static constexpr std::uint32_t kEventBreak = 0x0040;
    static constexpr std::uint32_t kEventLineError = 0x0080;
    static constexpr std::uint32_t kEventRing = 0x0100;

    // Messages of OnSerialEvent (and the byte message number, for owners
    // that keep one message loop for all of them).
    static constexpr std::uint32_t kMessageBreak = 0x401;
    static constexpr std::uint32_t kMessageClearToSend = 0x402;
    static constexpr std::uint32_t kMessageLineError = 0x404;
    static constexpr std::uint32_t kMessageRing = 0x405;
    static constexpr std::uint32_t kMessageByte = 0x407;
    static constexpr std::uint32_t kMessageEventCharacter = 0x408;

    // Default time-out of a write (the link libraries' value); an owner with
    // longer frames or a slower line sets its own with SetWriteTimeout.
    static constexpr int kPortTimeoutMs = 200;

    // Receives the text of every failure report except a port that does not
    // open (the caller learns that from Open's result). Called on the thread
    // where the failure happened, possibly while the channel holds its port
    // lock: the hook must hand the text on and not call into the channel.
    using ReportHook = std::function<void(const std::string& report)>;

    CSerialChannel();
    virtual ~CSerialChannel();
    CSerialChannel(const CSerialChannel&) = delete;
    CSerialChannel& operator=(const CSerialChannel&) = delete;

    // Folder whose "ports/COM<n>" entries name devices (the program folder).
    void SetProgramFolder(std::string folder);

    // Turns `tio` into raw mode with the given line settings and no flow
    // control; false when the baud rate has no terminal speed (the speed is
    // then left as it was).
    static bool BuildLineSettings(termios& tio, std::int32_t baud, char parity, std::uint8_t dataBits,
                                  std::uint8_t stopBits);

    // Opens COM<port>: raw mode with the given baud, parity ('O' odd, 'E'
    // even, anything else none), data bits (5 to 8) and stop bits (2 gives
    // two, anything else one), no flow control, RTS on (a line without modem
    // lines, such as a pseudo-terminal, is taken as it is), exclusive use, both
    // directions purged. A running receive thread is ended and an open port
    // closed first. False when the device cannot be opened (missing, in use
    // or not a character device: a link to an ordinary file must never
    // receive frames); a setting the device refuses is reported (LastReport) and the
    // port stays open with what was applied.
    bool Open(SerialChannelHost* owner, std::uint8_t port, std::int32_t baud, char parity,
              std::uint8_t dataBits, std::uint8_t stopBits, std::uint32_t eventMask,
              std::size_t writeBufferSize);

    // Starts the receive thread; false when no port is open or the thread
    // could not be started.
    bool StartThread();

    // Copies a frame into the write buffer (cut to the buffer's size) and
    // asks the receive thread to write it; nothing happens when no port is
    // open. The text form takes the bytes up to the terminating zero.
    void QueueWrite(const char* frame);
    void QueueWrite(const std::uint8_t* data, std::size_t length);

    // Ends the receive thread (calling the owner's OnCloseWait while waiting)
    // and closes the port, giving up the exclusive use first.
    void Close();

    // Longest a queued frame may take to leave; a write that takes longer
    // is reported and the rest of the frame dropped.
    void SetWriteTimeout(int milliseconds) { writeTimeoutMs_.store(milliseconds); }
    int WriteTimeout() const { return writeTimeoutMs_.load(); }

    // Set before Open; an empty hook only keeps LastReport.
    void SetReportHook(ReportHook hook);

    // Milliseconds to sleep before each byte is read (Open sets 0).
    void SetReadThrottle(int milliseconds) { readThrottleMs_.store(milliseconds); }

    bool IsOpen() const;
    bool IsThreadAlive() const { return threadAlive_.load(); }
    std::uint8_t PortNumber() const { return port_; }

    // The last failure report ("WARNING:  <call> Failed with the following
    // error: ..."); nothing shows it, it is kept for diagnosis.
    std::string LastReport() const;

private:
    void StopThread();
    void ClosePortLocked();
    void ThreadMain();
    bool ReadPending(); // true when at least one byte was handed over
    void WriteQueued();
    void SendLineEvents();
    void Report(const char* call, int error, bool toHook = true);
    bool ShutdownRequested() const { return shutdown_.load(); }

    mutable std::mutex portLock_; // around every port operation and the write buffer
    int fd_ = -1;
    std::atomic<int> readThrottleMs_{0};
    std::atomic<int> writeTimeoutMs_{kPortTimeoutMs};
    std::thread thread_;
    std::atomic<bool> threadAlive_{false};
    std::atomic<bool> shutdown_{false};
    int shutdownEvent_ = -1; // eventfd
    int writeEvent_ = -1;    // eventfd
    std::mutex aliveLock_;
    std::condition_variable aliveChanged_;

    SerialChannelHost* owner_ = nullptr;
    std::uint8_t port_ = 0;
    std::uint32_t eventMask_ = 0;
    std::vector<std::uint8_t> writeBuffer_;
    std::size_t queuedLength_ = 0;
    bool writePending_ = false; // a queued frame not yet written
    std::string programFolder_;

    mutable std::mutex reportLock_;
    std::string lastReport_;
    ReportHook reportHook_;
};

} // namespace seriallink

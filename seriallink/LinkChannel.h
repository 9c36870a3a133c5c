#pragma once
// What the link engine needs of a serial port: open it with the kept
// settings (starting its receive thread), close it, queue a frame and set the
// per-byte read throttle. The real port is CSerialChannel behind the library
// runtime; the engine tests use a fake.

#include <cstdint>
#include <span>

namespace seriallink {

struct PortSettings {
    std::uint8_t port = 0; // COM number, 1-based
    std::int32_t baud = 0;
    char parity = 'N'; // 'N', 'O' or 'E'
    std::uint8_t dataBits = 8;
    std::uint8_t stopBits = 1;
    int eventMask = 3; // receive-character and event-character events
    int writeBufferSize = 512;
};

class LinkChannel {
public:
    virtual ~LinkChannel() = default;
    // Opens the port and starts its receive thread; false when either fails.
    virtual bool Open(const PortSettings& settings) = 0;
    // Stops the receive thread and closes the port; harmless when closed.
    virtual void Close() = 0;
    // Sends a frame; does nothing while no port is open.
    virtual void QueueWrite(std::span<const std::uint8_t> frame) = 0;
    // Milliseconds to wait before each received byte is read.
    virtual void SetReadThrottle(int milliseconds) = 0;
};

} // namespace seriallink

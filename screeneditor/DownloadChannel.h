#pragma once
// What the download engine needs of a serial port: open COM<n> for the
// download (9600 baud, 8N1, event mask 3, 512-byte write buffer) and start its
// receive thread, queue a frame, shut it down. The real port is
// CDownloadPort over seriallink::CSerialChannel; the engine tests use a fake.

#include <cstdint>
#include <span>

namespace vyra {

class DownloadChannel {
public:
    virtual ~DownloadChannel() = default;
    // Opens the port and starts its receive thread; false when the port does
    // not open.
    virtual bool Open(int port) = 0;
    // Sends a frame; nothing happens while no port is open.
    virtual void QueueWrite(std::span<const std::uint8_t> frame) = 0;
    // Ends the receive thread and closes the port; harmless when closed.
    virtual void Shutdown() = 0;
};

} // namespace vyra

/*
 * Adapts the serial channel to the engine's interface: the receive thread appends bytes under
 * lock_, and the driving thread waits for them and takes them in batches.
 */
#include "screeneditor/DownloadPort.h"

#include "screeneditor/PanelProtocol.h"

namespace vyra {

CDownloadPort::CDownloadPort()
{
    channel_.SetWriteTimeout(kWriteTimeoutMs);
}

CDownloadPort::~CDownloadPort()
{
    // Members are destroyed in reverse order, so the queue and its lock would go before channel_;
    // closing here ends the receive thread while they still exist.
    channel_.Close();
}

bool CDownloadPort::Open(int port)
{
    // The channel takes the port number as one byte; a larger number would wrap to another port.
    if (port < 1 || port > 255)
        return false;
    {
        // Bytes left from an earlier opening must not count as replies to the new download.
        std::lock_guard guard(lock_);
        received_.clear();
    }
    if (!channel_.Open(this, static_cast<std::uint8_t>(port), panel::kBaudRate, panel::kParity,
                       panel::kDataBits, panel::kStopBits, kEventMask, kWriteBufferSize))
        return false;
    if (!channel_.StartThread()) {
        channel_.Close();
        return false;
    }
    return true;
}

void CDownloadPort::QueueWrite(std::span<const std::uint8_t> frame)
{
    channel_.QueueWrite(frame.data(), frame.size());
}

void CDownloadPort::Shutdown()
{
    channel_.Close();
}

std::vector<std::uint8_t> CDownloadPort::TakeBytes()
{
    std::lock_guard guard(lock_);
    std::vector<std::uint8_t> bytes;
    bytes.swap(received_);
    return bytes;
}

bool CDownloadPort::WaitForBytes(std::chrono::milliseconds timeout)
{
    std::unique_lock guard(lock_);
    return arrived_.wait_for(guard, timeout, [this] { return !received_.empty(); });
}

void CDownloadPort::OnSerialByte(std::uint8_t byte, std::uint32_t /*queued*/)
{
    std::lock_guard guard(lock_);
    received_.push_back(byte);
    arrived_.notify_all();
}

} // namespace vyra

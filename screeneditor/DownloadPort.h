#pragma once
// The serial port of the download: seriallink's channel opened at 9600 8N1
// with event mask 3 and a 512-byte write buffer, a write time-out of 1 s
// (a 135-byte frame takes about 141 ms at 9600 baud) and every failing
// system call handed to a report hook. Received bytes are queued for the
// thread that drives the download engine, which takes them with TakeBytes;
// the receive thread never waits for that thread, so shutting the port down
// from inside the engine cannot wait on itself.

#include "screeneditor/DownloadChannel.h"
#include "seriallink/SerialChannel.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace vyra {

class CDownloadPort : public DownloadChannel, public seriallink::SerialChannelHost {
public:
    static constexpr int kWriteTimeoutMs = 1000;
    static constexpr std::uint32_t kEventMask = 3;
    static constexpr std::size_t kWriteBufferSize = 512;

    CDownloadPort();
    ~CDownloadPort() override;
    CDownloadPort(const CDownloadPort&) = delete;
    CDownloadPort& operator=(const CDownloadPort&) = delete;

    // Folder whose "ports/COM<n>" entries name devices.
    void SetProgramFolder(std::string folder) { channel_.SetProgramFolder(std::move(folder)); }
    void SetReportHook(seriallink::CSerialChannel::ReportHook hook)
    {
        channel_.SetReportHook(std::move(hook));
    }

    bool Open(int port) override;
    void QueueWrite(std::span<const std::uint8_t> frame) override;
    void Shutdown() override;

    // The bytes received since the last call, in order.
    std::vector<std::uint8_t> TakeBytes();
    // Waits until a byte is queued or the time is up.
    bool WaitForBytes(std::chrono::milliseconds timeout);

    void OnSerialByte(std::uint8_t byte, std::uint32_t queued) override;

private:
    seriallink::CSerialChannel channel_;
    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<std::uint8_t> received_;
};

} // namespace vyra

#pragma once
// The serial port as the link engine sees it: a CSerialChannel whose
// receive thread hands every byte to the library's event loop and waits
// until the engine has taken it.

#include "seriallink/LinkChannel.h"
#include "seriallink/LinkLoop.h"
#include "seriallink/SerialChannel.h"

#include <string>

namespace seriallink {

class CLinkPort : public LinkChannel, public SerialChannelHost {
public:
    explicit CLinkPort(CLinkLoop& loop) : loop_(loop) {}

    // Folder whose "ports/COM<n>" entries name devices.
    void SetProgramFolder(std::string folder) { channel_.SetProgramFolder(std::move(folder)); }

    bool Open(const PortSettings& settings) override;
    void Close() override { channel_.Close(); }
    void QueueWrite(std::span<const std::uint8_t> frame) override
    {
        channel_.QueueWrite(frame.data(), frame.size());
    }
    void SetReadThrottle(int milliseconds) override { channel_.SetReadThrottle(milliseconds); }

    void OnSerialByte(std::uint8_t byte, std::uint32_t queued) override { loop_.DeliverByte(byte, queued); }
    void OnCloseWait() override { loop_.DispatchPendingByte(); }

private:
    CLinkLoop& loop_;
    CSerialChannel channel_;
};

} // namespace seriallink

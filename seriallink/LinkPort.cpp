#include "seriallink/LinkPort.h"

namespace seriallink {

bool CLinkPort::Open(const PortSettings& settings)
{
    if (!channel_.Open(this, settings.port, settings.baud, settings.parity, settings.dataBits,
                       settings.stopBits, static_cast<std::uint32_t>(settings.eventMask),
                       static_cast<std::size_t>(settings.writeBufferSize))) {
        return false;
    }
    // A port without its receive thread would never see a reply.
    if (!channel_.StartThread()) {
        channel_.Close();
        return false;
    }
    return true;
}

} // namespace seriallink

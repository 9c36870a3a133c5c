// The exports every link library shares, over the library's one runtime
// (TheLinkRuntime, defined by each library).

#include "seriallink/LinkApi.h"
#include "seriallink/LinkRuntime.h"

using seriallink::TheLinkRuntime;

extern "C" {

int OpenUartPort(std::uint8_t port, std::int32_t baud, std::uint8_t parity, std::uint8_t dataBits,
                 std::uint8_t stopBits)
{
    return TheLinkRuntime().OpenUartPort(port, baud, parity, dataBits, stopBits);
}

void CloseUartPort()
{
    TheLinkRuntime().CloseUartPort();
}

void SetTimeouts(std::uint32_t milliseconds)
{
    TheLinkRuntime().SetTimeouts(milliseconds);
}

std::uint8_t GetCommStatus()
{
    return TheLinkRuntime().GetCommStatus();
}

} // extern "C"

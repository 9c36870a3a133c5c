// The exports of a general link library. Each library defines
// TheGeneralLink(), its one CGeneralLinkLibrary, created when the library is
// loaded and destroyed when it is unloaded.

#include "seriallink/GeneralLinkApi.h"
#include "seriallink/GeneralLinkLibrary.h"

using seriallink::TheGeneralLink;

extern "C" {

void SetPath(const char* folder)
{
    TheGeneralLink().SetPath(folder);
}

int OpenUartPort(std::uint8_t port, std::int32_t baud, std::uint8_t parity, std::uint8_t dataBits,
                 std::uint8_t stopBits)
{
    return TheGeneralLink().OpenUartPort(port, baud, parity, dataBits, stopBits);
}

void CloseUartPort()
{
    TheGeneralLink().CloseUartPort();
}

void SetTimeouts(std::uint32_t milliseconds)
{
    TheGeneralLink().SetTimeouts(milliseconds);
}

std::uint8_t GetCommStatus()
{
    return TheGeneralLink().GetCommStatus();
}

int InsSysSelect(std::uint16_t series)
{
    return TheGeneralLink().InsSysSelect(series);
}

void ComToPlc(std::int32_t command, std::uint16_t address, std::uint8_t length, const std::uint8_t* data)
{
    TheGeneralLink().ComToPlc(command, address, length, data);
}

void SetCommStatus(std::uint8_t status)
{
    TheGeneralLink().SetCommStatus(status);
}

const std::uint8_t* GetResDataFromPlc()
{
    return TheGeneralLink().GetResDataFromPlc();
}

} // extern "C"

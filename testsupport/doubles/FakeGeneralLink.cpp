// A general link library in front of a FakeDevice, for the monitor engine's
// tests. Built once with every export, and once each without InsSysSelect
// and without ComToPlc, each into a program folder of its own under the
// build's test-doubles folder (never the program folder's dll/).

#include "seriallink/GeneralLinkApi.h"
#include "testsupport/FakeDevice.h"

namespace {
testsupport::FakeDevice& Device()
{
    return testsupport::FakeDevice::Instance();
}
} // namespace

extern "C" {

LADIX_LINK_EXPORT testsupport::FakeDeviceControl* FakeDeviceControl();
testsupport::FakeDeviceControl* FakeDeviceControl()
{
    return &Device();
}

void SetPath(const char* folder)
{
    Device().SetPath(folder);
}

int OpenUartPort(std::uint8_t port, std::int32_t baud, std::uint8_t parity, std::uint8_t dataBits,
                 std::uint8_t stopBits)
{
    return Device().Open({port, baud, parity, dataBits, stopBits});
}

void CloseUartPort()
{
    Device().Close();
}

void SetTimeouts(std::uint32_t milliseconds)
{
    Device().SetTimeout(milliseconds);
}

std::uint8_t GetCommStatus()
{
    return Device().Status();
}

#ifndef FAKE_LINK_WITHOUT_INSSYSSELECT
int InsSysSelect(std::uint16_t series)
{
    return Device().Select(series);
}
#endif

#ifndef FAKE_LINK_WITHOUT_COMTOPLC
void ComToPlc(std::int32_t command, std::uint16_t address, std::uint8_t length, const std::uint8_t* data)
{
    Device().Request(command, address, length, data);
}
#endif

void SetCommStatus(std::uint8_t status)
{
    Device().SetStatus(status);
}

const std::uint8_t* GetResDataFromPlc()
{
    return Device().ReplyData();
}

} // extern "C"

// A general link library in front of a FakeDevice, for the monitor engine's
// tests. Built once with every export, and once each without InsSysSelect
// and without ComToPlc, each into a program folder of its own under the
// build's test-doubles folder (never the program folder's dll/). Built once
// more with the recipe exports as a recipe link library, whose requests
// become device requests (writes 5, reads 4) the test can keep busy. Built
// with the recipe and program-transfer exports together it stands in for
// any library that is bound with its port (once more without CloseUartPort):
// the binding tests only bind and release it, so its transfer exports do
// nothing.

#include "seriallink/GeneralLinkApi.h"
#ifdef FAKE_LINK_WITH_RECIPES
#include "seriallink/RecipeLinkApi.h"
#endif
#ifdef FAKE_LINK_WITH_TRANSFER
#include "seriallink/BlockLinkApi.h"
#endif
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

#ifndef FAKE_LINK_WITHOUT_CLOSEUARTPORT
void CloseUartPort()
{
    Device().Close();
}
#endif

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

#ifdef FAKE_LINK_WITH_RECIPES
std::uint8_t GetCommPercent()
{
    return 0;
}

void WriteRecipeData(const std::uint8_t* data, std::uint16_t firstRegister, std::uint16_t byteCount)
{
    Device().Request(5, firstRegister, static_cast<std::uint8_t>(byteCount), data);
}

void ReadRecipeData(std::uint8_t*, std::uint16_t firstRegister, std::uint16_t byteCount)
{
    Device().Request(4, firstRegister, static_cast<std::uint8_t>(byteCount), nullptr);
}

void ImportRecipe(std::uint16_t index, std::uint16_t, std::uint16_t)
{
    Device().Request(5, index, 0, nullptr);
}

void ExportRecipe(std::uint16_t index, std::uint16_t, std::uint16_t)
{
    Device().Request(5, index, 0, nullptr);
}
#endif

#ifdef FAKE_LINK_WITH_TRANSFER
std::int32_t GetNowCommStep()
{
    return 0;
}

std::int32_t GetPlcStopped()
{
    return 0;
}

void WriteM2ToPlc(const std::uint8_t*, const std::uint8_t*, std::int32_t, std::int32_t, std::int32_t)
{}

void ReadM2FromPlc(std::int32_t, std::int32_t)
{}

void ReadM2HeadFromPlc()
{}

std::uint8_t* GetM2Head()
{
    static std::uint8_t head[32] = {};
    return head;
}

std::uint8_t* GetM2()
{
    static std::uint8_t records[32] = {};
    return records;
}

void SetM2Head()
{}

void SetPlcRun(std::int32_t)
{}
#endif

} // extern "C"

// Serlo12: program block transfer, run and stop, for instruction-system
// series 1.

#include "seriallink/BlockLinkApi.h"
#include "seriallink/BlockLinkDlg.h"
#include "seriallink/LinkRuntime.h"

namespace {
using Engine = seriallink::CBlockLinkDlg;
// Created when the library is loaded, so its loop thread and engine exist
// before the first export is called.
seriallink::CLinkRuntime<Engine> theLink;
} // namespace

seriallink::LinkRuntime& seriallink::TheLinkRuntime()
{
    return theLink;
}

extern "C" {

void SetPath(const char* folder)
{
    theLink.Run([&](Engine& e) { e.SetPath(folder); });
}

std::int32_t GetNowCommStep()
{
    return theLink.Values().GetNowCommStep();
}

std::int32_t GetPlcStopped()
{
    return theLink.Values().GetPlcStopped();
}

void WriteM2ToPlc(const std::uint8_t* head, const std::uint8_t* records, std::int32_t first,
                  std::int32_t last, std::int32_t encryptFlag)
{
    theLink.Run([&](Engine& e) { e.WriteM2ToPlc(head, records, first, last, encryptFlag); });
}

void ReadM2FromPlc(std::int32_t first, std::int32_t last)
{
    theLink.Run([&](Engine& e) { e.ReadM2FromPlc(first, last); });
}

void ReadM2HeadFromPlc()
{
    theLink.Run([](Engine& e) { e.ReadM2HeadFromPlc(); });
}

std::uint8_t* GetM2Head()
{
    return theLink.Run([](Engine& e) { return e.GetM2Head(); });
}

std::uint8_t* GetM2()
{
    return theLink.Run([](Engine& e) { return e.GetM2(); });
}

void SetM2Head()
{
    theLink.Run([](Engine& e) { e.SetM2Head(); });
}

void SetPlcRun(std::int32_t run)
{
    theLink.Run([&](Engine& e) { e.SetPlcRun(run); });
}

} // extern "C"

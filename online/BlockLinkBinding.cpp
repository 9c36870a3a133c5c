#include "online/BlockLinkBinding.h"

#include "platform/ProgramFolder.h"

namespace online {

std::string BlockLinkBinding::LibraryPathOf(std::uint16_t series)
{
    return platform::LibraryPath("dll\\Serlo" + std::to_string(series) + "2.dll");
}

bool BlockLinkBinding::Bind(std::uint16_t series, const LinkPortSettings& port, std::int32_t timeoutMs)
{
    Release();
    const auto result = library_.Load(LibraryPathOf(series),
                                      {"SetPath", "OpenUartPort", "CloseUartPort", "SetTimeouts",
                                       "GetCommStatus", "GetNowCommStep", "WriteM2ToPlc", "ReadM2FromPlc",
                                       "ReadM2HeadFromPlc", "GetM2Head", "GetM2", "SetM2Head"});
    if (result != platform::DynamicLibrary::Result::Ok) {
        library_.Unload();
        return false;
    }
    namespace api = seriallink::api;
    setPath_ = library_.Function<api::SetPathFn>("SetPath");
    openUartPort_ = library_.Function<api::OpenUartPortFn>("OpenUartPort");
    closeUartPort_ = library_.Function<api::CloseUartPortFn>("CloseUartPort");
    setTimeouts_ = library_.Function<api::SetTimeoutsFn>("SetTimeouts");
    GetCommStatus = library_.Function<api::GetCommStatusFn>("GetCommStatus");
    GetNowCommStep = library_.Function<api::GetNowCommStepFn>("GetNowCommStep");
    WriteM2ToPlc = library_.Function<api::WriteM2ToPlcFn>("WriteM2ToPlc");
    ReadM2FromPlc = library_.Function<api::ReadM2FromPlcFn>("ReadM2FromPlc");
    ReadM2HeadFromPlc = library_.Function<api::ReadM2HeadFromPlcFn>("ReadM2HeadFromPlc");
    GetM2Head = library_.Function<api::GetM2HeadFn>("GetM2Head");
    GetM2 = library_.Function<api::GetM2Fn>("GetM2");
    SetM2Head = library_.Function<api::SetM2HeadFn>("SetM2Head");

    if (openUartPort_(port.port, port.baudRate, port.parity, port.dataBits, port.stopBits) == 0) {
        library_.Unload();
        Forget();
        return false;
    }
    portOpen_ = true;
    setTimeouts_(static_cast<std::uint32_t>(timeoutMs));
    setPath_(platform::ProgramPath("relate\\").c_str());
    return true;
}

void BlockLinkBinding::ClosePort()
{
    if (portOpen_)
        closeUartPort_();
    portOpen_ = false;
}

void BlockLinkBinding::Release()
{
    if (!library_.IsLoaded())
        return;
    ClosePort();
    library_.Unload();
    Forget();
}

void BlockLinkBinding::Forget()
{
    setPath_ = nullptr;
    openUartPort_ = nullptr;
    closeUartPort_ = nullptr;
    setTimeouts_ = nullptr;
    GetCommStatus = nullptr;
    GetNowCommStep = nullptr;
    WriteM2ToPlc = nullptr;
    ReadM2FromPlc = nullptr;
    ReadM2HeadFromPlc = nullptr;
    GetM2Head = nullptr;
    GetM2 = nullptr;
    SetM2Head = nullptr;
}

} // namespace online

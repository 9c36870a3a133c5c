#include "online/RunStopBinding.h"

#include "online/BlockLinkBinding.h"
#include "platform/ProgramFolder.h"

namespace online {

bool RunStopBinding::Bind(std::uint16_t series, const LinkPortSettings& port, std::int32_t timeoutMs)
{
    Release();
    const auto result =
        library_.Load(BlockLinkBinding::LibraryPathOf(series), {"SetPath", "OpenUartPort", "CloseUartPort",
                                                                "SetTimeouts", "GetCommStatus", "SetPlcRun"});
    if (result != platform::DynamicLibrary::Result::Ok) {
        library_.Unload();
        return false;
    }
    namespace api = seriallink::api;
    setPath_ = library_.Function<api::SetPathFn>("SetPath");
    openUartPort_ = library_.Function<api::OpenUartPortFn>("OpenUartPort");
    closeUartPort_ = library_.Function<api::CloseUartPortFn>("CloseUartPort");
    setTimeouts_ = library_.Function<api::SetTimeoutsFn>("SetTimeouts");
    getCommStatus_ = library_.Function<api::GetCommStatusFn>("GetCommStatus");
    setPlcRun_ = library_.Function<api::SetPlcRunFn>("SetPlcRun");
    if (openUartPort_(port.port, port.baudRate, port.parity, port.dataBits, port.stopBits) == 0) {
        Release();
        return false;
    }
    portOpen_ = true;
    setTimeouts_(static_cast<std::uint32_t>(timeoutMs));
    setPath_(platform::ProgramPath("relate\\").c_str());
    return true;
}

void RunStopBinding::SetPlcRun(std::int32_t run)
{
    if (setPlcRun_ != nullptr) {
        setPlcRun_(run);
    }
}

std::uint8_t RunStopBinding::GetCommStatus()
{
    return getCommStatus_ != nullptr ? getCommStatus_() : std::uint8_t{255};
}

void RunStopBinding::ClosePort()
{
    if (portOpen_) {
        closeUartPort_();
    }
    portOpen_ = false;
}

void RunStopBinding::Release()
{
    ClosePort();
    if (library_.IsLoaded()) {
        library_.Unload();
    }
    setPath_ = nullptr;
    openUartPort_ = nullptr;
    closeUartPort_ = nullptr;
    setTimeouts_ = nullptr;
    getCommStatus_ = nullptr;
    setPlcRun_ = nullptr;
}

} // namespace online

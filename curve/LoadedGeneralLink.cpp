#include "curve/LoadedGeneralLink.h"

#include "platform/DynamicLibrary.h"
#include "seriallink/GeneralLinkApi.h"

namespace curve {

namespace {

class LoadedGeneralLink : public GeneralLink {
public:
    bool Load(const std::string& path)
    {
        if (library_.Load(path, {"SetPath", "OpenUartPort", "CloseUartPort", "SetTimeouts", "GetCommStatus",
                                 "InsSysSelect", "ComToPlc", "SetCommStatus", "GetResDataFromPlc"}) !=
            platform::DynamicLibrary::Result::Ok) {
            return false;
        }
        setPath_ = library_.Function<seriallink::api::SetPathFn>("SetPath");
        open_ = library_.Function<seriallink::api::OpenUartPortFn>("OpenUartPort");
        close_ = library_.Function<seriallink::api::CloseUartPortFn>("CloseUartPort");
        setTimeouts_ = library_.Function<seriallink::api::SetTimeoutsFn>("SetTimeouts");
        status_ = library_.Function<seriallink::api::GetCommStatusFn>("GetCommStatus");
        select_ = library_.Function<seriallink::api::InsSysSelectFn>("InsSysSelect");
        com_ = library_.Function<seriallink::api::ComToPlcFn>("ComToPlc");
        setStatus_ = library_.Function<seriallink::api::SetCommStatusFn>("SetCommStatus");
        data_ = library_.Function<seriallink::api::GetResDataFromPlcFn>("GetResDataFromPlc");
        return true;
    }

    void SetPath(const char* folder) override { setPath_(folder); }
    int OpenUartPort(std::uint8_t port, std::int32_t baud, std::uint8_t parity, std::uint8_t dataBits,
                     std::uint8_t stopBits) override
    {
        return open_(port, baud, parity, dataBits, stopBits);
    }
    void CloseUartPort() override { close_(); }
    void SetTimeouts(std::uint32_t milliseconds) override { setTimeouts_(milliseconds); }
    std::uint8_t GetCommStatus() override { return status_(); }
    int InsSysSelect(std::uint16_t series) override { return select_(series); }
    void ComToPlc(std::int32_t command, std::uint16_t address, std::uint8_t length,
                  const std::uint8_t* data) override
    {
        com_(command, address, length, data);
    }
    void SetCommStatus(std::uint8_t status) override { setStatus_(status); }
    const std::uint8_t* GetResDataFromPlc() override { return data_(); }

private:
    platform::DynamicLibrary library_;
    seriallink::api::SetPathFn setPath_ = nullptr;
    seriallink::api::OpenUartPortFn open_ = nullptr;
    seriallink::api::CloseUartPortFn close_ = nullptr;
    seriallink::api::SetTimeoutsFn setTimeouts_ = nullptr;
    seriallink::api::GetCommStatusFn status_ = nullptr;
    seriallink::api::InsSysSelectFn select_ = nullptr;
    seriallink::api::ComToPlcFn com_ = nullptr;
    seriallink::api::SetCommStatusFn setStatus_ = nullptr;
    seriallink::api::GetResDataFromPlcFn data_ = nullptr;
};

} // namespace

std::unique_ptr<GeneralLink> BindGeneralLink(const std::string& absolutePath)
{
    auto link = std::make_unique<LoadedGeneralLink>();
    if (!link->Load(absolutePath)) {
        return nullptr;
    }
    return link;
}

} // namespace curve

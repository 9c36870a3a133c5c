#pragma once
// RunStopLink over "dll/Serlo<series>2" loaded by absolute path.

#include "online/RunStopLink.h"
#include "platform/DynamicLibrary.h"
#include "seriallink/BlockLinkApi.h"

namespace online {

class RunStopBinding final : public RunStopLink {
public:
    RunStopBinding() = default;
    ~RunStopBinding() override { Release(); }
    RunStopBinding(const RunStopBinding&) = delete;
    RunStopBinding& operator=(const RunStopBinding&) = delete;

    bool Bind(std::uint16_t series, const LinkPortSettings& port, std::int32_t timeoutMs) override;
    bool IsBound() const override { return library_.IsLoaded(); }
    void SetPlcRun(std::int32_t run) override;
    std::uint8_t GetCommStatus() override;
    void ClosePort() override;
    void Release() override;

private:
    platform::DynamicLibrary library_;
    seriallink::api::SetPathFn setPath_ = nullptr;
    seriallink::api::OpenUartPortFn openUartPort_ = nullptr;
    seriallink::api::CloseUartPortFn closeUartPort_ = nullptr;
    seriallink::api::SetTimeoutsFn setTimeouts_ = nullptr;
    seriallink::api::GetCommStatusFn getCommStatus_ = nullptr;
    seriallink::api::SetPlcRunFn setPlcRun_ = nullptr;
    bool portOpen_ = false;
};

} // namespace online

#pragma once
// RunStopLink over "dll/Serlo<series>2" loaded by absolute path.

#include "online/RunStopLink.h"
#include "seriallink/BlockLinkApi.h"
#include "seriallink/LinkLibraryBinding.h"

namespace online {

class RunStopBinding final : public RunStopLink {
public:
    RunStopBinding() = default;
    ~RunStopBinding() override { Release(); }
    RunStopBinding(const RunStopBinding&) = delete;
    RunStopBinding& operator=(const RunStopBinding&) = delete;

    bool Bind(std::uint16_t series, const LinkPortSettings& port, std::int32_t timeoutMs) override;
    bool IsBound() const override { return link_.IsBound(); }
    void SetPlcRun(std::int32_t run) override;
    std::uint8_t GetCommStatus() override;
    std::int32_t GetPlcStopped() override;
    void ClosePort() override;
    void Release() override;

private:
    seriallink::api::SetPathFn setPath_ = nullptr;
    seriallink::api::SetPlcRunFn setPlcRun_ = nullptr;
    seriallink::api::GetPlcStoppedFn getPlcStopped_ = nullptr;
    // Last, so that it lets go of the library before the pointers it nulls go.
    seriallink::LinkLibraryBinding link_;
};

} // namespace online

#pragma once
// The program-transfer link library of one instruction-system series,
// "dll/Serlo<series>2", bound for the length of one transfer: loaded by
// absolute path with the thirteen entry points the transfer calls, its port
// opened with the configured link settings and given the time-out and the
// folder of its address-range files. Binding is all or nothing: a library
// that is missing, lacks an entry point or cannot open the port is not kept.

#include "online/MonitorApp.h"
#include "seriallink/BlockLinkApi.h"
#include "seriallink/LinkLibraryBinding.h"

#include <cstdint>
#include <string>

namespace online {

class BlockLinkBinding {
public:
    BlockLinkBinding() = default;
    ~BlockLinkBinding() { Release(); }
    BlockLinkBinding(const BlockLinkBinding&) = delete;
    BlockLinkBinding& operator=(const BlockLinkBinding&) = delete;

    // Program folder + "dll/Serlo<series>2.so".
    static std::string LibraryPathOf(std::uint16_t series);

    // Binds the library of the series (releasing any bound one first): false
    // when it could not be loaded, an entry point is missing or the port did
    // not open; nothing is bound then.
    bool Bind(std::uint16_t series, const LinkPortSettings& port, std::int32_t timeoutMs);
    bool IsBound() const { return link_.IsBound(); }
    // Closes the port (once); the library stays loaded.
    void ClosePort() { link_.ClosePort(); }
    // Closes the port when still open and frees the library; nothing when
    // none is bound.
    void Release() { link_.Release(); }

    // The status byte; a programming error when nothing is bound.
    std::uint8_t GetCommStatus() const { return link_.GetCommStatus(); }
    // The entry points, valid while bound.
    seriallink::api::GetNowCommStepFn GetNowCommStep = nullptr;
    seriallink::api::GetPlcStoppedFn GetPlcStopped = nullptr;
    seriallink::api::WriteM2ToPlcFn WriteM2ToPlc = nullptr;
    seriallink::api::ReadM2FromPlcFn ReadM2FromPlc = nullptr;
    seriallink::api::ReadM2HeadFromPlcFn ReadM2HeadFromPlc = nullptr;
    seriallink::api::GetM2HeadFn GetM2Head = nullptr;
    seriallink::api::GetM2Fn GetM2 = nullptr;
    seriallink::api::SetM2HeadFn SetM2Head = nullptr;

private:
    seriallink::api::SetPathFn setPath_ = nullptr;
    // Last, so that it lets go of the library before the pointers it nulls go.
    seriallink::LinkLibraryBinding link_;
};

} // namespace online

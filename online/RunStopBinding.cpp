/*
 * Forwards run/stop calls to a series' transfer library, whose exports are filled in as function
 * pointers by the link binding. Bind must succeed first; without it a run request is dropped and
 * the stop query answers 0.
 */
#include "online/RunStopBinding.h"

#include "online/BlockLinkBinding.h"
#include "platform/ProgramFolder.h"

namespace online {

bool RunStopBinding::Bind(std::uint16_t series, const LinkPortSettings& port, std::int32_t timeoutMs)
{
    if (!link_.Bind(BlockLinkBinding::LibraryPathOf(series),
                    {{"SetPath", setPath_}, {"SetPlcRun", setPlcRun_}, {"GetPlcStopped", getPlcStopped_}},
                    port, timeoutMs)) {
        return false;
    }
    // Called without a null check, since a successful bind has filled the pointer.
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
    // 255 stands in for a status while nothing is bound.
    return link_.IsBound() ? link_.GetCommStatus() : std::uint8_t{255};
}

std::int32_t RunStopBinding::GetPlcStopped()
{
    return getPlcStopped_ != nullptr ? getPlcStopped_() : 0;
}

void RunStopBinding::ClosePort()
{
    link_.ClosePort();
}

void RunStopBinding::Release()
{
    link_.Release();
}

} // namespace online

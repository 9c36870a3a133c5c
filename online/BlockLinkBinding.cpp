/*
 * Builds the library name from the series number, has link_ load it, fill the entry-point members
 * and open the port, then passes the library its folder.
 */
#include "online/BlockLinkBinding.h"

#include "platform/ProgramFolder.h"

namespace online {

std::string BlockLinkBinding::LibraryPathOf(std::uint16_t series)
{
    // The 2 is a fixed suffix after the number: series 3 gives Serlo32.dll.
    return platform::LibraryPath("dll\\Serlo" + std::to_string(series) + "2.dll");
}

bool BlockLinkBinding::Bind(std::uint16_t series, const LinkPortSettings& port, std::int32_t timeoutMs)
{
    if (!link_.Bind(LibraryPathOf(series),
                    {{"SetPath", setPath_},
                     {"GetNowCommStep", GetNowCommStep},
                     {"GetPlcStopped", GetPlcStopped},
                     {"WriteM2ToPlc", WriteM2ToPlc},
                     {"ReadM2FromPlc", ReadM2FromPlc},
                     {"ReadM2HeadFromPlc", ReadM2HeadFromPlc},
                     {"GetM2Head", GetM2Head},
                     {"GetM2", GetM2},
                     {"SetM2Head", SetM2Head}},
                    port, timeoutMs))
        return false;
    // Must follow a successful bind, since setPath_ is null before one; the temporary path lives
    // only until this call returns.
    setPath_(platform::ProgramPath("relate\\").c_str());
    return true;
}

} // namespace online

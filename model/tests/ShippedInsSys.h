#pragma once
// The instruction-system database the build ships ("InsSys.tql" in the
// program folder), for tests that run over every controller type it has.

#include "model/InsSys.h"

#include <cstdint>
#include <string>

namespace model {

namespace shipped {

struct ControllerType {
    std::uint16_t series;
    std::uint16_t plcType;

    std::string Name() const
    {
        return "series " + std::to_string(series) + " type " + std::to_string(plcType);
    }
};

// Every controller type of data/InsSys.series.
inline constexpr ControllerType kControllerTypes[] = {{1, 10}, {1, 11}, {1, 12}, {0, 1}};

inline inssys::LoadResult Load(InsSys& sys, ControllerType type)
{
    sys.SetProgramDir(LADIX_PROGRAM_DIR);
    return sys.Load(type.series, type.plcType);
}

} // namespace shipped

} // namespace model

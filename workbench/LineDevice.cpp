#include "workbench/LineDevice.h"

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/MonitorEngine.h"

#include <algorithm>

namespace workbench {

LineDevice LineDevice::FirstOf(const model::InsLine* line, const model::InsSys& sys,
                               const model::MonitorEngine& monitor)
{
    if (line == nullptr || line->insIndex >= sys.GetInsCount())
        return {model::kNone, model::kNone};
    const int operands = std::min<int>(sys.GetInsOperandCount(line->insIndex), model::InsLine::kMaxOperands);
    for (int p = 0; p < operands; ++p) {
        const auto slot = static_cast<std::size_t>(p);
        std::uint8_t position = 0;
        std::uint16_t found = model::kNone;
        if (monitor.FindOperandDevice(line->opKinds[slot], line->operands[slot], found, position) == 0)
            continue;
        // The dialog takes the device's own number, as the monitor views
        // give it: "OUT C200 K10" opens on C200.
        return {found, static_cast<std::uint16_t>(line->operands[slot].numbers[position] & 0xFFFF)};
    }
    return {model::kNone, model::kNone};
}

} // namespace workbench

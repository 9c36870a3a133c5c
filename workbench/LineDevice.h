#pragma once
// The device a program line's "set device value" opens with: the first
// operand the monitor can watch, as its element type and the device's own
// number (C200 is 200); none (both model::kNone) when no operand names one.

#include <cstdint>

namespace model {
class InsSys;
class MonitorEngine;
struct InsLine;
} // namespace model

namespace workbench {

struct LineDevice {
    std::uint16_t elem;
    std::uint16_t number;

    // line may be null (no line under the cursor).
    static LineDevice FirstOf(const model::InsLine* line, const model::InsSys& sys,
                              const model::MonitorEngine& monitor);
};

} // namespace workbench

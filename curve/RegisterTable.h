#pragma once
// The data registers D0..D7999 as a curve file fills them: each register's
// value and whether it takes part in the curves (the register list can take
// single registers out).

#include <array>
#include <cstddef>
#include <cstdint>

namespace curve {

inline constexpr std::size_t kRegisterCount = 8000;

struct RegisterTable {
    std::array<std::uint16_t, kRegisterCount> value{};
    std::array<std::uint8_t, kRegisterCount> inCurve{};

    RegisterTable() { inCurve.fill(1); }
};

} // namespace curve

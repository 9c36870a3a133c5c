#pragma once
// Everything the monitor engine reads of instruction lines and operands, in
// one place, so that a change of the line records touches this file only.

#include <array>
#include <cstdint>
#include <string_view>

namespace model {
class CUserPro;
class InsSys;
struct InsOperand;
} // namespace model

namespace online {

// One operand as the engine reads it: its element names (held by the
// database the line was made for) and numbers.
struct OperandView {
    std::uint8_t elemCount = 0;
    std::array<std::string_view, 5> names{};
    std::array<std::int32_t, 5> numbers{};
};

class MonitorModelReader {
public:
    static OperandView Operand(const model::InsSys& sys, const model::InsOperand& operand);
    static std::uint16_t LineCount(const model::CUserPro& program);
    // Class code of the line's instruction; 0xFFFF for an empty entry.
    static std::uint16_t LineClass(const model::CUserPro& program, std::uint16_t line);
    // Operands the line's instruction takes (0..5).
    static std::uint8_t LineOperandCount(const model::CUserPro& program, std::uint16_t line);
    static OperandView LineOperand(const model::CUserPro& program, std::uint16_t line, std::uint8_t operand);
};

} // namespace online

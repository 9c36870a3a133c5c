#pragma once
// The parsed form of one instruction of the user program. Filled by the line
// parser and by the program-record decoder; owned by exactly one holder (an
// instruction-list entry, a pending edit block, the undo buffer, a clipboard
// reader's result). Holders copy lines deeply.
//
// A line is a small fixed-size record made for the database it was parsed or
// decoded with: each operand element is held as the element type that names
// it and its number, and the texts (element names, operand texts, the line
// text) are formatted from the database when asked (InsSys::GetOperandText,
// InsSys::BuildLineText). A 16000-step program thus takes a few megabytes,
// not tens. The rare block and output comments live in a side record that
// exists only while a comment is set.
//
// Texts are GBK bytes, as everywhere in the model.

#include "model/None.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace model {

// How the number of an operand element is written in the operand text.
namespace NumberForm {
// The device notation of an element type (InsSys::FormatDeviceNumber): the
// width class in bits 0-1 and the radix kind in bits 2-3.
inline constexpr std::uint8_t kDevice = 0x00;
// The device notation of the low 16 bits: a 16-bit hexadecimal constant
// keeps the digits typed while it stores the signed 16-bit value.
inline constexpr std::uint8_t kDeviceLow16 = 0x10;
inline constexpr std::uint8_t kDecimal = 0x20;   // the number in decimal
inline constexpr std::uint8_t kDecimal16 = 0x30; // the low 16 bits, signed, in decimal
inline constexpr std::uint8_t kHex16 = 0x40;     // the low 16 bits in hexadecimal
inline constexpr std::uint8_t kHex32 = 0x50;     // the 32-bit pattern in hexadecimal
inline constexpr std::uint8_t kNotationMask = 0xF0;

constexpr std::uint8_t Device(std::uint8_t width, std::uint8_t radixKind)
{
    return static_cast<std::uint8_t>(kDevice | (width & 0x03) | (radixKind & 0x03) << 2);
}
constexpr std::uint8_t DeviceLow16(std::uint8_t width, std::uint8_t radixKind)
{
    return static_cast<std::uint8_t>(kDeviceLow16 | (width & 0x03) | (radixKind & 0x03) << 2);
}
} // namespace NumberForm

// The digits of a number in a NumberForm (the operand text without names).
std::string NumberDigits(std::int32_t number, std::uint8_t form);

// One operand: up to five elements written one after the other (for example
// a digit-count prefix, a device and an index register).
struct InsOperand {
    static constexpr int kMaxElements = 5;

    std::uint8_t elemCount = 0; // elements parsed, 0..5
    // Element type naming each element: the first element type of that name
    // (several types may share a name, such as a timer's bit and word).
    std::array<std::uint8_t, kMaxElements> elems{kNoneByte, kNoneByte, kNoneByte, kNoneByte, kNoneByte};
    std::array<std::uint8_t, kMaxElements> forms{}; // NumberForm of each element's number
    std::array<std::int32_t, kMaxElements> numbers{};

    // Equal when they name the same elements with the same numbers and show
    // the same text: two forms that write a number alike compare equal.
    bool operator==(const InsOperand& other) const;
};

struct InsLine {
    static constexpr int kMaxOperands = 5;

    std::array<InsOperand, kMaxOperands> operands;
    std::uint16_t insIndex = kNone; // index of the instruction definition
    std::array<std::uint16_t, kMaxOperands> opKinds{kNone, kNone, kNone, kNone, kNone};
    std::uint16_t classCode = kNone; // copy of the definition's class code

    InsLine() = default;
    InsLine(const InsLine& other);
    InsLine& operator=(const InsLine& other);
    InsLine(InsLine&&) noexcept = default;
    InsLine& operator=(InsLine&&) noexcept = default;
    ~InsLine() = default;

    // Comment of the ladder block that starts at this line.
    const std::string& BlockComment() const;
    void SetBlockComment(std::string_view text);
    // Comment of this output instruction.
    const std::string& OutputComment() const;
    void SetOutputComment(std::string_view text);

    bool operator==(const InsLine& other) const;

private:
    struct Comments {
        std::string block;
        std::string output;
    };
    void SetComment(std::string Comments::*which, std::string_view text);
    void DropEmptyComments();

    std::unique_ptr<Comments> comments_; // null while both comments are empty
};

} // namespace model

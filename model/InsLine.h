#pragma once
// The parsed form of one instruction of the user program. Filled by the line
// parser and by the program-record decoder; owned by exactly one holder (an
// instruction-list entry, a ladder cell of a pending edit block, the undo
// buffer, a clipboard reader's result). Holders copy lines deeply.
//
// Texts are GBK bytes, as everywhere in the model.

#include <array>
#include <cstdint>
#include <string>

namespace model {

// One operand: up to five elements written one after the other (for example
// a digit-count prefix, a device and an index register).
struct InsOperand {
    static constexpr int kMaxElements = 5;

    std::uint8_t elemCount = 0;                       // elements parsed, 0..5
    std::array<std::string, kMaxElements> elemNames;  // element-type name of each element
    std::array<std::int32_t, kMaxElements> numbers{}; // number of each element
    std::string text;                                 // each name followed by its formatted number

    bool operator==(const InsOperand&) const = default;
};

struct InsLine {
    static constexpr int kMaxOperands = 5;
    static constexpr std::uint16_t kNone = 0xFFFF;

    std::array<InsOperand, kMaxOperands> operands;
    std::uint16_t insIndex = kNone; // index of the instruction definition
    std::array<std::uint16_t, kMaxOperands> opKinds{kNone, kNone, kNone, kNone, kNone};
    std::string text;                // normalised line text, ends in a blank
    std::uint16_t classCode = kNone; // copy of the definition's class code
    std::string blockComment;        // comment of the block starting here
    std::string outputComment;       // comment of this output instruction

    bool operator==(const InsLine&) const = default;
};

} // namespace model

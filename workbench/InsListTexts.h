#pragma once
// The texts of the instruction list's rows, in fixed-pitch columns: the
// nine-character step field, the 16-character instruction and operand
// fields, the block-comment, output-comment and device-comment rows. GBK
// bytes like the model; one byte is one character cell, so a column is a
// byte offset.

#include <cstdint>
#include <string>
#include <string_view>

namespace model {
class CCommentTable;
class InsSys;
struct InsLine;
} // namespace model

namespace workbench {

class InsListTexts {
public:
    // Character columns of a line: step, instruction, five operands, the
    // output comment, and the end of the table.
    static constexpr int kColumns[9] = {0, 9, 25, 41, 57, 73, 89, 105, 146};
    static constexpr int kFieldWidth = 16;
    // Blanks before a block comment and before a device comment's device.
    static constexpr int kBlockIndent = 10;
    static constexpr int kDeviceIndent = 26;
    // The device text is padded to this many characters before " = ".
    static constexpr int kDeviceTextEnd = 31;

    // The start step right-aligned in nine characters.
    static std::string StepField(int step);
    // A blank, the text, and blanks up to 15 characters of text.
    static std::string Field(std::string_view text);
    // Step field, mnemonic field (valid definitions only) and five operand
    // fields, the operands past the instruction's count blank. With the
    // machine-name option on, a one-element operand shows its device's
    // machine name when it has one.
    static std::string MainRow(const model::InsSys& sys, const model::CCommentTable& comments,
                               const model::InsLine& line, int step);
    // The text drawn after the main row: a blank and the output comment.
    static std::string OutputCommentText(std::string_view comment);
    static std::string BlockCommentRow(std::string_view comment);
    // 26 blanks, the device (element name and number as a word of the
    // element's radix) padded to 31 characters, " = " and the comment.
    static std::string DeviceCommentRow(std::string_view elemName, std::int32_t number, std::uint8_t radix,
                                        std::string_view comment);
    // The text cut to at most the given character cells, never inside a
    // two-byte character.
    static std::string FitCells(std::string_view text, int cells);
};

} // namespace workbench

/*
 * Builds the texts of instruction list rows by joining pieces padded with blanks. MainRow starts
 * from StepField and appends one Field block after another, taking names and operand texts from
 * the instruction system and machine names from the comment table. The other functions format
 * comment rows or cut a finished text. No state is kept between calls.
 */
#include "workbench/InsListTexts.h"

#include "model/CommentTable.h"
#include "model/InsLine.h"
#include "model/InsSys.h"
#include "platform/GbkText.h"

#include <algorithm>

namespace workbench {

namespace {

void PadTo(std::string& text, std::size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
}

} // namespace

std::string InsListTexts::StepField(int step)
{
    // Every step up to five digits fills the same nine characters, so the
    // mnemonics stand in one column: blanks before, three after.
    const int lead = step >= 10000 ? 1 : step >= 1000 ? 2 : step >= 100 ? 3 : step >= 10 ? 4 : 5;
    // Step 250 gets 3 blanks, 3 digits and 3 blanks, nine in all. A sixth digit would make the
    // field ten wide.
    return std::string(static_cast<std::size_t>(lead), ' ') + std::to_string(step) + "   ";
}

std::string InsListTexts::Field(std::string_view text)
{
    std::string field = " ";
    field.append(text);
    // Padding never cuts: a text over 15 characters widens the field and shifts what follows it.
    PadTo(field, kFieldWidth);
    return field;
}

std::string InsListTexts::MainRow(const model::InsSys& sys, const model::CCommentTable& comments,
                                  const model::InsLine& line, int step)
{
    std::string row = StepField(step);
    // An index outside the definitions leaves just the step field, before any lookup uses that
    // index.
    if (line.insIndex >= sys.GetInsCount())
        return row;
    if (sys.GetInsValid(line.insIndex) != 0)
        row += Field(sys.GetInsName(line.insIndex));
    const int operands = std::min<int>(sys.GetInsOperandCount(line.insIndex), model::InsLine::kMaxOperands);
    const bool machineNames = comments.GetDisplayFlag(model::CCommentTable::kShowMachineNames) != 0;
    for (int p = 0; p < model::InsLine::kMaxOperands; ++p) {
        if (p >= operands) {
            row.append(kFieldWidth, ' ');
            continue;
        }
        const model::InsOperand& op = line.operands[static_cast<std::size_t>(p)];
        std::string text;
        if (machineNames && op.elemCount == 1) {
            const std::uint16_t kind = line.opKinds[static_cast<std::size_t>(p)];
            text = comments.GetMachineName(sys.GetElemName(sys.GetOpKindElem(kind, 0)), op.numbers[0]);
        }
        // Reached with the option off, with several elements, or when no machine name came back.
        if (text.empty())
            text = sys.GetOperandText(op);
        row += Field(text);
    }
    return row;
}

std::string InsListTexts::OutputCommentText(std::string_view comment)
{
    return " " + std::string(comment);
}

std::string InsListTexts::BlockCommentRow(std::string_view comment)
{
    return std::string(kBlockIndent, ' ') + std::string(comment);
}

std::string InsListTexts::DeviceCommentRow(std::string_view elemName, std::int32_t number, std::uint8_t radix,
                                           std::string_view comment)
{
    std::string row(kDeviceIndent, ' ');
    row.append(elemName);
    row += model::InsSys::FormatDeviceNumber(number, model::inssys::Width::kWord, radix);
    // The indent leaves 31 - 26 = 5 characters for the device; a longer one pushes " = " right.
    PadTo(row, kDeviceTextEnd);
    row += " = ";
    row.append(comment);
    return row;
}

std::string InsListTexts::FitCells(std::string_view text, int cells)
{
    // A negative width is raised to 0 first, as the cast would turn it into a huge size.
    return platform::GbkCut(text, static_cast<std::size_t>(std::max(cells, 0)));
}

} // namespace workbench

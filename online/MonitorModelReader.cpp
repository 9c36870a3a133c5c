/*
 * Copies instruction lines and operands out of the model into plain values for the monitor engine.
 * A missing line or operand yields a neutral answer (no class, no operands, an empty view), so
 * callers can walk the program without null checks.
 */
#include "online/MonitorModelReader.h"

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/UserPro.h"

#include <algorithm>

namespace online {

OperandView MonitorModelReader::Operand(const model::InsSys& sys, const model::InsOperand& operand)
{
    // The names are string views into what sys holds, so the view must not outlive that database.
    OperandView view;
    view.elemCount =
        static_cast<std::uint8_t>(std::min<int>(operand.elemCount, model::InsOperand::kMaxElements));
    for (std::size_t i = 0; i < view.elemCount; ++i) {
        view.names[i] = sys.GetOperandElemName(operand, static_cast<int>(i));
        view.numbers[i] = operand.numbers[i];
    }
    return view;
}

std::uint16_t MonitorModelReader::LineCount(const model::CUserPro& program)
{
    return program.GetLineCount();
}

std::uint16_t MonitorModelReader::LineClass(const model::CUserPro& program, std::uint16_t line)
{
    const model::InsLine* l = program.GetLine(line);
    return l != nullptr ? l->classCode : model::kNone;
}

std::uint8_t MonitorModelReader::LineOperandCount(const model::CUserPro& program, std::uint16_t line)
{
    const model::InsLine* l = program.GetLine(line);
    if (l == nullptr) {
        return 0;
    }
    const std::uint8_t count = program.Sys().GetInsOperandCount(l->insIndex);
    // The no-entry mark is tested before the clamp, which would otherwise pass it off as an
    // operand count.
    return count == model::kNoneByte ? 0 : std::min<std::uint8_t>(count, model::InsLine::kMaxOperands);
}

OperandView MonitorModelReader::LineOperand(const model::CUserPro& program, std::uint16_t line,
                                            std::uint8_t operand)
{
    const model::InsLine* l = program.GetLine(line);
    // Checks the record's capacity, not the number of operands the instruction takes.
    if (l == nullptr || operand >= model::InsLine::kMaxOperands) {
        return {};
    }
    return Operand(program.Sys(), l->operands[operand]);
}

} // namespace online

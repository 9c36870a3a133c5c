/*
 * Scans the parsed program for operands that name one element type and tallies, per device, how
 * many operands touch it and whether they read or write it. CollectDeviceUsage walks the lines,
 * finds the matching element in each operand and asks GetOperandDeviceEnd how far the operand
 * reaches, so a bit group marks a whole run of devices. Both work in offsets from the type's
 * lowest number, which are also the indexes of the caller's array.
 */
#include "model/DeviceUsage.h"

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/UserPro.h"

#include <algorithm>
#include <stdexcept>

namespace model {

namespace {

// Class codes of the instructions that write their devices.
bool WritesDevices(std::uint16_t classCode)
{
    // The range test counts every class code from kCoil to kMasterControlReset as a writer, so a
    // class added between them becomes an output too. Classes not matched here are tallied as
    // inputs.
    return (classCode >= inssys::InsClass::kCoil && classCode <= inssys::InsClass::kMasterControlReset) ||
           classCode == inssys::InsClass::kCall || classCode == inssys::InsClass::kJump ||
           classCode == inssys::InsClass::kLoopStart || classCode == inssys::InsClass::kGeneric;
}

bool IsBitGroup(std::uint16_t devType)
{
    return devType >= inssys::DevType::kUnmonitored20 && devType <= inssys::DevType::kUnmonitored23;
}

} // namespace

std::int32_t GetOperandDeviceEnd(const InsSys& sys, const InsLine& line, int j, int k)
{
    const std::uint16_t kind = line.opKinds[static_cast<std::size_t>(j)];
    const InsOperand& op = line.operands[static_cast<std::size_t>(j)];
    const std::uint16_t elem = sys.GetOpKindElem(kind, static_cast<std::uint8_t>(k));
    const std::int32_t lowest = sys.GetElemMin(elem);
    const std::int32_t number = op.numbers[static_cast<std::size_t>(k)];
    if (!IsBitGroup(sys.GetOpKindDevType(kind))) {
        // A plain device ends where it starts, so the caller's loop marks one entry.
        return number - lowest;
    }
    // The digit count is the element of the kind that is the decimal
    // constant; four bits per digit.
    const std::uint16_t digitElem = sys.GetOpKindElem(sys.GetDecConstOpKind(), 0);
    std::size_t digits = 0;
    for (std::uint8_t i = 0; i < sys.GetOpKindElemCount(kind); ++i) {
        if (sys.GetOpKindElem(kind, i) == digitElem) {
            digits = i;
            break;
        }
    }
    // The end is exclusive and held in 64 bits so the sum cannot overflow. Number 16 with 2 digits
    // gives 16 + 8 = 24; with lowest 0 the result is 23, covering 16 to 23.
    std::int64_t end = static_cast<std::int64_t>(number) + 4 * static_cast<std::int64_t>(op.numbers[digits]);
    const std::int32_t highest = sys.GetElemMax(elem);
    if (end > highest) {
        end = static_cast<std::int64_t>(highest) + 1;
    }
    return static_cast<std::int32_t>(end - lowest - 1);
}

void CollectDeviceUsage(const InsSys& sys, const CUserPro& program, const std::string& elemName,
                        std::int32_t number, std::span<DeviceUsage> usage)
{
    for (std::uint16_t i = 0; i < program.GetLineCount(); ++i) {
        const InsLine* line = program.GetLine(i);
        if (line == nullptr) {
            continue;
        }
        // Throws std::out_of_range when insIndex is not in the table of sys, so the program must
        // belong to this database.
        const std::uint16_t classCode = sys.GetInsClass(line->insIndex);
        const std::uint8_t operands = sys.GetInsOperandCount(line->insIndex);
        for (int j = 0; j < operands && j < InsLine::kMaxOperands; ++j) {
            const std::uint16_t kind = line->opKinds[static_cast<std::size_t>(j)];
            const InsOperand& op = line->operands[static_cast<std::size_t>(j)];
            const std::uint8_t elems = sys.GetOpKindElemCount(kind);
            // An unknown kind reports kNoneByte elements, so the operand's own count must bound
            // the loop as well.
            for (int k = 0; k < elems && k < op.elemCount; ++k) {
                const std::uint16_t elem = sys.GetOpKindElem(kind, static_cast<std::uint8_t>(k));
                // Types may share a name, so the caller's number picks the one meant by its range.
                if (sys.GetElemName(elem) != elemName || number < sys.GetElemMin(elem) ||
                    number > sys.GetElemMax(elem)) {
                    continue;
                }
                const std::int32_t lowest = sys.GetElemMin(elem);
                const std::int32_t span = sys.GetElemMax(elem) - lowest;
                if (usage.size() <= static_cast<std::size_t>(span)) {
                    throw std::out_of_range("device usage array smaller than the element type");
                }
                const std::int32_t first = op.numbers[static_cast<std::size_t>(k)] - lowest;
                const std::int32_t last = GetOperandDeviceEnd(sys, *line, j, k);
                // Starting at 0 and stopping at span keeps the index inside the array even when
                // the operand's number lies outside the type's range.
                for (std::int32_t off = std::max(first, 0); off <= last && off <= span; ++off) {
                    DeviceUsage& entry = usage[static_cast<std::size_t>(off)];
                    entry.elemIndex = elem;
                    entry.number = off + lowest;
                    ++entry.useCount;
                    (WritesDevices(classCode) ? entry.outputUse : entry.inputUse) = 1;
                }
                break; // an operand counts once per line
            }
        }
    }
}

} // namespace model

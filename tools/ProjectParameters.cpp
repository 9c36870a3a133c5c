/*
 * Turns the drop lists' choices into capacities and formats the controller's system data as table
 * text. Nothing is kept between calls; each one works from its arguments alone. A grid takes its
 * height from DeviceRows or InstructionRows and then asks for its cells one by one: row 0 is the
 * header, row r shows entry r - 1, and rows past the last entry are blank.
 */
#include "tools/ProjectParameters.h"

#include "tools/ToolTexts.h"

#include <algorithm>
#include <stdexcept>

namespace tools {

namespace para = texts::para;

// Exact match only: 8000 gives 2, while 5000 gives kNoChoice, which ApplyCapacity in turn reads as
// "keep the value".
int ProjectParameters::ChoiceOf(std::uint16_t capacity)
{
    const auto it = std::find(kCapacities.begin(), kCapacities.end(), capacity);
    return it == kCapacities.end() ? kNoChoice : static_cast<int>(it - kCapacities.begin());
}

ProjectParameters::ApplyResult ProjectParameters::ApplyCapacity(model::CUserPro& program,
                                                                std::uint16_t defaultCapacity,
                                                                int currentChoice, int defaultChoice,
                                                                Applied& applied)
{
    // An index outside the list, kNoChoice included, falls back to the kept value instead of
    // reaching the array.
    const auto chosen = [](int choice, std::uint16_t kept) {
        return choice >= 0 && choice < static_cast<int>(kCapacities.size()) ? kCapacities[choice] : kept;
    };
    const std::uint16_t capacity = chosen(currentChoice, program.GetCapacity());
    // Cleared before the check, so a refusal leaves no result of an earlier call behind.
    applied = {};
    // With choice 1 (4000), 4000 used steps pass and 4001 are refused before the program or the
    // default is touched.
    if (program.GetUsedSteps() > capacity)
        return ApplyResult::kTooSmall;
    // capacityChanged stays false when the program already has this capacity; otherwise it is what
    // SetCapacity reports.
    if (capacity != program.GetCapacity())
        applied.capacityChanged = program.SetCapacity(capacity);
    applied.defaultCapacity = chosen(defaultChoice, defaultCapacity);
    return ApplyResult::kApplied;
}

std::string ProjectParameters::SystemText(const model::InsSys& sys)
{
    return para::kSystemPrefix + sys.GetSystemName();
}

std::string ProjectParameters::PlcTypeText(const model::InsSys& sys)
{
    return para::kPlcTypePrefix + sys.GetPlcTypeName();
}

std::string ProjectParameters::WidthWord(std::uint8_t width)
{
    switch (width) {
    case model::inssys::Width::kBit:
        return para::kWidthBit;
    case model::inssys::Width::kByte:
        return para::kWidthByte;
    case model::inssys::Width::kWord:
        return para::kWidthWord;
    case model::inssys::Width::kDWord:
        return para::kWidthDWord;
    default:
        return {};
    }
}

int ProjectParameters::DeviceRows(const model::InsSys& sys)
{
    // Three kinds need 4 rows but get 15, the last 11 blank; 20 kinds get 21.
    return std::max(kMinRows, sys.GetOpKindCount() + 1);
}

std::string ProjectParameters::DeviceCell(const model::InsSys& sys, int row, int column)
{
    if (row == 0) {
        static constexpr const char* kHeads[] = {para::kDeviceName, para::kDeviceWidth, para::kRemark};
        return kHeads[column];
    }
    const int k = row - 1;
    // A padding row of a short table; no kind stands behind it, so the model is not asked.
    if (k >= sys.GetOpKindCount())
        return {};
    const auto kind = static_cast<std::uint16_t>(k);
    switch (column) {
    case 0:
        return sys.GetOpKindElemText(kind);
    case 1:
        return WidthWord(sys.GetOpKindWidth(kind));
    case 2:
        return sys.GetOpKindName(kind);
    default:
        throw std::out_of_range("device table column");
    }
}

int ProjectParameters::InstructionRows(const model::InsSys& sys)
{
    return std::max(kMinRows, sys.GetInsCount() + 1);
}

std::string ProjectParameters::InstructionCell(const model::InsSys& sys, int row, int column)
{
    if (row == 0) {
        static constexpr const char* kHeads[] = {para::kInsName, para::kInsSteps, para::kInsOperands,
                                                 para::kRemark};
        return kHeads[column];
    }
    const int n = row - 1;
    // Same padding as in the device table: the index is checked before it is narrowed to 16 bits.
    if (n >= sys.GetInsCount())
        return {};
    const auto ins = static_cast<std::uint16_t>(n);
    switch (column) {
    case 0:
        return sys.GetInsName(ins);
    case 1:
        return std::to_string(sys.GetInsSteps(ins));
    case 2:
        return std::to_string(sys.GetInsOperandCount(ins));
    case 3:
        return sys.GetInsText2(ins);
    default:
        throw std::out_of_range("instruction table column");
    }
}

} // namespace tools

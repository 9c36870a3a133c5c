/*
 * Translates between the text of a device and the element types of the instruction system: it
 * parses typed text to a name and number, sorts names into groups, and searches the element table.
 * The functions keep no state; what they know comes from the InsSys passed in. Several element
 * types may share one name, so a name is enough to find its group, but the number, and often the
 * width class, is needed to pick the element itself.
 */
#include "online/DeviceLookup.h"

#include "model/InsSys.h"
#include "online/Monitor.h"

namespace online {

std::uint8_t DeviceLookup::ParseDevice(const model::InsSys& sys, const std::string& text, std::string& name,
                                       std::int32_t& number, std::string& operandText)
{
    model::InsOperand operand;
    const std::uint8_t result = sys.ParseOperandText(text, operand);
    if (result == model::inssys::OperandResult::kBadNumber) {
        return DeviceParse::kOutOfRange;
    }
    // Text can parse well and still name more than one element. Refusing that here lets the code
    // below take entry 0 as the whole operand. On both refusals the output arguments keep their
    // old contents.
    if (result != model::inssys::OperandResult::kParsed || operand.elemCount != 1) {
        return DeviceParse::kBadDevice;
    }
    name = sys.GetElemName(operand.elems[0]);
    number = operand.numbers[0];
    operandText = sys.GetOperandText(operand);
    return DeviceParse::kOk;
}

bool DeviceLookup::IsKindName(const model::InsSys& sys, std::uint16_t opKind, const std::string& name)
{
    // An operand kind without a text would otherwise match an empty name.
    return !name.empty() && sys.GetOpKindElemText(opKind) == name;
}

bool DeviceLookup::NamesNoDevice(const model::InsSys& sys, const std::string& name)
{
    return IsKindName(sys, sys.GetDecConstOpKind(), name) || IsKindName(sys, sys.GetHexConstOpKind(), name) ||
           IsKindName(sys, sys.GetOpKindType17(), name) || IsKindName(sys, sys.GetOpKindType18(), name) ||
           IsKindName(sys, sys.GetOpKindType19(), name);
}

bool DeviceLookup::IsPointerOrConstant(const model::InsSys& sys, const std::string& name)
{
    return IsKindName(sys, sys.GetDecConstOpKind(), name) || IsKindName(sys, sys.GetHexConstOpKind(), name) ||
           IsKindName(sys, sys.GetIndexHighOpKind(), name) || IsKindName(sys, sys.GetIndexLowOpKind(), name);
}

DeviceGroup DeviceLookup::GroupOf(const model::InsSys& sys, const std::string& name)
{
    if (IsKindName(sys, sys.GetOpKindType14(), name) || IsKindName(sys, sys.GetOpKindType12(), name) ||
        IsKindName(sys, sys.GetOpKindType13(), name)) {
        return DeviceGroup::kCounter;
    }
    if (IsKindName(sys, sys.GetOpKindType11(), name) || IsKindName(sys, sys.GetOpKindType9(), name) ||
        IsKindName(sys, sys.GetOpKindType10(), name)) {
        return DeviceGroup::kTimer;
    }
    return DeviceGroup::kNoGroup;
}

std::uint16_t DeviceLookup::GroupElement(const model::InsSys& sys, DeviceGroup group, const std::string& name,
                                         std::int32_t number)
{
    if (group == DeviceGroup::kTimer) {
        // For a timer neither name nor number is looked at, so the caller must have settled the
        // group first.
        return sys.GetOpKindElem(sys.GetOpKindType11(), 0);
    }
    // 16-bit and 32-bit counters share the name: the range decides.
    const std::uint16_t found = FindElement(sys, name, number, false);
    // A number outside the ranges still yields an element, the first of type 14, so callers get no
    // kNone from the failed search.
    return found != kNone ? found : sys.GetOpKindElem(sys.GetOpKindType14(), 0);
}

std::uint16_t DeviceLookup::FindElement(const model::InsSys& sys, const std::string& name,
                                        std::int32_t number, bool bit)
{
    for (std::uint16_t i = 0; i < sys.GetElemCount(); ++i) {
        const bool isBit = sys.GetElemWidth(i) == model::inssys::Width::kBit;
        // Both range ends belong to the element. With two types of one name covering 0 to 199 and
        // 200 to 255, number 200 fails the first and returns the second.
        if (isBit == bit && sys.GetElemName(i) == name && sys.GetElemMin(i) <= number &&
            number <= sys.GetElemMax(i)) {
            return i;
        }
    }
    return kNone;
}

std::uint16_t DeviceLookup::FindAnyElement(const model::InsSys& sys, const std::string& name,
                                           std::int32_t number)
{
    for (std::uint16_t i = 0; i < sys.GetElemCount(); ++i) {
        if (sys.GetElemName(i) == name && sys.GetElemMin(i) <= number && number <= sys.GetElemMax(i)) {
            return i;
        }
    }
    return kNone;
}

std::string DeviceLookup::DeviceText(const model::InsSys& sys, std::uint16_t elem, std::int32_t number)
{
    return sys.GetElemName(elem) +
           model::InsSys::FormatDeviceNumber(number, sys.GetElemWidth(elem), sys.GetElemRadix(elem));
}

} // namespace online

// Searches of the instruction list for an operand or an instruction, the
// checks the replace dialogs make before one device or instruction stands in
// for another, and the switch of a contact between its load, series and
// parallel forms.

#include "model/InsSys.h"
#include "model/UserPro.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace model {

namespace {

namespace ConnKind = inssys::ConnKind;
namespace InsClass = inssys::InsClass;

// A pattern matches where it occurs first in the text, unless a number goes
// on right after it: device 1 must not find device 10. Only the upper-case
// hexadecimal letters count as digits here, as the texts are normalised.
bool ContainsPattern(std::string_view text, std::string_view pattern)
{
    const std::size_t at = text.find(pattern);
    if (at == std::string_view::npos) {
        return false;
    }
    const std::size_t after = at + pattern.size();
    if (after >= text.size()) {
        return true;
    }
    const char c = text[after];
    return !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
}

// The class a contact or comparison takes in a connection form; the class
// itself when it has no such form.
std::uint16_t ClassInForm(std::uint16_t classCode, std::uint8_t connKind)
{
    if (classCode >= InsClass::kCompareLoad && classCode <= InsClass::kCompareOr) {
        switch (connKind) {
        case ConnKind::kLoad:
            return InsClass::kCompareLoad;
        case ConnKind::kSeries:
            return InsClass::kCompareAnd;
        case ConnKind::kParallel:
            return InsClass::kCompareOr;
        default:
            return classCode;
        }
    }
    if (classCode > InsClass::kOrFalling) {
        return classCode;
    }
    // Classes 0-3, 4-7 and 8-11 are the load, series and parallel families;
    // the position inside a family (normal, break, rising, falling) stays.
    const std::uint16_t edge = classCode % 4;
    switch (connKind) {
    case ConnKind::kLoad:
        return InsClass::kLoad + edge;
    case ConnKind::kSeries:
        return InsClass::kAnd + edge;
    case ConnKind::kParallel:
        return InsClass::kOr + edge;
    default:
        return classCode;
    }
}

} // namespace

template <typename Match>
int CUserPro::WalkLines(int start, std::uint8_t direction, Match match) const
{
    const int count = static_cast<int>(entries_.size());
    if (count == 0) {
        return kNotFound;
    }
    // A start outside the list searches from the end the walk comes from.
    if (direction == 0) {
        for (int i = std::min(start, count - 1); i >= 0; --i) {
            const InsLine* line = entries_[static_cast<std::size_t>(i)].Line();
            if (line != nullptr && match(*line)) {
                return i;
            }
        }
    } else {
        for (int i = std::max(start, 0); i < count; ++i) {
            const InsLine* line = entries_[static_cast<std::size_t>(i)].Line();
            if (line != nullptr && match(*line)) {
                return i;
            }
        }
    }
    return kNotFound;
}

int CUserPro::FindOperand(const InsOperand& pattern, int start, std::uint8_t direction,
                          std::uint8_t& position) const
{
    const std::string patternText = sys_.GetOperandText(pattern);
    return WalkLines(start, direction, [&](const InsLine& line) {
        const std::uint8_t count = sys_.GetInsOperandCount(line.insIndex);
        for (std::uint8_t p = 0; p < count && p < InsLine::kMaxOperands; ++p) {
            if (ContainsPattern(sys_.GetOperandText(line.operands[p]), patternText)) {
                position = p;
                return true;
            }
        }
        return false;
    });
}

int CUserPro::FindLine(const InsLine& pattern, int start, std::uint8_t direction) const
{
    // Every line text ends with a blank; without it the pattern also finds
    // lines that have more operands than were typed.
    std::string patternText = sys_.BuildLineText(pattern);
    if (!patternText.empty()) {
        patternText.pop_back();
    }
    const std::string& patternName = sys_.GetInsName(pattern.insIndex);
    return WalkLines(start, direction, [&](const InsLine& line) {
        return sys_.GetInsName(line.insIndex) == patternName &&
               ContainsPattern(sys_.BuildLineText(line), patternText);
    });
}

std::uint16_t CUserPro::FindReplaceOpKind(const InsOperand& operand) const
{
    const std::string& name = sys_.GetOperandElemName(operand, 0);
    const std::int32_t number = operand.numbers[0];
    for (std::uint16_t k = 0; k < sys_.GetOpKindCount(); ++k) {
        if (sys_.GetOpKindElemCount(k) != 1 || sys_.GetElemName(sys_.GetOpKindElem(k, 0)) != name) {
            continue;
        }
        std::int32_t value = number;
        // A 16-bit hexadecimal constant stores what was typed as FFFF as -1:
        // its range is the signed 16-bit one.
        if (sys_.GetOpKindDevType(k) == inssys::DevType::kHexConst &&
            sys_.GetOpKindWidth(k) != inssys::Width::kDWord) {
            if (number > 0xFFFF) {
                continue;
            }
            value = static_cast<std::int16_t>(static_cast<std::uint16_t>(number));
        }
        if (value >= sys_.GetOpKindMin(k, 0) && value <= sys_.GetOpKindMax(k, 0)) {
            return k;
        }
    }
    return kNone;
}

std::uint8_t CUserPro::CheckOperandReplace(const InsOperand& oldOperand, const InsOperand& newOperand) const
{
    if (oldOperand.elemCount > 1 || newOperand.elemCount > 1) {
        return OperandReplace::kComposed;
    }
    if (sys_.GetOperandText(oldOperand) == sys_.GetOperandText(newOperand)) {
        return OperandReplace::kSameText;
    }
    const std::uint16_t oldKind = FindReplaceOpKind(oldOperand);
    const std::uint16_t newKind = FindReplaceOpKind(newOperand);
    const std::uint8_t oldWidth = sys_.GetOpKindWidth(oldKind);
    const std::uint8_t newWidth = sys_.GetOpKindWidth(newKind);
    if (oldWidth != newWidth && (oldWidth == inssys::Width::kBit || newWidth == inssys::Width::kBit)) {
        return OperandReplace::kBitAndWord;
    }
    const std::uint16_t oldType = sys_.GetOpKindDevType(oldKind);
    const std::uint16_t newType = sys_.GetOpKindDevType(newKind);
    for (const std::uint16_t labelType :
         {inssys::DevType::kNonDevice, inssys::DevType::kPointerLabel, inssys::DevType::kInterruptLabel}) {
        if ((oldType == labelType) != (newType == labelType)) {
            return OperandReplace::kLabelAndDevice;
        }
    }
    return OperandReplace::kAllowed;
}

std::uint8_t CUserPro::CheckLineReplace(const InsLine& oldLine, InsLine& newLine) const
{
    const std::uint8_t oldConn = sys_.GetInsConnKind(oldLine.insIndex);
    const std::uint8_t newConn = sys_.GetInsConnKind(newLine.insIndex);
    if (oldConn != newConn) {
        const auto fixedForm = [](std::uint8_t conn) {
            return conn == ConnKind::kLabel || conn == ConnKind::kOutput || conn == ConnKind::kBusOutput;
        };
        if (fixedForm(oldConn) || fixedForm(newConn)) {
            return LineReplace::kFormMismatch;
        }
        // The invert element can only follow contacts in series.
        if (newLine.classCode == InsClass::kInvert && oldConn != ConnKind::kSeries) {
            return LineReplace::kFormMismatch;
        }
        SetConnectionForm(oldConn, newLine);
    }
    if (sys_.BuildLineText(oldLine) == sys_.BuildLineText(newLine)) {
        return LineReplace::kSameText;
    }
    const int grown =
        static_cast<int>(sys_.GetInsSteps(newLine.insIndex)) - sys_.GetInsSteps(oldLine.insIndex);
    if (static_cast<int>(capacity_) < static_cast<int>(usedSteps_) + grown) {
        return LineReplace::kOverCapacity;
    }
    return LineReplace::kAllowed;
}

void CUserPro::SetConnectionForm(std::uint8_t connKind, InsLine& line) const
{
    const std::uint16_t target = ClassInForm(line.classCode, connKind);
    if (target == line.classCode) {
        return;
    }
    if (target >= InsClass::kCompareLoad && target <= InsClass::kCompareOr) {
        // The comparison keeps its operator and operands; only its prefix
        // changes.
        sys_.SetCompareClass(target, line);
        return;
    }
    // A database without the target form leaves the line as it is rather
    // than pointing it at no instruction.
    const std::uint16_t ins = sys_.FindInsByClass(target);
    if (ins == kNone) {
        return;
    }
    line.insIndex = ins;
    line.classCode = target;
}

void CUserPro::SwitchContactForm(InsLine& line, std::uint8_t form) const
{
    switch (form) {
    case ContactForm::kLoad:
        SetConnectionForm(ConnKind::kLoad, line);
        break;
    case ContactForm::kParallel:
        SetConnectionForm(ConnKind::kParallel, line);
        break;
    case ContactForm::kSeries:
        SetConnectionForm(ConnKind::kSeries, line);
        break;
    default:
        throw std::logic_error("unknown contact form");
    }
}

} // namespace model

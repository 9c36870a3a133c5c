/*
 * Moves ladder settings between typed entries and the sheet's record, checking them against the
 * instruction database on the way. FillFromRecord loads the entries; Validate or ApplyEdits later
 * carries them back, with CheckDevice as the common test for device texts. The record is shared by
 * reference with the owner of the sheet, so a check that passes changes it at once, even if a
 * later one fails. Device counts come from the plug-in through RefreshCounts, which has to run
 * before the intermediate devices are checked.
 */
#include "tools/LadderSettingsPage.h"

#include "tools/ToolTexts.h"

#include "model/InsLine.h"
#include "model/None.h"

#include <stdexcept>

namespace tools {

namespace {

namespace DevType = model::inssys::DevType;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

// The four arguments are kept as references and must outlive the page. Names, step counts and the
// main-program end line are looked up once here, so later program edits do not move StartMainEnd,
// whereas UsedSteps asks the program again on each call.
LadderSettingsPage::LadderSettingsPage(const model::InsSys& sys, const model::CUserPro& program,
                                       LadderSettingsRecord& record, LadderBlockLink& link)
    : sys_(sys), program_(program), record_(record), link_(link)
{
    pointerName_ = ElemText(DevType::kPointerLabel);
    callName_ = GeneratedLadder::InsNameOfClass(sys, model::inssys::InsClass::kCall);
    endName_ = GeneratedLadder::InsNameOfClass(sys, model::inssys::InsClass::kEnd);
    mainEndName_ = GeneratedLadder::InsNameOfClass(sys, model::inssys::InsClass::kMainEnd);
    const std::uint16_t end = sys.FindInsByClass(model::inssys::InsClass::kEnd);
    const std::uint16_t mainEnd = sys.FindInsByClass(model::inssys::InsClass::kMainEnd);
    // An instruction the database lacks counts as 0 steps.
    endSteps_ = end == model::kNone ? 0 : sys.GetInsSteps(end);
    mainEndSteps_ = mainEnd == model::kNone ? 0 : sys.GetInsSteps(mainEnd);
    mainEnd_ = GeneratedLadder::FindMainEndLine(sys, program);
}

const std::string& LadderSettingsPage::ElemText(std::uint16_t devType) const
{
    return sys_.GetOpKindElemText(sys_.FindOpKindByType(devType, 1));
}

// Joins the two device names for a fault message; a type with an empty text drops out together
// with the joining word.
std::string LadderSettingsPage::Names(std::uint16_t first, std::uint16_t second) const
{
    const std::string& a = ElemText(first);
    const std::string& b = ElemText(second);
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return a + texts::kOr + b;
}

// Rows run from 1 to 3, so the header row 0 throws. The result is writable although the method is
// const, because record_ is a reference.
LadderSettingsRecord::Devices& LadderSettingsPage::DevicesOfRow(int row) const
{
    switch (row) {
    case kWordRow:
        return record_.word;
    case kBitRow:
        return record_.bit;
    case kIndexRow:
        return record_.index;
    default:
        throw std::out_of_range("intermediate device row");
    }
}

void LadderSettingsPage::FillFromRecord()
{
    entries_.insertStep = std::to_string(record_.insertStep);
    const std::uint8_t selection = record_.selection;
    if (selection == LadderSelection::kExecution) {
        // The order is config, subroutineNumber, exec. The number field is switched off here
        // because the configuration branch below, which sets it otherwise, is not reached for this
        // selection.
        enabled_ = {false, false, true};
    } else if (selection == LadderSelection::kConfiguration) {
        enabled_.config = true;
        enabled_.exec = false;
    } else if (selection == LadderSelection::kBoth) {
        enabled_.config = true;
        enabled_.exec = true;
    }
    // Entries of a side that is not selected keep what was typed there before.
    if (selection == LadderSelection::kExecution || selection == LadderSelection::kBoth) {
        entries_.execContact = record_.execContact;
        entries_.execTrigger = record_.execTrigger;
    }
    if (selection == LadderSelection::kConfiguration || selection == LadderSelection::kBoth) {
        entries_.configContact = record_.configContact;
        entries_.configTrigger = record_.configTrigger;
        entries_.subroutineNumber = std::to_string(record_.subroutineNumber);
        entries_.subroutineCall = record_.subroutineCall != 0;
        enabled_.subroutineNumber = entries_.subroutineCall;
    }
    for (int row = kWordRow; row <= kIndexRow; ++row) {
        const LadderSettingsRecord::Devices& devices = DevicesOfRow(row);
        // Grid rows count from 1 and the array from 0, so the word row 1 fills starts[0]. A group
        // that is not needed is blanked.
        entries_.starts[row - 1] = devices.needed != 0 ? devices.start : std::string();
    }
}

// Trims by moving two indexes inward: for " 12 " they end at 1 and 3, and the digits between give
// 12. On failure value is left as it was, which lets callers pass a record field directly.
bool LadderSettingsPage::ParseNumber(const std::string& text, std::uint16_t& value)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    if (first == last)
        return false;
    std::uint32_t number = 0;
    for (std::size_t i = first; i < last; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
        // Testing after each digit keeps the 32-bit sum from overflowing, as it can reach 655359
        // at most before the refusal. "65535" passes and "65536" fails on its last digit, while
        // leading zeros do no harm.
        if (number > 0xFFFF)
            return false;
    }
    value = static_cast<std::uint16_t>(number);
    return true;
}

// Looks for the first candidate whose name matches and whose range holds the number. A count of 0,
// as the triggers pass, skips the test for a run of devices. The output text is written on success
// alone, so a record field given for it survives a bad entry.
bool LadderSettingsPage::CheckDevice(const std::string& text, std::span<const Candidate> candidates,
                                     int count, std::string& normalised) const
{
    model::InsOperand operand;
    if (sys_.ParseOperandText(text, operand) != model::inssys::OperandResult::kParsed ||
        operand.elemCount != 1)
        return false;
    const std::string& name = sys_.GetOperandElemName(operand, 0);
    const std::int32_t number = operand.numbers[0];
    for (const Candidate& candidate : candidates) {
        const std::string& elemText = ElemText(candidate.textType);
        if (elemText.empty() || elemText != name)
            continue;
        const std::uint16_t kind = sys_.FindOpKindByType(candidate.rangeType, 1);
        const std::int32_t min = sys_.GetOpKindMin(kind, 0);
        const std::int32_t max = sys_.GetOpKindMax(kind, 0);
        if (kind == model::kNone || number < min || number > max)
            continue;
        // A block needing count devices from here must not run past the
        // range: that is a fault, not a reason to try the next kind.
        if (count > 0 && static_cast<std::int64_t>(number) + count - 1 > max)
            return false;
        // The text is rebuilt from the matched range's kind and the number, so the record holds
        // the database's spelling instead of the user's.
        normalised = sys_.FormatDeviceByCode(sys_.GetElemCode(sys_.GetOpKindElem(kind, 0)),
                                             static_cast<std::uint16_t>(number));
        return true;
    }
    return false;
}

// Any number from 0 to 65535 passes here.
bool LadderSettingsPage::CheckInsertStep()
{
    return ParseNumber(entries_.insertStep, record_.insertStep);
}

// An unselected side counts as passed and its record fields stay untouched; CheckExecTrigger
// mirrors this.
bool LadderSettingsPage::CheckConfigTrigger()
{
    if (record_.selection == LadderSelection::kExecution)
        return true;
    // The first two candidates share a name but not a range: a number outside the first range gets
    // a second chance in the other.
    static constexpr Candidate kTrigger[] = {{DevType::kFamily4, DevType::kFamily4},
                                             {DevType::kFamily4, DevType::kStatusRelay},
                                             {DevType::kFamily6, DevType::kFamily6}};
    return CheckDevice(entries_.configTrigger, kTrigger, 0, record_.configTrigger);
}

bool LadderSettingsPage::CheckSubroutine()
{
    if (record_.selection == LadderSelection::kExecution)
        return true;
    // The flag is stored before the number is checked, so it reaches the record even when the
    // number is refused. The number is checked whether or not the call is chosen.
    record_.subroutineCall = entries_.subroutineCall ? 1 : 0;
    std::uint16_t number = 0;
    if (!ParseNumber(entries_.subroutineNumber, number))
        return false;
    const std::uint16_t kind = sys_.FindOpKindByType(DevType::kPointerLabel, 1);
    // A missing kind has to be caught first, before its limits are asked for.
    if (kind == model::kNone || number < sys_.GetOpKindMin(kind, 0) || number > sys_.GetOpKindMax(kind, 0))
        return false;
    record_.subroutineNumber = number;
    return true;
}

bool LadderSettingsPage::CheckExecTrigger()
{
    if (record_.selection == LadderSelection::kConfiguration)
        return true;
    static constexpr Candidate kTrigger[] = {{DevType::kFamily4, DevType::kFamily4},
                                             {DevType::kFamily4, DevType::kStatusRelay},
                                             {DevType::kFamily6, DevType::kFamily6}};
    return CheckDevice(entries_.execTrigger, kTrigger, 0, record_.execTrigger);
}

// A group that is not needed passes without its entry being read.
bool LadderSettingsPage::CheckDevices(int row)
{
    static constexpr Candidate kWord[] = {{DevType::kFamily7, DevType::kFamily7},
                                          {DevType::kFamily7, DevType::kStatusReg},
                                          {DevType::kFamily24, DevType::kFamily24}};
    static constexpr Candidate kBit[] = {{DevType::kFamily4, DevType::kFamily4},
                                         {DevType::kFamily4, DevType::kStatusRelay},
                                         {DevType::kFamily6, DevType::kFamily6}};
    static constexpr Candidate kIndex[] = {{DevType::kIndexHigh, DevType::kIndexHigh},
                                           {DevType::kIndexLow, DevType::kIndexLow}};
    LadderSettingsRecord::Devices& devices = DevicesOfRow(row);
    if (devices.needed == 0)
        return true;
    // The tables differ in length, so each is turned into a span to give the conditional one type.
    const std::span<const Candidate> candidates = row == kWordRow  ? std::span<const Candidate>(kWord)
                                                  : row == kBitRow ? std::span<const Candidate>(kBit)
                                                                   : std::span<const Candidate>(kIndex);
    std::string normalised;
    if (!CheckDevice(entries_.starts[row - 1], candidates, devices.count, normalised))
        return false;
    devices.start = normalised;
    return true;
}

LadderSettingsPage::Fault LadderSettingsPage::Validate()
{
    if (!CheckInsertStep())
        return {Field::kInsertStep, texts::kBadInsertStep};
    if (!CheckConfigTrigger())
        return {Field::kConfigTrigger,
                texts::kBadConfigTrigger + Names(DevType::kFamily4, DevType::kFamily6) + texts::kDeviceTail};
    if (!CheckSubroutine())
        return {Field::kSubroutine, texts::kBadSubroutine};
    if (!CheckExecTrigger())
        return {Field::kExecTrigger,
                texts::kBadExecTrigger + Names(DevType::kFamily4, DevType::kFamily6) + texts::kDeviceTail};
    // The run test in CheckDevice uses the counts, so they are brought up to date before the three
    // device rows are checked.
    RefreshCounts();
    if (!CheckDevices(kWordRow))
        return {Field::kWordDevices,
                texts::kBadWordDevice + Names(DevType::kFamily7, DevType::kFamily24) + texts::kBadDeviceTail};
    if (!CheckDevices(kBitRow))
        return {Field::kBitDevices,
                texts::kBadBitDevice + Names(DevType::kFamily4, DevType::kFamily6) + texts::kBadDeviceTail};
    if (!CheckDevices(kIndexRow))
        return {Field::kIndexDevices, texts::kBadIndexDevice +
                                          Names(DevType::kIndexHigh, DevType::kIndexLow) +
                                          texts::kBadDeviceTail};
    return {};
}

// The results are dropped on purpose: a refused entry keeps its previous value in the record until
// Validate reports it.
void LadderSettingsPage::ApplyEdits()
{
    CheckInsertStep();
    CheckConfigTrigger();
    CheckSubroutine();
    CheckExecTrigger();
}

// Entry and record are set together so that a later FillFromRecord shows the same choice.
void LadderSettingsPage::SetConfigContact(std::uint8_t kind)
{
    entries_.configContact = kind;
    record_.configContact = kind;
}

void LadderSettingsPage::SetExecContact(std::uint8_t kind)
{
    entries_.execContact = kind;
    record_.execContact = kind;
}

// Whether a group is needed is taken from the sheet's own record; the plug-in's record supplies
// nothing but the count. Member pointers let one loop body serve the three groups.
void LadderSettingsPage::RefreshCounts()
{
    const LadderSettingsRecord plugin = link_.GetFuncLadder();
    for (const auto member :
         {&LadderSettingsRecord::word, &LadderSettingsRecord::bit, &LadderSettingsRecord::index}) {
        LadderSettingsRecord::Devices& mine = record_.*member;
        if (mine.needed != 0 && mine.count != (plugin.*member).count)
            mine.count = (plugin.*member).count;
    }
}

// The row is resolved before the column, so a bad row throws whatever the column is.
std::string LadderSettingsPage::GridText(int row, int column) const
{
    const LadderSettingsRecord::Devices& devices = DevicesOfRow(row);
    switch (column) {
    case 0:
        return row == kWordRow  ? texts::kWordDevices
               : row == kBitRow ? texts::kBitDevices
                                : texts::kIndexDevices;
    case 1:
        return devices.needed != 0 ? entries_.starts[row - 1] : std::string(texts::kNotNeeded);
    case 2:
        return devices.needed != 0 ? std::to_string(devices.count) : std::string("0");
    default:
        throw std::out_of_range("intermediate device column");
    }
}

bool LadderSettingsPage::IsStartEditable(int row) const
{
    return DevicesOfRow(row).needed != 0;
}

} // namespace tools

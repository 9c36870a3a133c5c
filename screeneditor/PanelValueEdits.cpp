#include "screeneditor/PanelValueEdits.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/ElementRecord.h"
#include "screeneditor/RecordText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace vyra {

namespace {

// Columns of the fields that have no constant in the record structs.
namespace column {
inline constexpr std::size_t kDataAddress = 19;
inline constexpr std::size_t kDataCount = 23;
inline constexpr std::size_t kDigits = 24;
inline constexpr std::size_t kDecimals = 25;
inline constexpr std::size_t kFormat = 26;
inline constexpr std::size_t kDataSigned = 27;
inline constexpr std::size_t kSettable = 28;
inline constexpr std::size_t kDataPassword = 29;
inline constexpr std::size_t kLimitsOn = 30;
inline constexpr std::size_t kMode = 31;
inline constexpr std::size_t kGraphWidth = 11;
inline constexpr std::size_t kGraphHeight = 15;
inline constexpr std::size_t kDirection = 19;
inline constexpr std::size_t kGraphAddress = 21;
inline constexpr std::size_t kGraphCount = 25;
inline constexpr std::size_t kGraphSigned = 26;
inline constexpr std::size_t kSamples = 43;
inline constexpr std::size_t kInterval = 47;
inline constexpr std::size_t kInvisible = 15;
inline constexpr std::size_t kKeyPassword = 16;
inline constexpr std::size_t kCoilAddress = 19;
inline constexpr std::size_t kCoilAction = 23;
inline constexpr std::size_t kRegisterAddress = 25;
inline constexpr std::size_t kJumpTarget = 33;
inline constexpr std::size_t kJumpScreen = 34;
inline constexpr std::size_t kRecipe = 36;
inline constexpr std::size_t kLampAddress = 12;
inline constexpr std::size_t kDynamicAddress = 19;
} // namespace column

// Addresses and the value to write are four hex digits in the record.
constexpr long kMaxFourDigits = 0xFFFF;

// A text CheckNumberText produced: digits of the radix only.
long ParseKept(const std::string& text, int radix)
{
    return std::strtol(text.c_str(), nullptr, radix);
}

const char* Flag(bool on)
{
    return on ? "1" : "0";
}

TypedText Echo(const std::string& kept, std::string_view typed)
{
    return kept == typed ? TypedText::kKept : TypedText::kCorrected;
}

bool IsGraph(ElementKind kind)
{
    return kind == ElementKind::kBarGraph || kind == ElementKind::kTrendGraph;
}

std::logic_error WrongKind(const char* handler)
{
    return std::logic_error(std::string("PanelValueEdits::") + handler +
                            ": the current element has no such field");
}

} // namespace

PanelValueFields ValueFieldsOf(const ElementProperties& properties)
{
    PanelValueFields f;
    auto variable = [&f](const VariableProperties& v) {
        (v.list == VariableListKind::kByte ? f.byteVariable : f.bitVariable) = v.position;
        f.address = v.address;
    };
    std::visit(
        [&](const auto& p) {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, DynamicTextProperties> || std::is_same_v<P, LampProperties>) {
                variable(p.variable);
            } else if constexpr (std::is_same_v<P, DataDisplayProperties>) {
                variable(p.variable);
                f.count = p.count.choice;
                f.countEnabled = p.count.enabled;
                f.format = p.radix;
                f.signedValue = p.signedValue;
                f.signedEnabled = p.signedEnabled;
                f.digits = std::to_string(p.digits);
                f.decimals = std::to_string(p.decimals);
                f.settable = p.settable;
                f.password = p.password;
                f.limits = p.limits;
                f.mode = p.mode;
                f.inputUpper = std::to_string(p.inputUpper);
                f.inputLower = std::to_string(p.inputLower);
                f.engineeringUpper = std::to_string(p.scaleUpper);
                f.engineeringLower = std::to_string(p.scaleLower);
                f.enables = p.enables;
            } else if constexpr (std::is_same_v<P, FunctionKeyProperties>) {
                if (p.variable)
                    variable(*p.variable);
                f.invisible = p.invisible;
                f.password = p.password;
                f.coilAction = p.coilAction;
                f.value = std::to_string(p.value);
                f.jumpTarget = p.jumpTarget;
                f.jumpScreen = std::to_string(p.jumpScreen);
                f.jumpScreenEnabled = p.jumpTarget == 0;
                f.recipeDirection = p.recipeDirection;
            } else if constexpr (std::is_same_v<P, GraphProperties>) {
                variable(p.variable);
                f.count = p.count.choice;
                f.countEnabled = p.count.enabled;
                f.signedValue = p.signedValue;
                f.inputUpper = std::to_string(p.fullScale);
                f.inputLower = std::to_string(p.zeroScale);
                f.direction = p.direction;
                f.width = std::to_string(p.width);
                f.height = std::to_string(p.height);
                if (p.samples)
                    f.samples = std::to_string(*p.samples);
                if (p.interval)
                    f.interval = std::to_string(*p.interval);
            }
        },
        properties);
    return f;
}

PanelValueEdits::PanelValueEdits(CVyraDoc& doc) : doc_(doc)
{}

std::int32_t PanelValueEdits::ReadLimitText(std::string_view text)
{
    const bool negative = text.starts_with('-');
    // One past the largest magnitude either bound needs, so the sum never
    // overflows however many digits were typed.
    constexpr std::int64_t kCap = std::int64_t{1} << 32;
    std::int64_t magnitude = 0;
    for (std::size_t i = negative ? 1 : 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min(kCap, magnitude * 10 + (text[i] - '0'));
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(negative ? std::max(kLow, -magnitude) : std::min(kHigh, magnitude));
}

std::string& PanelValueEdits::Record(const char* handler) const
{
    CScreenStore& store = doc_.Store();
    if (store.CurrentElement() < 1 || store.CurrentElement() > store.ElementCount())
        throw std::logic_error(std::string("PanelValueEdits::") + handler + ": no current element");
    return store.Element(store.CurrentElement());
}

bool PanelValueEdits::Write(std::size_t column, std::string_view text)
{
    std::string& record = Record("Write");
    if (record.size() >= column + text.size() && record.compare(column, text.size(), text) == 0)
        return false;
    PutField(record, column, text);
    return true;
}

void PanelValueEdits::Changed(bool canvas)
{
    doc_.Store().SetChangePending(true);
    doc_.MarkModified();
    if (canvas)
        doc_.Ui().MarkCanvas();
}

// --- Variable and address ---------------------------------------------------------

void PanelValueEdits::OnByteVariable(PanelValueFields& fields, int position)
{
    ChooseVariable(fields, true, position);
}

void PanelValueEdits::OnBitVariable(PanelValueFields& fields, int position)
{
    ChooseVariable(fields, false, position);
}

void PanelValueEdits::ChooseVariable(PanelValueFields& fields, bool byteList, int position)
{
    const char* handler = byteList ? "OnByteVariable" : "OnBitVariable";
    const ElementKind kind = ElementKindOf(Record(handler));
    // The column of the variable's position for the list the element offers:
    // lamps read coils, a function key sets a coil or a register, the other
    // kinds read registers.
    std::size_t positionColumn = 0;
    switch (kind) {
    case ElementKind::kDynamicText:
    case ElementKind::kDataDisplay:
        if (byteList)
            positionColumn = DataDisplayRecord::kVariableColumn;
        break;
    case ElementKind::kBarGraph:
    case ElementKind::kTrendGraph:
        if (byteList)
            positionColumn = BarGraphRecord::kVariableColumn;
        break;
    case ElementKind::kFunctionKey:
        positionColumn = byteList ? FunctionKeyRecord::kRegisterColumn : FunctionKeyRecord::kCoilColumn;
        break;
    case ElementKind::kLamp:
        if (!byteList)
            positionColumn = LampRecord::kVariableColumn;
        break;
    default:
        break;
    }
    if (positionColumn == 0)
        throw WrongKind(handler);
    const bool writableOnly = kind == ElementKind::kFunctionKey;
    CScreenStore& store = doc_.Store();
    const auto listSize = store.VariableList(byteList ? 1 : 0, writableOnly).size();
    if (position < 0 || static_cast<std::size_t>(position) >= listSize)
        throw std::out_of_range(std::string("PanelValueEdits::") + handler + ": no such list entry");

    (byteList ? fields.byteVariable : fields.bitVariable) = position;
    if (Write(positionColumn, Hex1(static_cast<unsigned>(position))))
        Changed(false);
    // A pending change (this one, or an earlier one the undo ring has not
    // taken yet) makes the chosen variable the element's anew.
    if (!store.ChangePending())
        return;
    doc_.SetElementVariable(position, KindNumber(kind), byteList ? 1 : 0);
    const DeviceVariable& v = store.Variables()[static_cast<std::size_t>(store.CurrentVariable())];
    fields.address = DeviceVariable::FormatAddress(v.start, v.radix);
    fields.countEnabled = v.multiSelect != 0;
    if (!byteList)
        return;
    doc_.ResetValueFields(KindNumber(kind));
    const std::string& record = Record(handler);
    auto limitText = [&record](std::size_t at) {
        return std::to_string(static_cast<std::int32_t>(HexField(record, at, 8)));
    };
    if (kind == ElementKind::kDataDisplay) {
        fields.inputUpper = limitText(DataDisplayRecord::kInputLimitsColumn);
        fields.inputLower = limitText(DataDisplayRecord::kInputLimitsColumn + 8);
        fields.engineeringUpper = limitText(DataDisplayRecord::kScaleLimitsColumn);
        fields.engineeringLower = limitText(DataDisplayRecord::kScaleLimitsColumn + 8);
        fields.enables = doc_.DataDisplayEnablesFor(
            ValueSwitches{fields.count == 1, fields.settable, fields.limits, fields.mode == 1});
    } else if (IsGraph(kind)) {
        fields.inputUpper = limitText(BarGraphRecord::kScaleColumn);
        fields.inputLower = limitText(BarGraphRecord::kScaleColumn + 8);
    } else if (kind == ElementKind::kFunctionKey) {
        fields.value = std::to_string(HexField(record, FunctionKeyRecord::kValueColumn, 4));
    }
}

TypedText PanelValueEdits::OnAddressChange(PanelValueFields& fields, std::string_view typed)
{
    const ElementKind kind = ElementKindOf(Record("OnAddressChange"));
    CScreenStore& store = doc_.Store();
    const DeviceVariable& v = store.Variables()[static_cast<std::size_t>(store.CurrentVariable())];
    std::size_t addressColumn = 0;
    bool countable = false;
    switch (kind) {
    case ElementKind::kDynamicText:
        addressColumn = column::kDynamicAddress;
        break;
    case ElementKind::kDataDisplay:
        addressColumn = column::kDataAddress;
        countable = true;
        break;
    case ElementKind::kFunctionKey:
        addressColumn = v.IsByte() ? column::kRegisterAddress : column::kCoilAddress;
        break;
    case ElementKind::kLamp:
        addressColumn = column::kLampAddress;
        break;
    case ElementKind::kBarGraph:
    case ElementKind::kTrendGraph:
        addressColumn = column::kGraphAddress;
        countable = true;
        break;
    default:
        throw WrongKind("OnAddressChange");
    }
    long high = v.end;
    // Two resources from the last address would reach past the variable.
    if (countable && v.multiSelect != 0 && fields.count == 1)
        high = v.end - 1;
    // Four hex digits hold the address.
    high = std::min(high, kMaxFourDigits);
    const long low = std::min<long>(v.start, high);
    const std::string previous = fields.address;
    fields.address = doc_.CheckNumberText(previous, typed, low, high, v.radix);
    if (fields.address != previous &&
        Write(addressColumn, EncodeHex4(static_cast<float>(ParseKept(fields.address, v.radix)))))
        Changed(false);
    return Echo(fields.address, typed);
}

void PanelValueEdits::OnCount(PanelValueFields& fields, int choice)
{
    const ElementKind kind = ElementKindOf(Record("OnCount"));
    if (kind != ElementKind::kDataDisplay && !IsGraph(kind))
        throw WrongKind("OnCount");
    if (choice != 0 && choice != 1)
        throw std::out_of_range("PanelValueEdits::OnCount: the choices are one or two resources");
    const bool data = kind == ElementKind::kDataDisplay;
    const std::size_t addressColumn = data ? column::kDataAddress : column::kGraphAddress;
    CScreenStore& store = doc_.Store();
    const DeviceVariable& v = store.Variables()[static_cast<std::size_t>(store.CurrentVariable())];
    fields.count = choice;
    bool changed = Write(data ? column::kDataCount : column::kGraphCount, choice == 1 ? "2" : "1");
    // Whichever count was chosen, the last address steps back one, so that a
    // later count of 2 still fits.
    if (static_cast<long>(HexField(Record("OnCount"), addressColumn, 4)) == v.end && v.end > v.start) {
        changed = Write(addressColumn, EncodeHex4(static_cast<float>(v.end - 1))) || changed;
        fields.address = DeviceVariable::FormatAddress(v.end - 1, v.radix);
    }
    if (changed)
        Changed(false);
    if (!store.ChangePending())
        return;
    ApplyInputLimits(fields);
    if (data)
        ApplyEngineeringLimits(fields);
}

// --- Data display ---------------------------------------------------------------

void PanelValueEdits::OnNumberFormat(PanelValueFields& fields, int format)
{
    if (ElementKindOf(Record("OnNumberFormat")) != ElementKind::kDataDisplay)
        throw WrongKind("OnNumberFormat");
    if (format != 0 && format != 1)
        throw std::out_of_range("PanelValueEdits::OnNumberFormat: the formats are decimal and HEX/BCD");
    if (fields.format == format)
        return;
    fields.format = format;
    if (!Write(column::kFormat, Flag(format == 1)))
        return;
    fields.signedEnabled = format == 0;
    ApplyInputLimits(fields);
    ApplyEngineeringLimits(fields);
    Changed(true);
}

void PanelValueEdits::OnSigned(PanelValueFields& fields, bool checked)
{
    const ElementKind kind = ElementKindOf(Record("OnSigned"));
    if (kind != ElementKind::kDataDisplay && !IsGraph(kind))
        throw WrongKind("OnSigned");
    const bool data = kind == ElementKind::kDataDisplay;
    fields.signedValue = checked;
    if (Write(data ? column::kDataSigned : column::kGraphSigned, Flag(checked)))
        Changed(data);
    ApplyInputLimits(fields);
    if (data)
        ApplyEngineeringLimits(fields);
}

TypedText PanelValueEdits::OnDigitsChange(PanelValueFields& fields, std::string_view typed)
{
    const std::string& record = Record("OnDigitsChange");
    if (ElementKindOf(record) != ElementKind::kDataDisplay)
        throw WrongKind("OnDigitsChange");
    const std::string previous = fields.digits;
    fields.digits = doc_.CheckNumberText(previous, typed, 1, 8, 10);
    if (fields.digits == previous)
        return Echo(fields.digits, typed);
    const auto digits = static_cast<unsigned>(ParseKept(fields.digits, 10));
    bool changed = Write(column::kDigits, Hex1(digits));
    if (HexField(record, column::kDecimals, 1) > digits) {
        fields.decimals = fields.digits;
        changed = Write(column::kDecimals, Hex1(digits)) || changed;
    }
    if (changed)
        Changed(true);
    return Echo(fields.digits, typed);
}

TypedText PanelValueEdits::OnDecimalsChange(PanelValueFields& fields, std::string_view typed)
{
    const std::string& record = Record("OnDecimalsChange");
    if (ElementKindOf(record) != ElementKind::kDataDisplay)
        throw WrongKind("OnDecimalsChange");
    const std::string previous = fields.decimals;
    const auto digits = static_cast<long>(HexField(record, column::kDigits, 1));
    fields.decimals = doc_.CheckNumberText(previous, typed, 0, digits, 10);
    if (fields.decimals != previous &&
        Write(column::kDecimals, Hex1(static_cast<unsigned>(ParseKept(fields.decimals, 10)))))
        Changed(true);
    return Echo(fields.decimals, typed);
}

void PanelValueEdits::OnSettable(PanelValueFields& fields, bool checked)
{
    if (ElementKindOf(Record("OnSettable")) != ElementKind::kDataDisplay)
        throw WrongKind("OnSettable");
    fields.settable = checked;
    if (Write(column::kSettable, Flag(checked)))
        Changed(false);
    fields.enables = doc_.DataDisplayEnablesFor(
        ValueSwitches{fields.count == 1, fields.settable, fields.limits, fields.mode == 1});
}

void PanelValueEdits::OnPassword(PanelValueFields& fields, bool checked)
{
    const ElementKind kind = ElementKindOf(Record("OnPassword"));
    if (kind != ElementKind::kDataDisplay && kind != ElementKind::kFunctionKey)
        throw WrongKind("OnPassword");
    fields.password = checked;
    if (Write(kind == ElementKind::kDataDisplay ? column::kDataPassword : column::kKeyPassword,
              Flag(checked)))
        Changed(false);
}

void PanelValueEdits::OnLimits(PanelValueFields& fields, bool checked)
{
    if (ElementKindOf(Record("OnLimits")) != ElementKind::kDataDisplay)
        throw WrongKind("OnLimits");
    fields.limits = checked;
    if (Write(column::kLimitsOn, Flag(checked)))
        Changed(false);
    fields.enables = doc_.DataDisplayEnablesFor(
        ValueSwitches{fields.count == 1, fields.settable, fields.limits, fields.mode == 1});
}

void PanelValueEdits::OnMode(PanelValueFields& fields, int selection)
{
    const std::string& record = Record("OnMode");
    if (ElementKindOf(record) != ElementKind::kDataDisplay)
        throw WrongKind("OnMode");
    if (selection < 0)
        throw std::out_of_range("PanelValueEdits::OnMode: no mode chosen");
    if (static_cast<std::uint32_t>(selection) == HexField(record, column::kMode, 1))
        return;
    fields.mode = selection;
    if (Write(column::kMode, Flag(selection == 1)))
        Changed(false);
    fields.enables = doc_.DataDisplayEnablesFor(
        ValueSwitches{fields.count == 1, fields.settable, fields.limits, fields.mode == 1});
}

// --- Limits ---------------------------------------------------------------------------

TypedText PanelValueEdits::OnLimitChange(PanelValueFields& fields, LimitField field, std::string_view typed)
{
    std::string* text = nullptr;
    switch (field) {
    case LimitField::kInputUpper:
        text = &fields.inputUpper;
        break;
    case LimitField::kInputLower:
        text = &fields.inputLower;
        break;
    case LimitField::kEngineeringUpper:
        text = &fields.engineeringUpper;
        break;
    case LimitField::kEngineeringLower:
        text = &fields.engineeringLower;
        break;
    }
    if (text == nullptr)
        throw std::out_of_range("PanelValueEdits::OnLimitChange: no such limit field");
    if (typed.find_first_not_of("-1234567890") != std::string_view::npos)
        return TypedText::kCorrected; // the previous text stays
    *text = typed;
    return TypedText::kKept;
}

bool PanelValueEdits::OnInputLimitsKillFocus(PanelValueFields& fields, int& pendingEdit)
{
    if (pendingEdit == 0)
        return false;
    pendingEdit = 0;
    ApplyInputLimits(fields);
    return true;
}

bool PanelValueEdits::OnEngineeringLimitsKillFocus(PanelValueFields& fields, int& pendingEdit)
{
    if (pendingEdit == 0)
        return false;
    pendingEdit = 0;
    ApplyEngineeringLimits(fields);
    return true;
}

void PanelValueEdits::ApplyInputLimits(PanelValueFields& fields)
{
    ApplyLimits(fields, false);
}

void PanelValueEdits::ApplyEngineeringLimits(PanelValueFields& fields)
{
    ApplyLimits(fields, true);
}

void PanelValueEdits::ApplyLimits(PanelValueFields& fields, bool engineering)
{
    const char* handler = engineering ? "ApplyEngineeringLimits" : "ApplyInputLimits";
    const ElementKind kind = ElementKindOf(Record(handler));
    const bool data = kind == ElementKind::kDataDisplay;
    if (!data && (engineering || !IsGraph(kind)))
        throw WrongKind(handler);
    std::string& upperText = engineering ? fields.engineeringUpper : fields.inputUpper;
    std::string& lowerText = engineering ? fields.engineeringLower : fields.inputLower;
    const std::int32_t upper = ReadLimitText(upperText);
    std::int32_t lower = ReadLimitText(lowerText);
    // A HEX/BCD display shows raw digits, so its input pair has no sign; the
    // engineering pair follows the signed box alone.
    const bool signedValue = fields.signedValue && (engineering || !data || fields.format == 0);
    const std::size_t base =
        engineering ? DataDisplayRecord::kScaleLimitsColumn
                    : (data ? DataDisplayRecord::kInputLimitsColumn : BarGraphRecord::kScaleColumn);
    if (upper < lower)
        lower = upper;
    // The document's range rule works on the pair as record columns.
    const std::string clamped =
        doc_.ClampLimitFields(Hex8(upper) + Hex8(lower), 0, signedValue, fields.count == 1 ? '2' : '1');
    const auto newUpper = static_cast<std::int32_t>(HexField(clamped, 0, 8));
    const auto newLower = static_cast<std::int32_t>(HexField(clamped, 8, 8));
    upperText = std::to_string(newUpper);
    lowerText = std::to_string(newLower);
    bool changed = Write(base, Hex8(newUpper));
    changed = Write(base + 8, Hex8(newLower)) || changed;
    if (changed)
        Changed(false);
}

// --- Graphs -----------------------------------------------------------------------------

void PanelValueEdits::OnDirection(PanelValueFields& fields, int direction)
{
    std::string& record = Record("OnDirection");
    if (ElementKindOf(record) != ElementKind::kBarGraph)
        throw WrongKind("OnDirection");
    if (direction < 0 || direction > 3)
        throw std::out_of_range("PanelValueEdits::OnDirection: directions are 0 to 3");
    const auto old = static_cast<int>(HexField(record, column::kDirection, 1));
    if (old == direction)
        return;
    fields.direction = direction;
    Write(column::kDirection, Hex1(static_cast<unsigned>(direction)));
    // A bar turned between upright and lying keeps its outline turned too.
    if ((old < 2) != (direction < 2)) {
        const std::string width = record.substr(column::kGraphWidth, 4);
        const std::string height = record.substr(column::kGraphHeight, 4);
        Write(column::kGraphWidth, height);
        Write(column::kGraphHeight, width);
        std::swap(fields.width, fields.height);
    }
    Changed(true);
}

TypedText PanelValueEdits::OnSamplesChange(PanelValueFields& fields, std::string_view typed)
{
    const std::string& record = Record("OnSamplesChange");
    if (ElementKindOf(record) != ElementKind::kTrendGraph)
        throw WrongKind("OnSamplesChange");
    const auto width = static_cast<long>(doc_.GetElementWidth(record) / doc_.Store().Display().scale);
    // Two dots go to the frame; a damaged width still allows one sample.
    const long high = std::max(1L, width - 2);
    const std::string previous = fields.samples;
    fields.samples = doc_.CheckNumberText(previous, typed, 1, high, 10);
    if (fields.samples != previous &&
        Write(column::kSamples, EncodeHex4(static_cast<float>(ParseKept(fields.samples, 10)))))
        Changed(false);
    return Echo(fields.samples, typed);
}

TypedText PanelValueEdits::OnIntervalChange(PanelValueFields& fields, std::string_view typed)
{
    if (ElementKindOf(Record("OnIntervalChange")) != ElementKind::kTrendGraph)
        throw WrongKind("OnIntervalChange");
    const std::string previous = fields.interval;
    fields.interval = doc_.CheckNumberText(previous, typed, 1, 9999, 10);
    if (fields.interval != previous &&
        Write(column::kInterval, EncodeHex4(static_cast<float>(ParseKept(fields.interval, 10)))))
        Changed(false);
    return Echo(fields.interval, typed);
}

// --- Function key ----------------------------------------------------------------------

void PanelValueEdits::OnInvisible(PanelValueFields& fields, bool checked)
{
    if (ElementKindOf(Record("OnInvisible")) != ElementKind::kFunctionKey)
        throw WrongKind("OnInvisible");
    fields.invisible = checked;
    if (Write(column::kInvisible, Flag(checked)))
        Changed(true);
}

void PanelValueEdits::OnCoilAction(PanelValueFields& fields, int action)
{
    if (ElementKindOf(Record("OnCoilAction")) != ElementKind::kFunctionKey)
        throw WrongKind("OnCoilAction");
    if (action < 0 || action > 3)
        throw std::out_of_range("PanelValueEdits::OnCoilAction: actions are 0 to 3");
    if (fields.coilAction == action)
        return;
    fields.coilAction = action;
    if (Write(column::kCoilAction, Hex1(static_cast<unsigned>(action))))
        Changed(false);
}

void PanelValueEdits::OnRecipeDirection(PanelValueFields& fields, int direction)
{
    if (ElementKindOf(Record("OnRecipeDirection")) != ElementKind::kFunctionKey)
        throw WrongKind("OnRecipeDirection");
    if (direction != 0 && direction != 1)
        throw std::out_of_range("PanelValueEdits::OnRecipeDirection: upload or download");
    if (fields.recipeDirection == direction)
        return;
    fields.recipeDirection = direction;
    if (Write(column::kRecipe, Hex1(static_cast<unsigned>(direction))))
        Changed(false);
}

void PanelValueEdits::OnJumpTarget(PanelValueFields& fields, int target)
{
    if (ElementKindOf(Record("OnJumpTarget")) != ElementKind::kFunctionKey)
        throw WrongKind("OnJumpTarget");
    if (target != 0 && target != 1)
        throw std::out_of_range("PanelValueEdits::OnJumpTarget: a screen or the alarm screen");
    if (fields.jumpTarget == target)
        return;
    fields.jumpTarget = target;
    fields.jumpScreenEnabled = target == 0;
    if (Write(column::kJumpTarget, Hex1(static_cast<unsigned>(target))))
        Changed(false);
}

TypedText PanelValueEdits::OnJumpScreenChange(PanelValueFields& fields, std::string_view typed)
{
    if (ElementKindOf(Record("OnJumpScreenChange")) != ElementKind::kFunctionKey)
        throw WrongKind("OnJumpScreenChange");
    const std::string previous = fields.jumpScreen;
    fields.jumpScreen = doc_.CheckNumberText(previous, typed, 1, 255, 10);
    if (fields.jumpScreen != previous &&
        Write(column::kJumpScreen, Hex2(static_cast<unsigned>(ParseKept(fields.jumpScreen, 10)))))
        Changed(false);
    return Echo(fields.jumpScreen, typed);
}

TypedText PanelValueEdits::OnValueChange(PanelValueFields& fields, std::string_view typed)
{
    if (ElementKindOf(Record("OnValueChange")) != ElementKind::kFunctionKey)
        throw WrongKind("OnValueChange");
    CScreenStore& store = doc_.Store();
    const DeviceVariable& v = store.Variables()[static_cast<std::size_t>(store.CurrentVariable())];
    long low = v.minimum;
    long high = v.maximum;
    // The panel writes no sign: a variable reaching below 0 takes its span
    // from 0 instead.
    if (v.minimum < 0) {
        low = 0;
        high = static_cast<long>(v.maximum) - static_cast<long>(v.minimum);
    }
    high = std::min(high, kMaxFourDigits);
    low = std::min(low, high);
    const std::string previous = fields.value;
    fields.value = doc_.CheckNumberText(previous, typed, low, high, 10);
    if (fields.value != previous &&
        Write(FunctionKeyRecord::kValueColumn, EncodeHex4(static_cast<float>(ParseKept(fields.value, 10)))))
        Changed(false);
    return Echo(fields.value, typed);
}

} // namespace vyra

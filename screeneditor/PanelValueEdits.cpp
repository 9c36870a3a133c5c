/*
 * Carries edits of the property panel's value fields into the current element's record and returns
 * the corrected field contents to the panel. ValueFieldsOf fills the fields from an element's
 * properties; afterwards a handler checks the element's kind, updates its field, and writes the
 * record through Edit, EditGraph, EditData or EditKey. Limits depend on the sign, format and
 * resource count, so the handlers for those run the limit clamping again after updating their
 * field. Limit texts themselves are kept as typed and are converted when their field loses the
 * focus. Address and key value ranges come from the store's current variable, which must match the
 * current element.
 */
#include "screeneditor/PanelValueEdits.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/ElementRecord.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace vyra {

namespace {

// Addresses and the value to write are four hex digits in the record.
constexpr long kMaxFourDigits = 0xFFFF;

// A text CheckNumberText produced: digits of the radix only.
long ParseKept(const std::string& text, int radix)
{
    // Reads the text in the given radix, so "1F" with radix 16 gives 31; an empty text gives 0.
    return std::strtol(text.c_str(), nullptr, radix);
}

// Tells the panel whether its edit control already shows the kept text or must be rewritten with
// it. The comparison is by characters, not by value.
TypedText Echo(const std::string& kept, std::string_view typed)
{
    return kept == typed ? TypedText::kKept : TypedText::kCorrected;
}

bool IsGraph(ElementKind kind)
{
    return kind == ElementKind::kBarGraph || kind == ElementKind::kTrendGraph;
}

// Builds the exception without throwing it, so that the throw stays visible at the caller and the
// handler's name gets into the message.
std::logic_error WrongKind(const char* handler)
{
    return std::logic_error(std::string("PanelValueEdits::") + handler +
                            ": the current element has no such field");
}

} // namespace

// Starts from default fields and fills in what the element's kind has; fields of other kinds keep
// their defaults.
PanelValueFields ValueFieldsOf(const ElementProperties& properties)
{
    PanelValueFields f;
    // The position goes to the list the variable belongs to, and the other list's field keeps its
    // default. Both kinds share the one address field.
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
                // A function key may have no variable, and then both list positions and the
                // address stay at their defaults.
                if (p.variable)
                    variable(*p.variable);
                f.invisible = p.invisible;
                f.password = p.password;
                f.coilAction = p.coilAction;
                f.value = std::to_string(p.value);
                f.jumpTarget = p.jumpTarget;
                f.jumpScreen = std::to_string(p.jumpScreen);
                // A screen number matters for target 0, a jump to a screen; for the alarm screen
                // the field is filled but disabled.
                f.jumpScreenEnabled = p.jumpTarget == 0;
                f.recipeDirection = p.recipeDirection;
            } else if constexpr (std::is_same_v<P, GraphProperties>) {
                variable(p.variable);
                f.count = p.count.choice;
                f.countEnabled = p.count.enabled;
                f.signedValue = p.signedValue;
                // Graphs show their full and zero scale in the same two texts a data display uses
                // for its input limits, which lets ApplyLimits serve both.
                f.inputUpper = std::to_string(p.fullScale);
                f.inputLower = std::to_string(p.zeroScale);
                f.direction = p.direction;
                f.width = std::to_string(p.width);
                f.height = std::to_string(p.height);
                // Samples and interval are optional in the graph's properties; where they are
                // absent the texts keep their defaults.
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

// Reads an optional leading minus and then digits up to the first other character, clamped to 32
// bits. So "-5" gives -5, "12-3" gives 12, an empty text or a lone "-" gives 0, and "99999999999"
// gives 2147483647.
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

// The record returned is the caller's own, so changing it does not reach the document; writes go
// through Edit. Index 0 means no current element, and an element without a decodable record counts
// as the wrong kind.
AnyElementRecord PanelValueEdits::Current(const char* handler) const
{
    const int current = doc_.CurrentElementIndex();
    if (current == 0)
        throw std::logic_error(std::string("PanelValueEdits::") + handler + ": no current element");
    std::optional<AnyElementRecord> record = doc_.ElementRecordAt(current);
    if (!record)
        throw WrongKind(handler);
    return std::move(*record);
}

ElementKind PanelValueEdits::Kind(const char* handler) const
{
    return HeadOf(Current(handler)).kind;
}

// Callers take the result as whether the record changed, and use it to decide on Changed or on
// further steps.
bool PanelValueEdits::Edit(const std::function<void(AnyElementRecord&)>& edit)
{
    return doc_.EditAnyElement(doc_.CurrentElementIndex(), edit);
}

// A trend graph holds a BarGraphRecord as its graph part, so one edit written for bars serves both
// kinds. A record of another kind passes through untouched.
bool PanelValueEdits::EditGraph(const std::function<void(BarGraphRecord&)>& edit)
{
    return Edit([&edit](AnyElementRecord& record) {
        if (auto* bar = std::get_if<BarGraphRecord>(&record))
            edit(*bar);
        else if (auto* trend = std::get_if<TrendGraphRecord>(&record))
            edit(trend->graph);
    });
}

// The flag says whether the edit alters the drawn picture; with false the canvas is not marked.
void PanelValueEdits::Changed(bool canvas)
{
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

// Shared by both variable lists. It stores the chosen position, makes that variable the element's
// current one, and then refreshes the fields that depend on it: address, count and, for the byte
// list, the limits or the key's value.
void PanelValueEdits::ChooseVariable(PanelValueFields& fields, bool byteList, int position)
{
    const char* handler = byteList ? "OnByteVariable" : "OnBitVariable";
    const ElementKind kind = Kind(handler);
    // The lists the element offers: lamps read coils, a function key sets a
    // coil or a register, the other kinds read registers.
    bool offered = false;
    switch (kind) {
    case ElementKind::kDynamicText:
    case ElementKind::kDataDisplay:
    case ElementKind::kBarGraph:
    case ElementKind::kTrendGraph:
        offered = byteList;
        break;
    case ElementKind::kFunctionKey:
        offered = true;
        break;
    case ElementKind::kLamp:
        offered = !byteList;
        break;
    default:
        break;
    }
    if (!offered)
        throw WrongKind(handler);
    // Function keys write to their variable, so their lists hold writable variables alone. The
    // position is tested against that same shorter list, since it counts entries there.
    const bool writableOnly = kind == ElementKind::kFunctionKey;
    CScreenStore& store = doc_.Store();
    const auto listSize = store.VariableList(byteList ? 1 : 0, writableOnly).size();
    if (position < 0 || static_cast<std::size_t>(position) >= listSize)
        throw std::out_of_range(std::string("PanelValueEdits::") + handler + ": no such list entry");

    (byteList ? fields.byteVariable : fields.bitVariable) = position;
    // Selects the variable reference inside the record: 1 for the byte variable, 0 for the bit
    // variable. A function key needs the distinction because it can have either.
    const int which = byteList ? 1 : 0;
    if (Edit([&](AnyElementRecord& record) { VariableOf(record, which)->position = position; }))
        Changed(false);
    // A pending change (this one, or an earlier one the undo ring has not
    // taken yet) makes the chosen variable the element's anew.
    if (!store.ChangePending())
        return;
    // Must come before the lookup below, which reads the store's current variable to get the start
    // address, the radix and whether two resources are allowed.
    doc_.SetElementVariable(position, KindNumber(kind), which);
    const DeviceVariable& v = store.Variables()[static_cast<std::size_t>(store.CurrentVariable())];
    fields.address = DeviceVariable::FormatAddress(v.start, v.radix);
    fields.countEnabled = v.multiSelect != 0;
    if (!byteList)
        return;
    // The record is read after this reset, not before, so that the texts filled in below show the
    // values now stored.
    doc_.ResetValueFields(KindNumber(kind));
    AnyElementRecord record = Current(handler);
    if (const auto* data = std::get_if<DataDisplayRecord>(&record)) {
        fields.inputUpper = std::to_string(data->inputUpper);
        fields.inputLower = std::to_string(data->inputLower);
        fields.engineeringUpper = std::to_string(data->scaleUpper);
        fields.engineeringLower = std::to_string(data->scaleLower);
        // The switches are the count of two, settable, limits and the second mode, taken from the
        // fields as the panel shows them.
        fields.enables = doc_.DataDisplayEnablesFor(
            ValueSwitches{fields.count == 1, fields.settable, fields.limits, fields.mode == 1});
    } else if (const auto* bar = std::get_if<BarGraphRecord>(&record)) {
        fields.inputUpper = std::to_string(bar->fullScale);
        fields.inputLower = std::to_string(bar->zeroScale);
    } else if (const auto* trend = std::get_if<TrendGraphRecord>(&record)) {
        fields.inputUpper = std::to_string(trend->graph.fullScale);
        fields.inputLower = std::to_string(trend->graph.zeroScale);
    } else if (const auto* key = std::get_if<FunctionKeyRecord>(&record)) {
        fields.value = std::to_string(key->value);
    }
}

// Keeps the address inside the current variable's range, read in that variable's radix. For a
// variable from 0 to 99 a data display with one resource may use 99, but with two resources 98 is
// the last.
TypedText PanelValueEdits::OnAddressChange(PanelValueFields& fields, std::string_view typed)
{
    const ElementKind kind = Kind("OnAddressChange");
    CScreenStore& store = doc_.Store();
    const DeviceVariable& v = store.Variables()[static_cast<std::size_t>(store.CurrentVariable())];
    // A function key's address is its register's for a byte variable, its
    // coil's for a bit variable.
    const int which = kind == ElementKind::kFunctionKey && v.IsByte() ? 1 : 0;
    bool countable = false;
    switch (kind) {
    case ElementKind::kDynamicText:
    case ElementKind::kFunctionKey:
    case ElementKind::kLamp:
        break;
    case ElementKind::kDataDisplay:
    case ElementKind::kBarGraph:
    case ElementKind::kTrendGraph:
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
    // Keeps the lower bound from passing the upper one when the variable starts above the capped
    // end, or when the second resource took the last place.
    const long low = std::min<long>(v.start, high);
    const std::string previous = fields.address;
    fields.address = doc_.CheckNumberText(previous, typed, low, high, v.radix);
    const auto address = static_cast<int>(ParseKept(fields.address, v.radix));
    // The text is compared first, so a rejected or repeated input does not reach the record.
    if (fields.address != previous &&
        Edit([&](AnyElementRecord& record) { VariableOf(record, which)->address = address; }))
        Changed(false);
    return Echo(fields.address, typed);
}

// Choice 0 means one resource and choice 1 means two; the field holds the choice while the record
// holds the number.
void PanelValueEdits::OnCount(PanelValueFields& fields, int choice)
{
    const ElementKind kind = Kind("OnCount");
    if (kind != ElementKind::kDataDisplay && !IsGraph(kind))
        throw WrongKind("OnCount");
    if (choice != 0 && choice != 1)
        throw std::out_of_range("PanelValueEdits::OnCount: the choices are one or two resources");
    const bool data = kind == ElementKind::kDataDisplay;
    CScreenStore& store = doc_.Store();
    const DeviceVariable& v = store.Variables()[static_cast<std::size_t>(store.CurrentVariable())];
    fields.count = choice;
    bool stepped = false;
    const bool changed = Edit([&](AnyElementRecord& record) {
        const int count = choice == 1 ? 2 : 1;
        if (auto* dataRecord = std::get_if<DataDisplayRecord>(&record))
            dataRecord->count = count;
        else if (auto* bar = std::get_if<BarGraphRecord>(&record))
            bar->count = count;
        else if (auto* trend = std::get_if<TrendGraphRecord>(&record))
            trend->graph.count = count;
        // Whichever count was chosen, the last address steps back one, so
        // that a later count of 2 still fits.
        VariableRef& ref = *VariableOf(record);
        // With a variable from 0 to 99, address 99 becomes 98. A variable with a single address
        // stays where it is, since one step back would leave its range.
        if (ref.address == v.end && v.end > v.start) {
            ref.address = v.end - 1;
            stepped = true;
        }
    });
    // The text is updated outside the edit, and just when the address moved, so the panel and the
    // record agree on it.
    if (stepped)
        fields.address = DeviceVariable::FormatAddress(v.end - 1, v.radix);
    if (changed)
        Changed(false);
    if (!store.ChangePending())
        return;
    // The count decides the range passed to ClampLimits, so both pairs have to be clamped anew.
    // The field was set above and is what ApplyLimits reads.
    ApplyInputLimits(fields);
    if (data)
        ApplyEngineeringLimits(fields);
}

// --- Data display ---------------------------------------------------------------

namespace {

// These two helpers edit the current element as one fixed record type; their handlers check the
// kind first.
bool EditData(CVyraDoc& doc, const std::function<void(DataDisplayRecord&)>& edit)
{
    return doc.EditCurrentElement<DataDisplayRecord>(edit);
}

bool EditKey(CVyraDoc& doc, const std::function<void(FunctionKeyRecord&)>& edit)
{
    return doc.EditCurrentElement<FunctionKeyRecord>(edit);
}

} // namespace

// Choosing the format already shown does nothing. Otherwise the sign box is enabled for decimal
// alone, and the limits are clamped again because the input pair loses its sign in HEX/BCD.
void PanelValueEdits::OnNumberFormat(PanelValueFields& fields, int format)
{
    if (Kind("OnNumberFormat") != ElementKind::kDataDisplay)
        throw WrongKind("OnNumberFormat");
    if (format != 0 && format != 1)
        throw std::out_of_range("PanelValueEdits::OnNumberFormat: the formats are decimal and HEX/BCD");
    if (fields.format == format)
        return;
    fields.format = format;
    if (!EditData(doc_, [format](DataDisplayRecord& r) { r.radix = format == 1 ? 1 : 0; }))
        return;
    fields.signedEnabled = format == 0;
    ApplyInputLimits(fields);
    ApplyEngineeringLimits(fields);
    Changed(true);
}

void PanelValueEdits::OnSigned(PanelValueFields& fields, bool checked)
{
    const ElementKind kind = Kind("OnSigned");
    if (kind != ElementKind::kDataDisplay && !IsGraph(kind))
        throw WrongKind("OnSigned");
    const bool data = kind == ElementKind::kDataDisplay;
    fields.signedValue = checked;
    // Data displays and graphs keep the sign flag in different record types, so the edit is chosen
    // by kind.
    const bool changed = data ? EditData(doc_, [checked](DataDisplayRecord& r) { r.signedValue = checked; })
                              : EditGraph([checked](BarGraphRecord& r) { r.signedValue = checked; });
    // A data display is redrawn because its canvas mark follows the kind; for a graph the flag
    // changes the record without marking the canvas.
    if (changed)
        Changed(data);
    // Runs even if the record did not change. Turning the sign off can push a negative limit out
    // of range, so the field has to be set before this call.
    ApplyInputLimits(fields);
    if (data)
        ApplyEngineeringLimits(fields);
}

// Allows 1 to 8 digits and keeps the decimals from exceeding them.
TypedText PanelValueEdits::OnDigitsChange(PanelValueFields& fields, std::string_view typed)
{
    if (Kind("OnDigitsChange") != ElementKind::kDataDisplay)
        throw WrongKind("OnDigitsChange");
    const std::string previous = fields.digits;
    fields.digits = doc_.CheckNumberText(previous, typed, 1, 8, 10);
    if (fields.digits == previous)
        return Echo(fields.digits, typed);
    const auto digits = static_cast<int>(ParseKept(fields.digits, 10));
    // With 6 digits and 4 decimals, typing "3" also lowers the decimals to 3, in the record and in
    // the panel's text. Both change in one edit, so no state with more decimals than digits is
    // stored.
    const bool changed = EditData(doc_, [&](DataDisplayRecord& r) {
        r.digits = digits;
        if (r.decimals > digits) {
            fields.decimals = fields.digits;
            r.decimals = digits;
        }
    });
    if (changed)
        Changed(true);
    return Echo(fields.digits, typed);
}

// The upper bound is the digit count in the stored record, not the one in the panel's text: with 5
// digits stored, 0 to 5 decimals are accepted.
TypedText PanelValueEdits::OnDecimalsChange(PanelValueFields& fields, std::string_view typed)
{
    const AnyElementRecord record = Current("OnDecimalsChange");
    const auto* data = std::get_if<DataDisplayRecord>(&record);
    if (data == nullptr)
        throw WrongKind("OnDecimalsChange");
    const std::string previous = fields.decimals;
    fields.decimals = doc_.CheckNumberText(previous, typed, 0, data->digits, 10);
    const auto decimals = static_cast<int>(ParseKept(fields.decimals, 10));
    if (fields.decimals != previous &&
        EditData(doc_, [decimals](DataDisplayRecord& r) { r.decimals = decimals; }))
        Changed(true);
    return Echo(fields.decimals, typed);
}

void PanelValueEdits::OnSettable(PanelValueFields& fields, bool checked)
{
    if (Kind("OnSettable") != ElementKind::kDataDisplay)
        throw WrongKind("OnSettable");
    fields.settable = checked;
    if (EditData(doc_, [checked](DataDisplayRecord& r) { r.settable = checked; }))
        Changed(false);
    // Computed after the field is set, because the new settable state is one of the switches that
    // decide which controls are enabled.
    fields.enables = doc_.DataDisplayEnablesFor(
        ValueSwitches{fields.count == 1, fields.settable, fields.limits, fields.mode == 1});
}

// Data displays and function keys both have this box, each with its own flag in its record.
void PanelValueEdits::OnPassword(PanelValueFields& fields, bool checked)
{
    const ElementKind kind = Kind("OnPassword");
    if (kind != ElementKind::kDataDisplay && kind != ElementKind::kFunctionKey)
        throw WrongKind("OnPassword");
    fields.password = checked;
    const bool changed = kind == ElementKind::kDataDisplay
                             ? EditData(doc_, [checked](DataDisplayRecord& r) { r.password = checked; })
                             : EditKey(doc_, [checked](FunctionKeyRecord& r) { r.password = checked; });
    if (changed)
        Changed(false);
}

void PanelValueEdits::OnLimits(PanelValueFields& fields, bool checked)
{
    if (Kind("OnLimits") != ElementKind::kDataDisplay)
        throw WrongKind("OnLimits");
    fields.limits = checked;
    if (EditData(doc_, [checked](DataDisplayRecord& r) { r.limits = checked; }))
        Changed(false);
    // Refreshed even when the record already held this value, so the controls match the box in
    // either case.
    fields.enables = doc_.DataDisplayEnablesFor(
        ValueSwitches{fields.count == 1, fields.settable, fields.limits, fields.mode == 1});
}

// The choice is compared with the stored mode rather than the field, so choosing what the record
// already holds leaves the fields as they are.
void PanelValueEdits::OnMode(PanelValueFields& fields, int selection)
{
    const AnyElementRecord record = Current("OnMode");
    const auto* data = std::get_if<DataDisplayRecord>(&record);
    if (data == nullptr)
        throw WrongKind("OnMode");
    if (selection < 0)
        throw std::out_of_range("PanelValueEdits::OnMode: no mode chosen");
    if (selection == data->mode)
        return;
    fields.mode = selection;
    // The record takes 1 for selection 1 and 0 for the others.
    if (EditData(doc_, [selection](DataDisplayRecord& r) { r.mode = selection == 1 ? 1 : 0; }))
        Changed(false);
    fields.enables = doc_.DataDisplayEnablesFor(
        ValueSwitches{fields.count == 1, fields.settable, fields.limits, fields.mode == 1});
}

// --- Limits ---------------------------------------------------------------------------

TypedText PanelValueEdits::OnLimitChange(PanelValueFields& fields, LimitField field, std::string_view typed)
{
    // Stays null for an enum value outside the four fields, which is rejected after the switch.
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
    // Only the characters are tested, since a half-typed text such as "-" must survive until the
    // user goes on. Position of the sign and size of the number are dealt with later by
    // ReadLimitText, so "5-3" is kept here and read as 5.
    if (typed.find_first_not_of("-1234567890") != std::string_view::npos)
        return TypedText::kCorrected; // the previous text stays
    *text = typed;
    return TypedText::kKept;
}

// A non-zero pendingEdit says the texts were edited since the last call. It is cleared before the
// limits are applied, so leaving the field again without typing changes nothing; true tells the
// caller that the texts may have been rewritten.
bool PanelValueEdits::OnInputLimitsKillFocus(PanelValueFields& fields, int& pendingEdit)
{
    if (pendingEdit == 0)
        return false;
    pendingEdit = 0;
    ApplyInputLimits(fields);
    return true;
}

// Works like the input pair but with its own counter, so leaving one pair does not apply the
// other.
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

// Reads the two texts, puts them in order, clamps them and writes the result to both the texts and
// the record. The engineering pair exists for data displays alone; the input pair is also a
// graph's full and zero scale.
void PanelValueEdits::ApplyLimits(PanelValueFields& fields, bool engineering)
{
    const char* handler = engineering ? "ApplyEngineeringLimits" : "ApplyInputLimits";
    const ElementKind kind = Kind(handler);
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
    // The upper limit wins: 10 above and 50 below become 10 and 10 before clamping.
    if (upper < lower)
        lower = upper;
    // The last argument is true for a single resource, which is every count choice other than 1.
    const std::pair<std::int32_t, std::int32_t> limits =
        doc_.ClampLimits(upper, lower, signedValue, fields.count != 1);
    const std::int32_t newUpper = limits.first;
    const std::int32_t newLower = limits.second;
    // The texts are rewritten even if the record stays the same, so that an input like "007" is
    // shown as the plain number.
    upperText = std::to_string(newUpper);
    lowerText = std::to_string(newLower);
    bool changed = false;
    if (data) {
        changed = EditData(doc_, [&](DataDisplayRecord& r) {
            (engineering ? r.scaleUpper : r.inputUpper) = newUpper;
            (engineering ? r.scaleLower : r.inputLower) = newLower;
        });
    } else {
        changed = EditGraph([&](BarGraphRecord& r) {
            r.fullScale = newUpper;
            r.zeroScale = newLower;
        });
    }
    if (changed)
        Changed(false);
}

// --- Graphs -----------------------------------------------------------------------------

void PanelValueEdits::OnDirection(PanelValueFields& fields, int direction)
{
    // This record is a copy made before the edit, so the old direction can be compared with the
    // new one.
    const AnyElementRecord record = Current("OnDirection");
    const auto* bar = std::get_if<BarGraphRecord>(&record);
    if (bar == nullptr)
        throw WrongKind("OnDirection");
    if (direction < 0 || direction > 3)
        throw std::out_of_range("PanelValueEdits::OnDirection: directions are 0 to 3");
    const int old = bar->direction;
    if (old == direction)
        return;
    fields.direction = direction;
    // A bar turned between upright and lying keeps its outline turned too.
    const bool turned = (old < 2) != (direction < 2);
    // Directions 0 and 1 form one group, 2 and 3 the other. Going from 1 to 2 swaps width and
    // height, while 0 to 1 keeps them; the swap is made in the record and below in the texts.
    EditGraph([&](BarGraphRecord& r) {
        r.direction = direction;
        if (turned)
            std::swap(r.width, r.height);
    });
    if (turned)
        std::swap(fields.width, fields.height);
    Changed(true);
}

// One sample needs one dot of the graph's inner width, so the largest count follows from the
// element's stored width.
TypedText PanelValueEdits::OnSamplesChange(PanelValueFields& fields, std::string_view typed)
{
    if (Kind("OnSamplesChange") != ElementKind::kTrendGraph)
        throw WrongKind("OnSamplesChange");
    // The stored width is divided by the display scale to get dots: a width of 200 at scale 2
    // gives 100 dots and, without the frame, up to 98 samples.
    const std::string& stored = doc_.Store().Element(doc_.CurrentElementIndex());
    const auto width = static_cast<long>(doc_.GetElementWidth(stored) / doc_.Store().Display().scale);
    // Two dots go to the frame; a damaged width still allows one sample.
    const long high = std::max(1L, width - 2);
    const std::string previous = fields.samples;
    fields.samples = doc_.CheckNumberText(previous, typed, 1, high, 10);
    const auto samples = static_cast<int>(ParseKept(fields.samples, 10));
    if (fields.samples != previous &&
        doc_.EditCurrentElement<TrendGraphRecord>([samples](TrendGraphRecord& r) { r.samples = samples; }))
        Changed(false);
    return Echo(fields.samples, typed);
}

// Accepts 1 to 9999; the record is edited just when the kept text differs from the one before.
TypedText PanelValueEdits::OnIntervalChange(PanelValueFields& fields, std::string_view typed)
{
    if (Kind("OnIntervalChange") != ElementKind::kTrendGraph)
        throw WrongKind("OnIntervalChange");
    const std::string previous = fields.interval;
    fields.interval = doc_.CheckNumberText(previous, typed, 1, 9999, 10);
    const auto interval = static_cast<int>(ParseKept(fields.interval, 10));
    if (fields.interval != previous &&
        doc_.EditCurrentElement<TrendGraphRecord>([interval](TrendGraphRecord& r) { r.interval = interval; }))
        Changed(false);
    return Echo(fields.interval, typed);
}

// --- Function key ----------------------------------------------------------------------

void PanelValueEdits::OnInvisible(PanelValueFields& fields, bool checked)
{
    if (Kind("OnInvisible") != ElementKind::kFunctionKey)
        throw WrongKind("OnInvisible");
    // The canvas is marked if the record changed, unlike with the key's other settings below,
    // which leave the picture alone.
    fields.invisible = checked;
    if (EditKey(doc_, [checked](FunctionKeyRecord& r) { r.invisible = checked; }))
        Changed(true);
}

void PanelValueEdits::OnCoilAction(PanelValueFields& fields, int action)
{
    if (Kind("OnCoilAction") != ElementKind::kFunctionKey)
        throw WrongKind("OnCoilAction");
    if (action < 0 || action > 3)
        throw std::out_of_range("PanelValueEdits::OnCoilAction: actions are 0 to 3");
    // The comparison uses the panel's field, so the fields must have been filled from this element
    // before; otherwise a real change could be skipped.
    if (fields.coilAction == action)
        return;
    fields.coilAction = action;
    if (EditKey(doc_, [action](FunctionKeyRecord& r) { r.coilAction = action; }))
        Changed(false);
}

void PanelValueEdits::OnRecipeDirection(PanelValueFields& fields, int direction)
{
    if (Kind("OnRecipeDirection") != ElementKind::kFunctionKey)
        throw WrongKind("OnRecipeDirection");
    if (direction != 0 && direction != 1)
        throw std::out_of_range("PanelValueEdits::OnRecipeDirection: upload or download");
    // As with the coil action, an unchanged choice returns before the record is touched.
    if (fields.recipeDirection == direction)
        return;
    fields.recipeDirection = direction;
    if (EditKey(doc_, [direction](FunctionKeyRecord& r) { r.recipeDirection = direction; }))
        Changed(false);
}

void PanelValueEdits::OnJumpTarget(PanelValueFields& fields, int target)
{
    if (Kind("OnJumpTarget") != ElementKind::kFunctionKey)
        throw WrongKind("OnJumpTarget");
    if (target != 0 && target != 1)
        throw std::out_of_range("PanelValueEdits::OnJumpTarget: a screen or the alarm screen");
    if (fields.jumpTarget == target)
        return;
    fields.jumpTarget = target;
    // Choosing the alarm screen disables the number field but leaves its text and the stored
    // screen number, so going back to target 0 finds them again.
    fields.jumpScreenEnabled = target == 0;
    if (EditKey(doc_, [target](FunctionKeyRecord& r) { r.jumpTarget = target; }))
        Changed(false);
}

TypedText PanelValueEdits::OnJumpScreenChange(PanelValueFields& fields, std::string_view typed)
{
    if (Kind("OnJumpScreenChange") != ElementKind::kFunctionKey)
        throw WrongKind("OnJumpScreenChange");
    const std::string previous = fields.jumpScreen;
    // Screen numbers run from 1 to 255, typed in decimal.
    fields.jumpScreen = doc_.CheckNumberText(previous, typed, 1, 255, 10);
    const auto screen = static_cast<int>(ParseKept(fields.jumpScreen, 10));
    if (fields.jumpScreen != previous &&
        EditKey(doc_, [screen](FunctionKeyRecord& r) { r.jumpScreen = screen; }))
        Changed(false);
    return Echo(fields.jumpScreen, typed);
}

// The allowed range comes from the current variable's minimum and maximum, moved to start at 0 if
// it reaches below, and cut to what four hex digits hold.
TypedText PanelValueEdits::OnValueChange(PanelValueFields& fields, std::string_view typed)
{
    if (Kind("OnValueChange") != ElementKind::kFunctionKey)
        throw WrongKind("OnValueChange");
    CScreenStore& store = doc_.Store();
    const DeviceVariable& v = store.Variables()[static_cast<std::size_t>(store.CurrentVariable())];
    long low = v.minimum;
    long high = v.maximum;
    // The panel writes no sign: a variable reaching below 0 takes its span
    // from 0 instead.
    if (v.minimum < 0) {
        low = 0;
        // A variable from -100 to 200 thus accepts 0 to 300, and one from -32768 to 32767 accepts
        // 0 to 65535, which just fits the four digits.
        high = static_cast<long>(v.maximum) - static_cast<long>(v.minimum);
    }
    // A maximum of 100000 is cut to 65535 here; the next line then lowers the minimum if it lies
    // above that, so the range is not turned round.
    high = std::min(high, kMaxFourDigits);
    low = std::min(low, high);
    const std::string previous = fields.value;
    fields.value = doc_.CheckNumberText(previous, typed, low, high, 10);
    const auto value = static_cast<int>(ParseKept(fields.value, 10));
    if (fields.value != previous && EditKey(doc_, [value](FunctionKeyRecord& r) { r.value = value; }))
        Changed(false);
    return Echo(fields.value, typed);
}

} // namespace vyra

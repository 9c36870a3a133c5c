// Device variables of elements and project settings, the limits of values,
// and the re-checks after the project is bound to another device or display.

#include "screeneditor/CVyraDoc.h"

#include "screeneditor/ElementRecord.h"
#include "screeneditor/ProjectSettingsRecord.h"

#include <algorithm>
#include <climits>
#include <tuple>

namespace vyra {

// The screen argument counts from 0 while CurrentScreen() counts from 1. The current screen's
// count comes from the store's live number, the other screens' from their headers.
int CVyraDoc::ElementsOf(int screen) const
{
    return screen == store_.CurrentScreen() - 1 ? store_.ElementCount() : store_.HeaderElementCount(screen);
}

// The rank counts within the list filtered by kind and writability, not within all variables. The
// current variable is set either way: a rank outside the list falls back to the first variable of
// the kind and returns false. Callers rely on this and read CurrentVariable() straight afterwards.
bool CVyraDoc::SelectVariableByRank(int kind, int rank, bool writableOnly)
{
    const std::vector<int> list = store_.VariableList(kind, writableOnly);
    // The test for a negative rank must come first, since the cast would turn -1 into a huge
    // index.
    if (rank >= 0 && static_cast<std::size_t>(rank) < list.size()) {
        store_.SetCurrentVariable(list[static_cast<std::size_t>(rank)]);
        return true;
    }
    if (kind == 1)
        store_.SetCurrentVariable(writableOnly ? store_.FirstWritableByte() : store_.FirstByte());
    else
        store_.SetCurrentVariable(writableOnly ? store_.FirstWritableBit() : store_.FirstBit());
    return false;
}

VariableProperties CVyraDoc::ChooseVariable(int listKind, int position, bool writableOnly)
{
    VariableProperties out;
    out.list = listKind == 1 ? VariableListKind::kByte : VariableListKind::kBit;
    for (int i : store_.VariableList(listKind, writableOnly))
        out.names.push_back(store_.Variables()[static_cast<std::size_t>(i)].name);
    out.position = position;
    // Changes the store's current variable as a side effect. The address below, the overload for
    // an element and SetElementVariable all depend on it.
    SelectVariableByRank(listKind, position, writableOnly);
    const DeviceVariable& v = store_.Variables()[static_cast<std::size_t>(store_.CurrentVariable())];
    out.address = DeviceVariable::FormatAddress(v.start, v.radix);
    return out;
}

VariableProperties CVyraDoc::ChooseVariable(int listKind, const VariableRef& element, bool writableOnly)
{
    // The base call selects the variable and fills in its start address; that address is then
    // replaced by the element's own, written in the radix of the same variable.
    VariableProperties out = ChooseVariable(listKind, element.position, writableOnly);
    const DeviceVariable& v = store_.Variables()[static_cast<std::size_t>(store_.CurrentVariable())];
    out.address = DeviceVariable::FormatAddress(element.address, v.radix);
    return out;
}

void CVyraDoc::SetElementVariable(int position, int elementKind, int which)
{
    const int current = CurrentElementIndex();
    // Callers must make sure that an element is current; index 0 means none.
    if (current == 0)
        throw std::logic_error("CVyraDoc::SetElementVariable: no current element");
    // Byte variables, read-only ones included, are the default; the lamp and the function key
    // depart from it.
    int listKind = 1;
    bool writable = false;
    switch (static_cast<ElementKind>(elementKind)) {
    case ElementKind::kDynamicText:
    case ElementKind::kDataDisplay:
    case ElementKind::kBarGraph:
    case ElementKind::kTrendGraph:
        break;
    case ElementKind::kLamp:
        listKind = 0;
        break;
    case ElementKind::kFunctionKey:
        writable = true;
        // A function key has two variables: which 0 is its bit, any other value its byte. Both
        // must be writable.
        listKind = which == 0 ? 0 : 1;
        break;
    default:
        throw std::out_of_range("CVyraDoc::SetElementVariable: element kind without a variable");
    }
    // Has to run before v is read, because it makes the variable at this position the current one.
    const VariableProperties shown = ChooseVariable(listKind, position, writable);
    const DeviceVariable& v = store_.Variables()[static_cast<std::size_t>(store_.CurrentVariable())];
    EditAnyElement(current, [&](AnyElementRecord& record) {
        // A record without such a variable yields null and is left unchanged.
        if (VariableRef* ref = VariableOf(record, which)) {
            ref->position = std::clamp(position, 0, 15);
            ref->address = v.start;
        }
    });
    View().ShowVariable(shown);
}

void CVyraDoc::ResetValueFields(int elementKind)
{
    const int current = CurrentElementIndex();
    if (current == 0)
        throw std::logic_error("CVyraDoc::ResetValueFields: no current element");
    const DeviceVariable& v = store_.Variables()[static_cast<std::size_t>(store_.CurrentVariable())];
    // The fields restart at the variable's minimum, but never below 0: a minimum of -100 gives 0,
    // a minimum of 50 gives 50.
    const std::int32_t m = v.minimum < 0 ? 0 : v.minimum;
    switch (static_cast<ElementKind>(elementKind)) {
    case ElementKind::kDataDisplay:
        EditCurrentElement<DataDisplayRecord>(
            [m](DataDisplayRecord& r) { r.inputUpper = r.inputLower = r.scaleUpper = r.scaleLower = m; });
        View().ShowValueFields(ValueFields{{m, m, m, m}});
        break;
    case ElementKind::kFunctionKey:
        // A key's value has four digits; a larger minimum leaves it.
        EditCurrentElement<FunctionKeyRecord>([m](FunctionKeyRecord& r) {
            if (m <= 0xffff)
                r.value = m;
        });
        View().ShowValueFields(ValueFields{{m}});
        break;
    case ElementKind::kBarGraph:
    case ElementKind::kTrendGraph:
        EditAnyElement(current, [m](AnyElementRecord& record) {
            // A trend graph holds its scales in a nested bar graph record, so both kinds end up at
            // the same two fields. For other records the pointer stays null and nothing is edited.
            BarGraphRecord* graph = std::get_if<BarGraphRecord>(&record);
            if (auto* trend = std::get_if<TrendGraphRecord>(&record))
                graph = &trend->graph;
            if (graph != nullptr)
                graph->fullScale = graph->zeroScale = m;
        });
        View().ShowValueFields(ValueFields{{m, m}});
        break;
    default:
        return;
    }
}

DataDisplayEnables CVyraDoc::DataDisplayEnablesFor(const ValueSwitches& switches) const
{
    const DeviceVariable& v = store_.Variables()[static_cast<std::size_t>(store_.CurrentVariable())];
    if (!v.IsWritable())
        return {};
    const bool settable = switches.settable;
    // Each switch counts only if the one before it is on. With limits and engineering on but
    // settable off, only the first enable is true. A variable that is not writable returns before
    // this point.
    const bool limits = settable && switches.limits;
    const bool engineering = limits && switches.engineering;
    return DataDisplayEnables{true, settable, settable, limits, limits, engineering};
}

void CVyraDoc::UpdateDataDisplayControls()
{
    View().EnableDataDisplayFields(DataDisplayEnablesFor(View().ShownSwitches()));
}

// Gives the lowest and highest value allowed for a limit, taken from the current variable, so the
// right variable must be selected before the call.
std::pair<long, long> CVyraDoc::LimitRange(bool signedValue, bool oneResource) const
{
    const DeviceVariable& v = store_.Variables()[static_cast<std::size_t>(store_.CurrentVariable())];
    if (v.multiSelect == 0 || oneResource) {
        // An unsigned value cannot show a negative minimum, so the range is shifted to start at 0:
        // -100 to 100 becomes 0 to 200.
        if (!signedValue && v.minimum < 0)
            return {0L, static_cast<long>(v.maximum) - static_cast<long>(v.minimum)};
        return {v.minimum, v.maximum};
    }
    // With two resources combined, the item size sets the range instead of the variable's own
    // limits. One byte per item gives 16-bit ranges, anything else 32-bit ones, where unsigned
    // values also stop at INT32_MAX.
    if (v.bytesPerItem == 1)
        return signedValue ? std::pair{-32768L, 32767L} : std::pair{0L, 65535L};
    return signedValue ? std::pair{static_cast<long>(INT32_MIN), static_cast<long>(INT32_MAX)}
                       : std::pair{0L, static_cast<long>(INT32_MAX)};
}

void CVyraDoc::ClampLimitTexts(bool engineering, bool signedValue, long lower, long upper)
{
    const auto [lo, hi] = LimitRange(signedValue, !View().ShownSwitches().twoResources);
    // A lower limit above the upper one is pulled down first. In a range of 0 to 100, lower 80 and
    // upper 50 become 50 and 50. Clamping both to the same range afterwards cannot reverse their
    // order.
    if (upper < lower)
        lower = upper;
    lower = std::clamp(lower, lo, hi);
    upper = upper > hi ? hi : std::max(upper, lo);
    View().ShowLimits(engineering, upper, lower);
}

// Makes a reference valid for the variables now in the store, and leaves its variable current so
// that the caller can clamp values against it.
void CVyraDoc::CheckResource(VariableRef& ref, int kind, bool writableOnly)
{
    if (!SelectVariableByRank(kind, ref.position, writableOnly))
        ref.position = 0;
    const DeviceVariable& v = store_.Variables()[static_cast<std::size_t>(store_.CurrentVariable())];
    // The end address is included: with a variable from 100 to 199, address 199 stays and 250
    // becomes 100.
    if (ref.address < v.start || ref.address > v.end)
        ref.address = v.start;
}

// Takes and returns the upper limit first, whereas ClampLimitTexts takes the lower one first. Each
// limit is clamped on its own; the two are not compared with each other.
std::pair<std::int32_t, std::int32_t> CVyraDoc::ClampLimits(std::int32_t upper, std::int32_t lower,
                                                            bool signedValue, bool oneResource) const
{
    const auto [lo, hi] = LimitRange(signedValue, oneResource);
    const long newLower = lower < lo ? lo : (lower > hi ? hi : lower);
    const long newUpper = upper > hi ? hi : (upper < lo ? lo : upper);
    return {static_cast<std::int32_t>(newUpper), static_cast<std::int32_t>(newLower)};
}

void CVyraDoc::UpdatePasswordLink()
{
    const std::string& text = store_.ProjectSettings();
    ProjectSettingsRecord record;
    // Settings that are empty or cannot be decoded are left as they are, and so is the link when
    // there is no writable byte variable.
    if (text.empty() || !record.Decode(text))
        return;
    const std::vector<int> list = store_.VariableList(1, true);
    if (list.empty())
        return;
    // Taken from the decoded record, not the stored text, so that a mere difference in encoding
    // does not count as a change.
    const std::string before = record.Encode();
    const auto rank = static_cast<std::size_t>(record.passwordLinkPosition);
    if (rank < list.size()) {
        const DeviceVariable& v = store_.Variables()[static_cast<std::size_t>(list[rank])];
        // The last address allowed is one below the end, unlike in CheckResource: with a variable
        // from 100 to 199, 198 stays and 199 becomes 100.
        if (record.passwordLinkAddress < v.start || record.passwordLinkAddress > v.end - 1)
            record.passwordLinkAddress = v.start;
    } else {
        record.passwordLinkPosition = 0;
        record.passwordLinkAddress = store_.Variables()[static_cast<std::size_t>(list[0])].start;
    }
    if (std::string after = record.Encode(); after != before)
        store_.SetProjectSettings(std::move(after));
}

void CVyraDoc::UpdateElementResources()
{
    auto clamp = [this](std::int32_t& upper, std::int32_t& lower, bool signedValue, int count) {
        // The tie must list upper before lower, in the order of the pair ClampLimits returns. A
        // count of 1 means a single resource.
        std::tie(upper, lower) = ClampLimits(upper, lower, signedValue, count == 1);
    };
    for (int s = 0; s < store_.ScreenCount(); ++s) {
        const int count = ElementsOf(s);
        // Starts at 1 because text 0 of a screen is its header.
        for (int i = 1; i <= count; ++i) {
            EditRecordText(store_.Text(s, i), [&](AnyElementRecord& record) {
                if (auto* text = std::get_if<DynamicTextRecord>(&record)) {
                    CheckResource(text->variable, 1, false);
                } else if (auto* data = std::get_if<DataDisplayRecord>(&record)) {
                    // Must come before the clamping, which reads its range from the variable
                    // selected here.
                    CheckResource(data->variable, 1, false);
                    // The sign counts only with radix 0; with any other radix the limits are
                    // clamped as unsigned.
                    const bool signedValue = data->signedValue && data->radix == 0;
                    clamp(data->inputUpper, data->inputLower, signedValue, data->count);
                    clamp(data->scaleUpper, data->scaleLower, signedValue, data->count);
                } else if (auto* key = std::get_if<FunctionKeyRecord>(&record)) {
                    CheckResource(key->coil, 0, true);
                    // The register is checked after the coil so that its variable is the current
                    // one when the value's limit is read below.
                    CheckResource(key->reg, 1, true);
                    const DeviceVariable& v =
                        store_.Variables()[static_cast<std::size_t>(store_.CurrentVariable())];
                    // With a negative minimum the limit is the width of the range: -10 to 50 gives
                    // 60.
                    const long limit = v.minimum < 0 ? static_cast<long>(v.maximum) - v.minimum : v.maximum;
                    // The value has four digits: a limit past them leaves it.
                    if (key->value > limit && limit >= 0 && limit <= 0xffff)
                        key->value = static_cast<int>(limit);
                    View().ClearFunctionChoice();
                } else if (auto* lamp = std::get_if<LampRecord>(&record)) {
                    CheckResource(lamp->variable, 0, false);
                } else {
                    BarGraphRecord* graph = std::get_if<BarGraphRecord>(&record);
                    if (auto* trend = std::get_if<TrendGraphRecord>(&record))
                        graph = &trend->graph;
                    if (graph != nullptr) {
                        CheckResource(graph->variable, 1, false);
                        clamp(graph->fullScale, graph->zeroScale, graph->signedValue, graph->count);
                    }
                }
            });
        }
    }
    // Undo slots and clips hold records that did not go through the checks above; undoing or
    // pasting would bring their old references back.
    store_.ResetUndo();
    store_.ClearClipboard();
}

void CVyraDoc::ResetInvalidKeyCodes()
{
    for (int s = 0; s < store_.ScreenCount(); ++s) {
        const int count = ElementsOf(s);
        for (int i = 1; i <= count; ++i) {
            EditRecordText(store_.Text(s, i), [this](AnyElementRecord& record) {
                // Valid keys run from 0 to one below the key count: with eight keys, 7 stays and 8
                // becomes 0.
                if (auto* key = std::get_if<FunctionKeyRecord>(&record);
                    key && key->key >= store_.Display().keyCount)
                    key->key = 0;
            });
        }
    }
    View().SelectKey(0);
}

} // namespace vyra

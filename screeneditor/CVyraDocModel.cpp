// Device variables of elements and project settings, the limits of values,
// and the re-checks after the project is bound to another device or display.

#include "screeneditor/CVyraDoc.h"

#include "screeneditor/ElementRecord.h"
#include "screeneditor/RecordText.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace vyra {

int CVyraDoc::ElementsOf(int screen) const
{
    return screen == store_.CurrentScreen() - 1 ? store_.ElementCount() : store_.HeaderElementCount(screen);
}

bool CVyraDoc::SelectVariableByRank(int kind, int rank, bool writableOnly)
{
    const std::vector<int> list = store_.VariableList(kind, writableOnly);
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
    SelectVariableByRank(listKind, position, writableOnly);
    const DeviceVariable& v = store_.Variables()[static_cast<std::size_t>(store_.CurrentVariable())];
    out.address = DeviceVariable::FormatAddress(v.start, v.radix);
    return out;
}

VariableProperties CVyraDoc::ChooseVariable(int listKind, const VariableRef& element, bool writableOnly)
{
    VariableProperties out = ChooseVariable(listKind, element.position, writableOnly);
    const DeviceVariable& v = store_.Variables()[static_cast<std::size_t>(store_.CurrentVariable())];
    out.address = DeviceVariable::FormatAddress(element.address, v.radix);
    return out;
}

void CVyraDoc::SetElementVariable(int position, int elementKind, int which)
{
    const int current = store_.CurrentElement();
    if (current < 1 || current > store_.ElementCount())
        throw std::logic_error("CVyraDoc::SetElementVariable: no current element");
    int listKind = 1;
    bool writable = false;
    std::size_t column = 0; // of the variable's position
    switch (static_cast<ElementKind>(elementKind)) {
    case ElementKind::kDynamicText:
        column = DynamicTextRecord::kVariableColumn;
        break;
    case ElementKind::kDataDisplay:
        column = DataDisplayRecord::kVariableColumn;
        break;
    case ElementKind::kBarGraph:
    case ElementKind::kTrendGraph:
        column = BarGraphRecord::kVariableColumn;
        break;
    case ElementKind::kLamp:
        listKind = 0;
        column = LampRecord::kVariableColumn;
        break;
    case ElementKind::kFunctionKey:
        writable = true;
        listKind = which == 0 ? 0 : 1;
        column = which == 0 ? FunctionKeyRecord::kCoilColumn : FunctionKeyRecord::kRegisterColumn;
        break;
    default:
        throw std::out_of_range("CVyraDoc::SetElementVariable: element kind without a variable");
    }
    const VariableProperties shown = ChooseVariable(listKind, position, writable);
    const DeviceVariable& v = store_.Variables()[static_cast<std::size_t>(store_.CurrentVariable())];
    std::string& record = store_.Element(current);
    // The address stands just after the position.
    PutField(record, column, Hex1(static_cast<unsigned>(std::clamp(position, 0, 15))));
    PutField(record, column + 1, vyra::EncodeHex4(static_cast<float>(v.start)));
    View().ShowVariable(shown);
    MarkChanged();
}

void CVyraDoc::ResetValueFields(int elementKind)
{
    const int current = store_.CurrentElement();
    if (current < 1 || current > store_.ElementCount())
        throw std::logic_error("CVyraDoc::ResetValueFields: no current element");
    const DeviceVariable& v = store_.Variables()[static_cast<std::size_t>(store_.CurrentVariable())];
    const std::int32_t m = v.minimum < 0 ? 0 : v.minimum;
    std::string& record = store_.Element(current);
    const std::string m8 = Hex8(m);
    switch (static_cast<ElementKind>(elementKind)) {
    case ElementKind::kDataDisplay:
        PutField(record, DataDisplayRecord::kInputLimitsColumn, m8 + m8 + m8 + m8);
        View().ShowValueFields(ValueFields{{m, m, m, m}});
        break;
    case ElementKind::kFunctionKey:
        PutField(record, FunctionKeyRecord::kValueColumn, vyra::EncodeHex4(static_cast<float>(m)));
        View().ShowValueFields(ValueFields{{m}});
        break;
    case ElementKind::kBarGraph:
    case ElementKind::kTrendGraph:
        PutField(record, BarGraphRecord::kScaleColumn, m8 + m8);
        View().ShowValueFields(ValueFields{{m, m}});
        break;
    default:
        return;
    }
    MarkChanged();
}

DataDisplayEnables CVyraDoc::DataDisplayEnablesFor(const ValueSwitches& switches) const
{
    const DeviceVariable& v = store_.Variables()[static_cast<std::size_t>(store_.CurrentVariable())];
    if (!v.IsWritable())
        return {};
    const bool settable = switches.settable;
    const bool limits = settable && switches.limits;
    const bool engineering = limits && switches.engineering;
    return DataDisplayEnables{true, settable, settable, limits, limits, engineering};
}

void CVyraDoc::UpdateDataDisplayControls()
{
    View().EnableDataDisplayFields(DataDisplayEnablesFor(View().ShownSwitches()));
}

std::pair<long, long> CVyraDoc::LimitRange(bool signedValue, bool oneResource) const
{
    const DeviceVariable& v = store_.Variables()[static_cast<std::size_t>(store_.CurrentVariable())];
    if (v.multiSelect == 0 || oneResource) {
        if (!signedValue && v.minimum < 0)
            return {0L, static_cast<long>(v.maximum) - static_cast<long>(v.minimum)};
        return {v.minimum, v.maximum};
    }
    if (v.bytesPerItem == 1)
        return signedValue ? std::pair{-32768L, 32767L} : std::pair{0L, 65535L};
    return signedValue ? std::pair{static_cast<long>(INT32_MIN), static_cast<long>(INT32_MAX)}
                       : std::pair{0L, static_cast<long>(INT32_MAX)};
}

void CVyraDoc::ClampLimitTexts(bool engineering, bool signedValue, long lower, long upper)
{
    const auto [lo, hi] = LimitRange(signedValue, !View().ShownSwitches().twoResources);
    if (upper < lower)
        lower = upper;
    lower = std::clamp(lower, lo, hi);
    upper = upper > hi ? hi : std::max(upper, lo);
    View().ShowLimits(engineering, upper, lower);
}

std::string CVyraDoc::CheckResourceField(std::string record, std::size_t column, int kind, bool writableOnly)
{
    VariableRef ref;
    ref.Decode(record, column);
    if (!SelectVariableByRank(kind, ref.position, writableOnly))
        PutField(record, column, "0");
    const DeviceVariable& v = store_.Variables()[static_cast<std::size_t>(store_.CurrentVariable())];
    if (ref.address < v.start || ref.address > v.end)
        PutField(record, column + 1, vyra::EncodeHex4(static_cast<float>(v.start)));
    return record;
}

std::string CVyraDoc::ClampLimitFields(std::string record, std::size_t column, bool signedValue, char count)
{
    const auto [lo, hi] = LimitRange(signedValue, count == '1');
    const long upper = static_cast<std::int32_t>(HexField(record, column, 8));
    const long lower = static_cast<std::int32_t>(HexField(record, column + 8, 8));
    const long newLower = lower < lo ? lo : (lower > hi ? hi : lower);
    const long newUpper = upper > hi ? hi : (upper < lo ? lo : upper);
    PutField(record, column, Hex8(static_cast<std::int32_t>(newUpper)));
    PutField(record, column + 8, Hex8(static_cast<std::int32_t>(newLower)));
    return record;
}

void CVyraDoc::UpdatePasswordLink()
{
    std::string record = store_.ProjectSettings();
    if (record.empty())
        return;
    const std::vector<int> list = store_.VariableList(1, true);
    if (list.empty())
        return;
    const auto rank = static_cast<std::size_t>(HexField(record, 11, 1));
    if (rank < list.size()) {
        const DeviceVariable& v = store_.Variables()[static_cast<std::size_t>(list[rank])];
        const auto address = static_cast<int>(HexField(record, 12, 4));
        if (address < v.start || address > v.end - 1)
            PutField(record, 12, vyra::EncodeHex4(static_cast<float>(v.start)));
        store_.SetProjectSettings(std::move(record));
        return;
    }
    PutField(record, 11, "0");
    PutField(
        record, 12,
        vyra::EncodeHex4(static_cast<float>(store_.Variables()[static_cast<std::size_t>(list[0])].start)));
    store_.SetProjectSettings(std::move(record));
}

void CVyraDoc::UpdateElementResources()
{
    // ClampLimitFields takes the count column's character; only '1' counts.
    auto countChar = [](int count) { return count == 1 ? '1' : '2'; };
    for (int s = 0; s < store_.ScreenCount(); ++s) {
        const int count = ElementsOf(s);
        for (int i = 1; i <= count; ++i) {
            std::string r = store_.Text(s, i);
            switch (ElementKindOf(r)) {
            case ElementKind::kDynamicText:
                r = CheckResourceField(r, DynamicTextRecord::kVariableColumn, 1, false);
                break;
            case ElementKind::kDataDisplay: {
                r = CheckResourceField(r, DataDisplayRecord::kVariableColumn, 1, false);
                DataDisplayRecord data;
                data.Decode(r);
                const bool signedValue = data.signedValue && data.radix == 0;
                r = ClampLimitFields(r, DataDisplayRecord::kInputLimitsColumn, signedValue,
                                     countChar(data.count));
                r = ClampLimitFields(r, DataDisplayRecord::kScaleLimitsColumn, signedValue,
                                     countChar(data.count));
                break;
            }
            case ElementKind::kFunctionKey: {
                r = CheckResourceField(r, FunctionKeyRecord::kCoilColumn, 0, true);
                r = CheckResourceField(r, FunctionKeyRecord::kRegisterColumn, 1, true);
                const DeviceVariable& v =
                    store_.Variables()[static_cast<std::size_t>(store_.CurrentVariable())];
                const long limit = v.minimum < 0 ? static_cast<long>(v.maximum) - v.minimum : v.maximum;
                FunctionKeyRecord key;
                key.Decode(r);
                if (key.value > limit)
                    PutField(r, FunctionKeyRecord::kValueColumn, vyra::EncodeHex4(static_cast<float>(limit)));
                View().ClearFunctionChoice();
                break;
            }
            case ElementKind::kLamp:
                r = CheckResourceField(r, LampRecord::kVariableColumn, 0, false);
                break;
            case ElementKind::kBarGraph:
            case ElementKind::kTrendGraph: {
                r = CheckResourceField(r, BarGraphRecord::kVariableColumn, 1, false);
                BarGraphRecord graph;
                graph.Decode(r);
                r = ClampLimitFields(r, BarGraphRecord::kScaleColumn, graph.signedValue,
                                     countChar(graph.count));
                break;
            }
            default:
                break;
            }
            store_.Text(s, i) = std::move(r);
        }
    }
    store_.ResetUndo();
    store_.ClearClipboard();
}

void CVyraDoc::ResetInvalidKeyCodes()
{
    for (int s = 0; s < store_.ScreenCount(); ++s) {
        const int count = ElementsOf(s);
        for (int i = 1; i <= count; ++i) {
            std::string& r = store_.Text(s, i);
            if (ElementKindOf(r) != ElementKind::kFunctionKey)
                continue;
            FunctionKeyRecord key;
            key.Decode(r);
            if (key.key >= store_.Display().keyCount)
                PutField(r, FunctionKeyRecord::kKeyColumn, "0000");
        }
    }
    View().SelectKey(0);
}

} // namespace vyra

#include "screeneditor/AlarmSettings.h"

#include "screeneditor/AlarmSettingsRecord.h"
#include "screeneditor/CVyraDoc.h"
#include "screeneditor/DisplayTexts.h"
#include "screeneditor/EditListState.h"
#include "screeneditor/RecordText.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace vyra {

namespace {

// The address a new project's alarms start at on a device whose first bit
// variable is M: the panel's customary alarm relays.
constexpr const char* kCustomaryStart = "960";

int RadixOf(const DeviceVariable& v)
{
    return v.radix == 8 ? 8 : 10;
}

int SizePosition(int dots, int fallback)
{
    if (dots % 4 != 0 || dots < 4 || dots > 4 * AlarmSettings::kSizes)
        return fallback;
    return dots / 4 - 1;
}

} // namespace

AlarmSettings::AlarmSettings(const CScreenStore& store)
{
    for (int i : store.VariableList(0, false))
        bits_.push_back(store.Variables()[static_cast<std::size_t>(i)]);
    if (!HasVariable())
        return;
    AlarmSettingsRecord record;
    if (!store.AlarmSettings().empty() && record.Decode(store.AlarmSettings())) {
        // A position past this device's bit variables cannot be shown: the
        // texts are tied to the first one instead.
        TakeVariable(record.variablePosition < static_cast<int>(bits_.size()) ? record.variablePosition : 0);
        font_ = record.font >= 0 && record.font < kFonts ? record.font : 0;
        width_ = SizePosition(record.charWidth, 1);
        height_ = SizePosition(record.charHeight, 3);
        texts_ = std::move(record.texts);
        FitStored(record.startAddress);
        return;
    }
    TakeVariable(0);
    if (Variable().name == "M") {
        const DeviceVariable& v = Variable();
        startText_ = CheckNumberText(startText_, kCustomaryStart, v.start, v.end, RadixOf(v));
    }
}

void AlarmSettings::FitStored(int startAddress)
{
    // A start outside the variable (a record of another device, whose
    // variable fell back to the first one) opens at the variable's start;
    // the texts are cut to what the variable holds from there, as a choice
    // of variable or start in the dialog cuts them. Fitting is no change:
    // OK alone leaves the record as it was.
    const DeviceVariable& v = Variable();
    if (startAddress >= v.start && startAddress <= v.end)
        startText_ = AddressText(startAddress);
    const long room = std::min<long>(maxTexts_, std::max<long>(0, v.end - StartAddress() + 1));
    if (static_cast<long>(texts_.size()) > room)
        texts_.resize(static_cast<std::size_t>(room));
}

std::vector<std::string> AlarmSettings::ResourceNames() const
{
    std::vector<std::string> names;
    for (const auto& v : bits_)
        names.push_back(v.name);
    return names;
}

std::array<const char*, AlarmSettings::kFonts> AlarmSettings::FontNames()
{
    namespace t = texts::display;
    return {t::kFontSong, t::kFontHei, t::kFontKai, t::kFontLi};
}

std::array<std::string, AlarmSettings::kSizes> AlarmSettings::SizeNames()
{
    std::array<std::string, kSizes> names;
    for (int k = 0; k < kSizes; ++k)
        names[static_cast<std::size_t>(k)] = std::to_string(4 * (k + 1));
    return names;
}

const DeviceVariable& AlarmSettings::Variable() const
{
    if (!HasVariable())
        throw std::logic_error("AlarmSettings: the device has no bit variable");
    return bits_[static_cast<std::size_t>(resource_)];
}

void AlarmSettings::TakeVariable(int position)
{
    resource_ = position;
    const DeviceVariable& v = Variable();
    startText_ = AddressText(v.start);
    // The span is taken unsigned, as the panel does: a variable whose end
    // lies below its start counts as a long one.
    const auto span = static_cast<unsigned>(v.end - v.start + 1);
    maxTexts_ = span >= static_cast<unsigned>(kMaxTexts) ? kMaxTexts : static_cast<int>(span);
}

std::string AlarmSettings::AddressText(int address) const
{
    return DeviceVariable::FormatAddress(address, RadixOf(Variable()));
}

int AlarmSettings::StartAddress() const
{
    // The text is what the number filter kept: digits of the radix within
    // the variable's range.
    const int radix = RadixOf(Variable());
    long value = 0;
    for (char c : startText_) {
        value = value * radix + (c - '0');
        if (value > 0xffff)
            return 0xffff;
    }
    return static_cast<int>(value);
}

bool AlarmSettings::Full() const
{
    if (!HasVariable())
        return true;
    const long count = static_cast<long>(texts_.size());
    return count >= maxTexts_ || StartAddress() + count - 1 >= Variable().end;
}

std::vector<AlarmSettings::Row> AlarmSettings::Rows() const
{
    std::vector<Row> rows;
    if (!HasVariable())
        return rows;
    const int start = StartAddress();
    for (std::size_t i = 0; i < texts_.size(); ++i)
        rows.push_back({Variable().name + AddressText(start + static_cast<int>(i)), texts_[i]});
    if (!Full())
        rows.push_back({});
    return rows;
}

void AlarmSettings::SelectResource(int position)
{
    if (position < 0 || position >= static_cast<int>(bits_.size()))
        throw std::out_of_range("AlarmSettings::SelectResource: no such bit variable");
    if (position == resource_)
        return;
    changed_ = true;
    TakeVariable(position);
    if (static_cast<int>(texts_.size()) > maxTexts_)
        texts_.resize(static_cast<std::size_t>(maxTexts_));
}

void AlarmSettings::SetFont(int position)
{
    if (position < 0 || position >= kFonts)
        throw std::out_of_range("AlarmSettings::SetFont");
    font_ = position;
    changed_ = true;
}

void AlarmSettings::SetWidth(int position)
{
    if (position < 0 || position >= kSizes)
        throw std::out_of_range("AlarmSettings::SetWidth");
    width_ = position;
    changed_ = true;
}

void AlarmSettings::SetHeight(int position)
{
    if (position < 0 || position >= kSizes)
        throw std::out_of_range("AlarmSettings::SetHeight");
    height_ = position;
    changed_ = true;
}

bool AlarmSettings::TypeStart(std::string_view typed)
{
    if (!HasVariable())
        return false;
    const DeviceVariable& v = Variable();
    const std::string kept = CheckNumberText(startText_, typed, v.start, v.end, RadixOf(v));
    const bool moveCaret = kept != typed;
    if (kept != startText_) {
        changed_ = true;
        startText_ = kept;
        const long start = StartAddress();
        const long count = static_cast<long>(texts_.size());
        if (count > 0 && start + count > v.end)
            texts_.resize(static_cast<std::size_t>(std::max(0L, v.end - start + 1)));
    }
    return moveCaret;
}

void AlarmSettings::TakeEdit(int row, std::string_view typed)
{
    if (row < 0 || !HasVariable())
        return;
    const std::string text = EditListState::CutText(typed);
    const auto at = static_cast<std::size_t>(row);
    if (at >= texts_.size()) {
        if (text.empty() || Full())
            return;
        texts_.push_back(text);
    } else if (text.empty()) {
        texts_.erase(texts_.begin() + row);
    } else {
        texts_[at] = text;
    }
    changed_ = true;
}

AlarmSettings::TagResult AlarmSettings::AddBitmap(std::string_view styleName, int& currentRow)
{
    const std::string tag = "<i>" + std::string(styleName) + "</i>";
    const int count = static_cast<int>(texts_.size());
    currentRow = savedRow_;
    if (savedRow_ >= 0 && savedRow_ < count) {
        std::string& text = texts_[static_cast<std::size_t>(savedRow_)];
        if (text.size() + tag.size() > kMaxTextBytes)
            return TagResult::kTooLong;
        text += tag;
        changed_ = true;
        return TagResult::kAdded;
    }
    // The empty row, or no row current when the list lost the focus: the
    // tag becomes a text of its own at the end.
    if (Full())
        return TagResult::kListFull;
    if (tag.size() > kMaxTextBytes)
        return TagResult::kTooLong;
    texts_.push_back(tag);
    changed_ = true;
    currentRow = savedRow_ = count;
    return TagResult::kNewText;
}

std::string AlarmSettings::Record() const
{
    AlarmSettingsRecord record;
    record.variablePosition = resource_;
    record.startAddress = StartAddress();
    record.font = font_;
    record.charWidth = 4 * (width_ + 1);
    record.charHeight = 4 * (height_ + 1);
    record.texts = texts_;
    return record.Encode();
}

bool AlarmSettings::Apply(CVyraDoc& doc) const
{
    if (!changed_ || !HasVariable())
        return false;
    std::string record = Record();
    if (record == doc.Store().AlarmSettings())
        return false;
    doc.Store().SetAlarmSettings(std::move(record));
    doc.MarkModified();
    return true;
}

} // namespace vyra

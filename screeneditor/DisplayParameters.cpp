/*
 * Turns a display record into the texts a user edits and those texts back into a record. The
 * constructor decodes the record or sets defaults, the Type methods put each input through a
 * filter, and Record parses the texts and encodes them. The selected key and the permission to
 * delete it change together, in FollowSelection and DeleteKey. Check has to find nothing before
 * Record is called, because Record itself refuses nothing.
 */
#include "screeneditor/DisplayParameters.h"

#include "screeneditor/DisplayTexts.h"
#include "screeneditor/RecordText.h"

#include "platform/GbkText.h"

#include <cstdio>
#include <stdexcept>

namespace vyra {

namespace {

std::string Decimal(int value)
{
    return std::to_string(value);
}

// Gives lower-case digits without leading zeros, so a stored 0A00 appears in the field as "a00"
// and 0 as "0".
std::string Hex(int value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x", static_cast<unsigned>(value));
    return buf;
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Address fields hold at most four hex digits (the filter sees to it); an
// empty one is 0.
int ReadAddress(std::string_view text)
{
    return static_cast<int>(HexField(text, 0, text.size()));
}

// Resolution and spacing fields hold what the number filter kept.
int ReadDecimal(std::string_view text)
{
    return static_cast<int>(DecField(text, 0, text.size()));
}

std::string FilterAddress(const std::string& previous, std::string_view typed)
{
    // One wrong character rejects the whole input: "12g" leaves the field as it was. Hex text that
    // is too long is cut instead, "12345" to "1234", and an empty text passes and clears the
    // field.
    for (char c : typed) {
        if (!IsHexDigit(c))
            return previous;
    }
    return std::string(typed.substr(0, DisplayParameters::kAddressDigits));
}

} // namespace

std::string DisplayParameters::CutName(std::string_view typed)
{
    return platform::GbkCut(typed, DisplayRecord::kNameBytes);
}

DisplayParameters::DisplayParameters(std::string_view record, bool limitedRights) : limited_(limitedRights)
{
    DisplayRecord fields;
    if (!record.empty() && fields.Decode(record)) {
        name_ = fields.name;
        // The record's digit can hold other values; any but 1 becomes 0, which keeps ratio_ within
        // what SetRatio accepts.
        ratio_ = fields.ratioIndex == 1 ? 1 : 0;
        width_ = Decimal(fields.width);
        height_ = Decimal(fields.height);
        spacing_ = Decimal(fields.spacing);
        start_ = Hex(fields.downloadStart);
        end_ = Hex(fields.downloadEnd);
        keys_ = std::move(fields.keys);
        // The count in a record has two hex digits and can exceed 40, so the table is cut to the
        // limit that AddKey also keeps.
        if (keys_.size() > DisplayRecord::kMaxKeys)
            keys_.resize(DisplayRecord::kMaxKeys);
    } else {
        // A new model, and one whose record cannot be read: the defaults,
        // so that nothing damaged is written back unseen.
        keys_ = {{true, 9999, texts::display::kUpArrow}, {true, 9999, texts::display::kDownArrow}};
    }
}

void DisplayParameters::TypeName(std::string_view typed)
{
    name_ = CutName(typed);
}

void DisplayParameters::TypeWidth(std::string_view typed)
{
    width_ = CheckNumberText(width_, typed, 1, kMaxResolution, 10);
}

void DisplayParameters::TypeHeight(std::string_view typed)
{
    height_ = CheckNumberText(height_, typed, 1, kMaxResolution, 10);
}

void DisplayParameters::TypeSpacing(std::string_view typed)
{
    spacing_ = CheckNumberText(spacing_, typed, 1, kMaxSpacing, 10);
}

void DisplayParameters::TypeStartAddress(std::string_view typed)
{
    start_ = FilterAddress(start_, typed);
}

void DisplayParameters::TypeEndAddress(std::string_view typed)
{
    end_ = FilterAddress(end_, typed);
}

void DisplayParameters::SetRatio(int ratio)
{
    if (ratio != 0 && ratio != 1)
        throw std::logic_error("DisplayParameters::SetRatio: no such pixel ratio");
    ratio_ = ratio;
}

std::vector<std::string> DisplayParameters::KeyRow(int position) const
{
    const DisplayKeyEntry& key = keys_.at(static_cast<std::size_t>(position));
    // The row number starts at 1, and style 12 shows as " H0012".
    return {" " + std::to_string(position + 1), (key.systemKey ? " *" : " ") + key.name,
            key.style == 9999 ? std::string() : " H" + Dec4(static_cast<unsigned>(key.style))};
}

int DisplayParameters::StyleColumnWidth() const
{
    return KeyCount() < kKeysBeforeScrolling ? kWideStyleColumn : kNarrowStyleColumn;
}

void DisplayParameters::FollowSelection(int row)
{
    // A row outside the list changes nothing: the earlier selection and its delete permission
    // stay.
    if (row < 0 || row >= KeyCount())
        return;
    selectedKey_ = row;
    // System keys are the panel maker's: only full rights remove them.
    deleteEnabled_ = !limited_ || !keys_[static_cast<std::size_t>(row)].systemKey;
}

void DisplayParameters::AddKey(const DisplayKeyEntry& key)
{
    if (!CanAddKey())
        throw std::logic_error("DisplayParameters::AddKey at the key limit");
    keys_.push_back(key);
    if (limited_)
        keys_.back().systemKey = false;
    // This comes after the system flag is cleared, because FollowSelection reads that flag: with
    // limited rights the new key is then an ordinary one and can be deleted again.
    FollowSelection(KeyCount() - 1);
}

void DisplayParameters::DeleteKey()
{
    if (!deleteEnabled_ || selectedKey_ < 0 || selectedKey_ >= KeyCount())
        throw std::logic_error("DisplayParameters::DeleteKey without a deletable key");
    keys_.erase(keys_.begin() + selectedKey_);
    // The old index would now name the following key, or none. Clearing it together with the
    // permission means a second DeleteKey throws until a row is selected again.
    selectedKey_ = -1;
    deleteEnabled_ = false;
}

bool DisplayParameters::SetKeyStyle(int row, std::string_view styleName)
{
    if (row < 0 || row >= KeyCount())
        throw std::out_of_range("DisplayParameters::SetKeyStyle: no such key");
    // The row becomes the selected key even when the style name is refused below.
    FollowSelection(row);
    if (styleName.size() < 4)
        return false;
    const std::string_view digits = styleName.substr(styleName.size() - 4);
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
    }
    keys_[static_cast<std::size_t>(row)].style = static_cast<int>(DecField(digits, 0, 4));
    return true;
}

std::optional<DisplayParameters::Refusal> DisplayParameters::Check() const
{
    namespace t = texts::display;
    if (name_.empty())
        return Refusal{t::kModelNameEmpty, Field::kName};
    // The texts are compared as numbers: start "a" and end "10" pass, being 10 and 16. Equal
    // addresses pass too and give a range of one address.
    if (static_cast<unsigned>(ReadAddress(end_)) < static_cast<unsigned>(ReadAddress(start_)))
        return Refusal{t::kEndBelowStart, Field::kEndAddress};
    bool up = false;
    bool down = false;
    // Only the name bytes count here, not the system flag, so an ordinary key named with an arrow
    // also meets the demand.
    for (const auto& key : keys_) {
        up = up || key.name == t::kUpArrow;
        down = down || key.name == t::kDownArrow;
    }
    if (!up || !down)
        return Refusal{t::kNeedArrowKeys, Field::kKeyList};
    // The two default arrow keys begin with 9999, so a new model is refused until both have been
    // given a style.
    for (const auto& key : keys_) {
        if (key.style == 9999)
            return Refusal{t::kKeyNeedsStyle, Field::kKeyList};
    }
    return std::nullopt;
}

DisplayRecord DisplayParameters::Fields() const
{
    DisplayRecord fields;
    fields.name = name_;
    fields.ratioIndex = ratio_;
    fields.width = ReadDecimal(width_);
    fields.height = ReadDecimal(height_);
    fields.spacing = ReadDecimal(spacing_);
    // Addresses are read as hex and the fields above as decimal: "10" is 16 here but 10 as a
    // width.
    fields.downloadStart = ReadAddress(start_);
    fields.downloadEnd = ReadAddress(end_);
    fields.keys = keys_;
    return fields;
}

std::string DisplayParameters::Record() const
{
    return Fields().Encode();
}

} // namespace vyra

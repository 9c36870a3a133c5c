#pragma once
// One display model as the display parameters dialog edits it: the fields
// as the user sees them, each typed text filtered as it changes, the key
// table with its selection, and the checks OK makes before the record is
// built. With limited rights the model's parameters are not the user's to
// change; its keys are, except that system keys cannot be deleted.

#include "screeneditor/DisplayRecord.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyra {

class DisplayParameters {
public:
    static constexpr int kMaxKeys = static_cast<int>(DisplayRecord::kMaxKeys);
    static constexpr int kMaxResolution = 256;
    static constexpr int kMaxSpacing = 10;
    static constexpr std::size_t kAddressDigits = 4;
    // The key-style column narrows once the list needs its scroll bar.
    static constexpr int kWideStyleColumn = 77;
    static constexpr int kNarrowStyleColumn = 60;
    static constexpr int kKeysBeforeScrolling = 12;

    // The fields the checks put the focus on.
    enum class Field {
        kName,
        kEndAddress,
        kKeyList,
    };

    struct Refusal {
        const char* message; // GBK
        Field focus;
    };

    // record: the model to edit; empty for a new one.
    DisplayParameters(std::string_view record, bool limitedRights);

    bool ParametersEnabled() const { return !limited_; }
    // A system key can be added only with full rights.
    bool SystemKeyAllowed() const { return !limited_; }

    const std::string& Name() const { return name_; }
    int Ratio() const { return ratio_; }
    const std::string& Width() const { return width_; }
    const std::string& Height() const { return height_; }
    const std::string& Spacing() const { return spacing_; }
    const std::string& StartAddress() const { return start_; }
    const std::string& EndAddress() const { return end_; }

    // The user typed into a field; the field shows the kept text afterwards.
    void TypeName(std::string_view typed);
    void TypeWidth(std::string_view typed);
    void TypeHeight(std::string_view typed);
    void TypeSpacing(std::string_view typed);
    void TypeStartAddress(std::string_view typed);
    void TypeEndAddress(std::string_view typed);
    // 0 "0.41:1", 1 "1:1"; another value is a programming error.
    void SetRatio(int ratio);

    // --- Keys ------------------------------------------------------------------
    int KeyCount() const { return static_cast<int>(keys_.size()); }
    const std::vector<DisplayKeyEntry>& Keys() const { return keys_; }
    // " %d"; " *" + name for a system key, " " + name for an ordinary one;
    // " H" + the four style digits, or nothing without a style.
    std::vector<std::string> KeyRow(int position) const;
    int StyleColumnWidth() const;
    int SelectedKey() const { return selectedKey_; }
    bool CanAddKey() const { return KeyCount() < kMaxKeys; }
    bool CanDeleteKey() const { return deleteEnabled_; }
    // The list's first selected row (the 100 ms follow-up).
    void FollowSelection(int row);
    // Appends a key from the key dialog and selects it. Throws
    // std::logic_error at 40 keys.
    void AddKey(const DisplayKeyEntry& key);
    // Removes the selected key (after the user confirmed). Throws when
    // deleting is disabled.
    void DeleteKey();
    // A style picked for the key at `row` (which becomes the selected key):
    // the name's last four digits become the key's style. False, key as it
    // was, for a name that does not end in four digits.
    bool SetKeyStyle(int row, std::string_view styleName);

    // The name filter of model and key names: a name is cut to 65 bytes at
    // a whole character, so it holds 32 double-byte characters and a 33rd
    // is refused, never the whole name.
    static std::string CutName(std::string_view typed);

    // OK: the first check that fails, in the order the dialog makes them.
    std::optional<Refusal> Check() const;
    // The record of the fields; call after Check found nothing.
    std::string Record() const;

private:
    DisplayRecord Fields() const;

    bool limited_;
    std::string name_;
    int ratio_ = 0;
    std::string width_ = "1";
    std::string height_ = "1";
    std::string spacing_ = "1";
    std::string start_ = "0";
    std::string end_ = "0";
    std::vector<DisplayKeyEntry> keys_;
    int selectedKey_ = -1;
    bool deleteEnabled_ = false;
};

} // namespace vyra

#pragma once
// The project settings dialog without its window: the start screen, the
// password, the screen saver and the password and screen control links of
// the open project. Typed text is corrected in place, never refused with a
// message, and a stored screen number outside 1 to 255 opens as 1; OK
// rewrites the project settings record only when a field differs (an empty
// record always counts as changed).
//
// Both links choose among the device's writable byte variables, one list
// for what is shown, what bounds the address and what the record keeps, so
// a variable of a single address is listed and takes that address. A device
// without writable byte variables has nothing to link: the lists stay empty
// and OK leaves the record as it was.

#include "screeneditor/ProjectSettingsRecord.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vyra {

class CScreenStore;
class CVyraDoc;

class ProjectSettingsForm {
public:
    // The edits of the dialog.
    enum class Field {
        kStartScreen,
        kPassword,
        kSaverScreen,
        kPasswordAddress,
        kScreenAddress
    };

    // The saver times in the order of the record's index (GBK).
    static constexpr std::array<const char*, 6> kSaverTimes = {"\xce\xde",                 // 无
                                                               "\xd2\xbb\xb7\xd6\xd6\xd3", // 一分钟
                                                               "\xce\xe5\xb7\xd6\xd6\xd3", // 五分钟
                                                               "\xca\xae\xb7\xd6\xd6\xd3", // 十分钟
                                                               "\xc8\xfd\xca\xae\xb7\xd6\xd6\xd3", // 三十分钟
                                                               "\xd2\xbb\xd0\xa1\xca\xb1"}; // 一小时
    static constexpr int kShowScreen = 0;
    static constexpr int kBacklightOff = 1;
    static constexpr int kMaxScreen = 255;
    static constexpr int kMaxPasswordDigits = 4;

    // The form as the dialog opens on the store's record and device.
    explicit ProjectSettingsForm(const CScreenStore& store);

    const std::string& Text(Field field) const { return texts_[Index(field)]; }
    // The user changed a field to `typed`; the field shows Text(field)
    // afterwards. True when the kept text differs from what was typed: the
    // window then puts the caret at CaretAfterFix(field).
    bool Type(Field field, std::string_view typed);
    static int CaretAfterFix(Field field);

    // Index into kSaverTimes; -1 when the record holds none of them.
    int SaverTime() const;
    // Throws std::out_of_range for an index outside the list.
    void SetSaverTime(int index);
    int SaverMode() const { return saverMode_; }
    // The saver screen field is shown only while the mode shows a screen.
    bool SaverScreenShown() const { return saverMode_ == kShowScreen; }
    void ChooseBacklightOff() { saverMode_ = kBacklightOff; }

    // Names of the writable byte variables, in device order (GBK).
    const std::vector<std::string>& LinkNames() const { return linkNames_; }
    bool HasLinks() const { return !linkNames_.empty(); }
    // Positions chosen in the two link lists; -1 none.
    int PasswordLink() const { return passwordLink_; }
    int ScreenLink() const { return screenLink_; }
    // A new choice shows the variable's start address. Throws
    // std::out_of_range for a position outside the list.
    void ChoosePasswordLink(int position);
    void ChooseScreenLink(int position);

    // The record the fields make.
    ProjectSettingsRecord Record() const;
    // OK: writes the record into the document and marks it modified when a
    // field differs from the stored record; true when it did.
    bool Apply(CVyraDoc& doc) const;

private:
    static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }
    // The address range of the variable at a link position.
    bool LinkRange(int position, long& start, long& end) const;
    void ChooseLink(int position, int& link, Field address);
    // Reads a stored link; a position that names no listed variable (a
    // record of another device) falls back to the first one.
    void ReadLink(int position, int address, int& link, Field field);

    std::array<std::string, 5> texts_;
    int saverTime_ = 2;
    int saverMode_ = kBacklightOff;
    std::vector<std::string> linkNames_;
    std::vector<std::pair<long, long>> linkRanges_;
    int passwordLink_ = -1;
    int screenLink_ = -1;
};

// The password field's own filter: the leading decimal digits, without
// leading zeros (a text that still starts with "0" after three of them were
// dropped becomes empty), at most four digits.
std::string FilterPassword(std::string_view typed);

} // namespace vyra

#pragma once
// The key dialog of a display model: a name and, with full rights, the
// system-key box; OK gives a key without a style.

#include "screeneditor/DisplayRecord.h"

#include <string>
#include <string_view>

namespace vyra {

class DisplayKeyInput {
public:
    explicit DisplayKeyInput(bool limitedRights) : limited_(limitedRights) {}

    bool SystemKeyAllowed() const { return !limited_; }
    const std::string& Name() const { return name_; }
    void TypeName(std::string_view typed);
    // Ignored with limited rights: new keys are then ordinary keys.
    void SetSystemKey(bool systemKey);
    bool SystemKey() const { return systemKey_; }

    // The refusal of OK, or nothing.
    const char* Check() const;
    // The new key, without a style yet.
    DisplayKeyEntry Key() const;

private:
    bool limited_;
    std::string name_;
    bool systemKey_ = false;
};

} // namespace vyra

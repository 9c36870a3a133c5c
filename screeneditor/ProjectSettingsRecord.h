#pragma once
// The project's panel-wide settings: start screen, password, screen saver and
// the password and screen control links (positions among the writable byte
// variables and addresses). 21 characters.

#include <string>
#include <string_view>

namespace vyra {

struct ProjectSettingsRecord {
    static constexpr std::size_t kLength = 21;
    static constexpr int kNoPassword = 0xFFFF;

    int startScreen = 1;
    int password = kNoPassword;
    int saverTime = 2; // index into the saver-time list
    int saverMode = 1; // 0 show a screen, 1 backlight off
    int saverScreen = 1;
    int passwordLinkPosition = 0;
    int passwordLinkAddress = 0;
    int screenLinkPosition = 0;
    int screenLinkAddress = 0;

    std::string Encode() const;
    // False when the text is shorter than the record.
    bool Decode(std::string_view record);
};

} // namespace vyra

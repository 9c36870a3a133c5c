#pragma once
// The project's alarm list: up to 32 texts tied to consecutive addresses of
// one bit variable, with the font and character size the panel shows them in.

#include <string>
#include <string_view>
#include <vector>

namespace vyra {

struct AlarmSettingsRecord {
    static constexpr std::size_t kMaxTexts = 32;
    // A text's length field has two hex digits.
    static constexpr std::size_t kMaxTextBytes = 255;

    int variablePosition = 0; // among the device's bit variables
    int startAddress = 0;
    int font = 0;
    int charWidth = 8; // dots
    int charHeight = 16;
    std::vector<std::string> texts; // GBK, may hold bitmap tags

    // Texts past the 32nd are left out; each is cut to 255 bytes at a whole
    // character.
    std::string Encode() const;
    // False when the text ends inside a field.
    bool Decode(std::string_view record);
};

} // namespace vyra

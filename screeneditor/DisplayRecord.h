#pragma once
// A display (panel) model as "screen.lib" keeps it: name, pixel ratio,
// resolution, minimum spacing, download range and the panel's keys.

#include <string>
#include <string_view>
#include <vector>

namespace vyra {

struct DisplayKeyEntry {
    static constexpr std::size_t kNameBytes = 65;

    bool systemKey = false; // '0' system key, '1' ordinary key
    int style = 9999;       // default function-key style number; 9999 none
    std::string name;       // GBK

    // "<class><4 decimal digits><2 hex length><name>", the name cut to 65
    // bytes at a whole character.
    std::string Encode() const;
    bool Decode(std::string_view entry);
};

struct DisplayRecord {
    static constexpr std::size_t kNameBytes = 65;
    static constexpr std::size_t kMaxKeys = 40;

    std::string name;   // GBK
    int ratioIndex = 0; // 0 scale 2.25, 1 scale 1.0
    int width = 1;      // dots
    int height = 1;
    int spacing = 1; // minimum spacing in dots
    int downloadStart = 0;
    int downloadEnd = 0;
    std::vector<DisplayKeyEntry> keys;

    // The record text; the name is cut to 65 bytes at a whole character and
    // keys past the 40th are left out.
    std::string Encode() const;
    // False when the text ends inside a field.
    bool Decode(std::string_view record);
    // The model as the editor reads the chosen one: a field past the end or
    // not a number reads 0, the keys end at the first entry whose length
    // does not fit the text, and an entry shorter than its fixed fields
    // gives what it holds.
    static DisplayRecord ReadLeniently(std::string_view record);

    // The model name of a stored record (L bytes from column 2).
    static std::string NameOf(std::string_view record);
};

} // namespace vyra

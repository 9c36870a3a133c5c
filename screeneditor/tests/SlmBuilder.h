/*
 * Builds the bytes of a library file in memory, starting with a 64-byte signature. The calls
 * append in order and return the builder for chaining, so a test must call them in file order: the
 * count, then each library followed by its groups. Counts are written as given and not checked
 * against what follows, which lets a test build inconsistent files.
 */
#pragma once
// Writes "Vyra.slm" bytes field by field, as the file layout gives them, for
// the tests of the internal library file and of its dialog.

#include "platform/ByteOrder.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vyra::testing {

class SlmBuilder {
public:
    explicit SlmBuilder(const std::string& signature = "SLM FILE") { Field(signature, 64); }
    SlmBuilder& Count(int n)
    {
        U16(n);
        return *this;
    }
    SlmBuilder& Library(int version, const std::string& name, int groups)
    {
        U16(version);
        Field(name, 64);
        bytes += static_cast<char>(groups);
        return *this;
    }
    SlmBuilder& Group(int code, int width, int height, const std::vector<std::pair<int, std::string>>& chars)
    {
        bytes += static_cast<char>(code);
        bytes += static_cast<char>(width);
        bytes += static_cast<char>(height);
        bytes += static_cast<char>(chars.size());
        for (const auto& [font, text] : chars) {
            bytes += static_cast<char>(font);
            Field(text, 3);
        }
        return *this;
    }
    std::string bytes;

private:
    void U16(int v)
    {
        const auto pair = platform::U16LEBytes(static_cast<std::uint16_t>(v & 0xFFFF));
        bytes.append(pair.begin(), pair.end());
    }
    void Field(const std::string& text, std::size_t width)
    {
        std::string f = text;
        // Pads short text with zero bytes and cuts longer text, so later fields keep their
        // offsets.
        f.resize(width, '\0');
        bytes += f;
    }
};

} // namespace vyra::testing

#pragma once
// Files for the style dialogs' tests: BMP pictures written byte by byte,
// style libraries in a fresh folder, and a lowered file-size limit under
// which every write fails, whoever runs the test (a read-only folder does
// not stop root).

#include "screeneditor/ArchiveWriter.h"
#include "screeneditor/StyleEntry.h"
#include "screeneditor/StyleLibrary.h"

#include "platform/ByteWriter.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempFolder.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace vyra::styletest {

using testsupport::FileSizeLimit;

// A 24-bit bottom-up BMP; bright(x, rowFromTop) picks white or black.
inline std::string Bmp24(int width, int height, const std::function<bool(int, int)>& bright)
{
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> pixels;
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < width; ++x) {
            if (bright(x, height - 1 - fileRow)) {
                for (int c = 0; c < 3; ++c)
                    row[static_cast<std::size_t>(x * 3 + c)] = 255;
            }
        }
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    std::vector<std::uint8_t> out = {'B', 'M'};
    platform::ByteWriter w(out);
    w.U32LE(static_cast<std::uint32_t>(54 + pixels.size()));
    w.U32LE(0);
    w.U32LE(54);
    w.U32LE(40);
    w.I32LE(width);
    w.I32LE(height);
    w.U16LE(1);
    w.U16LE(24);
    w.U32LE(0);
    w.U32LE(static_cast<std::uint32_t>(pixels.size()));
    w.U32LE(0);
    w.U32LE(0);
    w.U32LE(0);
    w.U32LE(0);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return std::string(out.begin(), out.end());
}

// A 16-bit bit-field BMP of white pixels with the given red mask.
inline std::string Bmp16Fields(int width, int height, std::uint32_t redMask)
{
    const std::size_t stride = (static_cast<std::size_t>(width) + 1) / 2 * 4;
    std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(height), 0xFF);
    std::vector<std::uint8_t> out = {'B', 'M'};
    platform::ByteWriter w(out);
    w.U32LE(static_cast<std::uint32_t>(66 + pixels.size()));
    w.U32LE(0);
    w.U32LE(66);
    w.U32LE(40);
    w.I32LE(width);
    w.I32LE(height);
    w.U16LE(1);
    w.U16LE(16);
    w.U32LE(3);
    w.U32LE(static_cast<std::uint32_t>(pixels.size()));
    w.U32LE(0);
    w.U32LE(0);
    w.U32LE(0);
    w.U32LE(0);
    w.U32LE(redMask);
    w.U32LE(redMask == 0x7C00 ? 0x03E0 : 0x07E0);
    w.U32LE(0x001F);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return std::string(out.begin(), out.end());
}

// A style entry of the given size whose dots follow bright(x, rowFromTop).
inline std::string Entry(int width, int height, const std::function<bool(int, int)>& bright)
{
    StyleEntry e;
    e.width = width;
    e.height = height;
    e.dots.assign(StyleEntry::ByteCount(width, height), 0);
    const std::size_t rowBytes = StyleEntry::RowBytes(width);
    for (int top = 0; top < height; ++top) {
        for (int x = 0; x < width; ++x) {
            if (bright(x, top))
                e.dots[rowBytes * static_cast<std::size_t>(height - 1 - top) +
                       static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    }
    return e.Encode();
}

inline std::string Entry(int width, int height)
{
    return Entry(width, height, [](int x, int y) { return (x + y) % 3 == 0; });
}

inline std::string Archive(const StyleLibrary::Counts& counts, const std::vector<std::string>& texts)
{
    ArchiveWriter out;
    for (int c : counts)
        out.WriteInt(c);
    for (const auto& t : texts)
        out.WriteString(t);
    return std::string(out.Bytes().begin(), out.Bytes().end());
}

// A folder of style libraries: the entries and descriptions of each kind.
struct StyleFolder {
    testsupport::TempFolder folder;
    std::string Dir() const { return folder.Path() + "/"; }

    // One list per kind (lamp, function key, custom); missing ones are empty.
    using Kinds = std::vector<std::vector<std::string>>;
    void Put(const Kinds& entries, const Kinds& descriptions) const
    {
        StyleLibrary::Counts counts{};
        std::vector<std::string> texts;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::vector<std::string> none;
            const auto& kindEntries = k < entries.size() ? entries[k] : none;
            const auto& kindTexts = k < descriptions.size() ? descriptions[k] : none;
            counts[k] = static_cast<int>(kindEntries.size());
            ArchiveWriter lib;
            for (const auto& e : kindEntries)
                lib.WriteString(e);
            folder.Write(StyleLibrary::FileName(static_cast<int>(k)),
                         std::string(lib.Bytes().begin(), lib.Bytes().end()));
            for (std::size_t i = 0; i < kindEntries.size(); ++i)
                texts.push_back(i < kindTexts.size() ? kindTexts[i] : std::string());
        }
        folder.Write("style.lib", Archive(counts, texts));
    }
    // Every file's bytes, to show that nothing changed.
    std::vector<std::string> Snapshot() const
    {
        std::vector<std::string> files;
        for (const char* name : {"lamp.lib", "funckey.lib", "user.lib", "style.lib"})
            files.push_back(folder.Read(name));
        return files;
    }
};

} // namespace vyra::styletest

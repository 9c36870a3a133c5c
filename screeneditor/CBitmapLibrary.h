#pragma once
// The canvas's cache of the style pictures the current screen shows: at most
// 100 monochrome bitmaps, each kept under its style name ("L", "H" or "U" and
// four digits) as top-down dot rows of (width + 7) / 8 bytes rounded up to an
// even count, ready for the window to paint.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyra {

class CBitmapLibrary {
public:
    static constexpr std::size_t kMaxBitmaps = 100;

    struct BitmapEntry {
        std::string name;
        unsigned width = 0;
        unsigned height = 0;
        unsigned byteCount = 0; // data bytes of the entry text
        std::size_t rowBytes = 0;
        std::vector<std::uint8_t> bits; // top row first
    };

    enum class AddResult {
        kOk,
        kEmpty,   // an empty entry text (a style that could not be read)
        kFull,    // 100 bitmaps are held already
        kDamaged, // the entry is shorter than its rows or not hexadecimal
    };

    virtual ~CBitmapLibrary() = default;

    AddResult Add(std::string_view name, std::string_view entry);
    // Removes slot index; the last slot moves into its place. An index of -1
    // or not below the count does nothing.
    void Remove(int index);
    void RemoveAll();

    std::size_t GetCount() const { return count_; }
    std::string GetName(std::size_t index) const;
    // Index of the first slot of that name, -1 when none.
    int Find(std::string_view name) const;
    // Throw std::out_of_range for an index not below the count.
    unsigned GetWidth(std::size_t index) const;
    unsigned GetHeight(std::size_t index) const;
    const BitmapEntry& GetBitmap(std::size_t index) const;

private:
    std::size_t count_ = 0;
    std::array<BitmapEntry, kMaxBitmaps> slots_;
};

} // namespace vyra

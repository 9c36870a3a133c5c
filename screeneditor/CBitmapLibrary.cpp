/*
 * Decodes a style's entry text into a top-down monochrome bitmap and holds it in a fixed array of
 * slots. The slots below count_ are the ones in use, without gaps: Add fills the next one and
 * Remove closes the hole with the last, so an index holds good only until the next removal.
 * Callers turn a name into an index with Find and pass it to the getters.
 */
#include "screeneditor/CBitmapLibrary.h"

#include "screeneditor/StyleEntry.h"

#include <stdexcept>

namespace vyra {
namespace {

// Device rows are 2-byte aligned; the rest of a text row is padding.
std::size_t ShownRowBytes(int width)
{
    // Rounds dots up to whole bytes, then bytes up to an even count: 33 dots need 5 bytes and take
    // 6.
    std::size_t b = (static_cast<std::size_t>(width) + 7) / 8;
    return b % 2 != 0 ? b + 1 : b;
}

} // namespace

CBitmapLibrary::AddResult CBitmapLibrary::Add(std::string_view name, std::string_view entry)
{
    if (entry.empty())
        return AddResult::kEmpty;
    if (count_ >= kMaxBitmaps)
        return AddResult::kFull;
    StyleEntry picture;
    if (!picture.DecodeShown(entry, &ShownRowBytes))
        return AddResult::kDamaged;
    const auto w = static_cast<std::size_t>(picture.width);
    const auto h = static_cast<std::size_t>(picture.height);
    // Device rows are 2-byte aligned, text rows 4-byte aligned.
    const std::size_t b = ShownRowBytes(picture.width);
    // A multiple of 4 is also even, so p is at least b and the copy below stays inside dots once p
    // * h bytes are present. At 33 dots b is 6 and p is 8; the last 2 bytes of each text row are
    // dropped.
    const std::size_t p = StyleEntry::RowBytes(picture.width);
    // The entry must hold every text row it claims.
    if (picture.dots.size() < p * h)
        return AddResult::kDamaged;
    // Names are not checked for duplicates: a second entry of the same name takes its own slot,
    // and Find returns the lower one.
    BitmapEntry slot;
    slot.name = std::string(name);
    slot.width = static_cast<std::uint32_t>(w);
    slot.height = static_cast<std::uint32_t>(h);
    slot.byteCount = static_cast<std::uint32_t>(picture.dots.size());
    slot.rowBytes = b;
    slot.bits.assign(b * h, 0);
    // The first text row is the bottom row of the picture.
    for (std::size_t row = 0; row < h; ++row) {
        const std::size_t target = h - 1 - row;
        for (std::size_t i = 0; i < b; ++i)
            slot.bits[target * b + i] = picture.dots[row * p + i];
    }
    slots_[count_++] = std::move(slot);
    return AddResult::kOk;
}

void CBitmapLibrary::Remove(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= count_)
        return;
    const std::size_t last = count_ - 1;
    // Skipped when the last slot itself goes, which would be a move onto itself.
    if (static_cast<std::size_t>(index) != last)
        slots_[static_cast<std::size_t>(index)] = std::move(slots_[last]);
    slots_[last] = BitmapEntry{};
    --count_;
}

void CBitmapLibrary::RemoveAll()
{
    for (std::size_t i = 0; i < count_; ++i)
        slots_[i] = BitmapEntry{};
    count_ = 0;
}

std::string CBitmapLibrary::GetName(std::size_t index) const
{
    return index < count_ ? slots_[index].name : std::string();
}

int CBitmapLibrary::Find(std::string_view name) const
{
    for (std::size_t i = 0; i < count_; ++i) {
        if (slots_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

const CBitmapLibrary::BitmapEntry& CBitmapLibrary::GetBitmap(std::size_t index) const
{
    if (index >= count_)
        throw std::out_of_range("CBitmapLibrary: no bitmap at this index");
    return slots_[index];
}

unsigned CBitmapLibrary::GetWidth(std::size_t index) const
{
    return GetBitmap(index).width;
}

unsigned CBitmapLibrary::GetHeight(std::size_t index) const
{
    return GetBitmap(index).height;
}

} // namespace vyra

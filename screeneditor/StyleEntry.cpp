/*
 * Converts style pictures to and from their hex text, and checks, measures and names them. Decode
 * is DecodeShown with whole rows counted as shown; Whole adds limits on the sides and the byte
 * count to Decode, while SizeOf reads just the two sides and tolerates damage.
 */
#include "screeneditor/StyleEntry.h"

#include "screeneditor/RecordText.h"

namespace vyra {

std::string StyleEntry::Encode() const
{
    std::string out = EncodeHex4(static_cast<float>(width)) + EncodeHex4(static_cast<float>(height)) +
                      EncodeHex4(static_cast<float>(dots.size()));
    out.reserve(out.size() + dots.size() * 2 + 1);
    for (std::uint8_t b : dots)
        out += Hex2(b);
    out += '\n';
    return out;
}

bool StyleEntry::Decode(std::string_view entry)
{
    return DecodeShown(entry, nullptr);
}

bool StyleEntry::DecodeShown(std::string_view entry, std::size_t (*shownBytes)(int width))
{
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    std::uint32_t n = 0;
    if (!ReadHexField(entry, 0, 4, w) || !ReadHexField(entry, 4, 4, h) || !ReadHexField(entry, 8, 4, n))
        return false;
    // The strict read of the third field has proved that 12 characters exist, so this subtraction
    // cannot wrap.
    if (entry.size() - 12 < 2 * static_cast<std::size_t>(n))
        return false;
    const std::size_t pitch = RowBytes(static_cast<int>(w));
    const std::size_t shown = shownBytes != nullptr ? shownBytes(static_cast<int>(w)) : pitch;
    std::vector<std::uint8_t> bytes(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t b = 0;
        if (!ReadHexField(entry, 12 + 2 * static_cast<std::size_t>(i), 2, b)) {
            // A picture 0 dots wide has rows of no bytes: every byte lies
            // outside them.
            const bool inRow = pitch != 0 && i < pitch * h && i % pitch < shown;
            if (inRow)
                return false;
            b = 0;
        }
        bytes[i] = static_cast<std::uint8_t>(b);
    }
    // The members change only after every byte has been read, so a refused entry leaves the
    // picture as it was.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    dots = std::move(bytes);
    return true;
}

bool StyleEntry::Whole(std::string_view entry)
{
    StyleEntry picture;
    if (!picture.Decode(entry))
        return false;
    const auto sideOk = [](int side) { return side >= 1 && side <= kMaxSide; };
    // A 16 x 16 picture, for example, has rows of 4 bytes and must hold exactly 64.
    return sideOk(picture.width) && sideOk(picture.height) &&
           picture.dots.size() == ByteCount(picture.width, picture.height);
}

StyleEntry StyleEntry::SizeOf(std::string_view entry)
{
    StyleEntry size;
    size.width = static_cast<int>(HexField(entry, 0, 4));
    size.height = static_cast<int>(HexField(entry, 4, 4));
    return size;
}

std::string StyleName(int kind, int index)
{
    static const char kLetters[] = {'L', 'H', 'U'};
    const char letter = (kind >= 0 && kind <= 2) ? kLetters[kind] : '?';
    return letter + Dec4(static_cast<unsigned>(index));
}

int StyleNumberOf(std::string_view name)
{
    // Any first character that is not a digit is skipped as the letter, and an empty name gives 0.
    const bool lettered = !name.empty() && (name[0] < '0' || name[0] > '9');
    return static_cast<int>(DecField(name, lettered ? 1 : 0, 4));
}

} // namespace vyra

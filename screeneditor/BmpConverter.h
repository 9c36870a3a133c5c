#pragma once
// Turns a Windows BMP file into a style picture: one bit per dot, rows from
// the bottom up, each padded to a multiple of 4 bytes (StyleEntry's layout).
// Colour pixels become bright dots when their luminance
// 0.299 R + 0.587 G + 0.144 B reaches 128; 1-bit files are copied bit for bit.
// The file is outside input: every header field, the palette and the pixel
// data are checked against the bytes present before they are used.

#include "screeneditor/StyleEntry.h"

#include <cstdint>
#include <span>
#include <string>

namespace vyra {

class BmpConverter {
public:
    enum class Result {
        kOk,
        kNotBitmap, // the file header's type is not "BM"
        kDamaged,   // unreadable, cut short, run-length coded or of a depth not converted
        kTooLarge,  // wider or higher than 256 dots
    };

    struct Picture {
        StyleEntry style;
        // A 16-bit bit-field file with the 5-5-5 red mask: the system's
        // default beep sounds once when it is taken.
        bool beep = false;
    };

    static Result Convert(std::span<const std::uint8_t> file, Picture& out);
    static Result ReadBmpFile(const std::string& path, Picture& out);
    // The message box text of a failure (GBK); empty for kOk.
    static std::string Message(Result result);
};

} // namespace vyra

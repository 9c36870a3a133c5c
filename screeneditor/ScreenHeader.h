#pragma once
// The header record of a screen, text 0 of its texts: the screens the up
// and down keys show (two hexadecimal digits each), the number of element
// records in use (two digits), and the description behind its two-digit
// byte length (GBK).
//
// As with element records (ElementRecord.h), Decode reads leniently and
// Encode writes the editor's own form, so a header the editor wrote comes
// back byte for byte and one it did not write keeps its bytes until one of
// its fields really changes.

#include <string>
#include <string_view>

namespace vyra {

struct ScreenHeader {
    static constexpr std::size_t kDescriptionBytes = 65;

    int upScreen = 1;
    int downScreen = 2;
    int elementCount = 0;
    std::string description;

    // The description is cut to 65 bytes at a whole character.
    std::string Encode() const;
    // False when a field is missing or not a number; the fields read as
    // element records' do.
    bool Decode(std::string_view header);

    // The element count of a stored header, read leniently.
    static int ElementCountOf(std::string_view header);
    // The element count of a header read from a file: false unless both of
    // its digits are there.
    static bool ReadElementCount(std::string_view header, int& count);
};

} // namespace vyra

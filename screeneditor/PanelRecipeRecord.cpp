/*
 * Converts the recipe settings to and from fixed-width text: Encode joins fields of 4, 1, 4, 1 and
 * 4 digits, and Decode cuts at the matching offsets 0, 4, 5, 9 and 10, so a width must change in
 * both.
 */
#include "screeneditor/PanelRecipeRecord.h"

#include "screeneditor/RecordText.h"

namespace vyra {

std::string PanelRecipeRecord::Encode() const
{
    return EncodeHex4(static_cast<float>(length)) + Hex1(static_cast<unsigned>(linkPosition)) +
           EncodeHex4(static_cast<float>(linkStart)) + Hex1(static_cast<unsigned>(targetPosition)) +
           EncodeHex4(static_cast<float>(targetStart));
}

bool PanelRecipeRecord::Decode(std::string_view record)
{
    // Tested before any field is assigned, so false leaves the record unchanged.
    if (record.size() < kLength)
        return false;
    length = static_cast<int>(HexField(record, 0, 4));
    linkPosition = static_cast<int>(HexField(record, 4, 1));
    linkStart = static_cast<int>(HexField(record, 5, 4));
    targetPosition = static_cast<int>(HexField(record, 9, 1));
    targetStart = static_cast<int>(HexField(record, 10, 4));
    return true;
}

} // namespace vyra

/*
 * Converts the settings to and from one fixed-width hexadecimal text without separators. Encode's
 * field widths (2, 4, 2, 1, 2, 1, 4, 1, 4) add up to 21 and must match the offsets in Decode, so a
 * changed width moves every later field.
 */
#include "screeneditor/ProjectSettingsRecord.h"

#include "screeneditor/RecordText.h"

namespace vyra {

std::string ProjectSettingsRecord::Encode() const
{
    // The four-digit values pass through float, which holds whole numbers of this size exactly, so
    // 0xFFFF for no password survives.
    return Hex2(static_cast<unsigned>(startScreen)) + EncodeHex4(static_cast<float>(password)) +
           Hex2(static_cast<unsigned>(saverTime)) + Hex1(static_cast<unsigned>(saverMode)) +
           Hex2(static_cast<unsigned>(saverScreen)) + Hex1(static_cast<unsigned>(passwordLinkPosition)) +
           EncodeHex4(static_cast<float>(passwordLinkAddress)) +
           Hex1(static_cast<unsigned>(screenLinkPosition)) +
           EncodeHex4(static_cast<float>(screenLinkAddress));
}

bool ProjectSettingsRecord::Decode(std::string_view record)
{
    // Checked before any member is set, so a failed call leaves the record unchanged.
    if (record.size() < kLength)
        return false;
    startScreen = static_cast<int>(HexField(record, 0, 2));
    password = static_cast<int>(HexField(record, 2, 4));
    saverTime = static_cast<int>(HexField(record, 6, 2));
    saverMode = static_cast<int>(HexField(record, 8, 1));
    saverScreen = static_cast<int>(HexField(record, 9, 2));
    passwordLinkPosition = static_cast<int>(HexField(record, 11, 1));
    passwordLinkAddress = static_cast<int>(HexField(record, 12, 4));
    screenLinkPosition = static_cast<int>(HexField(record, 16, 1));
    screenLinkAddress = static_cast<int>(HexField(record, 17, 4));
    return true;
}

} // namespace vyra

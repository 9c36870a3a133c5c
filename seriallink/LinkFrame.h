#pragma once
// The ASCII-hex frames of the controller link: STX, command characters,
// address, length and data as upper-case hex digits, ETX and a two-digit
// checksum over everything after STX up to ETX. Replies carrying data are
// STX, two digits per byte, ETX and a checksum over the digits and ETX.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace seriallink {

class LinkFrame {
public:
    // Read: 'E', digit, space digit, 4 address digits (high byte first),
    // 2 length digits.
    static std::vector<std::uint8_t> Read(char commandDigit, char spaceDigit, std::uint16_t address,
                                          std::uint8_t length);
    // Write: as Read, followed by two digits per data byte in buffer order.
    static std::vector<std::uint8_t> Write(char commandDigit, char spaceDigit, std::uint16_t address,
                                           std::span<const std::uint8_t> data);
    // Force a bit: 'E', digit, bit address with its LOW byte first.
    static std::vector<std::uint8_t> Force(char commandDigit, std::uint16_t bitAddress);
    // The single enquiry byte.
    static std::vector<std::uint8_t> Enquiry();

    // Length of the data reply to a read of n bytes.
    static int DataReplyLength(unsigned n) { return static_cast<int>(2 * n + 4); }

    // Decodes a complete data reply (STX first) of `count` data bytes:
    // nothing when its checksum does not match.
    static std::optional<std::vector<std::uint8_t>> DecodeDataReply(std::span<const std::uint8_t> reply,
                                                                    unsigned count);

    // 8-bit sum of the bytes.
    static std::uint8_t Checksum(std::span<const std::uint8_t> bytes);
    static void AppendHexByte(std::vector<std::uint8_t>& out, std::uint8_t value);
    // '0'-'9' are 0-9, any other character its code minus 55 ('A'-'F' 10-15).
    static std::uint8_t HexDigitValue(std::uint8_t digit);

private:
    static std::vector<std::uint8_t> Finish(std::vector<std::uint8_t> body);
};

} // namespace seriallink

/*
 * Builds the request frames as ASCII text and turns data replies back into bytes. Read, Write and
 * Force each put together a body that begins with STX and pass it to Finish, which adds the end
 * mark and checksum. DecodeDataReply goes the other way and uses the same Checksum and
 * AppendHexByte, so both directions agree on the format. The functions keep no state.
 */
#include "seriallink/LinkFrame.h"

#include "platform/ByteWriter.h"
#include "seriallink/LinkConstants.h"

namespace seriallink {

namespace {
constexpr char kHexDigits[] = "0123456789ABCDEF";

// A 16-bit field as two hex bytes: device addresses go high byte first, the
// bit address of a force request low byte first.
enum class ByteOrder {
    kHighFirst,
    kLowFirst
};

// 0x1234 becomes the characters 1234 with the high byte first and 3412 with the low byte first.
void AppendHexWord(std::vector<std::uint8_t>& out, std::uint16_t value, ByteOrder order)
{
    std::vector<std::uint8_t> bytes;
    platform::ByteWriter w(bytes);
    if (order == ByteOrder::kHighFirst) {
        w.U16BE(value);
    } else {
        w.U16LE(value);
    }
    for (std::uint8_t b : bytes) {
        LinkFrame::AppendHexByte(out, b);
    }
}
} // namespace

void LinkFrame::AppendHexByte(std::vector<std::uint8_t>& out, std::uint8_t value)
{
    out.push_back(static_cast<std::uint8_t>(kHexDigits[value >> 4]));
    out.push_back(static_cast<std::uint8_t>(kHexDigits[value & 0x0F]));
}

std::uint8_t LinkFrame::HexDigitValue(std::uint8_t digit)
{
    if (digit >= '0' && digit <= '9') {
        return static_cast<std::uint8_t>(digit - '0');
    }
    return static_cast<std::uint8_t>(digit - 55);
}

std::uint8_t LinkFrame::Checksum(std::span<const std::uint8_t> bytes)
{
    unsigned sum = 0;
    for (std::uint8_t b : bytes) {
        sum += b;
    }
    return static_cast<std::uint8_t>(sum & 0xFF);
}

std::vector<std::uint8_t> LinkFrame::Finish(std::vector<std::uint8_t> body)
{
    // ETX goes in before the sum is taken because the checksum covers it, while subspan(1) leaves
    // out the STX. The body must therefore already hold its STX. A read body of 10 characters ends
    // up as a 13-character frame.
    body.push_back(kEtx);
    const std::uint8_t sum = Checksum(std::span<const std::uint8_t>(body).subspan(1));
    AppendHexByte(body, sum);
    return body;
}

std::vector<std::uint8_t> LinkFrame::Read(char commandDigit, char spaceDigit, std::uint16_t address,
                                          std::uint8_t length)
{
    std::vector<std::uint8_t> f{kStx, static_cast<std::uint8_t>(kCmdLetter),
                                static_cast<std::uint8_t>(commandDigit),
                                static_cast<std::uint8_t>(spaceDigit)};
    AppendHexWord(f, address, ByteOrder::kHighFirst);
    AppendHexByte(f, length);
    return Finish(std::move(f));
}

std::vector<std::uint8_t> LinkFrame::Write(char commandDigit, char spaceDigit, std::uint16_t address,
                                           std::span<const std::uint8_t> data)
{
    std::vector<std::uint8_t> f{kStx, static_cast<std::uint8_t>(kCmdLetter),
                                static_cast<std::uint8_t>(commandDigit),
                                static_cast<std::uint8_t>(spaceDigit)};
    AppendHexWord(f, address, ByteOrder::kHighFirst);
    // The length field is a single byte, so a caller must pass at most 255 data bytes.
    AppendHexByte(f, static_cast<std::uint8_t>(data.size()));
    for (std::uint8_t b : data) {
        AppendHexByte(f, b);
    }
    return Finish(std::move(f));
}

std::vector<std::uint8_t> LinkFrame::Force(char commandDigit, std::uint16_t bitAddress)
{
    std::vector<std::uint8_t> f{kStx, static_cast<std::uint8_t>(kCmdLetter),
                                static_cast<std::uint8_t>(commandDigit)};
    AppendHexWord(f, bitAddress, ByteOrder::kLowFirst);
    return Finish(std::move(f));
}

std::vector<std::uint8_t> LinkFrame::Enquiry()
{
    return {kEnq};
}

std::optional<std::vector<std::uint8_t>> LinkFrame::DecodeDataReply(std::span<const std::uint8_t> reply,
                                                                    unsigned count)
{
    const std::size_t digits = 2u * count;
    // For two data bytes there are 4 digits: STX is at index 0, the digits at 1 to 4, ETX at 5 and
    // the checksum at 6 and 7, 8 bytes in all. This test keeps the indexing below in bounds; bytes
    // beyond that length are ignored.
    if (reply.size() < digits + 4) {
        return std::nullopt;
    }
    // The checksum covers the data digits and ETX, not STX.
    const std::uint8_t sum = Checksum(reply.subspan(1, digits + 1));
    std::vector<std::uint8_t> expected;
    AppendHexByte(expected, sum);
    // The checksum is compared as text, so one sent in lower-case digits is refused.
    if (reply[digits + 2] != expected[0] || reply[digits + 3] != expected[1]) {
        return std::nullopt;
    }
    // A count of 0 with a matching checksum gives an empty vector, which is not the same as the
    // empty optional of a failure.
    std::vector<std::uint8_t> data(count);
    for (unsigned i = 0; i < count; ++i) {
        // The characters 3 and A give 3 * 16 + 10 = 58, that is 0x3A.
        data[i] = static_cast<std::uint8_t>((HexDigitValue(reply[1 + 2 * i]) << 4) +
                                            HexDigitValue(reply[2 + 2 * i]));
    }
    return data;
}

} // namespace seriallink

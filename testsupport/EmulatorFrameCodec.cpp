/*
 * Turns a received byte stream into request frames and builds checksummed read replies. Feed
 * collects bytes from STX on, waits for ETX and two checksum characters, then hands the text to
 * Decode, which compares the checksum and lets DecodeBody fill in the fields. Only Feed and Reset
 * touch the object's state; the other functions work on their arguments alone. A frame can come
 * back with a known kind and a wrong checksum, so both have to be looked at.
 */
#include "testsupport/EmulatorFrameCodec.h"

#include "platform/ByteReader.h"
#include "seriallink/LinkConstants.h"

namespace testsupport {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Upper-case hex digits only; anything else makes the frame invalid.
bool HexValue(char c, unsigned& value)
{
    if (c >= '0' && c <= '9') {
        value = static_cast<unsigned>(c - '0');
        return true;
    }
    if (c >= 'A' && c <= 'F') {
        value = static_cast<unsigned>(c - 'A' + 10);
        return true;
    }
    return false;
}

// Leaves `out` alone on failure. The length test comes first, so a short text is refused before it
// is indexed: in 9 characters, at = 7 is the last start that passes.
bool HexByte(std::string_view text, std::size_t at, std::uint8_t& out)
{
    unsigned hi = 0, lo = 0;
    if (at + 2 > text.size() || !HexValue(text[at], hi) || !HexValue(text[at + 1], lo))
        return false;
    out = static_cast<std::uint8_t>(hi << 4 | lo);
    return true;
}

// The 16-bit value of two decoded bytes, whichever order the frame sent them in.
std::uint16_t Word(std::uint8_t low, std::uint8_t high)
{
    const std::uint8_t bytes[] = {low, high};
    platform::ByteReader in(bytes);
    std::uint16_t value = 0;
    in.U16LE(value);
    return value;
}

void AppendHex(std::string& out, std::uint8_t byte)
{
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

// Fills the frame's fields from the characters between STX and ETX;
// false when they do not form a request.
bool DecodeBody(std::string_view body, EmulatorFrame& frame)
{
    // The shortest body is a force: letter, command and four address digits. The test also makes
    // body[1] and body[2] below valid to read.
    if (body.size() < 6 || body[0] != seriallink::kCmdLetter)
        return false;
    const char command = body[1];
    if (command == seriallink::kCmdForceOn || command == seriallink::kCmdForceOff) {
        std::uint8_t low = 0, high = 0;
        if (body.size() != 6 || !HexByte(body, 2, low) || !HexByte(body, 4, high))
            return false;
        frame.kind =
            command == seriallink::kCmdForceOn ? EmulatorFrame::Kind::ForceOn : EmulatorFrame::Kind::ForceOff;
        // Forces send the low byte first, so the digits 2301 give bit address 0x0123; reads and
        // writes below send the high byte first.
        frame.address = Word(low, high);
        return true;
    }
    const bool read = command == seriallink::kCmdRead || command == seriallink::kCmdReadExtended;
    const bool write = command == seriallink::kCmdWrite || command == seriallink::kCmdWriteExtended;
    if (!read && !write)
        return false;
    const bool extended = command == seriallink::kCmdReadExtended || command == seriallink::kCmdWriteExtended;
    const char spaceDigit = body[2];
    if (spaceDigit == seriallink::kSpaceData)
        frame.space = extended ? EmulatorSpace::Extended : EmulatorSpace::Data;
    else if (spaceDigit == seriallink::kSpaceProgram && !extended)
        frame.space = EmulatorSpace::Program;
    else
        return false;
    std::uint8_t high = 0, low = 0, length = 0;
    if (body.size() < 9 || !HexByte(body, 3, high) || !HexByte(body, 5, low) || !HexByte(body, 7, length))
        return false;
    frame.address = Word(low, high);
    frame.length = length;
    if (read) {
        frame.kind = EmulatorFrame::Kind::Read;
        return body.size() == 9;
    }
    // The length byte must agree with the digits that follow: length 3 needs 9 + 6 = 15
    // characters.
    if (body.size() != 9 + 2 * std::size_t{length})
        return false;
    frame.data.resize(length);
    for (std::size_t i = 0; i < length; ++i) {
        if (!HexByte(body, 9 + 2 * i, frame.data[i]))
            return false;
    }
    frame.kind = EmulatorFrame::Kind::Write;
    return true;
}

} // namespace

std::optional<EmulatorFrame> EmulatorFrameCodec::Feed(std::uint8_t byte)
{
    switch (state_) {
    case State::Idle:
        // An enquiry carries no checksum and so counts as good. ENQ has this meaning only between
        // frames; inside a body it is stored like any other byte.
        if (byte == seriallink::kEnq) {
            EmulatorFrame frame;
            frame.kind = EmulatorFrame::Kind::Enquiry;
            frame.checksumOk = true;
            frame.raw.assign(1, static_cast<char>(byte));
            return frame;
        }
        if (byte == seriallink::kStx) {
            raw_.assign(1, static_cast<char>(byte));
            state_ = State::Body;
        }
        return std::nullopt;
    case State::Body:
        if (byte == seriallink::kStx) {
            raw_.assign(1, static_cast<char>(byte));
            return std::nullopt;
        }
        raw_ += static_cast<char>(byte);
        if (byte == seriallink::kEtx) {
            state_ = State::Sum1;
        } else if (raw_.size() > kMaxFrameBytes) {
            // No ETX came within the limit. The longest write has 520 characters at its last data
            // digit (1 + 9 + 510), under the limit of 522, so it still reaches its ETX.
            EmulatorFrame frame;
            frame.raw = std::move(raw_);
            Reset();
            return frame;
        }
        return std::nullopt;
    case State::Sum1:
        raw_ += static_cast<char>(byte);
        state_ = State::Sum2;
        return std::nullopt;
    case State::Sum2: {
        raw_ += static_cast<char>(byte);
        EmulatorFrame frame = Decode(raw_);
        Reset();
        return frame;
    }
    }
    return std::nullopt;
}

void EmulatorFrameCodec::Reset()
{
    state_ = State::Idle;
    raw_.clear();
}

std::string EmulatorFrameCodec::Checksum(std::string_view bytes)
{
    unsigned sum = 0;
    for (char c : bytes)
        sum += static_cast<unsigned char>(c);
    std::string out;
    AppendHex(out, static_cast<std::uint8_t>(sum));
    return out;
}

std::string EmulatorFrameCodec::EncodeReadReply(std::span<const std::uint8_t> data, bool corruptChecksum)
{
    std::string digits;
    for (std::uint8_t b : data)
        AppendHex(digits, b);
    // ETX goes in before the sum is taken and STX after it, since only ETX is covered. Data byte
    // 0x12 sums to 0x31 + 0x32 + 0x03 = 0x66, so the reply ends in 66, or in 67 when corrupted.
    digits += static_cast<char>(seriallink::kEtx);
    std::string sum = Checksum(digits);
    if (corruptChecksum) {
        std::uint8_t value = 0;
        HexByte(sum, 0, value);
        sum.clear();
        AppendHex(sum, static_cast<std::uint8_t>(value + 1));
    }
    return static_cast<char>(seriallink::kStx) + digits + sum;
}

EmulatorFrame EmulatorFrameCodec::Decode(std::string_view raw)
{
    EmulatorFrame frame;
    frame.raw = std::string(raw);
    // STX, at least the command letter, ETX and two checksum digits.
    if (raw.size() < 5 || raw.front() != static_cast<char>(seriallink::kStx) ||
        raw[raw.size() - 3] != static_cast<char>(seriallink::kEtx))
        return frame;
    // The sum includes ETX, the body does not: a 10-character force frame gives 7 summed
    // characters and a body of 6.
    const std::string_view summed = raw.substr(1, raw.size() - 3);
    frame.checksumOk = Checksum(summed) == raw.substr(raw.size() - 2);
    const std::string_view body = raw.substr(1, raw.size() - 4);
    if (!DecodeBody(body, frame)) {
        // A failed decode can leave fields half set; a read with trailing characters already has
        // kind Read here. checksumOk stays as computed.
        frame.kind = EmulatorFrame::Kind::Invalid;
        frame.data.clear();
    }
    return frame;
}

} // namespace testsupport

#pragma once
// The controller side of the serial wire protocol, written independently of
// the link libraries' own framing so that a mistake in one is not mirrored by
// the other: it assembles request frames from the received byte stream and
// encodes the controller's replies.
//
// Requests: ENQ alone, or STX 'E' <command digit> [<space digit>] <4 hex
// address digits> [<2 hex length digits> [<2 hex digits per data byte>]] ETX
// <2 hex checksum digits>, the checksum being the 8-bit sum of every byte
// after STX up to and including ETX. Force frames carry a bit address low
// byte first; read and write frames a byte address high byte first.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The controller's memory spaces as requests address them: the data space
// (read 'E' '0' '0', write 'E' '1' '0', and bit by bit through the forces),
// the extended range ('E' '2' '0' / 'E' '3' '0') and the program words
// ('E' '0' '1' / 'E' '1' '1').
enum class EmulatorSpace : std::uint8_t {
    Data,
    Extended,
    Program
};

struct EmulatorFrame {
    enum class Kind : std::uint8_t {
        Enquiry,
        Read,
        Write,
        ForceOn,
        ForceOff,
        Invalid
    };

    Kind kind = Kind::Invalid;
    EmulatorSpace space = EmulatorSpace::Data;
    std::uint16_t address = 0;      // byte address (read, write) or bit address (forces)
    std::uint8_t length = 0;        // bytes to read or written
    std::vector<std::uint8_t> data; // the bytes of a write
    bool checksumOk = false;
    std::string raw; // the frame's bytes as received, STX to the last checksum digit
};

class EmulatorFrameCodec {
public:
    // Longest frame taken: a write of 255 bytes with its framing. Longer
    // input is dropped and reported as an invalid frame.
    static constexpr std::size_t kMaxFrameBytes = 2 * 255 + 12;

    // Takes one received byte; returns the frame this byte completes, if any.
    // Bytes outside a frame are dropped; an STX inside a frame starts anew.
    std::optional<EmulatorFrame> Feed(std::uint8_t byte);

    // Forgets a partly received frame.
    void Reset();

    // STX, two upper-case hex digits per byte, ETX, and the checksum of the
    // digits and ETX; `corruptChecksum` sends a checksum one off.
    static std::string EncodeReadReply(std::span<const std::uint8_t> data, bool corruptChecksum);

    // Two upper-case hex digits of the 8-bit sum of `bytes`.
    static std::string Checksum(std::string_view bytes);

    // Decodes a complete frame from STX to the last checksum digit.
    static EmulatorFrame Decode(std::string_view raw);

private:
    enum class State : std::uint8_t {
        Idle,
        Body,
        Sum1,
        Sum2
    };
    State state_ = State::Idle;
    std::string raw_;
};

} // namespace testsupport

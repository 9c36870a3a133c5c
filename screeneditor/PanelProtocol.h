#pragma once
// The serial download protocol of the character-display operator panel, as
// both ends see it: the downloader (CDownloadEngine) and the panel emulator of
// the tests build their frames and replies from these values, each with its
// own code, so that a slip in one is not mirrored by the other.
//
// Values marked "placeholder" stand in for the real panel's values, which the
// editor must send unchanged to every panel: the user identification of the
// download image, the burn guard and the bytes of a reply that the downloader
// does not examine. They are named here once so that a panel with other values
// needs a change in this file only.
//
// Every frame: 0x05 0x02, command, parameter, page (or page count), data,
// checksum (low 8 bits of the sum of command to the last data byte), 0x03.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vyra::panel {

// The download image: 128 pages of 128 bytes.
inline constexpr std::size_t kPageSize = 128;
inline constexpr std::size_t kImagePages = 128;
inline constexpr std::size_t kImageSize = kPageSize * kImagePages;
// Pages a download may name: 0 to 128 (the page after a full image).
inline constexpr std::size_t kAddressablePages = kImagePages + 1;

// Bytes of a screen statement in the image, by element kind.
inline constexpr std::array<int, 7> kStatementBytes = {8, 24, 28, 18, 12, 18, 26};

// Line settings of the download.
inline constexpr std::int32_t kBaudRate = 9600;
inline constexpr char kParity = 'N';
inline constexpr std::uint8_t kDataBits = 8;
inline constexpr std::uint8_t kStopBits = 1;
// Bits a byte takes on the wire at 8N1 (start, 8 data, stop).
inline constexpr int kBitsPerByte = 10;

// Frame framing.
inline constexpr std::uint8_t kFrameStart0 = 0x05;
inline constexpr std::uint8_t kFrameStart1 = 0x02;
inline constexpr std::uint8_t kFrameEnd = 0x03;

// Commands and their parameters.
namespace command {
inline constexpr std::uint8_t kWritePage = 0x83;
inline constexpr std::uint8_t kWritePageParameter = 0x40;
inline constexpr std::uint8_t kReadPage = 0x03;
inline constexpr std::uint8_t kReadPageParameter = 0x80;
inline constexpr std::uint8_t kBurn = 0x08;
inline constexpr std::uint8_t kBurnParameter = 0xC1;
} // namespace command

// Placeholder: the 4-byte user identification at image offsets 4-7.
inline constexpr std::array<std::uint8_t, 4> kUserIdentification = {0x55, 0x53, 0x52, 0x31};

// Placeholder: the burn guard the panel requires before it burns, as 10
// hexadecimal digits, each pair one byte of the burn frame.
inline constexpr std::string_view kBurnGuardHex = "5AA5C33C0F";
inline constexpr std::size_t kBurnGuardBytes = kBurnGuardHex.size() / 2;

// Frame and reply lengths.
inline constexpr std::size_t kWriteFrameLength = 7 + kPageSize; // 135
inline constexpr std::size_t kReadFrameLength = 7;
inline constexpr std::size_t kBurnFrameLength = 7 + kBurnGuardBytes; // 12
inline constexpr std::size_t kAckLength = 8;
inline constexpr std::size_t kReadBackLength = 7 + kPageSize; // 135
inline constexpr std::size_t kLongestFrame = kWriteFrameLength;

// The acknowledgement of a write or burn frame: header (0-1), the frame's
// command, parameter and page (2-4), status (5), checksum of 2 to 5 (6), end
// (7). The downloader examines bytes 2 to 6 only.
namespace ack {
inline constexpr std::size_t kCommand = 2;
inline constexpr std::size_t kParameter = 3;
inline constexpr std::size_t kPage = 4;
inline constexpr std::size_t kStatus = 5;
inline constexpr std::size_t kChecksum = 6;
inline constexpr std::size_t kEnd = 7;
// Placeholders: header and end bytes.
inline constexpr std::uint8_t kHeader0 = 0x06;
inline constexpr std::uint8_t kHeader1 = 0x02;
inline constexpr std::uint8_t kEndByte = 0x03;
} // namespace ack

// Status byte of an acknowledgement.
namespace status {
inline constexpr std::uint8_t kOk = 0;
inline constexpr std::uint8_t kBadChecksum = 1;
inline constexpr std::uint8_t kBurnRefused = 3;
} // namespace status

// The read-back of a page: header (0-4), the page's 128 bytes (5-132),
// checksum (133), end (134). The checksum is the low 8 bits of
// kReadBackChecksumBase + page + the sum of the 128 bytes.
namespace readback {
inline constexpr std::size_t kData = 5;
inline constexpr std::size_t kChecksum = kData + kPageSize; // 133
inline constexpr std::size_t kEnd = kChecksum + 1;          // 134
inline constexpr unsigned kChecksumBase = 259;
// Placeholders: the header bytes 0-2 and the end byte; bytes 3 and 4 echo the
// parameter and the page.
inline constexpr std::uint8_t kHeader0 = 0x06;
inline constexpr std::uint8_t kHeader1 = 0x02;
inline constexpr std::uint8_t kHeader2 = command::kReadPage;
inline constexpr std::uint8_t kEndByte = 0x03;
} // namespace readback

} // namespace vyra::panel

#pragma once
// Values both ends of the serial link must agree on: the control bytes and
// command characters of the frames, the status codes of the link libraries,
// the controller's memory map as the libraries address it, and the guard
// words of the block and recipe libraries. The link libraries and the
// controller emulator of the tests both include this header, so the two
// sides can never drift apart.
//
// The controller addresses below are the controller family's own. Only the
// two guard words stand in for the real controller family's values: any
// value works as long as the controller side agrees.

#include <array>
#include <cstdint>

namespace seriallink {

// Control bytes of the wire protocol.
inline constexpr std::uint8_t kStx = 0x02;
inline constexpr std::uint8_t kEtx = 0x03;
inline constexpr std::uint8_t kEnq = 0x05;
inline constexpr std::uint8_t kAck = 0x06;

// Command letter and digits of a frame (the characters after STX).
inline constexpr char kCmdLetter = 'E';
inline constexpr char kCmdRead = '0';
inline constexpr char kCmdWrite = '1';
inline constexpr char kCmdReadExtended = '2';
inline constexpr char kCmdWriteExtended = '3';
inline constexpr char kCmdForceOn = '7';
inline constexpr char kCmdForceOff = '8';
// Second digit of a read or write: '0' for data, '1' for program words.
inline constexpr char kSpaceData = '0';
inline constexpr char kSpaceProgram = '1';

// Largest transfers a frame can carry with the libraries' buffers.
inline constexpr unsigned kMaxWriteBytes = 120;
inline constexpr unsigned kMaxReadBytes = 125;
inline constexpr unsigned kReplyBufferSize = 256;

// Status byte of every link library (GetCommStatus).
namespace status {
inline constexpr std::uint8_t kIdle = 0;
inline constexpr std::uint8_t kAcknowledged = 1;
inline constexpr std::uint8_t kDataReady = 2;
inline constexpr std::uint8_t kDone = 6;
inline constexpr std::uint8_t kMakingPermanent = 128;
inline constexpr std::uint8_t kServoCheck = 129;
inline constexpr std::uint8_t kNoAcknowledge = 160;
inline constexpr std::uint8_t kChecksumError = 161;
inline constexpr std::uint8_t kTimeout = 162;
inline constexpr std::uint8_t kCommError = 163; // read by callers, set by no library
inline constexpr std::uint8_t kControllerRun = 176;
inline constexpr std::uint8_t kBadHead = 177;
inline constexpr std::uint8_t kRecipeRun = 178;
inline constexpr std::uint8_t kRecipeIndex = 179;
inline constexpr std::uint8_t kBusy = 255;
} // namespace status

// Commands of ComToPlc in the general libraries.
namespace command {
inline constexpr std::uint8_t kEnquiry = 0;
inline constexpr std::uint8_t kReadBits = 1;
inline constexpr std::uint8_t kForceOn = 2;
inline constexpr std::uint8_t kForceOff = 3;
inline constexpr std::uint8_t kReadBytes = 4;
inline constexpr std::uint8_t kWriteBytes = 5;
} // namespace command

// Device areas of the address-range file "InsSys<series>.tp".
inline constexpr unsigned kAreaCount = 20;        // entries in the general libraries' table
inline constexpr unsigned kAreaCountSerlo01 = 16; // the series-0 library keeps areas 0-15
inline constexpr unsigned kExtendedArea = 19;     // extended range, series 1 only
inline constexpr std::uint16_t kUnusedArea = 0xFFFF;

// Controller address at which each area starts (index = area index).
// Areas 16-18 are not addressed by requests; area 19 is the extended range,
// whose addresses go out with the extended read and write characters.
inline constexpr std::array<std::uint16_t, kAreaCount> kAreaBase = {
    0x0240, 0x0180, 0x0000, 0x01C0, 0x0280, 0x01E0, 0x04E0, 0x0200, 0x0500, 0x4000,
    0x0E00, 0x0A00, 0x0C00, 0x1000, 0x0ED8, 0x0EC8, 0x0000, 0x0000, 0x0000, 0x0000};

// Series-0 controller keeps areas 14 and 15 as split registers: the first
// address of the area at one place, the rest two bytes apart at another.
inline constexpr std::uint16_t kSerlo01Area14First = 0x0E38;
inline constexpr std::uint16_t kSerlo01Area14Rest = 0x0F68;
inline constexpr std::uint16_t kSerlo01Area15First = 0x0E3A;
inline constexpr std::uint16_t kSerlo01Area15Rest = 0x0F6A;

// Controller memory used by the block and recipe libraries.
inline constexpr std::uint16_t kRunStateAddress = 0x01C0; // bit 0 set while in RUN
inline constexpr std::uint16_t kGuardRegister = 0x0E08;   // takes kBlockGuardWord
inline constexpr std::uint16_t kRunCommandBit = 0x0E04;   // forced on = RUN
inline constexpr std::uint16_t kCommandRegister = 0x0E0A;
inline constexpr std::uint16_t kServoStateAddress = 0x421C;   // 12 bytes
inline constexpr std::uint16_t kProgramHeadAddress = 0x8010;  // 32 bytes
inline constexpr std::uint16_t kProgramWordsAddress = 0x8080; // + 2 x step
inline constexpr std::uint16_t kRecipeGuardRegister = 0x0FFC; // takes kRecipeGuardWord
inline constexpr std::uint16_t kDataRegisterAddress = 0x4000; // + 2 x register

// Guard words written before a run/stop command and before a recipe command.
// Stand-ins for the controller family's values; sent low byte first like any
// other register value.
inline constexpr std::uint16_t kBlockGuardWord = 0x5AA5;
inline constexpr std::uint16_t kRecipeGuardWord = 0xA55A;

// Event character set on the serial port.
inline constexpr char kEventCharacter = 'q';

} // namespace seriallink

#pragma once
// The 116-byte ladder settings record of a functional-ladder block: where
// the generated ladder goes, how it is triggered and which intermediate
// devices it may use. The plug-in hands out the first values, the sheet
// keeps its own copy, and the settings file stores it.

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace tools {

// The ladder selection (offset 0).
namespace LadderSelection {
inline constexpr std::uint8_t kExecution = 0;
inline constexpr std::uint8_t kConfiguration = 1;
inline constexpr std::uint8_t kBoth = 2;
} // namespace LadderSelection

// The contact kind of a trigger (offsets 4 and 30).
namespace ContactKind {
inline constexpr std::uint8_t kOpen = 0;
inline constexpr std::uint8_t kClosed = 1;
inline constexpr std::uint8_t kRising = 2;
inline constexpr std::uint8_t kFalling = 3;
} // namespace ContactKind

struct LadderSettingsRecord {
    static constexpr std::size_t kSize = 116;
    static constexpr std::size_t kDeviceTextSize = 16;

    // An intermediate device group: whether the block needs it, how many
    // and from which start device.
    struct Devices {
        std::int32_t needed = 0;
        std::uint16_t count = 0;
        std::string start;
        bool operator==(const Devices&) const = default;
    };

    std::uint8_t selection = LadderSelection::kExecution;
    std::uint16_t insertStep = 0;
    std::uint8_t configContact = ContactKind::kOpen;
    std::string configTrigger;
    std::int32_t subroutineCall = 0;
    std::uint16_t subroutineNumber = 0;
    std::uint8_t execContact = ContactKind::kOpen;
    std::string execTrigger;
    Devices word;
    Devices bit;
    Devices index;
    // Bytes the record reserves, kept as they came.
    std::uint8_t reserved1 = 0;
    std::array<std::uint8_t, 3> reserved21{};
    std::uint8_t reserved47 = 0;
    std::array<std::uint8_t, 2> reserved114{};

    // False, reader unmoved, when fewer than 116 bytes remain.
    bool Read(platform::ByteReader& in);
    void Write(platform::ByteWriter& out) const;

    // The record from the 116 bytes at data (a plug-in's record).
    static LadderSettingsRecord FromBytes(std::span<const std::uint8_t, kSize> data);
    std::array<std::uint8_t, kSize> ToBytes() const;

    bool operator==(const LadderSettingsRecord&) const = default;
};

} // namespace tools

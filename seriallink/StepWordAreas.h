#pragma once
// How the controller numbers devices in its step words: the bit areas (one
// step word per bit) and the word areas (one or two step words per element)
// of the address-range table, with the order in which a step word is looked
// up when it is read back. The program-transfer library converts by these
// tables, and the series data's build step checks its operands against them.

#include <array>
#include <cstdint>

namespace seriallink::stepword {

struct BitArea {
    std::uint16_t base; // step word of the area's first bit
    std::uint16_t last; // last step word of the area
};
// Index = area index 0-8.
inline constexpr std::array<BitArea, 9> kBitAreas = {{{0x4000, 0x421F},
                                                      {0x4800, 0x4A1F},
                                                      {0x0000, 0x1F3F},
                                                      {0x6000, 0x60FF},
                                                      {0x5000, 0x53FF},
                                                      {0x6F00, 0x6FFF},
                                                      {0x6E00, 0x6EFF},
                                                      {0x6D00, 0x6DFF},
                                                      {0x6C00, 0x6CFF}}};
// Bit areas in the order a step word is looked up.
inline constexpr std::array<unsigned, 9> kBitDecodeOrder = {0, 1, 4, 2, 3, 5, 6, 7, 8};

struct WordArea {
    unsigned area;
    std::uint16_t base;  // step word of the area's first element
    std::uint16_t scale; // step words per element (the 32-bit counter values take two)
    std::uint16_t last;  // last step word of the area
};
// In the order a step word is looked up: the index registers lie inside the
// special registers' range and are found first.
inline constexpr std::array<WordArea, 8> kWordAreas = {{{9, 0x1000, 1, 0x2F3F},
                                                        {14, 0x306C, 1, 0x3073},
                                                        {15, 0x3064, 1, 0x306B},
                                                        {10, 0x3000, 1, 0x30FF},
                                                        {13, 0x3C00, 1, 0x3CFF},
                                                        {11, 0x3E00, 1, 0x3EC7},
                                                        {12, 0x3F00, 2, 0x3F6F},
                                                        {19, 0x8000, 1, 0x8F9F}}};

// The word area (index into kWordAreas) whose step words hold `word`, first
// in lookup order; kWordAreas.size() when none does.
inline constexpr std::size_t WordAreaOfStepWord(std::uint16_t word)
{
    for (std::size_t i = 0; i < kWordAreas.size(); ++i) {
        if (kWordAreas[i].base <= word && word <= kWordAreas[i].last)
            return i;
    }
    return kWordAreas.size();
}

} // namespace seriallink::stepword

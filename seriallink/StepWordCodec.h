#pragma once
// The conversion between the project's program records (32 bytes per
// instruction) and the controller's 16-bit step words, both ways. It is
// driven by the series' address-range file: the area table places each
// device area of the PC address space, the instruction table maps PC
// instruction codes to controller instruction words, step lengths and
// operand forms.
//
// Operand forms: 0 no operand words; 2 one bit-device word per operand;
// 4 a prefix word (flags x 256 + nibbles) and a value word per operand;
// 6 a prefix word and two value words per operand (32-bit operands).
// A handful of instruction entries (timer and counter coils, master control,
// labels, calls and jumps, the timer and counter resets) carry their first
// operand as an element number of their own instead.

#include "model/ProgramImageLayout.h"
#include "seriallink/AddressRangeFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace seriallink {

class StepWordCodec {
public:
    static constexpr unsigned kAreaCount = 20;
    static constexpr unsigned kInstructionCount = AddressRangeFile::kInstructionCount;
    static constexpr std::size_t kRecordSize = model::image::kRecordSize;

    struct Area {
        std::uint16_t low = 0xFFFF;
        std::uint16_t high = 0xFFFF;
        std::uint16_t unit = 0xFFFF;
        bool Used() const { return !(low == 0xFFFF && high == 0xFFFF); }
    };
    struct Instruction {
        std::uint8_t operandForm = 0xFF;
        std::uint8_t pairCount = 0;
        std::array<std::uint16_t, AddressRangeFile::kMaxCodePairs> pcCodes{};
        std::array<std::uint16_t, AddressRangeFile::kMaxCodePairs> lengths{};
        std::uint8_t attribute = 0xFF;
        std::uint8_t operandCount = 0xFF;
        std::uint32_t word = 0xFFFFFFFF;
    };

    enum class LoadResult : int {
        kOk = 0,
        kBadUnit = 1, // a used area has unit 0: its element numbers cannot be worked out
    };
    // Fills both tables from a parsed file; the tables are left as they were
    // when the file is refused.
    LoadResult Load(const AddressRangeFile& file);

    // Steps the instruction of a PC code takes; nothing when no entry has it.
    std::optional<std::uint16_t> StepLength(std::uint16_t pcCode) const;

    // Appends the step words of one record; false when its code is in no
    // instruction entry (nothing is appended then).
    bool EncodeRecord(std::span<const std::uint8_t, kRecordSize> record,
                      std::vector<std::uint16_t>& words) const;

    // Decodes step words into records, one per recognised instruction word,
    // written from the start of `records` (which the caller has filled with
    // 0xFF); words that match no instruction are skipped. Returns the number
    // of records written; decoding stops when `records` is full.
    std::size_t Decode(std::span<const std::uint16_t> words, std::span<std::uint8_t> records) const;

    // Controller words of device addresses and back (0 / the first area's
    // low bound when nothing matches).
    std::uint16_t BitWord(std::uint16_t address) const;
    std::uint16_t WordWord(std::uint16_t address) const;
    std::uint16_t BitDevice(std::uint16_t word) const;
    std::uint16_t WordDevice(std::uint16_t word) const;

    const Area& AreaAt(unsigned index) const { return areas_.at(index); }
    const Instruction& InstructionAt(unsigned index) const { return instructions_.at(index); }

private:
    struct Field {
        std::uint8_t flags = 0;
        std::uint8_t nibbles = 0;
        std::uint16_t value = 0;
        std::uint16_t second = 0;
    };
    enum class Special : int {
        kNone,
        kCounterCoil,
        kTimerCoil,
        kLongCounterCoil,
        kMaster,
        kMasterReset,
        kPointer,
        kInterrupt,
        kReset
    };
    class WordReader;

    std::optional<unsigned> FindEntryByCode(std::uint16_t pcCode) const;
    std::optional<unsigned> FindEntryByWord(std::uint16_t word) const;
    Special SpecialOf(unsigned entry) const;
    std::optional<unsigned> AreaOf(std::uint16_t test) const;
    std::uint16_t Element(unsigned area, std::uint16_t address) const;
    std::uint16_t AddressOf(unsigned area, std::uint32_t element) const;

    void EncodeField(const Field& f, std::uint8_t form, std::vector<std::uint16_t>& words) const;
    void EncodeSpecial(Special special, std::span<const std::uint8_t, kRecordSize> record,
                       const Instruction& ins, std::vector<std::uint16_t>& words) const;
    Field DecodeGeneral(std::uint16_t prefix, std::uint16_t first, std::optional<std::uint16_t> second) const;
    void DecodeOperands(Special special, const Instruction& ins, WordReader& in,
                        std::span<std::uint8_t> record) const;

    std::array<Area, kAreaCount> areas_{};
    std::array<Instruction, kInstructionCount> instructions_{};
};

} // namespace seriallink

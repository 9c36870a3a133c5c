#pragma once
// The project parameter dialog, headless: the capacity rule applied on OK
// and the texts of its capacity page and its two read-only tables.

#include "model/InsSys.h"
#include "model/UserPro.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tools {

class ProjectParameters {
public:
    // The capacities the drop lists offer, in their order.
    static constexpr std::array<std::uint16_t, 4> kCapacities = {2000, 4000, 8000, 16000};
    static constexpr int kNoChoice = -1;
    // Rows the tables show at least, the header included.
    static constexpr int kMinRows = 15;

    enum class ApplyResult : int {
        kApplied = 0,
        kTooSmall = 1, // the used steps exceed the chosen capacity: nothing changed
    };
    // What OK changes.
    struct Applied {
        bool capacityChanged = false;
        std::optional<std::uint16_t> defaultCapacity; // the default to set and save
    };

    // The drop list item of a capacity; kNoChoice for none of the four.
    static int ChoiceOf(std::uint16_t capacity);

    // OK with the drop lists' choices (kNoChoice: no selection, which keeps
    // that value). Refused when the used steps exceed the chosen capacity
    // (equal is taken); otherwise the program takes a new capacity, and the
    // default is always handed back to be saved.
    static ApplyResult ApplyCapacity(model::CUserPro& program, std::uint16_t defaultCapacity,
                                     int currentChoice, int defaultChoice, Applied& applied);

    static std::string SystemText(const model::InsSys& sys);
    static std::string PlcTypeText(const model::InsSys& sys);

    // The device table: headers, then one row per operand kind.
    static int DeviceRows(const model::InsSys& sys);
    static std::string DeviceCell(const model::InsSys& sys, int row, int column);
    // The instruction table.
    static int InstructionRows(const model::InsSys& sys);
    static std::string InstructionCell(const model::InsSys& sys, int row, int column);
    // The word for a width class; empty outside 0..3.
    static std::string WidthWord(std::uint8_t width);
};

} // namespace tools

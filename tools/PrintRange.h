#pragma once
// The step range of a print job as the print dialog takes it: the check of
// the two step texts against the program's used steps, and the turn of a
// step range into the instruction lines and the ladder blocks the engine
// prints.

#include "model/LadderModel.h"
#include "model/UserPro.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tools {

enum class StepRangeResult : int {
    kOk = 0,
    kStartEmpty = 1,
    kEndEmpty = 2,
    kStartBeyondUsed = 3,
    kEndBeforeStart = 4,
};

struct StepRange {
    std::uint16_t start = 0;
    std::uint16_t end = 0;
};

struct LineRange {
    std::uint16_t first = 0;
    std::uint16_t last = 0;
};

class PrintRange {
public:
    // The edit that gets the focus after a refusal.
    enum class Field {
        kNone,
        kStart,
        kEnd,
    };

    // Range mode 0 is the whole program (0 to used - 1); mode 1 takes the
    // texts, whose values are compared whole: a start beyond the used steps
    // is refused even past 65535, an end beyond them becomes the last used
    // step.
    static StepRangeResult Check(int rangeMode, std::string_view startText, std::string_view endText,
                                 std::uint16_t usedSteps, StepRange& range);
    // The message of a refusal (GBK); empty for kOk.
    static std::string Message(StepRangeResult result);
    static Field FocusOf(StepRangeResult result);
    // What a step edit accepts: digits only; an empty text too.
    static bool IsStepText(std::string_view text);

    // The lines of the step range (start snapped back, end forward to whole
    // instructions); false for a program without lines.
    static bool Lines(const model::CUserPro& program, const StepRange& range, LineRange& lines);
    // The blocks that hold the first and the last line. A line outside
    // every block takes the first block after it (for the first line) or the
    // last one before it (for the last line); false when no block is left.
    static bool Blocks(const model::CLadderModel& ladder, const LineRange& lines, std::uint16_t& firstBlock,
                       std::uint16_t& lastBlock);
};

} // namespace tools

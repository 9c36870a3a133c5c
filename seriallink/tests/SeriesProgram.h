#pragma once
// A project image that uses every instruction of a shipped series with every
// operand kind it allows, encoded by the model as the programs encode it, for
// tests and benchmarks that carry a whole instruction set to the controller
// and back.

#include "model/InsSys.h"
#include "model/UserPro.h"
#include "model/tests/EveryInstruction.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace seriallink::testing {

struct SeriesProgram {
    std::vector<std::uint8_t> image;      // head, then records up to the capacity
    std::uint16_t usedSteps = 0;          // steps up to and including END
    std::uint16_t lines = 0;              // records up to and including END
    std::vector<std::uint16_t> lineSteps; // the step each record starts at
};

// Nothing when the shipped database or a line of it cannot be used.
inline std::optional<SeriesProgram> EveryInstructionProgram(std::uint16_t series, std::uint16_t plcType,
                                                            std::uint16_t capacity)
{
    model::InsSys sys;
    sys.SetProgramDir(LADIX_PROGRAM_DIR);
    if (sys.Load(series, plcType) != model::inssys::LoadResult::kLoaded)
        return std::nullopt;
    model::CUserPro pro(sys);
    if (!pro.SetCapacity(capacity))
        return std::nullopt;
    std::vector<std::unique_ptr<model::InsLine>> lines;
    for (const std::string& text : model::EveryInstruction(sys)) {
        auto line = std::make_unique<model::InsLine>();
        const std::uint8_t r = sys.ParseInsLine(text, *line, true);
        if (r != 0 && r != 4) // 4: END
            return std::nullopt;
        lines.push_back(std::move(line));
    }
    if (!pro.InsertLines(0, std::move(lines), false))
        return std::nullopt;
    SeriesProgram program;
    program.image.assign(model::CUserPro::kImageSize, 0x00);
    if (!pro.EncodeProgram(program.image))
        return std::nullopt;
    program.usedSteps = pro.GetUsedSteps();
    program.lines = pro.GetLineCount();
    for (std::uint16_t i = 0; i < program.lines; ++i)
        program.lineSteps.push_back(pro.GetLineStep(i));
    return program;
}

} // namespace seriallink::testing

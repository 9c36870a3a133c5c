#pragma once
// Instruction lines typed as text, for tests that build programs: each text
// must parse as a line (END included).

#include "model/InsLine.h"
#include "model/InsSys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace model {

inline std::vector<std::unique_ptr<InsLine>> ParseLines(const InsSys& sys,
                                                        const std::vector<std::string>& texts)
{
    std::vector<std::unique_ptr<InsLine>> lines;
    for (const std::string& text : texts) {
        auto line = std::make_unique<InsLine>();
        const std::uint8_t parsed = sys.ParseInsLine(text, *line, true);
        EXPECT_TRUE(parsed == 0 || parsed == 4) << text << " gives " << int(parsed);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace model

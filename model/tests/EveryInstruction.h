#pragma once
// Instruction texts that use every instruction of a loaded database with
// every operand kind it allows, for tests that carry a whole instruction
// set through a conversion and back.

#include "model/InsSys.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace model {

// One line per instruction definition and alternative: every operand kind of
// every position appears at least once.
inline std::vector<std::string> EveryInstruction(const InsSys& sys)
{
    std::vector<std::string> texts;
    for (std::uint16_t n = 0; n < sys.GetInsCount(); ++n) {
        const std::uint16_t cls = sys.GetInsClass(n);
        if (cls == 26) {
            continue; // END closes the program
        }
        const std::uint8_t count = sys.GetInsOperandCount(n);
        std::uint8_t rounds = 1;
        for (std::uint8_t p = 0; p < count; ++p) {
            rounds = std::max(rounds, sys.GetInsOpKindCount(n, p));
        }
        for (std::uint8_t r = 0; r < rounds; ++r) {
            std::string text = sys.GetInsValid(n) == 1 ? sys.GetInsName(n) + " " : "";
            bool complete = true;
            for (std::uint8_t p = 0; p < count && complete; ++p) {
                // Kinds a controller type dropped are skipped.
                std::uint16_t kind = 0xFFFF;
                const std::uint8_t alternatives = sys.GetInsOpKindCount(n, p);
                for (std::uint8_t a = 0; a < alternatives && kind == 0xFFFF; ++a) {
                    kind = sys.GetInsOpKind(n, p, static_cast<std::uint8_t>((r + a) % alternatives));
                }
                if (kind == 0xFFFF) {
                    complete = false;
                    break;
                }
                for (std::uint8_t s = 0; s < sys.GetOpKindElemCount(kind); ++s) {
                    const std::uint16_t e = sys.GetOpKindElem(kind, s);
                    // Within the kind's range and the element's (a controller
                    // type may lower an element's highest number).
                    const std::int64_t lo = std::max(sys.GetOpKindMin(kind, s), sys.GetElemMin(e));
                    const std::int64_t hi = std::min(sys.GetOpKindMax(kind, s), sys.GetElemMax(e));
                    const auto value = static_cast<std::int32_t>(lo + (hi - lo) * (r + 1) / (rounds + 2));
                    text += sys.GetElemName(e) +
                            InsSys::FormatDeviceNumber(value, sys.GetOpKindWidth(kind), sys.GetElemRadix(e));
                }
                text += " ";
            }
            if (complete) {
                texts.push_back(text);
            }
        }
    }
    texts.push_back("END");
    return texts;
}

} // namespace model

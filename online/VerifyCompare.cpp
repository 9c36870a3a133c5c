/*
 * Does the whole comparison in the constructor, and the accessors only hand out its results. The
 * records are decoded first, then paired with project lines by position until one pair differs.
 * Only then does a second pass pair them by step and collect the texts for the report.
 */
#include "online/VerifyCompare.h"

#include "model/InsSys.h"
#include "model/ProgramImageLayout.h"

#include <algorithm>
#include <array>

namespace online {

using model::CUserPro;
using model::InsLine;

VerifyCompare::VerifyCompare(const CUserPro& program, int constMode, std::span<const std::uint8_t> records,
                             std::uint16_t first, std::uint16_t steps)
    : program_(program), sys_(program.Sys()), constMode_(constMode)
{
    Decode(records, first, steps);
    const std::uint16_t lines = program_.GetLineCount();
    if (lines == 0)
        return;
    // The project's lines from the first compared step on.
    std::uint16_t firstLine = static_cast<std::uint16_t>(lines - 1);
    for (std::uint16_t i = 0; i < lines; ++i) {
        if (program_.GetLineStep(i) >= first) {
            firstLine = i;
            break;
        }
    }
    // Only pairs present on both sides are compared, which also keeps both indexes in range.
    const std::size_t count = std::min<std::size_t>(decoded_.size(), lines - firstLine);
    for (std::size_t j = 0; j < count && !differs_; ++j) {
        const InsLine* pc = program_.GetLine(static_cast<std::uint16_t>(firstLine + j));
        differs_ = pc == nullptr || !Match(*pc, decoded_[j].line);
    }
    if (differs_)
        ListMismatches(firstLine, count);
}

void VerifyCompare::Decode(std::span<const std::uint8_t> records, std::uint16_t first, std::uint16_t steps)
{
    const std::uint16_t nop = sys_.FindInsByClass(model::inssys::InsClass::kNop);
    // The division drops an incomplete record at the end.
    const std::size_t available = records.size() / model::image::kRecordSize;
    unsigned step = first;
    // Kept wider than 16 bits so that first + steps cannot wrap.
    const unsigned end = static_cast<unsigned>(first) + steps;
    // Each record is one instruction, while step advances by its length. With first = 10 and steps
    // = 5, a three-step instruction at 10 puts the next at 13, and reading ends at 15.
    for (std::size_t r = 0; r < available && step < end; ++r) {
        // Decoding remaps codes in place: it works on a copy of the record.
        std::array<std::uint8_t, model::image::kRecordSize> record{};
        std::copy_n(records.begin() + static_cast<std::ptrdiff_t>(r * record.size()), record.size(),
                    record.begin());
        Decoded d;
        d.step = static_cast<std::uint16_t>(step);
        if (!program_.DecodeRecord(d.line, record)) {
            // Clears whatever the failed decode left in the line before it becomes the empty
            // instruction.
            d.line = InsLine{};
            d.line.classCode = model::inssys::InsClass::kNop;
            d.line.insIndex = nop;
        }
        // An instruction takes at least its own step, whatever a database says.
        step += std::max<unsigned>(1, sys_.GetInsSteps(d.line.insIndex));
        decoded_.push_back(std::move(d));
    }
}

bool VerifyCompare::Match(const InsLine& pc, const InsLine& plc) const
{
    if (sys_.BuildLineText(pc) == sys_.BuildLineText(plc))
        return true;
    // The conversion rewrites a line, and pc belongs to the project, so both sides are converted
    // as copies.
    InsLine a = pc;
    InsLine b = plc;
    sys_.ApplyConstMode(a, constMode_);
    sys_.ApplyConstMode(b, constMode_);
    return sys_.BuildLineText(a) == sys_.BuildLineText(b);
}

void VerifyCompare::ListMismatches(std::uint16_t firstLine, std::size_t count)
{
    // Both sides ascend by step, so i only moves forward and one pass is enough. A count above
    // zero means decoded_ has at least one entry.
    std::size_t i = 0;
    for (std::size_t k = 0; k < count && mismatches_.size() < kMaxListed; ++k) {
        const auto lineIndex = static_cast<std::uint16_t>(firstLine + k);
        const InsLine* pc = program_.GetLine(lineIndex);
        const std::uint16_t s = program_.GetLineStep(lineIndex);
        // Stops at the first record at or past s, or at the last one. For project step 4 against
        // controller steps 0, 1, 2 and 5, it stops at 5 and the line is listed with that record's
        // text.
        while (i + 1 < decoded_.size() && decoded_[i].step < s)
            ++i;
        const Decoded& plc = decoded_[i];
        // Equal text at another step still counts as a difference.
        const bool matched = pc != nullptr && plc.step == s && Match(*pc, plc.line);
        if (!matched) {
            VerifyMismatch m;
            m.line = lineIndex;
            m.step = s;
            m.pcText = pc != nullptr ? sys_.BuildLineText(*pc) : std::string();
            m.plcText = sys_.BuildLineText(plc.line);
            mismatches_.push_back(std::move(m));
        }
        // Tested after the listing, so a difference at the end instruction itself is still
        // reported.
        if (plc.line.classCode == model::inssys::InsClass::kEnd)
            break; // the controller's program ends here
    }
}

} // namespace online

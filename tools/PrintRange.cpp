#include "tools/PrintRange.h"

#include <algorithm>
#include <cstdint>

namespace tools {

namespace {

// Any value beyond the 16-bit steps compares the same; more digits than
// this only keep it there.
constexpr std::int64_t kSaturated = 1'000'000'000;

std::int64_t Value(std::string_view text)
{
    std::int64_t value = 0;
    for (const char c : text) {
        value = std::min<std::int64_t>(value * 10 + (c - '0'), kSaturated);
    }
    return value;
}

} // namespace

bool PrintRange::IsStepText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

StepRangeResult PrintRange::Check(int rangeMode, std::string_view startText, std::string_view endText,
                                  std::uint16_t usedSteps, StepRange& range)
{
    const std::int64_t lastUsed = static_cast<std::int64_t>(usedSteps) - 1;
    std::int64_t start = 0;
    std::int64_t end = std::max<std::int64_t>(lastUsed, 0);
    if (rangeMode == 1) {
        if (startText.empty()) {
            return StepRangeResult::kStartEmpty;
        }
        if (endText.empty()) {
            return StepRangeResult::kEndEmpty;
        }
        if (!IsStepText(startText) || !IsStepText(endText)) {
            // The edits take digits only; a stored text of anything else
            // is as good as an empty one.
            return !IsStepText(startText) ? StepRangeResult::kStartEmpty : StepRangeResult::kEndEmpty;
        }
        start = Value(startText);
        end = Value(endText);
        if (start > lastUsed) {
            return StepRangeResult::kStartBeyondUsed;
        }
        end = std::min(end, lastUsed);
    }
    if (end < start) {
        return StepRangeResult::kEndBeforeStart;
    }
    range.start = static_cast<std::uint16_t>(start);
    range.end = static_cast<std::uint16_t>(end);
    return StepRangeResult::kOk;
}

std::string PrintRange::Message(StepRangeResult result)
{
    switch (result) {
    case StepRangeResult::kStartEmpty:
        return "\xc6\xf0\xca\xbc\xb2\xbd\xca\xfd\xce\xaa\xbf\xd5\xa1\xa3";
    case StepRangeResult::kEndEmpty:
        return "\xbd\xe1\xca\xf8\xb2\xbd\xca\xfd\xce\xaa\xbf\xd5\xa1\xa3";
    case StepRangeResult::kStartBeyondUsed:
        return "\xc6\xf0\xca\xbc\xb2\xbd\xca\xfd\xb4\xf3\xd3\xda\xb5\xb1\xc7\xb0\xb9\xa4\xb3\xcc\xca\xb9\xd3"
               "\xc3"
               "\xb2\xbd\xca\xfd\xa1\xa3";
    case StepRangeResult::kEndBeforeStart:
        return "\xbd\xe1\xca\xf8\xb2\xbd\xca\xfd\xd0\xa1\xd3\xda\xc6\xf0\xca\xbc\xb2\xbd\xca\xfd\xa1\xa3";
    case StepRangeResult::kOk:
        break;
    }
    return {};
}

PrintRange::Field PrintRange::FocusOf(StepRangeResult result)
{
    switch (result) {
    case StepRangeResult::kStartEmpty:
    case StepRangeResult::kStartBeyondUsed:
        return Field::kStart;
    case StepRangeResult::kEndEmpty:
    case StepRangeResult::kEndBeforeStart:
        return Field::kEnd;
    case StepRangeResult::kOk:
        break;
    }
    return Field::kNone;
}

bool PrintRange::Lines(const model::CUserPro& program, const StepRange& range, LineRange& lines)
{
    if (program.GetLineCount() == 0) {
        return false;
    }
    std::uint16_t start = range.start;
    std::uint16_t end = range.end;
    program.StepRangeToLines(lines.first, lines.last, start, end);
    return lines.first <= lines.last;
}

bool PrintRange::Blocks(const model::CLadderModel& ladder, const LineRange& lines, std::uint16_t& firstBlock,
                        std::uint16_t& lastBlock)
{
    const std::uint16_t count = ladder.GetBlockCount();
    int first = -1;
    int last = -1;
    // Blocks follow the lines in order: the first block that ends at or
    // after the first line holds it or comes right after it.
    for (std::uint16_t b = 0; b < count && first < 0; ++b) {
        const model::RungBlock& block = ladder.GetBlock(b);
        if (block.lastLine >= lines.first) {
            first = b; // holds the line, or is the first block after it
        }
    }
    for (int b = count - 1; b >= 0 && last < 0; --b) {
        const model::RungBlock& block = ladder.GetBlock(static_cast<std::uint16_t>(b));
        if (block.firstLine <= lines.last) {
            last = b; // holds the line, or is the last block before it
        }
    }
    if (first < 0 || last < 0 || first > last) {
        return false;
    }
    firstBlock = static_cast<std::uint16_t>(first);
    lastBlock = static_cast<std::uint16_t>(last);
    return true;
}

} // namespace tools

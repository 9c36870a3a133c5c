/*
 * Keeps the inclusive line range that a search may cover and derives it from the chosen direction,
 * the cursor line or two step texts. Edits to the step fields only set a flag; ApplyEditedSteps
 * later converts them to lines and clears it. A range whose end lies below its start holds no
 * lines.
 */
#include "workbench/SearchRange.h"

#include "model/UserPro.h"

#include <algorithm>

namespace workbench {

SearchRange::SearchRange(const model::CUserPro& program, int cursorLine)
    : program_(program), cursor_(cursorLine)
{
    WholeProgram();
}

int SearchRange::LineCount() const
{
    return program_.GetLineCount();
}

void SearchRange::ResetForFind(int direction)
{
    if (direction == kFromCursor)
        BelowCursor();
    else if (direction == kThird)
        AboveCursor();
    else
        WholeProgram();
}

void SearchRange::ResetForReplace(int direction, const std::string& startText, const std::string& endText)
{
    if (direction == kFromCursor)
        BelowCursor();
    else if (direction == kThird)
        ApplySteps(startText, endText);
    else
        WholeProgram();
}

bool SearchRange::ApplyEditedSteps(int direction, const std::string& startText, const std::string& endText)
{
    if (direction != kThird || !stepsEdited_)
        return true;
    if (!ApplySteps(startText, endText))
        return false;
    // Cleared only after success, so a refused pair of steps is tried again at the next press.
    stepsEdited_ = false;
    return true;
}

void SearchRange::WholeProgram()
{
    start_ = 0;
    end_ = LineCount() - 1;
}

void SearchRange::BelowCursor()
{
    // The cursor's own line is left out; from the last line the start passes the end and the range
    // is empty.
    start_ = cursor_ + 1;
    end_ = LineCount() - 1;
}

void SearchRange::AboveCursor()
{
    start_ = 0;
    end_ = cursor_ - 1;
}

bool SearchRange::IsDigits(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int SearchRange::ReadStep(const std::string& text)
{
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        // Capping at every digit keeps the value from overflowing and within the 16 bits
        // ApplySteps casts to.
        value = std::min(value * 10 + (c - '0'), 0xFFFF);
    }
    return value;
}

bool SearchRange::ApplySteps(const std::string& startText, const std::string& endText)
{
    int first = ReadStep(startText);
    int last = ReadStep(endText);
    // Compared before the limit to the capacity: with 8000 steps, 9000 to 8500 is refused although
    // both would become 7999.
    if (first > last)
        return false;
    const int lastStep = std::max(static_cast<int>(program_.GetCapacity()) - 1, 0);
    first = std::min(first, lastStep);
    last = std::min(last, lastStep);
    std::uint16_t firstLine = 0;
    std::uint16_t lastLine = 0;
    auto startStep = static_cast<std::uint16_t>(first);
    auto endStep = static_cast<std::uint16_t>(last);
    program_.StepRangeToLines(firstLine, lastLine, startStep, endStep);
    start_ = firstLine;
    end_ = lastLine;
    return true;
}

bool SearchRange::StepFieldChanged(const std::string& text)
{
    if (!IsDigits(text))
        return false;
    stepsEdited_ = true;
    return true;
}

} // namespace workbench

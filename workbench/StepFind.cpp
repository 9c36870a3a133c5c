/*
 * Turns typed digits into a step, a step into a program line, and a cell position into a dialog
 * position on the screen. No state is kept between calls, and TargetLine would take the -1 of
 * ReadStepText as step 0.
 */
#include "workbench/StepFind.h"

#include "model/UserPro.h"

#include <algorithm>

namespace workbench::step_find {

bool IsStepText(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int ReadStepText(const std::string& text)
{
    if (text.empty() || !IsStepText(text)) {
        return -1;
    }
    int step = 0;
    for (const char c : text) {
        // The cap in each round keeps step * 10 within int however many digits follow: 99999 stops
        // at 65536 here and is returned as 65535.
        step = std::min(step * 10 + (c - '0'), kMaxStep + 1);
    }
    return std::min(step, kMaxStep);
}

ScreenPoint Place(const ScreenRect& view, int x, int y, int rowHeight, ScreenSize dialog, ScreenSize screen)
{
    ScreenPoint place;
    place.x = view.x + x;
    if (place.x < 0) {
        place.x = 0;
    } else if (place.x + dialog.width > screen.width) {
        place.x = screen.width - dialog.width;
    }
    const int y0 = view.y + y;
    if (y0 + dialog.height > screen.height) {
        place.y = screen.height - dialog.height + 1;
    } else if (y0 + dialog.height > view.Bottom()) {
        place.y = y0 - dialog.height + 1 - rowHeight;
    } else {
        place.y = y0;
    }
    return place;
}

std::uint16_t TargetLine(const model::CUserPro& program, int step)
{
    // The typed number is taken whole (no 16-bit wrap), then limited to the
    // program: every number at or past the END instruction's step selects
    // the last line.
    const int limited = std::clamp(step, 0, static_cast<int>(program.GetUsedSteps()));
    std::uint16_t line = 0;
    for (std::uint16_t i = 0; i < program.GetLineCount(); ++i) {
        if (program.GetLineStep(i) > limited) {
            break;
        }
        line = i;
    }
    return line;
}

} // namespace workbench::step_find

#pragma once
// The step find dialog's rules without its window: which texts its field
// takes, the number it reads from one, where it opens, and the line the
// program views move to. The ladder and the instruction list use them alike.

#include "workbench/LadderInsInput.h"

#include <cstdint>
#include <string>

namespace model {
class CUserPro;
}

namespace workbench::step_find {

// The largest step the field gives back: every larger number is read as
// this, so that no number wraps round to a small step.
inline constexpr int kMaxStep = 65535;

// True when the text holds decimal digits only (the empty text too).
bool IsStepText(const std::string& text);
// The number of a digit text, at most kMaxStep; -1 for an empty text.
int ReadStepText(const std::string& text);
// Where the dialog opens below the cursor cell: kept on the screen, and
// above the cursor row when below it would pass the view's bottom. y is
// the offset already one below the cell.
ScreenPoint Place(const ScreenRect& view, int x, int y, int rowHeight, ScreenSize dialog, ScreenSize screen);
// The line step find moves to: the last line whose start step is not
// above the step, the step limited to the used steps first.
std::uint16_t TargetLine(const model::CUserPro& program, int step);

} // namespace workbench::step_find

#pragma once
// The step find dialog's rules without its window: which texts its field
// takes, the number it reads from one, and where it opens.

#include "workbench/LadderInsInput.h"

#include <string>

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

} // namespace workbench::step_find

#pragma once
// Paints a CRangeSlider into its control through a memory bitmap, so the
// bar and both thumbs reach the screen in one copy.

#include "curve/RangeSlider.h"

class wxDC;

namespace curve {

// Nothing unless the slider is visible.
void PaintRangeSlider(wxDC& target, const CRangeSlider& slider);

} // namespace curve

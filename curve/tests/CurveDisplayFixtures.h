#pragma once
// Curve files made in memory for the display, settings and list tests.

#include "curve/CurveDisplay.h"
#include "curve/CurveFile.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace curve::testing {

// A display loaded from a file of `words` from D`start`, with a plot of
// w x h pixels and sliders 218 x 20.
inline CurveDisplay LoadedDisplay(std::uint16_t start, const std::vector<std::uint16_t>& words,
                                  bool hex = false, bool wide = false, int w = 300, int h = 200)
{
    CurveDisplay d;
    if (d.LoadText(CurveFile::Format(start, words, hex, wide)) != CurveFile::ReadResult::kOk) {
        throw std::logic_error("fixture file refused");
    }
    d.SetPlotSize(w, h);
    for (int s = 0; s < slider::kCount; ++s) {
        d.SetSliderControl(s, 218, 20, Rgb{240, 240, 240});
    }
    return d;
}

// Registers counting up from `first`.
inline std::vector<std::uint16_t> Ramp(int n, int first = 0)
{
    std::vector<std::uint16_t> words(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        words[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(first + i);
    }
    return words;
}

} // namespace curve::testing

#pragma once
// The curve settings ("曲线参数配置") of one display: how many curves, point
// by point or by area, each curve's width and radix, and how many samples
// each curve gets from the block's registers. Works on a copy; Apply writes
// it into the display, which then rebuilds its curves.

#include "curve/CurveDisplay.h"

#include <array>
#include <cstdint>
#include <string>

namespace curve {

class CurveSettings {
public:
    explicit CurveSettings(const CurveDisplay& target);

    int RegisterSamples() const { return n_; }
    int CurveCount() const { return curveCount_; }
    int Selected() const { return selected_; }
    std::uint8_t Method() const { return method_; }
    std::uint8_t Width(int k) const { return widths_.at(static_cast<std::size_t>(k)); }
    std::uint8_t Radix(int k) const { return radixes_.at(static_cast<std::size_t>(k)); }
    int Samples(int k) const { return samples_.at(static_cast<std::size_t>(k)); }

    // Shares the registers among the curves by weight (16-bit 1, 32-bit 2);
    // the remainder goes one sample at a time from curve A on, and stops at a
    // 32-bit curve when a single register is left.
    void SplitSamples();

    // Reactions of the dialog's controls (k, count 1..4; choices 0 or 1).
    void SetCurveCount(int count);
    void SelectCurve(int k);
    void SetWidth(std::uint8_t width);
    void SetRadix(std::uint8_t radix);
    void SetMethod(std::uint8_t method);

    // "确定": curve count, method and the settings of the curves up to the
    // count; curves beyond it keep theirs.
    void Apply(CurveDisplay& target) const;

    std::string RegisterSamplesText() const;
    std::string CurveSamplesText() const;

private:
    int n_ = 0;
    int curveCount_ = 1;
    int selected_ = 0;
    std::uint8_t method_ = method::kPointByPoint;
    std::array<std::uint8_t, kMaxCurves> widths_{};
    std::array<std::uint8_t, kMaxCurves> radixes_{};
    std::array<int, kMaxCurves> samples_{};
};

} // namespace curve

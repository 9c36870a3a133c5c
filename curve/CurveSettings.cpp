/*
 * Edits curve settings away from the display they came from. The constructor copies the display's
 * values and then splits the registers afresh. A new curve count or a changed width runs the split
 * again, while radix and method leave it alone. Setters for width and radix act on the selected
 * curve, so SelectCurve comes first.
 */
#include "curve/CurveSettings.h"

#include "curve/GrafelText.h"
#include "curve/TextFormat.h"

#include <stdexcept>

namespace curve {

CurveSettings::CurveSettings(const CurveDisplay& target)
    : n_(target.RegisterCount()), curveCount_(target.CurveCount()), method_(target.Method())
{
    for (std::size_t k = 0; k < target.Curves().size(); ++k) {
        widths_[k] = target.Curves()[k].width;
        radixes_[k] = target.Curves()[k].radix;
        samples_[k] = target.Curves()[k].sampleCount;
    }
    // Replaces the sample counts just copied for the curves in use; those beyond the count keep
    // the display's.
    SplitSamples();
}

void CurveSettings::SplitSamples()
{
    auto weight = [&](int k) { return widths_[static_cast<std::size_t>(k)] == width::k32 ? 2 : 1; };
    // The count must be at least 1 here, or total would be 0 and the divisions below would fail.
    int total = 0;
    for (int k = 0; k < curveCount_; ++k) {
        total += weight(k);
    }
    for (int k = 0; k < curveCount_; ++k) {
        samples_[static_cast<std::size_t>(k)] = n_ / total;
    }
    // With 10 registers and widths 16, 32, 16, total is 4: each curve starts with 2 samples and
    // rest is 2. The first curve takes one, the second needs two, so the split ends at 3, 2, 2
    // with one register unused.
    int rest = n_ % total;
    for (int k = 0; k < curveCount_ && rest > 0; ++k) {
        if (weight(k) == 2 && rest == 1) {
            break; // the last register has no partner
        }
        ++samples_[static_cast<std::size_t>(k)];
        rest -= weight(k);
    }
}

void CurveSettings::SetCurveCount(int count)
{
    if (count < 1 || count > kMaxCurves) {
        throw std::out_of_range("CurveSettings::SetCurveCount");
    }
    curveCount_ = count;
    if (selected_ >= count) {
        selected_ = 0;
    }
    SplitSamples();
}

void CurveSettings::SelectCurve(int k)
{
    if (k < 0 || k >= curveCount_) {
        throw std::out_of_range("CurveSettings::SelectCurve");
    }
    selected_ = k;
}

void CurveSettings::SetWidth(std::uint8_t width)
{
    if (widths_[static_cast<std::size_t>(selected_)] != width) {
        widths_[static_cast<std::size_t>(selected_)] = width;
        SplitSamples();
    }
}

void CurveSettings::SetRadix(std::uint8_t radix)
{
    radixes_[static_cast<std::size_t>(selected_)] = radix;
}

void CurveSettings::SetMethod(std::uint8_t method)
{
    method_ = method;
}

void CurveSettings::Apply(CurveDisplay& target) const
{
    target.SetLayout(curveCount_, method_);
    for (int k = 0; k < curveCount_; ++k) {
        const auto i = static_cast<std::size_t>(k);
        target.SetCurveFormat(k, widths_[i], radixes_[i], static_cast<std::uint16_t>(samples_[i]));
    }
}

std::string CurveSettings::RegisterSamplesText() const
{
    return FormatText(text::kRegisterSamplesFormat, n_);
}

std::string CurveSettings::CurveSamplesText() const
{
    return FormatText(text::kCurveSamplesFormat, samples_[static_cast<std::size_t>(selected_)]);
}

} // namespace curve

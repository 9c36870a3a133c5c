// The curve settings: how the registers are shared among the curves and what
// OK writes into the display.

#include "curve/CurveSettings.h"
#include "curve/GrafelText.h"
#include "curve/tests/CurveDisplayFixtures.h"

#include <gtest/gtest.h>

#include <array>

namespace curve {
namespace {

using testing::LoadedDisplay;
using testing::Ramp;

// A format with its one "%d" replaced.
std::string Formatted(const char* format, const char* number)
{
    std::string s = format;
    // The format must contain "%d". Without it find returns npos and replace throws
    // std::out_of_range.
    return s.replace(s.find("%d"), 2, number);
}

struct SplitCase {
    const char* name;
    int n;
    std::vector<std::uint8_t> widths; // one per curve
    std::array<int, 4> samples;
};

class SplitSamples : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSamples, SharesTheRegistersByWeight)
{
    const SplitCase& c = GetParam();
    CurveDisplay d = LoadedDisplay(0, Ramp(c.n));
    CurveSettings s(d);
    // The count comes first, because SelectCurve throws for an index that is not below it.
    s.SetCurveCount(static_cast<int>(c.widths.size()));
    for (std::size_t k = 0; k < c.widths.size(); ++k) {
        s.SelectCurve(static_cast<int>(k));
        // SetWidth acts on the selected curve, so each width needs its own selection before it.
        s.SetWidth(c.widths[k]);
    }
    for (std::size_t k = 0; k < c.widths.size(); ++k) {
        EXPECT_EQ(s.Samples(static_cast<int>(k)), c.samples[k]) << "curve " << k;
    }
    int used = 0;
    for (std::size_t k = 0; k < c.widths.size(); ++k) {
        // A 32-bit sample takes two registers. The sum may stay below n, since a rest too small
        // for the next curve is left over, but it must not exceed n.
        used += s.Samples(static_cast<int>(k)) * (c.widths[k] == width::k32 ? 2 : 1);
    }
    EXPECT_LE(used, c.n);
}

constexpr std::uint8_t k16 = width::k16;
constexpr std::uint8_t k32 = width::k32;

// Let S be the sum of the weights, 1 for 16 bits and 2 for 32. Each curve gets n / S samples, then
// the remainder gives one more sample per curve from A on, until a curve needs more than is left.
// For 14 registers and weights 1, 2, 1, 2, S is 6, each curve gets 2 and 2 registers remain. A
// takes one; B needs two, so the sharing stops there, although C would need only one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitSamples,
    ::testing::Values(SplitCase{"Two16BitOf100", 100, {k16, k16}, {50, 50, 0, 0}},
                      SplitCase{"One32BitOf100", 100, {k32}, {50, 0, 0, 0}},
                      // S = 3, r = 1 stops at A: one register stays unused.
                      SplitCase{"StopsAtA32Bit", 100, {k32, k16}, {33, 33, 0, 0}},
                      SplitCase{"A16B32Of10", 10, {k16, k32}, {4, 3, 0, 0}},
                      SplitCase{"Two32BitOf10", 10, {k32, k32}, {3, 2, 0, 0}},
                      SplitCase{"RemainderPastA", 11, {k16, k16, k32}, {3, 3, 2, 0}},
                      SplitCase{"StopsAtLater32Bit", 14, {k16, k32, k16, k32}, {3, 2, 2, 2}},
                      SplitCase{"TwoRegistersFourCurves", 2, {k16, k16, k16, k16}, {1, 1, 0, 0}},
                      SplitCase{"FullBlockFourCurves", 8000, {k32, k16, k32, k16}, {1334, 1333, 1333, 1333}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CurveSettings, OpensOnTheDisplaysData)
{
    CurveDisplay d = LoadedDisplay(100, Ramp(50), true, true);
    CurveSettings s(d);
    EXPECT_EQ(s.RegisterSamples(), 50);
    EXPECT_EQ(s.RegisterSamplesText(), Formatted(text::kRegisterSamplesFormat, "50"));
    EXPECT_EQ(s.CurveCount(), 1);
    EXPECT_EQ(s.Width(0), width::k32);
    // Index 3 is beyond the count of 1, yet it already has the data's radix.
    EXPECT_EQ(s.Radix(3), radix::kHex);
    // 50 registers at two to a 32-bit sample give 25.
    EXPECT_EQ(s.Samples(0), 25);
    EXPECT_EQ(s.Selected(), 0);
}

TEST(CurveSettings, FewerCurvesSelectCurveAWhenTheSelectedOneIsGone)
{
    CurveDisplay d = LoadedDisplay(0, Ramp(100));
    CurveSettings s(d);
    s.SetCurveCount(4);
    s.SelectCurve(3);
    s.SetCurveCount(2);
    EXPECT_EQ(s.Selected(), 0);
    s.SelectCurve(1);
    s.SetCurveCount(3);
    // Curve 1 still exists among three curves, so the selection stays.
    EXPECT_EQ(s.Selected(), 1);
    EXPECT_THROW(s.SelectCurve(3), std::out_of_range);
    EXPECT_THROW(s.SetCurveCount(5), std::out_of_range);
}

TEST(CurveSettings, OkWritesTheCurvesUpToTheCount)
{
    CurveDisplay d = LoadedDisplay(0, Ramp(100));
    // The odd value 17 is set on the fourth curve before the settings open, so the last check can
    // tell whether Apply touched a curve beyond the count.
    d.SetCurveFormat(3, d.CurveAt(3).width, radix::kHex, 17);
    CurveSettings s(d);
    s.SetCurveCount(2);
    s.SetMethod(method::kByArea);
    s.SelectCurve(1);
    s.SetRadix(radix::kHex);
    s.SetWidth(width::k32);
    EXPECT_EQ(s.CurveSamplesText(), Formatted(text::kCurveSamplesFormat, "33"));
    s.Apply(d);
    EXPECT_EQ(d.CurveCount(), 2);
    EXPECT_EQ(d.Method(), method::kByArea);
    // The weights are 1 and 2, so 100 / 3 gives 33 samples each and leaves one register, which A
    // can use: 34 + 2 * 33 = 100.
    EXPECT_EQ(d.CurveAt(0).sampleCount, 34);
    EXPECT_EQ(d.CurveAt(1).sampleCount, 33);
    EXPECT_EQ(d.CurveAt(1).width, width::k32);
    EXPECT_EQ(d.CurveAt(1).radix, radix::kHex);
    EXPECT_EQ(d.CurveAt(3).sampleCount, 17); // beyond the count: kept
}

} // namespace
} // namespace curve

// The display's data and algorithms: registers into curves, bands, the
// extremes, the pixel look-up, the value texts, the buttons, the zoom to the
// auxiliary lines, the curve points and curves without samples.

#include "curve/CurveSettings.h"
#include "curve/GrafelText.h"
#include "curve/TextFormat.h"
#include "curve/tests/CurveDisplayFixtures.h"

#include <gtest/gtest.h>

namespace curve {
namespace {

using testing::LoadedDisplay;
using testing::Ramp;

// Curves as the settings dialog would set them, then built.
void Configure(CurveDisplay& d, std::uint8_t samplingMethod, const std::vector<std::uint8_t>& widths)
{
    // The number of widths sets the number of curves. A width goes to the selected curve, so
    // SelectCurve comes before SetWidth, and BuildCurves runs last because it must see the applied
    // settings.
    CurveSettings s(d);
    s.SetCurveCount(static_cast<int>(widths.size()));
    s.SetMethod(samplingMethod);
    for (std::size_t k = 0; k < widths.size(); ++k) {
        s.SelectCurve(static_cast<int>(k));
        s.SetWidth(widths[k]);
    }
    s.Apply(d);
    d.BuildCurves();
}

// Stops at sampleCount, the number of valid entries in samples. For a 32-bit curve the register
// listed is the first of the pair.
std::vector<int> Registers(const Curve& c)
{
    std::vector<int> regs;
    for (std::size_t i = 0; i < c.sampleCount; ++i) {
        regs.push_back(c.samples[i].reg);
    }
    return regs;
}

std::vector<int> Sequence(int first, int step, int count)
{
    std::vector<int> v;
    for (int i = 0; i < count; ++i) {
        v.push_back(first + i * step);
    }
    return v;
}

TEST(CurveDisplay, OpensWithOneCurveOverTheBlock)
{
    // Fifty registers read as 32-bit pairs give 25 samples. The file's radix and width reach all
    // curves, including those not yet in use.
    CurveDisplay d = LoadedDisplay(100, Ramp(50), true, true);
    EXPECT_EQ(d.FirstRegister(), 100);
    EXPECT_EQ(d.LastRegister(), 149);
    EXPECT_EQ(d.CurveCount(), 1);
    EXPECT_EQ(d.CurveAt(0).sampleCount, 25);
    for (const Curve& c : d.Curves()) {
        EXPECT_EQ(c.radix, radix::kHex);
        EXPECT_EQ(c.width, width::k32);
    }
    EXPECT_EQ(d.CurveAt(0).colour, (Rgb{255, 255, 0}));
    EXPECT_EQ(d.CurveAt(1).colour, (Rgb{255, 255, 255}));
    EXPECT_EQ(d.CurveAt(2).colour, (Rgb{0, 0, 255}));
    EXPECT_EQ(d.CurveAt(3).colour, (Rgb{255, 0, 0}));
}

TEST(CurveDisplay, PointByPointTakesRegistersInTurn)
{
    CurveDisplay d = LoadedDisplay(100, Ramp(100, 7));
    Configure(d, method::kPointByPoint, {width::k16, width::k16});
    EXPECT_EQ(Registers(d.CurveAt(0)), Sequence(100, 2, 50));
    EXPECT_EQ(Registers(d.CurveAt(1)), Sequence(101, 2, 50));
    // Sample 3 of the second curve is D107, and the ramp starts with 7 at D100, so its value is
    // 14.
    EXPECT_EQ(d.CurveAt(1).samples[3].value, 7 + 7);

    // A 32-bit and a 16-bit curve: stride 3.
    Configure(d, method::kPointByPoint, {width::k32, width::k16});
    // One sample of each curve takes 2 + 1 registers, so 100 registers give 33 rounds and D199 is
    // left over.
    EXPECT_EQ(Registers(d.CurveAt(0)), Sequence(100, 3, 33));
    EXPECT_EQ(Registers(d.CurveAt(1)), Sequence(102, 3, 33));
    // The first register of a pair is the low word: D103 holds 10 and D104 holds 11, which makes
    // 10 + 65536 * 11 = 720906.
    EXPECT_EQ(d.CurveAt(0).samples[1].value, (7 + 3) + 65536 * (7 + 4));
}

TEST(CurveDisplay, ByAreaTakesRegistersInRuns)
{
    CurveDisplay d = LoadedDisplay(100, Ramp(100));
    Configure(d, method::kByArea, {width::k16, width::k16});
    EXPECT_EQ(Registers(d.CurveAt(0)), Sequence(100, 1, 50));
    EXPECT_EQ(Registers(d.CurveAt(1)), Sequence(150, 1, 50));

    Configure(d, method::kByArea, {width::k16, width::k32, width::k16});
    // S = 4: 25 samples each; B's pairs follow A's 25 registers.
    EXPECT_EQ(Registers(d.CurveAt(0)), Sequence(100, 1, 25));
    // The pairs step by two registers and fill D125 to D174, which is why the third curve begins
    // at D175.
    EXPECT_EQ(Registers(d.CurveAt(1)), Sequence(125, 2, 25));
    EXPECT_EQ(Registers(d.CurveAt(2)), Sequence(175, 1, 25));
}

TEST(CurveDisplay, CurvesLieInEqualBands)
{
    CurveDisplay d = LoadedDisplay(0, Ramp(90), false, false, 300, 200);
    Configure(d, method::kPointByPoint, {width::k16, width::k16, width::k16});
    for (int k = 0; k < 3; ++k) {
        // 200 / 3 is cut to 66, so the bands end at 198 and the last two pixel rows stay unused.
        EXPECT_EQ(d.CurveAt(k).bandHeight, 66);
        EXPECT_EQ(d.CurveAt(k).bandTop, 66 * k);
        // Range and window ends are inclusive: 30 samples per curve end at index 29.
        EXPECT_EQ(d.CurveAt(k).rangeEnd, 29);
        EXPECT_EQ(d.CurveAt(k).windowEnd, 29);
    }
    EXPECT_EQ(d.LeftLine(), 0);
    // The right line starts one past the plot width of 300, the x at which the last sample is
    // drawn.
    EXPECT_EQ(d.RightLine(), 301);
}

TEST(CurveDisplay, ExtremesSkipExcludedRegistersAndFirstOccurrenceWins)
{
    //                 D0  D1  D2  D3  D4  D5  D6   D7
    CurveDisplay d = LoadedDisplay(0, {5, 9, 1, 9, 1, 50, 0xFFFF, 3});
    d.BuildCurves();
    EXPECT_EQ(d.CurveAt(0).maxIndex, 5);
    EXPECT_EQ(d.CurveAt(0).minIndex, 6); // -1 as a signed decimal value
    // The same registers rank differently as unsigned hex: 0xFFFF turns from the minimum into the
    // maximum. FindMinMax is called again after a change of format or exclusion so that the stored
    // indices follow.
    d.SetCurveFormat(0, width::k16, radix::kHex, d.CurveAt(0).sampleCount);
    d.FindMinMax(0);
    EXPECT_EQ(d.CurveAt(0).maxIndex, 6); // 0xFFFF unsigned
    EXPECT_EQ(d.CurveAt(0).minIndex, 2);
    d.SetInCurve(5, false);
    d.SetInCurve(6, false);
    d.FindMinMax(0);
    // With D5 and D6 out, the value 9 is left at both D1 and D3, and the lower index is kept.
    EXPECT_EQ(d.CurveAt(0).maxIndex, 1);
    EXPECT_EQ(d.CurveAt(0).minIndex, 2);

    // A 32-bit sample counts only with both its registers.
    CurveDisplay w = LoadedDisplay(0, {1, 0, 9, 0, 4, 0}, false, true);
    w.BuildCurves();
    EXPECT_EQ(w.CurveAt(0).maxIndex, 1);
    // D3 is the high half of the second sample, so the 9 drops out although D2 is still included,
    // and the 4 at index 2 becomes the maximum.
    w.SetInCurve(3, false);
    w.FindMinMax(0);
    EXPECT_EQ(w.CurveAt(0).maxIndex, 2);
    EXPECT_EQ(w.CurveAt(0).minIndex, 0);
    // Nothing left in the range: the indices stay.
    for (std::size_t reg = 0; reg < kRegisterCount; ++reg) {
        w.SetInCurve(reg, false);
    }
    w.FindMinMax(0);
    EXPECT_EQ(w.CurveAt(0).maxIndex, 2);
}

TEST(CurveDisplay, DensityText)
{
    CurveDisplay d = LoadedDisplay(0, Ramp(3001), false, false, 300, 200);
    d.BuildCurves();
    // Density counts the steps between samples per pixel, not the samples: (3001 - 1) / 300 = 10.
    EXPECT_EQ(d.ShowValueText(0).density, FormatText(text::kDensityFormat, 10.0));
    d.RangeEndBack(); // 0..2999: 9.9967
    EXPECT_FLOAT_EQ(d.CurveAt(0).density, 2999.0F / 300.0F);
    // The stored density is now 2999 / 300, but the text rounds it to the same figure as before.
    EXPECT_EQ(d.ShowValueText(0).density, FormatText(text::kDensityFormat, 10.0));
}

TEST(CurveDisplay, SampleAtPixelLooksFivePixelsAround)
{
    // 31 samples over 300 pixels: density 0.1, sample i at x = 10 i.
    CurveDisplay d = LoadedDisplay(0, Ramp(31), false, false, 300, 200);
    d.BuildCurves();
    EXPECT_EQ(d.SampleAtPixel(0, 0), 0);
    EXPECT_EQ(d.SampleAtPixel(0, 14), 1);
    EXPECT_EQ(d.SampleAtPixel(0, 15), 1); // 1.5 -> 1, back at 10: 5 away
    EXPECT_EQ(d.SampleAtPixel(0, 16), kNoSample);
    // The look-up rounds down and does not try the next sample: 19 * 0.1 gives sample 1 at x = 10,
    // 9 pixels away, although sample 2 lies just one pixel to the right.
    EXPECT_EQ(d.SampleAtPixel(0, 19), kNoSample);
    EXPECT_EQ(d.SampleAtPixel(0, 300), 30);
    // 30.1 is cut to 30, whose x of 300 is one pixel away, so the right line in its starting place
    // still finds the last sample.
    EXPECT_EQ(d.SampleAtPixel(0, 301), 30);
    d.SetInCurve(1, false);
    // An excluded sample gives no result, and no neighbour is taken in its place.
    EXPECT_EQ(d.SampleAtPixel(0, 14), kNoSample);

    // Dense curves: 3001 samples, density 10; x' = i / 10 is x itself.
    CurveDisplay dense = LoadedDisplay(0, Ramp(3001), false, false, 300, 200);
    dense.BuildCurves();
    EXPECT_EQ(dense.SampleAtPixel(0, 7), 70);
    EXPECT_EQ(dense.SampleAtPixel(0, 301), kNoSample); // sample 3010 does not exist

    // Sparse: 3 samples over 300 pixels, density 2/300: a line finds the
    // sample at or left of it, and only up to 5 pixels away from it.
    CurveDisplay sparse = LoadedDisplay(0, Ramp(3), false, false, 300, 200);
    sparse.BuildCurves();
    EXPECT_EQ(sparse.SampleAtPixel(0, 4), 0);
    EXPECT_EQ(sparse.SampleAtPixel(0, 60), kNoSample);
    // 152 * 2 / 300 is 1.01, so sample 1 at x = 150 is found, 2 pixels away. At 146 the result is
    // cut to 0, and sample 0 is 146 pixels away.
    EXPECT_EQ(sparse.SampleAtPixel(0, 152), 1);
    EXPECT_EQ(sparse.SampleAtPixel(0, 154), 1);
    EXPECT_EQ(sparse.SampleAtPixel(0, 156), kNoSample);
    EXPECT_EQ(sparse.SampleAtPixel(0, 146), kNoSample);
}

TEST(CurveDisplay, OneSampleRangeHasNoPixel)
{
    CurveDisplay d = LoadedDisplay(0, Ramp(1));
    d.BuildCurves();
    // A range of one sample has no steps, so its density is 0 and no pixel can be turned into a
    // sample. The zoom to the lines and the line texts, which need that look-up, then have nothing
    // to work on.
    EXPECT_EQ(d.CurveAt(0).density, 0.0F);
    for (int x : {0, 1, 150, 301}) {
        EXPECT_EQ(d.SampleAtPixel(0, x), kNoSample) << x;
    }
    EXPECT_FALSE(d.LineArea());
    EXPECT_EQ(d.ShowValueText(0).left, text::kLeftNone);
}

// One display form and the exact texts expected for it; the same four registers are used for every
// form.
struct TextCase {
    const char* name;
    bool hex;
    bool wide;
    const char* minimum;
    const char* maximum;
    const char* left;
    const char* right;
};

class ValueTexts4 : public ::testing::TestWithParam<TextCase> {};

TEST_P(ValueTexts4, ShowEachForm)
{
    const TextCase& c = GetParam();
    // D10..D13: 0x0001 0xFFFF 0x0002 0x8000.
    CurveDisplay d = LoadedDisplay(10, {0x0001, 0xFFFF, 0x0002, 0x8000}, c.hex, c.wide);
    d.BuildCurves();
    const ValueTexts t = d.ShowValueText(0);
    EXPECT_EQ(t.name, text::kCurveA);
    EXPECT_EQ(t.minimum, c.minimum);
    EXPECT_EQ(t.maximum, c.maximum);
    EXPECT_EQ(t.left, c.left);
    EXPECT_EQ(t.right, c.right);
}

// "最小值:" etc. in GBK, followed by the values.
#define MIN_ "\xd7\xee\xd0\xa1\xd6\xb5:"
#define MAX_ "\xd7\xee\xb4\xf3\xd6\xb5:"
#define LEFT_ "\xd7\xf3\xb8\xa8\xd6\xfa\xcf\xdf:\xca\xfd\xd6\xb5:"
#define RIGHT_ "\xd3\xd2\xb8\xa8\xd6\xfa\xcf\xdf:\xca\xfd\xd6\xb5:"
// Adjacent literals are joined by the compiler, so a text is put together from label, value, REG_
// and register name. The colon also ends the last hex escape, which would otherwise take in any
// hex digit that followed it in the same literal.
#define REG_ ",\xbc\xc4\xb4\xe6\xc6\xf7:"

// Signedness decides the extremes: 0x8000 is the minimum in decimal, while 0xFFFF is the maximum
// in hex. 32-bit texts name the first register of the pair, marked (L).
INSTANTIATE_TEST_SUITE_P(
    Forms, ValueTexts4,
    ::testing::Values(TextCase{"Decimal16", false, false, MIN_ "-32768" REG_ "D13", MAX_ "2" REG_ "D12",
                               LEFT_ "1" REG_ "D10", RIGHT_ "-32768" REG_ "D13"},
                      TextCase{"Hex16", true, false, MIN_ "0x0001" REG_ "D10", MAX_ "0xFFFF" REG_ "D11",
                               LEFT_ "0x0001" REG_ "D10", RIGHT_ "0x8000" REG_ "D13"},
                      TextCase{"Decimal32", false, true, MIN_ "-2147483646" REG_ "D12(L)",
                               MAX_ "-65535" REG_ "D10(L)", LEFT_ "-65535" REG_ "D10(L)",
                               RIGHT_ "-2147483646" REG_ "D12(L)"},
                      TextCase{"Hex32", true, true, MIN_ "0x80000002" REG_ "D12(L)",
                               MAX_ "0xFFFF0001" REG_ "D10(L)", LEFT_ "0xFFFF0001" REG_ "D10(L)",
                               RIGHT_ "0x80000002" REG_ "D12(L)"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CurveDisplay, LineButtonsStopAtTheEdgesAndEachOther)
{
    CurveDisplay d = LoadedDisplay(0, Ramp(31));
    d.BuildCurves();
    d.LeftLineLeft();
    EXPECT_EQ(d.LeftLine(), 0);
    d.RightLineRight();
    EXPECT_EQ(d.RightLine(), 301);
    d.RightLineLeft();
    EXPECT_EQ(d.RightLine(), 300);
    EXPECT_EQ(d.Slider(slider::kLines).GetUpper(), 300);
    // More presses than the 300 pixels available, to prove that the line stops rather than passes.
    for (int i = 0; i < 400; ++i) {
        d.LeftLineRight();
    }
    EXPECT_EQ(d.LeftLine(), 300); // may meet the right line, not pass it
    d.RightLineLeft();
    EXPECT_EQ(d.RightLine(), 300);
    EXPECT_EQ(d.Slider(slider::kLines).GetLower(), 300);
}

TEST(CurveDisplay, RangeButtonsMoveEveryCurveWithinItsWindow)
{
    CurveDisplay d = LoadedDisplay(0, Ramp(30));
    Configure(d, method::kByArea, {width::k16, width::k16});
    d.RangeStartBack();
    EXPECT_EQ(d.CurveAt(0).rangeStart, 0);
    d.RangeStartForward();
    d.RangeStartForward();
    EXPECT_EQ(d.CurveAt(0).rangeStart, 2);
    EXPECT_EQ(d.CurveAt(1).rangeStart, 2);
    EXPECT_EQ(d.Slider(slider::kArea).GetLower(), 2);
    // On a rising ramp the minimum is the first sample in range, so index 2 shows that the
    // extremes were searched again for the curve that is not selected as well.
    EXPECT_EQ(d.CurveAt(1).minIndex, 2);
    for (int i = 0; i < 30; ++i) {
        d.RangeEndBack();
    }
    EXPECT_EQ(d.CurveAt(0).rangeEnd, 2); // not below the start
    d.RangeEndForward();
    EXPECT_EQ(d.CurveAt(0).rangeEnd, 3);
    EXPECT_EQ(d.Slider(slider::kArea).GetUpper(), 3);
    for (int i = 0; i < 30; ++i) {
        d.RangeEndForward();
    }
    // 30 registers over two curves leave 15 samples each, so the end stops at index 14, the end of
    // the window.
    EXPECT_EQ(d.CurveAt(0).rangeEnd, 14);
}

TEST(CurveDisplay, BandButtonsStayInThePlot)
{
    CurveDisplay d = LoadedDisplay(0, Ramp(30), false, false, 300, 200);
    Configure(d, method::kByArea, {width::k16, width::k16});
    d.SelectCurve(1); // band 100..200
    d.BandBottomDown();
    EXPECT_EQ(d.CurveAt(1).bandHeight, 100); // already at H
    d.BandTopUp();
    EXPECT_EQ(d.CurveAt(1).bandTop, 99);
    // Moving the top keeps the bottom in place: 99 + 101 is still 200.
    EXPECT_EQ(d.CurveAt(1).bandHeight, 101);
    EXPECT_EQ(d.Slider(slider::kAmplitude).GetLower(), 99);
    d.SelectCurve(0); // band 0..100: the top cannot go up from 0
    d.BandTopUp();
    EXPECT_EQ(d.CurveAt(0).bandTop, 0);
    d.BandTopDown();
    d.BandTopDown();
    EXPECT_EQ(d.CurveAt(0).bandTop, 2);
    // From 2 the button goes to 1 and stops there, so a top that has left 0 does not return to it
    // by this button. The bottom stays at 100, giving a height of 99.
    d.BandTopUp();
    d.BandTopUp(); // not above 1
    EXPECT_EQ(d.CurveAt(0).bandTop, 1);
    EXPECT_EQ(d.CurveAt(0).bandHeight, 99);
    // More presses than the 99 pixels of height, so the height must stop at 0 instead of going
    // negative.
    for (int i = 0; i < 120; ++i) {
        d.BandBottomUp();
    }
    EXPECT_EQ(d.CurveAt(0).bandHeight, 0);
    d.BandTopDown(); // no height left
    EXPECT_EQ(d.CurveAt(0).bandTop, 1);
    // The upper thumb stands at top plus height, here 1 + 0.
    EXPECT_EQ(d.Slider(slider::kAmplitude).GetUpper(), 1);
}

TEST(CurveDisplay, LineAreaZoomsEveryCurveToTheLines)
{
    CurveDisplay d = LoadedDisplay(0, Ramp(62));
    Configure(d, method::kByArea, {width::k16, width::k16}); // 31 samples each, density 0.1
    for (int i = 0; i < 50; ++i) {
        d.LeftLineRight();
    }
    // The right line starts at 301, so 101 presses bring it to 200; with density 0.1 the lines
    // then stand on samples 5 and 20.
    for (int i = 0; i < 101; ++i) {
        d.RightLineLeft();
    }
    ASSERT_EQ(d.SampleAtPixel(0, 50), 5);
    ASSERT_EQ(d.SampleAtPixel(0, 200), 20);
    EXPECT_TRUE(d.LineArea());
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(d.CurveAt(k).rangeStart, 5);
        EXPECT_EQ(d.CurveAt(k).rangeEnd, 20);
    }
    EXPECT_EQ(d.CurveAt(1).minIndex, 5);
    // The lines go back to the plot's edges, which now show the samples they had marked.
    EXPECT_EQ(d.LeftLine(), 0);
    EXPECT_EQ(d.RightLine(), 301);
    EXPECT_EQ(d.Slider(slider::kArea).GetLower(), 5);
    EXPECT_EQ(d.Slider(slider::kArea).GetUpper(), 20);
    // The slider still spans the whole window after the zoom, so the range can be widened again.
    EXPECT_EQ(d.Slider(slider::kArea).GetMinimum(), 0);

    // A line over an excluded sample: nothing changes.
    d.SetInCurve(5, false);
    d.RightLineLeft();
    EXPECT_FALSE(d.LineArea());
    EXPECT_EQ(d.CurveAt(0).rangeStart, 5);
    EXPECT_EQ(d.RightLine(), 300);
}

TEST(CurveDisplay, PointsFillTheBandFromMaximumToMinimum)
{
    CurveDisplay d = LoadedDisplay(0, {10, 30, 20, 0xFFFF, 40}, false, false, 300, 200);
    d.BuildCurves();
    // -1 is the minimum, 40 the maximum; D3 sits at the bottom.
    const std::vector<PlotPoint> points = d.CurvePoints(0);
    ASSERT_EQ(points.size(), 5u);
    // The values span 41, from -1 to 40. For 10 the height is 11 * 200 / 41 = 53 in whole pixels,
    // so y is 148; the added 1 shifts the points by one pixel in both directions.
    EXPECT_EQ(points[0], (PlotPoint{1, 1 + 200 - (10 + 1) * 200 / 41}));
    EXPECT_EQ(points[3], (PlotPoint{226, 201}));
    EXPECT_EQ(points[4], (PlotPoint{301, 1}));
    // Excluded samples are left out and their neighbours joined.
    d.SetInCurve(2, false);
    EXPECT_EQ(d.CurvePoints(0).size(), 4u);
    // D3 moves up to place 2 in the list but keeps x = 226, because x comes from the sample's
    // index and not from its place among the points.
    EXPECT_EQ(d.CurvePoints(0)[2].x, 226);

    // With equal extremes the span is 0 and cannot be used as a divisor, so a flat curve is drawn
    // at half the band height.
    CurveDisplay flat = LoadedDisplay(0, {7, 7, 7}, false, false, 300, 200);
    Configure(flat, method::kPointByPoint, {width::k16});
    for (const PlotPoint& p : flat.CurvePoints(0)) {
        EXPECT_EQ(p.y, 1 + 100);
    }
    flat.SetHidden(true);
    EXPECT_TRUE(flat.CurvePoints(0).empty());
    EXPECT_EQ(flat.ShowValueText(0).minimum.empty(), false); // hiding keeps the texts
}

TEST(CurveDisplay, SelectedCurveIsDrawnLastOnTop)
{
    CurveDisplay d = LoadedDisplay(0, Ramp(40));
    Configure(d, method::kPointByPoint, {width::k16, width::k16, width::k16, width::k16});
    // The selected curve is added again at the end to cover the others. Curve 3 is already last,
    // so selecting it adds no repeat.
    EXPECT_EQ(d.DrawOrder(), (std::vector<int>{0, 1, 2, 3, 0}));
    d.SelectCurve(3);
    EXPECT_EQ(d.DrawOrder(), (std::vector<int>{0, 1, 2, 3}));
    d.SelectCurve(1);
    EXPECT_EQ(d.DrawOrder(), (std::vector<int>{0, 1, 2, 3, 1}));
}

TEST(CurveDisplay, CurvesWithoutSamplesAreLeftAlone)
{
    CurveDisplay d = LoadedDisplay(500, {3, 9});
    // Two registers cannot supply four curves, and the third is left with no samples.
    Configure(d, method::kPointByPoint, {width::k16, width::k16, width::k16, width::k16});
    EXPECT_EQ(d.CurveAt(2).sampleCount, 0);
    EXPECT_TRUE(d.CurvePoints(2).empty());
    EXPECT_EQ(d.SampleAtPixel(3, 0), kNoSample);
    d.SelectCurve(2);
    const ValueTexts t = d.ShowValueText(2);
    EXPECT_EQ(t.name, text::kCurveC);
    EXPECT_TRUE(t.minimum.empty());
    EXPECT_TRUE(t.maximum.empty());
    EXPECT_EQ(t.left, text::kLeftNone);
    EXPECT_EQ(t.right, text::kRightNone);
    // The copy is taken after the curve is selected, so the buttons that follow act on it. Drag is
    // called without BeginDrag, so it must change nothing either.
    const Curve before = d.CurveAt(2);
    d.BandTopDown();
    d.BandBottomUp();
    d.RangeEndForward();
    d.RangeStartForward();
    d.Drag({0, 100, 100});
    EXPECT_EQ(d.CurveAt(2).bandTop, before.bandTop);
    EXPECT_EQ(d.CurveAt(2).bandHeight, before.bandHeight);
    EXPECT_EQ(d.CurveAt(2).rangeEnd, before.rangeEnd);
    // Being empty does not remove a curve from the drawing order; its list of points is simply
    // empty.
    EXPECT_EQ(d.DrawOrder(), (std::vector<int>{0, 1, 2, 3, 2}));
}

TEST(CurveDisplay, DragsApplyTheSliderThatMoved)
{
    CurveDisplay d = LoadedDisplay(0, Ramp(201), false, false, 300, 200);
    Configure(d, method::kByArea, {width::k16});
    // Area slider: 218 wide, travel 200 for 0..200; the lower thumb at x 0..9.
    ASSERT_TRUE(d.BeginDrag({PlotPoint{-50, -50}, PlotPoint{2, 6}, PlotPoint{-50, -50}}));
    // Drag takes one x per slider and works from the distance to where the thumb was taken: 2 to
    // 52 is 50 pixels, or 50 samples at 200 samples over 200 pixels.
    EXPECT_EQ(d.Drag({0, 52, 0}), slider::kArea);
    EXPECT_EQ(d.CurveAt(0).rangeStart, 50);
    // The same position again means no slider has moved, which is reported as -1.
    EXPECT_EQ(d.Drag({0, 52, 0}), -1);
    d.EndDrag();
    EXPECT_FALSE(d.Dragging());
    // Lines slider: range 0..301 over 200 pixels.
    ASSERT_TRUE(d.BeginDrag({PlotPoint{215, 6}, PlotPoint{-50, -50}, PlotPoint{-50, -50}}));
    EXPECT_EQ(d.Drag({115, 0, 0}), slider::kLines);
    // 100 pixels to the left are worth 301 * 100 / 200 = 150 in whole numbers, so the line lands
    // on 151.
    EXPECT_EQ(d.RightLine(), 301 - 301 * 100 / 200);
    d.EndDrag();
    // Amplitude slider: 0..200; the upper thumb down to 100.
    ASSERT_TRUE(d.BeginDrag({PlotPoint{-50, -50}, PlotPoint{-50, -50}, PlotPoint{215, 6}}));
    EXPECT_EQ(d.Drag({0, 0, 115}), slider::kAmplitude);
    EXPECT_EQ(d.CurveAt(0).bandTop, 0);
    // The upper thumb sets the bottom of the band, so the top stays at 0 and the height becomes
    // 100.
    EXPECT_EQ(d.CurveAt(0).bandHeight, 100);
}

TEST(CurveDisplay, ResetBringsEveryViewBack)
{
    CurveDisplay d = LoadedDisplay(0, Ramp(60));
    Configure(d, method::kByArea, {width::k16, width::k16});
    // Range, band, line and hiding are each moved off their starting values first, so the checks
    // after ResetAll can tell a reset from a value that never changed.
    d.RangeStartForward();
    d.BandTopDown();
    d.LeftLineRight();
    d.SetHidden(true);
    d.ResetAll();
    EXPECT_EQ(d.CurveAt(0).rangeStart, 0);
    EXPECT_EQ(d.CurveAt(0).bandTop, 0);
    EXPECT_EQ(d.LeftLine(), 0);
    EXPECT_FALSE(d.CurveAt(0).hidden);
    EXPECT_FALSE(d.HideCheck());
}

} // namespace
} // namespace curve

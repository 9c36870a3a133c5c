// The register list: rows and headers, cells in both layouts and radixes,
// their colours, and the toggles a confirmed double-click makes.

#include "curve/RegisterList.h"
#include "curve/GrafelText.h"
#include "curve/tests/CurveDisplayFixtures.h"

#include <gtest/gtest.h>

namespace curve {
namespace {

using testing::LoadedDisplay;
using testing::Ramp;

TEST(RegisterList, TwentyFiveRegistersIn16BitRows)
{
    std::vector<std::uint16_t> words = Ramp(25, 1);
    words[0] = 0xFFFF;
    CurveDisplay d = LoadedDisplay(100, words);
    RegisterList list(d);
    EXPECT_EQ(list.Width(), width::k16);
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_EQ(list.ColumnCount(), 11);
    EXPECT_EQ(list.ColumnWidth(0), 44);
    EXPECT_EQ(list.ColumnWidth(10), 50);
    EXPECT_EQ(list.HeaderText(0, 1), "+0");
    EXPECT_EQ(list.HeaderText(0, 10), "+9");
    EXPECT_EQ(list.HeaderText(1, 0), "D100");
    EXPECT_EQ(list.HeaderText(3, 0), "D120");
    EXPECT_EQ(list.HeaderText(0, 0), "");
    EXPECT_EQ(list.CellAt(1, 1).text, "-1");
    EXPECT_EQ(list.CellAt(1, 2).text, "2");
    EXPECT_EQ(list.CellAt(3, 5).text, "25");
    EXPECT_TRUE(list.CellAt(3, 5).filled);
    EXPECT_FALSE(list.CellAt(3, 6).filled);
    EXPECT_EQ(list.CellAt(3, 6).text, "");
    list.SetRadix(radix::kHex);
    EXPECT_EQ(list.CellAt(1, 1).text, "FFFF");
    EXPECT_EQ(list.CellAt(3, 5).text, "0019");
}

TEST(RegisterList, TwentyFiveRegistersIn32BitRows)
{
    std::vector<std::uint16_t> words = Ramp(25, 1);
    words[1] = 0xFFFF; // D100..D101: 0xFFFF0001
    CurveDisplay d = LoadedDisplay(100, words);
    RegisterList list(d);
    list.SetWidth(width::k32);
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_EQ(list.ColumnCount(), 6);
    EXPECT_EQ(list.ColumnWidth(5), 100);
    EXPECT_EQ(list.HeaderText(0, 5), "+8");
    EXPECT_EQ(list.CellAt(1, 1).text, "-65535");
    // The last row: D120..D124, two pairs; the fifth register has no pair.
    EXPECT_EQ(list.CellAt(3, 1).text, std::to_string(21 + 65536 * 22));
    EXPECT_EQ(list.CellAt(3, 2).text, std::to_string(23 + 65536 * 24));
    EXPECT_FALSE(list.CellAt(3, 3).filled);
    EXPECT_FALSE(list.CellAt(3, 5).filled);
    list.SetRadix(radix::kHex);
    EXPECT_EQ(list.CellAt(1, 1).text, "FFFF0001");
}

TEST(RegisterList, StartsFromTheFilesFlagsAndFullRows)
{
    CurveDisplay d = LoadedDisplay(0, Ramp(40), true, true);
    RegisterList list(d);
    EXPECT_EQ(list.Radix(), radix::kHex);
    EXPECT_EQ(list.Width(), width::k32);
    EXPECT_EQ(list.RowCount(), 5); // 40 registers: a header and four rows
}

TEST(RegisterList, ColoursShowWhatIsInTheCurves)
{
    CurveDisplay d = LoadedDisplay(0, Ramp(20));
    d.SetInCurve(3, false);
    RegisterList list(d);
    const RegisterList::Cell kept = list.CellAt(1, 1);
    EXPECT_EQ(kept.background, (Rgb{255, 255, 255}));
    EXPECT_EQ(kept.foreground, (Rgb{0, 0, 0}));
    const RegisterList::Cell out = list.CellAt(1, 4);
    EXPECT_EQ(out.background, (Rgb{0, 0, 0}));
    EXPECT_EQ(out.foreground, (Rgb{255, 255, 255}));
    list.SetWidth(width::k32);
    // The pair D2, D3 is out when either register is.
    EXPECT_EQ(list.CellAt(1, 2).background, (Rgb{0, 0, 0}));
    EXPECT_EQ(list.CellAt(1, 1).background, (Rgb{255, 255, 255}));
}

TEST(RegisterList, DoubleClicksToggleRegistersAndPairs)
{
    CurveDisplay d = LoadedDisplay(10, Ramp(25));
    RegisterList list(d);
    // Headers and empty cells ask nothing and change nothing.
    EXPECT_FALSE(list.ToggleQuestion(0, 1));
    EXPECT_FALSE(list.ToggleQuestion(2, 0));
    EXPECT_FALSE(list.ToggleQuestion(3, 7));
    EXPECT_FALSE(list.Toggle(3, 7));

    EXPECT_EQ(list.ToggleQuestion(1, 3), std::string(text::kAskExclude));
    EXPECT_FALSE(list.Toggle(1, 3)); // a single register: shown when the list closes
    EXPECT_EQ(d.Registers().inCurve[12], 0);
    EXPECT_EQ(list.ToggleQuestion(1, 3), std::string(text::kAskInclude));

    list.SetWidth(width::k32);
    // The pair D12, D13 is out with D12: putting it back sets both.
    EXPECT_EQ(list.ToggleQuestion(1, 2), std::string(text::kAskInclude));
    EXPECT_TRUE(list.Toggle(1, 2));
    EXPECT_EQ(d.Registers().inCurve[12], 1);
    EXPECT_EQ(d.Registers().inCurve[13], 1);
    EXPECT_TRUE(list.Toggle(1, 2));
    EXPECT_EQ(d.Registers().inCurve[12], 0);
    EXPECT_EQ(d.Registers().inCurve[13], 0);
    EXPECT_EQ(d.Registers().inCurve[14], 1);
}

} // namespace
} // namespace curve

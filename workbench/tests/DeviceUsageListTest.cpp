// The device usage list without its window: which texts it takes, which
// element it lists, and the columns of its rows.

#include "workbench/DeviceUsageList.h"

#include "workbench/tests/DocumentToolRig.h"

#include <gtest/gtest.h>

namespace workbench {
namespace {

using testing::DocumentToolRig;
using testing::Utf8;

TEST(DeviceUsageListTest, BeforeTheFirstSearchTheGridShowsTwentyEmptyRows)
{
    DocumentToolRig rig;
    DeviceUsageList list(*rig.doc, rig.host);
    // One heading row and twenty body rows, though nothing is listed yet and Count is 0.
    EXPECT_EQ(list.RowCount(), 21);
    // Joins the headings of the first and last columns, device and comment, to check both at once.
    EXPECT_EQ(Utf8(list.CellText(0, 0)) + Utf8(list.CellText(0, 4)), "元件注释");
    EXPECT_EQ(list.CellText(20, 3), "");
    EXPECT_EQ(list.Count(), 0);
}

TEST(DeviceUsageListTest, ATypedDeviceListsItsWholeElementInUpperCase)
{
    DocumentToolRig rig({"LD M10", "OUT M10", "LD X0", "MOV K1 K4M20"});
    rig.Comments().SetComment({"M", 11, 2}, "pump");
    DeviceUsageList list(*rig.doc, rig.host);
    ASSERT_EQ(list.Search("m10"), DeviceUsageList::SearchResult::kListed);
    EXPECT_EQ(list.SearchText(), "M10");
    // The whole element is listed from number 0 under a heading row, so M10 stands in row 11 and
    // 3000 relays need 3001 rows.
    EXPECT_EQ(list.Row(), 11);
    EXPECT_EQ(list.Count(), 3000);
    EXPECT_EQ(list.RowCount(), 3001);

    // M10 is read and written; M11 is unused but carries a comment.
    const std::vector<std::string> m10 = {"M10", "EXIST", "EXIST", "2", ""};
    const std::vector<std::string> m11 = {"M11", "", "", "0", "pump"};
    for (int column = 0; column < DeviceUsageList::kColumns; ++column) {
        EXPECT_EQ(list.CellText(11, column), m10[static_cast<std::size_t>(column)]);
        EXPECT_EQ(list.CellText(12, column), m11[static_cast<std::size_t>(column)]);
    }
    // The bit group writes the sixteen relays M20..M35, and no more.
    for (int number = 19; number <= 36; ++number)
        EXPECT_EQ(list.CellText(number + 1, 2), number >= 20 && number <= 35 ? "EXIST" : "") << number;

    // A short element still shows twenty body rows.
    ASSERT_EQ(list.Search("V2"), DeviceUsageList::SearchResult::kListed);
    EXPECT_EQ(list.Count(), 8);
    // The eight devices do not fill the grid, so the rows from 9 on exist but are blank.
    EXPECT_EQ(list.RowCount(), 21);
    EXPECT_EQ(list.CellText(8, 0), "V7");
    EXPECT_EQ(list.CellText(9, 0), "");
}

TEST(DeviceUsageListTest, TextsThatNameNoListableDeviceAreRefusedAndTheListStays)
{
    DocumentToolRig rig;
    DeviceUsageList list(*rig.doc, rig.host);
    // Gives the list a known state first. Each refusal below is then checked to leave the text,
    // row, count and element of this search as they were.
    ASSERT_EQ(list.Search("D100"), DeviceUsageList::SearchResult::kListed);
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"K5", "a decimal constant"},
        {"H1F", "a hexadecimal constant"},
        {"K4M10", "a bit group"},
        {"Q5", "an unknown element"},
        {"M3000", "out of range"},
        {"B5", "a link relay fits none of the kinds"},
        {"", "empty"},
        {"D1 D2", "two devices"},
    };
    for (const auto& c : cases) {
        // The messages are compared as a whole list, so those of the case before must go. Each
        // refusal shows exactly one.
        rig.host.calls.clear();
        EXPECT_EQ(list.Search(c.text), DeviceUsageList::SearchResult::kRefused) << c.why;
        EXPECT_EQ(rig.host.Shown(), std::vector<std::string>{"info 元件输入有误。"}) << c.why;
        EXPECT_EQ(list.SearchText(), "D100") << c.why;
        EXPECT_EQ(list.Row(), 101) << c.why;
        EXPECT_EQ(list.Count(), 8000) << c.why;
        EXPECT_EQ(list.Element(), rig.Elem("D")) << c.why;
    }
}

} // namespace
} // namespace workbench

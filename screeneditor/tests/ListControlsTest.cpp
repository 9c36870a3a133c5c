// The report lists' column spec and the state-text list's cell editing.

#include "screeneditor/EditListState.h"
#include "screeneditor/SortListColumns.h"

#include <gtest/gtest.h>

namespace vyra {
namespace {

TEST(ListColumns, SpecTexts)
{
    struct Case {
        const char* spec;
        std::vector<std::pair<std::string, int>> columns;
    };
    // Columns are separated by semicolons, and each is a title, a comma and a width. A piece
    // without a comma gives no column, so "A,7;B" keeps only A, while a width that is no number
    // gives 0 and keeps the column. The byte strings are GBK titles; a second byte in GBK is at
    // least 0x40, so neither separator can turn up inside a character.
    for (const Case& c : {
             Case{"\xd0\xf2\xba\xc5,40;\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6,145",
                  {{"\xd0\xf2\xba\xc5", 40}, {"\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6", 145}}},
             Case{"title-without-comma", {}},
             Case{"A,wide;B,12", {{"A", 0}, {"B", 12}}},
             Case{"A,30", {{"A", 30}}},
             Case{"A,7;B", {{"A", 7}}},
             Case{"", {}},
         }) {
        SCOPED_TRACE(c.spec);
        std::vector<std::pair<std::string, int>> got;
        for (const auto& column : ParseListColumns(c.spec))
            got.emplace_back(column.title, column.width);
        EXPECT_EQ(got, c.columns);
    }
}

TEST(EditListState, TextsLongerThan128BytesAreCutOnACharacter)
{
    EXPECT_EQ(EditListState::CutText(std::string(130, 'a')), std::string(128, 'a'));
    // The two-byte character takes bytes 128 and 129. A cut at 128 would keep only its first half,
    // so the text ends before it, at 127 bytes.
    std::string gbk = std::string(127, 'a') + "\xb0\xa1" + "b";
    EXPECT_EQ(EditListState::CutText(gbk), std::string(127, 'a'));
    EXPECT_EQ(EditListState::CutText(std::string(128, 'c')), std::string(128, 'c'));
}

TEST(EditListState, SecondClickOnColumnOneEditsColumnZeroNever)
{
    EditListState list;
    EXPECT_EQ(list.OnLeftDown(2, 0, false), EditListState::Click::kNone);
    EXPECT_EQ(list.OnLeftDown(2, 0, false), EditListState::Click::kNone) << "column 0 never edits";
    // Row 2 was already clicked twice, yet this click only selects: the remembered cell includes
    // the column, and moving from column 0 to column 1 starts afresh.
    EXPECT_EQ(list.OnLeftDown(2, 1, false), EditListState::Click::kNone) << "first click selects";
    EXPECT_EQ(list.CurrentRow(), 2);
    EXPECT_EQ(list.OnLeftDown(2, 1, false), EditListState::Click::kStartEdit);
    EXPECT_EQ(list.OnLeftDown(-1, -1, false), EditListState::Click::kNone);
    EXPECT_FALSE(list.Selected());
}

TEST(EditListState, EndOfEditReportsOnlyAChange)
{
    EditListState list;
    list.SetCurrentRow(3);
    const std::string same = "on";
    // The new text equals the old one, so no text is handed back for the caller to store.
    EXPECT_EQ(list.OnEndEdit(3, &same, "on", true), nullptr);
    EXPECT_FALSE(list.Changed());
    EXPECT_EQ(list.CurrentRow(), 3) << "ending over the list keeps the cell";

    const std::string changed = std::string(129, 'x');
    // One byte over the limit, so the text handed back is already cut to 128 bytes and is the same
    // one the list keeps.
    const std::string* taken = list.OnEndEdit(3, &changed, "on", false);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, std::string(128, 'x'));
    EXPECT_TRUE(list.Changed());
    EXPECT_EQ(list.LastRow(), 3);
    EXPECT_EQ(list.LastColumn(), 1);
    EXPECT_EQ(list.KeptText(), *taken);
    EXPECT_EQ(list.CurrentRow(), -1) << "ending outside the list drops the cell";
    EXPECT_FALSE(list.FocusHeld());
    list.ClearChanged();
    EXPECT_FALSE(list.Changed());
}

TEST(EditListState, AnEditIsOpenFromItsStartToItsEndHoweverItEnds)
{
    const std::string typed = "run";
    struct Case {
        const char* name;
        const std::string* text; // null: abandoned
        bool pointerInside;
    };
    for (const Case& c : {Case{"Return", &typed, true}, Case{"Escape", nullptr, true},
                          Case{"a click elsewhere", &typed, false}}) {
        SCOPED_TRACE(c.name);
        EditListState list;
        list.OnFocusGained();
        list.OnLeftDown(1, 1, false);
        // The second click only asks for an editor. The edit counts as open when the caller
        // reports that the editor exists, and until then it must not be treated as running.
        ASSERT_EQ(list.OnLeftDown(1, 1, false), EditListState::Click::kStartEdit);
        EXPECT_FALSE(list.Editing()) << "not before the editor is open";
        list.OnEditStarted();
        EXPECT_TRUE(list.Editing());
        // The abandoned edit passes no text but has to close the edit too, or the list would
        // believe an editor was still open.
        list.OnEndEdit(1, c.text, "", c.pointerInside);
        EXPECT_FALSE(list.Editing());
    }
}

TEST(EditListState, FocusHeldFollowsTheList)
{
    EditListState list;
    list.OnFocusGained();
    EXPECT_TRUE(list.FocusHeld());
    list.SetCurrentRow(1);
    list.OnFocusLost(true, true);
    EXPECT_TRUE(list.FocusHeld());
    EXPECT_EQ(list.CurrentRow(), 1);
    // The second argument is the same as in the call before, so the first one alone decides here:
    // when it is false, both the focus and the current cell are dropped.
    list.OnFocusLost(false, true);
    EXPECT_FALSE(list.FocusHeld());
    EXPECT_EQ(list.CurrentRow(), -1);
}

} // namespace
} // namespace vyra

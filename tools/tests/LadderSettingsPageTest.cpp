// The ladder settings page: its number rule, its device checks against the
// shipped database, the counts that follow the plug-in and the preview.

#include "tools/LadderSettingsPage.h"
#include "tools/LadderPreview.h"
#include "tools/ToolTexts.h"
#include "tools/tests/FuncLadderFakes.h"

#include <gtest/gtest.h>

namespace tools {

namespace {

using Field = LadderSettingsPage::Field;

// The page writes back into the fixture's record, so tests read the outcome from record after
// Validate(), while link.record stands for what the plug-in reports.
class LadderSettingsPageTest : public ::testing::Test {
protected:
    ProjectRig project;
    FakeLadderBlockLink link;
    LadderSettingsRecord record;

    void SetUp() override
    {
        record.selection = LadderSelection::kBoth;
        record.configTrigger = "M0";
        record.execTrigger = "M1";
        record.subroutineNumber = 3;
        // A device row holds needed, count and start: this one asks for four words, D100 to D103.
        record.word = {1, 4, "D100"};
        record.bit = {1, 8, "M100"};
        record.index = {1, 2, "V0"};
        // The plug-in starts out agreeing with the record; a test that needs other counts changes
        // link.record afterwards.
        link.record = record;
    }
    LadderSettingsPage Page()
    {
        // FillFromRecord() turns the record into entry texts, so a test prepares the record before
        // calling Page() and edits the entries after it.
        LadderSettingsPage page(project.Doc().GetInsSys(), project.Doc().GetProgram(), record, link);
        page.FillFromRecord();
        return page;
    }
};

TEST_F(LadderSettingsPageTest, TheNumberRule)
{
    struct Case {
        const char* text;
        bool ok;
        std::uint16_t value;
    };
    // Blanks are dropped at the ends but refused between digits, and a sign is refused even before
    // a valid number. 65535 is the largest value a std::uint16_t holds.
    for (const Case c :
         {Case{"12", true, 12}, Case{"  12 ", true, 12}, Case{"0", true, 0}, Case{"65535", true, 65535},
          Case{"65536", false, 0}, Case{"99999999999", false, 0}, Case{"1 2", false, 0}, Case{"", false, 0},
          Case{"   ", false, 0}, Case{"12a", false, 0}, Case{"-1", false, 0}, Case{"+1", false, 0}}) {
        // No case expects 7, so finding it afterwards shows that a refused text leaves the output
        // untouched.
        std::uint16_t value = 7;
        EXPECT_EQ(LadderSettingsPage::ParseNumber(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 7) << c.text;
    }
}

TEST_F(LadderSettingsPageTest, EntriesAreCheckedInOrderAndNormalised)
{
    struct Case {
        const char* name;
        std::uint8_t selection;
        LadderSettingsPage::Entries change;
        Field fault;
    };
    // Starts from entries that pass and applies one edit, so a reported field comes from what the
    // case changed.
    auto entries = [](auto edit) {
        LadderSettingsPage::Entries e{"0", "M0", 0, false, "3", "M1", 0, {"D100", "M100", "V0"}};
        edit(e);
        return e;
    };
    // The word row needs four devices: D7996 runs to D7999 and passes, D7997 would run to D8000
    // and fails. The index row needs two, so V7 would run on to V8.
    const Case cases[] = {
        {"all valid", 2, entries([](auto&) {}), Field::kNone},
        {"insert step with blanks", 2, entries([](auto& e) { e.insertStep = " 40 "; }), Field::kNone},
        {"insert step above 65535", 2, entries([](auto& e) { e.insertStep = "70000"; }), Field::kInsertStep},
        {"insert step with a letter", 2, entries([](auto& e) { e.insertStep = "4O"; }), Field::kInsertStep},
        {"config trigger not a device", 2, entries([](auto& e) { e.configTrigger = "Q1"; }),
         Field::kConfigTrigger},
        {"config trigger a word", 2, entries([](auto& e) { e.configTrigger = "D1"; }), Field::kConfigTrigger},
        {"config trigger two elements", 2, entries([](auto& e) { e.configTrigger = "M1Z0"; }),
         Field::kConfigTrigger},
        {"config trigger of type 6", 2, entries([](auto& e) { e.configTrigger = "S5"; }), Field::kNone},
        {"subroutine outside the pointers", 2, entries([](auto& e) { e.subroutineNumber = "128"; }),
         Field::kSubroutine},
        {"subroutine checked without the call flag", 1, entries([](auto& e) { e.subroutineNumber = "x"; }),
         Field::kSubroutine},
        {"selection 0 skips the config checks", 0, entries([](auto& e) {
             // Both entries are bad, so either check would show up if it still ran with selection
             // 0.
             e.configTrigger = "Q1";
             e.subroutineNumber = "x";
         }),
         Field::kNone},
        {"selection 1 skips the exec check", 1, entries([](auto& e) { e.execTrigger = "Q1"; }), Field::kNone},
        {"exec trigger bad", 2, entries([](auto& e) { e.execTrigger = "X"; }), Field::kExecTrigger},
        {"word start runs past the range", 2, entries([](auto& e) { e.starts[0] = "D7997"; }),
         Field::kWordDevices},
        {"word start ends at the range", 2, entries([](auto& e) { e.starts[0] = "D7996"; }), Field::kNone},
        {"word of type 24", 2, entries([](auto& e) { e.starts[0] = "R10"; }), Field::kNone},
        {"bit start a word", 2, entries([](auto& e) { e.starts[1] = "D0"; }), Field::kBitDevices},
        {"index start past the range", 2, entries([](auto& e) { e.starts[2] = "V7"; }), Field::kIndexDevices},
        {"index of type 16", 2, entries([](auto& e) { e.starts[2] = "Z1"; }), Field::kNone},
    };
    for (const Case& c : cases) {
        // The selection must be in the record before the page is built. The record lives through
        // the whole loop and Validate() stores into it, but assigning all of Entries replaces any
        // text an earlier case left behind.
        record.selection = c.selection;
        LadderSettingsPage page = Page();
        page.GetEntries() = c.change;
        EXPECT_EQ(page.Validate().field, c.fault) << c.name;
    }
}

// Validate() does more than check: when it finds no fault it writes the texts to the record, in
// upper case and without leading zeros. The digits are read as decimal, so s017 becomes S17.
TEST_F(LadderSettingsPageTest, ValidTextsAreStoredInTheDatabasesForm)
{
    LadderSettingsPage page = Page();
    page.GetEntries().configTrigger = "m00012";
    page.GetEntries().execTrigger = "s017";
    page.GetEntries().starts[0] = "d0100";
    ASSERT_EQ(page.Validate().field, Field::kNone);
    EXPECT_EQ(record.configTrigger, "M12");
    EXPECT_EQ(record.execTrigger, "S17");
    EXPECT_EQ(record.word.start, "D100");
}

TEST_F(LadderSettingsPageTest, TheMessagesNameTheDevicesThatFit)
{
    LadderSettingsPage page = Page();
    page.GetEntries().starts[2] = "V9";
    EXPECT_EQ(page.Validate().message,
              std::string(texts::kBadIndexDevice) + "V" + texts::kOr + "Z" + texts::kBadDeviceTail);
    // V9 is still in the index row, yet the exec trigger is reported: one fault is returned at a
    // time, and the trigger comes before the device starts.
    page.GetEntries().execTrigger = "V9";
    EXPECT_EQ(page.Validate().message,
              std::string(texts::kBadExecTrigger) + "M" + texts::kOr + "S" + texts::kDeviceTail);
}

TEST_F(LadderSettingsPageTest, CountsFollowThePluginForNeededDevicesOnly)
{
    record.bit.needed = 0;
    LadderSettingsPage page = Page();
    // These change after the page was filled, so it takes RefreshCounts() to bring them in.
    link.record.word.count = 9;
    link.record.bit.count = 5;
    page.RefreshCounts();
    EXPECT_EQ(page.GridText(LadderSettingsPage::kWordRow, 2), "9");
    EXPECT_EQ(page.GridText(LadderSettingsPage::kBitRow, 1), texts::kNotNeeded);
    // The plug-in now reports five bit devices, but a row that is not needed shows 0 whatever the
    // plug-in says.
    EXPECT_EQ(page.GridText(LadderSettingsPage::kBitRow, 2), "0");
    EXPECT_FALSE(page.IsStartEditable(LadderSettingsPage::kBitRow));
    // The new count is also what the range check uses.
    page.GetEntries().starts[0] = "D7992";
    // Nine words from D7992 run to D8000, one past the range; the old count of four would end at
    // D7995 and pass.
    EXPECT_EQ(page.Validate().field, Field::kWordDevices);
}

TEST_F(LadderSettingsPageTest, FillingFollowsTheSelection)
{
    for (const std::uint8_t selection : {0, 1, 2}) {
        // Selection 0 leaves only the exec part enabled, 1 only the config part, and 2 enables
        // both.
        record.selection = selection;
        record.subroutineCall = 0;
        LadderSettingsPage page = Page();
        EXPECT_EQ(page.GetEnabled().config, selection != 0) << int(selection);
        EXPECT_EQ(page.GetEnabled().exec, selection != 1) << int(selection);
        EXPECT_FALSE(page.GetEnabled().subroutineNumber) << int(selection);
        // The record holds M1 in all three passes; with selection 1 the page leaves the text empty
        // instead of showing it.
        EXPECT_EQ(page.GetEntries().execTrigger, selection != 1 ? "M1" : "") << int(selection);
    }
}

TEST_F(LadderSettingsPageTest, ThePreviewShowsUserProgramOnlyWhereThereIsSome)
{
    const PreviewFacts empty{1, 1, 1, false, 0, "CALL", "END", "FEND", "P"};
    record.selection = LadderSelection::kBoth;
    record.insertStep = 0;
    record.subroutineCall = 0;
    const LadderPreview bare = LadderPreview::Draw(empty, record, 400, 300);
    std::vector<std::string> boxes;
    for (const auto& box : bare.boxes)
        boxes.push_back(box.text);
    EXPECT_EQ(boxes, (std::vector<std::string>{texts::kConfigLadder, texts::kExecLadder, "END"}));
    // Rails, then the first row's contact at the left rail.
    EXPECT_EQ(bare.lines.at(0), (LadderPreview::Line{32, 0, 32, 300, 2}));
    EXPECT_EQ(bare.lines.at(1), (LadderPreview::Line{368, 0, 368, 300, 2}));
    // In a picture 400 wide the box spans 252 to 366, ending 2 short of the right rail at 368.
    EXPECT_EQ(bare.boxes.at(0), (LadderPreview::Box{400 - 64 - 84, 9, 400 - 34, 36, texts::kConfigLadder}));

    PreviewFacts used = empty;
    used.usedSteps = 41;
    used.hasMainEnd = true;
    used.mainEndStep = 20;
    // An insert step of 10 and a main end at 20 cut the used steps into three stretches, hence
    // three user program boxes. With the subroutine call on, a CALL row takes the config ladder's
    // place and the ladder itself moves behind FEND.
    record.insertStep = 10;
    record.subroutineCall = 1;
    record.subroutineNumber = 4;
    const LadderPreview full = LadderPreview::Draw(used, record, 400, 300);
    boxes.clear();
    for (const auto& box : full.boxes)
        boxes.push_back(box.text);
    EXPECT_EQ(boxes, (std::vector<std::string>{texts::kUserProgram, "CALL  P4", texts::kExecLadder,
                                               texts::kUserProgram, "FEND", texts::kConfigLadder,
                                               texts::kUserProgram, "END"}));
    // Rows are 45 apart, so the eighth box starts at 324, already below the picture's height of
    // 300.
    EXPECT_EQ(full.boxes.back().top, 7 * 45 + 9); // rows below the picture are simply cut off
}

} // namespace

} // namespace tools

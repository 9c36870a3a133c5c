// The auxiliary comment tables dialog without its window: the tables read
// for the project's controller type, the first device the user gives, the
// confirmation and what adding or removing a table does to the comments.

#include "workbench/CommentBlockChooser.h"

#include "testsupport/TempFolder.h"
#include "workbench/tests/DocumentToolRig.h"

#include <gtest/gtest.h>

namespace workbench {
namespace {

using model::CommentBlockFile;
using model::CommentBlockSection;
using model::CommentBlockTable;
using testing::DocumentToolRig;
using testing::Gbk;
using testing::Utf8;

constexpr std::uint16_t kM = 3;  // element codes of the shipped database
constexpr std::uint16_t kX = 1;  // octal
constexpr std::uint16_t kD = 20; // decimal words

// Builds one table for the file. A choice of 0 fixes the first device at fixedStart; with 1 the
// user gives it, and the tests pass 0 as fixedStart.
CommentBlockTable Table(const std::string& name, std::uint16_t elemCode, std::uint8_t choice,
                        std::uint16_t fixedStart, std::vector<std::string> comments)
{
    CommentBlockTable table;
    table.name = name;
    table.description = Gbk("说明") + name;
    table.startChoice = choice;
    table.elemCode = elemCode;
    table.fixedStart = fixedStart;
    table.comments = std::move(comments);
    return table;
}

// Each test starts with a chooser that has read a real file, and talks to a host that records
// messages and gives scripted answers.
class CommentBlockChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The project is of type 10, so the table under 11 must not turn up in the list. It comes
        // first in the file, which shows that the section is chosen by type and not by position.
        const std::vector<CommentBlockSection> sections = {
            {11, {Table("other type", kM, 1, 0, {"x"})}},
            {10,
             {Table("fixed", kD, 0, 100, {"d100", "", "d102"}), Table("octal", kX, 1, 0, {"x0", "x1"}),
              Table("relays", kM, 1, 0, {"m0", "", "m2"})}},
        };
        const auto bytes = CommentBlockFile::Encode(sections);
        folder.Write("PLCCmt.prc", std::string(bytes.begin(), bytes.end()));
        ASSERT_EQ(chooser.LoadFrom(folder.File("PLCCmt.prc")), CommentBlockChooser::LoadResult::kLoaded);
        // Drops whatever was recorded during set-up, so a test sees just its own messages.
        rig.host.calls.clear();
    }
    // Writes a comment past the chooser and then clears the modified mark, so a mark found later
    // comes from the chooser.
    void Comment(const char* name, int number, const std::string& text)
    {
        rig.Comments().SetComment({name, number, rig.doc->GetInsSys().GetElemRadix(rig.Elem(name))}, text);
        rig.doc->GetCommandStates().SetModified(false);
    }

    testsupport::TempFolder folder;
    DocumentToolRig rig;
    // Built from the rig, so it must stay declared after it: members are initialised in the order
    // they are declared.
    CommentBlockChooser chooser{*rig.doc, rig.host};
};

TEST_F(CommentBlockChooserTest, TheProjectsTablesAreListedAndTheFirstIsSelected)
{
    // The list keeps 12 rows however many tables there are. Row 0 is the heading, so table 0
    // stands in row 1, and rows after the last table are empty.
    EXPECT_EQ(chooser.RowCount(), 12);
    EXPECT_EQ(Utf8(chooser.CellText(0)), "表单名称");
    EXPECT_EQ(chooser.CellText(1), "fixed");
    EXPECT_EQ(chooser.CellText(3), "relays");
    EXPECT_EQ(chooser.CellText(4), "");
    EXPECT_EQ(chooser.Selected(), 0);

    // A fixed start shows its number in a disabled edit.
    CommentBlockChooser::Controls controls = chooser.GetControls();
    EXPECT_TRUE(controls.buttonsEnabled);
    EXPECT_TRUE(controls.startShown);
    EXPECT_FALSE(controls.startEditable);
    EXPECT_EQ(controls.startText, "100");
    EXPECT_EQ(Utf8(controls.startLabel), "注释表单起始软元件：D");

    // Rows count the heading and Selected does not: this row is the table with index 1.
    chooser.SelectRow(2);
    controls = chooser.GetControls();
    EXPECT_TRUE(controls.startEditable);
    EXPECT_EQ(controls.startText, "");
    EXPECT_EQ(Utf8(controls.startLabel), "注释表单起始软元件：X");

    // Row 5 is within the 12 rows but holds no table, so the selection is dropped instead of
    // staying on the last one.
    chooser.SelectRow(5); // past the tables
    EXPECT_EQ(chooser.Selected(), -1);
    controls = chooser.GetControls();
    EXPECT_FALSE(controls.buttonsEnabled);
    EXPECT_FALSE(controls.startShown);
}

TEST_F(CommentBlockChooserTest, TheFirstDeviceMustBeANumberOfTheElementThatLeavesRoomForTheTable)
{
    struct Case {
        int row;
        const char* text;
        std::optional<std::uint16_t> first;
    };
    // The last device must still exist: from M2997 three comments reach M2999, while M2998 would
    // need M3000. X is read in octal, so "17" is 15 and "18" is no number; two comments from 776
    // end at 777, the last X. The long number must be refused, not wrapped into range.
    const Case cases[] = {
        {3, "0", 0},
        {3, "2997", 2997},
        {3, "2998", std::nullopt}, // M0..M2999, three comments
        {3, "", std::nullopt},
        {3, "1a", std::nullopt},
        {3, "-1", std::nullopt},
        {3, "99999999999", std::nullopt},
        {2, "17", 017},
        {2, "18", std::nullopt},
        {2, "776", 0776},
        {2, "777", std::nullopt}, // X octal
        {1, "100", 100},
    };
    for (const Case& c : cases) {
        chooser.SelectRow(c.row);
        EXPECT_EQ(chooser.CheckStart(c.text), c.first) << c.row << " " << c.text;
    }
}

TEST_F(CommentBlockChooserTest, TheConfirmationNamesTheRangeInTheElementsRadix)
{
    // Takes the number already read, not the text. The end is the start plus the comment count
    // less one: 100 + 3 - 1 is D102, and octal 017 + 2 - 1 is octal 020.
    chooser.SelectRow(1);
    EXPECT_EQ(Utf8(chooser.ConfirmationText(100)), "<说明fixed>\n软元件注释范围：D100 ~ D102\n");
    chooser.SelectRow(2);
    EXPECT_EQ(Utf8(chooser.ConfirmationText(017)), "<说明octal>\n软元件注释范围：X017 ~ X020\n");
}

TEST_F(CommentBlockChooserTest, AddingWritesEveryCommentOfTheRangeAndRemovingClearsTheRange)
{
    Comment("M", 11, "old");   // replaced by the table's empty comment
    Comment("M", 12, "older"); // replaced by the table's comment
    Comment("M", 13, "kept");
    // The table's comments are "m0", "" and "m2", so from start 10 they belong to M10, M11 and
    // M12; M13 lies just outside.
    chooser.SelectRow(3);
    EXPECT_EQ(chooser.Add("10"), CommentBlockChooser::Outcome::kDone);
    // The question comes before the change and the success message after it.
    EXPECT_EQ(rig.host.Shown(), (std::vector<std::string>{"ask <说明relays>\n软元件注释范围：M10 ~ M12\n"
                                                          "是否确认添加该表单的软元件注释到用户工程?",
                                                          "info 已成功添加。"}));
    EXPECT_EQ(rig.Comments().GetComment("M", 10), "m0");
    EXPECT_EQ(rig.Comments().GetComment("M", 11), "");
    EXPECT_EQ(rig.Comments().GetComment("M", 12), "m2");
    EXPECT_EQ(rig.Comments().GetComment("M", 13), "kept");
    EXPECT_TRUE(rig.Modified());

    // Removing clears exactly the three devices, whoever wrote them.
    Comment("M", 11, "written by hand");
    rig.host.calls.clear();
    EXPECT_EQ(chooser.Remove("10"), CommentBlockChooser::Outcome::kDone);
    EXPECT_EQ(rig.host.Shown().back(), "info 已成功移除。");
    // The recorded calls hold GBK, unlike the converted list from Shown, so the text is converted
    // before the search.
    EXPECT_EQ(Utf8(rig.host.calls.front()).find("是否确认从用户工程移除该表单的软元件注释?") !=
                  std::string::npos,
              true);
    // Cleared comments leave the table altogether; they do not stay behind as empty entries.
    EXPECT_EQ(rig.Comments().GetCommentCount(), 1u);
    EXPECT_EQ(rig.Comments().GetComment("M", 13), "kept");
    EXPECT_TRUE(rig.Modified());

    // Removing a range without comments changes nothing.
    rig.doc->GetCommandStates().SetModified(false);
    // Still reported as done, because the outcome tells that the user agreed, not that something
    // changed.
    EXPECT_EQ(chooser.Remove("10"), CommentBlockChooser::Outcome::kDone);
    EXPECT_FALSE(rig.Modified());
}

TEST_F(CommentBlockChooserTest, RefusalsAndNoChangeNothing)
{
    chooser.SelectRow(3);
    // M2999 exists, but three comments would run to M3001. The single message shows that a bad
    // start is refused before any question is asked.
    EXPECT_EQ(chooser.Add("2999"), CommentBlockChooser::Outcome::kBadStart);
    EXPECT_EQ(rig.host.Shown(), std::vector<std::string>{"info 软元件地址输入有误。"});

    // Scripts a no for the next question.
    rig.host.answers = {false};
    EXPECT_EQ(chooser.Add("0"), CommentBlockChooser::Outcome::kDeclined);
    EXPECT_EQ(rig.Comments().GetCommentCount(), 0u);
    EXPECT_FALSE(rig.Modified());

    // The heading row selects no table, and that is reported instead of judging the start text.
    chooser.SelectRow(0);
    EXPECT_EQ(chooser.Add("0"), CommentBlockChooser::Outcome::kNoTable);
}

TEST_F(CommentBlockChooserTest, ATableThatDoesNotFitTheFullCommentTableAddsNothing)
{
    // 15999 entries of distinct devices: room for one new comment, and the
    // table brings two.
    model::CCommentTable::FileImage image;
    // The counts add up to 15999. M starts at 1000 here, which leaves M0 to M2 free, so the table
    // below would need new entries and could not just replace old ones.
    const struct {
        std::uint16_t code;
        int first;
        int count;
    } ranges[] = {{kD, 0, 8000}, {27, 0, 4000}, {kM, 1000, 2000}, {5, 0, 1024}, {2, 0, 512}, {kX, 0, 463}};
    for (const auto& range : ranges)
        for (int n = range.first; n < range.first + range.count; ++n)
            image.comments.push_back({range.code, static_cast<std::uint16_t>(n), "c"});
    rig.Comments().ApplyFileImage(image);
    const std::size_t count = rig.Comments().GetCommentCount();
    ASSERT_EQ(count, model::CCommentTable::kMaxEntries - 1);

    chooser.SelectRow(3); // relays: two non-empty comments
    // There is room for "m0" but not for "m2". The table must be refused as a whole, so M0 is
    // checked below to be still empty.
    EXPECT_EQ(chooser.Add("0"), CommentBlockChooser::Outcome::kTableFull);
    EXPECT_EQ(rig.host.Shown().back(), "info 注释数量已达上限,无法添加。");
    EXPECT_EQ(rig.Comments().GetCommentCount(), count);
    EXPECT_EQ(rig.Comments().GetComment("M", 0), "");
}

// The file is named as the file system spells it, shown in the message's
// GBK: a Chinese folder reads as Chinese.
TEST(CommentBlockChooserLoadTest, AFileThatCannotBeOpenedIsToldWithItsNameAndReason)
{
    for (const std::string path : {"/nonexistent/relate/PLCCmt.prc", "/不存在的目录/relate/PLCCmt.prc"}) {
        SCOPED_TRACE(path);
        // A new rig and chooser for each path, so messages do not add up and no earlier load can
        // leave tables behind.
        DocumentToolRig rig;
        CommentBlockChooser chooser(*rig.doc, rig.host);
        EXPECT_EQ(chooser.LoadFrom(path), CommentBlockChooser::LoadResult::kCannotOpen);
        // The last line is the system's own wording for a missing file, so this expectation
        // depends on the platform and its language.
        EXPECT_EQ(rig.host.Shown(),
                  std::vector<std::string>{"info 无法打开文件\n" + path + "\nNo such file or directory"});
        EXPECT_EQ(chooser.Selected(), -1);
        EXPECT_EQ(chooser.RowCount(), 12);
        EXPECT_FALSE(chooser.GetControls().buttonsEnabled);
    }
}

} // namespace
} // namespace workbench

// The device comment list without its window: which rows it lists, which
// cells take edits, what an edit stores and when it marks the project
// modified, the two clear commands and the grid's clipboard commands.

#include "workbench/CommentListEditor.h"

#include "workbench/tests/DocumentToolRig.h"

#include <gtest/gtest.h>

namespace workbench {
namespace {

using testing::DocumentToolRig;
using testing::Gbk;
using testing::Utf8;

// Stands in for the grid and keeps what the editor sends it. The clipboard is empty until the
// editor or a test fills it, so a test can also put in text to be pasted.
class RecordingCommentListWindow : public CommentListWindow {
public:
    int gridChanges = 0;
    std::vector<int> shownRows;
    GridRange shownSelection;
    std::optional<std::string> clipboard;

    void GridChanged() override { ++gridChanges; }
    void ShowRow(int row) override { shownRows.push_back(row); }
    void ShowSelection(const GridRange& range) override { shownSelection = range; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    std::optional<std::string> GetClipboardText() override { return clipboard; }
};

class CommentListEditorTest : public ::testing::Test {
protected:
    // Takes the radix from the instruction system, so the tests need not know which elements are
    // numbered in octal.
    model::CCommentTable::Device Device(const char* name, int number)
    {
        return {name, number, rig.doc->GetInsSys().GetElemRadix(rig.Elem(name))};
    }
    // Takes UTF-8 and stores GBK. The text must differ from the stored one, or the table does not
    // answer kChanged. The modified mark is cleared afterwards, so only the edits under test can
    // set it.
    void Comment(const char* name, int number, const std::string& utf8)
    {
        ASSERT_EQ(rig.Comments().SetComment(Device(name, number), Gbk(utf8)), model::CCommentTable::kChanged);
        rig.doc->GetCommandStates().SetModified(false);
    }

    DocumentToolRig rig;
    RecordingCommentListWindow window;
    // Declared last because it is built from the rig and the window, and so it is also destroyed
    // before them.
    CommentListEditor editor{*rig.doc, rig.host, window};
};

TEST_F(CommentListEditorTest, AnElementOfEightNumbersListsEightDevicesAndGreysTheRest)
{
    Comment("V", 3, "偏移量");
    ASSERT_TRUE(editor.ShowDevice("v3"));
    EXPECT_EQ(editor.DeviceText(), "V3");
    // A short element still fills the grid: one heading row and 31 body rows. V uses eight of
    // them, which leaves the 23 counted below.
    EXPECT_EQ(editor.RowCount(), 32);
    EXPECT_EQ(editor.DeviceCount(), 8);
    // Row 0 is the heading, so a device stands at its number plus one: V3 in row 4. The same shift
    // applies to every row number in these tests.
    EXPECT_EQ(editor.ShownRow(), 4);
    EXPECT_EQ(window.shownRows, std::vector<int>{4});
    EXPECT_EQ(editor.CellText(1, CommentListEditor::kDeviceColumn), "V0");
    EXPECT_EQ(editor.CellText(8, CommentListEditor::kDeviceColumn), "V7");
    EXPECT_EQ(Utf8(editor.CellText(4, CommentListEditor::kCommentColumn)), "偏移量");

    int editable = 0;
    int readOnlyPast = 0;
    for (int row = 1; row < editor.RowCount(); ++row) {
        const bool device = row <= 8;
        // The device names are read-only in all rows. Only the comment and the machine name can be
        // typed, and only beside a device.
        EXPECT_TRUE(editor.IsReadOnly(row, CommentListEditor::kDeviceColumn));
        for (int column : {CommentListEditor::kCommentColumn, CommentListEditor::kMachineColumn})
            EXPECT_EQ(editor.IsReadOnly(row, column), !device) << row;
        editable += device ? 1 : 0;
        readOnlyPast += (!device && editor.CellText(row, 0).empty()) ? 1 : 0;
    }
    EXPECT_EQ(editable, 8);
    EXPECT_EQ(readOnlyPast, 23);

    // An edit past the range reaches no device: V8 does not exist.
    EXPECT_EQ(editor.StoreEdit(9, CommentListEditor::kCommentColumn, "ghost"), "");
    EXPECT_EQ(rig.Comments().GetComment("V", 8), "");
    EXPECT_EQ(rig.Comments().GetCommentCount(), 1u);
    EXPECT_FALSE(rig.Modified());
}

TEST_F(CommentListEditorTest, ANewProjectOpensOnTheFirstInputAndAStoredDeviceComesBack)
{
    editor.Open();
    EXPECT_EQ(editor.DeviceText(), "X000");
    EXPECT_EQ(editor.ShownRow(), 0); // the list opens at its top
    EXPECT_TRUE(window.shownRows.empty());
    // 0777 is an octal literal, 511, so X has 512 inputs. Row 9 holds the ninth of them, number 8,
    // which is written X010.
    EXPECT_EQ(editor.DeviceCount(), 0777 + 1);
    EXPECT_EQ(editor.CellText(9, 0), "X010"); // octal numbering

    ASSERT_TRUE(editor.ShowDevice("D100"));
    EXPECT_FALSE(editor.ShowDevice("K1"));
    // Only an accepted device is noted in the document, so the refused K1 leaves D100 there.
    EXPECT_EQ(rig.doc->GetShownDeviceText(), "D100");
    RecordingCommentListWindow window2;
    // A second editor with its own window shares nothing with the first but the document, so the
    // device it opens on can only come from there.
    CommentListEditor reopened(*rig.doc, rig.host, window2);
    reopened.Open();
    EXPECT_EQ(reopened.DeviceText(), "D100");
    EXPECT_EQ(reopened.ShownRow(), 101);
    EXPECT_EQ(reopened.RowCount(), 8001);
}

TEST_F(CommentListEditorTest, DevicesWithoutAStorableNumberAreRefusedAndTheListStays)
{
    ASSERT_TRUE(editor.ShowDevice("M5"));
    // Constants, an unknown element, an empty text and a bit group name no single device to list.
    // M3000 is just past the range, which ends at M2999.
    const std::vector<std::string> refused = {"K5", "H10", "Q5", "M3000", "", "K4M10"};
    for (const std::string& text : refused) {
        rig.host.calls.clear();
        EXPECT_FALSE(editor.ShowDevice(text)) << text;
        EXPECT_EQ(rig.host.Shown(), std::vector<std::string>{"info 元件输入有误。"}) << text;
        EXPECT_EQ(editor.DeviceText(), "M5");
        // 3000 relays and the heading: the refused text has not touched the list of M.
        EXPECT_EQ(editor.RowCount(), 3001);
    }
}

TEST_F(CommentListEditorTest, EditsAreCutStoredAndMarkTheProjectModifiedOnlyWhenTheyChangeSomething)
{
    ASSERT_TRUE(editor.ShowDevice("M10"));
    // The last character would occupy bytes 30 and 31. Cutting at 30 would leave half of it, so it
    // is dropped whole and 29 bytes remain.
    const std::string longText = std::string(29, 'a') + Gbk("电"); // 31 bytes
    // The return value is the text the cell has to show after the edit, which may be shorter than
    // what was typed.
    EXPECT_EQ(editor.StoreEdit(11, CommentListEditor::kCommentColumn, longText), std::string(29, 'a'));
    EXPECT_EQ(rig.Comments().GetComment("M", 10), std::string(29, 'a'));
    EXPECT_TRUE(rig.Modified());

    rig.doc->GetCommandStates().SetModified(false);
    // Storing the same text again must not mark the project, or merely leaving a cell would ask
    // for a save.
    EXPECT_EQ(editor.StoreEdit(11, CommentListEditor::kCommentColumn, std::string(29, 'a')),
              std::string(29, 'a'));
    EXPECT_FALSE(rig.Modified());

    // The machine name has a shorter limit than the comment. Six characters, twelve bytes, are cut
    // to four, eight bytes.
    EXPECT_EQ(Utf8(editor.StoreEdit(11, CommentListEditor::kMachineColumn, Gbk("电机启动按钮"))), "电机启动");
    EXPECT_EQ(Utf8(rig.Comments().GetMachineName("M", 10)), "电机启动");
    EXPECT_TRUE(rig.Modified());

    // An empty text removes the entry.
    EXPECT_EQ(editor.StoreEdit(11, CommentListEditor::kCommentColumn, ""), "");
    EXPECT_EQ(rig.Comments().GetCommentCount(), 0u);
}

TEST_F(CommentListEditorTest, ACommentChangeRefreshesTheViewsThatShowComments)
{
    ASSERT_TRUE(editor.ShowDevice("M10"));
    rig.Comments().SetDisplayFlag(model::CCommentTable::kShowDeviceComments, 1);
    // Taking the flag also clears it, so a repaint left over from the setup cannot pass for the
    // one that the edit asks for.
    rig.doc->TakeLadderRepaintPending();
    rig.log->clear();
    editor.StoreEdit(11, CommentListEditor::kCommentColumn, "start");
    EXPECT_TRUE(rig.doc->TakeLadderRepaintPending());
    EXPECT_EQ(*rig.log, model::CallLog{"UpdateLayout"}); // the instruction list relaid out

    rig.Comments().SetDisplayFlag(model::CCommentTable::kShowDeviceComments, 0);
    rig.log->clear();
    editor.StoreEdit(11, CommentListEditor::kCommentColumn, "stop");
    // With the comments hidden the new text changes nothing on the ladder or in the instruction
    // list, so neither is redrawn, though the comment is stored.
    EXPECT_FALSE(rig.doc->TakeLadderRepaintPending());
    EXPECT_TRUE(rig.log->empty());
}

TEST_F(CommentListEditorTest, AFullCommentTableIsToldAndTheCellKeepsItsText)
{
    model::CCommentTable::FileImage image;
    const std::pair<std::uint16_t, int> ranges[] = {{20, 8000}, {27, 4000}, {3, 3000}, {5, 1000}};
    // The four counts add up to 16000, the most entries the table holds. Loading them as one file
    // image also leaves the project unmodified.
    for (const auto& [code, count] : ranges)
        for (int n = 0; n < count; ++n)
            image.comments.push_back({code, static_cast<std::uint16_t>(n), "c"});
    rig.Comments().ApplyFileImage(image);
    ASSERT_EQ(rig.Comments().GetCommentCount(), model::CCommentTable::kMaxEntries);

    ASSERT_TRUE(editor.ShowDevice("Y0"));
    rig.host.calls.clear();
    // The edit is refused, and the cell gets back the text it had, here an empty one.
    EXPECT_EQ(editor.StoreEdit(1, CommentListEditor::kCommentColumn, "lamp"), "");
    EXPECT_EQ(rig.host.Shown(), std::vector<std::string>{"info 注释数量已达上限,无法添加。"});
    EXPECT_FALSE(rig.Modified());
    EXPECT_EQ(rig.Comments().GetComment("Y", 0), "");
}

TEST_F(CommentListEditorTest, ClearingTheShownElementRemovesItsAdjacentEntriesOnly)
{
    Comment("M", 5, "a");
    Comment("M", 6, "b");
    Comment("D", 5, "kept");
    // M7 has a machine name but no comment. It shows that clearing an element covers both lists.
    ASSERT_EQ(rig.Comments().SetMachineName("M", 7, "n"), model::CCommentTable::kChanged);
    rig.doc->GetCommandStates().SetModified(false);
    ASSERT_TRUE(editor.ShowDevice("M5"));
    EXPECT_EQ(editor.CellText(6, CommentListEditor::kCommentColumn), "a");

    // The script holds a single no. Once it is used up the host answers yes, so the second
    // ClearShown goes through without another entry.
    rig.host.answers = {false};
    editor.ClearShown();
    // Machine names are counted apart, so the three are the comments of M5, M6 and D5.
    EXPECT_EQ(rig.Comments().GetCommentCount(), 3u);
    EXPECT_FALSE(rig.Modified());

    rig.host.calls.clear();
    editor.ClearShown();
    EXPECT_EQ(rig.host.Shown(), std::vector<std::string>{"ask 是否清除(所显示的元件)所有的注释数据?"});
    ASSERT_EQ(rig.Comments().GetCommentCount(), 1u);
    EXPECT_EQ(rig.Comments().GetComment("D", 5), "kept");
    EXPECT_EQ(rig.Comments().GetMachineNameCount(), 0u);
    EXPECT_EQ(editor.CellText(6, CommentListEditor::kCommentColumn), "");
    EXPECT_TRUE(rig.Modified());
}

TEST_F(CommentListEditorTest, ClearingAllAsksThenEmptiesBothListsAndMarksTheProject)
{
    Comment("M", 5, "a");
    Comment("D", 5, "b");
    ASSERT_TRUE(editor.ShowDevice("D5"));
    rig.host.answers = {false};
    editor.ClearAll();
    EXPECT_EQ(rig.Comments().GetCommentCount(), 2u);
    EXPECT_FALSE(rig.Modified());

    editor.ClearAll();
    EXPECT_EQ(rig.host.Shown().back(), "ask 是否清除(全元件)所有的注释数据?");
    EXPECT_EQ(rig.Comments().GetCommentCount(), 0u);
    EXPECT_EQ(editor.CellText(6, CommentListEditor::kCommentColumn), "");
    EXPECT_TRUE(rig.Modified());

    // Clearing an empty table changes nothing.
    rig.doc->GetCommandStates().SetModified(false);
    // The host answers yes here too, so the mark stays off because there was nothing to remove,
    // not because the question was declined.
    editor.ClearAll();
    EXPECT_FALSE(rig.Modified());
}

TEST_F(CommentListEditorTest, CopyCutAndPasteGoThroughTheTextClipboard)
{
    Comment("V", 0, "zero");
    Comment("V", 1, "one");
    ASSERT_TRUE(editor.ShowDevice("V0"));

    // The range reads first row, first column, last row, last column: V0 and V1 with their device
    // names and comments.
    editor.SetSelection({1, 0, 2, 1});
    editor.GridCopy();
    EXPECT_EQ(window.clipboard, "V0\tzero\nV1\tone\n");
    EXPECT_FALSE(rig.Modified());

    editor.GridCut();
    EXPECT_EQ(window.clipboard, "V0\tzero\nV1\tone\n");
    // Cutting empties the comment cells only. The device names go to the clipboard but stay in the
    // grid, since they are read-only.
    EXPECT_EQ(rig.Comments().GetCommentCount(), 0u);
    EXPECT_TRUE(rig.Modified());

    // Pasted from V6's device cell: the device cells and the rows past V7
    // are skipped, the comments land on V6 and V7.
    rig.doc->GetCommandStates().SetModified(false);
    // With no selection the paste starts at the current cell, set in the next line to row 7, V6.
    editor.SetSelection({});
    editor.SetCurrentCell(7, CommentListEditor::kDeviceColumn);
    // X falls on the device cell and is skipped, six and m6 fill the two cells beside it. The row
    // of Z would be row 9, past V7 in row 8. Line ends with a carriage return are taken as well.
    window.clipboard = "X\tsix\tm6\r\nY\tseven\r\nZ\tpast\r\n";
    editor.GridPaste();
    EXPECT_EQ(rig.Comments().GetComment("V", 6), "six");
    EXPECT_EQ(rig.Comments().GetMachineName("V", 6), "m6");
    EXPECT_EQ(rig.Comments().GetComment("V", 7), "seven");
    EXPECT_EQ(rig.Comments().GetCommentCount(), 2u);
    EXPECT_EQ(editor.CellText(7, CommentListEditor::kDeviceColumn), "V6");
    EXPECT_TRUE(rig.Modified());

    editor.GridSelectAll();
    // Selecting all leaves out the heading but takes in the grey rows past V7, up to row 31.
    EXPECT_EQ(window.shownSelection, (GridRange{1, 0, 31, 2}));
}

// One cell is copied as its text alone, a row of cells and a block as rows.
TEST_F(CommentListEditorTest, ASingleCellIsCopiedWithoutALineEnd)
{
    Comment("V", 0, "d5");
    ASSERT_TRUE(editor.ShowDevice("V0"));
    struct Case {
        const char* name;
        GridRange selection;
        const char* copied;
    };
    // An empty selection falls back on the current cell. In the last case V1 has no comment, yet
    // its row still adds a line end, so the text ends in two.
    const Case cases[] = {
        {"the current cell", {}, "d5"},
        {"one cell selected", {1, 1, 1, 1}, "d5"},
        {"a row of cells", {1, 0, 1, 1}, "V0\td5\n"},
        {"a column of cells", {1, 1, 2, 1}, "d5\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.SetCurrentCell(1, CommentListEditor::kCommentColumn);
        editor.SetSelection(c.selection);
        editor.GridCopy();
        EXPECT_EQ(window.clipboard, c.copied);
    }
}

TEST_F(CommentListEditorTest, ACommentEnteredElsewhereShowsWhenTheDeviceIsListed)
{
    ASSERT_TRUE(editor.ShowDevice("M10"));
    const int changes = window.gridChanges;
    // Passes the text straight to the list, as happens when a comment is entered elsewhere. M12 is
    // listed in row 13.
    editor.RefreshComment("M", 12, "pump");
    EXPECT_EQ(editor.CellText(13, CommentListEditor::kCommentColumn), "pump");
    EXPECT_EQ(window.gridChanges, changes + 1);
    editor.RefreshComment("D", 12, "other");
    editor.RefreshComment("M", 3000, "past");
    // D is not the listed element and M3000 is past its last row, so neither call may redraw the
    // grid.
    EXPECT_EQ(window.gridChanges, changes + 1);
}

} // namespace
} // namespace workbench

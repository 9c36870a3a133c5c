// The comment input dialog without its window and the comment edits of the
// instruction list: titles, byte limits, an empty comment, a walk over a
// line's devices, a full comment table and where the dialog opens.

#include "workbench/CommentInput.h"

#include "model/CommentTable.h"
#include "workbench/DialogAnchor.h"
#include "workbench/EditTexts.h"
#include "workbench/TypingAssistant.h"
#include "workbench/tests/EditorTestRig.h"

#include <gtest/gtest.h>

namespace workbench {
namespace {

using testing::EditorRig;

// "注" in GBK: one Chinese character, two bytes.
const std::string kZhu = "\xd7\xa2";

// Zero or fewer times give an empty string. The result has text.size() * times bytes, so sixteen
// copies of the two-byte kZhu make 32 bytes.
std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

class CommentInputTest : public ::testing::Test {
protected:
    // The tests address these lines by index: 0 is LD X1, 1 is OUT Y2, 4 is PIDC, and the END line
    // follows at 5. A line added in front shifts every index used below.
    CommentInputTest() : rig({"LD X1", "OUT Y2", "MOV D1 D2", "ZRST M0 M9", "PIDC D0 D1 D2 D3 D4"})
    {
        rig.listWindow.client = {900, 440};
        rig.doc->RefreshInsListView(true);
        // Starts from an unmodified project, so the save command found enabled after the device
        // walk comes from the walk's own edits.
        rig.doc->GetCommandStates().SetModified(false);
    }
    model::CCommentTable& Table() { return rig.doc->GetCommentTable(); }
    // The host records a message box as "info " plus its text, so an expectation compares the kind
    // of box and its words together.
    std::string Info(const std::string& text) { return "info " + text; }

    EditorRig rig;
};

TEST_F(CommentInputTest, TitlesAndFirstTextsFollowTheMode)
{
    Table().SetComment({"X", 8, model::inssys::Radix::kOctal}, "start");
    CommentInput device(*rig.doc, {"X", 8, model::inssys::Radix::kOctal});
    // The device holds the plain number 8. The octal radix turns it into 10, and the title pads it
    // to three digits: X010.
    EXPECT_EQ(device.Title(), std::string(edittexts::kDeviceCommentTitle) + "X010");
    EXPECT_EQ(device.InitialText(), "start");

    model::InsLine& line = *rig.doc->GetProgram().GetLine(1);
    line.SetOutputComment("lamp");
    CommentInput output(*rig.doc, CommentInput::Mode::kOutput, 2, line);
    EXPECT_EQ(output.Title(), std::string(edittexts::kOutputCommentTitle) + "2");
    EXPECT_EQ(output.InitialText(), "lamp");
    CommentInput block(*rig.doc, CommentInput::Mode::kBlock, 0, line);
    EXPECT_EQ(block.Title(), std::string(edittexts::kBlockCommentTitle) + "0");
    // A device comment belongs to a device, not to a line, so the constructor that takes a line
    // refuses this mode with an exception.
    EXPECT_THROW(CommentInput(*rig.doc, CommentInput::Mode::kDevice, 0, line), std::logic_error);
}

TEST_F(CommentInputTest, EachModeKeepsItsByteLimit)
{
    model::InsLine& line = *rig.doc->GetProgram().GetLine(1);
    struct Case {
        const char* name;
        CommentInput input;
        std::size_t limit;
        const char* message;
        // Each mode stores its text in another place, the comment table or the line itself. The
        // case brings its own way to read it back, which lets one loop check all three.
        std::function<std::string()> stored;
    };
    std::vector<Case> cases;
    cases.push_back({"device", CommentInput(*rig.doc, {"M", 3, 2}), 30, edittexts::kDeviceCommentTooLong,
                     [&] { return Table().GetComment("M", 3); }});
    cases.push_back({"output", CommentInput(*rig.doc, CommentInput::Mode::kOutput, 2, line), 40,
                     edittexts::kOutputCommentTooLong, [&] { return line.OutputComment(); }});
    cases.push_back({"block", CommentInput(*rig.doc, CommentInput::Mode::kBlock, 0, line), 130,
                     edittexts::kBlockCommentTooLong, [&] { return line.BlockComment(); }});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.host.calls.clear();
        // The limits count bytes and each character takes two. For the limit of 30 this gives 15
        // characters, which fit exactly, while 16 make 32 bytes and are refused.
        const int characters = static_cast<int>(c.limit / 2);
        EXPECT_FALSE(c.input.Accept(Repeat(kZhu, characters + 1), rig.host));
        EXPECT_EQ(rig.host.calls, (std::vector<std::string>{
                                      Info(edittexts::WithNumber(c.message, static_cast<int>(c.limit)))}));
        // A text over the limit is refused whole. Nothing is cut to fit and stored.
        EXPECT_EQ(c.stored(), "");
        EXPECT_TRUE(c.input.Accept(Repeat(kZhu, characters), rig.host));
        EXPECT_EQ(c.stored(), Repeat(kZhu, characters));
        // An empty text takes the comment away.
        EXPECT_TRUE(c.input.Accept("", rig.host));
        EXPECT_EQ(c.stored(), "");
    }
    // The device comment's entry is gone again after the empty text, and the output and block
    // comments never count here because they live on the line.
    EXPECT_EQ(Table().GetCommentCount(), 0u);
}

TEST_F(CommentInputTest, AFullTableKeepsTheDialogOpen)
{
    // D0-7999, R0-3999, M0-2999 and S0-999: 16000 entries.
    const std::vector<std::pair<const char*, int>> ranges{{"D", 8000}, {"R", 4000}, {"M", 3000}, {"S", 1000}};
    // ASSERT stops at the first entry that fails, as the table must be exactly full for the rest
    // of the test to mean anything.
    for (const auto& [name, count] : ranges)
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(Table().SetComment({name, i, 2}, "c"), model::CCommentTable::kChanged) << name << i;
    ASSERT_EQ(Table().GetCommentCount(), model::CCommentTable::kMaxEntries);
    // Y1 lies outside the filled ranges, so its comment would need a new entry, number 16001.
    CommentInput input(*rig.doc, {"Y", 1, 1});
    // False tells the caller to keep the dialog open, as it does for a text that is too long.
    EXPECT_FALSE(input.Accept("new", rig.host));
    EXPECT_EQ(rig.host.calls, (std::vector<std::string>{Info(edittexts::kCommentTableFull)}));
    EXPECT_EQ(Table().GetComment("Y", 1), "");
    // A device that has an entry can still change it.
    CommentInput kept(*rig.doc, {"D", 5, 2});
    EXPECT_TRUE(kept.Accept("changed", rig.host));
    EXPECT_EQ(Table().GetComment("D", 5), "changed");
}

TEST_F(CommentInputTest, AStoredDeviceCommentReachesTheCommentList)
{
    model::InsLine& line = *rig.doc->GetProgram().GetLine(1);
    CommentInput device(*rig.doc, {"M", 3, 2});
    CommentInput output(*rig.doc, CommentInput::Mode::kOutput, 2, line);
    CommentInput block(*rig.doc, CommentInput::Mode::kBlock, 0, line);
    // Picks the calls that begin with RefreshComment out of the shared log, in their order. Other
    // calls that a stored comment causes do not disturb the comparison.
    const auto refreshes = [this] {
        std::vector<std::string> found;
        for (const std::string& call : *rig.log)
            if (call.rfind("RefreshComment", 0) == 0)
                found.push_back(call);
        return found;
    };

    rig.log->clear();
    // Refused: too long; then stored, then taken away.
    EXPECT_FALSE(device.Accept(Repeat(kZhu, 16), rig.host));
    EXPECT_TRUE(refreshes().empty());
    EXPECT_TRUE(device.Accept("pump", rig.host));
    EXPECT_TRUE(device.Accept("", rig.host));
    // Taking the comment away is passed on as an empty text, which is why the second entry ends in
    // a blank. The refused text left no entry.
    EXPECT_EQ(refreshes(), (std::vector<std::string>{"RefreshComment M 3 pump", "RefreshComment M 3 "}));

    // Output and block comments are not the list's.
    rig.log->clear();
    EXPECT_TRUE(output.Accept("lamp", rig.host));
    EXPECT_TRUE(block.Accept("start", rig.host));
    EXPECT_TRUE(refreshes().empty());
}

TEST_F(CommentInputTest, TheDeviceWalkOfTheListStopsAtACancelAndSwitchesTheDisplayOn)
{
    // Five devices: the third dialog is cancelled, the first two keep
    // their comments, the display option stays off.
    rig.list->ShowLine(4);
    // One answer per dialog, in order, with nullopt standing for a cancel. PIDC names D0 to D4,
    // but the walk ends at the third answer, so D3 and D4 are never asked.
    rig.listUi.commentTyping = {std::string("a"), std::string("b"), std::nullopt};
    rig.list->EditDeviceComment();
    EXPECT_EQ(rig.listUi.commentTitles,
              (std::vector<std::string>{std::string(edittexts::kDeviceCommentTitle) + "D0",
                                        std::string(edittexts::kDeviceCommentTitle) + "D1",
                                        std::string(edittexts::kDeviceCommentTitle) + "D2"}));
    EXPECT_EQ(Table().GetComment("D", 1), "b");
    EXPECT_EQ(Table().GetComment("D", 2), "");
    EXPECT_EQ(Table().GetDisplayFlag(model::CCommentTable::kShowDeviceComments), 0);
    // A cancel ends the walk without undoing it. The comments of D0 and D1 are stored, so the
    // project has something to save.
    EXPECT_TRUE(rig.doc->GetCommandStates().Get(model::Cmd::kSave) != 0);

    // Both devices of ZRST M0 M9 accepted: the display option comes on.
    rig.list->ShowLine(3);
    rig.listUi.commentTitles.clear();
    rig.listUi.commentTyping = {std::string("first"), std::string("last")};
    rig.list->EditDeviceComment();
    // The walk asks for the operands as written, M0 and M9, not for the ten relays between them
    // that the instruction covers.
    EXPECT_EQ(rig.listUi.commentTitles.size(), 2u);
    EXPECT_EQ(Table().GetComment("M", 9), "last");
    EXPECT_EQ(Table().GetDisplayFlag(model::CCommentTable::kShowDeviceComments), 1);
    // The flag in the table and the state of the menu command must change together.
    EXPECT_EQ(rig.doc->GetCommandStates().Get(model::Cmd::kShowDeviceComments), 1);

    // A line without a commentable device.
    rig.list->ShowLine(5); // END
    rig.list->EditDeviceComment();
    EXPECT_EQ(rig.host.calls.back(), Info(edittexts::kNoCommentDevice));
}

TEST_F(CommentInputTest, OutputAndBlockCommentsFromTheList)
{
    rig.list->ShowLine(0);
    rig.list->EditOutputComment();
    EXPECT_EQ(rig.host.calls.back(), Info(edittexts::kNotOutput));

    rig.list->ShowLine(1);
    rig.listUi.commentTyping = {std::string("lamp")};
    rig.list->EditOutputComment();
    EXPECT_EQ(rig.doc->GetProgram().GetLine(1)->OutputComment(), "lamp");
    EXPECT_EQ(Table().GetDisplayFlag(model::CCommentTable::kShowOutputComments), 1);

    // The block comment goes on the block's first line, and its row appears.
    const int rowsBefore = rig.list->Layout().Rows().TotalRows();
    rig.listUi.commentTyping = {std::string("pump")};
    rig.list->EditBlockComment();
    EXPECT_EQ(rig.doc->GetProgram().GetLine(0)->BlockComment(), "pump");
    EXPECT_EQ(rig.list->Layout().Rows().TotalRows(), rowsBefore + 1);

    // An unconverted program takes no block comment: the command asks for the conversion first.
    rig.doc->SetConverted(false);
    rig.list->EditBlockComment();
    EXPECT_EQ(rig.host.calls.back(), Info(edittexts::kListConvertFirst));
}

TEST(DialogAnchorTest, TheDialogsOpenBelowTheCursorRowAndStayOnTheScreen)
{
    // A view at (100, 50)-(900, 650) on a 1024 x 768 screen; the dialog is
    // 200 x 30, the row 22 high.
    struct Case {
        const char* name;
        // The first four numbers are the view's left, top, right and bottom on the screen. The
        // next two are the cursor's place inside the view, and the last is the row height.
        DialogAnchor at;
        DialogPosition input;
        DialogPosition comment;
    };
    // In the first case the input opens at the view's left edge plus 1, 101, and the comment at
    // the cursor, 100 + 40 = 140. Both have their top at 50 + 100 + 1 = 151. In the second that
    // top would be 641, and 641 + 30 passes the view's bottom at 650, so the dialog moves above
    // the row to 590.
    const std::vector<Case> cases{
        {"below the row", {100, 50, 900, 650, 40, 100, 22}, {101, 151}, {140, 151}},
        {"above the row at the view's bottom",
         {100, 50, 900, 650, 40, 590, 22},
         {101, 641 - 29 - 22},
         {140, 641 - 29 - 22}},
        {"lifted at the screen's bottom",
         {100, 50, 900, 900, 40, 730, 22},
         {101, 768 - 30 + 1},
         {140, 768 - 30 + 1}},
        {"pulled left at the screen's edge", {900, 50, 1000, 650, 60, 100, 22}, {824, 151}, {824, 151}},
        {"a view left of the screen", {-50, 50, 900, 650, 10, 100, 22}, {0, 151}, {0, 151}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.at.PlaceInput(200, 30, 1024, 768), c.input);
        EXPECT_EQ(c.at.PlaceComment(200, 30, 1024, 768), c.comment);
    }
}

TEST(DialogAnchorTest, ANoticeBesideAnInputDialogKeepsClearOfItAndItsAssistant)
{
    // An input dialog of 500 x 40; its assistant takes 67 pixels above it
    // and 139 below; the notice is 180 x 110 on a 1024 x 768 screen.
    EXPECT_EQ(TypingAssistant::PopupArea({100, 200, 500, 40}), (ScreenRect{100, 133, 500, 246}));
    struct Case {
        const char* name;
        ScreenRect dialog;
        DialogPosition notice;
    };
    // The notice goes 4 pixels below the area if it fits: 133 + 246 + 4 = 383. For the dialog at
    // 520 that would be 703, and 703 + 110 passes 768, so it goes above. In the last case above
    // would be 33 - 4 - 110 = -81, which is held at 0.
    const std::vector<Case> cases{
        {"below the pick list's room", {100, 200, 500, 40}, {100, 379 + 4}},
        {"above the operand tip's room at the screen's bottom", {100, 520, 500, 40}, {100, 453 - 4 - 110}},
        {"pulled left at the screen's edge", {950, 200, 500, 40}, {1024 - 180, 383}},
        {"a dialog left of the screen", {-30, 200, 500, 40}, {0, 383}},
        {"kept on the screen where neither side has room", {100, 100, 500, 500}, {100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceClearOf(TypingAssistant::PopupArea(c.dialog), 180, 110, 1024, 768), c.notice);
    }
}

} // namespace
} // namespace workbench

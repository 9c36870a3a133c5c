// The instruction list's edit commands on a real document: their gates,
// typed entry, line insert and delete, the clipboard and what undo takes
// back. Dialogs and the clipboard are scripted (ScriptedEditUi).

#include "workbench/InsListEditor.h"

#include "model/UndoBuffer.h"
#include "workbench/EditTexts.h"
#include "workbench/LadderEditTexts.h"
#include "workbench/tests/EditorTestRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace workbench {
namespace {

using testing::EditorRig;

// Runs the instruction list's edit commands on a real document and checks the program text, the
// cursor, the messages and the undo record after each. A test places the cursor or a selection,
// queues the answers of the scripted dialogs or fills the clipboard, and then calls the command on
// the editor. An edit leaves a repaint pending, and a further delete press is ignored until
// Paint() takes it, so the helpers and tests paint between edits. SetUp leaves the list refreshed
// and painted, with the modified flag clear.
constexpr std::uint32_t kKeyA = 'A';
constexpr std::uint32_t kKeyF1 = 340; // no text

class InsListEditTest : public ::testing::Test {
protected:
    explicit InsListEditTest(std::vector<std::string> program = {"LD X1", "OUT Y1", "LD X2", "AND M3",
                                                                 "OUT Y2", "LD X3", "OUT Y3"})
        : rig(program)
    {}
    void SetUp() override
    {
        // Set before the refresh, so that the list is brought up to date with this window size.
        rig.listWindow.client = {900, 440};
        ASSERT_EQ(rig.doc->RefreshInsListView(true), 0);
        rig.doc->GetCommandStates().SetModified(false);
        Paint();
    }
    InsListEditor& Editor() { return *rig.list; }
    model::CUserPro& Program() { return rig.doc->GetProgram(); }
    // Rebuilt from the stored line: it ends with a blank, and X and Y numbers have three digits,
    // so "LD X1" reads "LD X001 ".
    std::string Text(int line)
    {
        return rig.doc->GetInsSys().BuildLineText(*Program().GetLine(static_cast<std::uint16_t>(line)));
    }
    // Includes the closing "END ", which therefore has to appear in expected lists.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> out;
        for (int i = 0; i < Program().GetLineCount(); ++i)
            out.push_back(Text(i));
        return out;
    }
    // What the view's paint timer does: the pending repaint is drawn.
    void Paint() { rig.doc->TakeInsListRepaintPending(); }
    // Paints after moving, so that a command called next does not meet a pending repaint.
    void Cursor(int line)
    {
        Editor().ShowLine(static_cast<std::uint16_t>(line));
        Paint();
    }
    // Both ends belong to the selection: Select(1, 2) covers two lines. The cursor is placed on
    // the anchor first and the selection then stretched from it. The editor hands out its layout
    // as const, hence the cast for setting a selection without mouse or keyboard.
    void Select(int anchor, int end)
    {
        Cursor(anchor);
        const_cast<InsListLayout&>(Editor().Layout()).Select(anchor, end);
    }
    bool Modified() { return rig.doc->GetCommandStates().Get(model::Cmd::kSave) != 0; }
    std::vector<std::string>& Calls() { return rig.host.calls; }

    EditorRig rig;
};

TEST_F(InsListEditTest, EveryEditIsRefusedWhileTheLadderWaitsForConversionOrTheSimulationRuns)
{
    struct Case {
        const char* name;
        std::function<void(InsListEditor&)> command;
    };
    // The key without text is listed because it does nothing when editing is allowed. Here it must
    // still give the message, which shows that the gate is tested before the key.
    const std::vector<Case> commands{
        {"typed entry", [](InsListEditor& e) { e.TypeKey(kKeyA, {}); }},
        {"typed entry of a key without text", [](InsListEditor& e) { e.TypeKey(kKeyF1, {}); }},
        {"delete key", [](InsListEditor& e) { e.DeleteKey(); }},
        {"line insert", [](InsListEditor& e) { e.InsertLine(); }},
        {"cut", [](InsListEditor& e) { e.CutLines(); }},
        {"paste", [](InsListEditor& e) { e.PasteLines(); }},
        {"parameters", [](InsListEditor& e) { e.OpenParamDialog(); }},
    };
    const auto before = Texts();
    // Filled while editing is still allowed, so the paste has something to insert and only the
    // gate can stop it.
    rig.listUi.clipboard = rig.doc->GetClipCodec().WriteInsListClip(1, 0);
    for (const bool simulation : {false, true}) {
        // Only one gate is closed in each pass: first unconverted edits without a simulation, then
        // a simulation on a converted ladder. The message can thus be traced to its cause.
        rig.doc->SetConverted(simulation);
        rig.doc->SetSimulationRunning(simulation);
        for (const Case& c : commands) {
            SCOPED_TRACE(std::string(c.name) +
                         (simulation ? " while simulating" : " with unconverted edits"));
            Calls().clear();
            c.command(Editor());
            // An assertion, because the next check reads the first element.
            ASSERT_EQ(Calls().size(), 1u);
            EXPECT_EQ(Calls()[0], std::string("info ") +
                                      (simulation ? edittexts::kListStopSim : edittexts::kListConvertFirst));
            EXPECT_EQ(Texts(), before);
            EXPECT_TRUE(rig.listUi.lineInitialTexts.empty()); // no dialog opened
        }
    }
}

TEST_F(InsListEditTest, TypedEntryReplacesTheLineKeepsItsCommentsAndUndoTakesItBack)
{
    Program().GetLine(2)->SetBlockComment("block");
    Program().GetLine(2)->SetOutputComment("out");
    Cursor(2);
    // The queued answer stands for what the user types into the line dialog before pressing OK.
    rig.listUi.lineAnswers = {std::string("LD M7")};
    Editor().TypeKey(model::KeyCode::kReturn, {});

    // Enter opens the line's own text without its closing blank.
    ASSERT_EQ(rig.listUi.lineInitialTexts, (std::vector<std::string>{"LD X002"}));
    EXPECT_EQ(Text(2), "LD M7 ");
    EXPECT_EQ(Program().GetLine(2)->BlockComment(), "block");
    EXPECT_EQ(Program().GetLine(2)->OutputComment(), "out");
    // The cursor moves on to the next line and takes the selection anchor with it, so the next
    // entry goes there and no old selection remains.
    EXPECT_EQ(Editor().Layout().CursorLine(), 3);
    EXPECT_EQ(Editor().Layout().SelectionAnchor(), 3);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(rig.doc->GetUndo().GetKind(), model::UndoKind::kReplaced);

    rig.doc->InsListUndo();
    EXPECT_EQ(Text(2), "LD X002 ");
}

TEST_F(InsListEditTest, TypedEntryOpensWithTheKeyAndTheDialogSitsBelowTheCursorLine)
{
    Cursor(3);
    // An empty optional is the dialog's cancel.
    rig.listUi.lineAnswers = {std::nullopt};
    Editor().TypeKey(kKeyA, {});
    // The key code is that of the capital letter; without a modifier the dialog opens with the
    // small one.
    ASSERT_EQ(rig.listUi.lineInitialTexts, (std::vector<std::string>{"a"}));
    const int row = Editor().Layout().RowHeight();
    EXPECT_EQ(rig.listUi.anchors[0].y, 4 * row); // lines 0..3 above the dialog
    EXPECT_EQ(rig.listUi.anchors[0].rowHeight, row);
    // Cancel changes nothing.
    EXPECT_EQ(Text(3), "AND M3 ");
    EXPECT_FALSE(Modified());
}

TEST_F(InsListEditTest, TheEndLineCannotBeTypedOverAndAKeyWithoutTextDoesNothing)
{
    Cursor(Program().GetLineCount() - 1);
    // Comes before the letter key on purpose: even on the END line a key without text gives no
    // message.
    Editor().TypeKey(kKeyF1, {});
    EXPECT_TRUE(Calls().empty());
    Editor().TypeKey(kKeyA, {});
    EXPECT_EQ(Calls(), (std::vector<std::string>{std::string("info ") + edittexts::kNoEditEnd}));
    EXPECT_TRUE(rig.listUi.lineInitialTexts.empty());
}

TEST_F(InsListEditTest, TypedEntryAtTheFootOfThePageKeepsTheCursorInView)
{
    // Adds 40 lines at the top, which makes 48 with the original eight, so that the list has more
    // lines than the page can show.
    for (int i = 0; i < 40; ++i)
        Program().InsertLines(0, model::ParseLines(rig.doc->GetInsSys(), {"LD X0"}), true);
    rig.doc->RefreshInsListView(true);
    const int last = Editor().Layout().LastVisibleLine();
    Cursor(last);
    // Read after the cursor was placed, so a later difference comes from the typed entry alone.
    const int top = Editor().Layout().TopLine();
    rig.listUi.lineAnswers = {std::string("LD X7")};
    Editor().TypeKey(kKeyA, {});
    // Entry moves the cursor one line past the former foot of the page. The top line has to grow
    // for it to stay visible.
    EXPECT_EQ(Editor().Layout().CursorLine(), last + 1);
    EXPECT_GT(Editor().Layout().TopLine(), top);
    EXPECT_LE(Editor().Layout().CursorLine(), Editor().Layout().LastVisibleLine());
}

TEST_F(InsListEditTest, DeleteAndInsertRecordUndoAndTheEndLineStays)
{
    Select(1, 2);
    Editor().DeleteKey();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"LD X001 ", "AND M3 ", "OUT Y002 ", "LD X003 ", "OUT Y003 ",
                                                 "END "}));
    EXPECT_EQ(Editor().Layout().CursorLine(), 1);
    EXPECT_EQ(rig.doc->GetUndo().GetKind(), model::UndoKind::kDeleted);
    rig.doc->InsListUndo();
    EXPECT_EQ(Text(1), "OUT Y001 ");
    EXPECT_EQ(Text(2), "LD X002 ");

    Paint();
    Cursor(3);
    Editor().InsertLine();
    EXPECT_EQ(Text(3), "NOP ");
    EXPECT_EQ(Text(4), "AND M3 ");
    EXPECT_EQ(Editor().Layout().CursorLine(), 4);
    EXPECT_EQ(rig.doc->GetUndo().GetKind(), model::UndoKind::kInserted);
    rig.doc->InsListUndo();
    EXPECT_EQ(Text(3), "AND M3 ");

    Paint();
    Select(5, Program().GetLineCount() - 1);
    Calls().clear();
    Editor().DeleteKey();
    EXPECT_EQ(Calls(), (std::vector<std::string>{std::string("info ") + edittexts::kNoDeleteEnd}));
    Editor().CutLines();
    EXPECT_EQ(Calls().back(), std::string("info ") + edittexts::kNoCutEnd);
    EXPECT_EQ(Program().GetLineCount(), 8);
    // Copying a selection with END is allowed.
    Editor().CopyLines();
    EXPECT_TRUE(rig.listUi.clipboard.has_value());
    // The copy also switches the paste command on.
    EXPECT_EQ(rig.doc->GetCommandStates().Get(model::Cmd::kPaste), 1);
}

TEST_F(InsListEditTest, TwoDeletePressesWithinOnePaintPeriodDeleteOnce)
{
    Cursor(0);
    Editor().DeleteKey();
    Editor().DeleteKey(); // the first press's repaint is still pending
    // 8 - 1 = 7: the second press was dropped, not kept for later, since the count falls by just
    // one more after the paint.
    EXPECT_EQ(Program().GetLineCount(), 7);
    Paint();
    Editor().DeleteKey();
    EXPECT_EQ(Program().GetLineCount(), 6);
}

TEST_F(InsListEditTest, CutPutsTheLinesOnTheClipboardAndPasteInsertsThemAtTheCursor)
{
    Select(0, 1);
    Editor().CutLines();
    EXPECT_EQ(Text(0), "LD X002 ");
    Paint();
    Cursor(3);
    Editor().PasteLines();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"LD X002 ", "AND M3 ", "OUT Y002 ", "LD X001 ", "OUT Y001 ",
                                                 "LD X003 ", "OUT Y003 ", "END "}));
    EXPECT_EQ(Editor().Layout().CursorLine(), 3);
    EXPECT_EQ(rig.doc->GetUndo().GetKind(), model::UndoKind::kInserted);
    rig.doc->InsListUndo();
    // Six is the count after the cut. The undo takes back the paste only and does not restore the
    // lines that were cut.
    EXPECT_EQ(Program().GetLineCount(), 6);
}

TEST_F(InsListEditTest, PasteAnswersEachResultOfTheBlockReader)
{
    // A block of two lines, so a successful paste takes the program from 8 lines to 10.
    const std::vector<std::uint8_t> good = rig.doc->GetClipCodec().WriteInsListClip(2, 0);
    // Works on a copy of the good block and overwrites its first four bytes: the series, then the
    // controller type, each with the low byte first. Type 10 becomes the bytes 10 and 0. The lines
    // behind this head stay valid, so only the head can cause the refusal.
    auto withHead = [&](std::uint16_t series, std::uint16_t type) {
        std::vector<std::uint8_t> block = good;
        block[0] = static_cast<std::uint8_t>(series);
        block[1] = static_cast<std::uint8_t>(series >> 8);
        block[2] = static_cast<std::uint8_t>(type);
        block[3] = static_cast<std::uint8_t>(type >> 8);
        return block;
    };
    const auto& sys = rig.doc->GetInsSys();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> block;
        const char* message; // null: none
        int linesAfter;
    };
    // Three bytes are too few even for the head. Such data is passed over without a message,
    // whereas a foreign series or type is explained to the user.
    const std::vector<Case> cases{
        {"pasted", good, nullptr, 10},
        {"other series", withHead(static_cast<std::uint16_t>(sys.GetSysCode() + 1), sys.GetPlcType()),
         edittexts::kOtherSeries, 8},
        {"other controller type",
         withHead(sys.GetSysCode(), static_cast<std::uint16_t>(sys.GetPlcType() + 1)), edittexts::kOtherType,
         8},
        {"not a block", {1, 2, 3}, nullptr, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each case, with the fixture's program and window size, because the
        // successful paste would change the count for the cases after it.
        EditorRig local({"LD X1", "OUT Y1", "LD X2", "AND M3", "OUT Y2", "LD X3", "OUT Y3"});
        local.listWindow.client = {900, 440};
        local.doc->RefreshInsListView(true);
        local.listUi.clipboard = c.block;
        local.list->PasteLines();
        EXPECT_EQ(local.doc->GetProgram().GetLineCount(), c.linesAfter);
        if (c.message == nullptr)
            EXPECT_TRUE(local.host.calls.empty());
        else
            EXPECT_EQ(local.host.calls, (std::vector<std::string>{std::string("info ") + c.message}));
    }
}

TEST_F(InsListEditTest, ABlockEndingWithEndReplacesTheRestOfTheProgramAndCannotBeUndone)
{
    Select(5, Program().GetLineCount() - 1); // LD X3, OUT Y3, END
    Editor().CopyLines();
    Cursor(2);
    Editor().InsertLine(); // a record that the paste must drop
    Paint();
    Cursor(1);
    Editor().PasteLines();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"LD X001 ", "LD X003 ", "OUT Y003 ", "END "}));
    // The record of the NOP insertion must be gone too. Undoing it now would act on a program
    // whose lines have been exchanged.
    EXPECT_FALSE(rig.doc->GetUndo().CanUndo(model::UndoView::kList));
    EXPECT_EQ(rig.doc->GetCommandStates().Get(model::Cmd::kUndo), 0);
}

// A 2000-step program with one step free: ANB (1 step), 998 x LD X0
// (2 steps), NOP and END.
class FullProgramTest : public InsListEditTest {
protected:
    FullProgramTest() : InsListEditTest(Lines()) {}
    // 1 + 998 * 2 + 1 makes 1998 steps, and END brings the total to 1999.
    static std::vector<std::string> Lines()
    {
        std::vector<std::string> texts{"ANB"};
        for (int i = 0; i < 998; ++i)
            texts.push_back("LD X0");
        texts.push_back("NOP");
        return texts;
    }
    // The capacity is changed before the base SetUp runs, so its refresh and its clearing of the
    // modified flag come last.
    void SetUp() override
    {
        ASSERT_TRUE(Program().SetCapacity(2000));
        ASSERT_EQ(Program().GetUsedSteps(), 1999);
        InsListEditTest::SetUp();
    }
};

TEST_F(FullProgramTest, ALineThatOutgrowsTheCapacityIsRefusedAndOneThatFitsIsTaken)
{
    Cursor(0);
    // One answer for each of the two key presses, used in this order.
    rig.listUi.lineAnswers = {std::string("MCR N0"), std::string("LD X1")};
    Editor().TypeKey(kKeyA, {}); // one step becomes three: two more than free
    EXPECT_EQ(Calls(), (std::vector<std::string>{std::string("info ") + edittexts::kNoCapacity}));
    EXPECT_EQ(Text(0), "ANB ");
    EXPECT_EQ(Program().GetUsedSteps(), 1999);
    Editor().TypeKey(kKeyA, {}); // one becomes two: exactly full
    EXPECT_EQ(Text(0), "LD X001 ");
    // 1999 - 1 + 2 = 2000: the steps of the replaced line are given back before the new ones are
    // counted.
    EXPECT_EQ(Program().GetUsedSteps(), 2000);
    EXPECT_EQ(Program().GetLineStep(1), 2);

    Paint();
    Calls().clear();
    // No step is free any more, so even a one-step NOP is refused, and so is the pasted line
    // below.
    Editor().InsertLine();
    EXPECT_EQ(Calls(), (std::vector<std::string>{std::string("info ") + edittexts::kNoCapacity}));
    rig.listUi.clipboard = rig.doc->GetClipCodec().WriteInsListClip(1, 1);
    Editor().PasteLines();
    EXPECT_EQ(Calls().back(), std::string("info ") + edittexts::kNoCapacity);
    EXPECT_EQ(Program().GetUsedSteps(), 2000);
}

// A list longer than the page, with a five-step instruction on line 2.
class StepFindTest : public InsListEditTest {
protected:
    StepFindTest() : InsListEditTest(Lines()) {}
    static std::vector<std::string> Lines()
    {
        std::vector<std::string> texts{"LD X1", "OUT Y1", "MOV D100 D101"};
        for (int i = 0; i < 60; ++i)
            texts.push_back(i % 2 == 0 ? "LD X2" : "OUT Y2");
        return texts;
    }
};

TEST_F(StepFindTest, TheCursorGoesToTheLineHoldingTheStepAndLineZeroShowsAtTheTop)
{
    const model::CUserPro& program = Program();
    const int end = program.GetLineCount() - 1;
    ASSERT_GT(program.GetLineStep(3) - program.GetLineStep(2), 2);
    struct Case {
        const char* name;
        int step; // what the dialog gives back
        int line;
    };
    const std::vector<Case> cases = {
        {"step 0", 0, 0},
        {"a step inside an instruction", program.GetLineStep(2) + 2, 2},
        {"the first step of a line", program.GetLineStep(7), 7},
        {"the END step", program.GetLineStep(static_cast<std::uint16_t>(end)), end},
        {"a number past the program (70000 reads as 65535)", 65535, end},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cursor(40); // the list scrolled away from its start
        ASSERT_GT(Editor().Layout().TopLine(), 0);
        // Read before the command, because FindStep moves the cursor and the anchor with it.
        const DialogAnchor at = Editor().CursorAnchor();
        rig.listUi.anchors.clear();
        rig.listUi.stepAnswers = {c.step};
        Editor().FindStep();
        EXPECT_EQ(Editor().Layout().CursorLine(), c.line);
        EXPECT_LE(Editor().Layout().TopLine(), c.line);
        // The first line is shown at the very top, not merely somewhere on the page.
        if (c.line == 0) {
            EXPECT_EQ(Editor().Layout().TopLine(), 0);
        }
        // The dialog opens below the cursor line, as typed entry's does.
        ASSERT_EQ(rig.listUi.anchors.size(), 1u);
        EXPECT_EQ(rig.listUi.anchors[0].y, at.y);
        EXPECT_EQ(rig.listUi.anchors[0].rowHeight, at.rowHeight);
    }
    // Finding a step only moves the cursor: it shows no message and does not mark the document as
    // changed.
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(Modified());
}

TEST_F(StepFindTest, ACancelOrAnUnconvertedLadderLeavesTheCursor)
{
    Cursor(5);
    // The dialog reports a cancel as -1, which step 0 cannot be mistaken for.
    rig.listUi.stepAnswers = {-1};
    Editor().FindStep();
    EXPECT_EQ(Editor().Layout().CursorLine(), 5);
    EXPECT_TRUE(Calls().empty());

    rig.doc->SetConverted(false);
    rig.listUi.anchors.clear();
    rig.listUi.stepAnswers = {0};
    Editor().FindStep();
    EXPECT_EQ(Calls(), (std::vector<std::string>{std::string("info ") + texts::kStepFindUnconverted}));
    EXPECT_TRUE(rig.listUi.anchors.empty()); // no dialog opened
    EXPECT_EQ(Editor().Layout().CursorLine(), 5);
}

} // namespace
} // namespace workbench

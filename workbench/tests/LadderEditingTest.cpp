// Ladder editing without a window: the cursor steps and scrolls, typed
// entry and its prefill, placing elements and lines, rows and columns,
// conversion, step find, the clipboard, and the refusals that must leave
// the ladder as it was, each over a small program.

#include "workbench/LadderEditor.h"

#include "model/ClipCodec.h"
#include "model/CommandStateTable.h"
#include "model/LadderConvertTexts.h"
#include "model/LadixDocTexts.h"
#include "workbench/LadderEditTexts.h"
#include "workbench/StepFind.h"
#include "workbench/tests/EditorTestRig.h"
#include "workbench/tests/ScriptedLadderWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace workbench {
namespace {

using testing::EditorRig;
using testing::ScriptedLadderWindow;
using Key = LadderEditor::Key;

// A project of the given lines, its ladder editor laid out with a window of
// scripted dialogs.
class Ladder {
public:
    // The checks here are EXPECT ones because GoogleTest's ASSERT macros return from the function,
    // which a constructor does not allow. A test therefore goes on even if the first layout
    // failed.
    explicit Ladder(const std::vector<std::string>& texts) : rig(texts), window(rig.doc->GetInsSys())
    {
        // The ladder has to be built from the lines and the window attached before the tick, since
        // that tick lays out the view that the tests then read through State().
        rig.doc->GetProgram().RebuildLadder();
        Editor().AttachEditWindow(&window);
        Editor().Tick(true);
        EXPECT_TRUE(State().laidOut);
        // Calls recorded during set-up are dropped, so Messages() starts empty and a test can
        // compare it with the exact list it expects.
        rig.host.calls.clear();
    }
    // State() hands out the editor's live view state, so a value read after an edit is the new
    // one. A test that needs an old value must copy it first.
    LadderEditor& Editor() { return *rig.ladder; }
    const LadderViewState& State() { return rig.ladder->State(); }
    model::CLadderModel& Model() { return rig.Ladder(); }

    // The program as its line texts.
    std::vector<std::string> Lines()
    {
        // Goes by the program, not the ladder cells, so edits that are not yet converted do not
        // show here. The texts come back in normal form: "LD X0" reads "LD X000 " with a trailing
        // space, and the END line is included.
        std::vector<std::string> texts;
        const model::CUserPro& program = rig.doc->GetProgram();
        for (std::uint16_t i = 0; i < program.GetLineCount(); ++i)
            texts.push_back(rig.doc->GetInsSys().BuildLineText(*program.GetLine(i)));
        return texts;
    }
    void MoveTo(std::uint16_t row, std::uint16_t column)
    {
        // Sets the cursor directly, without a key step: the top row and display start are passed
        // back unchanged, so the view does not scroll to the cursor and nothing here checks the
        // range.
        rig.ladder->SetViewPosition(
            {State().topRow, row, column, State().firstDisplayRow, State().firstDisplayBlock});
        // Edits and copies work on the selection, so it has to follow the cursor; otherwise the
        // next command could still act on the cells selected before.
        Editor().SelectCursorCell();
    }
    // Widened to int so that the result compares directly with std::make_pair(1, 1), which deduces
    // a pair of ints.
    std::pair<int, int> Cursor() { return {State().cursorRow, State().cursorColumn}; }
    // A key as a user presses it, the frame painted after it.
    void Press(Key key)
    {
        // The tick is what lets the next key act: a second cursor step or backspace before it is
        // swallowed. Tests of that throttling call KeyDown themselves instead.
        Editor().KeyDown(key);
        Editor().Tick(true);
    }
    void Type(char letter)
    {
        // No modifiers are passed, so Type('L') opens the dialog holding a small "l". That does
        // not matter to callers, because the scripted answer decides what is entered.
        Editor().KeyDown(Key::kOther, static_cast<std::uint32_t>(letter));
        Editor().Tick(true);
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> shown;
        // The host records every call as text; message boxes begin with "info ", whose five
        // characters are cut off below to leave the bare message.
        for (const std::string& call : rig.host.calls)
            if (call.rfind("info ", 0) == 0)
                shown.push_back(call.substr(5));
        return shown;
    }
    std::uint8_t CellKind(std::uint16_t row, std::uint16_t column)
    {
        std::uint16_t at = column;
        return Model().GetCell(0, model::kNone, row, column, at).kind;
    }
    std::string CellText(std::uint16_t row, std::uint16_t column)
    {
        std::uint16_t at = column;
        const model::LadderCell& cell = Model().GetCell(0, model::kNone, row, column, at);
        // A cell without an instruction line, such as an empty one, gives an empty string, so
        // tests can compare without a null check.
        return cell.line != nullptr ? rig.doc->GetInsSys().BuildLineText(*cell.line) : "";
    }

    // The rig must stay declared before the window: members are initialised in declaration order,
    // and the window's constructor takes the instruction system from rig.doc.
    EditorRig rig;
    ScriptedLadderWindow window;
};

// --- cursor -------------------------------------------------------------------------------

TEST(LadderCursorTest, StepsWrapAtTheRowEndsAndSkipWholeElements)
{
    // Row 0: LD X0 in column 1, OUT Y0 in column 12. Row 1: a comparison
    // of three cells from column 4 (after three contacts). Row 2: END.
    Ladder l({"LD X0", "OUT Y0", "LD X0", "AND X1", "AND X2", "AND= D0 K5", "OUT Y1"});
    struct Case {
        const char* name;
        std::pair<int, int> from;
        Key key;
        std::pair<int, int> to;
    };
    // Columns run from the label column 0 to 12. Going right from 12 lands in column 1 of the next
    // row, skipping the label column, while going left from column 1 does enter it. The comparison
    // fills columns 4 to 6, so right from 4 gives 7 and left from its middle cell 5 gives 3.
    const std::vector<Case> cases = {
        {"right from column 12", {0, 12}, Key::kRight, {1, 1}},
        {"tab from column 12", {0, 12}, Key::kTab, {1, 1}},
        {"right past the comparison ending in column 6", {1, 4}, Key::kRight, {1, 7}},
        {"left from column 0", {1, 0}, Key::kLeft, {0, 12}},
        {"left from column 1", {1, 1}, Key::kLeft, {1, 0}},
        {"left on a continuation cell", {1, 5}, Key::kLeft, {1, 3}},
        {"left at the very start", {0, 0}, Key::kLeft, {0, 0}},
        {"up at the top", {0, 3}, Key::kUp, {0, 3}},
        {"down to the END row", {1, 3}, Key::kDown, {2, 3}},
        {"down on the END row", {2, 3}, Key::kDown, {2, 3}},
    };
    for (const Case& c : cases) {
        l.MoveTo(static_cast<std::uint16_t>(c.from.first), static_cast<std::uint16_t>(c.from.second));
        // Each case starts from its own MoveTo and ends with a painted frame, so no pending step
        // is carried over into the next case.
        l.Press(c.key);
        EXPECT_EQ(l.Cursor(), c.to) << c.name;
    }
}

TEST(LadderCursorTest, KeysMoveOneStepPerPaintedFrame)
{
    // Three one-row rungs and the END row, so that two steps down from row 0 are possible and a
    // swallowed key cannot be mistaken for a stop at the bottom.
    Ladder l({"LD X0", "OUT Y0", "LD X1", "OUT Y1", "LD X2", "OUT Y2"});
    l.MoveTo(0, 1);
    l.Editor().KeyDown(Key::kDown);
    l.Editor().KeyDown(Key::kDown); // auto-repeat before the paint
    EXPECT_EQ(l.Cursor(), std::make_pair(1, 1));
    EXPECT_TRUE(l.Editor().MovePending());
    l.Editor().Tick(true);
    EXPECT_FALSE(l.Editor().MovePending());
    l.Editor().KeyDown(Key::kDown);
    EXPECT_EQ(l.Cursor(), std::make_pair(2, 1));
    // The wheel is throttled the same way.
    l.Editor().Tick(true);
    // Brings the top row back to 0, so the count below starts from a known place.
    l.Editor().Scroll(ScrollBarKind::kVertical, ScrollCode::kTop);
    // -120 is one wheel notch towards the user. The first call scrolls and returns true, the
    // second finds no paint in between and returns false, so the top row ends at 1, not 2.
    EXPECT_TRUE(l.Editor().Wheel(-120));
    EXPECT_FALSE(l.Editor().Wheel(-120));
    EXPECT_EQ(l.State().topRow, 1);
}

TEST(LadderCursorTest, BackspaceDeletesAtMostOncePerPaintedFrame)
{
    // The contacts fill columns 1 to 3. Backspace from column 4 clears the cell to its left and
    // moves the cursor there, so each accepted press takes exactly one contact.
    Ladder l({"LD X0", "AND X1", "AND X2", "OUT Y0"});
    l.MoveTo(0, 4);
    // Painted first, so that the backspace below is the first one of its frame and is not itself
    // held back.
    l.Editor().Tick(true);
    l.Editor().KeyDown(Key::kBackspace);
    EXPECT_EQ(l.CellKind(0, 3), model::ladder::CellKind::kEmpty);
    EXPECT_EQ(l.Cursor(), std::make_pair(0, 3));
    // Auto-repeat before the frame is painted deletes nothing more.
    l.Editor().KeyDown(Key::kBackspace);
    EXPECT_NE(l.CellKind(0, 2), model::ladder::CellKind::kEmpty);
    EXPECT_EQ(l.Cursor(), std::make_pair(0, 3));
    l.Editor().Tick(true);
    l.Editor().KeyDown(Key::kBackspace);
    EXPECT_EQ(l.CellKind(0, 2), model::ladder::CellKind::kEmpty);
    // Column 1 must survive: three presses were made but only two were in a fresh frame.
    EXPECT_NE(l.CellKind(0, 1), model::ladder::CellKind::kEmpty);
}

TEST(LadderCursorTest, PagesStopAtBothEndsAndAOneRowLadderDoesNotMove)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 40; ++i) {
        texts.push_back("LD X" + std::to_string(i % 8));
        texts.push_back("OUT Y" + std::to_string(i % 8));
    }
    Ladder l(texts);
    // Forty rungs of one row each plus the END row make 41 rows, so the last index is 40. It is
    // read from the state to stay right if the program above changes.
    const int last = l.State().totalRows - 1;
    l.Press(Key::kPageUp);
    EXPECT_EQ(l.Cursor().first, 0);
    EXPECT_EQ(l.State().topRow, 0);
    l.Press(Key::kPageDown);
    // The page size depends on the window's layout, so it is measured from the first page down and
    // not written as a number.
    const int page = l.State().topRow;
    EXPECT_GT(page, 0);
    EXPECT_EQ(l.Cursor().first, page);
    l.Press(Key::kEnd);
    EXPECT_EQ(l.Cursor().first, last);
    // End puts the last row at the top of the view, not at its bottom, which leaves the next page
    // down nowhere to go.
    EXPECT_EQ(l.State().topRow, last);
    l.Press(Key::kPageDown);
    EXPECT_EQ(l.Cursor().first, last);
    // Up by the rows that fit above the top row, cursor and top together.
    l.Press(Key::kPageUp);
    EXPECT_LT(l.State().topRow, last);
    // Paging up from the last row may cover one row more than the page measured at the start,
    // hence the extra 1 in the lower bound.
    EXPECT_GE(l.State().topRow, last - page - 1);
    EXPECT_EQ(l.Cursor().first, l.State().topRow);
    l.Press(Key::kHome);
    EXPECT_EQ(l.Cursor(), std::make_pair(0, 1));

    // The END row is always there, so an empty program still has one row; it is first and last at
    // once, and each key below must stop at both limits.
    Ladder endOnly({});
    ASSERT_EQ(endOnly.State().totalRows, 1);
    for (const Key key : {Key::kPageDown, Key::kPageUp, Key::kDown, Key::kEnd}) {
        endOnly.Press(key);
        EXPECT_EQ(endOnly.Cursor().first, 0);
        EXPECT_EQ(endOnly.State().topRow, 0);
    }
}

// --- typed entry ----------------------------------------------------------------------------

TEST(LadderEntryTest, EnterOpensTheDialogPrefilledWithTheElementUnderTheCursor)
{
    Ladder l({"LD X0", "AND= D0 K5", "MOV K1 D0", "LD X1", "OUT Y0"});
    struct Case {
        const char* name;
        std::uint16_t row, column;
        std::uint8_t symbol;
        std::string text;
    };
    // The series name is dropped from a comparison: "AND= D0 K5" is offered as "= D0 K5". A box
    // instruction such as MOV keeps its name. An empty cell gives symbol 0 and no text.
    const std::vector<Case> cases = {
        {"a contact", 0, 1, 1, "X000"},
        {"a comparison without its series name", 0, 2, 6, "= D0 K5"},
        {"a box keeps its name", 0, 12, 6, "MOV K1 D0"},
        {"an empty cell", 1, 5, 0, ""},
    };
    for (const Case& c : cases) {
        l.MoveTo(c.row, c.column);
        l.window.inputs.clear();
        // No answer is scripted, so each dialog is cancelled and the ladder is the same for the
        // next case.
        l.Editor().KeyDown(Key::kOther, model::KeyCode::kReturn);
        ASSERT_EQ(l.window.inputs.size(), 1u) << c.name;
        EXPECT_EQ(l.window.inputs[0].symbolKind, c.symbol) << c.name;
        EXPECT_EQ(l.window.inputs[0].text, c.text) << c.name;
    }
    // A letter opens it holding the letter; Shift makes it upper case.
    l.window.inputs.clear();
    // The first modifier is Shift. Both calls pass the same key code 'M', so only the modifier
    // decides between "M" and "m".
    l.Editor().KeyDown(Key::kOther, 'M', {true, false});
    l.Editor().KeyDown(Key::kOther, 'M');
    ASSERT_EQ(l.window.inputs.size(), 2u);
    EXPECT_EQ(l.window.inputs[0].text, "M");
    EXPECT_EQ(l.window.inputs[1].text, "m");
}

// Keys typed right after the project opened, before the paint timer's first
// tick, act on the view as it is shown: the first letter opens the dialog
// at the cursor.
TEST(LadderEntryTest, ALetterTypedBeforeTheFirstTickOpensTheDialog)
{
    // Set up by hand because the Ladder helper already ticks in its constructor, and this test
    // needs a view that has not been laid out.
    EditorRig rig({"LD X0", "OUT Y0"});
    ScriptedLadderWindow window(rig.doc->GetInsSys());
    rig.doc->GetProgram().RebuildLadder();
    rig.ladder->AttachEditWindow(&window);
    ASSERT_FALSE(rig.ladder->State().laidOut);
    rig.ladder->KeyDown(Key::kOther, 'L', {true, false});
    ASSERT_EQ(window.inputs.size(), 1u);
    EXPECT_EQ(window.inputs[0].text, "L");
    // The key itself did the layout, without waiting for a tick. The checks after it make sure the
    // scroll bars were passed on and that the next tick still paints.
    EXPECT_TRUE(rig.ladder->State().laidOut);
    EXPECT_EQ(rig.ladderWindow.vertical, rig.ladder->VerticalBar()) << "the bars of the layout are shown";
    EXPECT_TRUE(rig.ladder->Tick(true)) << "the layout asks for its paint";
}

TEST(LadderEntryTest, TypingOnTheEndRowAddsARowAboveItForTheElement)
{
    Ladder l({"LD X0", "OUT Y0"});
    l.MoveTo(1, 1); // the END row
    l.window.answers = {"LD X3"};
    l.Type('L');
    // The element goes into a new row 1 and END moves down to row 2. The cursor then stands in
    // column 2, right of the one-cell contact, ready for the next entry.
    EXPECT_EQ(l.State().totalRows, 3);
    EXPECT_EQ(l.CellText(1, 1), "LD X003 ");
    EXPECT_EQ(l.Cursor(), std::make_pair(1, 2));
    EXPECT_FALSE(l.rig.doc->IsConverted());
    // The edit must also reach the command table, so that the save command's state follows the
    // unconverted ladder.
    EXPECT_EQ(l.rig.doc->GetCommandStates().Get(model::Cmd::kSave), 1);
}

TEST(LadderEntryTest, ARungTypedCellByCellConvertsIntoItsLines)
{
    Ladder l({});
    // In continuous mode the dialog opens again after each accepted answer. Three answers are
    // scripted, so the fourth dialog finds none and its cancel ends the chain.
    l.window.continuous = true;
    l.window.answers = {"LD X0", "AND X1", "OUT Y0"};
    l.MoveTo(0, 1);
    l.Type('L');
    // Three entries in a row, the fourth dialog cancelled.
    EXPECT_EQ(l.window.inputs.size(), 4u);
    l.Editor().ConvertLadder();
    EXPECT_TRUE(l.rig.doc->IsConverted());
    // The program had only its END line before; conversion puts the three new lines in front of
    // it.
    EXPECT_EQ(l.Lines(), (std::vector<std::string>{"LD X000 ", "AND X001 ", "OUT Y000 ", "END "}));
}

TEST(LadderEntryTest, TheDialogOpensBelowTheCursorsElement)
{
    Ladder l({"LD X0", "OUT Y0"});
    l.MoveTo(0, 3);
    // Called with a symbol but on an empty cell, so the dialog must show symbol 1 with no text.
    l.Editor().EnterElement(1);
    ASSERT_EQ(l.window.inputs.size(), 1u);
    const LadderGeometry& g = l.State().geometry;
    // The cursor is in column 3 of row 0: the label column is as wide as the others, so the cell
    // starts at three cell widths, and the row's lower edge is at one row height. Each gets one
    // pixel added.
    EXPECT_EQ(l.window.inputs[0].place,
              (CursorPlace{l.window.view, 3 * g.cellWidth + 1, g.rowHeight + 1, g.rowHeight}));
    EXPECT_EQ(l.window.inputs[0].symbolKind, 1);
    EXPECT_EQ(l.window.inputs[0].text, "");
}

// --- the cursor on an instruction line --------------------------------------------------------

TEST(LadderCursorTest, SetCursorToInsFindsTheCellOfEachKindOfLine)
{
    // Lines: 0 LD X0, 1 LD X1, 2 ORB, 3 MPS, 4 AND X2, 5 OUT Y0, 6 MPP,
    // 7 AND X3, 8 OUT Y1, 9 NOP, 10 P0, 11 LD X4, 12 OUT Y2.
    Ladder l({"LD X0", "LD X1", "ORB", "MPS", "AND X2", "OUT Y0", "MPP", "AND X3", "OUT Y1", "NOP", "P0",
              "LD X4", "OUT Y2"});
    struct Case {
        std::uint16_t line;
        std::string cell; // the text of the element the cursor lands on
    };
    const std::vector<Case> cases = {
        {0, "LD X000 "}, {2, "LD X001 "}, {4, "AND X002 "}, {9, "OUT Y001 "}, {11, "LD X004 "},
    };
    for (const Case& c : cases) {
        l.Editor().SetCursorToIns(c.line);
        EXPECT_EQ(l.CellText(l.State().cursorRow, l.State().cursorColumn), c.cell) << c.line;
    }
    // A label stands in the label column of its block's first row.
    l.Editor().SetCursorToIns(10);
    EXPECT_EQ(l.Cursor().second, 0);
    EXPECT_EQ(l.CellText(l.State().cursorRow, 0), "P0 ");
    // A stack line: the cursor goes where the next line branches off.
    l.Editor().SetCursorToIns(3);
    EXPECT_EQ(l.CellText(l.State().cursorRow, l.State().cursorColumn), "AND X002 ");
}

TEST(LadderCursorTest, SetCursorToInsOnAnErrorBlockGoesToItsFirstRow)
{
    // OUT Y0 has no contact before it and cannot be drawn as a rung, so block 0 becomes an error
    // block while the second rung stays normal.
    Ladder l({"OUT Y0", "LD X0", "OUT Y1"});
    ASSERT_EQ(l.Model().GetBlock(0).state, model::ladder::BlockState::kError);
    // Starts in the other block and another column, so that reaching row 0, column 1 proves the
    // cursor was moved.
    l.MoveTo(1, 5);
    l.Editor().SetCursorToIns(0);
    EXPECT_EQ(l.Cursor(), std::make_pair(0, 1));
}

// --- error blocks -----------------------------------------------------------------------------

TEST(LadderErrorBlockTest, NoEditOpensABlockWithoutLadderFormAndItsLinesSurviveConversion)
{
    Ladder l({"OUT Y0", "LD X0", "OUT Y1"});
    const std::vector<std::string> before = l.Lines();
    struct Case {
        const char* name;
        std::function<void(Ladder&)> edit;
    };
    const std::vector<Case> cases = {
        {"typing", [](Ladder& x) { x.Type('L'); }},
        {"enter", [](Ladder& x) { x.Editor().KeyDown(Key::kOther, model::KeyCode::kReturn); }},
        {"a contact symbol", [](Ladder& x) { x.Editor().PlaceElement(1); }},
        {"a horizontal line", [](Ladder& x) { x.Editor().PlaceElement(7); }},
        {"a vertical line", [](Ladder& x) { x.Editor().PlaceElement(8); }},
        {"delete", [](Ladder& x) { x.Press(Key::kDelete); }},
        {"paste", [](Ladder& x) { x.Editor().PasteSelection(); }},
    };
    // A rectangle of one contact on the clipboard for the paste.
    l.MoveTo(1, 1);
    // Taken from the sound rung in row 1, so the paste case has something valid to paste and is
    // refused for its target alone.
    ASSERT_TRUE(l.Editor().CopySelection());
    for (const Case& c : cases) {
        l.rig.host.calls.clear();
        // An answer is kept ready so that a dialog opened by mistake would really change the block
        // and be seen by the checks below.
        l.window.answers = {"LD X7"};
        l.window.inputs.clear();
        l.MoveTo(0, 1);
        c.edit(l);
        EXPECT_EQ(l.Messages(), std::vector<std::string>{texts::kNotAllowed}) << c.name;
        EXPECT_TRUE(l.window.inputs.empty()) << c.name << ": no dialog opens";
        EXPECT_TRUE(l.rig.doc->IsConverted()) << c.name;
    }
    // All edits were refused and the program still counts as converted, so this must leave the
    // lines, including the one that cannot be drawn, exactly as they were.
    l.Editor().ConvertLadder();
    EXPECT_EQ(l.Lines(), before);
}

// --- lines --------------------------------------------------------------------------------------

TEST(LadderLineTest, LinesAreRefusedAtTheEdgesAndAVerticalLineOnTheLastRowAddsARow)
{
    Ladder l({"LD X0", "OUT Y0"});
    struct Refusal {
        const char* name;
        std::uint8_t symbol;
        std::uint16_t row, column;
        const char* message;
    };
    // Symbol 7 is a horizontal line, 8 a vertical line, 9 removes a vertical line and 15 inverts.
    // On the END row the refusal is about the row, whatever the symbol.
    const std::vector<Refusal> refusals = {
        {"horizontal line in the label column", 7, 0, 0, texts::kBadPlace},
        {"horizontal line in column 12", 7, 0, 12, texts::kBadPlace},
        {"vertical line in the label column", 8, 0, 0, texts::kBadLinePlace},
        {"deleting a line in the label column", 9, 0, 0, texts::kBadLinePlace},
        {"a line on the END row", 7, 1, 3, texts::kEndRowEdit},
        {"invert on the END row", 15, 1, 3, texts::kEndRowEdit},
    };
    for (const Refusal& r : refusals) {
        l.rig.host.calls.clear();
        l.MoveTo(r.row, r.column);
        l.Editor().PlaceElement(r.symbol);
        EXPECT_EQ(l.Messages(), std::vector<std::string>{r.message}) << r.name;
        // A refusal must come before the block is opened for editing; otherwise the ladder would
        // count as unconverted although nothing changed.
        EXPECT_TRUE(l.rig.doc->IsConverted()) << r.name;
    }
    // Column 1: the rail joins the rows already, so only a row is added.
    l.MoveTo(0, 1);
    // The block has one row, so the total goes from 2 to 3 and the cursor follows down to the new
    // row.
    l.Editor().PlaceElement(8);
    EXPECT_EQ(l.State().totalRows, 3);
    EXPECT_EQ(l.CellKind(1, 1), model::ladder::CellKind::kEmpty);
    EXPECT_EQ(l.Cursor(), std::make_pair(1, 1));
    // Column 5 of the (new) last row: a row with the mark below.
    l.MoveTo(1, 5);
    l.Editor().PlaceElement(8);
    EXPECT_EQ(l.State().totalRows, 4);
    // A vertical line is stored as a mark in the lower of the two rows it joins: placed at row 1,
    // it is found at row 2.
    EXPECT_EQ(l.CellKind(2, 5), model::ladder::CellKind::kVertical);
    // A horizontal line over a contact frees the contact.
    l.MoveTo(0, 1);
    l.Editor().PlaceElement(7);
    EXPECT_EQ(l.CellKind(0, 1), model::ladder::CellKind::kLine);
    EXPECT_EQ(l.Cursor(), std::make_pair(0, 2));
}

TEST(LadderLineTest, AVerticalLineCannotStartOnRow47OfABlock)
{
    Ladder l({"LD X0", "OUT Y0"});
    // Grow the block to 48 rows.
    l.MoveTo(0, 1);
    for (int i = 0; i < 47; ++i) {
        // Row i is the block's last row at that moment, so each vertical line adds one row: 47
        // rounds take the block from 1 row to 48.
        l.MoveTo(static_cast<std::uint16_t>(i), 1);
        l.Editor().PlaceElement(8);
    }
    // The edited rows are in the pending block until conversion, so the count is read there and
    // not from GetBlock().
    ASSERT_EQ(l.Model().GetPendingBlock(0).rowCount, 48);
    l.rig.host.calls.clear();
    l.MoveTo(47, 3);
    // Row 47 is the last of the 48 rows a block may have. The line would need a row 48, so it is
    // refused and the count stays.
    l.Editor().PlaceElement(8);
    EXPECT_EQ(l.Messages(), std::vector<std::string>{texts::kCannotEdit});
    EXPECT_EQ(l.Model().GetPendingBlock(0).rowCount, 48);
}

// --- conversion -----------------------------------------------------------------------------------

TEST(LadderConvertTest, AnErrorMovesTheCursorAndShowsTheCodesText)
{
    Ladder l({"LD X0", "OUT Y0"});
    // A contact left dangling below the rung: its row joins nothing.
    l.MoveTo(1, 3);
    l.window.answers = {"LD X1"};
    l.Type('L');
    // Clears what the typing may have recorded, so that exactly one message must come from the
    // conversion.
    l.rig.host.calls.clear();
    l.Editor().ConvertLadder();
    ASSERT_EQ(l.Messages().size(), 1u);
    EXPECT_EQ(l.Messages()[0], model::ladder::ConvertText::kRow);
    EXPECT_FALSE(l.rig.doc->IsConverted());
    EXPECT_EQ(l.Cursor().first, 1);
    // Nothing to convert: nothing happens.
    Ladder converted({"LD X0", "OUT Y0"});
    converted.Editor().ConvertLadder();
    EXPECT_TRUE(converted.Messages().empty());
}

// --- step find ------------------------------------------------------------------------------------

TEST(LadderStepFindTest, LargeStepsSelectTheLastLineAndCancelChangesNothing)
{
    // Steps: LD 0, MOV 2 (five steps), OUT 7, END 9 (with the shipped database).
    Ladder l({"LD X0", "MOV K1 D0", "LD X1", "OUT Y0"});
    const model::CUserPro& program = l.rig.doc->GetProgram();
    const auto last = static_cast<std::uint16_t>(program.GetLineCount() - 1);
    struct Case {
        int step;
        std::uint16_t line;
    };
    // Steps are read from the program rather than written as numbers, so the cases hold for
    // whatever step counts the instruction database gives.
    const std::uint16_t movStep = program.GetLineStep(1);
    const std::vector<Case> cases = {
        {0, 0},        {movStep, 1},  {movStep + 2, 1}, {program.GetLineStep(last), last},
        {65535, last}, {65536, last}, {70000, last},
    };
    for (const Case& c : cases)
        EXPECT_EQ(step_find::TargetLine(program, c.step), c.line) << c.step;

    l.window.steps = {70000};
    l.Editor().FindStep();
    EXPECT_EQ(l.CellText(l.State().cursorRow, 1), "");
    // Together with the empty first cell, this shows that the cursor is on the END row, which has
    // no element in column 1.
    EXPECT_EQ(l.Cursor().first, l.State().totalRows - 1);
    l.MoveTo(0, 1);
    // With no step scripted the dialog is cancelled, and the cursor must stay where MoveTo put it.
    l.window.steps = {};
    l.Editor().FindStep();
    EXPECT_EQ(l.Cursor(), std::make_pair(0, 1));
    // With unconverted edits step find refuses before the dialog.
    l.window.answers = {"LD X5"};
    l.MoveTo(2, 4);
    l.Type('L');
    l.rig.host.calls.clear();
    // The dialog count is kept as a number because stepPlaces already holds the earlier searches;
    // an equal count afterwards proves that no dialog opened.
    const std::size_t asked = l.window.stepPlaces.size();
    l.Editor().FindStep();
    EXPECT_EQ(l.Messages(), std::vector<std::string>{texts::kStepFindUnconverted});
    EXPECT_EQ(l.window.stepPlaces.size(), asked);
}

// --- rows, columns and delete -----------------------------------------------------------------------

TEST(LadderRowTest, EndRowRefusalsAndDelete)
{
    Ladder l({"LD X0", "OUT Y0"});
    l.MoveTo(1, 3);
    for (auto op : {&LadderEditor::DeleteRow, &LadderEditor::InsertColumn, &LadderEditor::DeleteColumn}) {
        l.rig.host.calls.clear();
        (l.Editor().*op)();
        EXPECT_EQ(l.Messages(), std::vector<std::string>{texts::kEndRowEdit});
    }
    l.rig.host.calls.clear();
    l.Press(Key::kDelete);
    // The Delete key has its own message here, different from the one the row and column commands
    // give on the same row.
    EXPECT_EQ(l.Messages(), std::vector<std::string>{texts::kNotAllowedOnEndRow});
    // Inserting a row there is allowed.
    l.Editor().InsertRow();
    EXPECT_EQ(l.State().totalRows, 3);
    // Delete on the contact clears it, the cursor stays on its column.
    l.MoveTo(0, 1);
    l.Press(Key::kDelete);
    EXPECT_EQ(l.CellKind(0, 1), model::ladder::CellKind::kEmpty);
    // Unlike backspace, Delete clears the cell under the cursor and does not move it.
    EXPECT_EQ(l.Cursor(), std::make_pair(0, 1));
}

TEST(LadderRowTest, ABlockSelectionReachingTheEndBlockIsNotDeleted)
{
    Ladder l({"LD X0", "OUT Y0", "LD X1", "OUT Y1"});
    // Select all takes in the END block too. The whole deletion is refused instead of sparing END,
    // so all four lines and END remain.
    l.Editor().SelectAll();
    ASSERT_EQ(l.State().selectionKind, LadderViewState::kSelectBlocks);
    l.Press(Key::kDelete);
    EXPECT_EQ(l.Messages(), std::vector<std::string>{texts::kNotAllowedOnEndRow});
    EXPECT_EQ(l.Lines().size(), 5u);
}

// --- mouse ------------------------------------------------------------------------------------------

TEST(LadderMouseTest, ADragFromTheLabelColumnSelectsWholeBlocksOnlyWhenConverted)
{
    Ladder l({"LD X0", "OUT Y0", "LD X1", "OUT Y1", "LD X2", "OUT Y2"});
    const LadderGeometry& g = l.State().geometry;
    // Half a row height aims at the middle of a row, and half a cell width at the middle of the
    // label column, well away from the borders between cells.
    const int rowY = g.rowHeight / 2;
    l.Editor().LeftDown(g.cellWidth / 2, rowY);
    l.Editor().MouseMove(g.cellWidth / 2, g.rowHeight + rowY);
    // One pixel lower is still row 1, so the selection must end at rows 0 to 1.
    l.Editor().MouseMove(g.cellWidth / 2, g.rowHeight + rowY + 1);
    l.Editor().LeftUp();
    EXPECT_EQ(l.State().selectionKind, LadderViewState::kSelectBlocks);
    EXPECT_EQ(l.State().blockSelectionFirstRow, 0);
    EXPECT_EQ(l.State().blockSelectionLastRow, 1);
    EXPECT_FALSE(l.window.captured);
    // Unconverted, the same drag stays a cell selection.
    l.window.answers = {"LD X6"};
    // Row 3 is the END row; typing there adds a row and leaves the ladder unconverted, which is
    // what the second drag needs.
    l.MoveTo(3, 5);
    l.Type('L');
    l.Editor().LeftDown(g.cellWidth / 2, rowY);
    l.Editor().MouseMove(g.cellWidth / 2, g.rowHeight + rowY);
    l.Editor().MouseMove(g.cellWidth / 2, g.rowHeight + rowY + 1);
    l.Editor().LeftUp();
    EXPECT_EQ(l.State().selectionKind, LadderViewState::kSelectCells);
}

// --- clipboard --------------------------------------------------------------------------------------

TEST(LadderClipboardTest, CopyRefusesTheEndRowAndTheLabelColumn)
{
    Ladder l({"LD X0", "OUT Y0"});
    l.MoveTo(1, 3);
    EXPECT_FALSE(l.Editor().CopySelection());
    l.MoveTo(0, 0);
    EXPECT_FALSE(l.Editor().CopySelection());
    // Both refusals are kept in one list, so their order is checked as well: the END row first,
    // then the label column.
    EXPECT_EQ(l.Messages(), (std::vector<std::string>{texts::kCopyHasEndRow, texts::kCopyHasLabelColumn}));
    EXPECT_TRUE(l.window.clip.empty());
}

TEST(LadderClipboardTest, PasteRefusesOtherProjectsAndDamagedBlocksLeavingTheLadderAsItWas)
{
    Ladder l({"LD X0", "AND= D0 K5", "OUT Y0"});
    l.MoveTo(0, 2);
    ASSERT_TRUE(l.Editor().CopySelection());
    // A copy, because each case damages the clipboard in place and must start again from the good
    // block.
    const std::vector<std::uint8_t> good = l.window.clip;
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> change;
        std::string message;
    };
    // The cases change one byte each or cut the block short. Cut to 6 bytes, it ends before byte
    // 8, the kind of its first cell, so the length has to be checked before the cells are read.
    const std::vector<Case> cases = {
        {"another instruction system", [](auto& b) { b[0] ^= 1; }, texts::kOtherSystem},
        {"another controller type", [](auto& b) { b[2] ^= 1; }, texts::kOtherPlcType},
        {"a continuation cell first", [](auto& b) { b[8] = model::ladder::CellKind::kContinuation; },
         model::texts::kClipInvalid},
        {"too short", [](auto& b) { b.resize(6); }, model::texts::kClipInvalid},
    };
    for (const Case& c : cases) {
        l.window.clip = good;
        c.change(l.window.clip);
        l.rig.host.calls.clear();
        l.MoveTo(1, 1);
        l.Editor().PasteSelection();
        EXPECT_EQ(l.Messages(), std::vector<std::string>{c.message}) << c.name;
        EXPECT_TRUE(l.rig.doc->IsConverted()) << c.name;
    }
    // The good block pastes on the END row and converts.
    l.window.clip = good;
    l.rig.host.calls.clear();
    // Column 2 is where the comparison was copied from; pasted on the END row it gets a row of its
    // own above END.
    l.MoveTo(1, 2);
    l.Editor().PasteSelection();
    EXPECT_TRUE(l.Messages().empty());
    EXPECT_FALSE(l.rig.doc->IsConverted());
    EXPECT_EQ(l.CellText(1, 2), "AND= D0 K5 ");
}

TEST(LadderClipboardTest, WholeBlocksPasteBeforeTheCursorsBlockAndUndoRemovesThem)
{
    Ladder l({"LD X0", "OUT Y0", "LD X1", "OUT Y1"});
    l.Editor().SelectAll();
    // All but the END block.
    l.Editor().State().currentBlock = 1;
    ASSERT_TRUE(l.Editor().CopySelection());
    // Row 1 is block 1, so the copy of blocks 0 and 1 goes between them: X0, then X0 and X1, then
    // X1.
    l.MoveTo(1, 1);
    l.Editor().PasteSelection();
    EXPECT_EQ(l.Lines(),
              (std::vector<std::string>{"LD X000 ", "OUT Y000 ", "LD X000 ", "OUT Y000 ", "LD X001 ",
                                        "OUT Y001 ", "LD X001 ", "OUT Y001 ", "END "}));
    // One undo takes out both pasted blocks, which brings the program back to four lines and END.
    l.rig.doc->LadderUndo();
    EXPECT_EQ(l.Lines().size(), 5u);
    // Unconverted, whole lines are refused.
    l.window.answers = {"LD X6"};
    l.MoveTo(0, 4);
    l.Type('L');
    l.rig.host.calls.clear();
    // The clipboard still holds whole blocks from the copy above, so it is the unconverted edit
    // alone that makes this paste fail.
    l.Editor().PasteSelection();
    EXPECT_EQ(l.Messages(), std::vector<std::string>{texts::kPasteLinesRefused});
}

} // namespace
} // namespace workbench

namespace workbench {
namespace {

// Three blocks of twenty rows: a contact with nineteen parallel contacts.
std::vector<std::string> TallBlocks()
{
    std::vector<std::string> texts;
    for (int b = 0; b < 3; ++b) {
        // Each OR adds a parallel row, so the blocks take rows 0 to 19, 20 to 39 and 40 to 59,
        // with END on row 60.
        texts.push_back("LD X0");
        for (int r = 1; r < 20; ++r)
            texts.push_back("OR M" + std::to_string(r));
        texts.push_back("OUT Y" + std::to_string(b));
    }
    return texts;
}

TEST(LadderMouseTest, ACellSelectionIsCutBackToWholeBlocksOfAtMost48RowsBothWays)
{
    Ladder l(TallBlocks());
    ASSERT_EQ(l.Model().GetBlock(0).rowCount, 20);
    const LadderGeometry& g = l.State().geometry;
    // The middle of column 1, outside the label column, so that the drag selects cells and not
    // whole blocks.
    const int x = g.cellWidth + g.cellWidth / 2;
    // Down: from the first row past the bottom of the window, again and again.
    l.Editor().LeftDown(x, g.rowHeight / 2);
    // Eighty rounds are more than the 60 rows, so the drag would reach the third block if nothing
    // held it back. DragTimer() is called directly in place of the window's timer.
    for (int i = 0; i < 80; ++i) {
        l.Editor().MouseMove(x, l.State().clientHeight + 10);
        l.Editor().DragTimer();
    }
    EXPECT_EQ(l.State().selectionKind, LadderViewState::kSelectCells);
    EXPECT_EQ(l.State().selectionFirstRow, 0);
    // Two blocks make 40 rows; a third would make 60, over the limit of 48, so the selection ends
    // at row 39.
    EXPECT_EQ(l.State().selectionLastRow, 39) << "blocks 0 and 1, not the third";
    EXPECT_LE(l.Cursor().first, 39);
    l.Editor().LeftUp();
    EXPECT_EQ(l.window.dragTimers > 0, true);

    // Up: from the last block's last row above the top of the window.
    l.Editor().GoBottom();
    l.Editor().Tick(true);
    l.MoveTo(59, 1);
    l.Editor().State().topRow = 55;
    // The top row was set by hand, so the first displayed block must be worked out again before a
    // mouse position can be turned into a row.
    l.Editor().RefreshDisplayBlocks();
    // Four and a half rows below a top row of 55 is the middle of row 59, the last row of the
    // third block; the next check confirms it.
    l.Editor().LeftDown(x, 4 * g.rowHeight + g.rowHeight / 2);
    ASSERT_EQ(l.Cursor().first, 59);
    for (int i = 0; i < 80; ++i) {
        l.Editor().MouseMove(x, -10);
        l.Editor().DragTimer();
    }
    // The same limit seen from below: rows 20 to 59 are the second and third blocks, 40 rows, and
    // the first block stays out.
    EXPECT_EQ(l.State().selectionFirstRow, 20);
    EXPECT_EQ(l.State().selectionLastRow, 59);
    EXPECT_GE(l.Cursor().first, 20);
    l.Editor().LeftUp();
}

} // namespace
} // namespace workbench

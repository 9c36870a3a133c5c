// The ladder editor without a window: its first layout and relayouts, the
// rows the scroll bars and the wheel bring to the top, what it paints there,
// and its place put back by the document's undo.

#include "workbench/LadderEditor.h"

#include "model/UndoBuffer.h"
#include "model/tests/FakeMonitorEngine.h"
#include "workbench/EditTexts.h"
#include "workbench/OpFind.h"
#include "workbench/tests/EditorTestRig.h"
#include "workbench/tests/RecordingLadderCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

namespace workbench {
namespace {

using testing::EditorRig;

constexpr int kBlocks = 3000;
constexpr int kCommentEvery = 50;

// kBlocks one-row blocks "LD X<n>" "OUT Y<n>", every fiftieth with a block
// comment, then END.
std::vector<std::string> Program()
{
    std::vector<std::string> texts;
    for (int b = 0; b < kBlocks; ++b) {
        texts.push_back("LD X" + std::to_string(b % 8));
        texts.push_back("OUT Y" + std::to_string(b % 8));
    }
    return texts;
}

class LadderEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::CUserPro& program = rig.doc->GetProgram();
        for (int b = 0; b < kBlocks; b += kCommentEvery) {
            const auto line = static_cast<std::uint16_t>(2 * b);
            program.SetBlockMark(line, 1);
            program.GetLine(line)->SetBlockComment("Block " + std::to_string(b));
        }
        rig.doc->GetCommentTable().SetDisplayFlag(4, 1);
        program.RebuildLadder();
        ASSERT_EQ(
            rig.Ladder().CountBlockComments(0, static_cast<std::uint16_t>(rig.Ladder().GetBlockCount() - 1)),
            kBlocks / kCommentEvery);
        rig.doc->TakeLadderRepaintPending();
    }

    // The first timer tick, which lays the editor out.
    void LayOut()
    {
        Editor().Tick(true);
        ASSERT_TRUE(State().laidOut);
    }
    LadderEditor& Editor() { return *rig.ladder; }
    const LadderViewState& State() { return rig.ladder->State(); }
    // The step numbers painted, as the view's timer would paint now.
    std::set<std::string> PaintedSteps()
    {
        RecordingLadderCanvas canvas;
        EXPECT_TRUE(Editor().Paint(canvas, State().backBufferWidth, State().backBufferHeight));
        std::set<std::string> steps;
        for (const auto& call : canvas.Find(RecordingLadderCanvas::Op::kText, [](const auto& c) {
                 return c.align == LadderCanvas::Align::kRightCentred && !c.text.empty() &&
                        c.text.find_first_not_of("0123456789") == std::string::npos;
             }))
            steps.insert(call.text);
        return steps;
    }
    void ExpectBarsFollowTheTopRow()
    {
        EXPECT_EQ(rig.ladderWindow.vertical.position, State().VerticalScrollPos(rig.Ladder()));
        EXPECT_EQ(rig.ladderWindow.vertical, Editor().VerticalBar());
        ASSERT_FALSE(State().displayBlocks.empty());
        std::uint16_t first = 0;
        EXPECT_EQ(State().displayBlocks.front().index,
                  rig.Ladder().FindBlockAtRow(0, model::kNone, State().topRow, first));
    }

    EditorRig rig{Program()};
};

// The status bar's run state and scan time come from the ladder's own reads
// while it monitors, and go when nothing is monitored at all.
TEST_F(LadderEditorTest, TheTickKeepsTheRunStateTextsOfTheLadderMonitoring)
{
    auto& monitor = dynamic_cast<model::FakeMonitorEngine&>(rig.doc->GetMonitor());
    LayOut();
    struct Case {
        const char* name;
        std::array<bool, model::MonitorEngine::kListCount> active;
        std::vector<std::uint8_t> updates;
        bool emptied;
    };
    const Case cases[] = {
        {"the ladder monitors", {true, false, false}, {model::MonitorEngine::kLadderList}, false},
        {"nothing is monitored", {false, false, false}, {}, true},
        {"the device monitor view monitors", {false, true, false}, {}, false},
        {"the batch monitor view monitors", {false, false, true}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        monitor.listActive = c.active;
        monitor.runStateUpdates.clear();
        monitor.runStateText = "run";
        monitor.scanTimeText = "scan";
        Editor().Tick(true);
        EXPECT_EQ(monitor.runStateUpdates, c.updates);
        EXPECT_EQ(monitor.runStateText, c.emptied ? "" : "run");
        EXPECT_EQ(monitor.scanTimeText, c.emptied ? "" : "scan");
    }
}

TEST_F(LadderEditorTest, TheFirstTickLaysOutShowsTheBarsAndAsksForAPaint)
{
    EXPECT_TRUE(Editor().Tick(true)); // the first tick paints
    ASSERT_TRUE(State().laidOut);
    EXPECT_EQ(State().clientWidth, 1000);
    EXPECT_EQ(State().clientHeight, 600);
    EXPECT_EQ(State().totalRows, kBlocks + 1); // and the END row
    EXPECT_EQ(rig.ladderWindow.vertical, (ScrollBar{0, 600, State().scrollHeight}));
    EXPECT_EQ(rig.ladderWindow.horizontal, (ScrollBar{0, 1000, State().scrollWidth}));
    EXPECT_EQ(rig.ladderWindow.backBuffer, (ClientSize{State().backBufferWidth, State().backBufferHeight}));

    // Nothing changed: no layout, no paint. A new client size lays out again.
    const int calls = rig.ladderWindow.scrollBarCalls;
    EXPECT_FALSE(Editor().Tick(true));
    EXPECT_EQ(rig.ladderWindow.scrollBarCalls, calls);
    rig.ladderWindow.client = {800, 400};
    EXPECT_TRUE(Editor().Tick(true));
    EXPECT_EQ(State().clientHeight, 400);
    EXPECT_EQ(rig.ladderWindow.vertical.thumb, 400);
    // A size event lays out at once.
    rig.ladderWindow.client = {900, 500};
    Editor().Resize(900, 500);
    EXPECT_EQ(rig.ladderWindow.vertical.thumb, 500);
    EXPECT_TRUE(rig.doc->TakeLadderRepaintPending());
}

TEST_F(LadderEditorTest, SizeEventsBeforeTheFirstLayoutOnlyKeepTheSize)
{
    Editor().Resize(700, 300);
    EXPECT_FALSE(State().laidOut);
    EXPECT_EQ(rig.ladderWindow.scrollBarCalls, 0);
    Editor().Scroll(ScrollBarKind::kVertical, ScrollCode::kLineDown);
    EXPECT_EQ(State().topRow, 0);
    EXPECT_FALSE(Editor().Wheel(-120));
}

TEST_F(LadderEditorTest, TheScrollBarMovesTheRowsShownAndTheCursorWithThem)
{
    LayOut();
    // Rows from the top row to the last visible line, the partly shown
    // one and block 0's comment line not counted.
    const int page = State().visibleLines / State().geometry.rowLines - 1;
    ASSERT_GT(page, 1);
    const int last = State().totalRows - 1;
    struct Step {
        const char* name;
        ScrollCode code;
        int position;
        int top;
        int cursor;
    };
    const Step steps[] = {
        {"line down", ScrollCode::kLineDown, 0, 1, 1},
        {"line down again", ScrollCode::kLineDown, 0, 2, 2},
        {"line up", ScrollCode::kLineUp, 0, 1, 1},
        {"page down", ScrollCode::kPageDown, 0, 1 + page, 1 + page},
        // A page back reaches past the start (block 0's comment line).
        {"page up stops at the top", ScrollCode::kPageUp, 0, 0, 0},
        {"line up stays at the top", ScrollCode::kLineUp, 0, 0, 0},
        {"bottom: the END row at the top", ScrollCode::kBottom, 0, last, last},
        {"line down stays at the end", ScrollCode::kLineDown, 0, last, last},
        {"top", ScrollCode::kTop, 0, 0, 0},
        {"the thumb dragged past the end", ScrollCode::kThumbTrack, 1 << 30, last, last},
        // The cursor, left on the END row, comes to the lowest row shown.
        {"the thumb dragged above the start", ScrollCode::kThumbTrack, -50, 0, page - 1},
        {"the thumb in the middle", ScrollCode::kThumbRelease, State().ScrollPosOfRow(rig.Ladder(), 1500),
         1500, 1500},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        rig.doc->TakeLadderRepaintPending();
        Editor().Scroll(ScrollBarKind::kVertical, step.code, step.position);
        EXPECT_EQ(State().topRow, step.top);
        EXPECT_EQ(State().cursorRow, step.cursor);
        // The cursor cell is the selection, so a typed key acts on it.
        EXPECT_EQ(State().selectionFirstRow, step.cursor);
        EXPECT_EQ(State().selectionLastRow, step.cursor);
        ExpectBarsFollowTheTopRow();
        EXPECT_TRUE(rig.doc->TakeLadderRepaintPending());
    }
}

TEST_F(LadderEditorTest, TheThumbPutsTheRowOfItsPositionAtTheTop)
{
    LayOut();
    const int rowHeight = State().geometry.rowHeight;
    // Rows before, at and after a commented block's first row, and deep in
    // the program where many comments lie above.
    for (const int row : {1, 49, 50, 51, 1500, 2550, kBlocks}) {
        SCOPED_TRACE(row);
        const int position = State().ScrollPosOfRow(rig.Ladder(), static_cast<std::uint16_t>(row));
        Editor().Scroll(ScrollBarKind::kVertical, ScrollCode::kThumbTrack, position);
        EXPECT_EQ(State().topRow, row);
        // The bar is put back exactly where the row stands.
        EXPECT_EQ(rig.ladderWindow.vertical.position, position);
        ExpectBarsFollowTheTopRow();
        // A thumb a few pixels short of the row shows the row before it.
        Editor().Scroll(ScrollBarKind::kVertical, ScrollCode::kThumbTrack, position - 3);
        EXPECT_EQ(State().topRow, row - 1);
        // Half-way down the row: still the row.
        Editor().Scroll(ScrollBarKind::kVertical, ScrollCode::kThumbRelease, position + rowHeight / 2);
        EXPECT_EQ(State().topRow, row);
    }
    // The position of row 50 counts the block comment of block 0 above it;
    // a commented block's first row stands at its comment line.
    const int L = State().geometry.lineHeight;
    EXPECT_EQ(State().ScrollPosOfRow(rig.Ladder(), 49), 49 * rowHeight + L);
    EXPECT_EQ(State().ScrollPosOfRow(rig.Ladder(), 50), 50 * rowHeight + L);
    EXPECT_EQ(State().ScrollPosOfRow(rig.Ladder(), 51), 51 * rowHeight + 2 * L);
}

TEST_F(LadderEditorTest, TheWheelMovesOneRowANotch)
{
    LayOut();
    // Each notch is painted before the next one comes.
    const auto notch = [this](int rotation) {
        const bool moved = Editor().Wheel(rotation);
        Editor().Tick(true);
        return moved;
    };
    EXPECT_FALSE(notch(120)); // already at the top
    EXPECT_TRUE(notch(-120));
    EXPECT_TRUE(notch(-120));
    EXPECT_EQ(State().topRow, 2);
    EXPECT_EQ(State().cursorRow, 2); // the cursor comes along
    ExpectBarsFollowTheTopRow();
    EXPECT_TRUE(notch(120));
    EXPECT_EQ(State().topRow, 1);
    EXPECT_EQ(State().cursorRow, 1);
    Editor().Scroll(ScrollBarKind::kVertical, ScrollCode::kBottom);
    EXPECT_FALSE(notch(-120));
    EXPECT_EQ(State().topRow, State().totalRows - 1);
}

TEST_F(LadderEditorTest, TheHorizontalBarMovesByWholeCells)
{
    rig.ladderWindow.client = {500, 600}; // narrower than the rung
    LayOut();
    const int cell = State().geometry.cellWidth;
    const int max = State().MaxHorizontalOffset();
    ASSERT_GT(max, cell);
    ASSERT_EQ(max % cell, 0);
    struct Step {
        ScrollCode code;
        int position;
        int offset;
    };
    // A page left or right is one cell too.
    for (const Step& step :
         {Step{ScrollCode::kLineDown, 0, cell}, Step{ScrollCode::kPageDown, 0, 2 * cell},
          Step{ScrollCode::kLineUp, 0, cell}, Step{ScrollCode::kPageUp, 0, 0},
          Step{ScrollCode::kBottom, 0, max}, Step{ScrollCode::kPageDown, 0, max},
          Step{ScrollCode::kLineDown, 0, max}, Step{ScrollCode::kThumbTrack, 2 * cell + cell / 2, 2 * cell},
          Step{ScrollCode::kThumbTrack, max + 40, max}, Step{ScrollCode::kTop, 0, 0},
          Step{ScrollCode::kLineUp, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(step.code));
        Editor().Scroll(ScrollBarKind::kHorizontal, step.code, step.position);
        EXPECT_EQ(Editor().SourceX(), step.offset);
        EXPECT_EQ(rig.ladderWindow.horizontal.position, step.offset);
    }
    // Less than a window's width from the end, a page is still one cell,
    // up to the last columns and back.
    rig.ladderWindow.client = {1000, 600};
    Editor().Tick(true);
    const int near = State().MaxHorizontalOffset();
    ASSERT_LT(near, State().clientWidth);
    ASSERT_GT(near, cell);
    Editor().Scroll(ScrollBarKind::kHorizontal, ScrollCode::kTop);
    for (int expected = cell; expected <= near + cell; expected += cell) {
        Editor().Scroll(ScrollBarKind::kHorizontal, ScrollCode::kPageDown);
        EXPECT_EQ(Editor().SourceX(), std::min(expected, near));
    }
    for (int expected = near - cell; expected >= -cell; expected -= cell) {
        Editor().Scroll(ScrollBarKind::kHorizontal, ScrollCode::kPageUp);
        EXPECT_EQ(Editor().SourceX(), std::max(expected, 0));
    }
    // A wider window needs no scrolling: the offset goes back to 0.
    Editor().Scroll(ScrollBarKind::kHorizontal, ScrollCode::kBottom);
    rig.ladderWindow.client = {1600, 600};
    Editor().Tick(true);
    EXPECT_EQ(Editor().SourceX(), 0);
    EXPECT_EQ(rig.ladderWindow.horizontal.position, 0);
}

TEST_F(LadderEditorTest, ThePaintShowsTheStepsOfTheRowsScrolledTo)
{
    LayOut();
    EXPECT_TRUE(PaintedSteps().count("0"));
    const int middle = State().totalRows / 2;
    Editor().Scroll(ScrollBarKind::kVertical, ScrollCode::kThumbTrack,
                    State().ScrollPosOfRow(rig.Ladder(), static_cast<std::uint16_t>(middle)));
    ASSERT_EQ(State().topRow, middle);
    const std::set<std::string> steps = PaintedSteps();
    // One-row blocks: the top row is block `middle`, whose first line is
    // line 2 * middle.
    const int topStep = rig.doc->GetProgram().GetLineStep(static_cast<std::uint16_t>(2 * middle));
    ASSERT_GT(topStep, 1000);
    EXPECT_TRUE(steps.count(std::to_string(topStep))) << ::testing::PrintToString(steps);
    for (const std::string& step : steps)
        EXPECT_GE(std::stoi(step), topStep) << step;
}

TEST_F(LadderEditorTest, ResetCursorGoesBackToTheStart)
{
    LayOut();
    Editor().SetViewPosition({40, 41, 3, 0, 0});
    Editor().ResetCursor();
    EXPECT_EQ(Editor().GetViewPosition(), (model::LadderViewPosition{0, 0, 1, 0, 0}));
}

// A program read from the controller or changed in the instruction list
// is shown from its start: a view scrolled sideways comes back to the left
// rail, with the cursor on step 0 inside the window.
TEST_F(LadderEditorTest, AResetViewShowsTheLeftRailAndTheCursorAgain)
{
    rig.ladderWindow.client = {500, 600}; // narrower than the rung
    LayOut();
    Editor().Scroll(ScrollBarKind::kHorizontal, ScrollCode::kBottom);
    ASSERT_GT(Editor().SourceX(), 2 * State().geometry.cellWidth);
    rig.doc->RefreshLadderView(true);
    EXPECT_EQ(Editor().SourceX(), 0);
    EXPECT_EQ(rig.ladderWindow.horizontal.position, 0);
    // The cursor cell on step 0 starts inside the window.
    EXPECT_GE(State().cursorColumn * State().geometry.cellWidth - Editor().SourceX(), 0);
}

TEST_F(LadderEditorTest, UndoPutsTheViewBackWhereTheEditWasMade)
{
    LayOut();
    // The view stands on row 120 with the cursor there when the edit is
    // recorded.
    Editor().Scroll(ScrollBarKind::kVertical, ScrollCode::kThumbTrack,
                    State().ScrollPosOfRow(rig.Ladder(), 120));
    Editor().SetViewPosition({120, 120, 2, State().firstDisplayRow, State().firstDisplayBlock});
    const model::LadderViewPosition atEdit = Editor().GetViewPosition();
    ASSERT_EQ(atEdit.topRow, 120);
    ASSERT_EQ(atEdit.firstBlock, 120);

    ASSERT_TRUE(rig.Ladder().OpenEditBlock(120, 120));
    model::RungBlock& pending = rig.Ladder().GetPendingBlock(0);
    rig.doc->GetUndoBuffer()->SaveBlock(0, pending);
    pending.Cell(0, 0) = model::LadderCell(model::ladder::CellKind::kLine, nullptr, 0);

    // Meanwhile the user scrolled to the end.
    Editor().Scroll(ScrollBarKind::kVertical, ScrollCode::kBottom);
    ASSERT_NE(Editor().GetViewPosition(), atEdit);

    rig.doc->LadderUndo();
    EXPECT_EQ(pending.Cell(0, 0).kind, model::ladder::CellKind::kElement);
    EXPECT_EQ(Editor().GetViewPosition(), atEdit);
    ExpectBarsFollowTheTopRow();
    EXPECT_EQ(rig.ladderWindow.vertical.position, State().ScrollPosOfRow(rig.Ladder(), 120));
}

TEST_F(LadderEditorTest, APositionFromAnUndoIsCheckedAgainstTheLadderAsItIsNow)
{
    LayOut();
    // A record made on a longer ladder: the rows past the end are brought
    // back into it before anything is painted.
    Editor().SetViewPosition({60000, 60000, 1, 0, 0});
    EXPECT_EQ(State().topRow, State().totalRows - 1);
    EXPECT_EQ(State().cursorRow, State().totalRows - 1);
    ExpectBarsFollowTheTopRow();
    EXPECT_FALSE(PaintedSteps().empty());
}

// The commands on the cursor's element reached through the editor: the
// comment, find and device value dialogs it was given, and monitoring that
// follows the rows on screen.
class LadderEditorCursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.ladderWindow.client = {1000, 300};
        Editor().Tick(true);
        ASSERT_TRUE(State().laidOut);
        Engine().findOperandDevice = [this](std::uint16_t kind, const model::InsOperand&, std::uint16_t& elem,
                                            std::uint8_t& position) {
            elem = rig.doc->GetInsSys().GetOpKindElem(kind, 0);
            position = 0;
            return elem == model::kNone ? 0 : 1;
        };
    }
    static std::vector<std::string> Program()
    {
        // One rung a row: "LD M<8i+160>" "OUT M<Coil(i)>", with M2 in rungs 0
        // and 30. Eight bits share a read: each device has a byte of its own.
        std::vector<std::string> texts;
        for (int i = 0; i < 60; ++i) {
            texts.push_back("LD M" + std::to_string(i == 0 || i == 30 ? 2 : 8 * i + 160));
            texts.push_back("OUT M" + std::to_string(Coil(i)));
        }
        return texts;
    }
    static int Coil(int rung) { return 1000 + 8 * rung; }
    LadderEditor& Editor() { return *rig.ladder; }
    LadderViewState& State() { return rig.ladder->State(); }
    model::FakeMonitorEngine& Engine()
    {
        return static_cast<model::FakeMonitorEngine&>(rig.doc->GetMonitor());
    }
    // Row and column of the cell that starts the line's element.
    std::pair<int, int> CellOf(int line)
    {
        const model::InsLine* wanted = rig.doc->GetProgram().GetLine(static_cast<std::uint16_t>(line));
        for (int row = 0; row < State().totalRows; ++row)
            for (int column = 0; column <= model::ladder::kColumns; ++column) {
                std::uint16_t at = 0;
                const auto& cell = rig.Ladder().GetCell(0, model::kNone, static_cast<std::uint16_t>(row),
                                                        static_cast<std::uint16_t>(column), at);
                if (cell.line == wanted && at == column)
                    return {row, column};
            }
        ADD_FAILURE() << "line " << line << " not shown";
        return {0, 0};
    }
    void CursorOnLine(int line)
    {
        const auto [row, column] = CellOf(line);
        State().cursorRow = static_cast<std::uint16_t>(row);
        State().cursorColumn = static_cast<std::uint16_t>(column);
    }
    // The bit reads the last registration queued for list 0.
    std::vector<std::string> LastRegisteredReads()
    {
        const auto& calls = Engine().Calls();
        const auto last = std::find(calls.rbegin(), calls.rend(), "ClearList 0");
        EXPECT_NE(last, calls.rend());
        std::vector<std::string> reads;
        for (auto it = last.base(); it != calls.end(); ++it)
            if (it->rfind("AddRequest 0", 0) == 0)
                reads.push_back(*it);
        return reads;
    }
    std::string ReadOf(const char* elemName, int number)
    {
        const auto& sys = rig.doc->GetInsSys();
        const std::uint16_t elem = sys.FindElemByName(elemName);
        const int address = sys.GetDeviceAddress(elem, static_cast<std::uint16_t>(number)) * 8;
        return "AddRequest 0 " + std::to_string(model::MonitorEngine::kReadBits) + " " +
               std::to_string(elem) + " " + std::to_string(address) + " 1 0";
    }
    static bool Has(const std::vector<std::string>& reads, const std::string& read)
    {
        return std::find(reads.begin(), reads.end(), read) != reads.end();
    }

    EditorRig rig{Program()};
};

TEST_F(LadderEditorCursorTest, CommentEditsUseTheDialogsTheEditorWasGiven)
{
    CursorOnLine(0);
    rig.listUi.commentTyping = {std::string("motor")};
    // Without dialogs the edit is cancelled: nothing stored.
    Editor().EditDeviceComment();
    EXPECT_EQ(rig.doc->GetCommentTable().GetComment("M", 2), "");
    EXPECT_TRUE(rig.listUi.commentTitles.empty());

    Editor().AttachDialogs(&rig.listUi);
    Editor().EditDeviceComment();
    EXPECT_EQ(rig.doc->GetCommentTable().GetComment("M", 2), "motor");
    ASSERT_EQ(rig.listUi.commentTitles.size(), 1U);

    CursorOnLine(1);
    rig.listUi.commentTyping = {std::string("lamp")};
    Editor().EditOutputComment();
    EXPECT_EQ(rig.doc->GetProgram().GetLine(1)->OutputComment(), "lamp");

    // A contact takes no output comment: the refusal, no dialog.
    CursorOnLine(0);
    Editor().EditOutputComment();
    EXPECT_EQ(rig.host.calls.back(), std::string("info ") + edittexts::kNoOutputCell);
    EXPECT_EQ(rig.listUi.commentTitles.size(), 2U);
}

TEST_F(LadderEditorCursorTest, FindNextMovesTheLadderCursorToTheFoundElement)
{
    Editor().AttachDialogs(&rig.listUi);
    CursorOnLine(0);
    const auto context = Editor().GetCursorContext();
    EXPECT_EQ(context.line, 0);
    EXPECT_EQ(context.deviceText, "M2");

    std::string preset;
    int focus = -1;
    rig.listUi.opFind = [&](OpFind& find, const std::string& text) {
        preset = text;
        find.ResetRange({text, SearchRange::kFromCursor});
        focus = find.FindNext({text, SearchRange::kFromCursor});
    };
    Editor().FindDevice();
    EXPECT_EQ(preset, "M2");
    EXPECT_EQ(focus, OpFind::kNoFocus);
    // The other M2, below the screen: the cursor is on it and it is shown.
    const auto [row, column] = CellOf(60);
    EXPECT_EQ(State().cursorRow, row);
    EXPECT_EQ(State().cursorColumn, column);
    EXPECT_LE(State().topRow, row);
    EXPECT_GT(State().topRow, 0);
}

TEST_F(LadderEditorCursorTest, DeviceValueOpensForTheCursorsDevice)
{
    Editor().AttachDialogs(&rig.listUi);
    CursorOnLine(0);
    Editor().SetDeviceValue();
    const auto& sys = rig.doc->GetInsSys();
    ASSERT_EQ(rig.listUi.deviceValueCalls.size(), 1U);
    EXPECT_EQ(rig.listUi.deviceValueCalls[0].first, sys.FindElemByName("M"));
    EXPECT_EQ(rig.listUi.deviceValueCalls[0].second, 2);
}

TEST_F(LadderEditorCursorTest, MonitoringFollowsTheRowsScrolledIn)
{
    Editor().StartMonitor();
    ASSERT_EQ(State().mode, LadderViewState::kModeMonitor);
    EXPECT_TRUE(Engine().IsListActive(model::MonitorEngine::kLadderList));
    const std::vector<std::string> atTop = LastRegisteredReads();
    EXPECT_TRUE(Has(atTop, ReadOf("M", 2)));
    EXPECT_TRUE(Has(atTop, ReadOf("M", Coil(0))));
    // The first row below the rows read is not read yet.
    const int firstUnread = static_cast<int>(atTop.size()) / 2;
    ASSERT_LT(firstUnread + 1, 60);
    EXPECT_FALSE(Has(atTop, ReadOf("M", Coil(firstUnread))));

    // Three rows down, by the scroll bar and by the wheel: the list follows.
    Editor().Scroll(ScrollBarKind::kVertical, ScrollCode::kLineDown);
    Editor().Scroll(ScrollBarKind::kVertical, ScrollCode::kLineDown);
    ASSERT_TRUE(Editor().Wheel(-120));
    ASSERT_EQ(State().topRow, 3);
    const std::vector<std::string> scrolled = LastRegisteredReads();
    EXPECT_EQ(scrolled.size(), atTop.size());
    EXPECT_FALSE(Has(scrolled, ReadOf("M", Coil(0))));
    EXPECT_TRUE(Has(scrolled, ReadOf("M", Coil(firstUnread))));
    EXPECT_TRUE(Has(scrolled, ReadOf("M", Coil(firstUnread + 2))));
    EXPECT_TRUE(Engine().IsListActive(model::MonitorEngine::kLadderList));

    Engine().linkLoaded = true;
    Editor().StopMonitor();
    EXPECT_EQ(State().mode, LadderViewState::kModeEdit);
    EXPECT_FALSE(Engine().IsListActive(model::MonitorEngine::kLadderList));
    // Scrolling without monitoring reads nothing.
    const std::size_t calls = Engine().Calls().size();
    Editor().Scroll(ScrollBarKind::kVertical, ScrollCode::kLineDown);
    EXPECT_EQ(Engine().Calls().size(), calls);
}

TEST_F(LadderEditorCursorTest, EnterWhileMonitoringOpensTheDeviceFind)
{
    Editor().AttachDialogs(&rig.listUi);
    CursorOnLine(0);
    std::vector<std::string> presets;
    rig.listUi.opFind = [&](OpFind&, const std::string& text) { presets.push_back(text); };
    Editor().StartMonitor();
    Editor().EnterFromKey('\r');
    EXPECT_EQ(presets, (std::vector<std::string>{"M2"}));
}

} // namespace
} // namespace workbench

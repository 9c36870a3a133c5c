// The ladder editor's cursor, selection, keys, mouse and typed entry.

#include "workbench/LadderEditor.h"

#include "model/CommandStateTable.h"
#include "model/InsSys.h"
#include "model/LadixDoc.h"
#include "model/UndoBuffer.h"
#include "workbench/LadderEditTexts.h"
#include "workbench/WorkbenchHost.h"

#include <algorithm>

namespace workbench {

using model::kNone;
namespace CellKind = model::ladder::CellKind;

namespace {
// The last valid column index, not a count. Column 0 is a cell of its own, so loops over a row run
// from 0 through kLastColumn inclusive.
constexpr std::uint16_t kLastColumn = model::ladder::kColumns;
// Upper bound for the rows of a cell selection. ExtendSelection cuts the range to this many rows
// before it indexes cellMarks, whose rows count from the selection's first row.
constexpr std::uint16_t kMaxSelectionRows = model::ladder::kMaxRows;
// Blocks in display order: the head block (0xFFFF) comes before block 0.
int BlockOrder(std::uint16_t block)
{
    return block == kNone ? -1 : block;
}
} // namespace

// --- helpers ----------------------------------------------------------------------------

model::CLadderModel& LadderEditor::Ladder()
{
    return doc_.GetLadderModel();
}

// An empty ladder gives 0, the same answer as a ladder with one row; without the test, 0 - 1 would
// wrap to 65535.
std::uint16_t LadderEditor::LastRow() const
{
    return state_.totalRows > 0 ? static_cast<std::uint16_t>(state_.totalRows - 1) : 0;
}

// Gives a row offset from topRow, not an absolute row: the row that holds the window's last line.
// Callers must test for kNone first, which they take to mean that the ladder ends inside the
// window.
std::uint16_t LadderEditor::VisibleRowOffset() const
{
    return doc_.GetLadderModel().LineToRow(state_.topRow, state_.firstDisplayRow, state_.firstDisplayBlock,
                                           static_cast<std::uint16_t>(std::max(state_.visibleLines, 0)),
                                           static_cast<std::uint16_t>(state_.geometry.rowLines));
}

bool LadderEditor::RowVisibleBelow(std::uint16_t row) const
{
    const std::uint16_t v = VisibleRowOffset();
    // The next row must lie before the one on the window's last line, as that one may be cut off.
    // With topRow 10 and v 5, row 13 passes (14 < 15) and row 14 fails, so CursorDown scrolls
    // instead of stepping.
    return v == kNone || row + 1 < state_.topRow + v;
}

// Searches from the head block at row 0 instead of from the first displayed block, so rows above
// the window can be asked for too. The result may be kNone for the head block, which must not be
// used as an index for GetBlock.
std::uint16_t LadderEditor::BlockAtRow(std::uint16_t row, std::uint16_t* firstRow) const
{
    std::uint16_t first = 0;
    const std::uint16_t block = doc_.GetLadderModel().FindBlockAtRow(0, kNone, row, first);
    if (firstRow != nullptr) {
        *firstRow = first;
    }
    return block;
}

void LadderEditor::Select()
{
    state_.SelectCell(doc_.GetLadderModel(), state_.cursorRow, state_.cursorColumn);
    doc_.SetLadderRepaintPending();
}

void LadderEditor::SelectCursorCell()
{
    Select();
}

// Admits one movement key at a time: while movePending_ is set, further ones are dropped, not
// queued. KeyDown asks here before each arrow, Tab or page step, so the flag must be set before
// the step runs.
bool LadderEditor::TakeMove()
{
    if (movePending_) {
        return false;
    }
    movePending_ = true;
    doc_.SetLadderRepaintPending();
    return true;
}

// Tells the user itself when it finds an error block, so callers just return on true. The range
// includes lastRow, and the check has to come before any change to the ladder.
bool LadderEditor::RefuseErrorBlock(std::uint16_t firstRow, std::uint16_t lastRow)
{
    const model::CLadderModel& ladder = doc_.GetLadderModel();
    for (std::uint32_t row = firstRow; row <= lastRow; ++row) {
        std::uint16_t first = 0;
        const std::uint16_t block = BlockAtRow(static_cast<std::uint16_t>(row), &first);
        if (block != kNone && block < ladder.GetBlockCount() &&
            ladder.GetBlock(block).state == model::ladder::BlockState::kError) {
            host_.ShowInfo(texts::kNotAllowed);
            return true;
        }
        // Skip to the block's last row.
        if (block != kNone && block < ladder.GetBlockCount()) {
            // One look per block is enough. A block that starts at row 4 with 3 rows moves row to
            // 6, and the loop's increment then goes on at row 7, the next block.
            row = std::max<std::uint32_t>(row, first + ladder.GetBlock(block).rowCount - 1u);
        }
    }
    return false;
}

// --- cursor steps -----------------------------------------------------------------------

void LadderEditor::CursorUp()
{
    if (state_.cursorRow == 0) {
        return;
    }
    // On the top row KeyScroll moves cursor and window together, so the cursor must not be
    // decremented here as well.
    if (state_.cursorRow == state_.topRow) {
        KeyScroll(ScrollCode::kLineUp);
        return;
    }
    --state_.cursorRow;
    Select();
}

void LadderEditor::CursorDown()
{
    if (state_.cursorRow != LastRow() && RowVisibleBelow(state_.cursorRow)) {
        ++state_.cursorRow;
        Select();
        return;
    }
    // Also reached on the last row: KeyScroll then leaves the cursor where it is but can still
    // move the window down.
    KeyScroll(ScrollCode::kLineDown);
}

void LadderEditor::CursorLeft()
{
    if (state_.cursorRow == 0 && state_.cursorColumn == 0) {
        return;
    }
    std::uint16_t before = 0;
    std::uint16_t after = 0;
    // before and after are the numbers of cells that the element under the cursor has to its left
    // and right, so that a step crosses the whole element, not one cell of it.
    doc_.GetLadderModel().GetInsCellSpan(state_.firstDisplayRow, state_.firstDisplayBlock, state_.cursorRow,
                                         state_.cursorColumn, before, after);
    if (state_.cursorColumn != 0 && before < state_.cursorColumn) {
        // From column 5 in an element with 2 cells to the left, the cursor goes to 5 - 2 - 1 = 2,
        // the cell just before the element. The test above keeps this from falling below 0.
        state_.cursorColumn = static_cast<std::uint16_t>(state_.cursorColumn - before - 1);
    } else {
        // Wraps to the end of the row above. The column is set first because KeyScroll selects the
        // cursor cell itself. As long as topRow is not below the cursor, row 0 takes the KeyScroll
        // branch, so the decrement can't wrap.
        state_.cursorColumn = kLastColumn;
        if (state_.cursorRow == state_.topRow) {
            KeyScroll(ScrollCode::kLineUp);
        } else {
            --state_.cursorRow;
        }
    }
    KeepColumnVisible();
    Select();
}

void LadderEditor::CursorRight()
{
    std::uint16_t before = 0;
    std::uint16_t after = 0;
    doc_.GetLadderModel().GetInsCellSpan(state_.firstDisplayRow, state_.firstDisplayBlock, state_.cursorRow,
                                         state_.cursorColumn, before, after);
    if (state_.cursorColumn > kLastColumn) {
        state_.cursorColumn = 1;
        KeyScroll(ScrollCode::kLineDown);
    } else if (state_.cursorColumn + after + 1 <= kLastColumn) {
        // From column 3 with one more cell of the element to the right, the cursor goes to 3 + 1 +
        // 1 = 5, the first cell after the element.
        state_.cursorColumn = static_cast<std::uint16_t>(state_.cursorColumn + after + 1);
    } else {
        // Going forward, a new row starts at column 1, so column 0 is skipped; CursorLeft does
        // stop there. On the last row KeyScroll can't move the cursor down, and it returns to
        // column 1 of the same row.
        state_.cursorColumn = 1;
        if (state_.cursorRow == LastRow()) {
            KeyScroll(ScrollCode::kLineDown);
        } else if (RowVisibleBelow(state_.cursorRow)) {
            ++state_.cursorRow;
        } else {
            KeyScroll(ScrollCode::kLineDown);
        }
    }
    KeepColumnVisible();
    Select();
}

// Moves cursorRow and topRow together, so the cursor keeps its place in the window until one of
// them meets an end of the ladder. It selects the cursor cell at the end, so a caller that also
// changes the column should do so first.
void LadderEditor::KeyScroll(ScrollCode code)
{
    if (!state_.laidOut || state_.totalRows <= 1) {
        return;
    }
    model::CLadderModel& ladder = Ladder();
    const std::uint16_t last = LastRow();
    const auto lines = static_cast<std::uint16_t>(std::max(state_.visibleLines, 0));
    const auto rowLines = static_cast<std::uint16_t>(state_.geometry.rowLines);
    // References into the view state: the assignments in the switch take effect at once, with no
    // copying back.
    std::uint16_t& cursor = state_.cursorRow;
    std::uint16_t& top = state_.topRow;
    switch (code) {
    case ScrollCode::kLineUp:
        cursor = cursor > 0 ? static_cast<std::uint16_t>(cursor - 1) : cursor;
        top = top > 0 ? static_cast<std::uint16_t>(top - 1) : top;
        break;
    case ScrollCode::kLineDown:
        cursor = cursor < last ? static_cast<std::uint16_t>(cursor + 1) : cursor;
        top = top < last ? static_cast<std::uint16_t>(top + 1) : top;
        break;
    case ScrollCode::kPageUp: {
        const std::uint16_t p =
            ladder.LineToRowBackward(top, state_.firstDisplayRow, state_.firstDisplayBlock, lines, rowLines);
        // kNone means less than a page lies above, so the window goes to row 0. With top 10 and
        // cursor 12, p = 4 gives 6 and 8. For kNone the step is 10, giving 0 and 2: the cursor
        // keeps its distance from the top.
        const std::uint16_t by = p == kNone ? top : std::min(p, top);
        cursor = static_cast<std::uint16_t>(std::max(cursor - by, 0));
        top = static_cast<std::uint16_t>(top - by);
        break;
    }
    case ScrollCode::kPageDown: {
        const std::uint16_t p =
            ladder.LineToRow(top, state_.firstDisplayRow, state_.firstDisplayBlock, lines, rowLines);
        if (p == kNone) {
            top = last;
            cursor = last;
        } else {
            // Each value is held at the last row by itself. With last 20, top 10, cursor 18 and p
            // = 6, top becomes 16 and cursor 20, so here the distance between them shrinks.
            top = static_cast<std::uint16_t>(std::min<int>(top + p, last));
            cursor = static_cast<std::uint16_t>(std::min<int>(cursor + p, last));
        }
        break;
    }
    case ScrollCode::kTop:
        top = 0;
        cursor = 0;
        break;
    case ScrollCode::kBottom:
        top = last;
        cursor = top;
        break;
    // Thumb codes change neither row here, but the refresh and the selection below still run.
    case ScrollCode::kThumbTrack:
    case ScrollCode::kThumbRelease:
        break;
    }
    // The first displayed block and row are derived from topRow and are what the line and row
    // conversions start from, so they are renewed as soon as topRow has changed. Select comes
    // last, when cursor and window are settled.
    state_.RefreshDisplayBlocks(ladder);
    state_.KeepCursorVisible(ladder);
    RefreshDisplayBlocks();
    Select();
}

void LadderEditor::GoTop()
{
    // A drag measures its selection from the anchor to cursorRow, so a jump in the middle of one
    // would stretch the selection; the request is dropped.
    if (!dragging_) {
        KeyScroll(ScrollCode::kTop);
    }
}

void LadderEditor::GoBottom()
{
    if (!dragging_) {
        KeyScroll(ScrollCode::kBottom);
    }
}

void LadderEditor::ApplyHorizontalOffset(int offset)
{
    // Callers may pass an offset one cell too far in either direction, as MouseMove does; it is
    // cut to the valid range here. The state and the scroll bar are set from the same value so
    // that they can't drift apart.
    state_.horizontalOffset = std::clamp(offset, 0, state_.MaxHorizontalOffset());
    horizontal_.position = state_.horizontalOffset;
    window_.ShowScrollBar(ScrollBarKind::kHorizontal, horizontal_);
    doc_.SetLadderRepaintPending();
}

void LadderEditor::KeepColumnVisible()
{
    // During a drag MouseMove does the sideways scrolling itself. When the content is narrower
    // than the window there is nothing to scroll.
    if (dragging_ || state_.scrollWidth < state_.clientWidth) {
        return;
    }
    const int w = std::max(state_.geometry.cellWidth, 1);
    const int column = state_.cursorColumn;
    int offset = state_.horizontalOffset;
    if (column == 0) {
        offset = 0;
    } else if (column >= kLastColumn) {
        offset = state_.MaxHorizontalOffset();
    } else {
        // Goes left until the cell's right edge is inside the window. With cells 50 wide, column 2
        // and offset 200, the edge is at 150: the offset drops to 150, then to 100, where the cell
        // begins.
        while (offset > 0 && offset >= (column + 1) * w) {
            offset -= w;
        }
        // The mirror case: with cells 50 wide, a window of 300 and column 8, the right edge is at
        // 450, so an offset of 0 grows to 150. Cutting to the maximum offset also ends the loop.
        while (offset < state_.MaxHorizontalOffset() && offset + state_.clientWidth < (column + 1) * w) {
            offset = std::min(offset + w, state_.MaxHorizontalOffset());
        }
    }
    ApplyHorizontalOffset(offset);
}

// --- keys -------------------------------------------------------------------------------

void LadderEditor::KeyDown(Key key, std::uint32_t keyCode, model::KeyModifiers modifiers)
{
    // Keys and mouse share the cursor and the selection, so no key is handled while a drag is on.
    if (dragging_ || !doc_.IsModelReady()) {
        return;
    }
    // A quick typist's first key may come before the paint timer's first
    // tick, right after the project opened: it acts on the view as it will
    // be shown, not lost.
    if (!firstLayoutDone_) {
        LayOutFirst();
    }
    if (!state_.laidOut) {
        return;
    }
    const bool editing = state_.mode == LadderViewState::kModeEdit;
    switch (key) {
    case Key::kBackspace:
        // Once per painted frame: auto-repeat must not delete faster than
        // the user can see what went.
        if (!editing || doc_.IsLadderRepaintPending()) {
            return;
        }
        if (state_.cursorRow == LastRow()) {
            host_.ShowInfo(texts::kNotAllowed);
            return;
        }
        // CursorLeft both steps and selects, and DeleteSelection then removes what it selected;
        // the order matters. It is called directly, without TakeMove, since the repaint test above
        // already limits the rate.
        CursorLeft();
        DeleteSelection();
        return;
    case Key::kTab:
    case Key::kRight:
        if (TakeMove()) {
            CursorRight();
        }
        return;
    case Key::kLeft:
        if (TakeMove()) {
            CursorLeft();
        }
        return;
    case Key::kUp:
        if (TakeMove()) {
            CursorUp();
        }
        return;
    case Key::kDown:
        if (TakeMove()) {
            CursorDown();
        }
        return;
    case Key::kPageUp:
    case Key::kPageDown:
        if (TakeMove()) {
            KeyScroll(key == Key::kPageUp ? ScrollCode::kPageUp : ScrollCode::kPageDown);
        }
        return;
    case Key::kHome:
        KeyScroll(ScrollCode::kTop);
        return;
    case Key::kEnd:
        KeyScroll(ScrollCode::kBottom);
        return;
    // A modifier pressed alone must not fall through to typed entry; its effect arrives in
    // modifiers with the next key.
    case Key::kShift:
    case Key::kControl:
        return;
    case Key::kDelete:
        if (editing) {
            DeleteSelection();
        }
        return;
    case Key::kOther:
        EnterFromKey(keyCode, modifiers);
        return;
    }
}

// Deletes in one of two ways. A block selection removes program lines directly and saves them for
// undo; a cell selection goes through the ladder model's DeleteRows. Each refusal shows its
// message and returns before anything is changed or marked as modified.
void LadderEditor::DeleteSelection()
{
    model::CLadderModel& ladder = Ladder();
    if (state_.selectionKind == LadderViewState::kSelectBlocks) {
        std::uint16_t first = state_.anchorBlock;
        std::uint16_t last = state_.currentBlock;
        if (BlockOrder(first) > BlockOrder(last)) {
            std::swap(first, last);
        }
        // The last block holds the END row and must stay. A selection of the head block alone has
        // last == kNone and is refused too, as there are no program lines to take from it.
        if (last == kNone || last + 1 >= ladder.GetBlockCount()) {
            host_.ShowInfo(texts::kNotAllowedOnEndRow);
            return;
        }
        model::CUserPro& program = doc_.GetProgram();
        // The head block has no entry to read a line from, so a selection that starts there begins
        // at the first line of block 0.
        const std::uint16_t firstLine = ladder.GetBlock(first == kNone ? 0 : first).firstLine;
        const std::uint16_t lastLine = ladder.GetBlock(last).lastLine;
        const auto count = static_cast<std::uint16_t>(lastLine - firstLine + 1);
        std::vector<const model::InsLine*> lines;
        for (std::uint16_t i = firstLine; i <= lastLine; ++i) {
            lines.push_back(program.GetLine(i));
        }
        // Undo must get the lines while they are still in the program, so this comes before
        // DeleteLines.
        doc_.GetUndoBuffer()->SaveLines(model::UndoView::kLadder, model::UndoKind::kDeleted, firstLine,
                                        lines);
        program.DeleteLines(firstLine, count, true);
        doc_.RefreshInsListView(true);
        Modified();
        UpdateLayout();
        return;
    }
    if (state_.selectionLastRow >= LastRow()) {
        host_.ShowInfo(texts::kNotAllowedOnEndRow);
        return;
    }
    if (RefuseErrorBlock(state_.selectionFirstRow, state_.selectionLastRow)) {
        return;
    }
    // The first row of marks stands for all of them: ExtendSelection marks the same columns in
    // each selected row, so the selection is a rectangle from c0 to c1.
    const auto& marks = state_.cellMarks[0];
    int c0 = -1;
    int c1 = -1;
    for (int c = 0; c <= kLastColumn; ++c) {
        if (marks[static_cast<std::size_t>(c)] != 0) {
            c0 = c0 < 0 ? c : c0;
            c1 = c;
        }
    }
    if (c0 < 0) {
        return;
    }
    std::uint16_t before = 0;
    std::uint16_t after = 0;
    // The element's span has to be read before DeleteRows, as the element is gone afterwards.
    ladder.GetInsCellSpan(state_.firstDisplayRow, state_.firstDisplayBlock, state_.cursorRow,
                          state_.cursorColumn, before, after);
    // True when the selection is exactly the element under the cursor. With the cursor at column 5
    // and one cell on each side, marks 4 to 6 match, and after the deletion the cursor goes to
    // column 4, where the element began.
    const bool elementOnly = state_.selectionFirstRow == state_.selectionLastRow &&
                             c0 == state_.cursorColumn - before && c1 == state_.cursorColumn + after;
    if (!ladder.DeleteRows(state_.selectionFirstRow, state_.selectionLastRow, static_cast<std::uint16_t>(c0),
                           static_cast<std::uint16_t>(c1))) {
        host_.ShowInfo(texts::kTooManyEditBlocks);
        return;
    }
    if (elementOnly) {
        state_.cursorColumn = static_cast<std::uint16_t>(state_.cursorColumn - before);
    }
    Modified();
    UpdateLayout();
}

// --- typed entry ------------------------------------------------------------------------

CursorPlace LadderEditor::PlaceOfCursor() const
{
    // GetCell is called for its last argument, which receives the column where the element starts;
    // the input then opens at the element's start even if the cursor is in its middle.
    std::uint16_t element = state_.cursorColumn;
    doc_.GetLadderModel().GetCell(state_.firstDisplayRow, state_.firstDisplayBlock, state_.cursorRow,
                                  state_.cursorColumn, element);
    const LadderGeometry& g = state_.geometry;
    const int w = std::max(g.cellWidth, 1);
    CursorPlace place;
    place.view = edit_->ViewOnScreen();
    // The offset is counted in whole cells, as in HitCell. With cells 50 wide, offset 120 and
    // element column 5, x is (5 - 2) * 50 + 1 = 151.
    place.x = (element - state_.horizontalOffset / w) * w + 1;
    place.y = state_.CursorRowBottom(doc_.GetLadderModel()) + 1;
    place.rowHeight = g.rowHeight;
    return place;
}

// Builds the text for editing an existing element and removes the part of the name that the ladder
// symbol already expresses. symbolKind is an output and is set on each call.
std::string LadderEditor::PrefillText(const model::InsLine& line, std::uint8_t& symbolKind) const
{
    const model::InsSys& sys = doc_.GetInsSys();
    symbolKind = sys.GetInsElemKind(line.insIndex);
    std::string text = sys.BuildLineText(line);
    if (!text.empty()) {
        text.pop_back();
    }
    const std::uint8_t side = sys.GetInsSide(line.insIndex);
    if (side == model::inssys::LadderSide::kOperandsOnly && sys.GetInsValid(line.insIndex) == 1) {
        // Removes the name and the one character after it: a name of three letters takes four
        // characters away. The limit keeps a line without operands from being cut past its end.
        const std::size_t cut = sys.GetInsName(line.insIndex).size() + 1;
        text.erase(0, std::min(cut, text.size()));
    } else if (side == model::inssys::LadderSide::kCompareBox) {
        // A comparison is shown without its load, series or parallel name.
        std::uint16_t nameClass = model::inssys::InsClass::kLoad;
        if (line.classCode == model::inssys::InsClass::kCompareAnd) {
            nameClass = model::inssys::InsClass::kAnd;
        } else if (line.classCode == model::inssys::InsClass::kCompareOr) {
            nameClass = model::inssys::InsClass::kOr;
        }
        const std::uint16_t n = sys.FindInsByClass(nameClass);
        // An index at or past the count means that no instruction of that class was found; the
        // text then stays whole.
        if (n < sys.GetInsCount()) {
            text.erase(0, std::min(sys.GetInsName(n).size(), text.size()));
        }
    }
    return text;
}

void LadderEditor::EnterFromKey(std::uint32_t keyCode, model::KeyModifiers modifiers)
{
    // Continuous entry goes on at the next cell with Enter: a loop, so that
    // a long run of entries never deepens the stack.
    for (;;) {
        std::string text;
        if (!model::KeyToText(keyCode, modifiers, text) || !doc_.IsModelReady()) {
            return;
        }
        // In monitor mode nothing can be entered: an empty text starts the device search, and
        // typed characters are ignored.
        if (state_.mode == LadderViewState::kModeMonitor) {
            if (text.empty()) {
                FindDevice();
            }
            return;
        }
        std::uint16_t element = state_.cursorColumn;
        const model::LadderCell& cell = doc_.GetLadderModel().GetCell(
            state_.firstDisplayRow, state_.firstDisplayBlock, state_.cursorRow, state_.cursorColumn, element);
        std::uint8_t symbolKind = 0;
        // Only an empty text is filled from the existing element. If the key produced a character,
        // that character starts a new entry which replaces the old one.
        if (model::ladder::IsElementStart(cell.kind) && text.empty() && cell.line != nullptr) {
            text = PrefillText(*cell.line, symbolKind);
        }
        if (!EnterOnce(symbolKind, text, element) || !edit_->ContinuousEntry()) {
            return;
        }
        // The cursor has already moved on in PlaceAtCursor, so the next round acts like Enter on
        // the new cell and offers the element found there. The modifiers of the first key must not
        // carry over.
        keyCode = model::KeyCode::kReturn;
        modifiers = {};
    }
}

void LadderEditor::EnterElement(std::uint8_t symbolKind)
{
    std::uint16_t element = state_.cursorColumn;
    doc_.GetLadderModel().GetCell(state_.firstDisplayRow, state_.firstDisplayBlock, state_.cursorRow,
                                  state_.cursorColumn, element);
    // The chosen symbol applies to the first element only; further rounds of continuous entry take
    // their symbol from the cell they reach.
    if (EnterOnce(symbolKind, {}, element) && edit_->ContinuousEntry()) {
        EnterFromKey(model::KeyCode::kReturn);
    }
}

// One complete entry: check, input, preparation, placing. True means that the element was placed
// and the cursor has moved on, which is what lets continuous entry go on; a null line or a refusal
// ends it.
bool LadderEditor::EnterOnce(std::uint8_t symbolKind, std::string text, std::uint16_t elementColumn)
{
    if (RefuseErrorBlock(state_.cursorRow, state_.cursorRow)) {
        return false;
    }
    std::unique_ptr<model::InsLine> line = edit_->RunInsInput(symbolKind, PlaceOfCursor(), text);
    if (line == nullptr || !PrepareEditAt(state_.cursorRow, elementColumn, *line)) {
        return false;
    }
    return PlaceAtCursor(std::move(line), elementColumn);
}

bool LadderEditor::PlaceAtCursor(std::unique_ptr<model::InsLine> line, std::uint16_t elementColumn)
{
    model::CLadderModel& ladder = Ladder();
    std::uint16_t first = 0;
    const std::uint16_t block = BlockAtRow(state_.cursorRow, &first);
    // PrepareEditAt may have inserted a row or opened an edit block, so the block is looked up
    // afresh here. The head block uses pending buffer 0; others are found by their block number.
    const std::uint8_t pending = block == kNone ? 0 : ladder.FindEditBlock(block);
    model::RungBlock& buffer = ladder.GetPendingBlock(pending);
    // Saved before PlaceIns changes the buffer, so that undo gets the earlier content.
    doc_.GetUndoBuffer()->SaveBlock(pending, buffer);
    if (!ladder.PlaceIns(buffer, std::move(line), static_cast<std::uint8_t>(state_.cursorRow - first),
                         elementColumn, state_.cursorRow, state_.cursorColumn)) {
        host_.ShowInfo(texts::kBadPlace);
        return false;
    }
    // CursorRight measures the element under the cursor, so the layout must already include the
    // new one.
    UpdateLayout();
    CursorRight();
    Modified();
    return true;
}

bool LadderEditor::PrepareEditAt(std::uint16_t row, std::uint16_t column, const model::InsLine& line)
{
    model::CLadderModel& ladder = Ladder();
    std::uint16_t first = 0;
    const std::uint16_t block = BlockAtRow(row, &first);
    // Asked before anything is touched: a refused place leaves no inserted row and no opened edit
    // block behind.
    if (!ladder.CanPlaceIns(block, static_cast<std::uint8_t>(row - first), column, line)) {
        host_.ShowInfo(texts::kBadPlace);
        return false;
    }
    if (block != kNone && block + 1 == ladder.GetBlockCount()) {
        // The END row's block: the element goes into an empty row above it.
        if (!ladder.InsertRows(row, 1)) {
            host_.ShowInfo(texts::kInsertRowRefused);
            return false;
        }
        UpdateLayout();
        return true;
    }
    // The head block and a block already under edit can take the element as they are; a converted
    // one must be opened for editing first.
    if (block == kNone || ladder.GetBlock(block).state == model::ladder::BlockState::kUnderEdit) {
        return true;
    }
    if (!ladder.OpenEditBlock(block, block)) {
        host_.ShowInfo(texts::kOpenRefused);
        return false;
    }
    RefreshDisplayBlocks();
    return true;
}

// --- mouse ------------------------------------------------------------------------------

bool LadderEditor::HitCell(int x, int y, std::uint16_t& rowOffset, std::uint16_t& column) const
{
    const LadderGeometry& g = state_.geometry;
    if (y < 0 || x < 0 || g.lineHeight <= 0 || g.cellWidth <= 0) {
        return false;
    }
    const auto line = static_cast<std::uint16_t>(y / g.lineHeight + 1);
    rowOffset =
        doc_.GetLadderModel().LineToRow(state_.topRow, state_.firstDisplayRow, state_.firstDisplayBlock, line,
                                        static_cast<std::uint16_t>(g.rowLines));
    // Window and scroll offset are turned into cells separately: with cells 50 wide, x = 130 and
    // offset 100 give 2 + 2 = column 4.
    const int c = x / g.cellWidth + state_.horizontalOffset / g.cellWidth;
    if (rowOffset == kNone || c > kLastColumn) {
        return false;
    }
    column = static_cast<std::uint16_t>(c);
    return true;
}

void LadderEditor::LeftDown(int x, int y)
{
    std::uint16_t rowOffset = 0;
    std::uint16_t column = 0;
    if (!state_.laidOut || !HitCell(x, y, rowOffset, column)) {
        return;
    }
    // Starts a drag even for a plain click; LeftUp ends it. The anchor block is only worked out on
    // the first MouseMove, which dragAnchorReady_ = false asks for.
    dragging_ = true;
    dragAnchorReady_ = false;
    dragFromLabel_ = column == 0;
    if (state_.mode == LadderViewState::kModeEdit) {
        state_.selectionKind = LadderViewState::kSelectCells;
    }
    state_.cursorRow = static_cast<std::uint16_t>(std::min<int>(state_.topRow + rowOffset, LastRow()));
    if (rowOffset == VisibleRowOffset() && state_.topRow < LastRow()) {
        // The partly shown last row comes fully into view.
        ++state_.topRow;
        RefreshDisplayBlocks();
    }
    state_.cursorColumn = column;
    // The anchor is kept as an absolute row, so it stays right when the window scrolls during the
    // drag.
    anchorRow_ = state_.cursorRow;
    anchorColumn_ = column;
    Select();
}

void LadderEditor::LeftUp()
{
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    dragAnchorReady_ = false;
    edit_->CaptureMouse(false);
}

void LadderEditor::DoubleClick(int x, int y)
{
    std::uint16_t rowOffset = 0;
    std::uint16_t column = 0;
    // Tested before LeftDown, which may scroll by a row; the same y would then hit a different
    // one.
    const bool hit = state_.laidOut && HitCell(x, y, rowOffset, column);
    LeftDown(x, y);
    // Ends the drag and gives up the mouse capture before the entry opens its input.
    LeftUp();
    if (hit) {
        EnterFromKey(model::KeyCode::kReturn);
    }
}

void LadderEditor::DragTimer()
{
    // Only lets the next MouseMove through again. The scrolling itself happens there, so a drag
    // outside the window moves at most one step per timer tick.
    autoScroll_ = false;
}

// Has three cases by height: above the window, inside it, and below it. Outside, the cursor first
// goes to the edge row and then scrolls row by row, paced by the drag timer; inside, it follows
// the mouse directly.
void LadderEditor::MouseMove(int x, int y)
{
    if (!state_.laidOut || !dragging_ || state_.mode != LadderViewState::kModeEdit) {
        return;
    }
    edit_->CaptureMouse(true);
    if (autoScroll_) {
        return;
    }
    model::CLadderModel& ladder = Ladder();
    const LadderGeometry& g = state_.geometry;
    const int w = std::max(g.cellWidth, 1);
    const int line = y >= 0 ? y / std::max(g.lineHeight, 1) + 1 : 0;
    const int column = std::max(x / w, 0);
    // On the first move cursorRow is still the row that was clicked, so its block becomes the
    // fixed end of the selection.
    if (!dragAnchorReady_) {
        state_.anchorBlock = BlockAtRow(state_.cursorRow);
        state_.currentBlock = state_.anchorBlock;
        dragAnchorReady_ = true;
    }
    // Whole blocks are selected only if the drag began in column 0 and the document is converted.
    // The cursor compared here is the one left by the previous move, so a click that doesn't leave
    // its cell stays a cell selection.
    if (dragFromLabel_ && doc_.IsConverted() && state_.selectionKind == LadderViewState::kSelectCells &&
        (state_.cursorRow != anchorRow_ || state_.cursorColumn != anchorColumn_)) {
        state_.selectionKind = LadderViewState::kSelectBlocks;
    }
    if (x < 0 && state_.scrollWidth >= state_.clientWidth && state_.horizontalOffset != 0) {
        ApplyHorizontalOffset(state_.horizontalOffset - w);
    } else if (x > state_.clientWidth && state_.horizontalOffset + state_.clientWidth < state_.scrollWidth) {
        ApplyHorizontalOffset(state_.horizontalOffset + w);
    }
    state_.cursorColumn = static_cast<std::uint16_t>(std::min(column + state_.horizontalOffset / w, 12));

    const std::uint16_t last = LastRow();
    if (y < 0) {
        if (!FollowSelectionLimit(false)) {
            doc_.SetLadderRepaintPending();
            return;
        }
        if (state_.cursorRow > state_.topRow) {
            state_.cursorRow = state_.topRow;
        } else if (state_.topRow > 0) {
            --state_.cursorRow;
            --state_.topRow;
            RefreshDisplayBlocks();
        }
    } else if (y < state_.clientHeight) {
        const std::uint16_t offset =
            ladder.LineToRow(state_.topRow, state_.firstDisplayRow, state_.firstDisplayBlock,
                             static_cast<std::uint16_t>(line), static_cast<std::uint16_t>(g.rowLines));
        const std::uint16_t target =
            offset == kNone ? last : static_cast<std::uint16_t>(std::min<int>(state_.topRow + offset, last));
        if (target != state_.cursorRow) {
            bool stay = false;
            if (state_.selectionKind == LadderViewState::kSelectCells) {
                // LimitSelectionRows reads currentBlock, so the target's block is tried here
                // first; ExtendSelection below sets it again from the row really taken.
                state_.currentBlock = BlockAtRow(target);
                const int limit = LimitSelectionRows(target >= anchorRow_);
                // At the limit the cursor may still move within the permitted rows; only a target
                // outside them is ignored.
                stay = limit != 0 && (target < state_.selectionFirstRow || target > state_.selectionLastRow);
            }
            if (!stay) {
                state_.cursorRow = target;
                if (line > state_.visibleLines - 1 && state_.topRow < last) {
                    ++state_.topRow;
                    RefreshDisplayBlocks();
                    edit_->StartDragTimer();
                    autoScroll_ = true;
                }
            }
        }
        ExtendSelection(state_.cursorRow, state_.cursorColumn);
        doc_.SetLadderRepaintPending();
        return;
    } else {
        if (!FollowSelectionLimit(true)) {
            doc_.SetLadderRepaintPending();
            return;
        }
        const std::uint16_t v = VisibleRowOffset();
        if (state_.cursorRow != last && (v == kNone || state_.cursorRow + 1 < state_.topRow + v)) {
            // The last row that is fully in view: topRow 10 and v 5 give row 14. Only when the
            // cursor is already there does the other branch scroll.
            state_.cursorRow = v == kNone ? last : static_cast<std::uint16_t>(state_.topRow + v - 1);
            state_.KeepCursorVisible(ladder);
            RefreshDisplayBlocks();
        } else {
            state_.cursorRow =
                state_.cursorRow < last ? static_cast<std::uint16_t>(state_.cursorRow + 1) : last;
            state_.topRow = state_.topRow < last ? static_cast<std::uint16_t>(state_.topRow + 1) : last;
            RefreshDisplayBlocks();
        }
    }
    edit_->StartDragTimer();
    autoScroll_ = true;
    ExtendSelection(state_.cursorRow, state_.cursorColumn);
    doc_.SetLadderRepaintPending();
}

// Rebuilds the selection between the anchor and the given cell. It always starts from the anchor,
// so the selection can shrink as well as grow while the mouse moves.
void LadderEditor::ExtendSelection(std::uint16_t row, std::uint16_t column)
{
    const model::CLadderModel& ladder = doc_.GetLadderModel();
    state_.currentBlock = BlockAtRow(row);
    if (state_.selectionKind == LadderViewState::kSelectBlocks) {
        std::uint16_t first = state_.anchorBlock;
        std::uint16_t last = state_.currentBlock;
        if (BlockOrder(first) > BlockOrder(last)) {
            std::swap(first, last);
        }
        ladder.GetBlockRowRange(first, last, state_.blockSelectionFirstRow, state_.blockSelectionLastRow);
        return;
    }
    // Back on the anchor cell, the selection is that single cell again.
    if (row == anchorRow_ && column == anchorColumn_) {
        state_.SelectCell(ladder, row, column);
        return;
    }
    state_.selectionKind = LadderViewState::kSelectCells;
    const std::uint16_t first = std::min(anchorRow_, row);
    const auto lastRow =
        static_cast<std::uint16_t>(std::min<int>(std::max(anchorRow_, row), first + kMaxSelectionRows - 1));
    state_.selectionFirstRow = first;
    state_.selectionLastRow = lastRow;
    std::uint16_t lo = std::min(anchorColumn_, column);
    std::uint16_t hi = std::max(anchorColumn_, column);
    for (std::size_t r = 0; r <= static_cast<std::size_t>(lastRow - first); ++r) {
        state_.cellMarks[r].fill(0);
    }
    // Whole elements only: widen until no element sticks out of either edge.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::uint32_t r = first; r <= lastRow; ++r) {
            std::uint16_t before = 0;
            std::uint16_t after = 0;
            ladder.GetInsCellSpan(0, kNone, static_cast<std::uint16_t>(r), lo, before, after);
            if (before > 0 && before <= lo) {
                lo = static_cast<std::uint16_t>(lo - before);
                changed = true;
            }
            ladder.GetInsCellSpan(0, kNone, static_cast<std::uint16_t>(r), hi, before, after);
            if (after > 0 && hi + after <= kLastColumn) {
                hi = static_cast<std::uint16_t>(hi + after);
                changed = true;
            }
        }
    }
    for (std::size_t r = 0; r <= static_cast<std::size_t>(lastRow - first); ++r) {
        for (std::uint16_t c = lo; c <= hi; ++c) {
            state_.cellMarks[r][c] = 1;
        }
    }
}

// Returns 0 if the blocks stay under the row limit, 1 if they fill it exactly and 2 if they exceed
// it. currentBlock must be set beforehand. For 0 the selection rows are left alone; otherwise only
// the moving end is written.
int LadderEditor::LimitSelectionRows(bool downward)
{
    const model::CLadderModel& ladder = doc_.GetLadderModel();
    std::uint16_t first = state_.anchorBlock;
    std::uint16_t last = state_.currentBlock;
    if (BlockOrder(first) > BlockOrder(last)) {
        std::swap(first, last);
    }
    int rows = ladder.SumBlockRows(first, last);
    if (rows < kMaxSelectionRows) {
        return 0;
    }
    const int result = rows > kMaxSelectionRows ? 2 : 1;
    // Drop whole blocks from the moving end until the selection fits.
    while (rows > kMaxSelectionRows && first != last) {
        if (downward) {
            // The block before block 0 is the head block, so stepping back from 0 gives kNone
            // instead of wrapping through a subtraction.
            last = last == 0 ? kNone : static_cast<std::uint16_t>(last - 1);
        } else {
            first = first == kNone ? 0 : static_cast<std::uint16_t>(first + 1);
        }
        rows = ladder.SumBlockRows(first, last);
    }
    std::uint16_t firstRow = 0;
    std::uint16_t lastRow = 0;
    ladder.GetBlockRowRange(first, last, firstRow, lastRow);
    if (downward) {
        state_.selectionLastRow = lastRow;
    } else {
        state_.selectionFirstRow = firstRow;
    }
    return result;
}

// True means that the limit is not reached and the caller moves the cursor itself. False means
// that cursor, window and selection are already dealt with here, so MouseMove only asks for a
// repaint. Block selections have no row limit.
bool LadderEditor::FollowSelectionLimit(bool downward)
{
    if (state_.selectionKind != LadderViewState::kSelectCells) {
        return true;
    }
    // The limit is checked for the row the cursor would step to: checked
    // for the row it stands on, the cursor would step one row into the next
    // block and be pulled back on the next move, again and again.
    const std::uint16_t last = LastRow();
    const std::uint16_t next =
        downward ? std::min<std::uint16_t>(static_cast<std::uint16_t>(state_.cursorRow + 1), last)
                 : static_cast<std::uint16_t>(std::max(state_.cursorRow - 1, 0));
    state_.currentBlock = BlockAtRow(next);
    if (LimitSelectionRows(downward) == 0) {
        // The look ahead has overwritten currentBlock, so it is put back to the cursor's own
        // block.
        state_.currentBlock = BlockAtRow(state_.cursorRow);
        return true;
    }
    const std::uint16_t bound = downward ? state_.selectionLastRow : state_.selectionFirstRow;
    // Past the bound the cursor is pulled back to it; short of it, it goes one row nearer and the
    // window scrolls along; on it, it stays.
    if (downward ? state_.cursorRow > bound : state_.cursorRow < bound) {
        state_.cursorRow = bound;
    } else if (state_.cursorRow != bound) {
        const int step = downward ? 1 : -1;
        state_.cursorRow = static_cast<std::uint16_t>(state_.cursorRow + step);
        state_.topRow =
            static_cast<std::uint16_t>(std::clamp(state_.topRow + step, 0, static_cast<int>(last)));
        RefreshDisplayBlocks();
    }
    ExtendSelection(state_.cursorRow, state_.cursorColumn);
    return false;
}

} // namespace workbench

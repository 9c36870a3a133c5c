/*
 * Turns window events and menu commands into moves of the list layout and changes to the program,
 * then brings scroll bars, repaint flag and ladder view back in step. Most calls follow one path:
 * refresh the layout's row index from the program, read the cursor or selection from it, act, then
 * go through Changed or UpdateLayout. That first refresh matters because other views change the
 * same program, so line numbers held by the layout may be out of date. Edits save their undo
 * record before touching the program, except a paste that replaces its end, and restore the cursor
 * only after a second refresh.
 */
#include "workbench/InsListEditor.h"

#include "model/InsSys.h"
#include "model/LadixDoc.h"
#include "workbench/CommentInput.h"
#include "workbench/EditTexts.h"
#include "workbench/InsFind.h"
#include "workbench/InsListEditUi.h"
#include "workbench/InsParamEdit.h"
#include "workbench/InsReplace.h"
#include "workbench/LadderEditTexts.h"
#include "workbench/LadixSettings.h"
#include "workbench/LineDevice.h"
#include "workbench/OpFind.h"
#include "workbench/OpReplace.h"
#include "workbench/ScaleChoice.h"
#include "workbench/StepFind.h"
#include "workbench/WorkbenchHost.h"

#include <algorithm>
#include <vector>

namespace workbench {

namespace {

// The release of a dragged thumb moves nothing: the track events before it
// already did.
InsListLayout::VScroll VerticalCode(ScrollCode code)
{
    // The switch has no default, so a code without a case of its own falls through to kOther
    // below.
    switch (code) {
    case ScrollCode::kLineUp:
        return InsListLayout::VScroll::kLineUp;
    case ScrollCode::kLineDown:
        return InsListLayout::VScroll::kLineDown;
    case ScrollCode::kPageUp:
        return InsListLayout::VScroll::kPageUp;
    case ScrollCode::kPageDown:
        return InsListLayout::VScroll::kPageDown;
    case ScrollCode::kThumbTrack:
        return InsListLayout::VScroll::kThumbTrack;
    case ScrollCode::kTop:
        return InsListLayout::VScroll::kTop;
    case ScrollCode::kBottom:
        return InsListLayout::VScroll::kBottom;
    case ScrollCode::kThumbRelease:
        break;
    }
    return InsListLayout::VScroll::kOther;
}

// The scroll codes are shared by both bars and named for the vertical one, so up is read as left
// and down as right: kPageDown becomes kPageRight and kTop becomes the left edge. A thumb release
// ends as kOther here too.
InsListLayout::HScroll HorizontalCode(ScrollCode code)
{
    switch (code) {
    case ScrollCode::kLineUp:
        return InsListLayout::HScroll::kLineLeft;
    case ScrollCode::kLineDown:
        return InsListLayout::HScroll::kLineRight;
    case ScrollCode::kPageUp:
        return InsListLayout::HScroll::kPageLeft;
    case ScrollCode::kPageDown:
        return InsListLayout::HScroll::kPageRight;
    case ScrollCode::kThumbTrack:
        return InsListLayout::HScroll::kThumbTrack;
    case ScrollCode::kTop:
        return InsListLayout::HScroll::kLeft;
    case ScrollCode::kBottom:
        return InsListLayout::HScroll::kRight;
    case ScrollCode::kThumbRelease:
        break;
    }
    return InsListLayout::HScroll::kOther;
}

} // namespace

// Keeps references only, so the document, settings, host, window and dialogs must all outlive the
// editor. Nothing is laid out here; the stored client size stays 0 by 0 until an UpdateLayout
// finds a real one.
InsListEditor::InsListEditor(model::CLadixDoc& doc, const LadixSettings& settings, WorkbenchHost& host,
                             EditorWindow& window, InsListEditUi& ui)
    : doc_(doc), settings_(settings), host_(host), window_(window), ui_(ui)
{}

// --- layout ---------------------------------------------------------------------------

int InsListEditor::UpdateLayout()
{
    const ClientSize client = window_.ClientArea();
    // An empty client area, as a minimized window has, does not overwrite the stored size: the
    // layout goes on with the last usable width and height.
    if (client.width > 0 && client.height > 0) {
        clientWidth_ = client.width;
        clientHeight_ = client.height;
    }
    layout_.Relayout(doc_.GetProgram(), doc_.GetCommentTable(), ScaleChoice::ZoomOf(settings_), clientWidth_,
                     clientHeight_);
    // The buffer spans the whole scroll width, not just the client's, and is one row taller than
    // the client: a height of 400 with rows of 16 gives 416. The lower bound of 1 keeps an empty
    // layout from asking for a buffer of no size.
    window_.SizeBackBuffer(std::max(layout_.ScrollWidth(), 1),
                           std::max(clientHeight_ + layout_.RowHeight(), 1));
    // Has to follow Relayout, since the bars take their positions and ranges from the new layout.
    Changed();
    return 0;
}

void InsListEditor::Resize(int width, int height)
{
    // The stored size is the one UpdateLayout last used, so a repeated event with the same size
    // costs nothing. Width and height only decide whether to lay out; UpdateLayout asks the window
    // for the size itself.
    if (width <= 0 || height <= 0 || (width == clientWidth_ && height == clientHeight_))
        return;
    UpdateLayout();
}

// The common last step of calls that move the view or cursor. It copies the layout's state
// outwards and never changes the layout, so it must come after the move.
void InsListEditor::Changed()
{
    vertical_ = {layout_.VScrollPosition(), clientHeight_, layout_.ScrollHeight()};
    horizontal_ = {layout_.HScrollPosition(), clientWidth_, layout_.ScrollWidth()};
    window_.ShowScrollBar(ScrollBarKind::kVertical, vertical_);
    window_.ShowScrollBar(ScrollBarKind::kHorizontal, horizontal_);
    doc_.SetInsListRepaintPending();
}

// Asking clears the flag: a second call before the next change answers false. Code that only wants
// to look has to set it again, as DeleteKey and InsertLine do.
bool InsListEditor::TakeRepaint()
{
    return doc_.TakeInsListRepaintPending();
}

InsListLayout::PaintPlan InsListEditor::PlanRepaint()
{
    // The program may have changed since the last event (another view
    // edits it, the monitor asks for repaints): take it as it is now.
    layout_.Refresh(doc_.GetProgram(), doc_.GetCommentTable());
    // The colours are read anew for each plan, so changed settings show with the next repaint and
    // nothing here has to be told.
    InsListLayout::Colours colours;
    colours.text = settings_.GetColor(LadixSettings::TextNormal);
    colours.cursor = settings_.GetColor(LadixSettings::CursorNormal);
    colours.background = settings_.GetColor(LadixSettings::BgNormal);
    colours.remark = settings_.GetColor(LadixSettings::RemarkNormal);
    return layout_.Plan(doc_.GetProgram(), doc_.GetCommentTable(), colours);
}

// --- commands -------------------------------------------------------------------------

void InsListEditor::GoTop()
{
    layout_.GoTop();
    Changed();
}

void InsListEditor::GoBottom()
{
    layout_.GoBottom();
    Changed();
}

// Top and cursor line travel as 16-bit numbers, the width the program's own line indexes have.
// SetViewPosition takes the same pair back.
model::ListViewPosition InsListEditor::GetViewPosition() const
{
    return {static_cast<std::uint16_t>(layout_.TopLine()), static_cast<std::uint16_t>(layout_.CursorLine())};
}

void InsListEditor::SetViewPosition(const model::ListViewPosition& position)
{
    // An undo puts its lines back before the position: the row index learns
    // of them first, or the position is clamped to the list without them.
    layout_.Refresh(doc_.GetProgram(), doc_.GetCommentTable());
    layout_.RestorePosition(position.topLine, position.cursorLine);
    Changed();
}

void InsListEditor::ResetCursor()
{
    layout_.ResetCursor();
    Changed();
}

void InsListEditor::ShowCursor()
{
    // Scrolls the cursor into view first; UpdateLayout then lays out around that position and ends
    // in Changed, so no separate repaint request is needed.
    layout_.ShowCursor();
    UpdateLayout();
}

// --- scrolling, keys and mouse ----------------------------------------------------------

void InsListEditor::Scroll(ScrollBarKind kind, ScrollCode code, int position)
{
    if (!layout_.IsLaidOut())
        return;
    if (kind == ScrollBarKind::kVertical)
        layout_.ScrollVertical(VerticalCode(code), position);
    else
        layout_.ScrollHorizontal(HorizontalCode(code), position);
    // Runs even for codes that move nothing, so after a thumb release the bar is set once more to
    // the layout's own position.
    Changed();
}

bool InsListEditor::Wheel(int rotation)
{
    // When the layout does not move, the bars and the repaint flag stay untouched. KeyDown and
    // LeftDown follow the same pattern.
    if (!layout_.Wheel(rotation))
        return false;
    Changed();
    return true;
}

bool InsListEditor::KeyDown(InsListLayout::Key key)
{
    if (!layout_.KeyDown(key))
        return false;
    Changed();
    return true;
}

bool InsListEditor::LeftDown(int y)
{
    if (!layout_.LeftDown(y))
        return false;
    Changed();
    return true;
}

InsListLayout::Drag InsListEditor::MouseMove(int y, bool timerRunning)
{
    // A move without a drag under way is ignored. During one, kNone from the layout means there is
    // nothing to redraw; any other answer is passed on after the repaint has been asked for.
    if (!layout_.IsDragging())
        return InsListLayout::Drag::kNone;
    const InsListLayout::Drag drag = layout_.MouseMove(y, timerRunning);
    if (drag != InsListLayout::Drag::kNone)
        Changed();
    return drag;
}

void InsListEditor::LeftUp()
{
    layout_.LeftUp();
}

// --- editing ----------------------------------------------------------------------------

namespace {

namespace Cmd = model::Cmd;
using model::CCommentTable;

// The line's text as typed entry shows it: without the closing blank.
std::string TextForEntry(const model::InsSys& sys, const model::InsLine& line)
{
    // The blank is removed only when there is text, because pop_back on an empty string is
    // undefined.
    std::string text = sys.BuildLineText(line);
    if (!text.empty())
        text.pop_back();
    return text;
}

} // namespace

bool InsListEditor::EditAllowed()
{
    // The first failing gate answers alone, so an unconverted program shows one message even while
    // the simulation runs. Because this can open a message box, callers test it after their silent
    // conditions.
    if (!doc_.IsConverted()) {
        host_.ShowInfo(edittexts::kListConvertFirst);
        return false;
    }
    if (doc_.IsSimulationRunning()) {
        host_.ShowInfo(edittexts::kListStopSim);
        return false;
    }
    return true;
}

// The closing step of delete, insert and paste, run once the cursor has been restored. TypeKey
// does not use it: it rebuilds the ladder itself and ends in Changed, without a full relayout.
void InsListEditor::RefreshAfterEdit()
{
    UpdateLayout();
    doc_.RefreshLadderView(true);
    doc_.GetCommandStates().SetModified(true);
}

DialogAnchor InsListEditor::CursorAnchor() const
{
    DialogAnchor at;
    const InsListRows& rows = layout_.Rows();
    const int cursor = layout_.CursorLine();
    // With the cursor above the top line, or past the lines the row index knows, there is no row
    // to measure from and the default anchor is returned.
    if (cursor < layout_.TopLine() || cursor >= rows.LineCount())
        return at;
    // Rows are counted rather than lines, since a line can take several. With rows of 16 pixels, a
    // count of 3 gives y = 48, and a cursor line of two rows gives a rowHeight of 32.
    at.y = rows.CountRows(layout_.TopLine(), cursor) * layout_.RowHeight();
    at.rowHeight = rows.RowsOf(cursor) * layout_.RowHeight();
    return at;
}

void InsListEditor::TypeKey(std::uint32_t keyCode, model::KeyModifiers modifiers)
{
    if (!layout_.IsLaidOut() || layout_.IsDragging() || !EditAllowed())
        return;
    std::string typed;
    // A key that stands for no text ends here, before any dialog opens.
    if (!model::CLadixDoc::KeyToText(keyCode, modifiers, typed))
        return;
    model::CUserPro& program = doc_.GetProgram();
    layout_.Refresh(program, doc_.GetCommentTable());
    const int cursor = layout_.CursorLine();
    // The last line is the program's END and cannot be typed over. In a program of 10 lines the
    // cursor may be on 0 to 8; 9 is refused.
    if (cursor >= program.GetLineCount() - 1) {
        host_.ShowInfo(edittexts::kNoEditEnd);
        return;
    }
    const auto index = static_cast<std::uint16_t>(cursor);
    const model::InsLine& old = *program.GetLine(index);
    // Empty typed text means the line is to be edited as it stands, so the dialog opens with its
    // present text. Otherwise the dialog starts with just the typed character.
    const std::string initial = typed.empty() ? TextForEntry(doc_.GetInsSys(), old) : typed;
    std::unique_ptr<model::InsLine> line = ui_.RunLineInput(CursorAnchor(), initial);
    if (line == nullptr)
        return;
    const model::InsSys& sys = doc_.GetInsSys();
    // Only the difference in steps counts against the capacity. Replacing a 1-step instruction by
    // a 3-step one grows the program by 2, so with 7999 of 8000 steps used it is refused; a
    // shorter instruction gives a negative number.
    const int grown = static_cast<int>(sys.GetInsSteps(line->insIndex)) - sys.GetInsSteps(old.insIndex);
    if (static_cast<int>(program.GetUsedSteps()) + grown > program.GetCapacity()) {
        host_.ShowInfo(edittexts::kNoCapacity);
        return;
    }
    // The record is written while old still holds the previous instruction; after ReplaceLine the
    // same reference would show the new one.
    const model::InsLine* saved[] = {&old};
    doc_.GetUndoBuffer()->SaveLines(model::UndoView::kList, model::UndoKind::kReplaced, index, saved);
    // The line takes the typed instruction in place: the block and output
    // comments written on it stay.
    program.ReplaceLine(index, *line, true);
    program.RebuildLadder();
    layout_.Refresh(program, doc_.GetCommentTable());
    // The cursor moves on to the next line, so entries can be typed one after another. That line
    // exists, because the END line was refused above and a replacement leaves the line count
    // alone.
    layout_.RestorePosition(layout_.TopLine(), cursor + 1);
    layout_.KeepCursorVisible();
    Changed();
    doc_.RefreshLadderView(true);
    doc_.GetCommandStates().SetModified(true);
}

void InsListEditor::DeleteSelection(const char* endText)
{
    model::CUserPro& program = doc_.GetProgram();
    layout_.Refresh(program, doc_.GetCommentTable());
    const int last = program.GetLineCount() - 1;
    // Both ends are tested because a selection can be dragged either way. The END line always
    // stays, and a selection touching it is refused whole, not shortened.
    if (layout_.SelectionAnchor() >= last || layout_.SelectionEnd() >= last) {
        host_.ShowInfo(endText);
        return;
    }
    const int first = std::min(layout_.SelectionAnchor(), layout_.SelectionEnd());
    const int count = std::abs(layout_.SelectionAnchor() - layout_.SelectionEnd()) + 1;
    std::vector<const model::InsLine*> lines;
    for (int i = first; i < first + count; ++i)
        lines.push_back(program.GetLine(static_cast<std::uint16_t>(i)));
    // The collected pointers refer to lines inside the program, so they must be saved before
    // DeleteLines removes them.
    doc_.GetUndoBuffer()->SaveLines(model::UndoView::kList, model::UndoKind::kDeleted,
                                    static_cast<std::uint16_t>(first), lines);
    program.DeleteLines(static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(count), true);
    layout_.Refresh(program, doc_.GetCommentTable());
    // The cursor lands on the line that moved up into the gap. There is one, since at least the
    // END line follows the selection.
    layout_.RestorePosition(layout_.TopLine(), first);
    RefreshAfterEdit();
}

void InsListEditor::DeleteKey()
{
    if (!layout_.IsLaidOut() || layout_.IsDragging() || !EditAllowed())
        return;
    // The repaint of the last edit has not been drawn yet: a second press
    // would delete what the user has not seen.
    if (doc_.TakeInsListRepaintPending()) {
        // Reading the flag cleared it, so it is set again; otherwise the paint timer would miss
        // the repaint still due.
        doc_.SetInsListRepaintPending();
        return;
    }
    DeleteSelection(edittexts::kNoDeleteEnd);
}

void InsListEditor::DeleteLine()
{
    if (layout_.IsDragging())
        return;
    DeleteKey();
}

void InsListEditor::InsertLine()
{
    if (layout_.IsDragging() || !EditAllowed())
        return;
    if (doc_.TakeInsListRepaintPending()) {
        doc_.SetInsListRepaintPending();
        return;
    }
    model::CUserPro& program = doc_.GetProgram();
    const model::InsSys& sys = doc_.GetInsSys();
    // The inserted line is the NOP of the current instruction set. A set without one makes the
    // command do nothing.
    const std::uint16_t nop = sys.FindInsByClass(model::inssys::InsClass::kNop);
    if (nop == model::kNone)
        return;
    if (program.GetUsedSteps() + sys.GetInsSteps(nop) > program.GetCapacity()) {
        host_.ShowInfo(edittexts::kNoCapacity);
        return;
    }
    auto line = std::make_unique<model::InsLine>();
    // The line is built by parsing the instruction's name with a closing blank, the form in which
    // line texts are written, so the parser fills in its fields.
    if (sys.ParseInsLine(sys.GetInsName(nop) + " ", *line, true) != model::inssys::LineResult::kParsed)
        return;
    layout_.Refresh(program, doc_.GetCommentTable());
    const auto cursor = static_cast<std::uint16_t>(layout_.CursorLine());
    // An insertion is recorded by place and count alone: there are no old lines to keep, unlike in
    // a deletion or replacement.
    doc_.GetUndoBuffer()->SaveLines(model::UndoView::kList, model::UndoKind::kInserted, cursor, 1);
    std::vector<std::unique_ptr<model::InsLine>> lines;
    lines.push_back(std::move(line));
    if (!program.InsertLines(cursor, std::move(lines), true))
        return;
    layout_.Refresh(program, doc_.GetCommentTable());
    layout_.RestorePosition(layout_.TopLine(), cursor + 1);
    RefreshAfterEdit();
}

void InsListEditor::CopyLines()
{
    // Copying changes no line, so there is no EditAllowed gate and it works during a simulation as
    // well.
    if (layout_.IsDragging())
        return;
    layout_.Refresh(doc_.GetProgram(), doc_.GetCommentTable());
    const int first = std::min(layout_.SelectionAnchor(), layout_.SelectionEnd());
    const int count = std::abs(layout_.SelectionAnchor() - layout_.SelectionEnd()) + 1;
    // The codec takes the count first and the first line second, the reverse of DeleteLines. Both
    // are 16-bit, so a swap would compile unnoticed.
    const std::vector<std::uint8_t> block = doc_.GetClipCodec().WriteInsListClip(
        static_cast<std::uint16_t>(count), static_cast<std::uint16_t>(first));
    if (!ui_.PutInsListBlock(block))
        return;
    doc_.GetCommandStates().Set(Cmd::kPaste, ui_.HasInsListBlock() ? 1 : 0);
}

void InsListEditor::CutLines()
{
    if (layout_.IsDragging() || !EditAllowed())
        return;
    layout_.Refresh(doc_.GetProgram(), doc_.GetCommentTable());
    const int last = doc_.GetProgram().GetLineCount() - 1;
    // DeleteSelection makes the same test, but only after the copy. Testing here keeps a refused
    // cut from replacing what is on the clipboard.
    if (layout_.SelectionAnchor() >= last || layout_.SelectionEnd() >= last) {
        host_.ShowInfo(edittexts::kNoCutEnd);
        return;
    }
    CopyLines();
    DeleteSelection(edittexts::kNoCutEnd);
}

void InsListEditor::PasteLines()
{
    if (layout_.IsDragging() || !EditAllowed())
        return;
    const std::optional<std::vector<std::uint8_t>> block = ui_.GetInsListBlock();
    if (!block)
        return;
    model::CUserPro& program = doc_.GetProgram();
    std::vector<std::unique_ptr<model::InsLine>> lines;
    // The block is decoded into separate lines first, and the result decides what happens. The
    // refusals below return before the program or its undo records are touched.
    const std::uint8_t result = doc_.GetClipCodec().ReadInsListClip(*block, lines);
    layout_.Refresh(program, doc_.GetCommentTable());
    const auto cursor = static_cast<std::uint16_t>(layout_.CursorLine());
    switch (result) {
    case model::ClipResult::kNoRoom:
        host_.ShowInfo(edittexts::kNoCapacity);
        return;
    case model::ClipResult::kOtherSeries:
        host_.ShowInfo(edittexts::kOtherSeries);
        return;
    case model::ClipResult::kOtherType:
        host_.ShowInfo(edittexts::kOtherType);
        return;
    case model::ClipResult::kEndsProgram: {
        // The block brings its own END: it replaces the program from the
        // cursor on, which no record can take back.
        doc_.ClearUndoBuffer();
        // The count is taken before the lines are moved into InsertLines, since the vector cannot
        // be relied on afterwards.
        const auto count = static_cast<std::uint16_t>(lines.size());
        if (!program.InsertLines(cursor, std::move(lines), false))
            return;
        // The old rest starts right behind the pasted lines. Pasting 3 lines at 5 into a program
        // of 20 makes 23; after is 8, and the 15 lines from there on, the old 5 to 19, go.
        // Inserting first means the program is never without an END in between.
        const auto after = static_cast<std::uint16_t>(cursor + count);
        program.DeleteLines(after, static_cast<std::uint16_t>(program.GetLineCount() - after), true);
        break;
    }
    case model::ClipResult::kPasted: {
        const auto count = static_cast<std::uint16_t>(lines.size());
        doc_.GetUndoBuffer()->SaveLines(model::UndoView::kList, model::UndoKind::kInserted, cursor, count);
        if (!program.InsertLines(cursor, std::move(lines), true))
            return;
        break;
    }
    default:
        // Not a block of ours: nothing to paste.
        return;
    }
    layout_.Refresh(program, doc_.GetCommentTable());
    // Unlike after an insert, the cursor stays on the first pasted line.
    layout_.RestorePosition(layout_.TopLine(), cursor);
    RefreshAfterEdit();
}

void InsListEditor::SelectAll()
{
    if (layout_.IsDragging())
        return;
    layout_.Refresh(doc_.GetProgram(), doc_.GetCommentTable());
    // The END line is selected too. Such a selection can be copied, but DeleteSelection and
    // CutLines refuse it.
    layout_.Select(0, layout_.LineCount() - 1);
    Changed();
}

// --- comments --------------------------------------------------------------------------

void InsListEditor::EditDeviceComment()
{
    model::CUserPro& program = doc_.GetProgram();
    layout_.Refresh(program, doc_.GetCommentTable());
    // The line may be null; the device list then stays empty and ends in the same message as an
    // instruction without devices.
    const model::InsLine* line = program.GetLine(static_cast<std::uint16_t>(layout_.CursorLine()));
    std::vector<CCommentTable::Device> devices;
    std::vector<std::uint8_t> offsets;
    if (line != nullptr)
        doc_.GetCommentTable().GetLineDevices(*line, devices, offsets);
    // An instruction has at most five operands worth a dialog each.
    if (devices.size() > model::InsLine::kMaxOperands)
        devices.resize(model::InsLine::kMaxOperands);
    if (devices.empty()) {
        host_.ShowInfo(edittexts::kNoCommentDevice);
        return;
    }
    CCommentTable& table = doc_.GetCommentTable();
    bool lastAccepted = false;
    for (const CCommentTable::Device& device : devices) {
        CommentInput input(doc_, device);
        lastAccepted = ui_.RunCommentInput(CursorAnchor(), input);
        if (!lastAccepted)
            break;
        // When device comments are shown, each accepted text can change the rows, so the layout is
        // redone before the next dialog takes its anchor from it.
        if (table.GetDisplayFlag(CCommentTable::kShowDeviceComments) != 0)
            UpdateLayout();
        doc_.GetCommandStates().SetModified(true);
    }
    // Still true only when no dialog was cancelled, as a cancel leaves the loop. Hidden comments
    // are then switched on, with one relayout for all of them.
    if (lastAccepted && table.GetDisplayFlag(CCommentTable::kShowDeviceComments) == 0) {
        table.SetDisplayFlag(CCommentTable::kShowDeviceComments, 1);
        doc_.GetCommandStates().Set(Cmd::kShowDeviceComments, 1);
        UpdateLayout();
    }
}

void InsListEditor::EditOutputComment()
{
    if (!doc_.IsConverted()) {
        host_.ShowInfo(edittexts::kListConvertFirst);
        return;
    }
    model::CUserPro& program = doc_.GetProgram();
    layout_.Refresh(program, doc_.GetCommentTable());
    const auto index = static_cast<std::uint16_t>(layout_.CursorLine());
    model::InsLine* line = program.GetLine(index);
    const model::InsSys& sys = doc_.GetInsSys();
    // The index is checked against the instruction count before it is used to look up the width.
    // Only instructions of output width carry an output comment.
    if (line == nullptr || line->insIndex >= sys.GetInsCount() ||
        sys.GetInsElemWidth(line->insIndex) != model::inssys::LadderWidth::kOutput) {
        host_.ShowInfo(edittexts::kNotOutput);
        return;
    }
    CommentInput input(doc_, CommentInput::Mode::kOutput, program.GetLineStep(index), *line);
    if (ui_.RunCommentInput(CursorAnchor(), input)) {
        doc_.GetCommentTable().SetDisplayFlag(CCommentTable::kShowOutputComments, 1);
        doc_.GetCommandStates().Set(Cmd::kShowOutputComments, 1);
        doc_.GetCommandStates().SetModified(true);
    }
    doc_.SetInsListRepaintPending();
}

void InsListEditor::EditBlockComment()
{
    if (!doc_.IsConverted()) {
        host_.ShowInfo(edittexts::kListConvertFirst);
        return;
    }
    model::CUserPro& program = doc_.GetProgram();
    layout_.Refresh(program, doc_.GetCommentTable());
    // A block comment is kept on the first line of its block, so the cursor may be on any line of
    // the block.
    const std::uint16_t first =
        doc_.GetLadderModel().GetBlockFirstLine(static_cast<std::uint16_t>(layout_.CursorLine()));
    if (first == model::kNone || first >= program.GetLineCount())
        return;
    model::InsLine* line = program.GetLine(first);
    if (line == nullptr)
        return;
    // Noted before the dialog runs, because the dialog works on this same line and the old state
    // could not be told afterwards.
    const bool hadComment = !line->BlockComment().empty();
    CommentInput input(doc_, CommentInput::Mode::kBlock, program.GetLineStep(first), *line);
    if (ui_.RunCommentInput(CursorAnchor(), input)) {
        doc_.GetCommentTable().SetDisplayFlag(CCommentTable::kShowBlockComments, 1);
        doc_.GetCommandStates().Set(Cmd::kShowBlockComments, 1);
        doc_.GetCommandStates().SetModified(true);
    }
    // A comment row comes or goes with the comment's first or last character.
    if (hadComment != !line->BlockComment().empty())
        UpdateLayout();
    else
        doc_.SetInsListRepaintPending();
}

// --- find, replace, device value and parameters ---------------------------------------

std::string InsListEditor::CursorOperandText() const
{
    const model::CUserPro& program = doc_.GetProgram();
    const int cursor = layout_.CursorLine();
    // Being const, this cannot refresh the layout. FindDevice and ReplaceDevice do so just before
    // calling it, and the range test covers a cursor outside the program.
    if (cursor < 0 || cursor >= program.GetLineCount())
        return {};
    const model::InsLine* line = program.GetLine(static_cast<std::uint16_t>(cursor));
    const model::InsSys& sys = doc_.GetInsSys();
    if (line == nullptr || line->insIndex >= sys.GetInsCount() || sys.GetInsOperandCount(line->insIndex) == 0)
        return {};
    return sys.GetOperandText(line->operands[0]);
}

void InsListEditor::FindDevice()
{
    layout_.Refresh(doc_.GetProgram(), doc_.GetCommentTable());
    // The search starts from the cursor line and reports its hits through ShowFoundLine, for which
    // the editor passes itself. The object lives on the stack, so it is valid only until RunOpFind
    // returns. The other find and replace commands are built alike.
    OpFind find(doc_.GetProgram(), host_, *this, layout_.CursorLine());
    ui_.RunOpFind(find, CursorOperandText());
}

void InsListEditor::ReplaceDevice()
{
    layout_.Refresh(doc_.GetProgram(), doc_.GetCommentTable());
    // Takes the whole document where the find takes only the program.
    OpReplace replace(doc_, host_, *this, layout_.CursorLine());
    ui_.RunOpReplace(replace, CursorOperandText());
}

void InsListEditor::FindIns()
{
    layout_.Refresh(doc_.GetProgram(), doc_.GetCommentTable());
    InsFind find(doc_.GetProgram(), host_, *this, layout_.CursorLine());
    ui_.RunInsFind(find);
}

void InsListEditor::ReplaceIns()
{
    layout_.Refresh(doc_.GetProgram(), doc_.GetCommentTable());
    InsReplace replace(doc_, host_, *this, layout_.CursorLine());
    ui_.RunInsReplace(replace);
}

void InsListEditor::FindStep()
{
    if (layout_.IsDragging())
        return;
    if (!doc_.IsConverted()) {
        host_.ShowInfo(texts::kStepFindUnconverted);
        return;
    }
    layout_.Refresh(doc_.GetProgram(), doc_.GetCommentTable());
    const int step = ui_.RunStepFind(CursorAnchor());
    if (step < 0)
        return;
    // The typed number is a program step, not a line. Since an instruction can take several steps,
    // TargetLine translates it first.
    ShowLine(step_find::TargetLine(doc_.GetProgram(), step));
}

void InsListEditor::SetDeviceValue()
{
    const model::CUserPro& program = doc_.GetProgram();
    layout_.Refresh(program, doc_.GetCommentTable());
    const LineDevice device =
        LineDevice::FirstOf(program.GetLine(static_cast<std::uint16_t>(layout_.CursorLine())),
                            doc_.GetInsSys(), doc_.GetMonitor());
    ui_.OpenDeviceValue(device.elem, device.number);
}

void InsListEditor::OpenParamDialog()
{
    if (!EditAllowed())
        return;
    layout_.Refresh(doc_.GetProgram(), doc_.GetCommentTable());
    InsParamEdit::Run(doc_, host_, static_cast<std::uint16_t>(layout_.CursorLine()));
}

void InsListEditor::ShowLine(std::uint16_t line)
{
    // A replace may have changed the program just before, so the row index is brought up to date
    // before the cursor is set by line number.
    layout_.Refresh(doc_.GetProgram(), doc_.GetCommentTable());
    layout_.SetCursorLine(line);
    ShowCursor();
}

void InsListEditor::ShowFoundLine(int line)
{
    // A negative number means there is no line to show, and the cursor stays. It must be caught
    // before the cast, which would turn -1 into 65535.
    if (line >= 0)
        ShowLine(static_cast<std::uint16_t>(line));
}

} // namespace workbench

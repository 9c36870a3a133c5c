#include "workbench/LadderEditor.h"

#include "model/CommandStateTable.h"
#include "model/LadixDoc.h"
#include "workbench/EditDialogsUi.h"
#include "workbench/LadderPainter.h"
#include "workbench/ScaleChoice.h"

#include <algorithm>

namespace workbench {

namespace {
// The window of an editor that has none for editing: every dialog is
// cancelled and the clipboard is empty.
class NoEditWindow final : public LadderEditWindow {
public:
    std::unique_ptr<model::InsLine> RunInsInput(std::uint8_t, const CursorPlace&, const std::string&) override
    {
        return nullptr;
    }
    int RunStepFind(const CursorPlace&) override { return kCancelled; }
    bool ContinuousEntry() const override { return false; }
    ScreenRect ViewOnScreen() const override { return {}; }
    std::vector<std::uint8_t> ReadLadderClip() override { return {}; }
    bool WriteLadderClip(const std::vector<std::uint8_t>&) override { return false; }
    void CaptureMouse(bool) override {}
    void StartDragTimer() override {}
};
NoEditWindow gNoEditWindow;

// The dialogs of an editor that has none: each is cancelled.
class NoDialogs final : public EditDialogsUi {
public:
    bool RunCommentInput(const DialogAnchor&, CommentInput&) override { return false; }
    void RunInsFind(InsFind&) override {}
    void RunInsReplace(InsReplace&) override {}
    void RunOpFind(OpFind&, const std::string&) override {}
    void RunOpReplace(OpReplace&, const std::string&) override {}
    bool OpenDeviceValue(std::uint16_t, std::uint16_t) override { return false; }
};
NoDialogs gNoDialogs;
} // namespace

LadderEditor::LadderEditor(model::CLadixDoc& doc, const LadixSettings& settings, WorkbenchHost& host,
                           EditorWindow& window)
    : doc_(doc), settings_(settings), host_(host), window_(window), edit_(&gNoEditWindow),
      dialogs_(&gNoDialogs)
{
    state_.Reset();
}

void LadderEditor::AttachEditWindow(LadderEditWindow* window)
{
    edit_ = window != nullptr ? window : &gNoEditWindow;
}

void LadderEditor::AttachDialogs(EditDialogsUi* dialogs)
{
    dialogs_ = dialogs != nullptr ? dialogs : &gNoDialogs;
}

// --- the cursor's element: comments, find and replace, monitoring ---------------------

LadderCursorCommands LadderEditor::CursorCommands()
{
    return LadderCursorCommands(doc_, state_, host_, *dialogs_, *this);
}

LadderCursorCommands::CursorContext LadderEditor::GetCursorContext()
{
    return CursorCommands().GetCursorContext();
}

void LadderEditor::EditDeviceComment()
{
    CursorCommands().EditDeviceComment();
}

void LadderEditor::EditOutputComment()
{
    CursorCommands().EditOutputComment();
}

void LadderEditor::EditBlockComment()
{
    CursorCommands().EditBlockComment();
}

void LadderEditor::FindDevice()
{
    CursorCommands().FindDevice();
}

void LadderEditor::FindIns()
{
    CursorCommands().FindIns();
}

void LadderEditor::ReplaceDevice()
{
    CursorCommands().ReplaceDevice();
}

void LadderEditor::ReplaceIns()
{
    CursorCommands().ReplaceIns();
}

void LadderEditor::SetDeviceValue()
{
    CursorCommands().SetDeviceValue();
}

void LadderEditor::OpenParamDialog()
{
    CursorCommands().OpenParamDialog();
}

void LadderEditor::StartMonitor()
{
    CursorCommands().StartMonitor();
}

void LadderEditor::StopMonitor()
{
    CursorCommands().StopMonitor();
}

// --- layout ---------------------------------------------------------------------------

void LadderEditor::UpdateLayout()
{
    if (!doc_.IsModelReady()) {
        return;
    }
    const ClientSize client = window_.ClientArea();
    state_.SetClientSize(client.width, client.height);
    state_.Layout(doc_.GetLadderModel(), ScaleChoice::ZoomOf(settings_));
    window_.SizeBackBuffer(std::max(state_.backBufferWidth, 1), std::max(state_.backBufferHeight, 1));
    // A new zoom has cells of another width: the left edge stays on a cell.
    const int cell = std::max(state_.geometry.cellWidth, 1);
    state_.horizontalOffset = std::min(state_.horizontalOffset / cell * cell, state_.MaxHorizontalOffset());
    horizontal_ = {state_.horizontalOffset, std::max(state_.clientWidth, 1), state_.scrollWidth};
    vertical_ = {state_.VerticalScrollPos(doc_.GetLadderModel()), std::max(state_.clientHeight, 1),
                 state_.scrollHeight};
    ShowScrollBars();
    doc_.SetLadderRepaintPending();
}

void LadderEditor::Resize(int width, int height)
{
    if (width <= 0 || height <= 0 || (width == state_.clientWidth && height == state_.clientHeight)) {
        return;
    }
    state_.SetClientSize(width, height);
    if (firstLayoutDone_) {
        UpdateLayout();
    }
}

void LadderEditor::LayOutFirst()
{
    firstLayoutDone_ = true;
    UpdateLayout();
}

bool LadderEditor::Tick(bool shown)
{
    if (!doc_.IsModelReady()) {
        return false;
    }
    const ClientSize client = window_.ClientArea();
    if (!firstLayoutDone_) {
        LayOutFirst();
    } else if ((client.width > 0 && client.height > 0 &&
                (client.width != state_.clientWidth || client.height != state_.clientHeight)) ||
               state_.geometry.rowLines != doc_.GetLadderModel().GetRowLines()) {
        // Showing or hiding a scroll bar changes the client area without a
        // size event on every platform. The comment display commands lay
        // out only the active view: a ladder hidden behind the list meanwhile
        // takes the new height of its rows when it paints next.
        UpdateLayout();
    }
    const bool repaint = doc_.TakeLadderRepaintPending();
    if (repaint) {
        movePending_ = false; // the view paints this step now
    }
    UpdateRunStateTexts();
    if (shown) {
        SyncMonitorCommands();
    }
    return repaint;
}

void LadderEditor::UpdateRunStateTexts()
{
    model::MonitorEngine& monitor = doc_.GetMonitor();
    if (monitor.IsListActive(model::MonitorEngine::kLadderList)) {
        monitor.UpdateRunStateTexts(model::MonitorEngine::kLadderList);
    } else if (!monitor.IsListActive(model::MonitorEngine::kDeviceMonitorList) &&
               !monitor.IsListActive(model::MonitorEngine::kBatchMonitorList)) {
        monitor.ClearRunStateTexts();
    }
}

void LadderEditor::SyncMonitorCommands()
{
    // The monitor commands follow the ladder list's state; once the table
    // agrees with it there is nothing to do.
    if (doc_.CountViews() == 0) {
        return;
    }
    const bool monitoring = doc_.GetMonitor().IsListActive(model::MonitorEngine::kLadderList);
    const bool startEnabled = doc_.GetCommandStates().Get(model::Cmd::kStartMonitor) != 0;
    if (monitoring == startEnabled) {
        doc_.SetCommandStates(model::ViewKind::kLadder);
    }
}

void LadderEditor::ShowScrollBars()
{
    window_.ShowScrollBar(ScrollBarKind::kHorizontal, horizontal_);
    window_.ShowScrollBar(ScrollBarKind::kVertical, vertical_);
}

void LadderEditor::RefreshDisplayBlocks()
{
    state_.RefreshDisplayBlocks(doc_.GetLadderModel());
    vertical_.position = state_.VerticalScrollPos(doc_.GetLadderModel());
    window_.ShowScrollBar(ScrollBarKind::kVertical, vertical_);
    // Monitoring reads only the rows on screen: rows scrolled in must be read.
    if (state_.mode == LadderViewState::kModeMonitor) {
        CursorCommands().RegisterMonitorDevices();
    }
    doc_.SetLadderRepaintPending();
}

// --- scrolling ------------------------------------------------------------------------

void LadderEditor::Scroll(ScrollBarKind kind, ScrollCode code, int position)
{
    if (!state_.laidOut || !doc_.IsModelReady()) {
        return;
    }
    if (kind == ScrollBarKind::kVertical) {
        ScrollVertical(code, position);
    } else {
        ScrollHorizontal(code, position);
    }
}

void LadderEditor::ScrollVertical(ScrollCode code, int position)
{
    model::CLadderModel& ladder = doc_.GetLadderModel();
    // The program may have changed since the last paint: the rows are
    // counted again before the top row moves over them.
    state_.RevalidateForPaint(ladder);
    // The bar moves the cursor with the rows, as the keys do: a key typed
    // after scrolling must act on a cell the user sees.
    switch (code) {
    case ScrollCode::kThumbTrack:
    case ScrollCode::kThumbRelease:
        ShowThumbRow(state_.RowAtScrollPos(ladder, std::min(position, vertical_.MaxPosition())));
        return;
    case ScrollCode::kTop:
    case ScrollCode::kBottom:
        if (dragging_) {
            return;
        }
        break;
    default:
        break;
    }
    KeyScroll(code);
}

void LadderEditor::ShowThumbRow(int row)
{
    if (state_.totalRows <= 1) {
        return;
    }
    const int last = std::max(static_cast<int>(state_.totalRows) - 1, 0);
    state_.topRow = static_cast<std::uint16_t>(std::clamp(row, 0, last));
    state_.RefreshDisplayBlocks(doc_.GetLadderModel());
    // The cursor is kept among the rows now shown.
    const std::uint16_t shown = VisibleRowOffset();
    const int lowest =
        shown == model::kNone ? last : std::min(state_.topRow + std::max<int>(shown, 1) - 1, last);
    state_.cursorRow = static_cast<std::uint16_t>(std::clamp<int>(state_.cursorRow, state_.topRow, lowest));
    state_.KeepCursorVisible(doc_.GetLadderModel());
    RefreshDisplayBlocks();
    Select();
}

void LadderEditor::ScrollHorizontal(ScrollCode code, int position)
{
    if (dragging_ || state_.scrollWidth < state_.clientWidth) {
        return;
    }
    // Every step is one cell, pages too, so the offset stays on a cell edge.
    const int cell = std::max(state_.geometry.cellWidth, 1);
    int offset = state_.horizontalOffset;
    switch (code) {
    case ScrollCode::kLineUp:
    case ScrollCode::kPageUp:
        offset -= cell;
        break;
    case ScrollCode::kLineDown:
    case ScrollCode::kPageDown:
        offset += cell;
        break;
    case ScrollCode::kThumbTrack:
    case ScrollCode::kThumbRelease:
        offset = std::max(position, 0) / cell * cell;
        break;
    case ScrollCode::kTop:
        offset = 0;
        break;
    case ScrollCode::kBottom:
        offset = state_.MaxHorizontalOffset();
        break;
    }
    ApplyHorizontalOffset(offset);
}

bool LadderEditor::Wheel(int rotation)
{
    // One row per wheel message, and none while the last step waits for
    // its paint: a fast wheel cannot outrun the screen.
    if (!state_.laidOut || !doc_.IsModelReady() || rotation == 0 || dragging_ || movePending_ ||
        state_.totalRows <= 1) {
        return false;
    }
    movePending_ = true;
    doc_.SetLadderRepaintPending();
    const std::uint16_t before = state_.topRow;
    if (rotation < 0 && state_.topRow < LastRow()) {
        ScrollVertical(ScrollCode::kLineDown, 0);
    } else if (rotation > 0 && state_.topRow > 0) {
        ScrollVertical(ScrollCode::kLineUp, 0);
    }
    return state_.topRow != before;
}

// --- painting -------------------------------------------------------------------------

int LadderEditor::SourceY() const
{
    return state_.BackBufferSourceY(doc_.GetLadderModel());
}

void LadderEditor::RequestRepaint()
{
    doc_.SetLadderRepaintPending();
}

bool LadderEditor::Paint(LadderCanvas& canvas, int width, int height)
{
    if (!doc_.IsModelReady()) {
        return false;
    }
    model::CLadderModel& ladder = doc_.GetLadderModel();
    state_.RevalidateForPaint(ladder);
    const LadderPaintSource source{
        ladder,
        doc_.GetInsSys(),
        doc_.GetProgram(),
        doc_.GetCommentTable(),
        &doc_.GetMonitor(),
        doc_.IsConverted(),
        ladder.GetDocument() != nullptr ? ladder.GetDocument()->GetDeviceCommentRows() : std::uint8_t{3},
        ladder.GetDocument() != nullptr ? ladder.GetDocument()->GetOutputCommentRows() : std::uint8_t{4},
        LadderColours::FromSettings(settings_)};
    LadderPainter painter(state_, source, canvas);
    painter.PaintBackBuffer(width, std::min(state_.ShownHeight(ladder), height));
    return true;
}

// --- cursor and position --------------------------------------------------------------

void LadderEditor::ResetCursor()
{
    state_.ResetCursor();
}

model::LadderViewPosition LadderEditor::GetViewPosition() const
{
    return {state_.topRow, state_.cursorRow, state_.cursorColumn, state_.firstDisplayRow,
            state_.firstDisplayBlock};
}

void LadderEditor::SetViewPosition(const model::LadderViewPosition& position)
{
    state_.topRow = position.topRow;
    state_.cursorRow = position.cursorRow;
    state_.cursorColumn = position.cursorColumn;
    state_.firstDisplayRow = position.firstRow;
    state_.firstDisplayBlock = position.firstBlock;
    if (!state_.laidOut) {
        return; // the first layout checks the rows
    }
    state_.RevalidateForPaint(doc_.GetLadderModel());
    vertical_.position = state_.VerticalScrollPos(doc_.GetLadderModel());
    window_.ShowScrollBar(ScrollBarKind::kVertical, vertical_);
    doc_.SetLadderRepaintPending();
}

} // namespace workbench

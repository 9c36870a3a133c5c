#include "workbench/gui/LadixView.h"

#include "model/CommandStateTable.h"
#include "workbench/LadderPainter.h"
#include "workbench/ScaleChoice.h"
#include "workbench/gui/StartupProbe.h"
#include "workbench/gui/WxLadderCanvas.h"

#include <algorithm>

#include <wx/dcclient.h>

namespace workbench::gui {

CLadixView::CLadixView(wxWindow* parent, model::CLadixDoc& doc, const LadixSettings& settings)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL | wxWANTS_CHARS),
      doc_(doc), settings_(settings), paintTimer_(this, kPaintTimerId)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    state_.Reset();
    SetScrollbar(wxHORIZONTAL, 0, 1, 1000);
    SetScrollbar(wxVERTICAL, 0, 1, 1000);
    Bind(wxEVT_TIMER, &CLadixView::OnTimer, this, kPaintTimerId);
    Bind(wxEVT_PAINT, &CLadixView::OnPaint, this);
    Bind(wxEVT_SIZE, &CLadixView::OnSize, this);
    paintTimer_.Start(kPaintPeriodMs);
}

CLadixView::~CLadixView()
{
    paintTimer_.Stop();
}

void CLadixView::UpdateLayout()
{
    if (!doc_.IsModelReady()) {
        return;
    }
    const wxSize client = GetClientSize();
    state_.SetClientSize(client.x, client.y);
    state_.Layout(doc_.GetLadderModel(), ScaleChoice::ZoomOf(settings_));
    MakeBackBuffer();
    const int clientWidth = std::max(state_.clientWidth, 1);
    const int clientHeight = std::max(state_.clientHeight, 1);
    SetScrollbar(wxHORIZONTAL, std::min(GetScrollPos(wxHORIZONTAL), state_.scrollWidth), clientWidth,
                 state_.scrollWidth);
    SetScrollbar(wxVERTICAL, state_.VerticalScrollPos(doc_.GetLadderModel()), clientHeight,
                 state_.scrollHeight);
    doc_.SetLadderRepaintPending();
}

void CLadixView::MakeBackBuffer()
{
    const int width = std::max(state_.backBufferWidth, 1);
    const int height = std::max(state_.backBufferHeight, 1);
    if (!backBuffer_.IsOk() || backBuffer_.GetWidth() != width || backBuffer_.GetHeight() != height) {
        backBuffer_ = wxBitmap(width, height, 24);
        framePainted_ = false;
    }
}

void CLadixView::ResetCursor()
{
    state_.ResetCursor();
}

model::LadderViewPosition CLadixView::GetViewPosition() const
{
    return {state_.topRow, state_.cursorRow, state_.cursorColumn, state_.firstDisplayRow,
            state_.firstDisplayBlock};
}

void CLadixView::SetViewPosition(const model::LadderViewPosition& position)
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
    SetScrollPos(wxVERTICAL, state_.VerticalScrollPos(doc_.GetLadderModel()));
    doc_.SetLadderRepaintPending();
}

void CLadixView::RefreshDisplayBlocks()
{
    state_.RefreshDisplayBlocks(doc_.GetLadderModel());
    SetScrollPos(wxVERTICAL, state_.VerticalScrollPos(doc_.GetLadderModel()));
    doc_.SetLadderRepaintPending();
}

void CLadixView::ScrollToPoint(int x, int y)
{
    const int maxX = std::max(GetScrollRange(wxHORIZONTAL) - GetScrollThumb(wxHORIZONTAL), 0);
    const int maxY = std::max(GetScrollRange(wxVERTICAL) - GetScrollThumb(wxVERTICAL), 0);
    SetScrollPos(wxHORIZONTAL, std::clamp(x, 0, maxX));
    SetScrollPos(wxVERTICAL, std::clamp(y, 0, maxY));
    doc_.SetLadderRepaintPending();
}

void CLadixView::PaintBackBuffer()
{
    if (!doc_.IsModelReady() || !backBuffer_.IsOk()) {
        return;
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
    {
        wxMemoryDC memory(backBuffer_);
        WxLadderCanvas canvas(memory, &texts_);
        LadderPainter painter(state_, source, canvas);
        // Only the part the window can show is painted: the rest of the
        // surface is never copied.
        painter.PaintBackBuffer(backBuffer_.GetWidth(),
                                std::min(state_.ShownHeight(ladder), backBuffer_.GetHeight()));
    }
    framePainted_ = true;
    Refresh(false);
    Update();
}

void CLadixView::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (!framePainted_) {
        // Nothing painted yet: the next tick paints.
        doc_.SetLadderRepaintPending();
        return;
    }
    wxMemoryDC memory(backBuffer_);
    const int sourceX = GetScrollPos(wxHORIZONTAL);
    const int sourceY = state_.BackBufferSourceY(doc_.GetLadderModel());
    dc.Blit(0, 0, state_.clientWidth, state_.clientHeight + LadderViewState::kCopyMargin, &memory, sourceX,
            sourceY);
    startup_probe::Painted();
}

void CLadixView::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0 || (size.x == state_.clientWidth && size.y == state_.clientHeight)) {
        return;
    }
    state_.SetClientSize(size.x, size.y);
    if (firstLayoutDone_) {
        UpdateLayout();
    }
}

void CLadixView::OnTimer(wxTimerEvent&)
{
    if (!doc_.IsModelReady()) {
        return;
    }
    const wxSize client = GetClientSize();
    if (!firstLayoutDone_) {
        firstLayoutDone_ = true;
        UpdateLayout();
        startup_probe::Mark("laid_out");
    } else if ((client.x > 0 && client.y > 0 &&
                (client.x != state_.clientWidth || client.y != state_.clientHeight)) ||
               state_.geometry.rowLines != doc_.GetLadderModel().GetRowLines()) {
        // Showing or hiding a scroll bar changes the client area without a
        // size event on every platform. The comment display commands lay
        // out only the active view: a ladder hidden behind the list meanwhile
        // takes the new height of its rows when it paints next.
        UpdateLayout();
    }
    if (doc_.TakeLadderRepaintPending()) {
        PaintBackBuffer();
    }
    RefreshCommandStates();
}

void CLadixView::RefreshCommandStates()
{
    // The monitor commands follow the ladder list's state; once the table
    // agrees with it there is nothing to do.
    if (doc_.CountViews() == 0 || !IsShownOnScreen()) {
        return;
    }
    const bool monitoring = doc_.GetMonitor().IsListActive(model::MonitorEngine::kLadderList);
    const bool startEnabled = doc_.GetCommandStates().Get(model::Cmd::kStartMonitor) != 0;
    if (monitoring == startEnabled) {
        doc_.SetCommandStates(model::ViewKind::kLadder);
    }
}

} // namespace workbench::gui

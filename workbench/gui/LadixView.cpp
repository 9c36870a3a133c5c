#include "workbench/gui/LadixView.h"

#include "model/LadixDoc.h"
#include "workbench/gui/StartupProbe.h"
#include "workbench/gui/WxEditorEvents.h"
#include "workbench/gui/WxLadderCanvas.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

namespace workbench::gui {

CLadixView::CLadixView(wxWindow* parent, model::CLadixDoc& doc, const LadixSettings& settings,
                       WorkbenchHost& host)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL | wxWANTS_CHARS),
      editor_(doc, settings, host, *this), paintTimer_(this, kPaintTimerId)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    ShowScrollBar(ScrollBarKind::kHorizontal, editor_.HorizontalBar());
    ShowScrollBar(ScrollBarKind::kVertical, editor_.VerticalBar());
    Bind(wxEVT_TIMER, &CLadixView::OnTimer, this, kPaintTimerId);
    Bind(wxEVT_PAINT, &CLadixView::OnPaint, this);
    Bind(wxEVT_SIZE, &CLadixView::OnSize, this);
    for (const auto& type : kScrollEventTypes)
        Bind(type, &CLadixView::OnScroll, this);
    Bind(wxEVT_MOUSEWHEEL, &CLadixView::OnWheel, this);
    paintTimer_.Start(kPaintPeriodMs);
}

CLadixView::~CLadixView()
{
    paintTimer_.Stop();
}

// --- EditorWindow ---------------------------------------------------------------------

ClientSize CLadixView::ClientArea() const
{
    return ClientAreaOf(*this);
}

void CLadixView::ShowScrollBar(ScrollBarKind kind, const ScrollBar& bar)
{
    SetScrollBarOf(*this, kind, bar);
}

void CLadixView::SizeBackBuffer(int width, int height)
{
    if (!backBuffer_.IsOk() || backBuffer_.GetWidth() != width || backBuffer_.GetHeight() != height) {
        backBuffer_ = wxBitmap(width, height, 24);
        framePainted_ = false;
    }
}

// --- painting -------------------------------------------------------------------------

void CLadixView::PaintBackBuffer()
{
    if (!backBuffer_.IsOk()) {
        return;
    }
    {
        wxMemoryDC memory(backBuffer_);
        WxLadderCanvas canvas(memory, &texts_);
        if (!editor_.Paint(canvas, backBuffer_.GetWidth(), backBuffer_.GetHeight())) {
            return;
        }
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
        editor_.RequestRepaint();
        return;
    }
    wxMemoryDC memory(backBuffer_);
    const LadderViewState& state = editor_.State();
    dc.Blit(0, 0, state.clientWidth, state.clientHeight + LadderViewState::kCopyMargin, &memory,
            editor_.SourceX(), editor_.SourceY());
    startup_probe::Painted();
}

void CLadixView::OnTimer(wxTimerEvent&)
{
    const bool wasLaidOut = editor_.State().laidOut;
    const bool repaint = editor_.Tick(IsShownOnScreen());
    if (!wasLaidOut && editor_.State().laidOut)
        startup_probe::Mark("laid_out");
    if (repaint) {
        PaintBackBuffer();
    }
}

// --- events ---------------------------------------------------------------------------

void CLadixView::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const wxSize size = GetClientSize();
    editor_.Resize(size.x, size.y);
}

void CLadixView::OnScroll(wxScrollWinEvent& event)
{
    editor_.Scroll(ScrollBarOf(event), ScrollCodeOf(event.GetEventType()), event.GetPosition());
}

void CLadixView::OnWheel(wxMouseEvent& event)
{
    editor_.Wheel(event.GetWheelRotation());
}

} // namespace workbench::gui

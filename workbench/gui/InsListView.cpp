#include "workbench/gui/InsListView.h"

#include "model/LadixDoc.h"
#include "platform/wx/WxText.h"
#include "workbench/LadixSettings.h"
#include "workbench/ScaleChoice.h"
#include "workbench/gui/StoredColour.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

namespace workbench::gui {

namespace {

// Timer ids inside this window.
constexpr int kPaintTimerId = 1;
constexpr int kDragTimerId = 2;

InsListLayout::VScroll VCode(wxEventType type)
{
    if (type == wxEVT_SCROLLWIN_LINEUP)
        return InsListLayout::VScroll::kLineUp;
    if (type == wxEVT_SCROLLWIN_LINEDOWN)
        return InsListLayout::VScroll::kLineDown;
    if (type == wxEVT_SCROLLWIN_PAGEUP)
        return InsListLayout::VScroll::kPageUp;
    if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        return InsListLayout::VScroll::kPageDown;
    if (type == wxEVT_SCROLLWIN_THUMBTRACK)
        return InsListLayout::VScroll::kThumbTrack;
    if (type == wxEVT_SCROLLWIN_TOP)
        return InsListLayout::VScroll::kTop;
    if (type == wxEVT_SCROLLWIN_BOTTOM)
        return InsListLayout::VScroll::kBottom;
    return InsListLayout::VScroll::kOther;
}

InsListLayout::HScroll HCode(wxEventType type)
{
    if (type == wxEVT_SCROLLWIN_LINEUP)
        return InsListLayout::HScroll::kLineLeft;
    if (type == wxEVT_SCROLLWIN_LINEDOWN)
        return InsListLayout::HScroll::kLineRight;
    if (type == wxEVT_SCROLLWIN_PAGEUP)
        return InsListLayout::HScroll::kPageLeft;
    if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        return InsListLayout::HScroll::kPageRight;
    if (type == wxEVT_SCROLLWIN_THUMBTRACK)
        return InsListLayout::HScroll::kThumbTrack;
    if (type == wxEVT_SCROLLWIN_TOP)
        return InsListLayout::HScroll::kLeft;
    if (type == wxEVT_SCROLLWIN_BOTTOM)
        return InsListLayout::HScroll::kRight;
    return InsListLayout::HScroll::kOther;
}

InsListLayout::Key KeyOf(int code)
{
    switch (code) {
    case WXK_PAGEUP:
        return InsListLayout::Key::kPageUp;
    case WXK_PAGEDOWN:
        return InsListLayout::Key::kPageDown;
    case WXK_HOME:
        return InsListLayout::Key::kHome;
    case WXK_END:
        return InsListLayout::Key::kEnd;
    case WXK_LEFT:
        return InsListLayout::Key::kLeft;
    case WXK_RIGHT:
        return InsListLayout::Key::kRight;
    case WXK_UP:
        return InsListLayout::Key::kUp;
    case WXK_DOWN:
        return InsListLayout::Key::kDown;
    default:
        return InsListLayout::Key::kOther;
    }
}

} // namespace

CInsListView::CInsListView(wxWindow* parent, model::CLadixDoc& doc, const LadixSettings& settings)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxVSCROLL | wxHSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      doc_(doc), settings_(settings), paintTimer_(this, kPaintTimerId), dragTimer_(this, kDragTimerId)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_TIMER, &CInsListView::OnPaintTimer, this, kPaintTimerId);
    Bind(wxEVT_TIMER, &CInsListView::OnDragTimer, this, kDragTimerId);
    Bind(wxEVT_PAINT, &CInsListView::OnPaint, this);
    Bind(wxEVT_SIZE, &CInsListView::OnSize, this);
    for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                             wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                             wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &CInsListView::OnScroll, this);
    Bind(wxEVT_MOUSEWHEEL, &CInsListView::OnWheel, this);
    Bind(wxEVT_KEY_DOWN, &CInsListView::OnKeyDown, this);
    Bind(wxEVT_LEFT_DOWN, &CInsListView::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CInsListView::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CInsListView::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CInsListView::OnCaptureLost, this);
    paintTimer_.Start(kPaintPeriodMs);
}

CInsListView::~CInsListView()
{
    paintTimer_.Stop();
    dragTimer_.Stop();
    if (HasCapture())
        ReleaseMouse();
}

// --- layout -------------------------------------------------------------------------

int CInsListView::UpdateLayout()
{
    const wxSize client = GetClientSize();
    if (client.x > 0 && client.y > 0) {
        clientWidth_ = client.x;
        clientHeight_ = client.y;
    }
    layout_.Relayout(doc_.GetProgram(), doc_.GetCommentTable(), ScaleChoice::ZoomOf(settings_), clientWidth_,
                     clientHeight_);
    const wxSize buffer(std::max(layout_.ScrollWidth(), 1), std::max(clientHeight_ + layout_.RowHeight(), 1));
    if (!backBuffer_.IsOk() || backBuffer_.GetSize() != buffer)
        backBuffer_ = wxBitmap(buffer);
    Changed();
    return 0;
}

void CInsListView::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0 || (client.x == clientWidth_ && client.y == clientHeight_))
        return;
    UpdateLayout();
}

void CInsListView::Changed()
{
    SetScrollbar(wxVERTICAL, layout_.VScrollPosition(), clientHeight_, layout_.ScrollHeight());
    SetScrollbar(wxHORIZONTAL, layout_.HScrollPosition(), clientWidth_, layout_.ScrollWidth());
    doc_.SetInsListRepaintPending();
}

// --- painting ------------------------------------------------------------------------

wxFont CInsListView::ListFont(int pixelHeight, int charWidth)
{
    // The face's height counts its whole line, so its cells are narrower
    // than the height promises; measure over a long run of characters.
    constexpr int kProbe = 40;
    wxBitmap probe(1, 1);
    wxMemoryDC dc(probe);
    const wxString run(kProbe, '0');
    const int first = std::max(pixelHeight, 1);
    wxFont font;
    for (int height = first; height <= 2 * first + 2; ++height) {
        font = wxFont(wxFontInfo(wxSize(0, height)).FaceName(kFontFace));
        dc.SetFont(font);
        if (dc.GetTextExtent(run).x >= kProbe * charWidth)
            break;
    }
    return font;
}

void CInsListView::DrawPlan(wxDC& dc, const InsListLayout::PaintPlan& plan, const wxFont& font,
                            TextLayoutCache* texts)
{
    const wxColour background = ColourFromStored(plan.background);
    dc.SetPen(wxPen(background, 1));
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(plan.fill.left, plan.fill.top, plan.fill.right - plan.fill.left,
                     plan.fill.bottom - plan.fill.top);
    if (plan.selectionBar) {
        const auto& r = *plan.selectionBar;
        const wxColour cursor = ColourFromStored(plan.cursorColour);
        dc.SetPen(wxPen(cursor, 2));
        dc.SetBrush(wxBrush(cursor));
        dc.DrawRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    dc.SetFont(font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const int textTop = (plan.rowHeight - dc.GetCharHeight()) / 2; // centred in the row
    // The list has one font at a time: its description tells the kept
    // layouts of another zoom apart.
    const bool cached = texts != nullptr && texts->Begin(dc);
    const int fontKey =
        cached ? static_cast<int>(std::hash<std::string>()(font.GetNativeFontInfoDesc().ToStdString())) : 0;
    std::int32_t current = -1;
    wxColour colour;
    for (const auto& t : plan.texts) {
        if (t.colour != current) {
            colour = ColourFromStored(t.colour);
            dc.SetTextForeground(colour);
            current = t.colour;
        }
        // Trailing blanks of the fixed columns draw nothing; shaping them
        // is most of a row's cost.
        const std::size_t end = t.text.find_last_not_of(' ');
        if (end == std::string::npos)
            continue;
        const std::string_view shown = std::string_view(t.text).substr(0, end + 1);
        if (cached && texts->Draw(fontKey, font, shown, t.x, t.rowTop + textTop, colour))
            continue;
        dc.DrawText(platform::GbkToWx(shown), t.x, t.rowTop + textTop);
    }
    if (plan.cursorFrame) {
        const auto& r = *plan.cursorFrame;
        dc.SetPen(wxPen(background, 1));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
}

void CInsListView::PaintList()
{
    if (!backBuffer_.IsOk() || !layout_.IsLaidOut())
        return;
    // The program may have changed since the last event (another view
    // edits it, the monitor asks for repaints): take it as it is now.
    layout_.Refresh(doc_.GetProgram(), doc_.GetCommentTable());
    InsListLayout::Colours colours;
    colours.text = settings_.GetColor(LadixSettings::TextNormal);
    colours.cursor = settings_.GetColor(LadixSettings::CursorNormal);
    colours.background = settings_.GetColor(LadixSettings::BgNormal);
    colours.remark = settings_.GetColor(LadixSettings::RemarkNormal);
    const auto plan = layout_.Plan(doc_.GetProgram(), doc_.GetCommentTable(), colours);
    if (!font_.IsOk() || fontHeight_ != plan.fontHeight || fontCharWidth_ != layout_.CharWidth()) {
        font_ = ListFont(plan.fontHeight, layout_.CharWidth());
        fontHeight_ = plan.fontHeight;
        fontCharWidth_ = layout_.CharWidth();
    }
    wxMemoryDC dc(backBuffer_);
    DrawPlan(dc, plan, font_, &texts_);
}

void CInsListView::OnPaintTimer(wxTimerEvent&)
{
    if (!doc_.TakeInsListRepaintPending())
        return;
    PaintList();
    // Shown by the paint handler: GTK draws a window only from there.
    Refresh(false);
}

void CInsListView::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (!backBuffer_.IsOk())
        return;
    wxMemoryDC buffer(backBuffer_);
    dc.Blit(0, 0, clientWidth_, clientHeight_, &buffer, layout_.HScrollPosition(), 0);
}

// --- commands ---------------------------------------------------------------------------

void CInsListView::GoTop()
{
    layout_.GoTop();
    Changed();
}

void CInsListView::GoBottom()
{
    layout_.GoBottom();
    Changed();
}

model::ListViewPosition CInsListView::GetViewPosition() const
{
    return {static_cast<std::uint16_t>(layout_.TopLine()), static_cast<std::uint16_t>(layout_.CursorLine())};
}

void CInsListView::SetViewPosition(const model::ListViewPosition& position)
{
    layout_.RestorePosition(position.topLine, position.cursorLine);
    Changed();
}

void CInsListView::ResetCursor()
{
    layout_.ResetCursor();
    Changed();
}

void CInsListView::ShowCursor()
{
    layout_.ShowCursor();
    UpdateLayout();
}

// --- scrolling, keys and mouse -------------------------------------------------------------

void CInsListView::OnScroll(wxScrollWinEvent& event)
{
    if (!layout_.IsLaidOut())
        return;
    if (event.GetOrientation() == wxVERTICAL)
        layout_.ScrollVertical(VCode(event.GetEventType()), event.GetPosition());
    else
        layout_.ScrollHorizontal(HCode(event.GetEventType()), event.GetPosition());
    Changed();
}

void CInsListView::OnWheel(wxMouseEvent& event)
{
    if (layout_.Wheel(event.GetWheelRotation()))
        Changed();
}

void CInsListView::OnKeyDown(wxKeyEvent& event)
{
    if (layout_.KeyDown(KeyOf(event.GetKeyCode())))
        Changed();
    else
        event.Skip();
}

void CInsListView::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    if (!layout_.LeftDown(event.GetY()))
        return;
    Changed();
}

void CInsListView::OnMotion(wxMouseEvent& event)
{
    if (!layout_.IsDragging())
        return;
    if (!HasCapture())
        CaptureMouse();
    switch (layout_.MouseMove(event.GetY(), dragTimer_.IsRunning())) {
    case InsListLayout::Drag::kNone:
        return;
    case InsListLayout::Drag::kTimerStep:
        // One scroll step per 100 ms while the mouse stays outside.
        dragTimer_.StartOnce(kDragPeriodMs);
        break;
    case InsListLayout::Drag::kMoved:
        break;
    }
    Changed();
}

void CInsListView::OnDragTimer(wxTimerEvent&)
{
    // The timer is one-shot: the next mouse move may step again.
}

void CInsListView::EndDrag()
{
    layout_.LeftUp();
    dragTimer_.Stop();
    if (HasCapture())
        ReleaseMouse();
}

void CInsListView::OnLeftUp(wxMouseEvent&)
{
    EndDrag();
}

void CInsListView::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    layout_.LeftUp();
    dragTimer_.Stop();
}

} // namespace workbench::gui

/*
 * Passes window events to editor_, which holds the list's state, and draws what it plans. Painting
 * takes two steps: the paint timer asks the editor whether a repaint is due and draws the plan
 * into backBuffer_, then the paint handler copies the visible part to the window. A press, the
 * moves after it and the release form a drag, which shares the mouse capture and dragTimer_ and is
 * closed by EndDrag or by the loss of the capture.
 */
#include "workbench/gui/InsListView.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxScrollBars.h"
#include "platform/wx/WxText.h"
#include "workbench/CommandTable.h"
#include "workbench/EditTexts.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/StoredColour.h"
#include "workbench/gui/WxEditorEvents.h"

#include <algorithm>
#include <memory>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>

namespace workbench::gui {

namespace {

// Timer ids inside this window.
constexpr int kPaintTimerId = 1;
// Both timers send their events to this window, so the ids must differ for Bind to tell them
// apart.
constexpr int kDragTimerId = 2;

// Keys the layout has no name for become kOther. Modifiers are not looked at here.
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

// wxWANTS_CHARS brings keys such as Enter and the arrows to this window, which a parent panel
// could otherwise use for moving between controls.
CInsListView::CInsListView(wxWindow* parent, model::CLadixDoc& doc, const LadixSettings& settings,
                           WorkbenchHost& host)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxVSCROLL | wxHSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      dialogs_(*this, doc, host), editor_(doc, settings, host, *this, dialogs_),
      paintTimer_(this, kPaintTimerId), dragTimer_(this, kDragTimerId)
{
    // Keeps the toolkit from clearing the window before each paint, which would flicker, as
    // OnPaint copies a finished picture.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_TIMER, &CInsListView::OnPaintTimer, this, kPaintTimerId);
    Bind(wxEVT_TIMER, &CInsListView::OnDragTimer, this, kDragTimerId);
    Bind(wxEVT_PAINT, &CInsListView::OnPaint, this);
    // The cursor's bar looks the same with the keyboard elsewhere.
    platform::FramesTheKeyboard(*this);
    Bind(wxEVT_SIZE, &CInsListView::OnSize, this);
    for (const auto& type : kScrollEventTypes)
        Bind(type, &CInsListView::OnScroll, this);
    platform::PageOnTroughClicks(*this);
    Bind(wxEVT_MOUSEWHEEL, &CInsListView::OnWheel, this);
    Bind(wxEVT_KEY_DOWN, &CInsListView::OnKeyDown, this);
    Bind(wxEVT_LEFT_DOWN, &CInsListView::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CInsListView::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CInsListView::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CInsListView::OnCaptureLost, this);
    Bind(wxEVT_LEFT_DCLICK, &CInsListView::OnDoubleClick, this);
    Bind(wxEVT_RIGHT_UP, &CInsListView::OnRightUp, this);
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
        if (editor_.Layout().IsDragging())
            return;
        // Asked from the keyboard the menu has no place of its own: it opens
        // under the cursor line, not wherever the mouse rests.
        const wxPoint at = event.GetPosition() == wxDefaultPosition ? wxPoint(0, editor_.CursorAnchor().y)
                                                                    : ScreenToClient(event.GetPosition());
        // PopupMenu returns only when the menu has closed, so the menu can be freed at the end of
        // the handler.
        std::unique_ptr<wxMenu> menu(MakeContextMenu());
        PopupMenu(menu.get(), at);
    });
    paintTimer_.Start(kPaintPeriodMs);
}

CInsListView::~CInsListView()
{
    paintTimer_.Stop();
    dragTimer_.Stop();
    // A window must not be destroyed while it holds the mouse capture.
    if (HasCapture())
        ReleaseMouse();
}

// --- EditorWindow ---------------------------------------------------------------------

ClientSize CInsListView::ClientArea() const
{
    return ClientAreaOf(*this);
}

void CInsListView::ShowScrollBar(ScrollBarKind kind, const ScrollBar& bar)
{
    SetScrollBarOf(*this, kind, bar);
}

void CInsListView::SizeBackBuffer(int width, int height)
{
    const wxSize buffer(width, height);
    // An unchanged size keeps the bitmap and the picture in it.
    if (!backBuffer_.IsOk() || backBuffer_.GetSize() != buffer)
        backBuffer_ = wxBitmap(buffer);
}

void CInsListView::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // The client size leaves out the scroll bars.
    const wxSize client = GetClientSize();
    editor_.Resize(client.x, client.y);
}

// --- painting ------------------------------------------------------------------------

wxFont CInsListView::ListFont(int pixelHeight, int charWidth)
{
    // The face's height counts its whole line, so its cells are narrower
    // than the height promises; measure over a long run of characters.
    constexpr int kProbe = 40;
    // A memory DC can measure text only with a bitmap selected; its size does not matter.
    wxBitmap probe(1, 1);
    wxMemoryDC dc(probe);
    const wxString run(kProbe, '0');
    const int first = std::max(pixelHeight, 1);
    wxFont font;
    // Tries heights upwards until 40 digits fill 40 cells. For a cell width of 8 the run must
    // reach 320 pixels; digits 7.5 pixels wide give only 300, so a larger height is tried. From
    // pixelHeight 16 the search goes up to 34, and if no height is wide enough the last one is
    // used.
    for (int height = first; height <= 2 * first + 2; ++height) {
        font = wxFont(wxFontInfo(wxSize(0, height)).FaceName(kFontFace));
        dc.SetFont(font);
        if (dc.GetTextExtent(run).x >= kProbe * charWidth)
            break;
    }
    return font;
}

// Draws from back to front: background, selection bar, texts, cursor frame. The bar must come
// before the texts or it would cover them. Without a cache in `texts`, each text is drawn
// directly.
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
    // A row of 20 and a character height of 16 give 2. A font taller than the row gives a negative
    // offset, so it overhangs above and below.
    const int textTop = (plan.rowHeight - dc.GetCharHeight()) / 2; // centred in the row
    // The list has one font at a time: its description tells the kept
    // layouts of another zoom apart.
    const bool cached = texts != nullptr && texts->Begin(dc);
    const int fontKey =
        cached ? static_cast<int>(std::hash<std::string>()(font.GetNativeFontInfoDesc().ToStdString())) : 0;
    std::int32_t current = -1;
    wxColour colour;
    for (const auto& t : plan.texts) {
        // The colour is converted and set only where it differs from that of the text before.
        if (t.colour != current) {
            colour = ColourFromStored(t.colour);
            dc.SetTextForeground(colour);
            current = t.colour;
        }
        // Trailing blanks of the fixed columns draw nothing; shaping them
        // is most of a row's cost.
        const std::size_t end = t.text.find_last_not_of(' ');
        // A text of blanks alone has nothing to draw.
        if (end == std::string::npos)
            continue;
        const std::string_view shown = std::string_view(t.text).substr(0, end + 1);
        // When the cache does not draw the text, the plain DrawText below does.
        if (cached && texts->Draw(fontKey, font, shown, t.x, t.rowTop + textTop, colour))
            continue;
        dc.DrawText(platform::GbkToWx(shown), t.x, t.rowTop + textTop);
    }
    if (plan.cursorFrame) {
        const auto& r = *plan.cursorFrame;
        dc.SetPen(wxPen(background, 1));
        // The transparent brush keeps the bar and texts inside the frame visible.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
}

void CInsListView::PaintList()
{
    // Before the first layout there is neither a size nor a row height to draw with.
    if (!backBuffer_.IsOk() || !editor_.Layout().IsLaidOut())
        return;
    const auto plan = editor_.PlanRepaint();
    const int charWidth = editor_.Layout().CharWidth();
    // Finding the font measures many sizes, so it is kept until the planned height or the
    // character width changes.
    if (!font_.IsOk() || fontHeight_ != plan.fontHeight || fontCharWidth_ != charWidth) {
        font_ = ListFont(plan.fontHeight, charWidth);
        fontHeight_ = plan.fontHeight;
        fontCharWidth_ = charWidth;
    }
    // A bitmap can be in one memory DC at a time. This one lets go of it on return, before OnPaint
    // selects it again.
    wxMemoryDC dc(backBuffer_);
    DrawPlan(dc, plan, font_, &texts_);
}

void CInsListView::OnPaintTimer(wxTimerEvent&)
{
    // However many changes come between two ticks, a tick paints at most once.
    if (!editor_.TakeRepaint())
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
    const InsListLayout& layout = editor_.Layout();
    // The buffer holds the list unscrolled sideways, and the horizontal position picks the part
    // shown: at 30, buffer column 30 lands at the window's left edge. Uncovering the window
    // therefore needs only this copy and no new plan.
    dc.Blit(0, 0, layout.ClientWidth(), layout.ClientHeight(), &buffer, layout.HScrollPosition(), 0);
    platform::DrawKeyboardFrame(*this, dc);
}

// --- scrolling, keys and mouse -------------------------------------------------------------

void CInsListView::OnScroll(wxScrollWinEvent& event)
{
    editor_.Scroll(ScrollBarOf(event), ScrollCodeOf(event.GetEventType()), event.GetPosition());
}

void CInsListView::OnWheel(wxMouseEvent& event)
{
    // Sideways wheel turns are ignored.
    if (!IsVerticalWheel(event))
        return;
    editor_.Wheel(event.GetWheelRotation());
}

// The order of the checks matters. The layout sees the key first and without its modifiers, so
// Ctrl+Home arrives as kHome just as Home does. Only a key it does not take can become a deletion,
// a menu request, an accelerator or typed entry.
void CInsListView::OnKeyDown(wxKeyEvent& event)
{
    const int code = MainKeyOf(event.GetKeyCode());
    if (editor_.KeyDown(KeyOf(code)))
        return;
    switch (code) {
    case WXK_SHIFT:
    case WXK_CONTROL:
    case WXK_ALT:
        // A modifier pressed alone must not start typed entry.
        event.Skip();
        return;
    case WXK_DELETE:
        editor_.DeleteKey();
        return;
    case WXK_MENU:
    case WXK_WINDOWS_MENU:
        // The key has no text, so typed entry only runs its gates; the
        // toolkit then makes it the request for the context menu.
        editor_.TypeKey(static_cast<std::uint32_t>(code), {});
        event.Skip();
        return;
    default:
        break;
    }
    // Accelerators (Ctrl+C ...) are the frame's.
    if (event.ControlDown() || event.AltDown()) {
        event.Skip();
        return;
    }
    // A key-down event gives the same code for a small and a capital letter, so Shift and Caps
    // Lock are passed along separately. For Caps Lock wxGetKeyState tells whether it is switched
    // on, not whether it is held down.
    const bool caps = wxGetKeyState(WXK_CAPITAL);
    editor_.TypeKey(static_cast<std::uint32_t>(code), model::KeyModifiers{event.ShiftDown(), caps});
}

void CInsListView::OnDoubleClick(wxMouseEvent& event)
{
    if (editor_.Layout().IsDragging())
        return;
    // The second click counts as a press and a release at that height, followed by Return. The
    // drag is ended first, so that no capture or drag is still open while Return is handled.
    editor_.LeftDown(event.GetY());
    EndDrag();
    editor_.TypeKey(model::KeyCode::kReturn, {});
}

// The caller owns the returned menu; both callers hold it in a unique_ptr while it is open.
wxMenu* CInsListView::MakeContextMenu()
{
    struct Entry {
        int command;
        const char* text;
    };
    // The menu shows the entries in this order.
    static constexpr Entry kEntries[] = {
        {cmd::kUndo, edittexts::kMenuUndo},
        {cmd::kCut, edittexts::kMenuCut},
        {cmd::kCopy, edittexts::kMenuCopy},
        {cmd::kPaste, edittexts::kMenuPaste},
        {cmd::kInsertRow, edittexts::kMenuInsert},
        {cmd::kDeleteRow, edittexts::kMenuDelete},
        {cmd::kEditDeviceComment, edittexts::kMenuDeviceComment},
        {cmd::kEditOutputComment, edittexts::kMenuOutputComment},
        {cmd::kEditBlockComment, edittexts::kMenuBlockComment},
        {cmd::kFindDevice, edittexts::kMenuFindDevice},
        {cmd::kFindIns, edittexts::kMenuFindIns},
        {cmd::kFindStep, edittexts::kMenuFindStep},
        {cmd::kResUsedList, edittexts::kMenuUsage},
        {cmd::kInsParam, edittexts::kMenuInsParam},
    };
    auto* menu = new wxMenu(platform::GbkToWx(edittexts::kMenuTitle));
    // The frame's own id for the command is used, so that a choice arrives there as that command.
    for (const Entry& e : kEntries)
        menu->Append(CMainFrame::WxIdOf(e.command), platform::GbkToWx(e.text));
    return menu;
}

void CInsListView::OnRightUp(wxMouseEvent& event)
{
    if (editor_.Layout().IsDragging())
        return;
    // The menu's commands reach the frame like the menu bar's, which
    // enables them by the same states.
    std::unique_ptr<wxMenu> menu(MakeContextMenu());
    // A mouse event's position is already relative to this window, unlike that of a context menu
    // event, which needs ScreenToClient.
    PopupMenu(menu.get(), event.GetPosition());
}

void CInsListView::OnLeftDown(wxMouseEvent& event)
{
    // The window asks for the keyboard itself, so that keys reach the list after a click.
    SetFocus();
    editor_.LeftDown(event.GetY());
}

void CInsListView::OnMotion(wxMouseEvent& event)
{
    if (!editor_.Layout().IsDragging())
        return;
    // The mouse is captured at the first move of a drag, not at the press, so a plain click never
    // captures it. With the capture, moves outside the window still arrive. Capturing twice would
    // need two releases.
    if (!HasCapture())
        CaptureMouse();
    // One scroll step per 100 ms while the mouse stays outside.
    if (editor_.MouseMove(event.GetY(), dragTimer_.IsRunning()) == InsListLayout::Drag::kTimerStep)
        dragTimer_.StartOnce(kDragPeriodMs);
}

void CInsListView::OnDragTimer(wxTimerEvent&)
{
    // The timer is one-shot: the next mouse move may step again.
}

// Ends a press with or without a drag, and may be called again after a double click, whose own
// release still follows. The capture is tested because a click without a move never took it, and
// releasing a mouse that is not captured is an error in the toolkit.
void CInsListView::EndDrag()
{
    editor_.LeftUp();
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
    // The capture is already gone here, so this does the work of EndDrag without ReleaseMouse. The
    // toolkit requires a window that captures the mouse to handle this event.
    editor_.LeftUp();
    dragTimer_.Stop();
}

} // namespace workbench::gui

/*
 * Connects the ladder editor to a wx window. Input events become editor calls, while the editor
 * calls back through its two window interfaces for scroll bars, buffer size, mouse capture, the
 * clipboard and dialogs. Painting runs in a loop: a timer asks the editor whether a frame is due,
 * the editor draws it into the back buffer, and the paint handler copies it to the screen.
 * framePainted_ ties the two halves together: until the buffer holds a finished frame, the paint
 * handler copies nothing and asks for a repaint.
 */
#include "workbench/gui/LadixView.h"

#include "model/ClipCodec.h"
#include "model/LadixDoc.h"
#include "platform/wx/WxKeyState.h"
#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxScrollBars.h"
#include "platform/wx/WxText.h"
#include "workbench/CommandTable.h"
#include "workbench/EditTexts.h"
#include "workbench/gui/LadderInsInputDlg.h"
#include "workbench/gui/LadixApp.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/StartupProbe.h"
#include "workbench/gui/StepFindDlg.h"
#include "workbench/gui/WxEditorEvents.h"
#include "workbench/gui/WxLadderCanvas.h"

#include <algorithm>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>

namespace workbench::gui {

namespace {
// Without Ladix's application object (a test's plain one) the flag lives
// for the run here.
int gContinuousEntry = 0;
// Points at a dialog on the stack of RunInsInput or RunStepFind, so it is set just before the
// modal call and cleared right after it.
wxDialog* gRunningDialog = nullptr;

int& ContinuousEntryFlag()
{
    // The cast also gives null when no application object exists, which leads to the local flag.
    // The result is a reference, so a caller can change the flag in place.
    auto* app = dynamic_cast<CLadixApp*>(wxTheApp);
    return app != nullptr ? app->GetContinuousEntry() : gContinuousEntry;
}

// Names the keys the editor tells apart. Everything else, characters included, becomes kOther;
// OnKeyDown passes the raw code alongside, so nothing is lost.
LadderEditor::Key KeyOf(int code)
{
    using Key = LadderEditor::Key;
    switch (code) {
    case WXK_BACK:
        return Key::kBackspace;
    case WXK_TAB:
        return Key::kTab;
    case WXK_RIGHT:
        return Key::kRight;
    case WXK_LEFT:
        return Key::kLeft;
    case WXK_UP:
        return Key::kUp;
    case WXK_DOWN:
        return Key::kDown;
    case WXK_PAGEUP:
        return Key::kPageUp;
    case WXK_PAGEDOWN:
        return Key::kPageDown;
    case WXK_HOME:
        return Key::kHome;
    case WXK_END:
        return Key::kEnd;
    case WXK_SHIFT:
        return Key::kShift;
    case WXK_CONTROL:
        return Key::kControl;
    case WXK_DELETE:
        return Key::kDelete;
    default:
        return Key::kOther;
    }
}
} // namespace

std::vector<CLadixView::MenuEntry> CLadixView::ContextMenuEntries(int menu)
{
    namespace t = edittexts;
    if (menu == kMonitorMenu) {
        return {{cmd::kFindDevice, t::kMenuFindDevice},     {cmd::kFindIns, t::kMenuFindIns},
                {cmd::kFindStep, t::kMenuFindStep},         {0, nullptr},
                {cmd::kResUsedList, t::kMenuUsage},         {0, nullptr},
                {cmd::kStopMonitor, t::kMenuStopMonitor},   {cmd::kDeviceMonitor, t::kMenuDeviceMonitor},
                {cmd::kBatchMonitor, t::kMenuBatchMonitor}, {0, nullptr},
                {cmd::kSetDevice, t::kMenuSetDevice}};
    }
    // Any identifier other than kMonitorMenu ends here and gets the editing items.
    return {{cmd::kUndo, t::kMenuUndo},
            {cmd::kRevertLadder, t::kMenuRevertLadder},
            {0, nullptr},
            {cmd::kCut, t::kMenuCut},
            {cmd::kCopy, t::kMenuCopy},
            {cmd::kPaste, t::kMenuPaste},
            {0, nullptr},
            {cmd::kInsertRow, t::kMenuInsert},
            {cmd::kDeleteRow, t::kMenuDelete},
            {cmd::kInsertColumn, t::kMenuInsertColumn},
            {cmd::kDeleteColumn, t::kMenuDeleteColumn},
            {0, nullptr},
            {cmd::kEditDeviceComment, t::kMenuDeviceComment},
            {cmd::kEditOutputComment, t::kMenuOutputComment},
            {cmd::kEditBlockComment, t::kMenuBlockComment},
            {0, nullptr},
            {cmd::kFindDevice, t::kMenuFindDevice},
            {cmd::kFindIns, t::kMenuFindIns},
            {cmd::kFindStep, t::kMenuFindStep},
            {0, nullptr},
            {cmd::kResUsedList, t::kMenuUsage},
            {0, nullptr},
            {cmd::kInsParam, t::kMenuInsParam},
            {0, nullptr},
            {cmd::kConvert, t::kMenuConvert}};
}

wxDialog* CLadixView::RunningDialog()
{
    return gRunningDialog;
}

CLadixView::CLadixView(wxWindow* parent, model::CLadixDoc& doc, const LadixSettings& settings,
                       WorkbenchHost& host)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL | wxWANTS_CHARS),
      dialogs_(*this, doc, host), editor_(doc, settings, host, *this), paintTimer_(this, kPaintTimerId),
      dragTimer_(this, kDragTimerId), doc_(doc)
{
    editor_.AttachEditWindow(this);
    editor_.AttachDialogs(&dialogs_);
    // With this style wx does not erase the background before a paint event, so the copied frame
    // does not flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    ShowScrollBar(ScrollBarKind::kHorizontal, editor_.HorizontalBar());
    ShowScrollBar(ScrollBarKind::kVertical, editor_.VerticalBar());
    Bind(wxEVT_TIMER, &CLadixView::OnTimer, this, kPaintTimerId);
    Bind(wxEVT_PAINT, &CLadixView::OnPaint, this);
    // The cursor looks the same with the keyboard elsewhere.
    platform::FramesTheKeyboard(*this);
    Bind(wxEVT_SIZE, &CLadixView::OnSize, this);
    for (const auto& type : kScrollEventTypes)
        Bind(type, &CLadixView::OnScroll, this);
    platform::PageOnTroughClicks(*this);
    Bind(wxEVT_MOUSEWHEEL, &CLadixView::OnWheel, this);
    Bind(wxEVT_KEY_DOWN, &CLadixView::OnKeyDown, this);
    Bind(wxEVT_LEFT_DOWN, &CLadixView::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CLadixView::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &CLadixView::OnDoubleClick, this);
    Bind(wxEVT_MOTION, &CLadixView::OnMotion, this);
    Bind(wxEVT_RIGHT_UP, &CLadixView::OnRightUp, this);
    Bind(wxEVT_CONTEXT_MENU, &CLadixView::OnContextMenu, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CLadixView::OnCaptureLost, this);
    Bind(wxEVT_TIMER, &CLadixView::OnDragTimer, this, kDragTimerId);
    // Started last, when the handlers are bound and the editor has its window and dialogs.
    paintTimer_.Start(kPaintPeriodMs);
}

CLadixView::~CLadixView()
{
    // The timers stop and the editor lets go of its window and dialogs before any member is
    // destroyed. Members go in reverse order, so the timers and the buffer are gone before the
    // editor is.
    paintTimer_.Stop();
    dragTimer_.Stop();
    editor_.AttachEditWindow(nullptr);
    editor_.AttachDialogs(nullptr);
    // wx does not allow a window to be destroyed while it still holds the mouse capture.
    if (HasCapture()) {
        ReleaseMouse();
    }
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
    // An unchanged size keeps the bitmap and its frame. Going from 800x600 to 800x640, for
    // example, makes a new bitmap with undefined content, so framePainted_ drops to false and
    // OnPaint will not show it.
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
        // The inner block ends the memory DC's hold on the bitmap before Update() below runs
        // OnPaint, which selects the same bitmap into a DC of its own. A bitmap can be selected
        // into just one DC at a time.
        wxMemoryDC memory(backBuffer_);
        WxLadderCanvas canvas(memory, &texts_);
        // When the editor declines to paint, framePainted_ keeps its value and nothing is shown
        // anew.
        if (!editor_.Paint(canvas, backBuffer_.GetWidth(), backBuffer_.GetHeight())) {
            return;
        }
    }
    framePainted_ = true;
    Refresh(false);
    // Runs the pending paint event now, not when the event loop next gets to it, so the frame
    // appears within this timer tick.
    Update();
}

void CLadixView::OnPaint(wxPaintEvent&)
{
    // wx needs a paint DC in every paint handler, even one that draws nothing; on some platforms
    // the paint event would otherwise be sent again and again.
    wxPaintDC dc(this);
    if (!framePainted_) {
        // Nothing painted yet: the next tick paints.
        editor_.RequestRepaint();
        return;
    }
    wxMemoryDC memory(backBuffer_);
    const LadderViewState& state = editor_.State();
    // Copies the client area plus kCopyMargin extra rows, starting at the editor's source offset
    // in the buffer. The keyboard frame is drawn afterwards, straight onto the window, so it is
    // never part of the buffer.
    dc.Blit(0, 0, state.clientWidth, state.clientHeight + LadderViewState::kCopyMargin, &memory,
            editor_.SourceX(), editor_.SourceY());
    platform::DrawKeyboardFrame(*this, dc);
    startup_probe::Painted();
}

void CLadixView::OnTimer(wxTimerEvent&)
{
    // Read before Tick, which can do the layout: comparing the two values marks just the tick on
    // which laidOut turns from false to true.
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
    // A sideways wheel is dropped here and does not reach the editor.
    if (!IsVerticalWheel(event))
        return;
    editor_.Wheel(event.GetWheelRotation());
}

void CLadixView::OnKeyDown(wxKeyEvent& event)
{
    // Shortcuts with Ctrl or Alt are the frame's commands.
    if (event.ControlDown() || event.AltDown()) {
        event.Skip();
        return;
    }
    const int code = MainKeyOf(event.GetKeyCode());
    if (code == WXK_MENU || code == WXK_WINDOWS_MENU) {
        // The key types nothing for the editor; the toolkit makes it the
        // request for the context menu.
        event.Skip();
        return;
    }
    // The editor gets both the named key and the code. Caps Lock is passed beside Shift, since
    // key-down codes for letters do not show the case being typed.
    editor_.KeyDown(KeyOf(code), static_cast<std::uint32_t>(code),
                    {event.ShiftDown(), platform::CapsLockOn()});
}

void CLadixView::OnLeftDown(wxMouseEvent& event)
{
    // The event is not skipped, so the toolkit's own focusing on a click does not happen; without
    // this call a click would leave the keyboard elsewhere.
    SetFocus();
    editor_.LeftDown(event.GetX(), event.GetY());
}

void CLadixView::OnLeftUp(wxMouseEvent&)
{
    editor_.LeftUp();
}

void CLadixView::OnDoubleClick(wxMouseEvent& event)
{
    editor_.DoubleClick(event.GetX(), event.GetY());
}

void CLadixView::OnMotion(wxMouseEvent& event)
{
    // Movement matters to the editor just while the left button is held; plain hovering is
    // ignored.
    if (event.LeftIsDown()) {
        editor_.MouseMove(event.GetX(), event.GetY());
    }
}

void CLadixView::OnRightUp(wxMouseEvent& event)
{
    ShowContextMenu(event.GetPosition());
}

void CLadixView::OnContextMenu(wxContextMenuEvent& event)
{
    // The mouse's request comes as its button goes down, and the menu opens
    // as the button comes up; the keyboard's has no place of its own, and
    // the menu opens below the cursor's element, not wherever the mouse
    // rests.
    if (event.GetPosition() != wxDefaultPosition || editor_.IsDragging())
        return;
    const CursorPlace place = editor_.PlaceOfCursor();
    ShowContextMenu(wxPoint(place.x, place.y));
}

void CLadixView::ShowContextMenu(const wxPoint& at)
{
    const int menuId = editor_.State().mode == LadderViewState::kModeMonitor ? kMonitorMenu : kEditMenu;
    // PopupMenu returns once the menu has closed, and the temporary that owns the menu lives to
    // the end of this statement, so the menu outlasts its use.
    PopupMenu(MakeContextMenu(menuId).get(), at);
}

std::unique_ptr<wxMenu> CLadixView::MakeContextMenu(int menu)
{
    // The menus name their items in their own words: the menu bar's
    // shortcuts and key letters are not all theirs.
    auto made = std::make_unique<wxMenu>();
    for (const MenuEntry& entry : ContextMenuEntries(menu)) {
        if (entry.command == 0)
            made->AppendSeparator();
        else
            made->Append(CMainFrame::WxIdOf(entry.command), platform::GbkToWx(entry.text));
    }
    return made;
}

void CLadixView::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // wx requires a window that captures the mouse to handle this event. The capture is already
    // gone, so the drag ends as if the button had come up, and a CaptureMouse(false) from the
    // editor then does nothing.
    editor_.LeftUp();
}

void CLadixView::OnDragTimer(wxTimerEvent&)
{
    editor_.DragTimer();
}

// --- LadderEditWindow -----------------------------------------------------------------------

std::unique_ptr<model::InsLine> CLadixView::RunInsInput(std::uint8_t symbolKind, const CursorPlace& place,
                                                        const std::string& text)
{
    CLadderInsInputDlg dialog(this, doc_.GetInsSys(), WxEditDialogs::Notices(), ContinuousEntryFlag(),
                              symbolKind, place, text);
    gRunningDialog = &dialog;
    std::unique_ptr<model::InsLine> line = dialog.DoModalFor();
    gRunningDialog = nullptr;
    // The keyboard returns to the ladder whether the dialog gave a line or was left without one.
    SetFocus();
    return line;
}

int CLadixView::RunStepFind(const CursorPlace& place)
{
    CStepFindDlg dialog(this, place);
    gRunningDialog = &dialog;
    const int step = dialog.DoModalAt();
    gRunningDialog = nullptr;
    SetFocus();
    return step;
}

bool CLadixView::ContinuousEntry() const
{
    return ContinuousEntryFlag() != 0;
}

ScreenRect CLadixView::ViewOnScreen() const
{
    const wxRect r = GetScreenRect();
    return {r.x, r.y, r.width, r.height};
}

std::vector<std::uint8_t> CLadixView::ReadLadderClip()
{
    // Stays empty on every failure: a clipboard that cannot be opened, a missing format or a
    // failed read all look the same to the caller.
    std::vector<std::uint8_t> block;
    wxClipboardLocker locker;
    if (!locker) {
        return block;
    }
    wxCustomDataObject data{wxDataFormat(model::kLadderClipFormat)};
    if (!wxTheClipboard->IsSupported(data.GetFormat()) || !wxTheClipboard->GetData(data)) {
        return block;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data.GetData());
    block.assign(bytes, bytes + data.GetSize());
    return block;
}

bool CLadixView::WriteLadderClip(const std::vector<std::uint8_t>& block)
{
    wxClipboardLocker locker;
    if (!locker) {
        return false;
    }
    // Not deleted here, because the clipboard takes ownership of the object in SetData. The object
    // holds its own copy of the bytes, so block may go after the call.
    auto* data = new wxCustomDataObject(wxDataFormat(model::kLadderClipFormat));
    data->SetData(block.size(), block.data());
    return wxTheClipboard->SetData(data);
}

void CLadixView::CaptureMouse(bool capture)
{
    // The checks let the editor repeat a request without harm: wx stacks captures, and releasing
    // one that is not held is an error.
    if (capture && !HasCapture()) {
        // The qualifier is needed because this class's own CaptureMouse(bool) hides the toolkit's.
        wxWindow::CaptureMouse();
    } else if (!capture && HasCapture()) {
        ReleaseMouse();
    }
}

void CLadixView::StartDragTimer()
{
    // Fires once, after 150 ms; each further step of a drag needs a new start. Starting it while
    // it runs begins the wait again.
    dragTimer_.StartOnce(kDragPeriodMs);
}

} // namespace workbench::gui

#include "screeneditor/gui/VyraView.h"

#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/CEditListCtrl.h"
#include "screeneditor/gui/CSortListCtrl.h"
#include "screeneditor/gui/CanvasControl.h"
#include "screeneditor/gui/CommandMenus.h"
#include "screeneditor/gui/MainFrame.h"
#include "screeneditor/gui/PropertyPanelControls.h"

#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/dnd.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

namespace vyra::gui {

namespace {

constexpr int kPaintMs = 10;
constexpr int kTickMs = 100;
// GDK's key values of the two Ctrl keys: only the left one makes the
// canvas's shortcuts.
constexpr unsigned kControlL = 0xffe3;
constexpr unsigned kControlR = 0xffe4;

class ProjectDropTarget : public wxFileDropTarget {
public:
    explicit ProjectDropTarget(CMainFrame& frame) : frame_(frame) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override
    {
        std::vector<std::string> paths;
        for (const auto& name : names)
            paths.push_back(platform::WxToPath(name));
        // The open may ask questions: it runs after the drop has finished.
        frame_.CallAfter([this, paths] { frame_.Flows().OpenDropped(paths); });
        return true;
    }

private:
    CMainFrame& frame_;
};

} // namespace

// The frame's style chooser may be replaced while the view lives, so the
// panel asks for it at each pick.
class CVyraView::FrameStyles : public StyleChooser {
public:
    explicit FrameStyles(CMainFrame& frame) : frame_(frame) {}
    std::string ChooseStyle(StyleKind kind) override { return frame_.Styles().ChooseStyle(kind); }

private:
    CMainFrame& frame_;
};

CVyraView::CVyraView(wxWindow* parent, CMainFrame& frame)
    : wxPanel(parent, wxID_ANY), frame_(frame), editor_(*this), paintTimer_(this), tickTimer_(this)
{
    screenGroup_ = new wxStaticBox(this, wxID_ANY, platform::GbkToWx(texts::kScreenListGroup));
    screenList_ = new CSortListCtrl(this, wxLC_SINGLE_SEL);
    screenList_->SetColumns(texts::kScreenListColumns);
    newScreen_ =
        new wxButton(this, CommandMenus::ToWxId(cmd::kNewScreen), platform::GbkToWx(texts::kNewScreenButton));
    deleteScreen_ = new wxButton(this, CommandMenus::ToWxId(cmd::kDeleteScreen),
                                 platform::GbkToWx(texts::kDeleteScreenButton));
    canvasFrame_ = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
    canvasFrame_->SetBackgroundColour(*wxWHITE);
    canvas_ = new CanvasControl(this, editor_, frame);
    propertyGroup_ = new wxStaticBox(this, wxID_ANY, platform::GbkToWx(texts::kPropertyGroup));
    elementGroup_ = new wxStaticBox(this, wxID_ANY, platform::GbkToWx(texts::kElementListGroup));
    elementList_ = new CSortListCtrl(this, 0);
    elementList_->SetColumns(texts::kElementListColumns);
    newScreen_->Disable();
    deleteScreen_->Disable();
    propertyGroup_->Hide();
    // A frame drawn around the canvas, for the mouse to pass over: the
    // keyboard, which it would show no sign of, never stops on it.
    canvasFrame_->SetCanFocus(false);
    // The keyboard starts on the window's first control, not on the one the
    // toolkit finds first on the screen.
    screenList_->SetFocus();
    styles_ = std::make_unique<FrameStyles>(frame);
    panelControls_ = std::make_unique<PropertyPanelControls>(this, propertyGroup_);
    // A save or another switch of the panel may hide the field being typed
    // in; the keys then act on the canvas.
    panelControls_->SetKeyboardHome(canvas_);
    panel_ = std::make_unique<PropertyPanel>(editor_, *panelControls_);
    panelControls_->Bind(*panel_);
    editor_.SetPropertyPanel(panel_.get());

    SetDropTarget(new ProjectDropTarget(frame));
    canvas_->SetDropTarget(new ProjectDropTarget(frame));

    Bind(wxEVT_TIMER, &CVyraView::OnPaintTimer, this, paintTimer_.GetId());
    Bind(wxEVT_TIMER, &CVyraView::OnTick, this, tickTimer_.GetId());
    screenList_->Bind(wxEVT_LIST_ITEM_SELECTED, &CVyraView::OnScreenSelected, this);
    screenList_->Bind(wxEVT_LEFT_UP, &CVyraView::OnScreenListClick, this);
    screenList_->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CVyraView::OnScreenListRightClick, this);
    elementList_->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CVyraView::OnElementListRightClick, this);
    for (wxWindow* w : {static_cast<wxWindow*>(this), static_cast<wxWindow*>(canvas_),
                        static_cast<wxWindow*>(screenList_), static_cast<wxWindow*>(elementList_)}) {
        w->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
            editor_.OnKeyUp();
            event.Skip();
        });
    }
}

CVyraView::~CVyraView()
{
    paintTimer_.Stop();
    tickTimer_.Stop();
    // The panel's controls call the panel model from their events, which
    // the toolkit may still send while it takes them down: they go first.
    editor_.SetPropertyPanel(nullptr);
    DestroyChildren();
}

void CVyraView::Attach(CVyraDoc& doc)
{
    doc_ = &doc;
    panel_->Attach(doc, *styles_);
    editor_.Attach(doc);
    editor_.Relayout();
    paintTimer_.Start(kPaintMs);
    tickTimer_.Start(kTickMs);
}

// --- Layout --------------------------------------------------------------------------

void CVyraView::UpdateLayout(int w, int h)
{
    const bool wide = w + 6 >= 438;
    const int fw = 384 + (wide ? w + 6 : 438);
    const int fh = h + 280;
    form_ = wxSize(fw, fh);
    SetMinSize(form_);
    SetSize(form_);
    screenGroup_->SetSize(10, 10, 200, fh - 20);
    screenList_->SetSize(15, 26, 190, fh - 71);
    newScreen_->SetSize(25, fh - 41, 65, 25);
    deleteScreen_->SetSize(130, fh - 41, 65, 25);
    // Integer division as the panel's arithmetic: negative for a canvas
    // wider than 432.
    const int m = (432 - w) / 2;
    if (wide) {
        canvasFrame_->SetSize(220, 20, w + 4, h + 4);
        canvas_->SetSize(222, 22, w, h);
        propertyGroup_->SetSize(220 - m, h + 30, 438, 240);
        elementGroup_->SetSize(w + 236, 10, 144, fh - 20);
        elementList_->SetSize(w + 241, 26, 134, fh - 46);
    } else {
        canvasFrame_->SetSize(220 + m, 20, w + 4, h + 4);
        canvas_->SetSize(222 + m, 22, w, h);
        propertyGroup_->SetSize(220, h + 30, 438, 240);
        elementGroup_->SetSize(668, 10, 144, fh - 20);
        elementList_->SetSize(673, 26, 134, fh - 46);
    }
    panelControls_->SetOrigin(propertyGroup_->GetPosition());
    canvas_->SetCanvasSize(w, h);
    canvas_->Raise();
    frame_.FitToView();
    editor_.MarkCanvas();
}

// --- Lists ---------------------------------------------------------------------------------

void CVyraView::ShowScreenRows(const std::vector<ListRow>& rows, int selected)
{
    // Selecting the current row while refilling is not a screen switch.
    listReady_ = false;
    screenList_->Freeze();
    screenList_->DeleteAllItems();
    for (const ListRow& row : rows)
        screenList_->AddRow({row.number, row.text});
    if (selected >= 0 && selected < screenList_->GetItemCount()) {
        screenList_->SetItemState(selected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                  wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        screenList_->EnsureVisible(selected);
    }
    screenList_->Thaw();
    listReady_ = true;
    // A list filled anew takes the keyboard, so that the arrow keys and a
    // click's neighbours start from the screen shown.
    screenList_->SetFocus();
}

void CVyraView::ShowScreenRow(int row, const ListRow& text)
{
    if (row >= 0 && row < screenList_->GetItemCount())
        screenList_->SetRow(row, {text.number, text.text});
}

void CVyraView::ShowElementRows(const std::vector<ListRow>& rows, const std::vector<bool>& selected)
{
    elementList_->Freeze();
    elementList_->DeleteAllItems();
    for (const ListRow& row : rows)
        elementList_->AddRow({row.number, row.text});
    elementList_->Thaw();
    SelectElementRows(selected);
    // The list of a selection takes the keyboard, so the arrow keys and
    // the list's own selection keys start from it.
    if (std::find(selected.begin(), selected.end(), true) != selected.end())
        elementList_->SetFocus();
}

void CVyraView::SelectElementRows(const std::vector<bool>& selected)
{
    // A selected row is also focused (the last one stays so): a plain click
    // then starts from a selected row and the list drops the selection it
    // showed, as it does not from an unselected focused row.
    const long count = elementList_->GetItemCount();
    for (long i = 0; i < count; ++i) {
        const bool on =
            static_cast<std::size_t>(i) < selected.size() && selected[static_cast<std::size_t>(i)];
        if (on) {
            elementList_->SetItemState(i, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            elementList_->EnsureVisible(i);
        } else {
            elementList_->SetItemState(i, 0, wxLIST_STATE_SELECTED);
        }
    }
}

std::vector<bool> CVyraView::ElementRowsSelected() const
{
    std::vector<bool> rows(static_cast<std::size_t>(elementList_->GetItemCount()), false);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = elementList_->GetItemState(static_cast<long>(i), wxLIST_STATE_SELECTED) != 0;
    return rows;
}

void CVyraView::OnScreenSelected(wxListEvent& event)
{
    if (listReady_)
        editor_.OnScreenRowSelected(static_cast<int>(event.GetIndex()));
}

void CVyraView::KeepCurrentScreenSelected()
{
    if (!editor_.Ready() || screenList_->GetSelectedItemCount() != 0)
        return;
    const long row = doc_->Store().CurrentScreen() - 1;
    listReady_ = false;
    screenList_->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                              wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    listReady_ = true;
}

void CVyraView::OnScreenListClick(wxMouseEvent& event)
{
    event.Skip();
    CallAfter([this] { KeepCurrentScreenSelected(); });
}

void CVyraView::OnScreenListRightClick(wxListEvent& event)
{
    KeepCurrentScreenSelected();
    if (!editor_.Ready() || event.GetIndex() < 0)
        return;
    frame_.PopupMenu(frame_.ScreenMenu());
}

void CVyraView::OnElementListRightClick(wxListEvent&)
{
    editor_.RequestContextMenu();
}

void CVyraView::OpenElementMenu()
{
    frame_.PopupMenu(frame_.ElementMenu());
}

bool CVyraView::RightButtonHeld() const
{
    // The display may already know the button is up while its release still
    // waits in the program's queue: a menu opened then would take that
    // release for a click of its own and close.
    return canvas_->RightReleaseDue() || wxGetMouseState().RightIsDown();
}

// --- Property panel ------------------------------------------------------------------------

void CVyraView::LayoutStaticInfo()
{
    panel_->LayoutStaticInfo();
    panelControls_->ShowLayout();
}

void CVyraView::LayoutDynamicInfo()
{
    panel_->LayoutDynamicInfo();
    panelControls_->ShowLayout();
}

void CVyraView::LayoutDataDisplay()
{
    panel_->LayoutDataDisplay();
    panelControls_->ShowLayout();
}

void CVyraView::LayoutFunctionKey()
{
    panel_->LayoutFunctionKey();
    panelControls_->ShowLayout();
}

void CVyraView::LayoutLamp()
{
    panel_->LayoutLamp();
    panelControls_->ShowLayout();
}

void CVyraView::LayoutBarGraph()
{
    panel_->LayoutBarGraph();
    panelControls_->ShowLayout();
}

void CVyraView::LayoutTrendGraph()
{
    panel_->LayoutTrendGraph();
    panelControls_->ShowLayout();
}

// --- The rest of the window ------------------------------------------------------------

void CVyraView::ShowPanel(int kind)
{
    propertyGroup_->Show(kind != panel::kNone);
}

void CVyraView::EnableScreenButtons(bool newScreen, bool deleteScreen)
{
    newScreen_->Enable(newScreen);
    deleteScreen_->Enable(deleteScreen);
}

void CVyraView::ShowCanvasPosition(int x, int y)
{
    frame_.ShowCanvasPosition(x, y);
}

void CVyraView::ShowMessage(const std::string& text)
{
    frame_.ShowMessage(text);
}

void CVyraView::ShowFileError(const std::string& path)
{
    frame_.ShowFileError(path);
}

void CVyraView::ShowWriteError(const std::string& path, int error)
{
    frame_.ShowWriteError(path, error);
}

// --- Keys and timers ----------------------------------------------------------------------

bool CVyraView::OnKey(const wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code == WXK_CONTROL || code == WXK_RAW_CONTROL) {
        const unsigned raw = event.GetRawKeyCode();
        if (raw == kControlL)
            leftCtrl_ = true;
        else if (raw == kControlR)
            leftCtrl_ = false;
        return false;
    }
    // A key typed with Alt held is the window's, not the canvas's: Alt and
    // a letter open the menu with that letter ("v" alone is the canvas's,
    // Alt+V opens 查看).
    if (event.AltDown() && !event.RawControlDown())
        return false;
    // Text fields keep their keys; so does a held mouse button.
    const bool blocked = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus()) != nullptr;
    CanvasEditor::Key key = CanvasEditor::Key::kOther;
    char letter = 0;
    switch (code) {
    case WXK_LEFT:
        key = CanvasEditor::Key::kLeft;
        break;
    case WXK_RIGHT:
        key = CanvasEditor::Key::kRight;
        break;
    case WXK_UP:
        key = CanvasEditor::Key::kUp;
        break;
    case WXK_DOWN:
        key = CanvasEditor::Key::kDown;
        break;
    case WXK_DELETE:
        key = CanvasEditor::Key::kDelete;
        break;
    default:
        if (code >= 'A' && code <= 'Z') {
            key = CanvasEditor::Key::kLetter;
            letter = static_cast<char>(code);
        }
        break;
    }
    const bool leftCtrl = event.RawControlDown() && leftCtrl_;
    return editor_.OnKeyDown(key, letter, leftCtrl, blocked);
}

void CVyraView::PaintTick()
{
    if (doc_ != nullptr && editor_.TakePaint())
        canvas_->Render(*doc_);
}

void CVyraView::OnPaintTimer(wxTimerEvent&)
{
    PaintTick();
}

void CVyraView::OnTick(wxTimerEvent&)
{
    if (doc_ == nullptr)
        return;
    // A key release that reached no window of ours still ends the arrow run.
    if (doc_->Store().KeyMovePending() && !wxGetKeyState(WXK_LEFT) && !wxGetKeyState(WXK_RIGHT) &&
        !wxGetKeyState(WXK_UP) && !wxGetKeyState(WXK_DOWN))
        editor_.OnKeyUp();
    editor_.OnTick(ElementRowsSelected());
    frame_.ShowKeyStates();
}

} // namespace vyra::gui

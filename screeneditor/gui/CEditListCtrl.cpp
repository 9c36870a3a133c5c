#include "screeneditor/gui/CEditListCtrl.h"

#include "platform/wx/WxText.h"

#include <algorithm>

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

namespace vyra::gui {

namespace {

// The highlight starts this far into the cell and is at most this wide
// from the cell's left edge; the text starts a little further in.
constexpr int kMarkInset = 4;
constexpr int kMarkReach = 356;
constexpr int kTextInset = 6;
constexpr int kKeyboardFrame = 2;

} // namespace

CEditListCtrl::CEditListCtrl(wxWindow* parent) : CSortListCtrl(parent, wxLC_SINGLE_SEL)
{
    // The toolkit's list draws its rows in the window its scrolling moves.
    rows_ = GetTargetWindow();
    DrawsItsOwnRows();
    rows_->Bind(wxEVT_PAINT, &CEditListCtrl::OnPaintRows, this);
    rows_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (ChooseFramedRow(event))
            return;
        event.Skip();
        CallAfter([this] { FollowKeyboardRow(); });
    });
    // The generic list draws its rows in a child window: clicks arrive
    // there. A quick second click is a second press.
    for (wxWindow* w : GetChildren()) {
        w->Bind(wxEVT_LEFT_DOWN, &CEditListCtrl::OnLeftDown, this);
        w->Bind(wxEVT_LEFT_DCLICK, &CEditListCtrl::OnLeftDown, this);
    }
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        state_.OnFocusGained();
        event.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        // The owners read the current row on this same event: the cell is
        // dropped after them. Where the keyboard went is known then too; the
        // toolkit's list passes its rows' loss on without saying.
        const bool inside = PointerInside();
        CallAfter([this, inside] {
            wxWindow* now = wxWindow::FindFocus();
            // The focus going to the list's own cell editor is no loss.
            if (now != nullptr && (now == this || now == editor_ || now->GetParent() == this))
                return;
            const bool hadCell = state_.CurrentRow() >= 0;
            state_.OnFocusLost(inside, now != nullptr);
            if (hadCell && state_.CurrentRow() < 0)
                Refresh();
        });
        event.Skip();
    });
}

bool CEditListCtrl::PointerInside() const
{
    return GetScreenRect().Contains(wxGetMousePosition());
}

void CEditListCtrl::SetCurrentRow(int row)
{
    state_.SetCurrentRow(row);
    Refresh();
}

void CEditListCtrl::ReplaceRows(const std::vector<std::vector<std::string>>& rows)
{
    // The toolkit forgets its keyboard row and its scrolling with the rows
    // it drops. Without the row, the arrow keys would leave the list for the
    // next control; without the scrolling, the rows would jump back to the
    // top, the row just edited out of view.
    const long keyboardRow = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    const wxPoint scrolled = GetViewStart();
    Freeze();
    DeleteAllItems();
    for (const auto& texts : rows)
        AddRow(texts);
    Thaw();
    const long row = std::min<long>(keyboardRow, GetItemCount() - 1);
    if (row < 0)
        return;
    SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    // Bringing the row into view lays the new rows out: until then the
    // scrolling range is still the empty list's, and the old place would be
    // cut to the top. Fewer rows may leave the row below the old place.
    EnsureVisible(row);
    Scroll(scrolled);
    EnsureVisible(row);
}

void CEditListCtrl::FollowKeyboardRow()
{
    // The keys move the toolkit's row; the current cell follows it, so that
    // the highlight shows where the keyboard is.
    const long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (Editing() || row < 0 || row == state_.CurrentRow())
        return;
    SetCurrentRow(static_cast<int>(row));
}

bool CEditListCtrl::ShowsCurrentCell() const
{
    return state_.Clicked() && state_.CurrentRow() >= 0 && state_.CurrentColumn() == 1;
}

bool CEditListCtrl::ChooseFramedRow(const wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool upOrDown = key == WXK_UP || key == WXK_DOWN || key == WXK_NUMPAD_UP || key == WXK_NUMPAD_DOWN;
    if (!firstKeyChooses_ || !upOrDown || event.ControlDown() || event.AltDown() || Editing() ||
        (state_.Selected() && state_.CurrentRow() >= 0))
        return false;
    const long row = KeyboardRow();
    if (row < 0)
        return false;
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(row);
    SetCurrentRow(static_cast<int>(row));
    return true;
}

void CEditListCtrl::OnLeftDown(wxMouseEvent& event)
{
    // The rows' window's own coordinates, as the list's hit test takes them.
    const wxPoint at = event.GetPosition();
    int flags = 0;
    long column = -1;
    const long row = HitTest(at, flags, &column);
    if (row >= 0 && column < 0) {
        // The toolkit's list names the row only: the column is found from
        // the widths.
        int left = 0;
        for (int c = 0; c < GetColumnCount(); ++c) {
            const int right = left + GetColumnWidth(c);
            if (at.x >= left && at.x < right)
                column = c;
            left = right;
        }
    }
    if (editor_ != nullptr)
        EndEdit(true);
    state_.OnFocusGained();
    const EditListState::Click click =
        state_.OnLeftDown(static_cast<int>(row), static_cast<int>(column), false);
    if (click == EditListState::Click::kStartEdit) {
        // The box opens with the press, before the keys typed after the
        // click are handed out, and the press goes no further: the
        // toolkit's list would take the keyboard back, and those keys would
        // go to the list and be lost. The row becomes the list's own, as its
        // click would make it.
        SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                     wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        StartEdit();
        Refresh();
        return;
    }
    Refresh();
    event.Skip();
}

void CEditListCtrl::OnPaintRows(wxPaintEvent&)
{
    // Every cell is drawn here, in place of the toolkit's drawing, which
    // would highlight the whole row it selects.
    wxPaintDC dc(rows_);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    // The cells' rectangles are in the list's client area, which starts
    // with the header above the rows' window.
    const wxPoint offset = rows_->ScreenToClient(ClientToScreen(wxPoint(0, 0)));
    const wxRect visible(rows_->GetClientSize());
    const wxPen rule(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT));
    const long first = std::max(0L, GetTopItem());
    const long last = std::min<long>(GetItemCount(), first + GetCountPerPage() + 2);
    for (long row = first; row < last; ++row) {
        for (int column = 0; column < GetColumnCount(); ++column) {
            wxRect cell;
            if (!GetCellRect(row, column, cell))
                continue;
            cell.Offset(offset);
            if (!cell.Intersects(visible))
                continue;
            DrawCell(dc, row, column, cell);
            dc.SetPen(rule);
            dc.DrawLine(cell.GetLeft(), cell.GetBottom(), cell.GetRight() + 1, cell.GetBottom());
            dc.DrawLine(cell.GetRight(), cell.GetTop(), cell.GetRight(), cell.GetBottom() + 1);
        }
    }
}

void CEditListCtrl::DrawCell(wxDC& dc, long row, int column, const wxRect& cell)
{
    const RowColours colours = ColoursOfRow(row);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colours.background));
    dc.DrawRectangle(cell);
    wxColour text = IsEnabled() ? colours.text : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    const bool current = ShowsCurrentCell() && row == state_.CurrentRow() && column == 1;
    // Without a current cell, the cell the first key makes current shows
    // where the keyboard is.
    const bool keyboard = !ShowsCurrentCell() && column == 1 && row == KeyboardRow() && rows_->HasFocus();
    wxRect mark = cell;
    mark.x += kMarkInset;
    mark.SetRight(std::min(cell.GetRight(), cell.GetLeft() + kMarkReach));
    if (current) {
        if (state_.Selected()) {
            dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
            dc.DrawRectangle(mark);
            text = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
        }
        wxRendererNative::Get().DrawFocusRect(rows_, dc, mark);
    } else if (keyboard) {
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), kKeyboardFrame));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(wxRect(mark).Deflate(kKeyboardFrame / 2));
    }
    wxRect label = cell;
    label.x += kTextInset;
    label.width -= kTextInset;
    if (label.width <= 0)
        return;
    dc.SetTextForeground(text);
    const wxString shown = wxControl::Ellipsize(GetItemText(row, column), dc, wxELLIPSIZE_END, label.width);
    dc.DrawLabel(shown, label, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
}

void CEditListCtrl::StartEdit()
{
    const long row = state_.CurrentRow();
    // A quick second click comes as a press and a double click, each asking
    // for the box: one box is opened.
    if (editor_ != nullptr || row < 0 || row >= GetItemCount())
        return;
    // The list brings a row cut at its edge into view once it is the
    // list's own; the box, which does not scroll with the rows, is placed
    // after that, over the row.
    EnsureVisible(row);
    wxRect cell;
    if (!GetCellRect(row, 1, cell))
        return;
    editRow_ = row;
    editor_ = new wxTextCtrl(this, wxID_ANY, GetItemText(row, 1), cell.GetPosition(), cell.GetSize(),
                             wxTE_PROCESS_ENTER);
    state_.OnEditStarted();
    editor_->SetFocus();
    editor_->SelectAll();
    // Enter and Escape are the box's own: they end the edit, keeping the
    // text or the cell's old one, wherever the list is. A dialog around it
    // would otherwise take them for its buttons before the box sees them.
    editor_->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        const int code = event.GetKeyCode();
        if (code != WXK_RETURN && code != WXK_NUMPAD_ENTER && code != WXK_ESCAPE) {
            event.Skip();
            return;
        }
        const bool keep = code != WXK_ESCAPE;
        CallAfter([this, keep] { EndEdit(keep); });
    });
    editor_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        // The list may take the keyboard back while the box is open; it
        // is given back. A press on the list ends the edit through
        // OnLeftDown; only another window ends it here.
        wxWindow* to = event.GetWindow();
        const bool inList = to != nullptr && (to == this || to->GetParent() == this);
        CallAfter([this, inList] {
            if (!inList) {
                EndEdit(true);
            } else if (editor_ != nullptr && wxWindow::FindFocus() != editor_) {
                // The toolkit selects a box's whole text when it is focused:
                // keys typed meanwhile would be typed over. The caret and
                // any selection stay where the user left them.
                long first = 0;
                long last = 0;
                editor_->GetSelection(&first, &last);
                editor_->SetFocus();
                editor_->SetSelection(first, last);
            }
        });
        event.Skip();
    });
}

void CEditListCtrl::EndEdit(bool keep)
{
    if (editor_ == nullptr)
        return;
    wxTextCtrl* box = editor_;
    editor_ = nullptr;
    const std::string text = platform::WxToGbk(box->GetValue());
    const std::string cell = CellText(editRow_, 1);
    const std::string* taken =
        state_.OnEndEdit(static_cast<int>(editRow_), keep ? &text : nullptr, cell, PointerInside());
    if (taken != nullptr)
        SetCellText(editRow_, 1, *taken);
    // An edit ended by its own keys leaves the keyboard with the list, not
    // with whichever field the toolkit would pass it to.
    const bool hadKeys = box->HasFocus();
    box->Destroy();
    if (hadKeys)
        SetFocus();
    editRow_ = -1;
    Refresh();
}

} // namespace vyra::gui

#include "screeneditor/gui/CEditListCtrl.h"

#include "platform/wx/WxText.h"

#include <wx/textctrl.h>

namespace vyra::gui {

CEditListCtrl::CEditListCtrl(wxWindow* parent) : CSortListCtrl(parent, wxLC_SINGLE_SEL)
{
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
        // The focus going to the list's own cell editor is no loss.
        wxWindow* to = event.GetWindow();
        if (to == nullptr || (to != editor_ && to != this && to->GetParent() != this)) {
            // The owners read the current row on this same event: the cell
            // is dropped after them.
            const bool inside = PointerInside();
            CallAfter([this, inside, other = to != nullptr] {
                const bool hadCell = state_.CurrentRow() >= 0;
                state_.OnFocusLost(inside, other);
                if (hadCell && state_.CurrentRow() < 0)
                    Refresh();
            });
        }
        event.Skip();
    });
}

bool CEditListCtrl::PointerInside() const
{
    return GetScreenRect().Contains(wxGetMousePosition());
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
    if (click == EditListState::Click::kStartEdit)
        CallAfter([this] { StartEdit(); });
    event.Skip();
}

void CEditListCtrl::StartEdit()
{
    const long row = state_.CurrentRow();
    wxRect cell;
    if (row < 0 || !GetCellRect(row, 1, cell))
        return;
    editRow_ = row;
    editor_ = new wxTextCtrl(this, wxID_ANY, GetItemText(row, 1), cell.GetPosition(), cell.GetSize(),
                             wxTE_PROCESS_ENTER);
    state_.OnEditStarted();
    editor_->SetFocus();
    editor_->SelectAll();
    editor_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { CallAfter([this] { EndEdit(true); }); });
    // Escape abandons the edit: the cell keeps its text.
    editor_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            CallAfter([this] { EndEdit(false); });
        else
            event.Skip();
    });
    editor_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        // The list takes the focus back after the click that opened the
        // box; a press on the list ends the edit through OnLeftDown. Only
        // another window ends it here.
        wxWindow* to = event.GetWindow();
        const bool inList = to != nullptr && (to == this || to->GetParent() == this);
        CallAfter([this, inList] {
            if (!inList)
                EndEdit(true);
            else if (editor_ != nullptr)
                editor_->SetFocus();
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
}

} // namespace vyra::gui

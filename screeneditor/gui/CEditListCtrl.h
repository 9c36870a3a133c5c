#pragma once
// The state-text list: a report list whose column 1 the user edits in
// place. A first click selects a cell, a second click on the selected cell
// of column 1 opens an edit box over that cell, and Enter or leaving the box
// ends the edit (Escape abandons it); a changed text is kept for the owner
// (EditListState).

#include "screeneditor/EditListState.h"
#include "screeneditor/gui/CSortListCtrl.h"

class wxTextCtrl;

namespace vyra::gui {

class CEditListCtrl : public CSortListCtrl {
public:
    explicit CEditListCtrl(wxWindow* parent);

    EditListState& State() { return state_; }
    // An edit box is open over a cell (the state keeps it for the owners).
    bool Editing() const { return state_.Editing(); }
    wxTextCtrl* Editor() const { return editor_; }
    void SetCurrentRow(int row) { state_.SetCurrentRow(row); }
    int GetCurrentRow() const { return state_.CurrentRow(); }
    // Ends an in-place edit at once, keeping its text, as leaving the box
    // would later.
    void FinishEdit() { EndEdit(true); }

private:
    void OnLeftDown(wxMouseEvent& event);
    void StartEdit();
    void EndEdit(bool keep);
    bool PointerInside() const;

    EditListState state_;
    wxTextCtrl* editor_ = nullptr;
    long editRow_ = -1;
};

} // namespace vyra::gui

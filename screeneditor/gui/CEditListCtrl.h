#pragma once
// The state-text list: a report list whose column 1 the user edits in
// place. A first click selects a cell, a second click on the selected cell
// of column 1 opens an edit box over that cell, and Enter or leaving the box
// ends the edit (Escape abandons it); a changed text is kept for the owner
// (EditListState). The list draws its cells itself: the current cell of
// column 1 is highlighted and framed, never a whole row; with no current
// cell, the keyboard row's cell of column 1 is framed while the list holds
// the keyboard.

#include "screeneditor/EditListState.h"
#include "screeneditor/gui/CSortListCtrl.h"

#include <string>
#include <vector>

class wxDC;
class wxKeyEvent;
class wxTextCtrl;

namespace vyra::gui {

class CEditListCtrl : public CSortListCtrl {
public:
    explicit CEditListCtrl(wxWindow* parent);

    EditListState& State() { return state_; }
    // An edit box is open over a cell (the state keeps it for the owners).
    bool Editing() const { return state_.Editing(); }
    wxTextCtrl* Editor() const { return editor_; }
    void SetCurrentRow(int row);
    int GetCurrentRow() const { return state_.CurrentRow(); }
    // Ends an in-place edit at once, keeping its text, as leaving the box
    // would later.
    void FinishEdit() { EndEdit(true); }
    // Replaces every row, one text per column each; the keyboard stays on
    // the row it was on (the last row when fewer remain), and that row where
    // it was in the window.
    void ReplaceRows(const std::vector<std::vector<std::string>>& rows);
    // With no row chosen, the first Up or Down chooses the framed row
    // instead of moving past it.
    void FirstKeyChoosesFramedRow() override { firstKeyChooses_ = true; }

private:
    void OnLeftDown(wxMouseEvent& event);
    void FollowKeyboardRow();
    bool ChooseFramedRow(const wxKeyEvent& event);
    // A cell of column 1 shows as current.
    bool ShowsCurrentCell() const;
    void OnPaintRows(wxPaintEvent& event);
    void DrawCell(wxDC& dc, long row, int column, const wxRect& cell);
    void StartEdit();
    void EndEdit(bool keep);
    bool PointerInside() const;

    EditListState state_;
    // The child the toolkit's list draws its rows in.
    wxWindow* rows_ = nullptr;
    wxTextCtrl* editor_ = nullptr;
    long editRow_ = -1;
    bool firstKeyChooses_ = false;
};

} // namespace vyra::gui

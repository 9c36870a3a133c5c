#pragma once
// The auxiliary comment tables dialog: a grid of the tables of the project's
// controller type, the first device edit and the add and remove buttons,
// over a CommentBlockChooser, which holds the tables and every decision.
// The dialog follows the grid's selection events.

#include "workbench/CommentBlockChooser.h"

#include <wx/dialog.h>

class wxButton;
class wxGrid;
class wxGridEvent;
class wxStaticText;
class wxTextCtrl;

namespace workbench::gui {

class TextGridTable;

class CCommentBlockDlg : public wxDialog {
public:
    static constexpr int kGridId = 1012;
    static constexpr int kAddId = 1111;
    static constexpr int kRemoveId = 1112;
    static constexpr int kStartLabelId = 1113;
    static constexpr int kStartEditId = 1114;

    // Reads the tables at once; a file that cannot be opened is told before
    // the dialog shows.
    CCommentBlockDlg(wxWindow* parent, model::CLadixDoc& doc, WorkbenchHost& host);

    CommentBlockChooser& Chooser() { return chooser_; }
    wxGrid* Grid() const { return grid_; }
    wxTextCtrl* StartEdit() const { return startEdit_; }
    wxButton* AddButton() const { return add_; }
    // Shows the controls for the chooser's selection.
    void UpdateControls();

private:
    void OnSelectCell(wxGridEvent& event);

    CommentBlockChooser chooser_;
    wxGrid* grid_ = nullptr;
    TextGridTable* table_ = nullptr;
    wxStaticText* startLabel_ = nullptr;
    wxTextCtrl* startEdit_ = nullptr;
    wxButton* add_ = nullptr;
    wxButton* remove_ = nullptr;
};

} // namespace workbench::gui

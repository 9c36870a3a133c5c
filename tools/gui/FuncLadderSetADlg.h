#pragma once
// The ladder settings page "梯形图设置" of the functional-ladder sheet: thin
// over the headless page, whose entries it fills from its controls and whose
// preview it paints every 60 ms when something changed.

#include "tools/LadderSettingsPage.h"

#include <wx/panel.h>
#include <wx/timer.h>

class wxCheckBox;
class wxChoice;
class wxGrid;
class wxStaticText;
class wxTextCtrl;

namespace tools::gui {

class CFuncLadderSetADlg : public wxPanel {
public:
    static constexpr int kInsertStepId = 1119;
    static constexpr int kExecTriggerId = 1120;
    static constexpr int kExecContactId = 1121;
    static constexpr int kConfigTriggerId = 1122;
    static constexpr int kConfigContactId = 1123;
    static constexpr int kCallId = 1124;
    static constexpr int kSubroutineId = 1125;
    static constexpr int kPreviewId = 1118;
    static constexpr int kGridId = 1012;

    CFuncLadderSetADlg(wxWindow* parent, LadderSettingsPage& page);

    // The controls from the page's entries (start, and after a load).
    void FillControls();
    // The page was brought forward.
    void Activated();
    void FocusField(LadderSettingsPage::Field field);
    // Ends an edit still open in the device grid, keeping what was typed:
    // the grid takes a cell's text only when its editor closes, which a
    // click elsewhere asks for after the click's own handler has run.
    void TakeOpenEdit();
    // The preview stops drawing: the sheet is closing, and the project it
    // reads may go before the window does.
    void StopPreview() { timer_.Stop(); }
    wxWindow* Preview() const { return preview_; }

private:
    wxTextCtrl* Edit(wxWindow* parent, int id);
    wxChoice* ContactList(wxWindow* parent, int id);
    void TakeControls();
    void ApplyEdits();
    void ShowCounts();
    // Rows that share the grid's height and a last column that reaches its
    // right edge, at the grid's size now.
    void FitGrid();
    void PaintPreview(wxPaintEvent& event);

    LadderSettingsPage& page_;
    wxTextCtrl* insertStep_ = nullptr;
    wxTextCtrl* configTrigger_ = nullptr;
    wxChoice* configContact_ = nullptr;
    wxCheckBox* call_ = nullptr;
    wxStaticText* pointer_ = nullptr;
    wxTextCtrl* subroutine_ = nullptr;
    wxTextCtrl* execTrigger_ = nullptr;
    wxChoice* execContact_ = nullptr;
    wxGrid* grid_ = nullptr;
    wxPanel* preview_ = nullptr;
    wxTimer timer_;
    bool redraw_ = true;
    bool firstFocus_ = false;
    bool filling_ = false;
};

} // namespace tools::gui

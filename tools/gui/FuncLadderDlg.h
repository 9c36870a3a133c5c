#pragma once
// The list of functional-ladder blocks "功能梯形图" offered for the active
// project's controller type; the chosen block's sheet is opened by the
// document. Modeless: the button hides the list rather than destroying it.

#include "tools/FuncLadderCatalogue.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <string>

class wxButton;
class wxGrid;

namespace model {
class CLadixDoc;
}

namespace tools::gui {

class CFuncLadderDlg : public wxDialog {
public:
    static constexpr int kGridId = 1012;
    static constexpr int kTakeId = 1115;

    // Reads the catalogue at cataloguePath for the document's controller
    // type; a catalogue that cannot be read is reported and lists nothing.
    CFuncLadderDlg(wxWindow* parent, model::CLadixDoc& doc, const std::string& cataloguePath);

    const FuncLadderCatalogue& Catalogue() const { return catalogue_; }
    wxGrid* Grid() const { return grid_; }
    wxButton* TakeButton() const { return take_; }

private:
    // The block of the grid's first selected row becomes the choice.
    void TakeGridChoice();
    void OnChoiceTimer(wxTimerEvent& event);
    void OnGridKey(wxKeyEvent& event);
    void OnTake(wxCommandEvent& event);

    model::CLadixDoc& doc_;
    FuncLadderCatalogue catalogue_;
    wxGrid* grid_ = nullptr;
    wxButton* take_ = nullptr;
    wxTimer timer_;
};

} // namespace tools::gui

#pragma once
// The new-project dialog: the series and the controller type of a new
// project, chosen from the lists of the database scan.

#include "workbench/NewProjectSelection.h"

#include <wx/dialog.h>

class wxChoice;

namespace workbench::gui {

class CNewProDlg : public wxDialog {
public:
    CNewProDlg(wxWindow* parent, const InsSysCatalog& catalog, std::uint16_t series, std::uint16_t plcType);

    const NewProjectSelection& Selection() const { return selection_; }
    wxChoice* SeriesBox() const { return seriesBox_; }
    wxChoice* TypeBox() const { return typeBox_; }

private:
    void FillTypes();

    NewProjectSelection selection_;
    wxChoice* seriesBox_;
    wxChoice* typeBox_;
};

} // namespace workbench::gui

#pragma once
// "内部专用库设置": whether an internal character library of the panel is
// used, and which library of "Vyra.slm". OK hands the choice to the
// download session, which loads the library and keeps the choice; closing
// the window hands nothing over.

#include "screeneditor/InternalLibraryChoice.h"

#include <vector>

#include <wx/colour.h>
#include <wx/dialog.h>

class wxRadioButton;

namespace vyra {
class CDownloadSession;
}

namespace vyra::gui {

class CSortListCtrl;

class CSysLibSetDlg : public wxDialog {
public:
    static constexpr int kNotUsedRadio = 1266;
    static constexpr int kUsedRadio = 1267;
    static constexpr int kLibraryList = 1268;

    CSysLibSetDlg(wxWindow* parent, CDownloadSession& session, const CInternalLibraryFile& file);

    CSortListCtrl* LibraryList() const { return list_; }
    wxRadioButton* NotUsedRadio() const { return notUsed_; }
    wxRadioButton* UsedRadio() const { return used_; }

private:
    void OnRadio(wxCommandEvent& event);
    void EnableList(bool enable);
    void OnOk(wxCommandEvent& event);
    long SelectedRow() const;

    CDownloadSession& session_;
    InternalLibraryChoice choice_;
    wxRadioButton* notUsed_ = nullptr;
    wxRadioButton* used_ = nullptr;
    CSortListCtrl* list_ = nullptr;
    std::vector<wxColour> rowText_; // each row's own text colour
    long keptRow_ = -1;             // the row chosen, kept unlit while the list is greyed
};

} // namespace vyra::gui

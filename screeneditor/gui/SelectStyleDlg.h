#pragma once
// The style selection dialog: the styles of one kind with size and
// description, the selected one previewed; OK hands back its name. It is
// the program's style chooser.

#include "screeneditor/StyleChooser.h"
#include "screeneditor/StyleSelection.h"

#include <wx/dialog.h>

#include <memory>
#include <string>

class wxListEvent;

namespace vyra::gui {

class CMainFrame;
class CStyleListCtrl;
class CStylePreviewCtrl;

class CSelectStyleDlg : public wxDialog {
public:
    static constexpr int kListId = 1212;

    // folder: the program folder holding the style libraries.
    CSelectStyleDlg(wxWindow* parent, const std::string& folder, StyleKind kind);

    // The name OK chose; empty after Cancel, closing, or OK without a row.
    const std::string& Chosen() const { return chosen_; }
    CStyleListCtrl* List() const { return list_; }
    CStylePreviewCtrl* PreviewPane() const { return pane_; }
    const StyleSelection& Selection() const { return selection_; }

private:
    void KeepRowSelected();
    void OnSelected(wxListEvent& event);
    void OnOk(wxCommandEvent& event);

    StyleSelection selection_;
    std::string chosen_;
    CStyleListCtrl* list_ = nullptr;
    CStylePreviewCtrl* pane_ = nullptr;
};

// The chooser the main frame hands to the property panel and the settings
// dialogs: each call runs the selection dialog modally over the frame.
std::unique_ptr<StyleChooser> MakeDialogStyleChooser(CMainFrame& frame);

} // namespace vyra::gui

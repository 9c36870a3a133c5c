/*
 * Declares the modal dialog that edits the list of display models. The DisplayManager holds the
 * records and decides what is allowed, the list control shows them, and the timer keeps the
 * manager on the row the user has selected.
 */
#pragma once
// "显示器管理": the display models of "screen.lib", added, modified and
// deleted; leaving after a change rewrites the list.

#include "screeneditor/DisplayManager.h"

#include <wx/dialog.h>
#include <wx/timer.h>

class wxButton;

namespace vyra {
class CVyraDoc;
class StyleChooser;
} // namespace vyra

namespace vyra::gui {

class CSortListCtrl;

class CDisplayManageDlg : public wxDialog {
public:
    enum : int {
        kAddId = 1225,
        kModifyId = 1226,
        kDeleteId = 1227,
    };

    CDisplayManageDlg(wxWindow* parent, CVyraDoc& doc, StyleChooser& styles);

    CSortListCtrl* List() const { return list_; }
    wxButton* AddButton() const { return add_; }
    wxButton* ModifyButton() const { return modify_; }
    wxButton* DeleteButton() const { return delete_; }
    const DisplayManager& Manager() const { return manager_; }

private:
    void FollowManager();
    void SelectRow(int row);
    void Reselect();
    void OnTimer(wxTimerEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnModify(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnExit();

    // Kept by reference and handed to the parameter dialog, so the chooser must outlive this
    // dialog.
    StyleChooser& styles_;
    DisplayManager manager_;
    // The controls are child windows, which wxWidgets destroys with the dialog; the pointers own
    // nothing.
    CSortListCtrl* list_ = nullptr;
    wxButton* add_ = nullptr;
    wxButton* modify_ = nullptr;
    wxButton* delete_ = nullptr;
    wxTimer timer_;
};

} // namespace vyra::gui

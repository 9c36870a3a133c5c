#pragma once
// "通讯设备管理": the devices of "device.lib", added, modified and deleted
// through the device parameters dialog; the file is rewritten when the user
// leaves after a change. A file that cannot be written keeps the dialog open
// with everything entered.

#include "screeneditor/DeviceManager.h"

#include <wx/dialog.h>
#include <wx/timer.h>

class wxButton;

namespace vyra {

class CommandRegistry;
class CVyraDoc;
} // namespace vyra

namespace vyra::gui {

class CMainFrame;
class CSortListCtrl;

// Registers the device manager's command, which the system management
// dialog runs with full rights.
struct DeviceManagerCommands {
    static void Register(CommandRegistry& registry, CMainFrame& frame);
};

class CDeviceManageDlg : public wxDialog {
public:
    static constexpr int kAddId = wxID_HIGHEST + 1155;
    static constexpr int kModifyId = wxID_HIGHEST + 1156;
    static constexpr int kDeleteId = wxID_HIGHEST + 1157;

    CDeviceManageDlg(wxWindow* parent, CVyraDoc& doc);

    CSortListCtrl* List() const { return list_; }
    const DeviceManager& Manager() const { return manager_; }
    wxButton* AddButton() const { return add_; }
    wxButton* ModifyButton() const { return modify_; }
    wxButton* DeleteButton() const { return delete_; }

private:
    void FollowSelection();
    void KeepSelection();
    void ShowButtons();
    void SelectRow(int row);
    void OnAdd(wxCommandEvent& event);
    void OnModify(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnLeave(wxCommandEvent& event);

    DeviceManager manager_;
    CSortListCtrl* list_ = nullptr;
    wxButton* add_ = nullptr;
    wxButton* modify_ = nullptr;
    wxButton* delete_ = nullptr;
    wxTimer timer_;
};

} // namespace vyra::gui

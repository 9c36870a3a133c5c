#pragma once
// The communication settings dialog: how Ladix reaches the controller (a
// serial port, or the network data-transfer unit that an outside library
// presents as a virtual serial port) and the communication time-out. The
// page of the chosen link type is shown in the same place; OK stores the
// settings in the application's settings (the caller saves them to the
// file), Cancel changes nothing.

#include "workbench/CommSetChoices.h"
#include "workbench/DtuModule.h"
#include "workbench/LadixSettings.h"

#include <wx/dialog.h>

class wxChoice;
class wxTextCtrl;

namespace workbench::gui {

class CCommSetUartDlg;
class CCommSetDtuDlg;

class CCommSetDlg : public wxDialog {
public:
    static constexpr int kLinkTypeId = 1000;
    static constexpr int kTimeoutId = 1130;

    CCommSetDlg(wxWindow* parent, LadixSettings& settings, DtuModule& dtu);

    CCommSetUartDlg* SerialPage() const { return serialPage_; }
    CCommSetDtuDlg* NetworkPage() const { return networkPage_; }

    // Selection change of the link-type list: the page of that type.
    void OnLinkTypeChanged();
    // OK (the button, or Enter on either page).
    void OnOK();

private:
    LadixSettings& settings_;
    DtuModule& dtu_;
    wxChoice* linkType_ = nullptr;
    wxTextCtrl* timeout_ = nullptr;
    CCommSetUartDlg* serialPage_ = nullptr;
    CCommSetDtuDlg* networkPage_ = nullptr;
};

} // namespace workbench::gui

#pragma once
// The network page of the communication settings: the data-transfer unit's
// IPv4 address (four fields, as an address control shows it), its port,
// and a button that shows this machine's name and addresses.

#include "workbench/CommSetChoices.h"

#include <array>
#include <cstdint>

#include <wx/panel.h>

class wxSpinCtrl;
class wxTextCtrl;

namespace workbench::gui {

class CCommSetDtuDlg : public wxPanel {
public:
    static constexpr int kAddressId = 1133; // the first field; the others follow
    static constexpr int kShowLocalId = 1134;
    static constexpr int kPortId = 1135;

    CCommSetDtuDlg(wxWindow* parent, const CommSetChoices& choices);

    void ReadControls(CommSetChoices& choices) const;
    // Button 1134: the local host's name and addresses in a message box.
    void OnShowLocalAddress();

private:
    std::array<wxSpinCtrl*, 4> address_{};
    wxTextCtrl* port_ = nullptr;
};

} // namespace workbench::gui

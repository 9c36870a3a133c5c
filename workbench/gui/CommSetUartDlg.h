#pragma once
// The serial page of the communication settings: port, baud rate, data
// bits, stop bits and parity, each a drop-down list.

#include "workbench/CommSetChoices.h"

#include <string>

#include <wx/panel.h>

class wxChoice;

namespace workbench::gui {

class CCommSetUartDlg : public wxPanel {
public:
    static constexpr int kPortId = 1001;
    static constexpr int kBaudId = 1002;
    static constexpr int kDataBitsId = 1003;
    static constexpr int kStopBitsId = 1004;
    static constexpr int kParityId = 1005;

    CCommSetUartDlg(wxWindow* parent, const CommSetChoices& choices);

    // The entry of COM<port>: its name, and the device it reaches on this
    // machine when that device exists.
    static std::string PortLabel(int port);

    // Writes the lists' selections into the choices.
    void ReadControls(CommSetChoices& choices) const;

private:
    wxChoice* port_ = nullptr;
    wxChoice* baud_ = nullptr;
    wxChoice* dataBits_ = nullptr;
    wxChoice* stopBits_ = nullptr;
    wxChoice* parity_ = nullptr;
};

} // namespace workbench::gui

#pragma once
// "字符屏设置": the display model, the communication device and the serial
// parameters of the open project (or of the new one New is making). OK
// applies every change to the document at once.

#include "screeneditor/PanelSettings.h"

#include <wx/dialog.h>

#include <array>

class wxChoice;
class wxStaticBox;
class wxStaticText;

namespace vyra {
class CVyraDoc;
}

namespace vyra::gui {

class CPanelSetDlg : public wxDialog {
public:
    CPanelSetDlg(wxWindow* parent, CVyraDoc& doc);

    // What OK changed.
    PanelSettings::Applied Result() const { return applied_; }
    wxChoice* DisplayList() const { return display_; }
    wxChoice* DeviceList() const { return device_; }
    wxChoice* BaudList() const { return baud_; }
    // Whether the serial parameters can be chosen (not for a device built
    // into the panel).
    bool SerialUnlocked() const;

private:
    void Lock(bool locked);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    CVyraDoc& doc_;
    PanelSettings settings_;
    PanelSettings::Applied applied_;
    wxChoice* display_ = nullptr;
    wxChoice* device_ = nullptr;
    wxChoice* baud_ = nullptr;
    wxChoice* stop_ = nullptr;
    wxChoice* data_ = nullptr;
    wxChoice* parity_ = nullptr;
    wxStaticBox* serialGroup_ = nullptr;
    std::array<wxStaticText*, 4> serialLabels_{};
};

} // namespace vyra::gui

#pragma once
// Dialog 330 "元件设置": forces a bit device or writes a word device
// through the monitor engine, with the history of the last 32 successful
// commands. The editor holds the rules; this window reads its controls into
// the editor before each command and shows what the editor says.

#include "online/DeviceValueEditor.h"

#include <wx/dialog.h>
#include <wx/timer.h>

class wxGrid;
class wxGridEvent;
class wxRadioButton;
class wxTextCtrl;

namespace online {

class CChangeResValueDlg : public wxDialog, public DeviceValueUi {
public:
    static constexpr int kBitEditId = 1033;
    static constexpr int kForceOnId = 1034;
    static constexpr int kForceOffId = 1035;
    static constexpr int kWordEditId = 1036;
    static constexpr int kWidth16Id = 1037;
    static constexpr int kWidth32Id = 1038;
    static constexpr int kWriteId = 1039;
    static constexpr int kValueEditId = 1040;
    static constexpr int kGridId = 1012;

    CChangeResValueDlg(wxWindow* parent, CMonitor& monitor, MonitorHost& document);
    ~CChangeResValueDlg() override;

    // Runs the dialog modally for the device (kNone: none chosen).
    int DoModalFor(std::uint16_t elem, std::uint16_t number);
    // Fills the dialog for the device without running it (the modal run
    // and the tests both start here).
    void Prepare(std::uint16_t elem, std::uint16_t number);
    DeviceValueEditor& Editor() { return editor_; }
    wxGrid* Grid() const { return grid_; }

    // --- DeviceValueUi ---
    void ShowInfo(const std::string& text) override;
    void Focus(Field field, bool select) override;
    void StartResultTimer() override;
    void StopResultTimer() override;
    void ShowFields() override;
    void ShowHistory() override;

private:
    void ReadFields();
    void OnCommand(wxCommandEvent& event);
    void OnEnter(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnGridDoubleClick(wxGridEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCancel(wxCommandEvent& event);

    DeviceValueEditor editor_;
    wxTimer timer_;
    wxTextCtrl* bitEdit_ = nullptr;
    wxTextCtrl* wordEdit_ = nullptr;
    wxTextCtrl* valueEdit_ = nullptr;
    wxRadioButton* width16_ = nullptr;
    wxRadioButton* width32_ = nullptr;
    wxGrid* grid_ = nullptr;
};

} // namespace online

#pragma once
// "通讯设备参数": one device's name, kind, variables and communication
// convention. Variables are added and changed in the byte and bit variable
// dialogs; OK checks the device and builds its record.

#include "screeneditor/DeviceParameters.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <string>
#include <string_view>

class wxButton;
class wxRadioButton;
class wxTextCtrl;

namespace vyra::gui {

class CSortListCtrl;

class CDeviceParaDlg : public wxDialog {
public:
    static constexpr int kAddBitId = wxID_HIGHEST + 1164;
    static constexpr int kAddByteId = wxID_HIGHEST + 1163;
    static constexpr int kModifyId = wxID_HIGHEST + 1165;
    static constexpr int kDeleteId = wxID_HIGHEST + 1166;

    // record: the device to modify, or empty for a new one.
    CDeviceParaDlg(wxWindow* parent, std::string_view record);

    // The device record OK built.
    const std::string& Record() const { return record_; }
    const DeviceParameters& Parameters() const { return params_; }
    wxTextCtrl* NameField() const { return name_; }
    wxRadioButton* IntegratedButton() const { return integrated_; }
    wxRadioButton* SerialButton() const { return serial_; }
    wxTextCtrl* ConventionField() const { return convention_; }
    CSortListCtrl* List() const { return list_; }
    wxButton* AddBitButton() const { return addBit_; }
    wxButton* AddByteButton() const { return addByte_; }
    wxButton* ModifyButton() const { return modify_; }
    wxButton* DeleteButton() const { return delete_; }

private:
    void FollowSelection();
    void KeepSelection();
    void ShowButtons();
    void SelectRow(int row);
    // Runs the variable dialog of the kind on `record`; empty when cancelled.
    std::string RunVariableDialog(bool isByte, const std::string& record);
    void AddVariable(bool isByte);
    void OnModify(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnNameChanged(wxCommandEvent& event);
    void OnConventionChanged(wxCommandEvent& event);
    static std::string KeptConvention(std::string_view edited);
    void ShowKeptConvention();
    void OnOk(wxCommandEvent& event);

    DeviceParameters params_;
    std::string record_;
    wxTextCtrl* name_ = nullptr;
    wxRadioButton* integrated_ = nullptr;
    wxRadioButton* serial_ = nullptr;
    CSortListCtrl* list_ = nullptr;
    wxButton* addBit_ = nullptr;
    wxButton* addByte_ = nullptr;
    wxButton* modify_ = nullptr;
    wxButton* delete_ = nullptr;
    wxTextCtrl* convention_ = nullptr;
    bool conventionPending_ = false; // what the field keeps is still to be shown
    wxTimer timer_;
};

} // namespace vyra::gui

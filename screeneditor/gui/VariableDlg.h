#pragma once
// What the byte and bit variable dialogs share: the name, access, radix and
// address fields, filtered on every change, and OK, which checks the fields
// and builds the variable record. The byte dialog adds the size, the
// multi-select box and the value limits.

#include "screeneditor/VariableForm.h"

#include <wx/dialog.h>

#include <string>
#include <string_view>

class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

namespace vyra::gui {

class CVariableDlg : public wxDialog {
public:
    // The variable record OK built.
    const std::string& Record() const { return record_; }
    const VariableForm& Form() const { return form_; }

    wxTextCtrl* Field(VariableForm::Field field) const;
    wxChoice* AccessList() const { return access_; }
    wxChoice* SizeList() const { return size_; }
    wxCheckBox* MultiSelectBox() const { return multi_; }
    wxRadioButton* DecimalButton() const { return decimal_; }
    wxRadioButton* OctalButton() const { return octal_; }

protected:
    // record: the variable to modify, or empty for a new one.
    CVariableDlg(wxWindow* parent, bool isByte, std::string_view record);

private:
    void PlaceControls(bool isByte);
    void ShowForm();
    void ShowLimitsEnabled();
    void Filter(wxTextCtrl* field, std::string& text,
                std::string (*filter)(std::string_view previous, std::string_view typed));
    void OnOk(wxCommandEvent& event);

    VariableForm form_;
    std::string record_;
    wxTextCtrl* name_ = nullptr;
    wxChoice* access_ = nullptr;
    wxChoice* size_ = nullptr;
    wxCheckBox* multi_ = nullptr;
    wxRadioButton* decimal_ = nullptr;
    wxRadioButton* octal_ = nullptr;
    wxTextCtrl* start_ = nullptr;
    wxTextCtrl* end_ = nullptr;
    wxTextCtrl* code_ = nullptr;
    wxStaticBox* limitGroup_ = nullptr;
    wxStaticText* maximumLabel_ = nullptr;
    wxStaticText* minimumLabel_ = nullptr;
    wxTextCtrl* maximum_ = nullptr;
    wxTextCtrl* minimum_ = nullptr;
};

} // namespace vyra::gui

#pragma once
// What both option pages of the print dialog share: the range group with
// its two step edits, which take digits only, and the comment group. The
// ladder page adds the machine-name mode.

#include "tools/PrintEngine.h"

#include <string>

#include <wx/panel.h>
#include <wx/string.h>

class wxCheckBox;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

namespace tools::gui {

// Control identifiers of the dialog and its pages.
namespace print_id {
inline constexpr int kStartStep = 1008;
inline constexpr int kEndStep = 1009;
inline constexpr int kPrintSetup = 1069;
inline constexpr int kPageSetup = 1070;
inline constexpr int kPrint = 1071;
inline constexpr int kPreview = 1072;
inline constexpr int kTabs = 1074;
inline constexpr int kWholeRange = 1075;
inline constexpr int kStepRange = 1076;
inline constexpr int kDeviceComments = 1080;
inline constexpr int kBlockComments = 1081;
inline constexpr int kOutputComments = 1082;
inline constexpr int kReplaceNames = 1084;
inline constexpr int kNamesBeside = 1085;
inline constexpr int kMachineNames = 1086;
} // namespace print_id

class ProPrintPage : public wxPanel {
public:
    // The ladder page has the machine-name mode; the instruction-list page
    // has not.
    ProPrintPage(wxWindow* parent, bool ladderPage);

    void Load(const CPrintEngine::LadderOptions& options);
    void Load(const CPrintEngine::InsListOptions& options);
    void Take(CPrintEngine::LadderOptions& options) const;
    void Take(CPrintEngine::InsListOptions& options) const;

    int RangeMode() const;
    std::string StartText() const;
    std::string EndText() const;
    wxTextCtrl& StartEdit() { return *start_; }
    wxTextCtrl& EndEdit() { return *end_; }
    // Enables the step edits with the range mode and the name modes with
    // "机器名".
    void UpdateEnabling();

private:
    wxTextCtrl* AddStepEdit(wxWindow* parent, int id);
    void FilterDigits(wxTextCtrl& edit, wxString& accepted);

    bool ladderPage_;
    wxRadioButton* whole_ = nullptr;
    wxRadioButton* stepRange_ = nullptr;
    wxTextCtrl* start_ = nullptr;
    wxTextCtrl* end_ = nullptr;
    wxStaticText* dash_ = nullptr;
    wxStaticText* unit_ = nullptr;
    wxCheckBox* device_ = nullptr;
    wxCheckBox* block_ = nullptr;
    wxCheckBox* output_ = nullptr;
    wxCheckBox* names_ = nullptr;
    wxRadioButton* replace_ = nullptr;
    wxRadioButton* beside_ = nullptr;
    wxString startAccepted_;
    wxString endAccepted_;
};

} // namespace tools::gui

#pragma once
// The about box of Ladix: the product name and version, and the company line.

#include <string>

#include <wx/dialog.h>

namespace workbench::gui {

class CAboutDlg : public wxDialog {
public:
    static constexpr int kDialogId = 100;
    static constexpr int kVersionId = 1088;
    static constexpr int kCompanyId = 1089;

    explicit CAboutDlg(wxWindow* parent);

    // "Ladix", two blanks and the product version; GBK.
    static std::string VersionText();
    static std::string CompanyText();
};

} // namespace workbench::gui

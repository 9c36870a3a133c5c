/*
 * Lays out two static texts, one above the other, with an OK button to their right, then sizes the
 * dialog to fit. The text functions return byte strings, which the constructor passes through
 * GbkToWx before a control gets them.
 */
#include "workbench/gui/AboutDlg.h"

#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace workbench::gui {

namespace {
constexpr char kTitle[] = "\xb9\xd8\xd3\xda Ladix"; // 关于 Ladix
constexpr char kOk[] = "\xc8\xb7\xb6\xa8";          // 确定
constexpr char kProductName[] = "Ladix";
// The build's version (the project's version in the build files).
constexpr char kProductVersion[] = LADIX_PRODUCT_VERSION;
constexpr char kCompany[] = "Copyright (C) 2026 The Ladix developers";
} // namespace

std::string CAboutDlg::VersionText()
{
    return std::string(kProductName) + "  " + kProductVersion;
}

std::string CAboutDlg::CompanyText()
{
    return kCompany;
}

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, kDialogId, platform::GbkToWx(kTitle))
{
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(new wxStaticText(this, kVersionId, platform::GbkToWx(VersionText())), 0, wxBOTTOM, 8);
    texts->Add(new wxStaticText(this, kCompanyId, platform::GbkToWx(CompanyText())));

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(texts, 1, wxALIGN_CENTER_VERTICAL);
    // No handler is bound: wxDialog itself closes on a button whose id is wxID_OK.
    row->Add(new wxButton(this, wxID_OK, platform::GbkToWx(kOk)), 0, wxLEFT | wxALIGN_TOP, 24);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row, 0, wxALL, 14);
    SetSizerAndFit(sizer);
    // Centring comes after the fit, since it works from the dialog's final size.
    CentreOnParent();
}

} // namespace workbench::gui

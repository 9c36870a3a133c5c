#include "workbench/gui/NewProDlg.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace workbench::gui {

namespace {
constexpr char kTitle[] = "\xb4\xb4\xbd\xa8\xd0\xc2\xb9\xa4\xb3\xcc";           // 创建新工程
constexpr char kSeriesLabel[] = "PLC\xd6\xb8\xc1\xee\xcf\xb5\xd1\xa1\xd4\xf1:"; // PLC指令系选择:
constexpr char kTypeLabel[] = "PLC\xd0\xcd\xba\xc5\xd1\xa1\xd4\xf1:";           // PLC型号选择:
constexpr char kOk[] = "\xc8\xb7\xb6\xa8";                                      // 确定
constexpr char kCancel[] = "\xc8\xa1\xcf\xfb";                                  // 取消
} // namespace

CNewProDlg::CNewProDlg(wxWindow* parent, const InsSysCatalog& catalog, std::uint16_t series,
                       std::uint16_t plcType)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(kTitle)), selection_(catalog, series, plcType)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, platform::GbkToWx(kSeriesLabel)), 0, wxLEFT | wxRIGHT | wxTOP,
               10);
    seriesBox_ = new wxChoice(this, 1001);
    sizer->Add(seriesBox_, 0, wxEXPAND | wxALL, 10);
    sizer->Add(new wxStaticText(this, wxID_ANY, platform::GbkToWx(kTypeLabel)), 0, wxLEFT | wxRIGHT, 10);
    typeBox_ = new wxChoice(this, 1002);
    sizer->Add(typeBox_, 0, wxEXPAND | wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(kOk));
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, platform::GbkToWx(kCancel)));
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(sizer);
    SetMinSize(wxSize(300, -1));
    Fit();
    // Setting the client size explicitly makes the first Show() map the
    // dialog at once. Otherwise, under a window manager that reports frame
    // extents, wxGTK defers the first show of the run until the frame's size
    // is known and then keeps the outer size, so the buttons are laid out
    // for a moment in less than their height (GTK complains of each).
    SetClientSize(GetClientSize());

    for (const std::string& name : selection_.SeriesNames())
        seriesBox_->Append(platform::GbkToWx(name));
    seriesBox_->SetSelection(selection_.SeriesPosition());
    FillTypes();

    seriesBox_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        selection_.SelectSeries(e.GetSelection());
        FillTypes();
    });
    typeBox_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { selection_.SelectType(e.GetSelection()); });
    // The dialog opens with the keyboard on the series list, where Enter
    // would open the list: Ctrl+N, Enter makes a project of the preselection.
    platform::EnterPressesDefault(*this);
}

void CNewProDlg::FillTypes()
{
    typeBox_->Clear();
    for (const std::string& name : selection_.TypeNames())
        typeBox_->Append(platform::GbkToWx(name));
    if (selection_.TypePosition() >= 0)
        typeBox_->SetSelection(selection_.TypePosition());
}

} // namespace workbench::gui

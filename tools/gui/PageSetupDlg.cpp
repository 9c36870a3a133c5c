#include "tools/gui/PageSetupDlg.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/paper.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cmath>

namespace tools::gui {

namespace {

const char* const kTitle = "\xd2\xb3\xc3\xe6\xc9\xe8\xd6\xc3";                 // 页面设置
const char* const kPaperGroup = "\xd6\xbd\xd5\xc5";                            // 纸张
const char* const kSize = "\xb4\xf3\xd0\xa1(&Z):";                             // 大小
const char* const kOrientation = "\xb7\xbd\xcf\xf2";                           // 方向
const char* const kPortrait = "\xd7\xdd\xcf\xf2(&O)";                          // 纵向
const char* const kLandscape = "\xba\xe1\xcf\xf2(&A)";                         // 横向
const char* const kMarginGroup = "\xd2\xb3\xb1\xdf\xbe\xe0(\xba\xc1\xc3\xd7)"; // 页边距(毫米)
const char* const kSideNames[] = {
    "\xd7\xf3(&L):", "\xc9\xcf(&T):", "\xd3\xd2(&R):", "\xcf\xc2(&B):"}; // 左上右下
const char* const kOk = "\xc8\xb7\xb6\xa8";                              // 确定
const char* const kCancel = "\xc8\xa1\xcf\xfb";                          // 取消

// Hundredths of a millimetre to the millimetres shown, and back.
double Millimetres(int hundredths)
{
    return hundredths / 100.0;
}

int Hundredths(double millimetres)
{
    return static_cast<int>(std::lround(millimetres * 10.0)) * 10;
}

} // namespace

PageSetupDlg::PageSetupDlg(wxWindow* parent, const wxPrintData& paper, const Margins& margins)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(kTitle)),
      paper_(paper), papers_{wxPAPER_A4, wxPAPER_A3, wxPAPER_A5, wxPAPER_B5, wxPAPER_LETTER, wxPAPER_LEGAL}
{
    auto* paperBox = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(kPaperGroup));
    wxWindow* paperParent = paperBox->GetStaticBox();
    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    sizeRow->Add(new wxStaticText(paperParent, wxID_ANY, platform::GbkToWx(kSize)), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    paperList_ = new wxChoice(paperParent, kPaperId);
    const wxPaperSize current = paper.GetPaperId() == wxPAPER_NONE ? wxPAPER_A4 : paper.GetPaperId();
    for (std::size_t i = 0; i < papers_.size(); ++i) {
        paperList_->Append(wxThePrintPaperDatabase->ConvertIdToName(papers_[i]));
        if (papers_[i] == current)
            paperList_->SetSelection(static_cast<int>(i));
    }
    if (paperList_->GetSelection() == wxNOT_FOUND) {
        // A paper of the print setup that the list lacks stays offered.
        paperList_->Append(wxThePrintPaperDatabase->ConvertIdToName(current));
        paperList_->SetSelection(static_cast<int>(paperList_->GetCount()) - 1);
    }
    sizeRow->Add(paperList_, 1);
    paperBox->Add(sizeRow, 0, wxEXPAND | wxALL, 6);
    auto* turnRow = new wxBoxSizer(wxHORIZONTAL);
    turnRow->Add(new wxStaticText(paperParent, wxID_ANY, platform::GbkToWx(kOrientation)), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    portrait_ = new wxRadioButton(paperParent, kPortraitId, platform::GbkToWx(kPortrait), wxDefaultPosition,
                                  wxDefaultSize, wxRB_GROUP);
    landscape_ = new wxRadioButton(paperParent, kLandscapeId, platform::GbkToWx(kLandscape));
    (paper.GetOrientation() == wxLANDSCAPE ? landscape_ : portrait_)->SetValue(true);
    turnRow->Add(portrait_, 0, wxRIGHT, 12);
    turnRow->Add(landscape_);
    paperBox->Add(turnRow, 0, wxALL, 6);

    auto* marginBox = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(kMarginGroup));
    wxWindow* marginParent = marginBox->GetStaticBox();
    auto* grid = new wxFlexGridSizer(4, 6, 8);
    const int values[] = {margins.left, margins.top, margins.right, margins.bottom};
    // Left and right on the first row, top and bottom on the second.
    for (const int side : {kLeft, kRight, kTop, kBottom}) {
        grid->Add(new wxStaticText(marginParent, wxID_ANY, platform::GbkToWx(kSideNames[side])), 0,
                  wxALIGN_CENTER_VERTICAL);
        // The toolkit sizes the box: its spin button needs room for the
        // digits and both arrows, and complains on every change when given
        // less.
        auto* box =
            new wxSpinCtrlDouble(marginParent, kFirstMarginId + side, wxEmptyString, wxDefaultPosition,
                                 wxDefaultSize, wxSP_ARROW_KEYS, Millimetres(kLeastMargin),
                                 Millimetres(kMostMargin), Millimetres(values[side]), 0.1);
        box->SetDigits(1);
        margins_[static_cast<std::size_t>(side)] = box;
        grid->Add(box);
    }
    marginBox->Add(grid, 0, wxALL, 6);

    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(kOk));
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, platform::GbkToWx(kCancel)));
    buttons->Realize();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(paperBox, 0, wxEXPAND | wxALL, 8);
    sizer->Add(marginBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
    CentreOnParent();
    // Enter presses 确定 from any control, the paper list and the margin
    // boxes included.
    platform::EnterPressesDefault(*this);
}

PageSetupDlg::Margins PageSetupDlg::GetMargins() const
{
    // The spin boxes hold the last text typed within their range: a margin
    // below the least one comes back as the least one.
    const auto value = [this](Side side) { return Hundredths(margins_[side]->GetValue()); };
    return Margins{value(kLeft), value(kTop), value(kRight), value(kBottom)};
}

wxPrintData PageSetupDlg::GetPrintData() const
{
    wxPrintData data = paper_;
    const int chosen = paperList_->GetSelection();
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < papers_.size())
        data.SetPaperId(papers_[static_cast<std::size_t>(chosen)]);
    data.SetOrientation(landscape_->GetValue() ? wxLANDSCAPE : wxPORTRAIT);
    return data;
}

} // namespace tools::gui

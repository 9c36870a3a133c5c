#include "screeneditor/gui/SysLibSetDlg.h"

#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/CSortListCtrl.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/stattext.h>

namespace vyra::gui {

namespace {

wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

} // namespace

CSysLibSetDlg::CSysLibSetDlg(wxWindow* parent, CDownloadSession& session, const CInternalLibraryFile& file)
    : wxDialog(parent, wxID_ANY, U("内部专用库设置")), session_(session), choice_(file, session)
{
    // The same small font as the download dialog that opens it.
    SetFont(GetFont().Smaller());
    SetClientSize(300, 250);
    notUsed_ = new wxRadioButton(this, kNotUsedRadio, U("不使用内部库"), wxPoint(15, 12), wxSize(120, 20),
                                 wxRB_GROUP);
    used_ = new wxRadioButton(this, kUsedRadio, U("使用内部库"), wxPoint(150, 12), wxSize(120, 20));
    list_ = new CSortListCtrl(this, wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    list_->SetId(kLibraryList);
    // Check boxes beside the rows, as the list has always shown them; what
    // is ticked there is not read.
    list_->EnableCheckBoxes();
    list_->FirstKeyChoosesFramedRow();
    list_->SetSize(15, 40, 270, 140);
    list_->SetColumns(InternalLibraryChoice::kColumns);
    new wxStaticText(this, wxID_ANY, U("注：在没有指导的情况下慎用内部库！"), wxPoint(15, 188),
                     wxSize(270, 16));
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kOk), wxPoint(115, 214), wxSize(70, 25));
    ok->SetDefault();

    for (const InternalLibraryRow& row : choice_.Rows())
        rowText_.push_back(list_->ColoursOfRow(list_->AddRow({row.version, row.name})).text);
    (choice_.Used() ? used_ : notUsed_)->SetValue(true);
    if (const int row = choice_.InitialRow(); row >= 0) {
        list_->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        list_->EnsureVisible(row);
    }
    EnableList(choice_.ListEnabled());

    Bind(wxEVT_RADIOBUTTON, &CSysLibSetDlg::OnRadio, this, kNotUsedRadio);
    Bind(wxEVT_RADIOBUTTON, &CSysLibSetDlg::OnRadio, this, kUsedRadio);
    Bind(wxEVT_BUTTON, &CSysLibSetDlg::OnOk, this, wxID_OK);
    // Without a cancel button the toolkit would take Escape and the close
    // box for 确定; both leave the choice as it was.
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
            Close();
        else
            event.Skip();
    });
    // Enter on a row or a radio button confirms, as on 确定 itself.
    platform::EnterPressesDefault(*this);
    platform::KeyboardStartsOnFirstControl(*this);
    CentreOnScreen();
}

void CSysLibSetDlg::OnRadio(wxCommandEvent&)
{
    choice_.SetUsed(used_->GetValue());
    EnableList(choice_.ListEnabled());
}

void CSysLibSetDlg::EnableList(bool enable)
{
    if (enable == list_->IsEnabled())
        return;
    // The list draws its rows alike enabled or not, the chosen one lit:
    // while no library is used its rows are greyed here and none is lit.
    // The chosen row is kept, and lit again once a library is used.
    if (!enable) {
        keptRow_ = SelectedRow();
        if (keptRow_ >= 0)
            list_->SetItemState(keptRow_, 0, wxLIST_STATE_SELECTED);
    }
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    for (long row = 0; row < list_->GetItemCount(); ++row)
        list_->SetItemTextColour(row, enable ? rowText_[static_cast<std::size_t>(row)] : grey);
    list_->Enable(enable);
    if (enable && keptRow_ >= 0) {
        list_->SetItemState(keptRow_, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        keptRow_ = -1;
    }
}

long CSysLibSetDlg::SelectedRow() const
{
    if (!list_->IsEnabled())
        return keptRow_;
    return list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CSysLibSetDlg::OnOk(wxCommandEvent&)
{
    choice_.SetUsed(used_->GetValue());
    choice_.Confirm(session_, static_cast<int>(SelectedRow()));
    EndModal(wxID_OK);
}

} // namespace vyra::gui

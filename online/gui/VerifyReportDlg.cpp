/*
 * Shows a finished list of mismatches and compares nothing itself. Entries are appended in the
 * order of mismatches_, so a list index is also the index into that vector, and both list handlers
 * rely on this. Selecting an entry fills the two read-only fields; a double-click hands its
 * project line to the caller's callback and leaves the dialog open.
 */
#include "online/gui/VerifyReportDlg.h"

#include "online/CommProgressTexts.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>

namespace online {

namespace {

// The line texts end in a blank that is not shown.
wxString WithoutLastCharacter(const std::string& text)
{
    // Cuts one byte before the GBK conversion, which fits a single-byte blank: the 6 bytes of "LD
    // X0 " become "LD X0". A text ending in a double-byte character would lose half of it.
    return platform::GbkToWx(text.empty() ? text : text.substr(0, text.size() - 1));
}

} // namespace

CVerifyReportDlg::CVerifyReportDlg(wxWindow* parent, std::vector<VerifyMismatch> mismatches,
                                   ShowLine showLine)
    : wxDialog(parent, 337, platform::GbkToWx(texts::kReportCaption)), mismatches_(std::move(mismatches)),
      showLine_(std::move(showLine))
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, platform::GbkToWx(texts::kReportListLabel)), 0, wxBOTTOM, 4);
    list_ = new wxListBox(this, kListId, wxDefaultPosition, wxSize(180, 220));
    // Reads the member, since the parameter of nearly the same name has been moved from.
    for (const VerifyMismatch& m : mismatches_) {
        char entry[32];
        // The cast gives the variadic call a plain int, and the size limits an entry to 31
        // characters.
        std::snprintf(entry, sizeof entry, texts::kReportEntry, static_cast<int>(m.step));
        list_->Append(entry);
    }
    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { ShowEntry(e.GetSelection()); });
    list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& e) { JumpTo(e.GetSelection()); });
    left->Add(list_, 1, wxEXPAND);
    // The hint is shown whole: the column widens to it.
    left->Add(new wxStaticText(this, wxID_ANY, platform::GbkToWx(texts::kReportJumpHint)), 0, wxTOP, 4);
    sizer->Add(left, 0, wxEXPAND | wxALL, 8);

    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kReportGroup));
    // Controls inside the group take the static box as their parent, not the dialog.
    wxWindow* box = group->GetStaticBox();
    // The group's frame gives its contents no space of its own on every
    // toolkit: each control keeps the same distance from both sides.
    constexpr int kInset = 6;
    group->Add(new wxStaticText(box, wxID_ANY, texts::kReportPc), 0, wxTOP | wxLEFT | wxRIGHT, kInset);
    pcText_ =
        new wxTextCtrl(box, kPcTextId, wxEmptyString, wxDefaultPosition, wxSize(260, -1), wxTE_READONLY);
    group->Add(pcText_, 0, wxEXPAND | wxLEFT | wxRIGHT, kInset);
    group->AddSpacer(8);
    group->Add(new wxStaticText(box, wxID_ANY, texts::kReportPlc), 0, wxLEFT | wxRIGHT, kInset);
    plcText_ =
        new wxTextCtrl(box, kPlcTextId, wxEmptyString, wxDefaultPosition, wxSize(260, -1), wxTE_READONLY);
    group->Add(plcText_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kInset);
    right->Add(group, 0, wxEXPAND);
    right->AddStretchSpacer();
    // No handler is bound: wxDialog closes on wxID_CANCEL by itself, and Escape acts as this
    // button.
    right->Add(new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kReportClose)), 0,
               wxALIGN_RIGHT | wxTOP, 8);
    sizer->Add(right, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(sizer);
    CentreOnParent();

    if (!mismatches_.empty()) {
        // SetSelection sends no event, so the first pair has to be shown by hand. With no
        // mismatches both fields stay empty.
        list_->SetSelection(0);
        ShowEntry(0);
    }
    // The keyboard starts on the list, where the arrows show the other
    // mismatches.
    list_->SetFocus();
}

void CVerifyReportDlg::ShowEntry(int entry)
{
    // The list reports -1 when nothing is selected. With 3 mismatches, entries 0 to 2 pass;
    // otherwise the fields keep their text.
    if (entry < 0 || static_cast<std::size_t>(entry) >= mismatches_.size())
        return;
    const VerifyMismatch& m = mismatches_[static_cast<std::size_t>(entry)];
    pcText_->SetValue(WithoutLastCharacter(m.pcText));
    plcText_->SetValue(WithoutLastCharacter(m.plcText));
}

void CVerifyReportDlg::JumpTo(int entry)
{
    // An empty callback is allowed and makes the double-click do nothing; calling it would throw.
    if (entry < 0 || static_cast<std::size_t>(entry) >= mismatches_.size() || !showLine_)
        return;
    // The list shows the step, but the callback gets the project line, which is a separate number.
    showLine_(mismatches_[static_cast<std::size_t>(entry)].line);
}

} // namespace online

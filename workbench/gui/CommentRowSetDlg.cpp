/*
 * Lets the user pick two row counts from radio groups and writes them back to the shared
 * LadixSettings. RowGroup builds a group and checks the button of the current count, and Chosen
 * reads the count back from the same array. Nothing reaches the settings before Store(), so Cancel
 * needs no undo. The dialog keeps a reference to the settings, which must outlive it.
 */
#include "workbench/gui/CommentRowSetDlg.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxText.h"
#include "workbench/EditTexts.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace workbench::gui {

namespace {

// RowGroup indexes this by button, so a group can have at most four; the device group uses the
// first three.
constexpr std::array<const char*, 4> kRowTexts{edittexts::kRows1, edittexts::kRows2, edittexts::kRows3,
                                               edittexts::kRows4};

// One group: the label and a radio button per row count.
template <std::size_t N>
wxSizer* RowGroup(wxWindow* parent, const char* title, int firstId, std::array<wxRadioButton*, N>& radios,
                  int chosen)
{
    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, parent, platform::GbkToWx(title));
    group->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, platform::GbkToWx(edittexts::kShownRows)), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 4);
    for (std::size_t i = 0; i < N; ++i) {
        // wxRB_GROUP on the first button starts a new group; without it the output radios would
        // join the device radios, and a choice in one would clear the other.
        radios[i] = new wxRadioButton(group->GetStaticBox(), firstId + static_cast<int>(i),
                                      platform::GbkToWx(kRowTexts[i]), wxDefaultPosition, wxDefaultSize,
                                      i == 0 ? wxRB_GROUP : 0);
        group->Add(radios[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    }
    // Counts are 1-based and indexes 0-based. The clamp keeps a stored value outside the range
    // from indexing past the array: with N = 3, a 0 checks button 0 and a 7 checks button 2.
    radios[static_cast<std::size_t>(std::clamp(chosen, 1, static_cast<int>(N)) - 1)]->SetValue(true);
    return group;
}

// The reverse of RowGroup's selection: button index 2 gives 3 rows. With no button set it falls
// back to 1.
template <std::size_t N>
int Chosen(const std::array<wxRadioButton*, N>& radios)
{
    for (std::size_t i = 0; i < N; ++i)
        if (radios[i]->GetValue())
            return static_cast<int>(i) + 1;
    return 1;
}

} // namespace

CCommentRowSetDlg::CCommentRowSetDlg(wxWindow* parent, LadixSettings& settings)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(edittexts::kCommentRowsCaption)), settings_(settings)
{
    auto* groups = new wxBoxSizer(wxVERTICAL);
    groups->Add(RowGroup(this, edittexts::kDeviceCommentGroup, kFirstDeviceRadio, device_,
                         settings.GetDeviceCommentRows()),
                0, wxALL | wxEXPAND, 6);
    groups->Add(RowGroup(this, edittexts::kOutputCommentGroup, kFirstOutputRadio, output_,
                         settings.GetOutputCommentRows()),
                0, wxALL | wxEXPAND, 6);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(edittexts::kOk));
    ok->SetDefault();
    // Store() runs before EndModal, so the settings are already changed when ShowModal returns to
    // the caller.
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        Store();
        EndModal(wxID_OK);
    });
    buttons->Add(ok, 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, platform::GbkToWx(edittexts::kCancel)), 0, wxALL, 4);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(groups, 1, wxALL, 4);
    top->Add(buttons, 0, wxALL, 8);
    SetSizerAndFit(top);
    // The keyboard starts in the first group, on the row count chosen.
    device_[static_cast<std::size_t>(Chosen(device_) - 1)]->SetFocus();
    // Enter there is the dialog's OK, at once, so that keys typed on after
    // it reach the view.
    platform::EnterPressesDefault(*this);
    CentreOnParent();
}

void CCommentRowSetDlg::Store()
{
    settings_.SetDeviceCommentRows(static_cast<std::uint8_t>(Chosen(device_)));
    settings_.SetOutputCommentRows(static_cast<std::uint8_t>(Chosen(output_)));
}

} // namespace workbench::gui

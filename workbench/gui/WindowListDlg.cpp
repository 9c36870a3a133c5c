/*
 * Shows the state of a WindowList in a list box and passes each choice and button click on to it.
 * Rows travel as indexes: the list box row is the index that the WindowList is given and hands
 * back. After an action the dialog either ends, when the WindowList answers kEnd, or reads the
 * state again. The modal result is wxID_OK only after an activation.
 */
#include "workbench/gui/WindowListDlg.h"

#include "platform/wx/WxText.h"
#include "workbench/DocumentToolTexts.h"
#include "workbench/WindowListTexts.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace workbench::gui {

namespace {

constexpr int kListWidth = 260;
constexpr int kListHeight = 160;

} // namespace

WindowListDlg::WindowListDlg(wxWindow* parent, WindowListHost& host)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(texts::kWindowListCaption)), list_(host)
{
    frames_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(kListWidth, kListHeight), 0, nullptr,
                            wxLB_EXTENDED);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, platform::GbkToWx(texts::kWindowListLabel)), 0, wxBOTTOM, 4);
    left->Add(frames_, 1, wxEXPAND);

    activate_ = new wxButton(this, wxID_ANY, platform::GbkToWx(texts::kWindowListActivate));
    save_ = new wxButton(this, wxID_ANY, platform::GbkToWx(texts::kWindowListSave));
    closeFrames_ = new wxButton(this, wxID_ANY, platform::GbkToWx(texts::kWindowListClose));
    // Escape closes the dialog as this button does.
    close_ = new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kClose));
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    // These three act on the chosen frames; the spacer below sets the button that closes the
    // dialog apart from them.
    for (wxButton* button : {activate_, save_, closeFrames_})
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 4);
    buttons->AddSpacer(12);
    buttons->Add(close_, 0, wxEXPAND);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 1, wxEXPAND | wxALL, 10);
    top->Add(buttons, 0, wxTOP | wxBOTTOM | wxRIGHT, 10);
    SetSizerAndFit(top);

    frames_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnChoice(); });
    activate_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnActivate(); });
    save_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave(); });
    closeFrames_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCloseFrames(); });
    // Comes after all controls exist, because ShowFrames also fills the list box and enables the
    // buttons.
    ShowFrames();
    frames_->SetFocus();
    CentreOnParent();
}

void WindowListDlg::ShowFrames()
{
    // The rows are rebuilt from nothing so that row i stays frame i after a frame has gone.
    frames_->Clear();
    for (const WindowListHost::Frame& frame : list_.Frames())
        frames_->Append(platform::GbkToWx(frame.title));
    // In an extended-selection list box each SetSelection adds a row to the selection, and it
    // sends no wxEVT_LISTBOX, so OnChoice does not run from here.
    for (std::size_t row : list_.Chosen())
        frames_->SetSelection(static_cast<int>(row));
    ShowButtons();
}

void WindowListDlg::ShowButtons()
{
    const WindowList::Buttons buttons = list_.GetButtons();
    activate_->Enable(buttons.activate);
    save_->Enable(buttons.save);
    closeFrames_->Enable(buttons.close);
}

void WindowListDlg::OnChoice()
{
    // With nothing selected the array stays empty, and the empty choice is passed on too, so the
    // buttons follow a deselection.
    wxArrayInt rows;
    frames_->GetSelections(rows);
    std::vector<std::size_t> chosen;
    for (int row : rows)
        chosen.push_back(static_cast<std::size_t>(row));
    list_.Choose(chosen);
    ShowButtons();
}

void WindowListDlg::OnActivate()
{
    if (list_.Activate() == WindowList::After::kEnd)
        EndModal(wxID_OK);
}

void WindowListDlg::OnSave()
{
    // Only the buttons are read again; the rows and the selection stay as they are.
    list_.Save();
    ShowButtons();
}

void WindowListDlg::OnCloseFrames()
{
    if (list_.Close() == WindowList::After::kEnd) {
        // The dialog is ending, so the rows are not refilled. Closing the last frame counts as a
        // cancel, unlike an activation.
        EndModal(wxID_CANCEL);
        return;
    }
    ShowFrames();
}

} // namespace workbench::gui

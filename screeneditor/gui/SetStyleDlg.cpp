/*
 * Lets the user take a BMP file as a style's picture. The SetStyleChoice does the work: a picked
 * path goes to TakeFile, after which the OK button and the preview pane are brought up to date
 * from it. exchange_ is written when the dialog ends, from Finish() on OK and from Original() on
 * Cancel.
 */
#include "screeneditor/gui/SetStyleDlg.h"

#include "screeneditor/StyleTexts.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/StylePreviewCtrl.h"

#include "platform/wx/WxFileDialog.h"
#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/statbox.h>
#include <wx/utils.h>

namespace vyra::gui {

// choice_ copies the text before exchange_ moves it away. That rests on choice_ being declared
// first in the class, as members are initialised in declaration order. The title comes from
// choice_, which doesn't exist yet when the wxDialog base is built, so it is set in the body.
CSetStyleDlg::CSetStyleDlg(wxWindow* parent, std::string exchange)
    : wxDialog(parent, wxID_ANY, wxEmptyString), choice_(exchange), exchange_(std::move(exchange))
{
    SetTitle(platform::GbkToWx(choice_.Title()));
    // The original's controls sit at fixed pixel places in a small font; the
    // same places need the toolkit's smaller one.
    SetFont(GetFont().Smaller());
    SetClientSize(200, 240);
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(texts::kStylePreviewGroup), wxPoint(26, 6),
                    wxSize(148, 152));
    pane_ = new CStylePreviewCtrl(this, choice_.Preview());
    new wxButton(this, kChooseBitmapId, platform::GbkToWx(texts::kChooseBitmap), wxPoint(68, 165),
                 wxSize(65, 25));
    ok_ = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kOk), wxPoint(25, 200), wxSize(65, 25));
    new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kCancel), wxPoint(110, 200), wxSize(65, 25));
    ok_->Enable(choice_.OkEnabled());
    Bind(wxEVT_BUTTON, &CSetStyleDlg::OnChooseBitmap, this, kChooseBitmapId);
    Bind(wxEVT_BUTTON, &CSetStyleDlg::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CSetStyleDlg::OnCancel, this, wxID_CANCEL);
    platform::KeyboardStartsOnFirstControl(*this);
    CentreOnScreen();
}

std::optional<std::string> CSetStyleDlg::AskBmpPath()
{
    if (prompt_)
        return prompt_();
    // Starts by the picture taken last in this dialog.
    return platform::AskFileToOpen(
        this, texts::kLoadBmpTitle, {"Vyra style bitmaps", bitmapFile_}, texts::kBmpPattern,
        platform::FileWildcard(texts::kBmpFilterText, texts::kBmpPattern), wxFD_FILE_MUST_EXIST);
}

void CSetStyleDlg::OnChooseBitmap(wxCommandEvent&)
{
    const std::optional<std::string> path = AskBmpPath();
    if (!path)
        return;
    bool beep = false;
    const BmpConverter::Result result = choice_.TakeFile(*path, beep);
    // A refused file leaves early: bitmapFile_ keeps the last picture that was taken, and the
    // button and pane stay as they were.
    if (result != BmpConverter::Result::kOk) {
        platform::ShowMessageBox(this, BmpConverter::Message(result), "Vyra", wxOK | wxICON_WARNING);
        return;
    }
    bitmapFile_ = *path;
    if (beep)
        wxBell();
    ok_->Enable(choice_.OkEnabled());
    pane_->Refresh(false);
}

void CSetStyleDlg::OnOk(wxCommandEvent&)
{
    exchange_ = choice_.Finish();
    EndModal(wxID_OK);
}

// wxDialog turns Escape and the close box into a click on the Cancel button, so they end here too.
void CSetStyleDlg::OnCancel(wxCommandEvent&)
{
    exchange_ = choice_.Original();
    EndModal(wxID_CANCEL);
}

} // namespace vyra::gui

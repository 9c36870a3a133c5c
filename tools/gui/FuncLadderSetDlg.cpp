#include "tools/gui/FuncLadderSetDlg.h"

#include "tools/ToolTexts.h"
#include "tools/gui/FuncLadderSetADlg.h"
#include "tools/gui/FuncLadderSetBDlg.h"

#include "platform/wx/WxFileDialog.h"
#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/imaglist.h>
#include <wx/listbook.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace tools::gui {

namespace {

constexpr int kIconSize = 32;

// The page icons, drawn: a rung for the ladder settings, a sliders panel for
// the plug-in's parameters. White is the background.
wxBitmap PageIcon(int page)
{
    wxBitmap bitmap(kIconSize, kIconSize);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(wxColour(0, 0, 128), 2));
    if (page == 0) {
        dc.DrawLine(4, 2, 4, 30);
        dc.DrawLine(28, 2, 28, 30);
        dc.DrawLine(4, 16, 12, 16);
        dc.DrawLine(12, 10, 12, 22);
        dc.DrawLine(17, 10, 17, 22);
        dc.DrawLine(17, 16, 28, 16);
    } else {
        for (int i = 0; i < 3; ++i) {
            const int y = 7 + i * 9;
            dc.DrawLine(4, y, 28, y);
            dc.SetBrush(wxBrush(wxColour(0, 128, 192)));
            dc.DrawRectangle(8 + i * 7, y - 3, 6, 7);
        }
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// The page list draws the current page chosen whether it holds the keyboard
// or not, and the dashed frame round it only a shade brighter when it does:
// a person could not tell that the arrows would turn the page. While the
// list holds the keyboard the current page is framed in the colour of
// chosen things, as the preview beside it is.
void FramesTheKeyboardPage(wxListView& list)
{
    // The list draws its items, and takes the keyboard, in the window its
    // scrolling moves.
    wxWindow* items = list.GetTargetWindow();
    platform::FramesTheKeyboard(*items);
    auto painting = std::make_shared<bool>(false);
    items->Bind(wxEVT_PAINT, [&list, items, painting](wxPaintEvent& event) {
        if (*painting) {
            event.Skip();
            return;
        }
        // The list's own drawing first, then the frame over it.
        *painting = true;
        items->GetEventHandler()->ProcessEvent(event);
        *painting = false;
        const long page = list.GetFirstSelected();
        wxRect frame;
        wxRect label;
        if (!items->HasFocus() || page < 0 || !list.GetItemRect(page, frame, wxLIST_RECT_BOUNDS) ||
            !list.GetItemRect(page, label, wxLIST_RECT_LABEL))
            return;
        // A label wider than the icon reaches out of the item's bounds.
        frame.Union(label);
        frame.Offset(items->ScreenToClient(list.ClientToScreen(wxPoint(0, 0))));
        wxPaintDC dc(items);
        platform::DrawKeyboardFrame(*items, dc, frame);
    });
}

} // namespace

CFuncLadderSetDlg::CFuncLadderSetDlg(wxWindow* parent, model::CLadixDoc& doc, const std::string& blockName,
                                     const std::string& libraryFile, const std::string& libraryPath,
                                     Host host)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(blockName), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      host_(std::move(host))
{
    if (library_.Bind(libraryPath) != LadderBlockLibrary::BindResult::kBound) {
        platform::ShowMessageBox(parent, texts::kLibraryFailed, "Ladix", wxOK | wxICON_INFORMATION);
        return;
    }
    setup_ = std::make_unique<FuncLadderSetup>(doc, library_, *this, blockName, libraryFile);
    BuildPages();
    BuildButtons();
    SetMinSize(wxSize(760, 560));
    Fit();
    CentreOnParent();
    // The sheet opens as its first page comes forward: the keyboard goes
    // where that page hands it on from its first field, the preview.
    pageA_->Preview()->SetFocus();
}

CFuncLadderSetDlg::~CFuncLadderSetDlg()
{
    // The plug-in's window and its handlers are code of the library: they go
    // before the library does.
    if (pageB_ != nullptr)
        pageB_->DestroyChildren();
}

void CFuncLadderSetDlg::BuildPages()
{
    book_ = new wxListbook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLB_LEFT);
    auto* images = new wxImageList(kIconSize, kIconSize);
    images->Add(PageIcon(0), *wxWHITE);
    images->Add(PageIcon(1), *wxWHITE);
    book_->AssignImageList(images);
    pageA_ = new CFuncLadderSetADlg(book_, setup_->Page());
    pageB_ = new CFuncLadderSetBDlg(book_, library_);
    book_->AddPage(pageA_, platform::GbkToWx(texts::kPageLadder), true, 0);
    book_->AddPage(pageB_, platform::GbkToWx(texts::kPageFunction), false, 1);
    book_->GetListView()->SetMinSize(wxSize(kBarWidth, -1));
    FramesTheKeyboardPage(*book_->GetListView());
    book_->Bind(wxEVT_LISTBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        if (event.GetEventObject() == book_)
            OnPageChanged();
        event.Skip();
    });
}

void CFuncLadderSetDlg::BuildButtons()
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kDeviceQueryId, platform::GbkToWx(texts::kDeviceQuery), wxDefaultPosition,
                              wxSize(90, 22)),
                 0, wxLEFT, 6);
    comments_ = new wxCheckBox(this, kCommentsId, platform::GbkToWx(texts::kMakeComments));
    comments_->SetValue(setup_->MakesComments());
    buttons->Add(comments_, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 16);
    buttons->AddStretchSpacer();
    buttons->Add(
        new wxButton(this, kSaveId, platform::GbkToWx(texts::kSaveConfig), wxDefaultPosition, wxSize(70, 22)),
        0, wxRIGHT, 6);
    buttons->Add(
        new wxButton(this, kLoadId, platform::GbkToWx(texts::kLoadConfig), wxDefaultPosition, wxSize(70, 22)),
        0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, kAddId, platform::GbkToWx(texts::kAddToProject), wxDefaultPosition,
                              wxSize(90, 22)),
                 0, wxRIGHT, 6);
    buttons->Add(
        new wxButton(this, kCloseId, platform::GbkToWx(texts::kClose), wxDefaultPosition, wxSize(50, 22)), 0,
        wxRIGHT, 6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(book_, 1, wxEXPAND | wxALL, 6);
    sizer->Add(buttons, 0, wxEXPAND | wxBOTTOM, 6);
    SetSizer(sizer);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { host_.deviceQuery(); }, kDeviceQueryId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave(); }, kSaveId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLoad(); }, kLoadId);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            pageA_->TakeOpenEdit();
            setup_->SetMakesComments(comments_->GetValue());
            setup_->Add();
        },
        kAddId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { CloseSheet(); }, kCloseId);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseSheet(); });
}

void CFuncLadderSetDlg::OnPageChanged()
{
    if (book_->GetSelection() == 0)
        pageA_->Activated();
    else
        pageB_->Start();
}

std::optional<std::string> CFuncLadderSetDlg::AskPath(bool save)
{
    if (prompt_)
        return prompt_(save);
    // Both start by the settings file this sheet saved or loaded last, and
    // belong to the sheet: once closed, the keyboard comes back to it.
    const platform::FileDialogPlace place{"functional ladder settings", settingsFile_};
    if (save)
        return platform::AskFileToSave(this, texts::kSaveTitle, place, "*.DAT",
                                       platform::FileWildcard("*.DAT", "*.DAT"), &LadderBlockFile::SavePath);
    return platform::AskFileToOpen(this, texts::kLoadTitle, place, "*.DAT",
                                   platform::FileWildcard("DAT Files (*.dat)", "*.dat"),
                                   wxFD_FILE_MUST_EXIST);
}

void CFuncLadderSetDlg::OnSave()
{
    pageA_->TakeOpenEdit();
    // The settings are checked before a name is asked for.
    if (!setup_->CheckSettings())
        return;
    if (const auto path = AskPath(true); path && setup_->SaveConfig(*path))
        settingsFile_ = LadderBlockFile::SavePath(*path);
}

void CFuncLadderSetDlg::OnLoad()
{
    // An edit left open would otherwise close after the load and put its
    // text over the loaded device.
    pageA_->TakeOpenEdit();
    if (const auto path = AskPath(false); path && setup_->LoadConfig(*path)) {
        settingsFile_ = *path;
        pageA_->FillControls();
    }
}

void CFuncLadderSetDlg::ShowInfo(const std::string& text, const std::string& caption)
{
    platform::ShowMessageBox(this, text, caption, wxOK | wxICON_INFORMATION);
}

bool CFuncLadderSetDlg::AskYesNo(const std::string& text)
{
    return platform::ShowMessageBox(this, text, "Ladix", wxYES_NO | wxICON_QUESTION) == wxYES;
}

bool CFuncLadderSetDlg::IsPageActive(Page page) const
{
    return book_->GetSelection() == static_cast<int>(page);
}

void CFuncLadderSetDlg::ActivatePage(Page page)
{
    book_->ChangeSelection(static_cast<std::size_t>(page));
    OnPageChanged();
}

void CFuncLadderSetDlg::FocusLadderField(int field)
{
    pageA_->FocusField(static_cast<LadderSettingsPage::Field>(field));
}

void CFuncLadderSetDlg::CloseSheet()
{
    if (pageA_ != nullptr)
        pageA_->StopPreview();
    Hide();
    Destroy();
}

CFuncLadderSetDlg::Hold::~Hold()
{
    if (sheet_)
        sheet_->CloseSheet();
}

void CFuncLadderSetDlg::Hold::Hide()
{
    if (sheet_)
        sheet_->Hide();
}

void CFuncLadderSetDlg::Hold::CloseSheet()
{
    if (sheet_)
        sheet_->CloseSheet();
}

} // namespace tools::gui

/*
 * Treats the engine's print options as a copy-in, copy-out session: the constructor loads both
 * pages from them, and closing by any way but Esc writes them back. A print or preview request
 * first has the visible page's step range checked, then turned into lines, and for the ladder into
 * blocks, before the options are stored and the dialog ends. pageIndex_ ties these steps together,
 * since it picks both the page to check and the kind to print. Callers must read GetAction for the
 * outcome, because a plain close also returns wxID_OK.
 */
#include "tools/gui/ProPrintDlg.h"

#include "model/LadixDoc.h"
#include "platform/wx/WxText.h"
#include "tools/PrintRange.h"
#include "tools/gui/PageSetupDlg.h"
#include "tools/gui/ProPrintInsListDlg.h"
#include "tools/gui/ProPrintLadderDlg.h"

#include <wx/button.h>
#include <wx/cmndata.h>
#include <wx/notebook.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace tools::gui {

namespace {

// The captions below are GBK bytes. wx would read a bare char pointer in the locale's encoding, so
// they are converted here first.
wxString T(const char* gbk)
{
    return platform::GbkToWx(gbk);
}

const char* const kCaption = "\xb9\xa4\xb3\xcc\xb4\xf2\xd3\xa1"; // project print
const char* const kLadderTab = "\xcc\xdd\xd0\xce\xcd\xbc";
const char* const kListTab = "\xd6\xb8\xc1\xee\xb1\xed";
const char* const kPrintSetup = "\xb4\xf2\xd3\xa1\xc9\xe8\xd6\xc3";
const char* const kPageSetup = "\xd2\xb3\xc3\xe6\xc9\xe8\xd6\xc3";
const char* const kPrint = "\xb4\xf2\xd3\xa1";
const char* const kPreview = "\xb4\xf2\xd3\xa1\xd4\xa4\xc0\xc0";
const char* const kClose = "\xb9\xd8\xb1\xd5";

// These must follow the order of the AddPage calls, because they are compared with the notebook's
// own selection index.
constexpr int kLadderIndex = 0;
constexpr int kListIndex = 1;

} // namespace

// The Context is held by value, but its doc, engine, setup and margins are references, so those
// objects must outlive the dialog.
CProPrintDlg::CProPrintDlg(wxWindow* parent, Context context)
    : wxDialog(parent, wxID_ANY, T(kCaption)), context_(std::move(context))
{
    tabs_ = new wxNotebook(this, print_id::kTabs);
    ladder_ = new CProPrintLadderDlg(tabs_);
    insList_ = new CProPrintInsListDlg(tabs_);
    tabs_->AddPage(ladder_, T(kLadderTab));
    tabs_->AddPage(insList_, T(kListTab));
    CPrintEngine& engine = context_.engine;
    // Any kind other than kPrintInsList opens the ladder page. The index is set by hand because
    // the page-change handler is bound further down and misses the SetSelection below.
    pageIndex_ = engine.printKind == CPrintEngine::kPrintInsList ? kListIndex : kLadderIndex;
    tabs_->SetSelection(static_cast<std::size_t>(pageIndex_));
    ladder_->Load(engine.ladder);
    insList_->Load(engine.insList);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const std::pair<int, const char*> kButtons[] = {{print_id::kPrintSetup, kPrintSetup},
                                                    {print_id::kPageSetup, kPageSetup},
                                                    {print_id::kPrint, kPrint},
                                                    {print_id::kPreview, kPreview},
                                                    {wxID_OK, kClose}};
    for (const auto& [id, text] : kButtons) {
        auto* button = new wxButton(this, id, T(text));
        // Enter does what the dialog's OK identifier does: "关闭" stores the
        // options and closes, as its close box does.
        if (id == wxID_OK) {
            button->SetDefault();
        }
        buttons->Add(button, 0, wxALL, 4);
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(tabs_, 1, wxEXPAND | wxALL, 6);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(top);
    CentreOnParent();

    tabs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        pageIndex_ = event.GetSelection() == kListIndex ? kListIndex : kLadderIndex;
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrintSetup(); }, print_id::kPrintSetup);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnPageSetup(); }, print_id::kPageSetup);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrintOrPreview(Action::kPrint); }, print_id::kPrint);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrintOrPreview(Action::kPreview); }, print_id::kPreview);
    // The event is not skipped, so wxDialog's own OK handling does not run and Finish alone ends
    // the dialog.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            StoreOptions();
            Finish(wxID_OK);
        },
        wxID_OK);
    // The close box stores the options as "关闭" does; Esc leaves them.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        StoreOptions();
        Finish(wxID_OK);
    });
    // The hook sees a key before the focused control does. Esc ends without StoreOptions, so the
    // engine keeps its earlier options; other keys must be skipped on, or the step edits would
    // receive no typing.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE) {
            Finish(wxID_CANCEL);
            return;
        }
        event.Skip();
    });
    // The keyboard starts on the tabs, the dialog's first control.
    tabs_->SetFocus();
}

std::uint8_t CProPrintDlg::GetKind() const
{
    return pageIndex_ == kListIndex ? CPrintEngine::kPrintInsList : CPrintEngine::kPrintLadder;
}

// EndModal is valid only while a modal loop runs. Shown modeless, the dialog is just hidden and
// the code is dropped.
void CProPrintDlg::Finish(int code)
{
    if (IsModal()) {
        EndModal(code);
    } else {
        Hide();
    }
}

// Copies from both pages, so edits on the hidden tab are kept too. It does not end the dialog; the
// handlers call Finish after it.
void CProPrintDlg::StoreOptions()
{
    CPrintEngine& engine = context_.engine;
    engine.printKind = GetKind();
    ladder_->Take(engine.ladder);
    insList_->Take(engine.insList);
}

// Checks the visible page alone, against the program's used steps. On refusal the dialog stays
// open with the keyboard in the field at fault.
bool CProPrintDlg::CheckStepRange(StepRange& range)
{
    ProPrintPage& page = pageIndex_ == kListIndex ? *insList_ : *ladder_;
    const StepRangeResult result = PrintRange::Check(page.RangeMode(), page.StartText(), page.EndText(),
                                                     context_.doc.GetProgram().GetUsedSteps(), range);
    if (result == StepRangeResult::kOk) {
        return true;
    }
    if (context_.showInfo) {
        context_.showInfo(PrintRange::Message(result));
    }
    if (PrintRange::FocusOf(result) == PrintRange::Field::kStart) {
        // Selecting the whole start text lets the next typing replace it; the end edit just gets
        // the focus.
        page.StartEdit().SetFocus();
        page.StartEdit().SelectAll();
    } else {
        page.EndEdit().SetFocus();
    }
    return false;
}

// Narrows steps to program lines, then for the ladder to blocks. The engine receives either a
// block pair or a line pair, depending on GetKind; false means the range gave nothing to print.
bool CProPrintDlg::ResolveRange(const StepRange& range)
{
    CPrintEngine& engine = context_.engine;
    LineRange lines;
    if (!PrintRange::Lines(context_.doc.GetProgram(), range, lines)) {
        return false;
    }
    if (GetKind() == CPrintEngine::kPrintLadder) {
        return PrintRange::Blocks(context_.doc.GetLadderModel(), lines, engine.firstBlock, engine.lastBlock);
    }
    engine.firstLine = lines.first;
    engine.lastLine = lines.last;
    return true;
}

// The check comes before anything is stored, so a refused range leaves the engine's options as
// they were.
void CProPrintDlg::OnPrintOrPreview(Action action)
{
    StepRange range;
    if (!CheckStepRange(range)) {
        return;
    }
    // A range with nothing to print closes the dialog like "关闭".
    action_ = ResolveRange(range) ? action : Action::kNone;
    StoreOptions();
    Finish(wxID_OK);
}

void CProPrintDlg::OnPrintSetup()
{
    wxPrintDialogData data(context_.setup.GetPrintData());
    wxPrintDialog dialog(this, &data);
    if (dialog.ShowModal() == wxID_OK) {
        // This goes straight into the application's setup, so a later Esc in this dialog does not
        // undo it.
        context_.setup.SetPrintData(dialog.GetPrintDialogData().GetPrintData());
    }
}

// Margins are scaled by ten each way: 254 goes in as 2540 and returns as 254. Cancelling leaves
// both the margins and the print data untouched.
void CProPrintDlg::OnPageSetup()
{
    // The application keeps tenths of a millimetre; the page setup counts
    // hundredths.
    PageMargins& m = context_.margins;
    PageSetupDlg dialog(this, context_.setup.GetPrintData(),
                        PageSetupDlg::Margins{m.left * 10, m.top * 10, m.right * 10, m.bottom * 10});
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    const PageSetupDlg::Margins chosen = dialog.GetMargins();
    m.left = chosen.left / 10;
    m.top = chosen.top / 10;
    m.right = chosen.right / 10;
    m.bottom = chosen.bottom / 10;
    context_.setup.SetPrintData(dialog.GetPrintData());
}

} // namespace tools::gui

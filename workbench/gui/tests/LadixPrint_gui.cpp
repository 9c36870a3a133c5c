// The print command of Ladix from end to end: the print dialog run modally
// by the frame once a printer was chosen, the preview of the program form it
// chose shown from that form's view, and the preview closed with the
// project.

#include "model/CommandStateTable.h"
#include "model/LadixDoc.h"
#include "tools/PrintEngine.h"
#include "tools/gui/ProPrintDlg.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <gtest/gtest.h>

#include <wx/notebook.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>

namespace workbench::gui {
namespace {

using guitest::LadixGuiTest;
using std::chrono::milliseconds;

wxPreviewFrame* OpenPreview()
{
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* frame = dynamic_cast<wxPreviewFrame*>(window); frame != nullptr && frame->IsShown())
            return frame;
    }
    return nullptr;
}

TEST_F(LadixGuiTest, ThePrintCommandPreviewsTheChosenFormFromItsView)
{
    hook_->onNewProject = nullptr;
    Command(cmd::kNewProject);
    ASSERT_NE(Frame()->ActiveDoc(), nullptr);
    EXPECT_TRUE(UpdateOf(cmd::kPrint).GetEnabled());
    auto* engine = dynamic_cast<tools::CPrintEngine*>(Frame()->ActiveDoc()->GetPrintEngine());
    ASSERT_NE(engine, nullptr);

    // The printer is chosen once for the run; the print dialog follows.
    hook_->onOther = [](wxDialog& dialog) {
        return dynamic_cast<wxPageSetupDialogBase*>(&dialog) != nullptr ? wxID_OK : wxID_CANCEL;
    };
    Command(cmd::kPrintSetup);
    hook_->onOther = nullptr;
    ASSERT_TRUE(Frame()->Commands().IsPrinterChosen());
    int printDialogs = 0;
    hook_->whileShown = [&](wxDialog* dialog) {
        auto* print = dynamic_cast<tools::gui::CProPrintDlg*>(dialog);
        ASSERT_NE(print, nullptr);
        ++printDialogs;
        Screenshot(*print, "ladix-print-dialog");
        print->Tabs().SetSelection(1);
        wxCommandEvent click(wxEVT_BUTTON, tools::gui::print_id::kPreview);
        print->GetEventHandler()->ProcessEvent(click);
    };
    Command(cmd::kPrint);
    hook_->whileShown = nullptr;
    EXPECT_EQ(printDialogs, 1);

    // The instruction list was chosen: its view is shown and previewed.
    EXPECT_EQ(engine->printKind, tools::CPrintEngine::kPrintInsList);
    EXPECT_EQ(Frame()->GetActiveViewKind(), model::ViewKind::kInsList);
    ASSERT_TRUE(PumpUntil([] { return OpenPreview() != nullptr; }));
    wxPreviewFrame* preview = OpenPreview();
    Pump(milliseconds(300));
    EXPECT_EQ(engine->PageCount(), 1);
    Screenshot(*preview, "ladix-print-preview");

    // A new project closes the preview, which draws from the old one.
    hook_->answers = {wxID_NO}; // do not save the old one
    Command(cmd::kNewProject);
    EXPECT_TRUE(PumpUntil([] { return OpenPreview() == nullptr; }));
    ASSERT_NE(Frame()->ActiveDoc(), nullptr);

    // The dialog's close box keeps the options and prints nothing.
    hook_->whileShown = [&](wxDialog* dialog) {
        ++printDialogs;
        dialog->Close();
    };
    Command(cmd::kPrint);
    hook_->whileShown = nullptr;
    EXPECT_EQ(printDialogs, 2);
    Pump(milliseconds(200));
    EXPECT_EQ(OpenPreview(), nullptr);
}

} // namespace
} // namespace workbench::gui

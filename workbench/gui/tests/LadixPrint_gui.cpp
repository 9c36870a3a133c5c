// The print command of Ladix from end to end: the print dialog run modally
// by the frame once a printer was chosen, the preview of the program form it
// chose shown from that form's view, and the preview closed with the
// project.

#include "model/CommandStateTable.h"
#include "model/LadixDoc.h"
#include "testsupport/wx/UserInput.h"
#include "tools/PrintEngine.h"
#include "tools/gui/ProPrintDlg.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <gtest/gtest.h>

#include <string>

#include <wx/choice.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/paper.h>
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

// The bounds of the page the preview's canvas shows: the white pixels on
// the canvas's grey.
wxRect PageShown(const wxImage& canvas)
{
    wxRect page;
    for (int y = 0; y < canvas.GetHeight(); ++y) {
        for (int x = 0; x < canvas.GetWidth(); ++x) {
            if (canvas.GetRed(x, y) == 255 && canvas.GetGreen(x, y) == 255 && canvas.GetBlue(x, y) == 255)
                page.Union(wxRect(x, y, 1, 1));
        }
    }
    return page;
}

// "打印预览" clicked in the print dialog opens the preview over the main
// window, large enough to show a whole page, and its zoom box shows the
// zoom the page is drawn at: the preview's own zoom when the page fits the
// display at it, a smaller one where it does not (a large sheet on the test
// screen, as an A4 sheet on a small one).
TEST_F(LadixGuiTest, ThePreviewOpensOverTheMainWindowShowingAWholePage)
{
    hook_->onNewProject = nullptr;
    if (model::CLadixDoc* before = Frame()->ActiveDoc())
        before->GetCommandStates().SetModified(false);
    Command(cmd::kNewProject);
    ASSERT_NE(Frame()->ActiveDoc(), nullptr);
    hook_->onOther = [](wxDialog& dialog) {
        return dynamic_cast<wxPageSetupDialogBase*>(&dialog) != nullptr ? wxID_OK : wxID_CANCEL;
    };
    Command(cmd::kPrintSetup);
    hook_->onOther = nullptr;
    ASSERT_TRUE(Frame()->Commands().IsPrinterChosen());
    struct Paper {
        const char* name;
        wxPaperSize id;
        bool fits; // at the preview's own zoom, on the test screen
    };
    const Paper papers[] = {{"A4", wxPAPER_A4, true}, {"A3", wxPAPER_A3, false}};
    for (const Paper& paper : papers) {
        SCOPED_TRACE(paper.name);
        wxPrintData& data = app_->PageSetup().GetPrintData();
        data.SetPaperId(paper.id);
        data.SetOrientation(wxPORTRAIT);
        hook_->whileShown = [](wxDialog* dialog) {
            ASSERT_TRUE(PumpUntil([dialog] { return dialog->IsShownOnScreen(); }));
            testsupport::Activate(*dialog);
            testsupport::Click(*dialog->FindWindow(tools::gui::print_id::kPreview));
            // A click that did not reach the button leaves the dialog open: it
            // is closed after the wait, so that the run goes on.
            if (!PumpUntil([dialog] { return !dialog->IsModal(); }))
                dialog->EndModal(wxID_CANCEL);
        };
        Command(cmd::kPrint);
        hook_->whileShown = nullptr;
        ASSERT_TRUE(PumpUntil([] { return OpenPreview() != nullptr; })) << "the click opened no preview";
        wxPreviewFrame* preview = OpenPreview();
        ASSERT_TRUE(PumpUntil([preview] { return preview->IsShownOnScreen(); }));
        Pump(milliseconds(300));

        const wxRect main = Frame()->GetScreenRect();
        const wxRect shown = preview->GetScreenRect();
        EXPECT_TRUE(shown.Contains(main.GetLeft() + main.width / 2, main.GetTop() + main.height / 2))
            << "the preview at " << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height
            << " is not over the main window at " << main.x << "," << main.y << " " << main.width << "x"
            << main.height;
        const wxRect both = shown.Intersect(main);
        EXPECT_GE(static_cast<double>(both.width) * both.height, 0.9 * main.width * main.height)
            << "the preview covers too little of the main window";

        // The whole page is on the canvas, the canvas's grey all round it.
        wxWindow* canvas = FindView<wxPreviewCanvas>(preview);
        ASSERT_NE(canvas, nullptr);
        const wxImage picture = testsupport::WxTestApp::Grab(*canvas);
        const wxRect page = PageShown(picture);
        EXPECT_GT(page.width, 0);
        EXPECT_GT(page.x, 0);
        EXPECT_GT(page.y, 0);
        EXPECT_LT(page.GetRight(), picture.GetWidth() - 1);
        EXPECT_LT(page.GetBottom(), picture.GetHeight() - 1);

        // The zoom the box shows, and the one the page is drawn at: the
        // sheet's width on the screen against its width at full size.
        auto* box = dynamic_cast<wxChoice*>(preview->FindWindow(wxID_PREVIEW_ZOOM));
        ASSERT_NE(box, nullptr);
        long boxZoom = 0;
        ASSERT_TRUE(box->GetStringSelection().BeforeFirst('%').ToLong(&boxZoom)) << box->GetStringSelection();
        const wxPrintPaperType* sheet = wxThePrintPaperDatabase->FindPaperType(paper.id);
        ASSERT_NE(sheet, nullptr);
        const double fullWidth = sheet->GetWidth() / 254.0 * wxGetDisplayPPI().x; // tenths of a millimetre
        const double drawnZoom = 100.0 * page.width / fullWidth;
        EXPECT_NEAR(drawnZoom, static_cast<double>(boxZoom), 2.0)
            << "the box shows " << boxZoom << "%, the page is drawn at " << drawnZoom << "%";
        // The large sheet does not fit at the preview's own zoom: its row
        // shows a zoom that came down.
        const int zoom = preview->GetControlBar()->GetPrintPreview()->GetZoom();
        EXPECT_EQ(zoom == 70, paper.fits) << "drawn at " << zoom << "%";
        Screenshot(*preview, std::string("ladix-print-preview-placed-") + paper.name);
        preview->Close(true);
        EXPECT_TRUE(PumpUntil([] { return OpenPreview() == nullptr; }));
    }
    app_->PageSetup().GetPrintData().SetPaperId(wxPAPER_A4);
}

} // namespace
} // namespace workbench::gui

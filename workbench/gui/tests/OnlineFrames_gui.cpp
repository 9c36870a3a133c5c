// The online windows through the main frame with the controller emulator on
// the settings' port: closing a batch monitor's project frame stops the
// list it read through.

#include "model/LadixDoc.h"
#include "online/Monitor.h"
#include "online/gui/BatchResMonitorView.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <chrono>
#include <string>

#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;

class OnlineFramesGui : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite() { StartLadix({}, guitest::ProgramFiles::kAll); }

    void SetUp() override
    {
        hook_->messages.clear();
        hook_->answers.clear();
        // Dialogs other than message boxes run on their own until they end.
        hook_->whileShown = [](wxDialog*) {};
        pty.MapAsCom(app_->Settings().GetPort(0));
        ASSERT_TRUE(plc.Start(pty));
    }
    void TearDown() override
    {
        hook_->whileShown = {};
        plc.Stop();
    }

    // A new project of series 1, controller type 10 (the new-project
    // dialog's first choices are taken as they come otherwise).
    static model::CLadixDoc* NewProject()
    {
        if (model::CLadixDoc* before = Frame()->ActiveDoc())
            before->GetCommandStates().SetModified(false);
        hook_->onNewProject = [](CNewProDlg& dialog) {
            const auto& catalog = app_->Catalog();
            for (std::size_t i = 0; i < catalog.GetSeries().size(); ++i) {
                if (catalog.GetSeries()[i].code == 1) {
                    wxCommandEvent e(wxEVT_CHOICE, dialog.SeriesBox()->GetId());
                    e.SetInt(static_cast<int>(i));
                    dialog.SeriesBox()->GetEventHandler()->ProcessEvent(e);
                }
            }
            const auto& names = dialog.Selection().TypeNames();
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (names[i] == "LX1-32MR") {
                    wxCommandEvent e(wxEVT_CHOICE, dialog.TypeBox()->GetId());
                    e.SetInt(static_cast<int>(i));
                    dialog.TypeBox()->GetEventHandler()->ProcessEvent(e);
                }
            }
        };
        Command(cmd::kNewProject);
        hook_->onNewProject = {};
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        if (doc != nullptr) {
            EXPECT_EQ(doc->GetInsSys().GetPlcType(), 10);
        }
        return doc;
    }

    template <class View>
    static View* FindView(wxWindow* window)
    {
        if (auto* view = dynamic_cast<View*>(window))
            return view;
        for (wxWindow* child : window->GetChildren()) {
            if (View* view = FindView<View>(child))
                return view;
        }
        return nullptr;
    }

    testsupport::PtyHarness pty;
    testsupport::ControllerEmulator plc;
};

TEST_F(OnlineFramesGui, ClosingTheBatchMonitorsFrameStopsItsList)
{
    model::CLadixDoc* doc = NewProject();
    ASSERT_NE(doc, nullptr);
    auto* engine = dynamic_cast<online::CMonitor*>(&doc->GetMonitor());
    ASSERT_NE(engine, nullptr);
    plc.SetWord(testsupport::EmulatorSpace::Data, 0x4000, 4321); // D0

    Command(cmd::kBatchMonitor);
    auto* view = FindView<online::CBatchResMonitorView>(Frame());
    ASSERT_NE(view, nullptr);
    view->NameEdit()->SetValue("D0");
    wxCommandEvent start(wxEVT_BUTTON, online::CBatchResMonitorView::kStartId);
    start.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(start);
    ASSERT_TRUE(PumpUntil([&] { return view->Grid()->GetCellValue(0, 2) == "4321"; }))
        << "the batch view never showed the controller's value";
    ASSERT_TRUE(engine->IsListActive(online::BatchMonitorEditor::kList));
    Screenshot(*Frame(), "Ladix-batch-monitor-before-close");

    Frame()->CloseFrameOf(view);
    Pump(200ms);
    EXPECT_FALSE(engine->IsListActive(online::BatchMonitorEditor::kList));
    EXPECT_EQ(Frame()->FindBatchMonitorView(), nullptr);
    EXPECT_EQ(FindView<online::CBatchResMonitorView>(Frame()), nullptr);
    // Nothing is read for the closed view any more.
    engine->WaitTickIdle();
    const auto frames = plc.FramesReceived();
    Pump(300ms);
    EXPECT_EQ(plc.FramesReceived(), frames);
}

} // namespace
} // namespace workbench::gui

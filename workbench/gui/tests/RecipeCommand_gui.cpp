// The tools menu's "PLC配方(&R)" as a person uses it: with a project of the
// recipe library's series open and a controller on the configured port, the
// recipe dialog opens with the project's recipe, holds the port while it is
// up and, once closed, leaves the library file written, the project
// modified and the monitor's link bound again.

#include "model/CommandStateTable.h"
#include "model/LadixDoc.h"
#include "model/MonitorEngine.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "tools/gui/RecipeDlg.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <filesystem>

#include <wx/button.h>
#include <wx/grid.h>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class RecipeCommandGui : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite() { StartLadix({}, guitest::ProgramFiles::kAll); }
};

TEST_F(RecipeCommandGui, TheDialogOpensOnTheProjectAndTheMonitorIsBoundAgainAfter)
{
    testsupport::PtyHarness pty;
    pty.MapAsCom(app_->Settings().GetPort(0));
    testsupport::ControllerEmulator plc;
    ASSERT_TRUE(plc.Start(pty));
    app_->Settings().SetInsSysCode(1);
    app_->Settings().SetPlcType(10);
    Command(cmd::kNewProject);
    model::CLadixDoc* doc = Frame()->ActiveDoc();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetInsSys().GetSysCode(), 1);
    doc->GetCommandStates().SetModified(false);
    EXPECT_TRUE(UpdateOf(cmd::kRecipe).GetEnabled());

    bool seen = false;
    bool linkHeldWhileShown = true;
    std::string firstRow;
    hook_->messages.clear();
    hook_->whileShown = [&](wxDialog* dialog) {
        auto* recipes = dynamic_cast<tools::gui::CRecipeDlg*>(dialog);
        ASSERT_NE(recipes, nullptr);
        seen = true;
        linkHeldWhileShown = doc->GetMonitor().IsLinkLoaded();
        firstRow = platform::WxToGbk(recipes->recipeGrid->GetCellValue(0, 0));
        EXPECT_TRUE(recipes->dataWrite->IsEnabled()) << "the recipe library is bound";
        Screenshot(*recipes, "Ladix-recipe-dialog");
        wxCommandEvent press(wxEVT_BUTTON, recipes->close->GetId());
        press.SetEventObject(recipes->close);
        recipes->close->GetEventHandler()->ProcessEvent(press);
    };
    Command(cmd::kRecipe);
    hook_->whileShown = {};
    EXPECT_TRUE(seen);
    EXPECT_TRUE(hook_->messages.empty()) << hook_->messages.front();
    EXPECT_FALSE(linkHeldWhileShown) << "the monitor let go of the port";
    EXPECT_EQ(firstRow, doc->GetRecipe().name);
    EXPECT_TRUE(doc->GetMonitor().IsLinkLoaded()) << "bound again";
    EXPECT_TRUE(doc->GetCommandStates().IsModified());
    EXPECT_EQ(fs::file_size(Dir() + "relate/PLC" + std::to_string(doc->GetInsSys().GetPlcType()) + ".rcp"),
              34u);
}

} // namespace
} // namespace workbench::gui

// Ladix's project file dialogs, the toolkit's own, worked with the display's
// keyboard: the open dialog lists projects whatever the case of their
// extension, and a save under a name typed without its extension asks
// before it replaces the project of that name.

#include "testsupport/ScopedCurrentFolder.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/GtkFileChooser.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A window manager gives each dialog the keyboard as it comes up, as on a
// desktop. The dialogs open in the current folder, the projects' folder.
class ProjectFileDialogsGui : public guitest::ManagedLadixGuiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
        // The toolkit's dialogs, not the tests' path list.
        Frame()->SetPathPrompt({});
        hook_->messages.clear();
        hook_->answers.clear();
    }
    void TearDown() override
    {
        hook_->whileShown = {};
        Frame()->SetPathPrompt(
            [](bool, const std::string&) -> std::optional<std::string> { return hook_->NextPath(); });
    }
    // Works the file dialog from `script` inside its own loop.
    static void WhileFileDialog(const std::function<void(wxDialog*)>& script)
    {
        hook_->whileShown = [script](wxDialog* dialog) {
            testsupport::GtkFileChooser::WhenRunning(*dialog, [script, dialog] { script(dialog); });
        };
    }
    static bool Shown(wxDialog& dialog)
    {
        return PumpUntil([&] { return dialog.IsShownOnScreen(); });
    }

    testsupport::XKeyboard keyboard_;
    testsupport::TempFolder projects_;
    testsupport::ScopedCurrentFolder inProjects_{projects_.Path()};
};

TEST_F(ProjectFileDialogsGui, TheOpenDialogListsProjectsWhateverTheCaseOfTheirExtension)
{
    for (const char* name : {"A.LDX", "b.ldx", "c.Ldx", "d.txt", "e.ldx.bak"})
        std::ofstream(projects_.File(name)) << "x";
    std::vector<std::string> listed;
    bool shown = false;
    WhileFileDialog([&](wxDialog* dialog) {
        shown = Shown(*dialog);
        // The folder is read in the background: the list fills in steps.
        PumpUntil([&] { return testsupport::GtkFileChooser::Listed(*dialog).size() >= 3; }, 5000ms);
        Pump(300ms);
        listed = testsupport::GtkFileChooser::Listed(*dialog);
        testsupport::GtkFileChooser::Screenshot(*dialog, "ladix-open-dialog");
        dialog->EndModal(wxID_CANCEL);
    });
    Command(cmd::kOpenProject);
    ASSERT_TRUE(PumpUntil([&] { return !listed.empty() || shown; }));
    EXPECT_EQ(listed, (std::vector<std::string>{"A.LDX", "b.ldx", "c.Ldx"}));
}

TEST_F(ProjectFileDialogsGui, SavingUnderANameWithoutItsExtensionAsksBeforeReplacingTheProject)
{
    Command(cmd::kNewProject);
    ASSERT_TRUE(PumpUntil([] { return Frame()->ActiveDoc() != nullptr; }));
    std::ofstream(projects_.File("plan.ldx")) << "old";
    for (const int answer : {wxID_NO, wxID_YES}) {
        SCOPED_TRACE(answer == wxID_NO ? "No" : "Yes");
        hook_->messages.clear();
        hook_->answers = {answer};
        bool askedWhileOpen = false;
        WhileFileDialog([&](wxDialog* dialog) {
            ASSERT_TRUE(Shown(*dialog));
            ASSERT_TRUE(testsupport::GtkFileChooser::TypeName(*dialog, keyboard_, "plan"));
            keyboard_.TapKey(testsupport::XKeyboard::kReturn);
            if (answer == wxID_NO) {
                // No keeps the dialog for another name; the user leaves it.
                ASSERT_TRUE(PumpUntil([&] { return !hook_->messages.empty(); }));
                Pump(200ms);
                askedWhileOpen = dialog->IsModal();
                keyboard_.TapKey(testsupport::XKeyboard::kEscape);
            }
        });
        Command(cmd::kSaveAs);
        ASSERT_TRUE(PumpUntil([&] { return !hook_->messages.empty(); }));
        Pump(300ms);
        ASSERT_EQ(hook_->messages.size(), 1u);
        EXPECT_NE(hook_->messages[0].find("plan.ldx"), std::string::npos) << hook_->messages[0];
        if (answer == wxID_NO) {
            EXPECT_TRUE(askedWhileOpen);
            EXPECT_EQ(projects_.Read("plan.ldx"), "old");
        } else {
            ASSERT_TRUE(PumpUntil([&] { return projects_.Read("plan.ldx") != "old"; }));
            EXPECT_EQ(projects_.Read("plan.ldx").substr(0, 5), "\x11\x22\x33\x44\x55");
        }
        EXPECT_FALSE(fs::exists(projects_.File("plan"))) << "the name as typed is never written";
    }
}

} // namespace
} // namespace workbench::gui

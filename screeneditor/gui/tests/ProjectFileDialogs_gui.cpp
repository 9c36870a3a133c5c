// Vyra's project file dialogs, the toolkit's own, worked with the display's
// keyboard: the open dialog lists projects whatever the case of their
// extension, and Save As under a name typed without its extension asks
// before it replaces the project of that name.

#include "screeneditor/CommandTable.h"
#include "screeneditor/gui/tests/VyraGuiHarness.h"
#include "testsupport/ScopedCurrentFolder.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/GtkFileChooser.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/XKeyboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace vyra::gui::guitest {
namespace {

namespace fs = std::filesystem;

// A window manager gives each dialog the keyboard as it comes up, as on a
// desktop. The dialogs open in the current folder, the projects' folder.
class ProjectFileDialogsGui : public VyraGuiTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
        VyraGuiTest::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        VyraGuiTest::TearDownTestSuite();
        testsupport::WindowManager::EndForSuite();
    }
    void SetUp() override
    {
        ASSERT_NE(app_, nullptr);
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
        // The toolkit's dialogs, not the tests' path list.
        Frame()->SetPathPrompt({});
        hook_->messages.clear();
        hook_->answers.clear();
    }
    void TearDown() override
    {
        hook_->whileShown = nullptr;
        AnswerPathsFromTheList();
    }
    // Works the file dialog from `script` inside its own loop.
    static void WhileFileDialog(const std::function<void(wxDialog&)>& script)
    {
        hook_->whileShown = [script](wxDialog& dialog) {
            testsupport::GtkFileChooser::WhenRunning(dialog, [script, &dialog] { script(dialog); });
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
    for (const char* name : {"A.VYRA", "bm.Vyra", "c.vyra", "d.txt", "e.vyra.bak"})
        std::ofstream(projects_.File(name)) << "x";
    std::vector<std::string> listed;
    WhileFileDialog([&](wxDialog& dialog) {
        ASSERT_TRUE(Shown(dialog));
        // The folder is read in the background: the list fills in steps.
        PumpUntil([&] { return testsupport::GtkFileChooser::Listed(dialog).size() >= 3; }, 5000ms);
        Pump(300ms);
        listed = testsupport::GtkFileChooser::Listed(dialog);
        testsupport::GtkFileChooser::Screenshot(dialog, "vyra-open-dialog");
        dialog.EndModal(wxID_CANCEL);
    });
    Command(cmd::kOpenProject);
    EXPECT_EQ(listed, (std::vector<std::string>{"A.VYRA", "bm.Vyra", "c.vyra"}));
}

TEST_F(ProjectFileDialogsGui, SaveAsUnderANameWithoutItsExtensionAsksBeforeReplacingTheProject)
{
    NewProject();
    std::ofstream(projects_.File("plan.vyra")) << "old";
    for (const int answer : {wxID_NO, wxID_YES}) {
        SCOPED_TRACE(answer == wxID_NO ? "No" : "Yes");
        hook_->messages.clear();
        hook_->answers = {answer};
        bool askedWhileOpen = false;
        WhileFileDialog([&](wxDialog& dialog) {
            ASSERT_TRUE(Shown(dialog));
            ASSERT_TRUE(testsupport::GtkFileChooser::TypeName(dialog, keyboard_, "plan"));
            keyboard_.TapKey(testsupport::XKeyboard::kReturn);
            if (answer == wxID_NO) {
                // No keeps the dialog for another name; the user leaves it.
                ASSERT_TRUE(PumpUntil([&] { return !hook_->messages.empty(); }));
                Pump(200ms);
                askedWhileOpen = dialog.IsModal();
                keyboard_.TapKey(testsupport::XKeyboard::kEscape);
            }
        });
        Command(cmd::kSaveAs);
        ASSERT_TRUE(PumpUntil([&] { return !hook_->messages.empty(); }));
        Pump(300ms);
        ASSERT_EQ(hook_->messages.size(), 1u);
        EXPECT_NE(hook_->messages[0].find("plan.vyra"), std::string::npos) << hook_->messages[0];
        if (answer == wxID_NO) {
            EXPECT_TRUE(askedWhileOpen);
            EXPECT_EQ(projects_.Read("plan.vyra"), "old");
        } else {
            EXPECT_TRUE(PumpUntil([&] { return projects_.Read("plan.vyra") != "old"; }));
            EXPECT_EQ(Doc().ProjectPath(), projects_.File("plan.vyra"));
        }
        EXPECT_FALSE(fs::exists(projects_.File("plan"))) << "the name as typed is never written";
    }
}

} // namespace
} // namespace vyra::gui::guitest

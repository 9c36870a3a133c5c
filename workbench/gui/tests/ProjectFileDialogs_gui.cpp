// Ladix's project file dialogs, the toolkit's own, worked with the display's
// keyboard: the open dialog lists projects whatever the case of their
// extension, a save under a name typed without its extension asks before
// it replaces the project of that name, Enter on that question keeps the
// project, a name typed in any script is shown by that name, and the dialogs
// start by the open project.

#include "model/LadixDocTexts.h"
#include "testsupport/FileNameSpellings.h"
#include "testsupport/ScopedCurrentFolder.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/EnterOnShownBox.h"
#include "testsupport/wx/GtkFileChooser.h"
#include "testsupport/wx/GtkWidgets.h"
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

// A project saved under a name typed in the save dialog is shown by that
// name in the project tree, the title and the operation log (GBK), in any
// script the user types; a character GBK lacks is shown as '?', and the
// files keep the name as typed. Save As is chosen from the menu with clicks.
TEST_F(ProjectFileDialogsGui, ANameTypedInTheSaveDialogIsShownInTheTreeTheTitleAndTheLog)
{
    ASSERT_NE(NewProjectWithLines({}), nullptr);
    for (const testsupport::FileNameSpelling& c : testsupport::FileNameSpellings()) {
        SCOPED_TRACE(c.name);
        bool typed = false;
        WhileFileDialog([&](wxDialog* dialog) {
            ASSERT_TRUE(Shown(*dialog));
            typed = testsupport::GtkFileChooser::TypeName(*dialog, keyboard_, c.file);
            keyboard_.TapKey(testsupport::XKeyboard::kReturn);
        });
        const std::string path = projects_.File(c.file + ".ldx");
        ASSERT_TRUE(
            testsupport::ChooseMenuItemWithClicks(*Frame()->GetMenuBar(), CMainFrame::WxIdOf(cmd::kSaveAs)));
        ASSERT_TRUE(PumpUntil([&] { return Frame()->ActiveDoc()->GetProjectPath() == path; }))
            << "typed " << typed << ", saved as " << Frame()->ActiveDoc()->GetProjectPath();
        hook_->whileShown = {};
        for (const char* extension : {".ldx", ".cmt", ".rcp"})
            EXPECT_TRUE(fs::exists(projects_.File(c.file + extension))) << extension;

        const std::string shownPath = projects_.File(c.shown + ".ldx");
        EXPECT_EQ(TreeRoot(), c.shown);
        EXPECT_EQ(Title(), "Ladix - [" + shownPath + "]");
        const std::string log = folder_->Read("Ladix.LOG");
        EXPECT_NE(log.find(std::string(model::texts::kLogSaveProject) + "\"" + shownPath + "\"\r\n"),
                  std::string::npos)
            << log;
        if (std::string(c.name) == "chinese")
            Screenshot(*Frame(), "ladix-chinese-project-name");
    }
}

// A name typed with its extension as the save dialog opens replaces the
// "*.ldx" the dialog starts with: the project and its side files are written
// under that name once, and the title shows it. A new project reaches the
// dialog through 保存工程 and through 另存为.
TEST_F(ProjectFileDialogsGui, ANameTypedWithItsExtensionIsSavedWithItOnce)
{
    struct Case {
        int command;
        const char* typed;
    };
    for (const Case& c : {Case{cmd::kSaveProject, "p9.ldx"}, Case{cmd::kSaveAs, "q7.ldx"}}) {
        SCOPED_TRACE(c.typed);
        ASSERT_NE(NewProjectWithLines({}), nullptr);
        std::string inBox;
        WhileFileDialog([&](wxDialog* dialog) {
            ASSERT_TRUE(Shown(*dialog));
            ASSERT_TRUE(testsupport::GtkFileChooser::TypeAsItOpens(*dialog, keyboard_, c.typed))
                << testsupport::GtkFileChooser::TypedName(*dialog);
            inBox = testsupport::GtkFileChooser::TypedName(*dialog);
            keyboard_.TapKey(testsupport::XKeyboard::kReturn);
        });
        Command(c.command);
        ASSERT_TRUE(PumpUntil([] { return !Frame()->ActiveDoc()->GetProjectPath().empty(); }));
        hook_->whileShown = {};
        EXPECT_EQ(inBox, c.typed);
        const std::string base = std::string(c.typed).substr(0, std::string(c.typed).size() - 4);
        for (const char* extension : {".ldx", ".cmt", ".rcp"})
            EXPECT_TRUE(fs::exists(projects_.File(base + extension))) << extension;
        EXPECT_FALSE(fs::exists(projects_.File(std::string(c.typed) + ".ldx")));
        EXPECT_EQ(Frame()->ActiveDoc()->GetProjectPath(), projects_.File(c.typed));
        EXPECT_EQ(Title(), "Ladix - [" + projects_.File(c.typed) + "]");
    }
}

// The question before the project is replaced has No as its default: an
// Enter typed on keeps the file byte for byte, and the dialog stays for
// another name.
TEST_F(ProjectFileDialogsGui, EnterOnTheReplaceQuestionKeepsTheProject)
{
    ASSERT_NE(NewProjectWithLines({}), nullptr);
    std::ofstream(projects_.File("plan.ldx")) << "old";
    hook_->messages.clear(); // the new project's notice of a missing link library
    testsupport::SaveOverSeen seen;
    hook_->messagesShow = true;
    WhileFileDialog([&](wxDialog* dialog) {
        ASSERT_TRUE(Shown(*dialog));
        seen = testsupport::SaveOverWithEnter(
            *dialog, keyboard_, "plan", [] { return hook_->shownBox; }, "ladix-save-kept-after-enter");
    });
    Command(cmd::kSaveAs);
    hook_->messagesShow = false;
    EXPECT_TRUE(seen.asked) << "Enter did not reach the question";
    EXPECT_TRUE(seen.dialogStayed);
    ASSERT_EQ(hook_->messages.size(), 1u);
    EXPECT_NE(hook_->messages[0].find("plan.ldx"), std::string::npos) << hook_->messages[0];
    EXPECT_EQ(projects_.Read("plan.ldx"), "old");
}

// The dialogs start in the open project's folder, else in the folder chosen
// last in them, else in the current folder; each is chosen from the menu
// with clicks.
TEST_F(ProjectFileDialogsGui, TheDialogsStartByTheOpenProjectElseTheLastChosenFolderElseTheCurrentFolder)
{
    testsupport::TempFolder elsewhere;
    for (const char* sub : {"a", "b"})
        ASSERT_TRUE(fs::create_directory(elsewhere.File(sub)));
    // Two projects, saved without the dialog.
    ASSERT_NE(NewProjectWithLines({}), nullptr);
    Frame()->SetPathPrompt([&](bool, const std::string&) -> std::optional<std::string> {
        return elsewhere.File("a/first.ldx");
    });
    Command(cmd::kSaveAs);
    Frame()->SetPathPrompt({});
    fs::copy_file(elsewhere.File("a/first.ldx"), elsewhere.File("b/second.ldx"));
    Frame()->ActiveDoc()->GetCommandStates().SetModified(false);
    hook_->answers = {wxID_YES}; // "是否关闭工程?"
    Command(cmd::kCloseProject);
    ASSERT_EQ(Frame()->ActiveDoc(), nullptr);

    // The folder the dialog of the menu item shows; then `typed` (a path:
    // the project to open, or the name to save under) and Enter, or Escape.
    const auto startsIn = [&](int command, const std::string& typed = {},
                              const std::string& screenshot = {}) {
        std::string folder;
        bool done = false;
        WhileFileDialog([&](wxDialog* dialog) {
            done = true;
            ASSERT_TRUE(Shown(*dialog));
            folder = testsupport::GtkFileChooser::ShownFolder(*dialog);
            if (!screenshot.empty())
                testsupport::GtkFileChooser::Screenshot(*dialog, screenshot);
            ASSERT_TRUE(typed.empty() ? testsupport::GtkFileChooser::Leave(*dialog, keyboard_)
                                      : testsupport::GtkFileChooser::Accept(*dialog, keyboard_, typed));
        });
        EXPECT_TRUE(
            testsupport::ChooseMenuItemWithClicks(*Frame()->GetMenuBar(), CMainFrame::WxIdOf(command)));
        EXPECT_TRUE(PumpUntil([&] { return done; })) << "no file dialog";
        Pump(200ms);
        hook_->whileShown = {};
        return folder;
    };
    const auto projectPath = [] {
        return Frame()->ActiveDoc() ? Frame()->ActiveDoc()->GetProjectPath() : "";
    };

    // Nothing open, and no folder chosen before in this run that is still there.
    EXPECT_EQ(startsIn(cmd::kOpenProject, elsewhere.File("a/first.ldx")), projects_.Path());
    ASSERT_EQ(projectPath(), elsewhere.File("a/first.ldx"));
    EXPECT_EQ(startsIn(cmd::kSaveAs, {}, "ladix-save-as-dialog"), elsewhere.File("a"))
        << "the open project's folder";
    ASSERT_NE(NewProjectWithLines({}), nullptr);
    EXPECT_EQ(startsIn(cmd::kSaveAs), elsewhere.File("a")) << "a new project: the folder chosen last";
    // Opened without the dialog, as from the recent list.
    Frame()->SetPathPrompt([&](bool, const std::string&) -> std::optional<std::string> {
        return elsewhere.File("b/second.ldx");
    });
    Frame()->ActiveDoc()->GetCommandStates().SetModified(false);
    hook_->messages.clear();
    Command(cmd::kOpenProject);
    Frame()->SetPathPrompt({});
    ASSERT_EQ(projectPath(), elsewhere.File("b/second.ldx")) << ::testing::PrintToString(hook_->messages);
    EXPECT_EQ(startsIn(cmd::kSaveAs), elsewhere.File("b")) << "the open project's folder comes first";
}

} // namespace
} // namespace workbench::gui

// Vyra's project file dialogs, the toolkit's own, worked with the display's
// keyboard: the open dialog lists projects whatever the case of their
// extension, Save As under a name typed without its extension asks before
// it replaces the project of that name, Enter on that question keeps the
// project, a Chinese name typed there is shown by that name, and the dialogs
// start by the open project.

#include "screeneditor/CommandTable.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/tests/VyraGuiHarness.h"
#include "testsupport/ScopedCurrentFolder.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/EnterOnShownBox.h"
#include "testsupport/wx/GtkFileChooser.h"
#include "testsupport/wx/GtkWidgets.h"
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
class ProjectFileDialogsGui : public ManagedVyraGuiTest {
protected:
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

// A name typed with its extension as the save dialog opens replaces the
// "*.vyra" the dialog starts with: the project is written under that name
// once, and the title shows it. A new project reaches the dialog through
// 保存工程 and through 另存为.
TEST_F(ProjectFileDialogsGui, ANameTypedWithItsExtensionIsSavedWithItOnce)
{
    struct Case {
        int command;
        const char* typed;
    };
    for (const Case& c : {Case{cmd::kSaveProject, "p1.vyra"}, Case{cmd::kSaveAs, "q2.vyra"}}) {
        SCOPED_TRACE(c.typed);
        NewProject();
        std::string inBox;
        WhileFileDialog([&](wxDialog& dialog) {
            ASSERT_TRUE(Shown(dialog));
            ASSERT_TRUE(testsupport::GtkFileChooser::TypeAsItOpens(dialog, keyboard_, c.typed))
                << testsupport::GtkFileChooser::TypedName(dialog);
            inBox = testsupport::GtkFileChooser::TypedName(dialog);
            keyboard_.TapKey(testsupport::XKeyboard::kReturn);
        });
        Command(c.command);
        ASSERT_TRUE(PumpUntil([] { return !Doc().ProjectPath().empty(); }));
        hook_->whileShown = nullptr;
        EXPECT_EQ(inBox, c.typed);
        EXPECT_TRUE(fs::exists(projects_.File(c.typed)));
        EXPECT_FALSE(fs::exists(projects_.File(std::string(c.typed) + ".vyra")));
        EXPECT_EQ(Doc().ProjectPath(), projects_.File(c.typed));
        EXPECT_EQ(Title(), "Vyra - " + projects_.File(c.typed));
    }
}

// A project saved under a Chinese name typed in the save dialog is shown by
// that name in the title, and the message of a save that fails names the
// file as typed (the message is GBK). Save As is chosen with clicks.
TEST_F(ProjectFileDialogsGui, AChineseNameTypedInTheSaveDialogIsShownInTheTitleAndInAMessage)
{
    const std::string name = "\xE6\xBC\x94\xE7\xA4\xBA\xE5\xB7\xA5\xE7\xA8\x8B"; // 演示工程, as typed
    const std::string shown = "\xD1\xDD\xCA\xBE\xB9\xA4\xB3\xCC";                // in GBK
    const auto saveAs = [&](const std::string& typed) {
        WhileFileDialog([this, typed](wxDialog& dialog) {
            ASSERT_TRUE(Shown(dialog));
            ASSERT_TRUE(testsupport::GtkFileChooser::TypeName(dialog, keyboard_, typed));
            keyboard_.TapKey(testsupport::XKeyboard::kReturn);
        });
        EXPECT_TRUE(testsupport::ChooseMenuItemWithClicks(*Frame()->GetMenuBar(),
                                                          CommandMenus::ToWxId(cmd::kSaveAs)));
    };
    NewProject();
    saveAs(name);
    ASSERT_TRUE(PumpUntil([&] { return Doc().ProjectPath() == projects_.File(name + ".vyra"); }))
        << Doc().ProjectPath();
    hook_->whileShown = nullptr;
    EXPECT_TRUE(fs::exists(projects_.File(name + ".vyra")));
    EXPECT_EQ(Title(), "Vyra - " + projects_.File(shown + ".vyra"));
    EXPECT_FALSE(Screenshot(*Frame(), "vyra-chinese-project-name").empty());

    // A folder stands where the file of the second name would go: the user
    // agrees to replace it, and the save fails, naming that file.
    ASSERT_TRUE(fs::create_directory(projects_.File(name + "2.vyra")));
    hook_->messages.clear();
    hook_->answers = {wxID_YES};
    saveAs(name + "2");
    ASSERT_TRUE(PumpUntil([&] { return hook_->messages.size() >= 2; }))
        << ::testing::PrintToString(hook_->messages);
    hook_->whileShown = nullptr;
    EXPECT_EQ(hook_->messages[1], std::string(texts::kFileError) + projects_.File(shown + "2.vyra"));
    EXPECT_EQ(Doc().ProjectPath(), projects_.File(name + ".vyra")) << "the project keeps its file";
}

// The question before the project is replaced has No as its default: an
// Enter typed on keeps the file byte for byte, and the dialog stays for
// another name.
TEST_F(ProjectFileDialogsGui, EnterOnTheReplaceQuestionKeepsTheProject)
{
    NewProject();
    std::ofstream(projects_.File("plan.vyra")) << "old";
    testsupport::SaveOverSeen seen;
    hook_->messagesShow = true;
    WhileFileDialog([&](wxDialog& dialog) {
        ASSERT_TRUE(Shown(dialog));
        seen = testsupport::SaveOverWithEnter(
            dialog, keyboard_, "plan", [] { return hook_->shownBox; }, "vyra-save-kept-after-enter");
    });
    Command(cmd::kSaveAs);
    hook_->messagesShow = false;
    EXPECT_TRUE(seen.asked) << "Enter did not reach the question";
    EXPECT_TRUE(seen.dialogStayed);
    ASSERT_EQ(hook_->messages.size(), 1u);
    EXPECT_NE(hook_->messages[0].find("plan.vyra"), std::string::npos) << hook_->messages[0];
    EXPECT_EQ(projects_.Read("plan.vyra"), "old");
}

// The dialogs start in the open project's folder, else in the folder chosen
// last in them, else in the current folder; each is chosen from the menu
// with clicks.
TEST_F(ProjectFileDialogsGui, TheDialogsStartByTheOpenProjectElseTheLastChosenFolderElseTheCurrentFolder)
{
    testsupport::TempFolder elsewhere;
    for (const char* sub : {"a", "b"})
        ASSERT_TRUE(fs::create_directory(elsewhere.File(sub)));
    WriteProject(Dir(), elsewhere.File("b/second.vyra"));
    // The folder the dialog of the menu item shows; then `typed` (a path)
    // and Enter, or Escape.
    const auto startsIn = [&](int command, const std::string& typed = {},
                              const std::string& screenshot = {}) {
        std::string folder;
        bool done = false;
        WhileFileDialog([&](wxDialog& dialog) {
            done = true;
            ASSERT_TRUE(Shown(dialog));
            folder = testsupport::GtkFileChooser::ShownFolder(dialog);
            if (!screenshot.empty())
                testsupport::GtkFileChooser::Screenshot(dialog, screenshot);
            ASSERT_TRUE(typed.empty() ? testsupport::GtkFileChooser::Leave(dialog, keyboard_)
                                      : testsupport::GtkFileChooser::Accept(dialog, keyboard_, typed));
        });
        EXPECT_TRUE(
            testsupport::ChooseMenuItemWithClicks(*Frame()->GetMenuBar(), CommandMenus::ToWxId(command)));
        EXPECT_TRUE(PumpUntil([&] { return done; })) << "no file dialog";
        Pump(200ms);
        hook_->whileShown = nullptr;
        return folder;
    };

    NewProject();
    // Nothing open, and no folder chosen before in this run that is still there.
    EXPECT_EQ(startsIn(cmd::kOpenProject), projects_.Path());
    EXPECT_EQ(startsIn(cmd::kSaveAs, elsewhere.File("a/first")), projects_.Path());
    ASSERT_EQ(Doc().ProjectPath(), elsewhere.File("a/first.vyra"));
    EXPECT_EQ(startsIn(cmd::kSaveAs, {}, "vyra-save-as-dialog"), elsewhere.File("a"))
        << "the open project's folder";
    NewProject();
    EXPECT_EQ(startsIn(cmd::kSaveAs), elsewhere.File("a")) << "a new project: the folder chosen last";
    // Opened without the dialog, as from the recent list.
    paths_ = {elsewhere.File("b/second.vyra")};
    AnswerPathsFromTheList();
    hook_->messages.clear();
    hook_->answers = {wxID_NO};
    Command(cmd::kOpenProject);
    Frame()->SetPathPrompt({});
    ASSERT_EQ(Doc().ProjectPath(), elsewhere.File("b/second.vyra"))
        << ::testing::PrintToString(hook_->messages);
    EXPECT_EQ(startsIn(cmd::kOpenProject), elsewhere.File("b")) << "the open project's folder comes first";
}

} // namespace
} // namespace vyra::gui::guitest

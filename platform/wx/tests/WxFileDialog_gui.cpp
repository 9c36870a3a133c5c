// The file dialogs the programs share, on the toolkit's real dialog: what
// an open dialog lists, read from the dialog's own file list, what a save
// dialog asks when a name is typed and Enter pressed, and the folder a
// dialog starts in.

#include "platform/wx/WxFileDialog.h"
#include "platform/wx/WxText.h"
#include "testsupport/ScopedCurrentFolder.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/FileDialogScript.h"
#include "testsupport/wx/GtkFileChooser.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/WxTestApp.h"
#include "testsupport/wx/XKeyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace platform {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const auto* const kWx = ::testing::AddGlobalTestEnvironment(new testsupport::WxTestEnvironment);

// A window manager gives each dialog the keyboard as it comes up, as on a
// desktop.
class WxFileDialogGui : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
    }
    static void TearDownTestSuite() { testsupport::WindowManager::EndForSuite(); }
    void SetUp() override
    {
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
        for (const char* name : {"plan.vyra", "A.VYRA", "bm.Vyra", "c.vyra", "note.txt", "plan"})
            std::ofstream(Dir() + name) << "old";
        ASSERT_TRUE(fs::create_directory(Dir() + "sub.vyra.d"));
        script_.Register();
    }
    void TearDown() override { script_.Unregister(); }

    std::string Dir() const { return folder_.Path() + "/"; }
    static void Pump(std::chrono::milliseconds d) { testsupport::WxTestApp::Pump(d); }
    static bool PumpUntil(
        const std::function<bool()>& done,
        std::chrono::milliseconds limit = std::chrono::milliseconds(testsupport::WxTestApp::kLeastLimitMs))
    {
        return testsupport::WxTestApp::PumpUntil(done, limit);
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    bool TypeName(wxDialog& dialog, const std::string& name)
    {
        return testsupport::GtkFileChooser::TypeName(dialog, keyboard_, name);
    }
    bool WaitUntilShown(wxDialog& dialog)
    {
        return PumpUntil([&] { return dialog.IsShownOnScreen(); });
    }

    // Where the writer puts a project: the extension is added unless the
    // name ends in it.
    static std::string WithExtension(const std::string& path)
    {
        const std::string name = path.substr(path.find_last_of('/') + 1);
        std::string tail = name.size() > 5 ? name.substr(name.size() - 5) : "";
        std::transform(tail.begin(), tail.end(), tail.begin(),
                       [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
        return tail == ".vyra" ? path : path + ".vyra";
    }
    // A purpose no other test shares: nothing was chosen in it before.
    FileDialogPlace Place(const std::string& kind = "projects", const std::string& fileInUse = {}) const
    {
        return {kind + " of " + folder_.Path(), fileInUse};
    }

    testsupport::TempFolder folder_;
    testsupport::ScopedCurrentFolder inFolder_{folder_.Path()};
    testsupport::FileDialogScript script_;
    testsupport::XKeyboard keyboard_;
};

TEST_F(WxFileDialogGui, AnOpenDialogListsTheExtensionInEveryCase)
{
    std::vector<std::string> listed;
    script_.whileShown = [&](wxDialog& dialog) {
        ASSERT_TRUE(WaitUntilShown(dialog));
        // The folder is read in the background: the list fills in steps.
        PumpUntil(
            [&] {
                listed = testsupport::GtkFileChooser::Listed(dialog);
                return listed.size() >= 5;
            },
            5000ms);
        Pump(300ms);
        listed = testsupport::GtkFileChooser::Listed(dialog);
        testsupport::GtkFileChooser::Screenshot(dialog, "file-dialog-open");
        dialog.EndModal(wxID_CANCEL);
    };
    EXPECT_EQ(
        AskFileToOpen(nullptr, "Open", Place(), "*.vyra", FileWildcard("Vyra Files (*.vyra)", "*.vyra")),
        std::nullopt);
    EXPECT_EQ(listed, (std::vector<std::string>{"A.VYRA", "bm.Vyra", "c.vyra", "plan.vyra", "sub.vyra.d"}));
}

TEST_F(WxFileDialogGui, ASaveDialogAsksAboutTheFileItWillWriteAndNoKeepsItOpen)
{
    bool stillOpenAfterNo = false;
    script_.answers = {wxID_NO};
    script_.whileShown = [&](wxDialog& dialog) {
        ASSERT_TRUE(WaitUntilShown(dialog));
        // "plan" exists too, but "plan.vyra" is the file that is written.
        ASSERT_TRUE(TypeName(dialog, "plan")) << testsupport::GtkFileChooser::TypedName(dialog);
        keyboard_.TapKey(testsupport::XKeyboard::kReturn);
        ASSERT_TRUE(PumpUntil([&] { return !script_.messages.empty(); }));
        Pump(200ms);
        stillOpenAfterNo = dialog.IsModal() && dialog.IsShownOnScreen();
        ASSERT_TRUE(TypeName(dialog, "fresh"));
        keyboard_.TapKey(testsupport::XKeyboard::kReturn);
    };
    const auto path = AskFileToSave(nullptr, "Save", Place(), "*.vyra",
                                    FileWildcard("Vyra Files (*.vyra)", "*.vyra"), WithExtension);
    ASSERT_EQ(script_.messages.size(), 1u);
    EXPECT_NE(script_.messages[0].find("plan.vyra"), std::string::npos) << script_.messages[0];
    EXPECT_TRUE(stillOpenAfterNo);
    EXPECT_EQ(path, Dir() + "fresh.vyra");
    EXPECT_EQ(Read(Dir() + "plan.vyra"), "old");
}

TEST_F(WxFileDialogGui, ASaveDialogGivesTheFileToReplaceOnYes)
{
    struct Case {
        std::string typed;
        std::string written;
    };
    for (const Case& c : {Case{"plan", "plan.vyra"}, Case{"A.VYRA", "A.VYRA"}}) {
        script_.messages.clear();
        script_.answers = {wxID_YES};
        script_.whileShown = [&](wxDialog& dialog) {
            ASSERT_TRUE(WaitUntilShown(dialog));
            ASSERT_TRUE(TypeName(dialog, c.typed));
            keyboard_.TapKey(testsupport::XKeyboard::kReturn);
        };
        const auto path = AskFileToSave(nullptr, "Save", Place(), "*.vyra",
                                        FileWildcard("Vyra Files (*.vyra)", "*.vyra"), WithExtension);
        EXPECT_EQ(path, Dir() + c.written) << c.typed;
        ASSERT_EQ(script_.messages.size(), 1u) << c.typed;
        EXPECT_NE(script_.messages[0].find(c.written), std::string::npos) << script_.messages[0];
    }
}

// What is typed as a save dialog opens replaces the whole name it starts
// with, the pattern of its kind of file or a proposed name: a name typed
// with its extension is written with it once.
TEST_F(WxFileDialogGui, ANameTypedAsTheSaveDialogOpensReplacesTheNameItStartsWith)
{
    struct Case {
        const char* preset;
        const char* typed;
        const char* extension; // added to a name typed without it
    };
    const Case cases[] = {
        {"*.ldx", "p9.ldx", ".ldx"},
        {"*.vyra", "p1.vyra", ".vyra"},
        {"*.DAT", "b.DAT", ".DAT"},
        {"2024.5.6  14.3.2.txt", "curve.txt", ".txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        const std::string extension = c.extension;
        const auto written = [&extension](const std::string& chosen) {
            return chosen.ends_with(extension) ? chosen : chosen + extension;
        };
        std::string inBox;
        script_.whileShown = [&](wxDialog& dialog) {
            ASSERT_TRUE(WaitUntilShown(dialog));
            ASSERT_TRUE(testsupport::GtkFileChooser::TypeAsItOpens(dialog, keyboard_, c.typed))
                << testsupport::GtkFileChooser::TypedName(dialog);
            inBox = testsupport::GtkFileChooser::TypedName(dialog);
            keyboard_.TapKey(testsupport::XKeyboard::kReturn);
        };
        const auto path = AskFileToSave(nullptr, "Save", Place(), c.preset,
                                        FileWildcard("Files", "*" + extension), written);
        EXPECT_EQ(inBox, c.typed);
        EXPECT_EQ(path, Dir() + c.typed);
    }
}

// What the next dialog of a purpose starts in, as the user meets it: the
// current folder first, then the folder of the file the window works on,
// else the folder chosen last in an open or save dialog of the purpose.
TEST_F(WxFileDialogGui, ADialogStartsInTheFolderOfTheFileInUseElseTheLastChosenElseTheCurrentFolder)
{
    const std::string here = folder_.Path();
    for (const char* sub : {"a", "b"})
        ASSERT_TRUE(fs::create_directory(Dir() + sub));
    // Shows the dialog, reads the folder the program handed it, which is
    // the folder it shows (the chooser itself falls back to the current
    // folder from one that is gone), then saves under `typed` (a path) or
    // leaves with Escape.
    const auto startsIn = [&](bool save, const FileDialogPlace& place, const std::string& typed = {},
                              const std::string& screenshot = {}) {
        std::string folder;
        script_.whileShown = [&](wxDialog& dialog) {
            ASSERT_TRUE(WaitUntilShown(dialog));
            const std::string shown = testsupport::GtkFileChooser::ShownFolder(dialog);
            const auto* chooser = dynamic_cast<wxFileDialog*>(&dialog);
            ASSERT_NE(chooser, nullptr);
            folder = WxToPath(chooser->GetDirectory());
            EXPECT_EQ(shown, folder) << "the chooser did not show the folder handed to it";
            if (!screenshot.empty())
                testsupport::GtkFileChooser::Screenshot(dialog, screenshot);
            ASSERT_TRUE(typed.empty() ? testsupport::GtkFileChooser::Leave(dialog, keyboard_)
                                      : testsupport::GtkFileChooser::Accept(dialog, keyboard_, typed));
        };
        const wxString wildcard = FileWildcard("Vyra Files (*.vyra)", "*.vyra");
        const auto path = save ? AskFileToSave(nullptr, "Save", place, "*.vyra", wildcard, WithExtension)
                               : AskFileToOpen(nullptr, "Open", place, "*.vyra", wildcard);
        EXPECT_EQ(path.has_value(), !typed.empty()) << folder;
        return folder;
    };
    EXPECT_EQ(startsIn(false, Place()), here) << "nothing in use, nothing chosen: the current folder";
    EXPECT_EQ(startsIn(true, Place(), Dir() + "a/plan"), here);
    EXPECT_EQ(startsIn(false, Place()), here + "/a") << "the folder chosen in the save dialog";
    EXPECT_EQ(startsIn(true, Place()), here + "/a") << "a cancelled dialog chooses nothing";
    EXPECT_EQ(startsIn(false, Place("pictures")), here) << "another purpose keeps its own";
    EXPECT_EQ(startsIn(true, Place("projects", Dir() + "b/old.vyra"), {}, "file-dialog-file-in-use"),
              here + "/b")
        << "the file in use";
    EXPECT_EQ(startsIn(false, Place("projects", "b/old.vyra")), here + "/b")
        << "relative to the current folder";
    EXPECT_EQ(startsIn(false, Place("projects", Dir() + "gone/old.vyra")), here + "/a")
        << "the file in use's folder is gone";
    fs::remove_all(Dir() + "a");
    EXPECT_EQ(startsIn(true, Place()), here) << "the chosen folder is gone";
}

TEST(WxFileDialog, APatternMatchesItsLettersInEitherCase)
{
    EXPECT_EQ(AnyCasePattern("*.ldx"), "*.[lL][dD][xX]");
    EXPECT_EQ(AnyCasePattern("*.DAT"), "*.[dD][aA][tT]");
    EXPECT_EQ(FileWildcard("DAT Files (*.dat)", "*.dat"), "DAT Files (*.dat)|*.[dD][aA][tT]");
}

} // namespace
} // namespace platform

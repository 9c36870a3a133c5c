// The file dialogs the programs share, on the toolkit's real dialog: what
// an open dialog lists, read from the dialog's own file list, and what a
// save dialog asks when a name is typed and Enter pressed.

#include "platform/wx/WxFileDialog.h"
#include "platform/wx/WxText.h"
#include "testsupport/ScopedCurrentFolder.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/GtkFileChooser.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/WxTestApp.h"
#include "testsupport/wx/XKeyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

namespace platform {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const auto* const kWx = ::testing::AddGlobalTestEnvironment(new testsupport::WxTestEnvironment);

// Lets the file dialogs show and works them from `whileShown`, inside
// their own loops; message boxes are answered from a list and their texts
// kept.
class Script : public wxModalDialogHook {
public:
    std::function<void(wxDialog&)> whileShown;
    std::deque<int> answers;
    std::vector<std::string> questions;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            questions.push_back(WxToGbk(box->GetMessage()));
            const int answer = answers.empty() ? wxNO : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer == wxNO ? wxID_NO : wxID_YES;
        }
        testsupport::GtkFileChooser::WhenRunning(*dialog, [this, dialog] { whileShown(*dialog); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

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
    testsupport::TempFolder folder_;
    testsupport::ScopedCurrentFolder inFolder_{folder_.Path()};
    Script script_;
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
    EXPECT_EQ(AskFileToOpen(nullptr, "Open", "*.vyra", FileWildcard("Vyra Files (*.vyra)", "*.vyra")),
              std::nullopt);
    EXPECT_EQ(listed, (std::vector<std::string>{"A.VYRA", "bm.Vyra", "c.vyra", "plan.vyra", "sub.vyra.d"}));
}

TEST_F(WxFileDialogGui, ASaveDialogAsksAboutTheFileItWillWriteAndNoKeepsItOpen)
{
    bool stillOpenAfterNo = false;
    script_.answers = {wxNO};
    script_.whileShown = [&](wxDialog& dialog) {
        ASSERT_TRUE(WaitUntilShown(dialog));
        // "plan" exists too, but "plan.vyra" is the file that is written.
        ASSERT_TRUE(TypeName(dialog, "plan")) << testsupport::GtkFileChooser::TypedName(dialog);
        keyboard_.TapKey(testsupport::XKeyboard::kReturn);
        ASSERT_TRUE(PumpUntil([&] { return !script_.questions.empty(); }));
        Pump(200ms);
        stillOpenAfterNo = dialog.IsModal() && dialog.IsShownOnScreen();
        ASSERT_TRUE(TypeName(dialog, "fresh"));
        keyboard_.TapKey(testsupport::XKeyboard::kReturn);
    };
    const auto path = AskFileToSave(nullptr, "Save", "*.vyra", FileWildcard("Vyra Files (*.vyra)", "*.vyra"),
                                    WithExtension);
    ASSERT_EQ(script_.questions.size(), 1u);
    EXPECT_NE(script_.questions[0].find("plan.vyra"), std::string::npos) << script_.questions[0];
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
        script_.questions.clear();
        script_.answers = {wxYES};
        script_.whileShown = [&](wxDialog& dialog) {
            ASSERT_TRUE(WaitUntilShown(dialog));
            ASSERT_TRUE(TypeName(dialog, c.typed));
            keyboard_.TapKey(testsupport::XKeyboard::kReturn);
        };
        const auto path = AskFileToSave(nullptr, "Save", "*.vyra",
                                        FileWildcard("Vyra Files (*.vyra)", "*.vyra"), WithExtension);
        EXPECT_EQ(path, Dir() + c.written) << c.typed;
        ASSERT_EQ(script_.questions.size(), 1u) << c.typed;
        EXPECT_NE(script_.questions[0].find(c.written), std::string::npos) << script_.questions[0];
    }
}

TEST(WxFileDialog, APatternMatchesItsLettersInEitherCase)
{
    EXPECT_EQ(AnyCasePattern("*.ldx"), "*.[lL][dD][xX]");
    EXPECT_EQ(AnyCasePattern("*.DAT"), "*.[dD][aA][tT]");
    EXPECT_EQ(FileWildcard("DAT Files (*.dat)", "*.dat"), "DAT Files (*.dat)|*.[dD][aA][tT]");
}

} // namespace
} // namespace platform

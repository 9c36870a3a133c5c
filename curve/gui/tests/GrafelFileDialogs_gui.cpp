// Grafel's file dialogs, the toolkit's own, reached with clicks on 保存 and
// 查看数据曲线 and worked with the display's keyboard: a save under a name
// typed without ".txt" asks before it replaces the curve file of that name
// (Enter on the question keeps it), 加载 lists curve files whatever the
// case of their extension, and both start by the curve file in use; a curve
// file with a Chinese name is shown by that name.

#include "curve/CurveFile.h"
#include "curve/GrafelText.h"
#include "curve/gui/GrafelDlg.h"
#include "curve/gui/tests/GrafelGuiHarness.h"
#include "curve/tests/CurveDisplayFixtures.h"
#include "curve/tests/CurveTestDoubles.h"
#include "platform/wx/WxText.h"
#include "testsupport/ScopedCurrentFolder.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/EnterOnShownBox.h"
#include "testsupport/wx/FileDialogScript.h"
#include "testsupport/wx/GtkFileChooser.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/WxTestApp.h"
#include "testsupport/wx/XKeyboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/msgdlg.h>

namespace curve {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using testsupport::GtkFileChooser;
using testsupport::WxTestApp;
using testsupport::XKeyboard;

[[maybe_unused]] const auto* const kWx =
    ::testing::AddGlobalTestEnvironment(new testsupport::WxTestEnvironment);

// Grafel with its own prompt, the toolkit's dialogs, over a link that
// answers every read; started in a folder of its own, which is the current
// folder. A window manager gives each dialog the keyboard as it comes up.
class GrafelFileDialogsGui : public guitest::ManagedGrafelGuiTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ManagedGrafelGuiTest::SetUp());
        // A short block, read in two requests.
        root_.Write("Ladix.INI", "[CURVE]\r\nADDRESS=100\r\nLENGTH=40\r\n");
        script_.Register();
        dialog_ = new CGrafelDlg(
            root_.Path() + "/",
            [this](const std::string&, std::uint16_t) { return std::make_unique<testing::FakeLink>(link_); },
            nullptr, [](CCurveDisplayDlg&, CurveDisplay&) {});
        dialog_->Show();
        ASSERT_TRUE(
            WxTestApp::PumpUntil([this] { return dialog_->IsActive() && dialog_->Main().LinkBound(); }));
    }
    void TearDown() override
    {
        script_.Unregister();
        if (dialog_ != nullptr)
            dialog_->Close(true);
        WxTestApp::Pump(50ms);
    }

    // The main dialog in front, as a user brings it there before a click:
    // a curve display opened from it may lie over it.
    void BringToFront()
    {
        dialog_->Raise();
        ASSERT_TRUE(WxTestApp::PumpUntil([this] { return !WxTestApp::IsCovered(*dialog_); }));
    }
    // Reads the block with a click on 执行 and declines the save it offers.
    void ReadBlock()
    {
        script_.messages.clear();
        script_.answers = {wxID_NO};
        BringToFront();
        testsupport::Click(*dialog_->execute);
        ASSERT_TRUE(WxTestApp::PumpUntil([this] { return !script_.messages.empty(); }));
        ASSERT_EQ(script_.messages, std::vector<std::string>{text::kReadDone});
        ASSERT_TRUE(dialog_->save->IsEnabled());
        script_.messages.clear();
    }
    // Clicks the button and works the file dialog it opens with `script`;
    // false when no file dialog showed.
    bool ClickForFileDialog(wxButton& button, const std::function<void(wxDialog&)>& script)
    {
        bool shown = false;
        bool done = false;
        script_.whileShown = [&](wxDialog& dialog) {
            shown = WxTestApp::PumpUntil([&] { return dialog.IsShownOnScreen(); });
            if (shown)
                script(dialog);
            done = true;
        };
        BringToFront();
        testsupport::Click(button);
        WxTestApp::PumpUntil([&] { return done; });
        // The dialog's own loop has ended and the prompt has handled it.
        WxTestApp::Pump(200ms);
        script_.whileShown = {};
        return shown;
    }

    testsupport::TempFolder curves_;
    testsupport::ScopedCurrentFolder inCurves_{curves_.Path()};
    testsupport::FileDialogScript script_;
    std::shared_ptr<testing::FakeLink::Script> link_ = std::make_shared<testing::FakeLink::Script>();
    CGrafelDlg* dialog_ = nullptr;
};

TEST_F(GrafelFileDialogsGui, SavingUnderANameWithoutTxtAsksBeforeReplacingTheFileThatIsWritten)
{
    curves_.Write("curve.txt", "old");
    for (const int answer : {wxID_NO, wxID_YES}) {
        SCOPED_TRACE(answer == wxID_NO ? "No" : "Yes");
        ReadBlock();
        bool askedWhileOpen = false;
        script_.answers = {answer};
        const bool shown = ClickForFileDialog(*dialog_->save, [&](wxDialog& dialog) {
            ASSERT_TRUE(GtkFileChooser::TypeName(dialog, keyboard_, "curve"));
            keyboard_.TapKey(XKeyboard::kReturn);
            ASSERT_TRUE(WxTestApp::PumpUntil([&] { return !script_.messages.empty(); }));
            if (answer == wxID_NO) {
                // No keeps the dialog for another name; the user leaves it.
                WxTestApp::Pump(200ms);
                askedWhileOpen = dialog.IsModal() && dialog.IsShownOnScreen();
                ASSERT_TRUE(GtkFileChooser::Leave(dialog, keyboard_));
            }
        });
        ASSERT_TRUE(shown);
        ASSERT_FALSE(script_.messages.empty());
        EXPECT_NE(script_.messages[0].find("curve.txt"), std::string::npos) << script_.messages[0];
        EXPECT_FALSE(fs::exists(curves_.File("curve"))) << "the name as typed is never written";
        if (answer == wxID_NO) {
            EXPECT_TRUE(askedWhileOpen);
            EXPECT_EQ(script_.messages.size(), 1u);
            EXPECT_EQ(curves_.Read("curve.txt"), "old");
            EXPECT_TRUE(dialog_->save->IsEnabled()) << "nothing was saved";
        } else {
            // Then the saved data is offered for viewing.
            EXPECT_EQ(script_.messages, (std::vector<std::string>{script_.messages[0], text::kSaved}));
            EXPECT_EQ(curves_.Read("curve.txt").rfind(kCurveSignature, 0), 0u) << curves_.Read("curve.txt");
            EXPECT_EQ(dialog_->Main().DataFilePath(), curves_.File("curve.txt"));
        }
    }
}

// A name typed with ".txt" as the save dialog opens replaces the whole name
// the dialog proposes (the time of the read, ".txt" included): the curve
// file is written under that name once.
TEST_F(GrafelFileDialogsGui, ANameTypedWithTxtIsSavedWithItOnce)
{
    ReadBlock();
    std::string proposed;
    std::string inBox;
    script_.answers = {wxID_NO}; // the saved data is not viewed
    const bool shown = ClickForFileDialog(*dialog_->save, [&](wxDialog& dialog) {
        proposed = GtkFileChooser::TypedName(dialog);
        ASSERT_TRUE(GtkFileChooser::TypeAsItOpens(dialog, keyboard_, "c1.txt"))
            << GtkFileChooser::TypedName(dialog);
        inBox = GtkFileChooser::TypedName(dialog);
        keyboard_.TapKey(XKeyboard::kReturn);
    });
    ASSERT_TRUE(shown);
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return !script_.messages.empty(); })) << "nothing was saved";
    EXPECT_TRUE(proposed.ends_with(".txt")) << proposed;
    EXPECT_EQ(inBox, "c1.txt");
    EXPECT_EQ(script_.messages, std::vector<std::string>{text::kSaved});
    EXPECT_EQ(curves_.Read("c1.txt").rfind(kCurveSignature, 0), 0u) << curves_.Read("c1.txt");
    EXPECT_FALSE(fs::exists(curves_.File("c1.txt.txt")));
    EXPECT_EQ(dialog_->Main().DataFilePath(), curves_.File("c1.txt"));
}

// The question before the curve file is replaced has No as its default:
// an Enter typed on keeps the file byte for byte, and the dialog stays for
// another name.
TEST_F(GrafelFileDialogsGui, EnterOnTheReplaceQuestionKeepsTheCurveFile)
{
    curves_.Write("curve.txt", "old");
    ReadBlock();
    testsupport::SaveOverSeen seen;
    // The question shows; a message that would follow a save is answered by the script.
    script_.boxesToShow = 1;
    const bool shown = ClickForFileDialog(*dialog_->save, [&](wxDialog& dialog) {
        seen = testsupport::SaveOverWithEnter(
            dialog, keyboard_, "curve", [this] { return script_.shownBox; }, "grafel-save-kept-after-enter");
    });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(seen.asked) << "Enter did not reach the question";
    EXPECT_TRUE(seen.dialogStayed);
    EXPECT_EQ(curves_.Read("curve.txt"), "old");
    EXPECT_TRUE(dialog_->save->IsEnabled()) << "nothing was saved";
    ASSERT_EQ(script_.messages.size(), 1u);
    EXPECT_NE(script_.messages[0].find("curve.txt"), std::string::npos) << script_.messages[0];
}

TEST_F(GrafelFileDialogsGui, TheLoadDialogListsCurveFilesWhateverTheCaseOfTheirExtension)
{
    for (const char* name : {"a.txt", "B.TXT", "c.Txt", "d.dat", "e.txt.bak"})
        curves_.Write(name, "x");
    std::vector<std::string> listed;
    const bool shown = ClickForFileDialog(*dialog_->view, [&](wxDialog& dialog) {
        // The folder is read in the background: the list fills in steps.
        WxTestApp::PumpUntil([&] { return GtkFileChooser::Listed(dialog).size() >= 3; }, 5000ms);
        WxTestApp::Pump(300ms);
        listed = GtkFileChooser::Listed(dialog);
        GtkFileChooser::Screenshot(dialog, "grafel-load-dialog");
        ASSERT_TRUE(GtkFileChooser::Leave(dialog, keyboard_));
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(listed, (std::vector<std::string>{"B.TXT", "a.txt", "c.Txt"}));
    EXPECT_TRUE(script_.messages.empty());
}

// A curve file whose name is Chinese, typed into 加载 with the keyboard, is
// shown in a display titled with its path as the file system spells it.
TEST_F(GrafelFileDialogsGui, ACurveFileWithAChineseNameIsShownUnderThatName)
{
    const std::string name = "\xE6\xBC\x94\xE7\xA4\xBA\xE6\x9B\xB2\xE7\xBA\xBF.txt"; // 演示曲线.txt
    ASSERT_TRUE(CurveFile::Save(curves_.File(name), 0, testing::Ramp(40), false, false));
    ASSERT_TRUE(ClickForFileDialog(*dialog_->view, [&](wxDialog& dialog) {
        ASSERT_TRUE(GtkFileChooser::Accept(dialog, keyboard_, curves_.File(name)));
    }));
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return dialog_->Displays().size() == 1; }))
        << ::testing::PrintToString(script_.messages);
    CCurveDisplayDlg& display = *dialog_->Displays().front();
    EXPECT_EQ(display.GetTitle(), "Grafel - " + wxString::FromUTF8(curves_.File(name)));
    EXPECT_EQ(dialog_->Main().DataFilePath(), curves_.File(name));
    EXPECT_TRUE(script_.messages.empty());
    EXPECT_FALSE(WxTestApp::Screenshot(display, "grafel-chinese-curve-file").empty());
}

// The first dialog starts in the current folder; once a curve file is
// loaded or saved, both dialogs start in that file's folder.
TEST_F(GrafelFileDialogsGui, TheFileDialogsStartByTheCurveFileInUseElseInTheCurrentFolder)
{
    testsupport::TempFolder elsewhere;
    for (const char* sub : {"first", "second"})
        fs::create_directory(elsewhere.File(sub));
    ASSERT_TRUE(CurveFile::Save(elsewhere.File("first/ramp.txt"), 0, testing::Ramp(40), false, false));
    std::string folder;
    // 加载, from the current folder: the file is typed with its folder.
    ASSERT_TRUE(ClickForFileDialog(*dialog_->view, [&](wxDialog& dialog) {
        folder = GtkFileChooser::ShownFolder(dialog);
        ASSERT_TRUE(GtkFileChooser::Accept(dialog, keyboard_, elsewhere.File("first/ramp.txt")));
    }));
    EXPECT_EQ(folder, curves_.Path());
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return dialog_->Displays().size() == 1; }))
        << "the file was shown";
    EXPECT_EQ(dialog_->Main().DataFilePath(), elsewhere.File("first/ramp.txt"));
    // 保存 starts by the file loaded, and saves into another folder.
    ReadBlock();
    ASSERT_TRUE(ClickForFileDialog(*dialog_->save, [&](wxDialog& dialog) {
        folder = GtkFileChooser::ShownFolder(dialog);
        GtkFileChooser::Screenshot(dialog, "grafel-save-dialog");
        ASSERT_TRUE(GtkFileChooser::Accept(dialog, keyboard_, elsewhere.File("second/block")));
    }));
    EXPECT_EQ(folder, elsewhere.File("first"));
    ASSERT_TRUE(fs::exists(elsewhere.File("second/block.txt")));
    // 加载 starts by the file saved.
    ASSERT_TRUE(ClickForFileDialog(*dialog_->view, [&](wxDialog& dialog) {
        folder = GtkFileChooser::ShownFolder(dialog);
        ASSERT_TRUE(GtkFileChooser::Leave(dialog, keyboard_));
    }));
    EXPECT_EQ(folder, elsewhere.File("second"));
}

} // namespace
} // namespace curve

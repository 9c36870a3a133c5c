// 载入BMP位图, the toolkit's own dialog, reached from the element toolbox's
// 添加样式 and the set-style dialog's 选择位图 with clicks and worked with the
// display's keyboard: it lists pictures whatever the case of their
// extension, and starts by the picture taken last.

#include "screeneditor/StyleTexts.h"
#include "screeneditor/gui/ElementToolboxDlg.h"
#include "screeneditor/gui/SetStyleDlg.h"
#include "screeneditor/gui/tests/VyraGuiHarness.h"
#include "screeneditor/tests/StyleTestFiles.h"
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

#include <wx/filedlg.h>
#include <wx/radiobut.h>

namespace vyra::gui::guitest {
namespace {

namespace fs = std::filesystem;
using testsupport::GtkFileChooser;
using testsupport::XKeyboard;

// A window manager gives each dialog the keyboard as it comes up, as on a
// desktop. The dialogs open in a current folder of the test's own.
class StyleBitmapDialogGui : public ManagedVyraGuiTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(app_, nullptr);
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
        NewProject();
        hook_->messages.clear();
    }
    void TearDown() override { hook_->whileShown = nullptr; }

    // Opens the element toolbox on the user styles and runs `inSetStyle`
    // in each set-style dialog that 添加样式 opens, `times` times; Cancel
    // leaves each, and then the toolbox.
    void AddStyles(int times, const std::function<void(CSetStyleDlg&)>& inSetStyle)
    {
        int added = 0;
        bool done = false;
        hook_->whileShown = [&](wxDialog& dialog) {
            if (auto* fileDialog = dynamic_cast<wxFileDialog*>(&dialog)) {
                GtkFileChooser::WhenRunning(*fileDialog, [this, fileDialog] { inFileDialog_(*fileDialog); });
                return;
            }
            if (auto* set = dynamic_cast<CSetStyleDlg*>(&dialog)) {
                set->SetPathPrompt({});
                inSetStyle(*set);
                Press(*set, wxID_CANCEL);
                return;
            }
            auto* box = dynamic_cast<CElementToolboxDlg*>(&dialog);
            ASSERT_NE(box, nullptr);
            wxRadioButton* user = box->KindButton(2);
            // A click reaches the toolbox once it stands on the screen with the
            // keyboard; one that went astray leaves the run going to its end.
            EXPECT_TRUE(PumpUntil([box] { return box->IsShownOnScreen() && box->IsActive(); }));
            Click(*user);
            EXPECT_TRUE(PumpUntil([user] { return user->GetValue(); })) << "the user styles were not chosen";
            for (; added < times; ++added) {
                const int before = hook_->dialogsShown;
                Click(*box->FindWindow(CElementToolboxDlg::kAddId));
                EXPECT_TRUE(PumpUntil([&] { return hook_->dialogsShown > before && box->IsActive(); }));
            }
            Press(*box, wxID_CANCEL);
            done = true;
        };
        Command(cmd::kElementToolbox);
        EXPECT_TRUE(PumpUntil([&] { return done; }));
        EXPECT_EQ(added, times);
    }
    // Clicks 选择位图 and runs `script` in the file dialog it opens; false
    // when none showed.
    bool ChooseBitmap(CSetStyleDlg& set, const std::function<void(wxDialog&)>& script)
    {
        bool done = false;
        inFileDialog_ = [&](wxDialog& dialog) {
            if (PumpUntil([&] { return dialog.IsShownOnScreen(); }))
                script(dialog);
            done = true;
        };
        Click(*set.FindWindow(CSetStyleDlg::kChooseBitmapId));
        PumpUntil([&] { return done; });
        Pump(200ms);
        return done;
    }

    testsupport::TempFolder pictures_;
    testsupport::ScopedCurrentFolder inPictures_{pictures_.Path()};
    XKeyboard keyboard_;
    std::function<void(wxDialog&)> inFileDialog_;
};

bool Checker(int x, int y)
{
    return (x / 4 + y / 4) % 2 == 0;
}

TEST_F(StyleBitmapDialogGui, TheDialogListsPicturesWhateverTheCaseOfTheirExtension)
{
    for (const char* name : {"PIC.BMP", "Mixed.Bmp", "x.bmp", "note.txt", "y.bmp.bak"})
        pictures_.Write(name, styletest::Bmp24(8, 8, Checker));
    std::vector<std::string> listed;
    std::string title;
    AddStyles(1, [&](CSetStyleDlg& set) {
        EXPECT_TRUE(ChooseBitmap(set, [&](wxDialog& dialog) {
            title = platform::WxToGbk(dynamic_cast<wxFileDialog&>(dialog).GetMessage());
            // The folder is read in the background: the list fills in steps.
            PumpUntil([&] { return GtkFileChooser::Listed(dialog).size() >= 3; }, 5000ms);
            Pump(300ms);
            listed = GtkFileChooser::Listed(dialog);
            GtkFileChooser::Screenshot(dialog, "vyra-load-bmp-dialog");
            ASSERT_TRUE(GtkFileChooser::Leave(dialog, keyboard_));
        }));
        EXPECT_FALSE(set.OkButton()->IsEnabled()) << "no picture was taken";
    });
    EXPECT_EQ(title, texts::kLoadBmpTitle);
    EXPECT_EQ(listed, (std::vector<std::string>{"Mixed.Bmp", "PIC.BMP", "x.bmp"}));
}

// The first dialog starts in the current folder; then in the folder of the
// picture taken last in that set-style dialog, and in a later set-style
// dialog in the folder chosen last.
TEST_F(StyleBitmapDialogGui, TheDialogStartsByThePictureTakenElseTheLastChosenFolderElseTheCurrentFolder)
{
    testsupport::TempFolder elsewhere;
    ASSERT_TRUE(fs::create_directory(elsewhere.File("a")));
    std::ofstream(elsewhere.File("a/pic.bmp"), std::ios::binary) << styletest::Bmp24(24, 16, Checker);
    std::vector<std::string> folders;
    int setStyles = 0;
    AddStyles(2, [&](CSetStyleDlg& set) {
        if (++setStyles == 1) {
            EXPECT_TRUE(ChooseBitmap(set, [&](wxDialog& dialog) {
                folders.push_back(GtkFileChooser::ShownFolder(dialog));
                ASSERT_TRUE(GtkFileChooser::Accept(dialog, keyboard_, elsewhere.File("a/pic.bmp")));
            }));
            EXPECT_TRUE(set.OkButton()->IsEnabled()) << "the picture was taken";
        }
        EXPECT_TRUE(ChooseBitmap(set, [&](wxDialog& dialog) {
            folders.push_back(GtkFileChooser::ShownFolder(dialog));
            ASSERT_TRUE(GtkFileChooser::Leave(dialog, keyboard_));
        }));
    });
    EXPECT_EQ(folders,
              (std::vector<std::string>{pictures_.Path(), elsewhere.File("a"), elsewhere.File("a")}));
    EXPECT_TRUE(hook_->messages.empty()) << hook_->messages.front();
}

} // namespace
} // namespace vyra::gui::guitest

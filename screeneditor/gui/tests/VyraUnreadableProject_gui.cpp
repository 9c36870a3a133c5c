// Vyra started under a window manager with a file on its command line that
// cannot be read: both messages are shown and answered with the keyboard,
// no project is open, and the title names the program only.

#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/tests/VyraGuiHarness.h"

#include "testsupport/wx/ShownMessageBoxes.h"
#include "testsupport/wx/WindowManager.h"

#include <gtest/gtest.h>

namespace vyra::gui::guitest {
namespace {

// The start-up's messages shown as the user reads them, not scripted.
class VyraUnreadableProject : public VyraGuiTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
        MakeProgramFolder();
        hook_->Unregister();
        boxes_ = new testsupport::ShownMessageBoxes;
        StartVyra({Dir() + "missing.vyra"});
    }
    static void TearDownTestSuite()
    {
        delete boxes_;
        boxes_ = nullptr;
        hook_->Register();
        VyraGuiTest::TearDownTestSuite();
        testsupport::WindowManager::EndForSuite();
    }
    static inline testsupport::ShownMessageBoxes* boxes_ = nullptr;
};

TEST_F(VyraUnreadableProject, BothMessagesComeAndTheTitleNamesNoFile)
{
    ASSERT_NE(app_, nullptr);
    ASSERT_TRUE(boxes_->Ready()) << "the X server's test extension is needed by this test";
    ASSERT_TRUE(PumpUntil([] { return boxes_->Texts().size() == 2 && boxes_->Answered() == 2; }))
        << boxes_->Texts().size() << " messages, " << boxes_->Answered() << " answered with Return";
    EXPECT_EQ(platform::WxToGbk(boxes_->Texts()[0]).rfind(texts::kFileError, 0), 0u)
        << boxes_->Texts()[0].utf8_str();
    EXPECT_EQ(platform::WxToGbk(boxes_->Texts()[1]), texts::kOpenFailed);
    Pump(100ms);
    EXPECT_FALSE(Editor().Ready()) << "no project is open";
    EXPECT_EQ(Doc().ProjectPath(), "");
    EXPECT_EQ(Title(), "Vyra");
    EXPECT_FALSE(Screenshot(*Frame(), "vyra-unreadable-project").empty());
}

} // namespace
} // namespace vyra::gui::guitest

// Ladix started under a window manager with a file on its command line that
// cannot be read: its message is shown and answered with the keyboard, no
// project is open, and the title names the program only.

#include "workbench/WorkbenchTexts.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include "testsupport/TempFolder.h"
#include "testsupport/wx/ShownMessageBoxes.h"
#include "testsupport/wx/WindowManager.h"

#include <gtest/gtest.h>

namespace workbench::gui {
namespace {

class LadixUnreadableProject : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
        empty_ = new testsupport::TempFolder;
        // The start-up's message shows as the user reads it, not scripted.
        StartLadix({}, guitest::ProgramFiles::kCatalogOnly,
                   [](const std::string&) {
                       hook_->messagesShow = true;
                       boxes_ = new testsupport::ShownMessageBoxes;
                   },
                   {Missing()});
    }
    static void TearDownTestSuite()
    {
        delete boxes_;
        boxes_ = nullptr;
        EndLadix();
        delete empty_;
        empty_ = nullptr;
        testsupport::WindowManager::EndForSuite();
    }
    static std::string Missing() { return empty_->Path() + "/missing.ldx"; }

    static inline testsupport::TempFolder* empty_ = nullptr;
    static inline testsupport::ShownMessageBoxes* boxes_ = nullptr;
};

TEST_F(LadixUnreadableProject, ItsMessageComesAndTheTitleNamesNoFile)
{
    ASSERT_NE(app_, nullptr);
    ASSERT_TRUE(boxes_->Ready()) << "the X server's test extension is needed by this test";
    ASSERT_TRUE(PumpUntil([] { return !boxes_->Texts().empty() && boxes_->Answered() == 1; }))
        << boxes_->Texts().size() << " messages, " << boxes_->Answered() << " answered with Return";
    Pump(std::chrono::milliseconds(300));
    ASSERT_EQ(boxes_->Texts().size(), 1u);
    EXPECT_EQ(platform::WxToGbk(boxes_->Texts()[0]), texts::kReadProjectFailed);
    EXPECT_EQ(Frame()->ActiveDoc(), nullptr) << "no project is open";
    EXPECT_EQ(Title(), "Ladix");
    Screenshot(*Frame(), "ladix-unreadable-project");
}

} // namespace
} // namespace workbench::gui

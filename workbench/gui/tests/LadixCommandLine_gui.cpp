// Ladix started with options only on its command line: an argument that
// begins with '-' names no project, so nothing is opened and no message is
// shown.

#include "workbench/gui/tests/LadixGuiHarness.h"

#include <gtest/gtest.h>

namespace workbench::gui {
namespace {

class LadixCommandLineGui : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        StartLadix({}, guitest::ProgramFiles::kCatalogOnly, {}, {"--help", "-v"});
    }
};

TEST_F(LadixCommandLineGui, OptionsOnlyOpenNothingAndShowNothing)
{
    Pump(std::chrono::milliseconds(300));
    EXPECT_EQ(hook_->messages, std::vector<std::string>{});
    EXPECT_EQ(Frame()->ActiveDoc(), nullptr);
    EXPECT_EQ(Title(), "Ladix");
}

} // namespace
} // namespace workbench::gui

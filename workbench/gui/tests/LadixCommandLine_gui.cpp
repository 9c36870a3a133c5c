// Ladix started with options only on its command line: an argument that
// begins with '-' names no project, so nothing is opened and no message is
// shown. Started with a project whose file name is Chinese, as a user starts
// it from a shell in the project's folder, it shows the project by that name.

#include "model/LadixDocTexts.h"
#include "testsupport/ScopedCurrentFolder.h"
#include "testsupport/TempFolder.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <gtest/gtest.h>

#include <filesystem>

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

// Each test starts Ladix itself.
class LadixProjectArgumentGui : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}
    void TearDown() override { EndLadix(); }
};

TEST_F(LadixProjectArgumentGui, AProjectWithAChineseFileNameIsShownByThatName)
{
    const std::string name =
        "\xE6\xBC\x94\xE7\xA4\xBA\xE5\xB7\xA5\xE7\xA8\x8B"; // 演示工程, as the file system spells it
    const std::string shown = "\xD1\xDD\xCA\xBE\xB9\xA4\xB3\xCC"; // in GBK
    testsupport::TempFolder projects;
    const testsupport::ScopedCurrentFolder inProjects(projects.Path());
    // The project is made and saved by a first run.
    StartLadix({});
    ASSERT_NE(NewProjectWithLines({}), nullptr);
    hook_->paths = {projects.File(name + ".ldx")};
    Command(cmd::kSaveProject);
    ASSERT_TRUE(std::filesystem::exists(projects.File(name + ".ldx")));
    EndLadix();

    StartLadix({}, guitest::ProgramFiles::kCatalogOnly, {}, {name + ".ldx"});
    ASSERT_NE(Frame()->ActiveDoc(), nullptr) << ::testing::PrintToString(hook_->messages);
    EXPECT_EQ(Frame()->ActiveDoc()->GetProjectPath(), name + ".ldx");
    EXPECT_EQ(TreeRoot(), shown);
    EXPECT_EQ(Title(), "Ladix - [" + shown + ".ldx]");
    const std::string log = folder_->Read("Ladix.LOG");
    EXPECT_NE(log.find(std::string(model::texts::kLogOpenProject) + "\"" + shown + ".ldx\"\r\n"),
              std::string::npos)
        << log;
    Screenshot(*Frame(), "ladix-chinese-project-on-command-line");
}

} // namespace
} // namespace workbench::gui

// The instruction-help library's binding over its stand-ins: a library that
// serves the instruction system, one that refuses it, one without an export
// and none at all; and the messages of a failed binding told once per run.

#include "workbench/HalvoLibrary.h"

#include "platform/DynamicLibrary.h"
#include "platform/ProgramFolder.h"
#include "workbench/InsInputTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace workbench {
namespace {

using Bind = HalvoLibrary::BindResult;

const std::string kDoubles = LADIX_TEST_DOUBLES_DIR;

// Runs a test with the program folder of one stand-in (or of none) and
// reaches the stand-in's test exports through the same loaded file.
class HalvoLibraryTest : public ::testing::Test {
protected:
    // The path is derived from the program folder, so the folder is set first. A failed load is no
    // test failure here, because one case asks for a folder that does not exist; the two function
    // pointers then keep their former values.
    void UseFolder(const std::string& folder)
    {
        platform::SetProgramFolder(folder);
        const std::string path = platform::LibraryPath(HalvoLibrary::kLibraryName);
        if (control_.Load(path) == platform::DynamicLibrary::Result::Ok) {
            set_ = control_.Function<void (*)(int, const char*)>("HalvoDoubleSet");
            calls_ = control_.Function<const char* (*)()>("HalvoDoubleCalls");
        }
    }
    // The folder setting outlives the test and must be put back. After the unload, set_ and calls_
    // no longer point to loaded code.
    void TearDown() override
    {
        control_.Unload();
        platform::SetProgramFolder({});
    }
    void Answer(int selectResult, const char* answer)
    {
        ASSERT_NE(set_, nullptr);
        set_(selectResult, answer);
    }
    std::string Calls() const { return calls_ != nullptr ? calls_() : ""; }

    platform::DynamicLibrary control_;
    void (*set_)(int, const char*) = nullptr;
    const char* (*calls_)() = nullptr;
};

TEST_F(HalvoLibraryTest, BindsWithTheProgramFolderAndSystemAndCopiesTheChosenText)
{
    UseFolder(kDoubles + "/halvo");
    Answer(1, "MOV D0 D1");
    HalvoLibrary halvo;
    EXPECT_EQ(halvo.Bind(1, 10), Bind::kReady);
    EXPECT_TRUE(halvo.IsAvailable());
    EXPECT_EQ(halvo.Help("MOV"), std::optional<std::string>("MOV D0 D1"));
    // The log fixes the order: path, system, opening the help, fetching the text. The path arrives
    // with a closing slash although the folder was set without one.
    EXPECT_EQ(Calls(),
              "SetPath " + kDoubles + "/halvo/\nInsSysSelect 1 10\nOpenHalvo MOV\nGetInsStrFormHalvo\n");
}

TEST_F(HalvoLibraryTest, ANullAnswerLeavesTheTextAlone)
{
    UseFolder(kDoubles + "/halvo");
    Answer(1, nullptr);
    HalvoLibrary halvo;
    ASSERT_EQ(halvo.Bind(1, 10), Bind::kReady);
    EXPECT_EQ(halvo.Help("LD X0"), std::nullopt);
    // Shows that the help was really opened, so the missing text comes from the null answer and
    // not from a skipped call.
    EXPECT_NE(Calls().find("OpenHalvo LD X0\n"), std::string::npos);
}

TEST_F(HalvoLibraryTest, ARefusedSystemKeepsTheHelpAvailable)
{
    UseFolder(kDoubles + "/halvo");
    Answer(0, "OUT Y0");
    HalvoLibrary halvo;
    // A refusal is reported but does not undo the binding, so Help() still delivers a text
    // afterwards.
    EXPECT_EQ(halvo.Bind(1, 11), Bind::kSystemRefused);
    EXPECT_TRUE(halvo.IsAvailable());
    EXPECT_EQ(halvo.Help(""), std::optional<std::string>("OUT Y0"));
}

TEST_F(HalvoLibraryTest, AMissingLibraryOrExportLeavesNoHelp)
{
    struct Case {
        std::string folder;
        Bind result;
    };
    for (const Case& c : {Case{kDoubles + "/halvo-no-getinsstr", Bind::kMissingExport},
                          Case{kDoubles + "/no-such-folder", Bind::kNotFound}}) {
        SCOPED_TRACE(c.folder);
        UseFolder(c.folder);
        HalvoLibrary halvo;
        EXPECT_EQ(halvo.Bind(1, 10), c.result);
        EXPECT_FALSE(halvo.IsAvailable());
        EXPECT_EQ(halvo.Help("LD"), std::nullopt);
        // Frees this case's library before the next folder is tried. The pointers from it are
        // stale from here on, so this test calls neither Answer() nor Calls().
        control_.Unload();
    }
}

TEST(HalvoNoticesTest, EachFailureIsToldOncePerRunAndARefusalOncePerControllerType)
{
    HalvoNotices notices;
    std::vector<std::string> shown;
    const auto show = [&](const std::string& text) { shown.push_back(text); };
    // Each pass stands for one more dialog opened in the same run. Fifteen reports must come down
    // to four messages, all from the first pass.
    for (int dialog = 0; dialog < 3; ++dialog) {
        notices.Report(Bind::kNotFound, 1, 10, show);
        notices.Report(Bind::kMissingExport, 1, 10, show);
        notices.Report(Bind::kSystemRefused, 1, 10, show);
        notices.Report(Bind::kSystemRefused, 1, 11, show);
        notices.Report(Bind::kReady, 1, 10, show);
    }
    // The refusal text appears twice because types 10 and 11 are remembered separately. A
    // successful binding shows nothing.
    EXPECT_EQ(shown, (std::vector<std::string>{texts::kHalvoMissing, texts::kHalvoNoExport,
                                               texts::kHalvoNoSystem, texts::kHalvoNoSystem}));
}

} // namespace
} // namespace workbench

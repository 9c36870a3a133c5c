#include "platform/ProgramFolder.h"

#include "platform/tests/NamedCase.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

TEST(ProgramFolder, IsTheFolderOfTheRunningProgram)
{
    SetProgramFolder("");
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_EQ(folder.back(), '/');
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(exe, static_cast<std::size_t>(n)).rfind(folder, 0), 0u);
}

// Without a readable, absolute link there is no program folder: never the
// current folder, from which a planted program would be started.
TEST(ProgramFolder, ExecutableFolderNeedsAnAbsoluteReadableLink)
{
    testsupport::TempFolder dir;
    struct Case {
        const char* target; // null: no link at all
        std::string expected;
    };
    const Case cases[] = {
        {"/opt/ladix/Ladix", "/opt/ladix/"},
        {"/Ladix", "/"},
        {"Ladix", ""},
        {"TOOLS/Grafel", ""},
        {nullptr, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string link = dir.File("exe" + std::to_string(n++));
        if (c.target != nullptr) {
            ASSERT_EQ(::symlink(c.target, link.c_str()), 0);
        }
        EXPECT_EQ(ExecutableFolder(link), c.expected) << (c.target ? c.target : "(no link)");
    }
    SetProgramFolder("");
    EXPECT_TRUE(RequireProgramFolder("ProgramFolderTest"));
}

struct PathCase {
    const char* name;
    std::string (*build)(std::string_view);
    std::string windowsName;
    std::string expected; // below the program folder
};

class ProgramPathTest : public ::testing::TestWithParam<PathCase> {
protected:
    void SetUp() override { SetProgramFolder("/opt/ladix"); }
    void TearDown() override { SetProgramFolder(""); }
};

TEST_P(ProgramPathTest, BuildsPathBelowProgramFolder)
{
    EXPECT_EQ(GetParam().build(GetParam().windowsName), "/opt/ladix/" + GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramPathTest,
    ::testing::Values(
        PathCase{"Settings", &ProgramPath, "Ladix.INI", "Ladix.INI"},
        PathCase{"DataFile", &ProgramPath, "relate\\PLC1.rcp", "relate/PLC1.rcp"},
        PathCase{"Library", &LibraryPath, "dll\\Serlo11.dll", "dll/Serlo11.so"},
        PathCase{"LibraryUpperCase", &LibraryPath, "dll\\Dtu.DLL", "dll/Dtu.so"},
        PathCase{"LibraryTwoFolders", &LibraryPath, "dll\\Brimel\\Brimel3.dll", "dll/Brimel/Brimel3.so"},
        PathCase{"LibraryWithoutSuffix", &LibraryPath, "dll\\Plugin", "dll/Plugin"},
        PathCase{"Program", &ExecutablePath, "TOOLS\\Grafel.exe", "TOOLS/Grafel"},
        // 0xB1 0x5C is one character whose trail byte is a backslash.
        PathCase{"GbkTrailBackslashKept", &ProgramPath, "relate\\\xB1\x5C.prc", "relate/\xB1\x5C.prc"}),
    [](const auto& p) { return std::string(p.param.name); });

// A library name never leads out of the program folder, whoever wrote it.
TEST(ProgramFolder, LibraryPathRefusesNamesLeadingOutOfTheFolder)
{
    SetProgramFolder("/opt/ladix");
    for (const char* name : {"dll\\..\\..\\x.dll", "..\\x.dll", "dll\\LadderBlock\\..", "dll/../x.dll",
                             "/usr/lib/x.dll", "\\usr\\lib\\x.dll"})
        EXPECT_EQ(LibraryPath(name), "") << name;
    // Dots that are not a ".." part stay below the folder.
    EXPECT_EQ(LibraryPath("dll\\a..b.dll"), "/opt/ladix/dll/a..b.so");
    EXPECT_EQ(LibraryPath("dll\\...\\x.dll"), "/opt/ladix/dll/.../x.so");
    SetProgramFolder("");
}

TEST(ProgramFolder, OverrideGetsTrailingSlash)
{
    SetProgramFolder("/tmp/prog");
    EXPECT_EQ(ProgramFolder(), "/tmp/prog/");
    SetProgramFolder("/tmp/prog/");
    EXPECT_EQ(ProgramFolder(), "/tmp/prog/");
    SetProgramFolder("");
    EXPECT_NE(ProgramFolder(), "/tmp/prog/");
}

// The port links of the suite lie beside "Ladix.INI", also for a tool that
// runs from the folder below.
TEST(ProgramFolder, SuiteFolderIsTheOneHoldingTheSuiteSettings)
{
    testsupport::TempFolder dir;
    const std::string root = dir.Path() + "/";
    ASSERT_EQ(::mkdir((root + "TOOLS").c_str(), 0755), 0);
    SetProgramFolder(root + "TOOLS");
    EXPECT_EQ(SuiteFolder(), root + "TOOLS/"); // neither holds it
    dir.Write("Ladix.INI", "");
    EXPECT_EQ(SuiteFolder(), root); // a tool below the suite's folder
    dir.Write("TOOLS/Ladix.INI", "");
    EXPECT_EQ(SuiteFolder(), root + "TOOLS/"); // its own folder first
    SetProgramFolder(root);
    EXPECT_EQ(SuiteFolder(), root);
    SetProgramFolder("");
}

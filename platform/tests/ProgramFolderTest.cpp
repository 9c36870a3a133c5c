#include "platform/ProgramFolder.h"

#include "platform/tests/NamedCase.h"

#include <gtest/gtest.h>
#include <ostream>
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

TEST(ProgramFolder, OverrideGetsTrailingSlash)
{
    SetProgramFolder("/tmp/prog");
    EXPECT_EQ(ProgramFolder(), "/tmp/prog/");
    SetProgramFolder("/tmp/prog/");
    EXPECT_EQ(ProgramFolder(), "/tmp/prog/");
    SetProgramFolder("");
    EXPECT_NE(ProgramFolder(), "/tmp/prog/");
}

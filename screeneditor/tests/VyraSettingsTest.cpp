// What Vyra finds and writes beside itself at start, and the project name
// rules.

#include "screeneditor/VyraSettings.h"
#include "screeneditor/ProjectFileName.h"

#include "platform/ProfileFile.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vyra {
namespace {

// Runs the start-up helpers against real temporary folders and checks what they report, write and
// leave alone. Each test makes its own folder, so nothing is shared and the tests can run in any
// order. The folder goes in with a trailing slash, because file names are appended to it directly.
// The project name cases at the end look at strings alone and touch no disk.
TEST(VyraSettings, FirstMissingLibraryInTheOrderTheUserIsTold)
{
    const std::vector<std::string> all = {"lamp.lib",  "funckey.lib", "user.lib",
                                          "style.lib", "screen.lib",  "device.lib"};
    // Each round leaves out exactly one name, so the answer can only be that one; the order of two
    // missing names is checked further down.
    for (std::size_t missing = 0; missing < all.size(); ++missing) {
        testsupport::TempFolder temp;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (i != missing)
                temp.Write(all[i], "");
        }
        EXPECT_EQ(VyraSettings::FirstMissingLibrary(temp.Path() + "/"), all[missing]);
    }
    // Here both screen.lib and device.lib are missing, and the earlier one in the order must be
    // named.
    testsupport::TempFolder both;
    for (const char* name : {"lamp.lib", "funckey.lib", "user.lib", "style.lib"})
        both.Write(name, "");
    EXPECT_EQ(VyraSettings::FirstMissingLibrary(both.Path() + "/"), "screen.lib");
    EXPECT_EQ(VyraSettings::MissingLibraryText("screen.lib"), "\xce\xb4\xd5\xd2\xb5\xbd"
                                                              "screen.lib!");
}

TEST(VyraSettings, IniWrittenOnceWithItsDefaults)
{
    testsupport::TempFolder temp;
    const std::string folder = temp.Path() + "/";
    EXPECT_EQ(VyraSettings::WriteIniIfMissing(folder), VyraSettings::WriteResult::kWritten);
    platform::ProfileFile ini;
    ASSERT_TRUE(ini.Load(folder + "Vyra.INI"));
    // The fallback of -1 differs from the expected 0, so a key that was not written fails the
    // check.
    EXPECT_EQ(ini.GetInt("Vyra.INI", "FileNum", -1), 0);
    EXPECT_EQ(ini.GetInt("COMM", "PORT", 0), 1);
    EXPECT_EQ(ini.GetInt("SYSLIB", "USED", -1), 0);
    EXPECT_TRUE(ini.Find("Vyra.INI", "4").has_value());
    // PORT=2 differs from the default of 1, so reading 2 afterwards shows that the second call
    // left the file as it was.
    temp.Write("Vyra.INI", "[COMM]\nPORT=2\n");
    EXPECT_EQ(VyraSettings::WriteIniIfMissing(folder), VyraSettings::WriteResult::kExists);
    ASSERT_TRUE(ini.Load(folder + "Vyra.INI"));
    EXPECT_EQ(ini.GetInt("COMM", "PORT", 0), 2);
}

TEST(VyraSettings, RegistryScriptNamesTheProgram)
{
    const std::string text = VyraSettings::RegText("/opt/v\\x/Vyra");
    std::vector<std::string> lines;
    std::size_t at = 0;
    // `at` stays just behind the last line feed found, so an unfinished last line is not collected
    // and leaves `at` short of the text's size.
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    EXPECT_EQ(at, text.size()) << "every line ends with a line feed";
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Windows Registry Editor Version 5.00");
    EXPECT_EQ(lines[2], "@=\"vyrafile\"");
    EXPECT_EQ(lines[4], "@=\"Vyra\xb9\xa4\xb3\xcc\xce\xc4\xbc\xfe\"");
    // The single backslash of the path must come out doubled in the script.
    EXPECT_EQ(lines[6], "@=\"/opt/v\\\\x/Vyra,1\"");
    EXPECT_EQ(lines[8], "@=\"/opt/v\\\\x/Vyra \\\"%1\\\"\"");

    testsupport::TempFolder temp;
    const std::string folder = temp.Path() + "/";
    EXPECT_EQ(VyraSettings::WriteRegIfMissing(folder), VyraSettings::WriteResult::kWritten);
    EXPECT_EQ(VyraSettings::WriteRegIfMissing(folder), VyraSettings::WriteResult::kExists);
}

TEST(ProjectFileName, NamesThatAreProjects)
{
    // The ending counts in any letter case, but needs a name before it and must belong to the last
    // path component, not to a folder.
    for (const auto& [path, ok] :
         {std::pair{"/p/A.VYRA", true}, std::pair{"/p/a.vyra", true}, std::pair{"/p/.vyra", false},
          std::pair{"/p/ab.vyr", false}, std::pair{"/x.vyra/b", false}, std::pair{"plan.Vyra", true}}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(IsProjectFileName(path), ok);
    }
}

} // namespace
} // namespace vyra

/*
 * Checks the registry script that ties .ldx files to the program. Text builds the script for a
 * program path, and WriteIfMissing stores it as Ladix.reg in the program folder unless a file of
 * that name is there already.
 */
#include "workbench/RegScript.h"

#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

namespace workbench {
using testsupport::TempFolder;

namespace {

TEST(RegScriptTest, WritesTheAssociationScriptWithWindowsLineEnds)
{
    TempFolder folder;
    // The closing slash is needed: the program path is expected to be this string with "Ladix"
    // appended directly.
    const std::string programFolder = folder.Path() + "/";
    EXPECT_EQ(RegScript::WriteIfMissing(programFolder), RegScript::WriteResult::kWritten);
    const std::string p = programFolder + "Ladix";
    // In the file the command ends in \"%1\", quotes escaped for the registry, so a project path
    // with spaces stays one argument.
    EXPECT_EQ(folder.Read("Ladix.reg"), "Windows Registry Editor Version 5.00\r\n"
                                        "[HKEY_CLASSES_ROOT\\.ldx]\r\n"
                                        "@=\"ldxfile\"\r\n"
                                        "[HKEY_CLASSES_ROOT\\ldxfile]\r\n"
                                        "@=\"Ladix File\"\r\n"
                                        "[HKEY_CLASSES_ROOT\\ldxfile\\DefaultIcon]\r\n"
                                        "@=\"" +
                                            p +
                                            ",1\"\r\n"
                                            "[HKEY_CLASSES_ROOT\\ldxfile\\shell\\open\\command]\r\n"
                                            "@=\"" +
                                            p + " \\\"%1\\\"\"\r\n");
}

TEST(RegScriptTest, BackslashesAndQuotesOfThePathAreEscaped)
{
    const std::string text = RegScript::Text("C:\\Ladix\\Ladix.exe");
    // Each single backslash of the path must appear doubled in the script.
    EXPECT_NE(text.find("@=\"C:\\\\Ladix\\\\Ladix.exe,1\"\r\n"), std::string::npos);
    EXPECT_NE(RegScript::Text("/a\"b/Ladix").find("/a\\\"b/Ladix,1"), std::string::npos);
}

TEST(RegScriptTest, AnExistingScriptIsNeverRewritten)
{
    TempFolder folder;
    // The content is no valid script, which shows that the file's presence alone decides.
    folder.Write("Ladix.reg", "edited by hand");
    EXPECT_EQ(RegScript::WriteIfMissing(folder.Path() + "/"), RegScript::WriteResult::kExists);
    EXPECT_EQ(folder.Read("Ladix.reg"), "edited by hand");
}

} // namespace
} // namespace workbench

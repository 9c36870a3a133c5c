// Paths shown in GBK texts and GBK texts that name files, in the file-name
// code set of the platform (UTF-8) and in another one a user may set.

#include "platform/PathText.h"

#include "platform/tests/NamedCase.h"
#include "testsupport/ScopedEnv.h"

#include <gtest/gtest.h>

using namespace platform;

struct NameCase {
    const char* name;
    std::string path;  // as the file system spells it
    std::string shown; // in the system's GBK text
    bool roundTrips;   // the GBK text names the same file again
};

namespace {

// The same names in UTF-8 and in GBK.
const std::string kDemoUtf8 = "\xE6\xBC\x94\xE7\xA4\xBA\xE5\xB7\xA5\xE7\xA8\x8B"; // 演示工程
const std::string kDemoGbk = "\xD1\xDD\xCA\xBE\xB9\xA4\xB3\xCC";
const std::string kLineUtf8 = "\xE7\xBA\xBF"; // 线
const std::string kLineGbk = "\xCF\xDF";
const std::string kPumpUtf8 = "\xE6\xB3\xB5"; // 泵
const std::string kPumpGbk = "\xB1\xC3";
const std::string kHangulUtf8 = "\xED\x95\x9C\xEA\xB8\x80"; // 한글: GBK has no Korean syllables
const std::string kGrinUtf8 = "\xF0\x9F\x98\x80";           // an emoji

// Where GLib and wx are told the file-name code set.
constexpr const char* kFileNameEncoding = "G_FILENAME_ENCODING";

class PathTextTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PathTextTest, PathIsShownInGbkAndTheTextNamesTheFileAgain)
{
    const testsupport::ScopedEnv utf8(kFileNameEncoding, nullptr);
    const NameCase& c = GetParam();
    EXPECT_EQ(PathToGbk(c.path), c.shown);
    if (c.roundTrips)
        EXPECT_EQ(GbkToPath(c.shown), c.path);
    else
        EXPECT_NE(GbkToPath(c.shown), c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PathTextTest,
    ::testing::Values(NameCase{"Ascii", "/home/op/plan_2.ldx", "/home/op/plan_2.ldx", true},
                      NameCase{"Chinese", "/tmp/" + kDemoUtf8 + ".ldx", "/tmp/" + kDemoGbk + ".ldx", true},
                      NameCase{"Mixed", "/" + kDemoUtf8 + "/A" + kLineUtf8 + "1.ldx",
                               "/" + kDemoGbk + "/A" + kLineGbk + "1.ldx", true},
                      // What GBK cannot hold is shown as '?', one per character.
                      NameCase{"Emoji", "/tmp/" + kPumpUtf8 + kGrinUtf8 + ".ldx",
                               "/tmp/" + kPumpGbk + "?.ldx", false},
                      NameCase{"Korean", "/tmp/" + kHangulUtf8 + "1.ldx", "/tmp/??1.ldx", false},
                      // A name another system wrote in GBK is no UTF-8: its bytes are kept,
                      // also those that would read as a UTF-8 character (CA BE).
                      NameCase{"GbkBytesOnDisk", "/" + kDemoUtf8 + "/" + kDemoGbk + ".ldx",
                               "/" + kDemoGbk + "/" + kDemoGbk + ".ldx", false}),
    ::testing::PrintToStringParamName());

TEST(PathText, FileNamesFollowTheCodeSetGLibIsTold)
{
    {
        const testsupport::ScopedEnv unset(kFileNameEncoding, nullptr);
        EXPECT_EQ(FileNameCodeSet(), "UTF-8");
    }
    {
        const testsupport::ScopedEnv gbk(kFileNameEncoding, "GBK,UTF-8");
        EXPECT_EQ(FileNameCodeSet(), "GBK");
        // File names already in GBK: shown as they are, and a text names
        // its file without change.
        EXPECT_EQ(PathToGbk("/tmp/" + kDemoGbk + ".ldx"), "/tmp/" + kDemoGbk + ".ldx");
        EXPECT_EQ(GbkToPath("/tmp/" + kDemoGbk + ".ldx"), "/tmp/" + kDemoGbk + ".ldx");
    }
    {
        const testsupport::ScopedEnv big5(kFileNameEncoding, "BIG5");
        // 工 in Big5 is A4 75; Big5 has no 线 (a simplified character).
        EXPECT_EQ(PathToGbk("/\xA4\x75.ldx"), "/\xB9\xA4.ldx");
        EXPECT_EQ(GbkToPath("/" + kLineGbk + "\xB9\xA4.ldx"), "/?\xA4\x75.ldx");
    }
}

} // namespace

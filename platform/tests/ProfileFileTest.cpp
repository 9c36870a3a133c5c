/*
 * Exercises an INI settings document held in memory and the functions that read or write one value
 * of a file by its path. The in-memory tests mostly parse the deliberately untidy kFile, query or
 * edit it, and compare Text() with the complete expected bytes, so an edit that disturbs an
 * unrelated line fails as well. The later tests repeat the idea on real files in temporary folders
 * and add targets that cannot be read or saved. kFile is constant and is parsed anew where it is
 * needed, so no test depends on another. Many expected texts are derived from it, so a change to
 * kFile reaches them too.
 */
#include "platform/ProfileFile.h"

#include "testsupport/NotRegularFiles.h"
#include "testsupport/SaveTargets.h"
#include "testsupport/TempFolder.h"

#include "platform/tests/NamedCase.h"

#include <gtest/gtest.h>
#include <ostream>

using testsupport::TempFolder;

using namespace platform;

namespace {

// A file as users and older versions leave them: comments, odd spacing,
// mixed line endings, a duplicate key, a repeated section, a GBK section,
// a key before any section and no line end after the last line.
const std::string kFile = "ORPHAN=1\r\n"
                          "; settings\r\n"
                          "[Inssys]\r\n"
                          "Code = 12\r\n"
                          "PLCTYPE=-3x\r\n"
                          "EMPTY=\r\n"
                          "NODIGITS=abc\r\n"
                          "SPACED=   +42  \r\n"
                          "BIG=4294967295\r\n"
                          "code=99\r\n"
                          "\r\n"
                          "  [ UART ]  \n"
                          "PORT=2\n"
                          "[inssys]\r\n"
                          "EXTRA=1\r\n"
                          "[\xD6\xD0\xCE\xC4]\r\n" // [中文]
                          "\xBC\xFC=\xD6\xB5\r\n"  // 键=值
                          "[CURVE]\r\n"
                          "ADDRESS=1000";

ProfileFile Parsed(const std::string& text)
{
    ProfileFile file;
    file.Parse(text);
    return file;
}

} // namespace

// `section` and `key` are spelled as the caller asks for them, which may differ from kFile in
// case. `name` becomes the test's suffix, so it must be unique in the table and hold no blanks or
// punctuation.
struct IntCase {
    const char* name;
    const char* section;
    const char* key;
    int defaultValue;
    int expected;
};

class ProfileIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(ProfileIntTest, ReadsIntegersWithWindowsRules)
{
    const IntCase& c = GetParam();
    EXPECT_EQ(Parsed(kFile).GetInt(c.section, c.key, c.defaultValue), c.expected);
}

// Where a value should be found, the default differs from it, so falling back cannot pass by
// accident. An empty value gives the default, but one without digits gives 0. BIG is 4294967295,
// that is 2^32 - 1, which kept to 32 bits reads as -1. EXTRA stands only under the second
// [inssys], which is not searched, so its default 4 comes back.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileIntTest,
                         ::testing::Values(IntCase{"TrimmedKeyAndValue", "INSSYS", "CODE", 5, 12},
                                           IntCase{"CaseInsensitiveNames", "inssys", "plctype", 5, -3},
                                           IntCase{"EmptyValueGivesDefault", "INSSYS", "EMPTY", 7, 7},
                                           IntCase{"NoDigitsGivesZero", "INSSYS", "NODIGITS", 7, 0},
                                           IntCase{"BlanksAndPlusSign", "INSSYS", "SPACED", 7, 42},
                                           IntCase{"WrapsAt32Bits", "INSSYS", "BIG", 7, -1},
                                           IntCase{"MissingKeyGivesDefault", "INSSYS", "MISSING", 5, 5},
                                           IntCase{"MissingSectionGivesDefault", "NOSECTION", "CODE", 9, 9},
                                           IntCase{"FirstSectionOfANameOnly", "INSSYS", "EXTRA", 4, 4},
                                           IntCase{"BlanksAroundSectionName", "uart", "port", 0, 2},
                                           IntCase{"KeyBeforeAnySectionIsInNone", "", "ORPHAN", 3, 3},
                                           IntCase{"LastLineWithoutLineEnd", "CURVE", "ADDRESS", 0, 1000}),
                         [](const auto& p) { return std::string(p.param.name); });

struct ParseCase {
    const char* text;
    int expected;
};

// ParseCase has no `name` field, so the constrained operator in NamedCase.h does not match it.
// This one lets GoogleTest print the quoted text. It stands in the same namespace as the struct
// because the lookup from inside GoogleTest finds it through its argument type.
std::ostream& operator<<(std::ostream& os, const ParseCase& c);
std::ostream& operator<<(std::ostream& os, const ParseCase& c)
{
    return os << '"' << c.text << '"';
}

class ProfileParseIntTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ProfileParseIntTest, StopsAtFirstOtherCharacter)
{
    EXPECT_EQ(ParseProfileInt(GetParam().text), GetParam().expected) << GetParam().text;
}

// Too large numbers wrap modulo 2^32: 99999999999 - 23 * 4294967296 = 1215752191, and 3232235777 -
// 4294967296 = -1062731519. A blank after the sign ends the number, so "- 5" gives 0, and "0x10"
// stops at the x. The smallest int is written as a difference because 2147483648 does not fit an
// int.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileParseIntTest,
                         ::testing::Values(ParseCase{"  12abc", 12}, ParseCase{"\t-8", -8},
                                           ParseCase{"+7", 7}, ParseCase{"-0", 0}, ParseCase{"- 5", 0},
                                           ParseCase{"0x10", 0}, ParseCase{"", 0},
                                           ParseCase{"-2147483648", -2147483647 - 1},
                                           ParseCase{"99999999999", 1215752191},
                                           ParseCase{"3232235777", -1062731519}));

TEST(ProfileFile, ReadsStringsAsGbkBytes)
{
    const ProfileFile file = Parsed(kFile);
    EXPECT_EQ(file.GetString("INSSYS", "code", "d"), "12"); // first of the duplicates
    // An empty value is a found value for strings, while GetInt gives the default for this same
    // key.
    EXPECT_EQ(file.GetString("INSSYS", "EMPTY", "d"), "");
    EXPECT_EQ(file.GetString("INSSYS", "MISSING", "d"), "d");
    EXPECT_EQ(file.GetString("\xD6\xD0\xCE\xC4", "\xBC\xFC", ""), "\xD6\xB5");
    EXPECT_TRUE(file.HasSection("curve"));
    EXPECT_FALSE(file.HasSection("CURVES"));
}

// The parser has to retain comments, blanks, each line's own ending and the missing last one. The
// write tests build on this, as they expect the rest of the text back untouched.
TEST(ProfileFile, UnchangedDocumentKeepsEveryByte)
{
    EXPECT_EQ(Parsed(kFile).Text(), kFile);
}

struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

class ProfileWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWriteTest, ChangesOnlyWhatTheWriteNeeds)
{
    const WriteCase& c = GetParam();
    ProfileFile file = Parsed(c.before);
    ASSERT_TRUE(file.SetString(c.section, c.key, c.value));
    EXPECT_EQ(file.Text(), c.after);
    // Reads the value back through the same names. The default "?" is written by none of the
    // cases, so a key that was not found cannot pass for the written value.
    EXPECT_EQ(file.GetString(c.section, c.key, "?"), c.value);
}

namespace {
// Changes the first occurrence in its own copy of the text. `from` must occur in it: otherwise
// find gives npos and replace throws std::out_of_range.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}
} // namespace

// A replaced line keeps its key's spelling and its line end but loses the blanks around '=': "Code
// = 12" becomes "Code=7", and the later duplicate code=99 stays. A new key goes below the last key
// of the first matching section, ahead of the blank line there, or right below the header if there
// are no keys. As ADDRESS=1000 has no line end, anything appended after it must first add "\r\n".
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWriteTest,
    ::testing::Values(
        WriteCase{"ReplacesFirstKeyKeepsItsSpellingAndLineEnd", kFile, "uart", "port", "5",
                  Replaced(kFile, "PORT=2\n", "PORT=5\n")},
        WriteCase{"ReplacesTrimmedKeyLine", kFile, "INSSYS", "CODE", "7",
                  Replaced(kFile, "Code = 12\r\n", "Code=7\r\n")},
        WriteCase{"NewKeyAfterLastKeyOfSection", kFile, "INSSYS", "NEW", "1",
                  Replaced(kFile, "code=99\r\n", "code=99\r\nNEW=1\r\n")},
        WriteCase{"NewKeyInLastSectionEndsThePreviousLine", kFile, "CURVE", "LENGTH", "6000",
                  kFile + "\r\nLENGTH=6000\r\n"},
        WriteCase{"NewSectionAtTheEnd", kFile, "SIM", "RUNHIDE", "0", kFile + "\r\n[SIM]\r\nRUNHIDE=0\r\n"},
        WriteCase{"SectionWithoutKeys", "[A]\r\n\r\n[B]\r\n", "a", "K", "v", "[A]\r\nK=v\r\n\r\n[B]\r\n"},
        WriteCase{"EmptyDocument", "", "S", "K", "V", "[S]\r\nK=V\r\n"},
        WriteCase{"GbkValue", "[S]\r\nK=1\r\n", "S", "K", "\xD6\xD0", "[S]\r\nK=\xD6\xD0\r\n"}),
    [](const auto& p) { return std::string(p.param.name); });

// Written out, these would change meaning: a line break starts a new line, '=' would end the key
// early, "[X]" would read as a section and ";X" as a comment, and a blank key has no name left.
// The text is compared after all the refusals, so none may leave a partial edit.
TEST(ProfileFile, RefusesWhatWouldReadBackAsSomethingElse)
{
    ProfileFile file = Parsed(kFile);
    EXPECT_FALSE(file.SetString("UART", "PORT", "1\r\n[INSSYS]"));
    EXPECT_FALSE(file.SetString("UART", "A=B", "1"));
    EXPECT_FALSE(file.SetString("UART", "[X]", "1"));
    EXPECT_FALSE(file.SetString("UART", ";X", "1"));
    EXPECT_FALSE(file.SetString("UART", "  ", "1"));
    EXPECT_FALSE(file.SetString("UA\nRT", "PORT", "1"));
    EXPECT_EQ(file.Text(), kFile);
}

TEST(ProfileFile, NamesGivenWithBlanksFindTheSameLines)
{
    ProfileFile file = Parsed(kFile);
    EXPECT_EQ(file.GetInt(" INSSYS ", "\tCODE ", 5), 12);
    EXPECT_TRUE(file.HasSection(" curve"));
    // A write with blanks around the names changes the existing line and
    // adds no second section or key.
    ASSERT_TRUE(file.SetString(" uart ", " PORT ", "6"));
    // The header is stored without the blanks, so the next write, with the blanks on the key
    // instead, finds this section and turns K=1 into K=2.
    ASSERT_TRUE(file.SetString(" NEWSECTION ", "K", "1"));
    ASSERT_TRUE(file.SetString("NEWSECTION", " K", "2"));
    EXPECT_EQ(file.Text(), Replaced(kFile, "PORT=2\n", "PORT=6\n") + "\r\n[NEWSECTION]\r\nK=2\r\n");
}

// A default-constructed document is empty and can be written to without Parse or Load. The number
// goes out signed, and ParseProfileInt gives the same int for its unsigned spelling 3232235777.
TEST(ProfileFile, SetIntWritesDecimal)
{
    ProfileFile file;
    ASSERT_TRUE(file.SetInt("DTU", "MODIP", -1062731519));
    EXPECT_EQ(file.Text(), "[DTU]\r\nMODIP=-1062731519\r\n");
}

TEST(ProfileFunctions, MissingFileGivesDefaultsAndIsCreatedByFirstWrite)
{
    TempFolder dir;
    const std::string path = dir.File("Vyra.INI");
    EXPECT_EQ(ProfileReadInt(path, "COMM", "PORT", 1), 1);
    EXPECT_EQ(ProfileReadString(path, "COMM", "PORT", "x"), "x");

    ASSERT_TRUE(ProfileWriteString(path, "COMM", "PORT", "3"));
    ASSERT_TRUE(ProfileWriteString(path, "SYSLIB", "USED", "1"));
    // Each call starts again from the path, so this one must find the [COMM] written earlier
    // despite the other case. It changes PORT there and keeps the spelling in the file.
    ASSERT_TRUE(ProfileWriteString(path, "comm", "port", "4"));
    EXPECT_EQ(dir.Read("Vyra.INI"), "[COMM]\r\nPORT=4\r\n[SYSLIB]\r\nUSED=1\r\n");
    EXPECT_EQ(ProfileReadInt(path, "COMM", "PORT", 1), 4);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Vyra.INI"}); // no temporary file left
}

TEST(ProfileFunctions, WriteKeepsOtherBytesOfAnExistingFile)
{
    TempFolder dir;
    dir.Write("Ladix.INI", kFile);
    // Replacing the value on the unfinished last line adds no line end, unlike adding a key after
    // it.
    ASSERT_TRUE(ProfileWriteString(dir.File("Ladix.INI"), "CURVE", "ADDRESS", "2000"));
    EXPECT_EQ(dir.Read("Ladix.INI"), Replaced(kFile, "ADDRESS=1000", "ADDRESS=2000"));
}

// A settings file is written where its name leads, or the save fails and
// nothing changes: a read-only file, a link, a second name, a device, a
// pipe, a folder.
TEST(ProfileFile, SavesWhereTheNameLeadsOrFails)
{
    // The callback saves into the folder it is given and reports the outcome. The document comes
    // from kFile and not from the target, so only Save meets whatever lies under that name.
    const testsupport::SaveUnderTest save{{"Ladix.INI"}, [](const std::string& into) {
                                              ProfileFile file;
                                              file.Parse(kFile);
                                              return file.SetString("CURVE", "ADDRESS", "2000") &&
                                                             file.Save(into + "/Ladix.INI")
                                                         ? testsupport::SaveOutcome::kSaved
                                                         : testsupport::SaveOutcome::kFailureTold;
                                          }};
    const std::vector<std::string> notRun = testsupport::CheckSaveOntoEveryKindOfTarget(save);
    // Skipping comes after the check, so the kinds of target that could be set up have been tested
    // by then.
    if (!notRun.empty())
        GTEST_SKIP() << testsupport::CasesNotRun(notRun);
}

// A settings file that exists but cannot be read as one - a folder, a pipe
// or a device in its place - gives the defaults, is never waited on and
// never overwritten.
TEST(ProfileFunctions, UnreadableFileIsNeverOverwritten)
{
    std::vector<std::string> notRun;
    for (const testsupport::NotRegularFile& kind : testsupport::NotRegularFiles()) {
        SCOPED_TRACE(kind.what);
        TempFolder dir;
        const std::string path = dir.File("Ladix.INI");
        if (!kind.make(path)) {
            notRun.push_back(kind.what);
            continue;
        }
        const auto before = testsupport::FolderSnapshot(dir.Path());
        // The watch must exist before the first call that opens the path and is asked only after
        // the last, so it covers the write, the read and the load.
        testsupport::PipeWatch watch(dir.Path());
        EXPECT_FALSE(ProfileWriteString(path, "S", "K", "V"));
        EXPECT_EQ(ProfileReadInt(path, "S", "K", 6), 6);
        ProfileFile file;
        EXPECT_FALSE(file.Load(path));
        // Load fails yet Existed() is true, which tells this case from a missing file, where a
        // first write may create one.
        EXPECT_TRUE(file.Existed());
        EXPECT_FALSE(watch.TimedOut()) << "the read waited on it";
        EXPECT_EQ(testsupport::FolderSnapshot(dir.Path()), before);
    }
    if (!notRun.empty())
        GTEST_SKIP() << "cases this system cannot set up (no device node): "
                     << ::testing::PrintToString(notRun);
}

// A write creates a missing file but not the folder it should lie in.
TEST(ProfileFunctions, WriteIntoMissingFolderFails)
{
    TempFolder dir;
    EXPECT_FALSE(ProfileWriteString(dir.File("missing/x.ini"), "S", "K", "V"));
}

// The operation log: lines stamped with a fixed clock, the kinds the type
// setting lets through, the prune after the keep period, and texts from
// outside that must not start lines of their own.

#include "model/OperationLog.h"
#include "model/LadixDocTexts.h"
#include "model/tests/LadixDocFakes.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace model {

using testsupport::TempFolder;

namespace {

// 2026-01-10 10:00:00 in the time zone the tests set (UTC).
constexpr std::time_t kNow = 1768039200;

// Each test gets its own fixture object, so the folder and its Ladix.LOG are set up per test.
// Tests read the file back as raw bytes, which lets them check line ends and escapes as well as
// words.
class OperationLogTest : public ::testing::Test {
protected:
    // The stamps are local time, so the zone is pinned to UTC before a log formats one; otherwise
    // the expected hours would depend on the machine.
    void SetUp() override
    {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    // Building a log does not create its file. Tests that expect lines to be written first put an
    // empty Ladix.LOG in place. The clock captures the time by value, so it stays valid after this
    // call returns.
    OperationLog MakeLog(std::time_t now = kNow) const
    {
        return OperationLog(folder.File("Ladix.LOG"), [now] { return now; });
    }
    std::string Contents() const { return folder.Read("Ladix.LOG"); }

    TempFolder folder;
};

TEST_F(OperationLogTest, LinesCarryTheLocalTimeStampAndEndInCrLf)
{
    folder.Write("Ladix.LOG", "");
    OperationLog log = MakeLog();
    ASSERT_TRUE(log.Append("first"));
    // A second log object on the same file must add to it rather than replace it. Its clock is 61
    // seconds on, which carries into the minutes: 10:01:01.
    ASSERT_TRUE(OperationLog(folder.File("Ladix.LOG"), [] { return kNow + 61; }).Append("second"));
    EXPECT_EQ(Contents(), "2026-01-10 10:00:00 first\r\n2026-01-10 10:01:01 second\r\n");
}

TEST_F(OperationLogTest, OnlyTheKindsOfTheTypeSettingAreWritten)
{
    struct Case {
        int mask;
        std::string expected; // P project, R recipe, C controller
    };
    // The mask is a sum of bits, 1 for project, 2 for recipe and 4 for controller, so 6 lets R and
    // C through and 0 nothing.
    for (const Case& c : {Case{7, "PRC"}, Case{1, "P"}, Case{0, ""}, Case{2, "R"}, Case{6, "RC"}}) {
        folder.Write("Ladix.LOG", "");
        OperationLog log = MakeLog();
        log.SetPolicy(c.mask, 7);
        log.Write(OperationLog::kProject, "P");
        log.Write(OperationLog::kRecipe, "R");
        log.Write(OperationLog::kController, "C");
        std::string kinds;
        for (const char k : {'P', 'R', 'C'}) {
            // The leading space and the CRLF tie the match to a whole entry text after its stamp.
            if (Contents().find(std::string(" ") + k + "\r\n") != std::string::npos)
                kinds += k;
        }
        EXPECT_EQ(kinds, c.expected) << "mask " << c.mask;
    }
}

TEST_F(OperationLogTest, ADeletedLogStaysOffUntilTheNextPrune)
{
    OperationLog log = MakeLog();
    // With no file present, Write reports false and must not create one; only Prune brings the log
    // back, answering kStarted.
    EXPECT_FALSE(log.Write(OperationLog::kProject, "lost"));
    EXPECT_FALSE(std::filesystem::exists(folder.File("Ladix.LOG")));
    EXPECT_EQ(log.Prune(), OperationLog::PruneResult::kStarted);
    EXPECT_TRUE(log.Write(OperationLog::kProject, "kept"));
    EXPECT_EQ(Contents(), "2026-01-10 10:00:00 kept\r\n");
}

TEST_F(OperationLogTest, PruneStartsAfreshAfterTheKeepPeriod)
{
    struct Case {
        const char* name;
        std::string firstLine;
        bool emptied;
    };
    // Age counts in whole days against a keep period of 7. From 2026-01-03 09:00:00 to the fixed
    // clock is 7 days and 1 hour, which is kept; from 2026-01-02 09:59:59 it is 8 days and 1
    // second, which is emptied. Future or unreadable stamps also empty the log, but an empty first
    // line does not.
    const std::vector<Case> cases = {
        {"years old", "2020-01-01 08:00:00 [PLC] PLC\xd4\xcb\xd0\xd0", true},
        {"seven whole days", "2026-01-03 09:00:00 x", false},
        {"eight whole days", "2026-01-02 09:59:59 x", true},
        {"today", "2026-01-10 09:00:00 x", false},
        {"in the future", "2026-01-11 09:00:00 x", true},
        {"not a time stamp", "hello", true},
        {"no such day", "2026-02-31 09:00:00 x", true},
        {"empty first line", "", false},
    };
    for (const Case& c : cases) {
        // The second line is only half an hour old, so the emptied cases show that the first line
        // alone decides.
        const std::string contents = c.firstLine + "\r\n2026-01-10 09:30:00 later\r\n";
        folder.Write("Ladix.LOG", contents);
        OperationLog log = MakeLog();
        log.SetPolicy(7, 7);
        const OperationLog::PruneResult result = log.Prune();
        EXPECT_EQ(result, c.emptied ? OperationLog::PruneResult::kStarted : OperationLog::PruneResult::kKept)
            << c.name;
        EXPECT_EQ(Contents(), c.emptied ? "" : contents) << c.name;
    }
}

TEST_F(OperationLogTest, ControlCharactersInTextsCannotStartALine)
{
    folder.Write("Ladix.LOG", "");
    OperationLog log = MakeLog();
    // CR, LF and DEL must come out as visible \x0D, \x0A and \x7F, leaving the forged stamp inside
    // the one real line.
    ASSERT_TRUE(log.Append("open \"/tmp/a\r\n2026-01-01 00:00:00 forged\x7F.ldx\""));
    EXPECT_EQ(Contents(),
              "2026-01-10 10:00:00 open \"/tmp/a\\x0D\\x0A2026-01-01 00:00:00 forged\\x7F.ldx\"\r\n");
}

TEST_F(OperationLogTest, DocumentEntriesHaveTheirTexts)
{
    // The rig is declared before the document, so it outlives the document and the engine factory
    // that refers to it.
    DocumentRig rig;
    rig.app.logPath = folder.File("Ladix.LOG");
    rig.app.now = kNow;
    DocumentRig& r = rig;
    folder.Write("Ladix.LOG", "");
    CLadixDoc doc(r.app, r.ui, r.tools,
                  [&r](CLadixDoc&) { return std::make_unique<FakeMonitorEngine>(r.log); });
    doc.LogPlcWrite(0, 1999);
    // The first argument picks the width text: 3 gives the double word, 0 the bit, and 7 none at
    // all.
    doc.LogDeviceValueChange(3, "D100", "5");
    doc.LogDeviceValueChange(0, "Y5", "1");
    doc.LogDeviceValueChange(7, "X1", "0");
    doc.LogOpenProject("/p/a.ldx");
    doc.LogRecipeRead();
    const std::string stamp = "2026-01-10 10:00:00 ";
    // The literals are split before the digits because a hex escape takes every hex digit that
    // follows; \xbd and 0 joined would read as one escape.
    EXPECT_EQ(Contents(), stamp +
                              "[PLC] \xd0\xb4\xc8\xeb\xcc\xdd\xd0\xce\xcd\xbc \xc6\xf0\xca\xbc\xb2\xbd"
                              "0,"
                              "\xbd\xe1\xca\xf8\xb2\xbd"
                              "1999\r\n" +
                              stamp + texts::kLogValueChange + texts::kLogWidthDWord + "D100 = 5\r\n" +
                              stamp + texts::kLogValueChange + texts::kLogWidthBit + "Y5 = 1\r\n" + stamp +
                              texts::kLogValueChange + "X1 = 0\r\n" + stamp + texts::kLogOpenProject +
                              "\"/p/a.ldx\"\r\n" + stamp + texts::kLogRecipeRead + "\r\n");
}

} // namespace

} // namespace model

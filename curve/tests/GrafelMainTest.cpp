// The main dialog's work over a fake link and a scripted prompt: start-up,
// binding, the order of the input checks, a read from start to saved file,
// communication errors, saving and opening curve files.

#include "curve/GrafelMain.h"
#include "curve/GrafelText.h"
#include "curve/TextFormat.h"
#include "curve/tests/CurveTestDoubles.h"
#include "seriallink/GeneralLinkBinder.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/NotRegularFiles.h"
#include "testsupport/SaveTargets.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace curve {
namespace {

using testsupport::FileSizeLimit;
using testsupport::TempFolder;

using testing::FakeLink;
using testing::RecordingHost;
using testing::ScriptedPrompt;

// A fixed clock makes the proposed file name predictable. tm_mon counts from 0, so 2 is March and
// the name becomes "2026.3.4  12.0.0.txt".
std::tm Noon()
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 4;
    t.tm_hour = 12;
    return t;
}

class GrafelMainTest : public ::testing::Test {
protected:
    GrafelMainTest()
    {
        // Each test gets its own copy of the database in its own folder, so a test can delete it
        // without harm to the others.
        std::filesystem::copy_file(std::string(LADIX_PROGRAM_DIR) + "/InsSys.tql", dir.File("InsSys.tql"));
    }

    // The slash at the end is needed because the expected paths are formed by plain joining, as in
    // Root() + "relate/".
    std::string Root() const { return dir.Path() + "/"; }

    GrafelMain& Make()
    {
        // A second call replaces the dialog and destroys the earlier one, so a reference returned
        // before is no longer valid. The host, prompt and script carry over with all they have
        // recorded.
        main = std::make_unique<GrafelMain>(
            Root(), host, prompt,
            [this](const std::string& root, std::uint16_t series) -> std::unique_ptr<GeneralLink> {
                // The path is noted before bindable is looked at, so an attempt that yields no
                // link is counted too.
                boundPaths.push_back(seriallink::GeneralLinkBinder::LibraryPath(root, series));
                // bindable is read when the dialog binds, not when it is made. Each link made here
                // uses the same script, which the test can go on changing.
                return bindable ? std::make_unique<FakeLink>(link) : nullptr;
            },
            &Noon);
        return *main;
    }

    // Start-up and the first tick of the bind timer.
    GrafelMain& Started()
    {
        GrafelMain& m = Make();
        m.Start();
        // Binding happens on this tick and not in Start, so a test has to set up the script,
        // bindable and the settings file before it calls Started.
        m.OnTimer(GrafelMain::kBindTimer);
        return m;
    }

    // Ticks of the read timer until it stops.
    void RunRead(GrafelMain& m)
    {
        // The cap keeps a read that never stops its timer from hanging the test. The largest block
        // takes 8000 / 20 = 400 requests, far below 10000 ticks.
        for (int i = 0; i < 10000 && host.running[GrafelMain::kReadTimer]; ++i) {
            m.OnTimer(GrafelMain::kReadTimer);
        }
    }

    TempFolder dir;
    RecordingHost host;
    ScriptedPrompt prompt;
    std::shared_ptr<FakeLink::Script> link = std::make_shared<FakeLink::Script>();
    bool bindable = true;
    std::vector<std::string> boundPaths;
    // Members are destroyed in reverse order, so the dialog goes first, while the host, the prompt
    // and the members its lambda uses still exist.
    std::unique_ptr<GrafelMain> main;
};

TEST_F(GrafelMainTest, StartsWithoutSettingsFileAndWritesNone)
{
    GrafelMain& m = Make();
    m.Start();
    const GrafelMain::Controls& c = m.GetControls();
    EXPECT_EQ(c.startText, "1000");
    EXPECT_EQ(c.countText, "6000");
    EXPECT_EQ(c.status, text::kReady);
    EXPECT_TRUE(c.execute);
    EXPECT_FALSE(c.save);
    EXPECT_EQ(c.radix, 0);
    EXPECT_EQ(c.width, 0);
    // Start only sets the bind timer going; the library is not touched until that timer ticks.
    ASSERT_EQ(host.started.size(), 1u);
    EXPECT_EQ(host.started[0].id, GrafelMain::kBindTimer);
    EXPECT_EQ(host.started[0].period, 100);
    m.OnTimer(GrafelMain::kBindTimer);
    // The bind timer serves for one tick and is then stopped.
    EXPECT_FALSE(host.running[GrafelMain::kBindTimer]);
    EXPECT_TRUE(m.LinkBound());
    EXPECT_EQ(boundPaths, (std::vector<std::string>{Root() + "dll/Serlo01.so"}));
    EXPECT_EQ(link->path, Root() + "relate/");
    EXPECT_EQ(link->timeout, 10000u);
    // The whole list is compared, so the order counts: the folder is set before the series is
    // selected, and the timeout comes last. Binding does not open the port.
    EXPECT_EQ(link->calls, (std::vector<std::string>{"SetPath", "InsSysSelect", "SetTimeouts"}));
    EXPECT_TRUE(prompt.messages.empty());
    m.Close();
    // Close must not leave a settings file behind when nothing was read.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"InsSys.tql"}));
}

TEST_F(GrafelMainTest, FailuresToLoadDisableTheReadForTheRun)
{
    struct Case {
        const char* name;
        bool database;
        bool bindable;
        model::InsSysSelectResult select;
    };
    using Select = model::InsSysSelectResult;
    // The rows fail at successive steps: the database, the library, then the selection of the
    // series. One fixture serves all three, so each round clears the messages and paths of the one
    // before.
    for (const Case& c : {Case{"NoDatabase", false, true, Select::kSelected},
                          Case{"NoLibrary", true, false, Select::kSelected},
                          Case{"NoRangeFile", true, true, Select::kNoTopology}}) {
        SCOPED_TRACE(c.name);
        prompt.messages.clear();
        boundPaths.clear();
        if (!c.database) {
            std::filesystem::remove(dir.File("InsSys.tql"));
        }
        bindable = c.bindable;
        link->selectResult = c.select;
        GrafelMain& m = Started();
        EXPECT_FALSE(m.GetControls().execute);
        EXPECT_EQ(prompt.messages, (std::vector<std::string>{text::kLoadFailed}));
        EXPECT_EQ(m.GetControls().status, text::kCheckPaths);
        // Without the database the dialog stops before it asks for a library, so no path is
        // recorded. In the other two rows the path was asked for once.
        EXPECT_EQ(boundPaths.size(), c.database ? 1u : 0u);
        // Calling Read directly shows that the refusal does not rest on the disabled button alone.
        m.Read();
        EXPECT_TRUE(link->requests.empty());
        if (!c.database) {
            // The database is put back, because the next rows must get past that step.
            std::filesystem::copy_file(std::string(LADIX_PROGRAM_DIR) + "/InsSys.tql",
                                       dir.File("InsSys.tql"));
        }
    }
}

TEST_F(GrafelMainTest, EditsKeepTheirLastNumber)
{
    GrafelMain& m = Started();
    EXPECT_TRUE(m.EditChanged(GrafelMain::Edit::kStart, "12"));
    // A false result means the text was refused, and the control keeps the last accepted one, here
    // "12". An empty text is refused in the same way.
    EXPECT_FALSE(m.EditChanged(GrafelMain::Edit::kStart, "12a"));
    EXPECT_FALSE(m.EditChanged(GrafelMain::Edit::kCount, ""));
    EXPECT_EQ(m.GetControls().startText, "12");
    EXPECT_EQ(m.GetControls().countText, "6000");
}

TEST_F(GrafelMainTest, InputChecksComeInOrderAndSendNothing)
{
    struct Case {
        const char* start;
        const char* count;
        const char* message;
        GrafelMain::Edit focus;
    };
    GrafelMain& m = Started();
    // Some rows break more than one rule, and the message shows which check came first. With 8001
    // and 0 both numbers are bad and the start is reported. 8000 passes the start check, so with 0
    // the count is reported. 7999 and 2 pass on their own, but the block would end past the last
    // register.
    for (const Case& c : {Case{"8001", "0", text::kBadStart, GrafelMain::Edit::kStart},
                          Case{"8000", "0", text::kBadCount, GrafelMain::Edit::kCount},
                          Case{"8000", "3", text::kBadCount, GrafelMain::Edit::kCount},
                          Case{"7999", "2", text::kBadRange, GrafelMain::Edit::kCount},
                          Case{"0", "65538", text::kBadRange, GrafelMain::Edit::kCount},
                          Case{"65536", "2", text::kBadStart, GrafelMain::Edit::kStart}}) {
        SCOPED_TRACE(std::string(c.start) + " " + c.count);
        prompt.messages.clear();
        host.focused.clear();
        // The edits accept any run of digits, so numbers out of range get in here and are judged
        // only by Read.
        ASSERT_TRUE(m.EditChanged(GrafelMain::Edit::kStart, c.start));
        ASSERT_TRUE(m.EditChanged(GrafelMain::Edit::kCount, c.count));
        m.Read();
        EXPECT_EQ(prompt.messages, (std::vector<std::string>{c.message}));
        // A bad range puts the focus on the count, not on the start.
        EXPECT_EQ(host.focused, (std::vector<GrafelMain::Edit>{c.focus}));
    }
    EXPECT_TRUE(link->requests.empty());
    // The port stays closed too: the input is checked before any communication begins.
    EXPECT_EQ(std::count(link->calls.begin(), link->calls.end(), "OpenUartPort"), 0);
    EXPECT_EQ(dir.Entries().size(), 1u); // no [CURVE] keys written either
}

TEST_F(GrafelMainTest, ReadSavesAndShowsTheBlock)
{
    // These settings differ from the defaults the dialog shows without a file, so the port, the
    // speed, the library and the start address can be seen to come from here.
    dir.Write("Ladix.INI",
              "[INSSYS]\r\nCODE=1\r\n[COMM]\r\nTYPE=0\r\nTIMEOUT=3000\r\n[UART]\r\nPORT=5\r\n"
              "BAUDRATE=19200\r\nSTOPBIT=1\r\nDATABIT=7\r\nPARITYBIT=2\r\n[CURVE]\r\nADDRESS=100\r\n"
              "LENGTH=50\r\n");
    for (std::size_t i = 0; i < link->words.size(); ++i) {
        // Each word carries its own index, so a reply taken from a wrong address gives a wrong
        // value.
        link->words[i] = static_cast<std::uint16_t>(0xA000 + i);
    }
    link->busyPolls = 1;
    GrafelMain& m = Started();
    // CODE=1 selects another library than the Serlo01.so that is bound without a settings file.
    EXPECT_EQ(boundPaths[0], Root() + "dll/Serlo11.so");
    // This replaces the LENGTH=50 of the file; the new length must be what is read and later
    // stored.
    ASSERT_TRUE(m.EditChanged(GrafelMain::Edit::kCount, "42"));
    m.SetRadix(1);
    // The first yes answers the question after the read and leads to saving, the second answers
    // the one after the save and opens the display.
    prompt.answers = {true, true};
    // The name has no extension, so the file is expected as block.txt.
    prompt.files = {dir.File("block")};
    m.Read();
    EXPECT_EQ(m.GetControls().status, FormatText(text::kReadingFormat, 100));
    // While the read runs, the buttons and edits are off, so no second read or changed block can
    // come between its requests.
    EXPECT_FALSE(m.GetControls().execute);
    EXPECT_FALSE(m.GetControls().edits);
    EXPECT_FALSE(m.GetControls().view);
    EXPECT_EQ(link->openedPort, 5);
    EXPECT_EQ(link->openedBaud, 19200);
    EXPECT_EQ(host.started.back().id, GrafelMain::kReadTimer);
    EXPECT_EQ(host.started.back().period, 60);
    // With busyPolls at 1, this tick finds the link still busy and the next one takes the reply.
    m.OnTimer(GrafelMain::kReadTimer); // busy
    m.OnTimer(GrafelMain::kReadTimer);
    // The status shows the start of the next part: 100 + 20 = 120, since one request covers 20
    // registers.
    EXPECT_EQ(m.GetControls().status, FormatText(text::kReadingFormat, 120));
    RunRead(m);

    // 42 registers are read as 20 + 20 + 2.
    ASSERT_EQ(link->requests.size(), 3u);
    // Registers start at byte address 0x1000 with two bytes each, so the last part begins at D140,
    // and its two registers make a length of 4.
    EXPECT_EQ(link->requests[2].address, 0x1000 + 2 * 140);
    EXPECT_EQ(link->requests[2].length, 4);
    EXPECT_EQ(link->calls.back(), "CloseUartPort");
    EXPECT_EQ(prompt.questions, (std::vector<std::string>{text::kReadDone, text::kSaved}));
    EXPECT_EQ(prompt.proposedNames, (std::vector<std::string>{"2026.3.4  12.0.0.txt"}));
    EXPECT_EQ(m.DataFilePath(), dir.File("block.txt"));
    std::vector<std::uint16_t> expected;
    for (int i = 0; i < 42; ++i) {
        // Byte address 0x1000 is word 0x800 of the script, so D100 is words[0x864] and holds
        // 0xA864.
        expected.push_back(static_cast<std::uint16_t>(0xA000 + 0x800 + 100 + i));
    }
    // The hex form comes from SetRadix(1); the width was left at 16 bits.
    EXPECT_EQ(dir.Read("block.txt"), CurveFile::Format(100, expected, true, false));
    EXPECT_TRUE(m.GetControls().execute);
    EXPECT_FALSE(m.GetControls().save); // saved
    EXPECT_EQ(m.GetControls().status, text::kReady);
    ASSERT_EQ(host.displays.size(), 1u);
    EXPECT_EQ(host.displayPaths[0], dir.File("block.txt"));
    // D141 is the last register of the block, 100 + 41, so the short third part has also reached
    // the display.
    EXPECT_EQ(host.displays[0]->Registers().value[141], expected[41]);
    // The block is kept for the next start.
    EXPECT_NE(dir.Read("Ladix.INI").find("ADDRESS=100\r\nLENGTH=42\r\n"), std::string::npos);
}

TEST_F(GrafelMainTest, CommunicationErrorsEndTheReadWithoutSave)
{
    struct Case {
        std::uint8_t status;
        const char* text;
    };
    GrafelMain& m = Started();
    ASSERT_TRUE(m.EditChanged(GrafelMain::Edit::kCount, "40"));
    // All three errors run on one dialog without a restart, which shows that a failed read leaves
    // it ready for the next one.
    for (const Case& c :
         {Case{160, text::kCommError}, Case{161, text::kChecksumError}, Case{162, text::kTimeoutError}}) {
        // The link takes over this status with the next request, so the change works although the
        // dialog is already bound.
        link->replyStatus = c.status;
        m.Read();
        RunRead(m);
        EXPECT_EQ(m.GetControls().status, c.text);
        EXPECT_FALSE(m.GetControls().save);
        EXPECT_TRUE(m.GetControls().execute);
        EXPECT_TRUE(m.GetControls().view);
        // The port is closed after an error just as after a complete read.
        EXPECT_EQ(link->calls.back(), "CloseUartPort");
    }
    EXPECT_TRUE(prompt.messages.empty());
    // Neither a message box nor the offer to save appears; the error is told in the status line
    // only.
    EXPECT_TRUE(prompt.questions.empty());
}

TEST_F(GrafelMainTest, PortThatWillNotOpen)
{
    // 0 stands for an open that failed; the script's default of 1 lets it succeed.
    link->openResult = 0;
    GrafelMain& m = Started();
    m.Read();
    EXPECT_EQ(prompt.messages, (std::vector<std::string>{text::kPortFailed}));
    EXPECT_TRUE(link->requests.empty());
    // Unlike a failed binding, a port that does not open leaves the read button on, so the user
    // can try again.
    EXPECT_TRUE(m.GetControls().execute);
}

TEST_F(GrafelMainTest, FailedSaveKeepsTheOldFileAndTheSaveButton)
{
    GrafelMain& m = Started();
    // The start is still 1000 here, and 1000 + 8000 would not fit. That does no harm, because the
    // pair is checked only in Read, after the start has become 0.
    ASSERT_TRUE(m.EditChanged(GrafelMain::Edit::kCount, "8000"));
    ASSERT_TRUE(m.EditChanged(GrafelMain::Edit::kStart, "0"));
    m.Read();
    // No answer is queued, so the question after the read counts as no and the block stays
    // unsaved, with the save button on.
    RunRead(m);
    dir.Write("old.txt", "old bytes\r\n");
    prompt.files = {dir.File("old.txt")};
    {
        // 8000 zeros at three bytes a line come to 24000 bytes, well over the limit of 100, so the
        // write cannot be completed.
        const FileSizeLimit limit(100);
        m.Save();
    }
    EXPECT_EQ(prompt.messages, (std::vector<std::string>{text::kSaveFailed}));
    EXPECT_EQ(dir.Read("old.txt"), "old bytes\r\n");
    // The button stays on because the data is still unsaved and can be saved under another name.
    EXPECT_TRUE(m.GetControls().save);
    // Cancel: nothing.
    m.Save();
    // The file queue is empty, so this second Save is a cancel and adds no message to the one
    // above.
    EXPECT_EQ(prompt.messages.size(), 1u);
}

// A curve file is written where its name leads, or the save is refused with
// its message and nothing changes: a read-only file, a link, a second name, a
// device, a pipe, a folder.
TEST_F(GrafelMainTest, SaveWritesWhereTheNameLeadsOrTellsTheFailure)
{
    GrafelMain& m = Started();
    ASSERT_TRUE(m.EditChanged(GrafelMain::Edit::kCount, "40"));
    // The helper calls this function with a folder for each kind of target, and the function
    // reports what the dialog told the user.
    const testsupport::SaveUnderTest save{
        {"c.txt"}, [&](const std::string& into) {
            // A read of its own each time: a save is offered once.
            prompt.answers = {false};
            m.Read();
            RunRead(m);
            // Clearing after the read leaves only what Save itself says; the read has already
            // asked its own question.
            prompt.messages.clear();
            prompt.questions.clear();
            prompt.files = {into + "/c.txt"};
            m.Save();
            // The question after a save has no answer queued, so it counts as no and no display
            // opens.
            const bool asked = prompt.questions == std::vector<std::string>{text::kSaved};
            // A success needs all three signs: the question was asked, no message came and the
            // save button is off.
            if (asked && prompt.messages.empty() && !m.GetControls().save)
                return testsupport::SaveOutcome::kSaved;
            if (!asked && prompt.messages == std::vector<std::string>{text::kSaveFailed})
                return testsupport::SaveOutcome::kFailureTold;
            // Anything else is wrong, for example silence, or a failure message together with the
            // question that follows a save.
            return testsupport::SaveOutcome::kWrong;
        }};
    const std::vector<std::string> notRun = testsupport::CheckSaveOntoEveryKindOfTarget(save);
    if (!notRun.empty())
        GTEST_SKIP() << testsupport::CasesNotRun(notRun);
}

TEST_F(GrafelMainTest, OpeningCurveFiles)
{
    GrafelMain& m = Started();
    dir.Write("bad.txt", "LX DRegister Curve Data \r\n0\r\n2\r\n0\r\n");
    dir.Write("good.txt", CurveFile::Format(3, std::vector<std::uint16_t>{1, 2}, false, false));
    // The content is the same as in good.txt, so only the ending of the name can cause the
    // refusal.
    dir.Write("good.csv", CurveFile::Format(3, std::vector<std::uint16_t>{1, 2}, false, false));
    // Each View takes one entry from the front, so this order must match the calls below.
    prompt.files = {std::nullopt, dir.File("good.csv"), dir.File("bad.txt"), dir.File("gone.txt"),
                    dir.File("good.txt")};
    m.View(); // cancelled
    EXPECT_TRUE(prompt.messages.empty());
    m.View();
    EXPECT_EQ(prompt.messages.back(), text::kInvalidFile);
    m.View();
    EXPECT_EQ(prompt.messages.back(), text::kFormatError);
    m.View(); // the file named with the reason, once, and nothing else
    EXPECT_EQ(prompt.messages.back(), std::string("\xce\xb4\xd5\xd2\xb5\xbd\xce\xc4\xbc\xfe ") + // 未找到文件
                                          dir.File("gone.txt") + "\xa1\xa3");
    // Three refusals give three messages. The cancelled choice added none, and the missing file
    // was reported once.
    EXPECT_EQ(prompt.messages.size(), 3u);
    EXPECT_TRUE(host.displays.empty());
    m.View();
    ASSERT_EQ(host.displays.size(), 1u);
    EXPECT_EQ(host.displays[0]->FirstRegister(), 3);
    EXPECT_EQ(m.DataFilePath(), dir.File("good.txt"));
}

// A pipe, a device or a folder picked as a curve file is never waited on:
// it is a file that cannot be read, named with the reason, and nothing is
// shown.
TEST_F(GrafelMainTest, APickedFileThatIsNoFileIsNeverWaitedOn)
{
    GrafelMain& m = Started();
    std::vector<std::string> notRun;
    for (const testsupport::NotRegularFile& kind : testsupport::NotRegularFiles()) {
        SCOPED_TRACE(kind.what);
        // A new folder for each kind keeps the odd file of one round out of the next.
        TempFolder odd;
        const std::string path = odd.File("curve.txt");
        // Some kinds cannot be made on every system; they are noted and the other kinds still run.
        if (!kind.make(path)) {
            notRun.push_back(kind.what);
            continue;
        }
        prompt.messages.clear();
        prompt.files = {path};
        {
            // The watch must exist before View is called, so that it can notice an open that waits
            // on the pipe.
            testsupport::PipeWatch watch(odd.Path());
            m.View();
            EXPECT_FALSE(watch.TimedOut()) << "the open waited on it";
        }
        // The whole list is compared, so there must be exactly one message. A folder has its own
        // wording, and the other kinds share the text for a file that cannot be read.
        EXPECT_EQ(prompt.messages,
                  std::vector<std::string>{std::filesystem::is_directory(path)
                                               ? path + text::kFileIsFolder
                                               : text::kFileReadBefore + path + text::kFileReadAfter});
        EXPECT_TRUE(host.displays.empty());
    }
    if (!notRun.empty())
        GTEST_SKIP() << "cases this system cannot set up (no device node): "
                     << ::testing::PrintToString(notRun);
}

} // namespace
} // namespace curve

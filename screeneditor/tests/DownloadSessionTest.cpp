// The compile and download session without a window: its settings in
// "Vyra.INI", the compile state machine and the hand-over to the download.

#include "screeneditor/DownloadSession.h"

#include "platform/GbkText.h"
#include "platform/ProfileFile.h"
#include "screeneditor/tests/FakeChannel.h"
#include "screeneditor/tests/RecordingView.h"
#include "screeneditor/tests/VyraTestFolder.h"
#include "testsupport/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vyra {
namespace {

std::string Gbk(const std::string& utf8)
{
    return platform::Utf8ToGbk(utf8).text;
}

using testing::FakeChannel;

// The document is given the folder's path and the view's address, so both must be declared before
// it. The folder string is joined to file names directly and has to end in a separator.
struct Opened {
    testing::VyraFolder folder;
    RecordingView view;
    CVyraDoc doc{folder.folder, &view};
    FakeChannel channel;
    Opened() { testing::UseFirstModelsWithoutKeys(doc, folder); }
    std::string Ini() const { return folder.folder + "Vyra.INI"; }
};

TEST(DownloadSessionSettings, PortAndInternalLibraryComeFromTheSettingsFile)
{
    struct Case {
        const char* name;
        std::string ini; // empty: no file
        int entry;
        bool used;
        int index;
    };
    // PORT counts from 1 and the port box from 0, so PORT=3 selects entry 2. A missing key falls
    // back to the first entry, while a port outside the list gives -1, no selection.
    const Case cases[] = {
        {"no settings file", "", 0, false, 0},
        {"COM3, library used (any value but 0)", "[COMM]\r\nPORT=3\r\n[SYSLIB]\r\nUSED=5\r\nINDEX=2\r\n", 2,
         true, 2},
        {"port key missing", "[SYSLIB]\r\nUSED=0\r\n", 0, false, 0},
        {"port beyond COM9 selects nothing", "[COMM]\r\nPORT=12\r\n", -1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opened s;
        if (!c.ini.empty())
            s.folder.temp.Write("Vyra.INI", c.ini);
        CDownloadSession session(s.doc, &s.channel);
        session.Open();
        EXPECT_EQ(session.SelectedEntry(), c.entry);
        EXPECT_EQ(session.InternalLibraryUsed(), c.used);
        EXPECT_EQ(session.InternalLibraryIndex(), c.index);
        EXPECT_TRUE(session.Compiler().internal.Empty()); // groups are loaded only by a confirmed choice
    }
}

TEST(DownloadSessionSettings, StyleFilesThatCannotBeReadAreNamedAndTheSessionOpensAllTheSame)
{
    using Read = StyleLibrary::ReadResult;
    struct Case {
        const char* file;  // null: every file whole
        const char* bytes; // null: the file is missing
        Read result;
    };
    const Case cases[] = {
        {nullptr, nullptr, Read::kOk},
        {"funckey.lib", nullptr, Read::kUnreachable},
        {"style.lib", nullptr, Read::kUnreachable},
        {"user.lib", "\x09U0", Read::kDamaged},
        {"style.lib", "\x01\x00", Read::kDamaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file == nullptr ? "none" : c.file);
        Opened s;
        // Three situations: no file named leaves the folder whole, a name without bytes removes
        // that file, and a name with bytes overwrites it. The bytes travel as a C string and end
        // at the first zero, so "\x01\x00" writes the single byte 01.
        if (c.file != nullptr && c.bytes == nullptr)
            std::filesystem::remove(s.folder.folder + c.file);
        else if (c.file != nullptr)
            s.folder.temp.Write(c.file, c.bytes);
        std::vector<StyleLibrary::Fault> expected;
        // A fault names the file by its full path; with all files whole the list stays empty.
        if (c.file != nullptr)
            expected.push_back({c.result, s.folder.folder + c.file});
        CDownloadSession session(s.doc, &s.channel);
        EXPECT_EQ(session.Open(), expected);
        EXPECT_EQ(session.SelectedEntry(), 0);
        EXPECT_TRUE(session.CompileButtonEnabled());
    }
}

TEST(DownloadSessionSettings, ChoicesAreWrittenAtOnce)
{
    Opened s;
    // The lengths are spelled out because a literal with embedded zeros would otherwise be cut
    // short. The last literal is split before the A, since A is a hex digit and would be read as
    // part of the escape \x00. "SLM FILE" and "Lib" are each padded to 64 bytes.
    s.folder.temp.Write("Vyra.slm", std::string("SLM FILE") + std::string(56, '\0') +
                                        std::string("\x01\x00", 2) + std::string("\x07\x00", 2) + "Lib" +
                                        std::string(61, '\0') + "\x01" +
                                        std::string("\x03\x08\x10\x01\x00"
                                                    "A\0\0",
                                                    8));
    CDownloadSession session(s.doc, &s.channel);
    session.Open();
    // Entry 2 is stored as port 3, the reverse of the step taken on opening.
    session.SelectPort(2);
    EXPECT_EQ(platform::ProfileReadInt(s.Ini(), "COMM", "PORT", 0), 3);
    // Confirming the library with use switched on also loads its groups, which opening the session
    // alone does not do.
    session.ConfirmInternalLibrary(true, 0);
    EXPECT_EQ(platform::ProfileReadString(s.Ini(), "SYSLIB", "USED", ""), "1");
    EXPECT_EQ(platform::ProfileReadString(s.Ini(), "SYSLIB", "INDEX", ""), "0");
    ASSERT_FALSE(session.Compiler().internal.Empty());
    EXPECT_EQ(session.Compiler().internal.groups[0].code, 3);
    // Switching the library off drops the loaded groups but still stores the index chosen with it.
    session.ConfirmInternalLibrary(false, 1);
    EXPECT_EQ(platform::ProfileReadString(s.Ini(), "SYSLIB", "USED", ""), "0");
    EXPECT_EQ(platform::ProfileReadString(s.Ini(), "SYSLIB", "INDEX", ""), "1");
    EXPECT_TRUE(session.Compiler().internal.Empty());

    // The first session is still alive here, so the second one can know the choices just from the
    // settings file.
    CDownloadSession reopened(s.doc, &s.channel);
    reopened.Open();
    EXPECT_EQ(reopened.SelectedEntry(), 2);
    EXPECT_FALSE(reopened.InternalLibraryUsed());
}

TEST(DownloadSessionCompile, OneStagePerTickThenTheListingAndTheDownload)
{
    Opened s;
    // A listing from an earlier compile must be gone as soon as a new compile starts, so that a
    // failed one does not leave outdated output behind.
    s.folder.temp.Write("download.dx", "old listing");
    CDownloadSession session(s.doc, &s.channel);
    session.Open();
    session.SelectPort(4);
    ASSERT_TRUE(session.OnCompile());
    EXPECT_FALSE(std::filesystem::exists(s.folder.folder + "download.dx"));
    EXPECT_EQ(session.Log(), Gbk("开始编译工程...\r\n"));
    EXPECT_FALSE(session.CompileButtonEnabled());
    const std::vector<std::string> afterTicks = {
        "显示检查无错误。\r\n",
        "位图寻址无错误。\r\n",
        "一体化机下载参数检查无错误。\r\n工程画面下载数据可用空间: 16384 字节。\r\n"
        "工程画面下载数据实际使用空间: 186 字节。\r\n下载数据在合法地址段内。\r\n",
        "没有检查出错误。\r\n正在生成download.dx...\r\n",
    };
    std::string expected = Gbk("开始编译工程...\r\n");
    // During the checks each tick appends its lines and leaves the earlier ones alone; nothing
    // goes to the port until the stages are through.
    for (const std::string& lines : afterTicks) {
        session.OnCompileTick();
        expected += Gbk(lines);
        EXPECT_EQ(session.Log(), expected);
        EXPECT_TRUE(s.channel.writes.empty());
    }
    session.OnCompileTick(); // generation, then the download starts by itself
    EXPECT_FALSE(session.CompileTimerRunning());
    EXPECT_TRUE(session.DownloadTimerRunning());
    EXPECT_EQ(s.channel.ports, std::vector<int>{5});
    ASSERT_EQ(s.channel.writes.size(), 1u);
    // The download replaces the compile log instead of adding to it. The 186 bytes used take two
    // 128-byte pages, and the engine sends one page beyond them, hence 3.
    EXPECT_EQ(session.Log(), Gbk("开始下载画面数据,请等待...\r\n数据画面共有3页数据,正在下载第1页..."));
    EXPECT_EQ(s.folder.temp.Read("download.dx"), session.Compiler().WriteListing());
}

TEST(DownloadSessionCompile, ListingThatCannotBeWrittenIsToldOnceAndTheDownloadGoesOn)
{
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "writable folder" : "full folder");
        Opened s;
        CDownloadSession session(s.doc, &s.channel);
        session.Open();
        ASSERT_TRUE(session.OnCompile());
        {
            // The limit of 64 bytes per file has to hold while the listing is written, on the last
            // compile tick, and is lifted at the end of this block.
            std::optional<testsupport::FileSizeLimit> full;
            if (!writable)
                full.emplace(64);
            while (session.CompileTimerRunning())
                session.OnCompileTick();
        }
        // Taking the failure also clears it, so a second call returns false in both cases.
        EXPECT_EQ(session.TakeListingFailure(), !writable);
        EXPECT_FALSE(session.TakeListingFailure()) << "told once";
        EXPECT_TRUE(session.DownloadTimerRunning());
        EXPECT_EQ(s.channel.writes.size(), 1u);
        // When writing fails, no partial listing stays in the folder.
        EXPECT_EQ(std::filesystem::exists(s.folder.folder + "download.dx"), writable);
    }
}

TEST(DownloadSessionCompile, ErrorsStopAfterTheReport)
{
    Opened s;
    s.folder.temp.Write("download.dx", "old listing");
    // 0a28 is 2600 in decimal, which is 162 * 16 + 8 and so not a multiple of 16. The first two
    // stages pass, and the third one reports it.
    s.doc.Store().SetAlarmSettings("000" + std::string("0a28") + "000810");
    s.doc.Store().Text(0, 0) = "01020100";
    s.doc.Store().Text(0, 1) = "000" + std::string("0000") + "0000" + "0" + "00" + "08" + "10" + "03ABC";
    CDownloadSession session(s.doc, &s.channel);
    session.Open();
    ASSERT_TRUE(session.OnCompile());
    // The count of ten keeps the test from hanging if the compile timer never stops; a compile
    // without errors needs five ticks.
    for (int i = 0; i < 10 && session.CompileTimerRunning(); ++i)
        session.OnCompileTick();
    EXPECT_EQ(session.Log(), Gbk("开始编译工程...\r\n显示检查无错误。\r\n位图寻址无错误。\r\n"
                                 "一体化机报警关联地址必须能被16整除!\r\n检查出 1 处错误!\r\n"));
    EXPECT_TRUE(session.CompileButtonEnabled());
    EXPECT_FALSE(session.DownloadTimerRunning());
    EXPECT_TRUE(s.channel.ports.empty());
    // The old listing was removed at the start, and a compile with errors writes no new one.
    EXPECT_FALSE(std::filesystem::exists(s.folder.folder + "download.dx"));
}

TEST(DownloadSessionCompile, ButtonsFollowTheCompileAndTheDownload)
{
    struct Buttons {
        bool port, compile, start;
        bool operator==(const Buttons&) const = default;
    };
    const auto buttons = [](const CDownloadSession& session) {
        return Buttons{session.PortBoxEnabled(), session.CompileButtonEnabled(),
                       session.StartButtonEnabled()};
    };
    Opened s;
    CDownloadSession session(s.doc, &s.channel);
    session.Open();
    EXPECT_EQ(buttons(session), (Buttons{true, true, false})) << "nothing compiled to send yet";

    ASSERT_TRUE(session.OnCompile());
    EXPECT_EQ(buttons(session), (Buttons{true, false, false})) << "checking";
    while (session.CompileTimerRunning())
        session.OnCompileTick();
    // The compile timer stops and the download timer starts within the same tick, so there is no
    // moment between them at which the buttons come back.
    ASSERT_TRUE(session.DownloadTimerRunning());
    EXPECT_EQ(buttons(session), (Buttons{false, false, false})) << "downloading";

    // A download that ends (here by a port that does not open) gives every
    // button back, the start button included: the image is still there.
    s.channel.openSucceeds = false;
    // Called while the first download is still running: the engine starts afresh, cannot open the
    // port and ends at once, which brings the session back to rest.
    session.OnStartDownload();
    EXPECT_FALSE(session.DownloadTimerRunning());
    EXPECT_EQ(buttons(session), (Buttons{true, true, true}));

    // A compile with errors has nothing new to send.
    s.doc.Store().Text(0, 0) = "01020100";
    // Eight characters placed at 00b4, or 180, run past the screen edge, which the first stage
    // reports.
    s.doc.Store().Text(0, 1) = "000" + std::string("00b4") + "0000" + "0000810" + "08ABCDEFGH";
    ASSERT_TRUE(session.OnCompile());
    while (session.CompileTimerRunning())
        session.OnCompileTick();
    // The start button goes off again although an earlier compile had succeeded: it follows the
    // latest compile.
    EXPECT_EQ(buttons(session), (Buttons{true, true, false}));
}

TEST(DownloadSessionCompile, StageZeroErrorSkipsTheOtherStages)
{
    Opened s;
    s.doc.Store().Text(0, 0) = "01020100";
    s.doc.Store().Text(0, 1) = "000" + std::string("00b4") + "0000" + "0000810" + "08ABCDEFGH";
    CDownloadSession session(s.doc, &s.channel);
    session.Open();
    ASSERT_TRUE(session.OnCompile());
    // The first tick finds the error and the second gives the report and stops the timer. The
    // lines for bitmaps and download parameters are missing from the log because those stages did
    // not run.
    session.OnCompileTick();
    session.OnCompileTick();
    EXPECT_FALSE(session.CompileTimerRunning());
    // Screens are numbered from 1 in the message, so Text(0, 1) appears as screen 1, element 1;
    // index 0 of a screen holds its header record.
    EXPECT_EQ(session.Log(),
              Gbk("开始编译工程...\r\n错误:画面 1 元件 1 显示超出屏幕范围!\r\n检查出 1 处错误!\r\n"));
}

} // namespace
} // namespace vyra

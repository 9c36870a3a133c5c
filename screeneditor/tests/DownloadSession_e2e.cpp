// A project saved as ".vyra" by the document, read back, compiled and
// downloaded over a pseudo-terminal to the panel emulator through the real
// serial channel.

#include "screeneditor/DownloadSession.h"
#include "testsupport/ScopedEnv.h"

#include "platform/GbkText.h"
#include "screeneditor/tests/RecordingView.h"
#include "screeneditor/tests/SessionDriver.h"
#include "screeneditor/tests/VyraTestFolder.h"
#include "testsupport/PanelEmulator.h"
#include "testsupport/PtyHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vyra {
namespace {

using namespace std::chrono_literals;

std::string Gbk(const std::string& utf8)
{
    return platform::Utf8ToGbk(utf8).text;
}

constexpr std::uint8_t kPort = 6;

struct SavedProject {
    testing::VyraFolder folder;
    RecordingView view;
    std::string path = folder.temp.File("panel.vyra");

    // Two screens of texts, a data display, a lamp and a key, saved by the
    // document's own project writer.
    SavedProject()
    {
        CVyraDoc doc{folder.folder, &view};
        doc.DecodeDisplayRecord(folder.displays[0]);
        doc.DecodeDeviceRecord(folder.devices[0]);
        doc.FindFirstVariables();
        doc.Store().SetDeviceName("PLC1");
        CScreenStore& store = doc.Store();
        store.Text(0, 0) = "01020400";
        store.Text(0, 1) = "000" + std::string("0000") + "0000" + "0" + "00" + "08" + "10" + "05" + "Hello";
        store.Text(0, 2) =
            "000" + std::string("0000") + "0014" + "0" + "00" + "08" + "10" + "04" + Gbk("中文");
        store.Text(0, 3) = "002" + std::string("0040") + "0000" + "0" + "00" + "08" + "10" + "1" + "0005" +
                           "1" + "5" + "2" + "0" + "0" + "1" + "000" + "00000064" + "00000000" + "00000000" +
                           "00000000";
        store.Text(0, 4) = "004" + std::string("0080") + "0014" + "0" + "0003" + "0000" + "0001";
        store.SetScreenCount(2);
        store.Text(1, 0) = "01020100";
        store.Text(1, 1) = "001" + std::string("0000") + "0000" + "0" + "00" + "08" + "10" + "0" + "0000" +
                           "02ON" + "03OFF" + "00" + "00" + "00" + "00" + "00" + "00";
        if (!doc.WriteProjectTo(path))
            throw std::runtime_error("project not written");
    }
};

class DownloadToPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        pty.MapAsCom(kPort);
        ASSERT_TRUE(panel.Start(pty));
        ASSERT_TRUE(doc.OpenProjectPath(saved.path));
        session.Open();
        session.SelectPort(kPort - 1);
    }

    testsupport::PtyHarness pty;
    testsupport::PanelEmulator panel;
    SavedProject saved;
    RecordingView view;
    CVyraDoc doc{saved.folder.folder, &view};
    CDownloadSession session{doc};
};

TEST_F(DownloadToPanel, CompiledImageEndsUpInThePanelsFlash)
{
    ASSERT_TRUE(session.OnCompile());
    ASSERT_TRUE(testing::RunSession(session, 60s)) << session.Log();
    const std::string done = Gbk("\r\n画面数据固化成功!");
    ASSERT_GE(session.Log().size(), done.size());
    EXPECT_EQ(session.Log().substr(session.Log().size() - done.size()), done) << session.Log();
    EXPECT_EQ(session.Engine().Progress(), 1000);
    ASSERT_TRUE(panel.WaitForBurns(1, 2s));

    const auto& image = session.Compiler().Image();
    const std::size_t pages = static_cast<std::size_t>(session.Compiler().PageCount()) + 1;
    const std::vector<std::uint8_t> flash = panel.Flash(pages * 128);
    EXPECT_EQ(
        std::vector<std::uint8_t>(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(pages * 128)),
        flash);
    // Every page went out once, was read back once, then the burn.
    std::vector<std::uint8_t> expected(pages, 0x83);
    expected.insert(expected.end(), pages, 0x03);
    expected.push_back(0x08);
    EXPECT_EQ(panel.Commands(), expected);
    EXPECT_EQ(saved.folder.temp.Read("download.dx"), session.Compiler().WriteListing());
}

TEST_F(DownloadToPanel, WrongReadBackEndsTheDownloadWithoutBurning)
{
    panel.SetFaults({.wrongReadBack = true});
    ASSERT_TRUE(session.OnCompile());
    ASSERT_TRUE(testing::RunSession(session, 60s)) << session.Log();
    const std::string failed = Gbk("\r\n比较画面数据错误!请重新尝试!");
    EXPECT_EQ(session.Log().substr(session.Log().size() - failed.size()), failed);
    EXPECT_EQ(panel.Burns(), 0u);
}

TEST(DownloadToNoPanel, PortThatDoesNotOpenEndsTheDownloadAtOnce)
{
    const testsupport::ScopedEnv port("COM9", "/nonexistent/vyra-port");
    SavedProject saved;
    RecordingView view;
    CVyraDoc doc{saved.folder.folder, &view};
    ASSERT_TRUE(doc.OpenProjectPath(saved.path));
    CDownloadSession session{doc};
    session.Open();
    session.SelectPort(8);
    ASSERT_TRUE(session.OnCompile());
    ASSERT_TRUE(testing::RunSession(session, 10s));
    const std::string failed = Gbk("\r\n无法打开下载端口COM9,下载停止!");
    EXPECT_EQ(session.Log().substr(session.Log().size() - failed.size()), failed);
}

// The session's own port reports into the session's reports and listener,
// from its receive thread and from its shutdown. A report made while the
// session goes (the shutdown finds the line hung up) reaches a whole
// session: the port is shut down before anything of the session goes.
TEST(DownloadSessionEnd, APortReportWhileTheSessionGoesReachesAWholeSession)
{
    testsupport::PtyHarness pty;
    pty.MapAsCom(kPort);
    testing::VyraFolder folder;
    RecordingView view;
    CVyraDoc doc{folder.folder, &view};
    auto session = std::make_unique<CDownloadSession>(doc);
    CDownloadSession* const whole = session.get();
    std::mutex heardLock;
    std::vector<std::string> heard; // the newest report at each call of the listener
    whole->SetReportListener([&] {
        const std::vector<std::string> reports = whole->Reports();
        std::lock_guard lock(heardLock);
        heard.push_back(reports.empty() ? std::string() : reports.back());
    });
    ASSERT_NE(whole->Port(), nullptr);
    ASSERT_TRUE(whole->Port()->Open(kPort));
    pty.HangUp();
    // The receive thread reports the hang-up once and then leaves the line
    // alone: the next report is the shutdown's.
    auto reported = [&](const char* call) {
        for (const std::string& report : whole->Reports()) {
            if (report.find(call) != std::string::npos)
                return true;
        }
        return false;
    };
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!reported("poll()") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(reported("poll()"));
    ASSERT_FALSE(reported("TIOCNXCL"));

    session.reset();
    std::lock_guard lock(heardLock);
    ASSERT_FALSE(heard.empty());
    EXPECT_NE(heard.back().find("ioctl(TIOCNXCL)"), std::string::npos) << heard.back();
}

} // namespace
} // namespace vyra

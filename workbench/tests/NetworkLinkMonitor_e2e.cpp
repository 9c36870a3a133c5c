// The network link end to end: the outside library's stand-in answers the
// virtual port it made for the unit, that port becomes the network link's
// port in the settings, the port's name in the program folder leads to the
// controller emulator on a pseudo-terminal, and the monitor engine, bound to
// the built Serlo11 with the network link's settings, reads the controller.

#include "online/tests/MonitorFixture.h"

#include "platform/DynamicLibrary.h"
#include "platform/ProgramFolder.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempFolder.h"
#include "workbench/DtuModule.h"
#include "workbench/LadixSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace workbench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::EmulatorSpace;
using Values = std::vector<std::int32_t>;

// A port number no other test maps, so tests running side by side never
// share the name.
constexpr std::uint8_t kVirtualPort = 237;
constexpr std::uint32_t kUnitAddress = 0xC0A8010A; // 192.168.1.10
constexpr std::uint16_t kUnitPort = 5001;

// "ports/COM<n>" beside the running executable: the link library looks the
// port's name up in its own program folder, which is the executable's.
class PortName {
public:
    PortName(std::uint8_t port, const std::string& device)
    {
        const std::string folder = platform::ExecutableFolder("/proc/self/exe");
        fs::create_directories(folder + "ports");
        path_ = folder + "ports/COM" + std::to_string(port);
        std::error_code ec;
        fs::remove(path_, ec);
        fs::create_symlink(device, path_);
    }
    ~PortName()
    {
        std::error_code ec;
        fs::remove(path_, ec);
    }
    PortName(const PortName&) = delete;
    PortName& operator=(const PortName&) = delete;

private:
    std::string path_;
};

// The monitor engine's view of the application: the settings' link.
class SettingsApp final : public online::MonitorApp {
public:
    explicit SettingsApp(const LadixSettings& settings) : settings_(settings) {}
    std::string GetProgramFolder() const override { return std::string(LADIX_PROGRAM_DIR) + "/"; }
    online::LinkPortSettings GetLinkPortSettings() const override { return settings_.GetLinkPortSettings(); }
    std::int32_t GetCommTimeout() const override { return 1000; }

private:
    const LadixSettings& settings_;
};

TEST(NetworkLinkMonitor, TheUnitsVirtualPortLeadsTheMonitorToTheController)
{
    // The stand-in in a program folder of the test's own.
    testsupport::TempFolder folder;
    const std::string dir = folder.Path() + "/";
    fs::create_directories(dir + "dll");
    fs::copy_file(std::string(LADIX_TEST_DOUBLES_DIR) + "/dtu/dll/Dtu.so", dir + "dll/Dtu.so");
    platform::SetProgramFolder(dir);
    platform::DynamicLibrary standIn;
    ASSERT_EQ(standIn.Load(platform::LibraryPath(DtuModule::kLibraryName)),
              platform::DynamicLibrary::Result::Ok);
    const auto answer = standIn.Function<void (*)(int)>("DtuDoubleSet");
    const auto calls = standIn.Function<int (*)()>("DtuDoubleCalls");
    ASSERT_NE(answer, nullptr);
    ASSERT_NE(calls, nullptr);
    answer(kVirtualPort);

    // Nothing in the environment may steer the port past its name.
    const testsupport::ScopedEnv unmapped("COM" + std::to_string(kVirtualPort), nullptr);
    testsupport::PtyHarness pty;
    const PortName name(kVirtualPort, pty.SlavePath());
    testsupport::ControllerEmulator plc;
    ASSERT_TRUE(plc.Start(pty));
    plc.SetWord(EmulatorSpace::Data, 0x4000, 0x1234); // D0 of the shipped series 1
    plc.SetWord(EmulatorSpace::Data, 0x4002, 0x0BAD);

    LadixSettings settings;
    settings.SetCommType(LadixSettings::kLinkDtu);
    std::vector<std::string> shown;
    DtuModule unit;
    unit.Link(settings, kUnitAddress, kUnitPort, [&](const std::string& text) { shown.push_back(text); });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(calls(), 1);
    ASSERT_EQ(settings.GetPort(LadixSettings::kLinkDtu), kVirtualPort);
    ASSERT_EQ(settings.GetLinkPortSettings().port, kVirtualPort);
    platform::SetProgramFolder({});

    online::testing::FakeDocument doc(1, 10);
    SettingsApp app(settings);
    online::testing::RecordingUi ui;
    online::CMonitor engine(doc, app, ui);
    doc.engine = &engine;
    ASSERT_EQ(engine.ReloadLink(), 1);
    ASSERT_EQ(engine.OpenPort(app.GetCommTimeout()), 1) << "the virtual port's name did not lead to the line";
    std::uint16_t d = online::kNone;
    for (std::uint16_t i = 0; i < doc.sys.GetElemCount(); ++i) {
        if (doc.sys.GetElemName(i) == "D")
            d = i;
    }
    ASSERT_NE(d, online::kNone);
    ASSERT_EQ(engine.AddRequest(1, model::MonitorEngine::kReadBytes, d, doc.sys.GetDeviceAddress(d, 0), 4, 0),
              1);
    engine.SetListActive(1, true);

    Values values(2, -1);
    const auto end = std::chrono::steady_clock::now() + 20s;
    bool read = false;
    while (!read && std::chrono::steady_clock::now() < end) {
        ui.RunPosted();
        read = engine.GetValues(1, d, 0, values) == 1 && values == Values{0x1234, 0x0BAD};
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(read) << "no monitor pass came back over the network link's port";
    // The emulator counts a reply just after writing it, so the values can
    // arrive before the count moves.
    EXPECT_TRUE(plc.WaitForReplies(1, 20s));
    engine.StopAll();
    ui.RunPosted();
    doc.engine = nullptr;
    plc.Stop();
}

} // namespace
} // namespace workbench

// Grafel end to end: program folders made in a temporary folder with
// "Ladix.INI" (a pseudo-terminal as the COM port), "InsSys.tql", the built
// dll/Serlo11.so, relate/ and TOOLS/; the main dialog reads from the
// controller emulator through the real link library; the built program
// starts and ends without writing a settings file.

#include "curve/CurveFile.h"
#include "curve/GrafelText.h"
#include "curve/LoadedGeneralLink.h"
#include "curve/gui/GrafelDlg.h"
#include "curve/tests/CurveTestDoubles.h"
#include "platform/DynamicLibrary.h"
#include "platform/wx/WxText.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/Spawned.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/WxTestApp.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

extern char** environ;

namespace curve {
namespace {

using testsupport::TempFolder;

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using testing::ScriptedPrompt;
using testsupport::WxTestApp;

[[maybe_unused]] const auto* const kWx =
    ::testing::AddGlobalTestEnvironment(new testsupport::WxTestEnvironment);

constexpr std::uint8_t kPort = 7;

// A program folder with everything Grafel takes from the folder above its
// own.
class ProgramFolder {
public:
    ProgramFolder()
    {
        const fs::path bin = LADIX_PROGRAM_DIR;
        fs::copy_file(bin / "InsSys.tql", Root() + "InsSys.tql");
        fs::create_directories(Root() + "dll");
        fs::create_directories(Root() + "TOOLS");
        fs::copy(bin / "relate", Root() + "relate", fs::copy_options::recursive);
        for (const char* lib : {"Serlo01.so", "Serlo11.so"}) {
            fs::copy_file(bin / "dll" / lib, Root() + "dll/" + lib);
        }
    }
    std::string Root() const { return dir.Path() + "/"; }

    TempFolder dir;
};

std::uint16_t Register(int n)
{
    return static_cast<std::uint16_t>(0x8000 + n * 97);
}

class GrafelE2e : public ::testing::Test {
protected:
    GrafelE2e()
    {
        pty.MapAsCom(kPort);
        for (int n = 0; n < 8000; ++n) {
            plc.SetWord(testsupport::EmulatorSpace::Data, static_cast<std::uint16_t>(0x4000 + 2 * n),
                        Register(n));
        }
        EXPECT_TRUE(plc.Start(pty));
    }
    ~GrafelE2e() override
    {
        if (dialog != nullptr) {
            dialog->Close(true);
            WxTestApp::Pump(20ms);
        }
        plc.Stop();
    }

    void WriteSettings(const std::string& comm)
    {
        folder.dir.Write("Ladix.INI",
                         "[INSSYS]\r\nCODE=1\r\n[COMM]\r\n" + comm +
                             "TIMEOUT=1000\r\n[UART]\r\nPORT=7\r\nBAUDRATE=9600\r\nSTOPBIT=1\r\n"
                             "DATABIT=7\r\nPARITYBIT=2\r\n[CURVE]\r\nADDRESS=100\r\nLENGTH=50\r\n");
    }

    void StartDialog()
    {
        dialog =
            new CGrafelDlg(folder.Root(), &BindGeneralLink, &prompt, [](CCurveDisplayDlg&, CurveDisplay&) {});
        dialog->Show();
        ASSERT_TRUE(WxTestApp::PumpUntil([this] { return dialog->Main().LinkBound(); }, 3000ms));
    }

    void ReadBlock()
    {
        wxCommandEvent press(wxEVT_BUTTON, dialog->execute->GetId());
        dialog->execute->GetEventHandler()->ProcessEvent(press);
        ASSERT_TRUE(dialog->Main().Reading());
        ASSERT_TRUE(WxTestApp::PumpUntil([this] { return !dialog->Main().Reading(); }, 20000ms));
    }

    std::string Status() const { return platform::WxToGbk(dialog->status->GetLabel()); }

    ProgramFolder folder;
    testsupport::PtyHarness pty;
    testsupport::ControllerEmulator plc;
    ScriptedPrompt prompt;
    CGrafelDlg* dialog = nullptr;
};

TEST_F(GrafelE2e, ReadsABlockAndSavesTheControllersValues)
{
    WriteSettings("TYPE=0\r\n");
    StartDialog();
    dialog->countEdit->SetValue("46");
    dialog->hex->SetValue(true);
    wxCommandEvent hex(wxEVT_RADIOBUTTON, dialog->hex->GetId());
    dialog->hex->GetEventHandler()->ProcessEvent(hex);
    prompt.answers = {true, false};
    prompt.files = {folder.Root() + "block"};
    ReadBlock();
    EXPECT_EQ(plc.FramesReceived(), 3u); // 20, 20 and 6 registers
    EXPECT_EQ(prompt.questions, (std::vector<std::string>{text::kReadDone, text::kSaved}));
    EXPECT_TRUE(prompt.messages.empty());
    std::vector<std::uint16_t> expected;
    for (int n = 100; n < 146; ++n) {
        expected.push_back(Register(n));
    }
    EXPECT_EQ(folder.dir.Read("block.txt"), CurveFile::Format(100, expected, true, false));
    EXPECT_EQ(Status(), text::kReady);
    EXPECT_FALSE(dialog->save->IsEnabled()); // saved
    EXPECT_TRUE(dialog->execute->IsEnabled());
    EXPECT_NE(folder.dir.Read("Ladix.INI").find("LENGTH=46"), std::string::npos);
}

TEST_F(GrafelE2e, SilenceEndsInATimeOutWithoutSave)
{
    WriteSettings("TYPE=0\r\n");
    testsupport::EmulatorFaults faults;
    faults.silent = true;
    plc.SetFaults(faults);
    StartDialog();
    ReadBlock();
    EXPECT_EQ(Status(), text::kTimeoutError);
    EXPECT_FALSE(dialog->save->IsEnabled());
    EXPECT_TRUE(dialog->execute->IsEnabled());
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_TRUE(prompt.questions.empty());
}

// The controller's end of the line goes dead during a read (its cable
// pulled): every write fails from then on, and the read ends in a time-out
// on the status line, with no box.
TEST_F(GrafelE2e, LineThatHangsUpMidReadEndsInATimeOutWithoutABox)
{
    WriteSettings("TYPE=0\r\n");
    plc.Stop();
    plc.HangUpAt(plc.FramesReceived() + 2, [this] { pty.HangUp(); });
    ASSERT_TRUE(plc.Start(pty));
    StartDialog();
    ReadBlock();
    EXPECT_EQ(plc.RepliesSent(), 1u) << "the read went past the first reply";
    EXPECT_EQ(Status(), text::kTimeoutError);
    EXPECT_FALSE(dialog->save->IsEnabled());
    EXPECT_TRUE(dialog->execute->IsEnabled());
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_TRUE(prompt.questions.empty());
}

TEST_F(GrafelE2e, BadChecksumIsReported)
{
    WriteSettings("TYPE=0\r\n");
    testsupport::EmulatorFaults faults;
    faults.badChecksum = true;
    plc.SetFaults(faults);
    StartDialog();
    ReadBlock();
    EXPECT_EQ(Status(), text::kChecksumError);
    EXPECT_FALSE(dialog->save->IsEnabled());
}

TEST_F(GrafelE2e, NetworkLinkTakesThePortOfTheUnit)
{
    fs::copy_file(std::string(LADIX_TEST_DOUBLES_DIR) + "/dtu/dll/Dtu.so", folder.Root() + "dll/Dtu.so");
    // The same file the dialog loads: the test sets what it answers.
    platform::DynamicLibrary dtu;
    ASSERT_EQ(dtu.Load(folder.Root() + "dll/Dtu.so"), platform::DynamicLibrary::Result::Ok);
    dtu.Function<void (*)(int)>("DtuDoubleSet")(kPort);
    WriteSettings("TYPE=1\r\n[DTU]\r\nMODIP=3232235777\r\nMODPORT=10000\r\n");
    StartDialog();
    EXPECT_EQ(dtu.Function<int (*)()>("DtuDoubleCalls")(), 1);
    EXPECT_EQ(dtu.Function<std::uint32_t (*)()>("DtuDoubleAddress")(), 3232235777u);
    EXPECT_EQ(dtu.Function<std::uint16_t (*)()>("DtuDoublePort")(), 10000);
    EXPECT_EQ(dialog->Main().Settings().port, kPort);
    EXPECT_EQ(dialog->Main().Settings().baudRate, 115200u);
    prompt.answers = {false};
    ReadBlock();
    EXPECT_EQ(Status(), text::kReady);
    EXPECT_TRUE(dialog->save->IsEnabled());
    EXPECT_EQ(plc.FramesReceived(), 3u);

    // A unit that made no port leaves 255, which no port opening takes.
    dialog->Close(true);
    WxTestApp::Pump(20ms);
    dtu.Function<void (*)(int)>("DtuDoubleSet")(-1);
    prompt.answers.clear();
    StartDialog();
    EXPECT_EQ(dialog->Main().Settings().port, 255);
    wxCommandEvent press(wxEVT_BUTTON, dialog->execute->GetId());
    dialog->execute->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(prompt.messages, (std::vector<std::string>{text::kPortFailed}));
}

TEST(GrafelProgram, StartsWithoutSettingsAndEndsOnSigterm)
{
    ProgramFolder folder;
    const std::string program = folder.Root() + "TOOLS/Grafel";
    fs::copy_file(std::string(LADIX_PROGRAM_DIR) + "/TOOLS/Grafel", program);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
    // Running after its start-up and the first tick that binds the library.
    std::this_thread::sleep_for(3s);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "ended early with " << status;
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_FALSE(fs::exists(folder.Root() + "Ladix.INI"));
    EXPECT_FALSE(fs::exists(folder.Root() + "TOOLS/Ladix.INI"));
}

TEST(GrafelProgram, ReadsThroughThePortLinkOfTheSuiteFolder)
{
    ProgramFolder folder;
    const std::string program = folder.Root() + "TOOLS/Grafel";
    fs::copy_file(std::string(LADIX_PROGRAM_DIR) + "/TOOLS/Grafel", program);
    testsupport::PtyHarness pty;
    testsupport::ControllerEmulator plc;
    for (int n = 0; n < 200; ++n)
        plc.SetWord(testsupport::EmulatorSpace::Data, static_cast<std::uint16_t>(0x4000 + 2 * n),
                    Register(n));
    ASSERT_TRUE(plc.Start(pty));
    // The link lies where Ladix's own does, beside "Ladix.INI", not in the
    // tool's TOOLS folder; no COM1 variable names another device.
    fs::create_directories(folder.Root() + "ports");
    fs::create_symlink(pty.SlavePath(), folder.Root() + "ports/COM1");
    ::unsetenv("COM1");
    folder.dir.Write("Ladix.INI",
                     "[INSSYS]\r\nCODE=1\r\n[COMM]\r\nTYPE=0\r\nTIMEOUT=1000\r\n[UART]\r\nPORT=1\r\n"
                     "BAUDRATE=9600\r\nSTOPBIT=1\r\nDATABIT=7\r\nPARITYBIT=2\r\n[CURVE]\r\n"
                     "ADDRESS=100\r\nLENGTH=20\r\n");
    // Under a window manager the new dialog has the keyboard focus, so
    // Enter presses its default button, "执行".
    testsupport::WindowManager windowManager;
    ASSERT_TRUE(windowManager.Started()) << testsupport::WindowManager::kNeeded;
    testsupport::Spawned grafel({program});
    ASSERT_TRUE(grafel.Started());
    // Enter again until the dialog, shown and its link bound by its first
    // tick (slow under the sanitizers), starts the read.
    wxUIActionSimulator sim;
    bool read = false;
    for (int attempt = 0; attempt < 10 && !read; ++attempt) {
        WxTestApp::Pump(2s);
        sim.Char(WXK_RETURN);
        read = WxTestApp::PumpUntil([&] { return plc.FramesReceived() >= 1; }, 1000ms);
    }
    EXPECT_TRUE(read);
    plc.Stop();
}

} // namespace
} // namespace curve

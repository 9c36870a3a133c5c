// The built Ladix started as a user starts it, under a window manager (the
// first show of a managed window goes another way than on a bare display):
// without a project and with one named by a path relative to the folder it
// is started in, each on a 1600x1000 display of its own. Its standard error
// stays free of toolkit warnings, and the project from the command line is
// listed in the user's recent list by its absolute path. The project is made
// by an in-process Ladix first, which runs under the window manager too.

#include "testsupport/Spawned.h"
#include "testsupport/wx/WindowManager.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a program's standard error that the toolkit or wx wrote as a
// warning, a critical message or an error.
std::vector<std::string> ToolkitComplaints(const std::string& text)
{
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        for (const char* mark : {"-CRITICAL", "-WARNING", "Gtk-", "GLib-", "GLib-GObject", "Pango-", "Gdk-",
                                 "wxWidgets", "Warning:", "Error:"}) {
            if (line.find(mark) != std::string::npos) {
                found.push_back(line);
                break;
            }
        }
        start = end + 1;
    }
    return found;
}

// The in-process Ladix is managed too, so its window is maximized as a
// user's is.
class LadixStartupGui : public guitest::ManagedLadixGuiTest {
protected:
    // Runs the built program with `args` in `folder` for a while, on a
    // display of its own the size the fault was seen on, under the window
    // manager, and returns what it wrote to its standard error.
    static std::string RunLadix(const std::vector<std::string>& args, const std::string& folder)
    {
        const std::string errors = Dir() + "stderr.txt";
        // The program is ended by a signal after its start has settled (a
        // busy machine needs a wait limit's time), so that the X server stays
        // up for as long as the program runs.
        const auto settled = std::chrono::duration_cast<std::chrono::seconds>(
            testsupport::WxTestApp::Limit(std::chrono::milliseconds(8000)));
        const std::string script = "err=$1; shift; openbox --sm-disable >/dev/null 2>&1 & wm=$!; sleep 1; "
                                   "timeout -s TERM " +
                                   std::to_string(settled.count()) +
                                   " \"$@\" >/dev/null 2>\"$err\"; kill $wm; wait $wm; exit 0";
        std::vector<std::string> all = {LADIX_RUN_ON_DISPLAY,
                                        "-s",
                                        "-screen 0 1600x1000x24",
                                        "/bin/sh",
                                        "-c",
                                        script,
                                        "sh",
                                        errors,
                                        std::string(LADIX_PROGRAM_DIR) + "/Ladix"};
        all.insert(all.end(), args.begin(), args.end());
        testsupport::Spawned run(all, folder, true);
        EXPECT_TRUE(run.Started());
        const auto end = std::chrono::steady_clock::now() + settled + 60s;
        while (run.Running() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(100ms);
        EXPECT_FALSE(run.Running());
        return ReadAll(errors);
    }
};

TEST_F(LadixStartupGui, TheMainWindowIsMaximizedByTheWindowManager)
{
    EXPECT_TRUE(PumpUntil([] { return Frame()->IsMaximized(); }, std::chrono::milliseconds(5000)));
    Screenshot(*Frame(), "Ladix-main-window-managed");
}

TEST_F(LadixStartupGui, AStartWithoutAProjectWritesNoToolkitWarning)
{
    const std::string errors = RunLadix({}, Dir());
    EXPECT_EQ(ToolkitComplaints(errors), std::vector<std::string>{}) << errors;
}

TEST_F(LadixStartupGui, AProjectFromTheCommandLineOpensWithoutWarningAndIsListedByItsAbsolutePath)
{
    // The project, made and saved in process.
    Command(cmd::kNewProject);
    ASSERT_NE(Frame()->ActiveDoc(), nullptr);
    const std::string project = Dir() + "start.ldx";
    hook_->paths = {project};
    Command(cmd::kSaveProject);
    ASSERT_TRUE(fs::exists(project));
    hook_->answers = {wxID_YES};
    Command(cmd::kCloseProject);

    const std::string recent = std::string(::getenv("XDG_CONFIG_HOME")) + "/Ladix/recent.ini";
    fs::remove(recent);
    // Started in the project's folder with the bare file name.
    const std::string errors = RunLadix({"start.ldx"}, Dir());
    EXPECT_EQ(ToolkitComplaints(errors), std::vector<std::string>{}) << errors;
    EXPECT_NE(ReadAll(recent).find("File1=" + project + "\r\n"), std::string::npos) << ReadAll(recent);
}

} // namespace
} // namespace workbench::gui

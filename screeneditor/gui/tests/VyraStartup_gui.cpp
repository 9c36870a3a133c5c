// Vyra's start from a program folder: a missing library file ends it with
// its message and code 1; the settings and registry script are written at
// the first start only; a project named on the command line opens.

#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/tests/VyraGuiHarness.h"

#include "platform/ProfileFile.h"
#include "testsupport/TestTime.h"

#include <csignal>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <gdk/gdkx.h>

extern char** environ;

namespace vyra::gui::guitest {
namespace {

const auto* const kWx = ::testing::AddGlobalTestEnvironment(new testsupport::WxTestEnvironment);

TEST(VyraStartup, EachMissingLibraryEndsTheStartWithItsMessage)
{
    // Start-up ends with code 1 at the first library file missing, in the
    // order the user is told about them.
    for (const auto& missing : kLibraries) {
        SCOPED_TRACE(missing);
        testsupport::TempFolder temp;
        const std::string dir = temp.Path() + "/";
        CopyLibraries(dir, missing);
        platform::SetProgramFolder(dir);
        ScriptedDialogs hook;
        hook.Register();
        EXPECT_EQ(CVyraApp::CheckLibraries(dir), 1);
        hook.Unregister();
        EXPECT_EQ(hook.messages,
                  std::vector<std::string>{std::string(texts::kMissingPrefix) + missing + "!"});
        platform::SetProgramFolder({});
    }
}

// The real program, started as a separate process from a folder of its own.
class Program {
public:
    Program(const std::string& dir, const std::vector<std::string>& args)
    {
        std::vector<std::string> all = {dir + "Vyra"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(::posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    }
    ~Program()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    bool Running()
    {
        int status = 0;
        return pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == 0;
    }
    // Whether the display shows a window of the program (no window manager
    // runs here: its windows are the root window's own).
    bool ShowsAWindow() const
    {
        GdkDisplay* gdk = gdk_display_get_default();
        Display* display = gdk_x11_display_get_xdisplay(gdk);
        const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        // A window of the program may go between the questions below.
        gdk_x11_display_error_trap_push(gdk);
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        bool shown = false;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
            for (unsigned i = 0; i < count && !shown; ++i) {
                XWindowAttributes a{};
                Atom type = None;
                int format = 0;
                unsigned long n = 0;
                unsigned long after = 0;
                unsigned char* data = nullptr;
                shown = XGetWindowAttributes(display, children[i], &a) != 0 && a.map_state == IsViewable &&
                        XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                           &format, &n, &after, &data) == Success &&
                        type == XA_CARDINAL && n == 1 &&
                        *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid_);
                if (data != nullptr)
                    XFree(data);
            }
            if (children != nullptr)
                XFree(children);
        }
        gdk_x11_display_error_trap_pop_ignored(gdk);
        return shown;
    }

private:
    pid_t pid_ = -1;
};

bool WaitFor(const std::function<bool()>& done)
{
    return testsupport::TestTime::WaitUntil(done, 30s, 50ms);
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct ProgramFolder {
    testsupport::TempFolder temp;
    std::string dir = temp.Path() + "/";
    ProgramFolder()
    {
        CopyLibraries(dir);
        // A copy, not a link: the program finds its folder from its own file.
        std::filesystem::copy_file(VYRA_PROGRAM, dir + "Vyra");
    }
};

TEST(VyraStartup, AllLibrariesLetTheStartGoOn)
{
    testsupport::TempFolder temp;
    CopyLibraries(temp.Path() + "/");
    ScriptedDialogs hook;
    hook.Register();
    EXPECT_EQ(CVyraApp::CheckLibraries(temp.Path() + "/"), 0);
    hook.Unregister();
    EXPECT_TRUE(hook.messages.empty());
}

TEST(VyraProgram, FirstStartWritesSettingsAndScriptOnce)
{
    ProgramFolder folder;
    {
        Program vyra(folder.dir, {});
        ASSERT_TRUE(WaitFor([&] {
            return std::filesystem::exists(folder.dir + "Vyra.INI") &&
                   std::filesystem::exists(folder.dir + "Vyra.reg");
        }));
        EXPECT_TRUE(vyra.Running());
    }
    const std::string reg = Bytes(folder.dir + "Vyra.reg");
    EXPECT_NE(reg.find(folder.dir + "Vyra,1"), std::string::npos);
    // A user's own settings survive the next start.
    std::ofstream(folder.dir + "Vyra.INI") << "[COMM]\nPORT=3\n";
    std::ofstream(folder.dir + "Vyra.reg") << "edited";
    {
        Program vyra(folder.dir, {});
        std::this_thread::sleep_for(1500ms);
        EXPECT_TRUE(vyra.Running());
    }
    EXPECT_EQ(Bytes(folder.dir + "Vyra.INI"), "[COMM]\nPORT=3\n");
    EXPECT_EQ(Bytes(folder.dir + "Vyra.reg"), "edited");
}

TEST(VyraProgram, OpensTheProjectNamedOnTheCommandLine)
{
    ProgramFolder folder;
    // A project made the way New and Save make one.
    const std::string project = folder.dir + "line.vyra";
    WriteProject(folder.dir, project);
    Program vyra(folder.dir, {project});
    // A start under the sanitizers on a machine busy elsewhere takes most
    // of the wait on its own (near 30 s with a tenth of a processor): the
    // window coming up is waited for first, as long as the tests' display
    // server is given to come up.
    ASSERT_TRUE(testsupport::TestTime::WaitUntil([&] { return vyra.ShowsAWindow(); }, 60s, 50ms))
        << "Vyra's window did not come up";
    // The project, read once the window is up, goes to the front of the
    // recent list.
    EXPECT_TRUE(WaitFor([&] {
        platform::ProfileFile ini;
        return ini.Load(folder.dir + "Vyra.INI") && ini.GetString("Vyra.INI", "1", "") == project;
    }));
    EXPECT_TRUE(vyra.Running());
}

} // namespace
} // namespace vyra::gui::guitest

#include "workbench/gui/LadixApp.h"

#include "platform/ProgramFolder.h"
#include "platform/wx/WxText.h"
#include "workbench/CommandLine.h"
#include "workbench/CommandTable.h"
#include "workbench/RegScript.h"
#include "workbench/WorkbenchTexts.h"
#include "workbench/gui/AboutDlg.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/MenuBarKey.h"
#include "workbench/gui/StartupProbe.h"
#include "workbench/gui/X11WindowActivator.h"

#include <wx/cmndata.h>
#include <wx/image.h>
#include <wx/printdlg.h>

#include <cstdlib>

namespace workbench::gui {

namespace {

constexpr int kVelmo = 4;
constexpr char kGdkGl[] = "GDK_GL";
// Set when the start-up turned the toolkit's GL off itself.
bool glSettingOurs = false;

} // namespace

CLadixApp::CLadixApp() : recent_(cmd::kRecentCount)
{
    startup_probe::Mark("app");
    // Ladix draws nothing through OpenGL, yet GDK opens the GL driver when it
    // connects to the display to pick visuals for GL: with Mesa's software
    // driver that is about 50 MB of resident memory and a fifth of a second
    // of every start. The toolkit starts after the application object and
    // reads the setting once; a user's own GDK_GL setting is kept.
    if (std::getenv(kGdkGl) == nullptr)
        glSettingOurs = ::setenv(kGdkGl, "disable", 0) == 0;
}

CLadixApp::~CLadixApp() = default;

bool CLadixApp::OnInit()
{
    startup_probe::Mark("init");
    // The toolkit has read it: the tools Ladix starts get the user's
    // environment as it was.
    if (glSettingOurs)
        ::unsetenv(kGdkGl);
    // Every file, library and tool is found from the program folder; without
    // it the program stops rather than look in the current folder.
    if (!platform::RequireProgramFolder("Ladix"))
        return false;
    wxInitAllImageHandlers();
    DisableMenuBarKey();
    appDir_ = platform::ProgramFolder();
    settings_.LoadIni(appDir_);
    RegScript::WriteIfMissing(appDir_);
    // A missing or damaged database leaves both lists empty; a new project
    // then cannot be made.
    catalog_.ScanFile(appDir_ + "InsSys.tql");
    for (const auto& t : catalog_.GetPlcTypes())
        plcTypes_.push_back({t.name, t.code, t.series});

    // The recent list is the user's, not the installation's: it lives in
    // the user's configuration folder.
    recentStore_ = RecentFiles::StorePath();
    if (!recentStore_.empty())
        recent_.Load(recentStore_);

    const std::string help = appDir_ + "Ladix.chm";
    tools_[0] = std::make_unique<ToolLauncher>(std::vector<std::string>{"xdg-open", help}, help);
    const std::array<std::string, 4> programs = {"TOOLS\\Grafel.exe", "TOOLS\\Tracor.exe",
                                                 "TOOLS\\Datvor.exe", "plugins\\Velmo.exe"};
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const std::string path = platform::ExecutablePath(programs[i]);
        tools_[i + 1] = std::make_unique<ToolLauncher>(std::vector<std::string>{path}, path);
    }

    startup_probe::Mark("catalog");
    pageSetup_ = std::make_unique<wxPageSetupDialogData>();
    frame_ = new CMainFrame(*this);
    startup_probe::Mark("frame");
    SetTopWindow(frame_);
    frame_->Maximize();
    frame_->Show();
    startup_probe::Mark("shown");
    // The network link needs its unit's virtual port before anything talks
    // to the controller; a refusal is shown and start-up goes on.
    if (settings_.GetCommType() == LadixSettings::kLinkDtu)
        frame_->LinkNetworkUnit();

    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(platform::WxToPath(argv[i]));
    if (const std::string project = CommandLine::ProjectPath(arguments); !project.empty()) {
        frame_->Commands().OpenProjectFile(project);
        startup_probe::Mark("opened");
    }
    // The log-upload tool is skipped silently when it is not installed.
    if (settings_.GetLogUpload() != 0) {
        tools_[kVelmo]->Launch();
        frame_->StartRaiseTimer(kRaiseAfterToolMs);
    }
    return true;
}

int CLadixApp::OnExit()
{
    TerminateTools();
    pageSetup_.reset();
    return wxApp::OnExit();
}

void CLadixApp::AddRecentFile(const std::string& path)
{
    recent_.Add(path);
    // A list that cannot be written stays in the menu for this run; nothing
    // the user made is lost by that.
    if (!recentStore_.empty())
        recent_.Save(recentStore_);
    if (frame_ != nullptr)
        frame_->FillRecentMenus();
}

ToolLauncher* CLadixApp::LauncherOf(int commandId)
{
    switch (commandId) {
    case cmd::kHelp:
        return tools_[0].get();
    case cmd::kGrafel:
        return tools_[1].get();
    case cmd::kTracor:
        return tools_[2].get();
    case cmd::kDatvor:
        return tools_[3].get();
    default:
        return nullptr;
    }
}

void CLadixApp::LaunchTool(int commandId)
{
    ToolLauncher* tool = LauncherOf(commandId);
    if (tool == nullptr)
        return;
    const ToolLauncher::LaunchResult result = tool->Launch();
    switch (result) {
    case ToolLauncher::LaunchResult::kMissing:
        if (frame_ != nullptr)
            frame_->ShowInfo(std::string(texts::kFileNotFound) + tool->GetRequiredFile());
        break;
    case ToolLauncher::LaunchResult::kAlreadyRunning:
        // Started once: its window comes to the front instead.
        X11WindowActivator::Activate(tool->GetPid());
        break;
    default:
        break;
    }
    // The main window's raise after the start-up, still to come in the first
    // moments of a run, would come later than the tool's window and cover it.
    if (frame_ != nullptr && (result == ToolLauncher::LaunchResult::kStarted ||
                              result == ToolLauncher::LaunchResult::kAlreadyRunning))
        frame_->CancelRaise();
}

void CLadixApp::TerminateTools()
{
    for (auto& tool : tools_) {
        if (tool)
            tool->Terminate();
    }
}

bool CLadixApp::RunPrintSetup(wxWindow* parent)
{
    wxPageSetupDialog dialog(parent, pageSetup_.get());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    *pageSetup_ = dialog.GetPageSetupDialogData();
    return true;
}

void CLadixApp::OnAppAbout()
{
    CAboutDlg dialog(frame_);
    dialog.ShowModal();
}

online::LinkPortSettings CLadixApp::GetLinkPortSettings() const
{
    return settings_.GetLinkPortSettings();
}

} // namespace workbench::gui

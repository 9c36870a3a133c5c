#pragma once
// The application object of Ladix: settings, the database scan for new
// projects, the recent-file list, the outside tools it starts and ends, and
// the main window.

#include "model/LadixDocApp.h"
#include "online/MonitorApp.h"
#include "tools/PrintEngine.h"
#include "workbench/HalvoLibrary.h"
#include "workbench/InsSysCatalog.h"
#include "workbench/LadixSettings.h"
#include "workbench/RecentFiles.h"
#include "workbench/ToolLauncher.h"

#include <array>
#include <memory>
#include <vector>

#include <wx/app.h>

class wxPageSetupDialogData;
class wxWindow;

namespace workbench::gui {

class CMainFrame;

class CLadixApp : public wxApp, public model::LadixDocApp, public online::MonitorApp {
public:
    // The main window comes back to the front this long after the log-upload
    // tool was started beside it at start-up.
    static constexpr int kRaiseAfterToolMs = 500;

    CLadixApp();
    ~CLadixApp() override;

    bool OnInit() override;
    int OnExit() override;

    // Program folder (ends with '/'), settings, the database's lists.
    const std::string& GetAppDir() const { return appDir_; }
    LadixSettings& Settings() { return settings_; }
    const InsSysCatalog& Catalog() const { return catalog_; }
    // The ladder input dialog's hold button: 0 at start-up, never saved.
    int& GetContinuousEntry() { return continuousEntry_; }
    // What the instruction-help library's binding has told in this run.
    HalvoNotices& GetHalvoNotices() { return halvoNotices_; }
    const workbench::RecentFiles& RecentFiles() const { return recent_; }
    CMainFrame* MainFrame() const { return frame_; }

    // Starts the tool of a command (help, Grafel, Tracor, Datvor) or brings
    // the one already running to the front, or tells the user which file is
    // missing.
    void LaunchTool(int commandId);
    // Ends the tools still running.
    void TerminateTools();

    // The print setup dialog (printer, paper, orientation); true on OK. The
    // choice is kept for the rest of the run and used by printing.
    bool RunPrintSetup(wxWindow* parent);
    wxPageSetupDialogData& PageSetup() { return *pageSetup_; }
    // The four page margins printing uses, in tenths of a millimetre; 50
    // each at start, kept for the run.
    tools::PageMargins& PrintMargins() { return printMargins_; }
    // The about box.
    void OnAppAbout();

    // --- model::LadixDocApp ---
    const std::vector<PlcTypeEntry>& GetPlcTypes() const override { return plcTypes_; }
    std::uint16_t GetDefaultCapacity() const override { return settings_.GetDefaultCapacity(); }
    std::uint8_t GetConstMode() const override { return settings_.GetConstMode(); }
    std::uint8_t GetDeviceCommentRows() const override { return settings_.GetDeviceCommentRows(); }
    std::uint8_t GetOutputCommentRows() const override { return settings_.GetOutputCommentRows(); }
    int GetSimRunHide() const override { return settings_.GetSimRunHide(); }
    int GetSimStopSave() const override { return settings_.GetSimStopSave(); }
    int GetLogTypeMask() const override { return settings_.GetLogTypeMask(); }
    std::uint8_t GetLogKeepDays() const override { return settings_.GetLogKeepDays(); }
    std::string GetLogPath() const override { return settings_.GetLogPath(); }
    void AddRecentFile(const std::string& path) override;

    // --- online::MonitorApp ---
    std::string GetProgramFolder() const override { return appDir_; }
    online::LinkPortSettings GetLinkPortSettings() const override;
    std::int32_t GetCommTimeout() const override { return settings_.GetCommTimeout(); }

private:
    ToolLauncher* LauncherOf(int commandId);
    int continuousEntry_ = 0;
    HalvoNotices halvoNotices_;

    std::string appDir_;
    LadixSettings settings_;
    InsSysCatalog catalog_;
    std::vector<PlcTypeEntry> plcTypes_;
    workbench::RecentFiles recent_;
    std::string recentStore_; // empty: the list is kept for this run only
    std::unique_ptr<wxPageSetupDialogData> pageSetup_;
    tools::PageMargins printMargins_;
    // Help file, Grafel, Tracor, Datvor, the log-upload tool.
    std::array<std::unique_ptr<ToolLauncher>, 5> tools_;
    CMainFrame* frame_ = nullptr;
};

} // namespace workbench::gui

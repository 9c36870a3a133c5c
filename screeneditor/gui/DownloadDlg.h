#pragma once
// "工程下载": one press of "编译下载" checks the open project, builds its
// download image and listing and, without errors, sends the image to the
// panel on the chosen port. The work is the download session's; the dialog
// runs its two timers, shows its log and progress, follows its button
// states and shows the port's failure reports.

#include "screeneditor/DownloadSession.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <string>

class wxButton;
class wxChoice;
class wxGauge;
class wxTextCtrl;

namespace vyra {

class CommandRegistry;
class CVyraDoc;
} // namespace vyra

namespace vyra::gui {

class CMainFrame;

class CDownloadDlg : public wxDialog {
public:
    // The controls' identifiers (the close button is wxID_CANCEL).
    static constexpr int kPortLabel = 1141;
    static constexpr int kPortBox = 1142;
    static constexpr int kCompileButton = 1143;
    static constexpr int kStartButton = 1145;
    static constexpr int kProgressBar = 1146;
    static constexpr int kLogBox = 1254;
    static constexpr int kFillBox = 1259;
    static constexpr int kLibraryButton = 1265;
    static constexpr const char* kReportCaption = "Application Error";

    CDownloadDlg(wxWindow* parent, CVyraDoc& doc);
    ~CDownloadDlg() override;

    CDownloadSession& Session() { return session_; }
    wxChoice* PortBox() const { return portBox_; }
    wxTextCtrl* LogBox() const { return logBox_; }
    wxGauge* ProgressBar() const { return progress_; }
    // The log as the box shows it, in GBK.
    std::string ShownLog() const;

private:
    void PlaceControls();
    void OnCompile(wxCommandEvent& event);
    void OnStartDownload(wxCommandEvent& event);
    void OnSelectPort(wxCommandEvent& event);
    void OnLibrary(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnCompileTimer(wxTimerEvent& event);
    void OnDownloadTimer(wxTimerEvent& event);
    // Starts the download timer when the session's download runs.
    void FollowDownload();
    // Log, progress and buttons as the session has them now.
    void ShowSession();
    void ShowNewReports();
    // The file error of "download.dx": it cannot be deleted or written.
    void ShowListingError();

    CVyraDoc& doc_;
    wxChoice* portBox_ = nullptr;
    wxButton* compileButton_ = nullptr;
    wxButton* startButton_ = nullptr;
    wxButton* libraryButton_ = nullptr;
    wxGauge* progress_ = nullptr;
    wxTextCtrl* logBox_ = nullptr;
    wxTimer compileTimer_;
    wxTimer downloadTimer_;
    std::string shownLog_;
    // Last, so that it goes first: its port's thread has ended before the
    // windows and timers it reports to.
    CDownloadSession session_;
};

// "工程下载(&L)": commits the current screen and runs the dialog.
struct DownloadCommands {
    static void Register(CommandRegistry& registry, CMainFrame& frame);
};

} // namespace vyra::gui

#pragma once
// Ladix's main window: menus, the four toolbars, the status bar, the docked
// project tree and the open project's frames as tabs. It answers the command
// logic's questions (message boxes, dialogs, frames) and the document's
// (title, tree, save dialog, views); every decision is the logic's.

#include "model/LadixDocUi.h"
#include "model/ProjectTools.h"
#include "online/CommProgress.h"
#include "platform/wx/WxFileDialog.h"
#include "workbench/DtuModule.h"
#include "workbench/ProjectCommands.h"
#include "workbench/WorkbenchHost.h"
#include "workbench/gui/TypeAhead.h"
#include "workbench/gui/WindowRegistry.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/accel.h>
#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/timer.h>

class wxAuiNotebook;
class wxAuiToolBar;
class wxAuiNotebookEvent;

namespace online {
class WxMonitorUi;
}

namespace workbench::gui {

class CLadixApp;
class CChildFrame;
class ClipboardWatch;
class CFileView;
class LadixDocument;

class CMainFrame : public wxFrame,
                   public WorkbenchHost,
                   public model::LadixDocUi,
                   public model::ProjectTools {
public:
    static constexpr int kStatusPanes = 6;
    // The wx identifier of a command's menu item and button.
    static int WxIdOf(int commandId);

    explicit CMainFrame(CLadixApp& app);
    ~CMainFrame() override;

    ProjectCommands& Commands() { return commands_; }
    // Asks for a project path (save or open, with the dialog's GBK title);
    // nothing when cancelled. The program uses the system's file dialogs;
    // tests answer from a script.
    using PathPrompt = std::function<std::optional<std::string>(bool save, const std::string& title)>;
    void SetPathPrompt(PathPrompt prompt) { pathPrompt_ = std::move(prompt); }
    model::CLadixDoc* ActiveDoc() const;
    CFileView* TreePane() const { return fileView_; }
    wxAuiNotebook* Frames() const { return frames_; }
    wxAuiToolBar* Toolbar(int index) const { return toolbars_[static_cast<std::size_t>(index)]; }
    // The texts of status panes 1 to 5 for the open project (empty without one).
    static std::array<std::string, kStatusPanes> StatusTexts(const model::CLadixDoc* doc);
    void RefreshStatusBar();
    // Brings the main window to the front once, after ms (the log-upload
    // tool started at start-up may have come up over it).
    void StartRaiseTimer(int ms);
    // Drops that raise while it is still to come: a tool the user chose
    // since then is in front by the user's wish, and the main window must not
    // cover it.
    void CancelRaise();
    // Whether that raise is still to come.
    bool RaisePending() const { return raiseTimer_.IsRunning(); }
    // Links the network unit of the settings, as start-up does when the
    // network link is the chosen link type; a refusal is shown.
    void LinkNetworkUnit();
    // Lists the application's recent files in the recent sub-menus of both
    // menu bars, replacing what they showed.
    void FillRecentMenus();

    // --- WorkbenchHost ---
    void ShowInfo(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;
    bool Has(Window window) const override;
    bool RunModal(Window window) override;
    void SwitchView(Window view) override;
    std::uint8_t GetActiveViewKind() const override;
    std::optional<std::pair<std::uint16_t, std::uint16_t>>
    RunNewProjectDialog(std::uint16_t series, std::uint16_t plcType) override;
    std::optional<std::string> AskOpenPath() override;
    model::CLadixDoc* CreateDocument() override;
    void CloseAllDocuments() override;
    void AddRecentFile(const std::string& path) override;
    void WaitMs(int ms) override;
    void ArmRunStopTimer() override;
    runstop::Outcome RunStopDialog(bool run) override;
    void LaunchTool(int commandId) override;
    void QuitApplication() override;
    LadixSettings& Settings() override;

    // --- model::LadixDocUi ---
    void SetMainTitle(const std::string& title) override;
    void ShowProjectTree(bool show, const std::string& name) override;
    std::optional<std::string> AskSavePath(const std::string& title) override;
    bool IsClipboardFormatAvailable(model::ClipFormat format) const override;
    int CountViews() const override;
    model::LadderViewOps* FindLadderView() override;
    model::InsListViewOps* FindInsListView() override;
    model::CommentListViewOps* FindCommentListView() override;
    model::MonitorViewOps* FindDeviceMonitorView() override;
    model::MonitorViewOps* FindBatchMonitorView() override;
    model::LadderViewOps* ShowLadderView() override;
    void FocusLadderView() override;
    void FocusMainWindow() override;
    std::unique_ptr<model::ModelessWindow> CreateProCheckDlg() override;
    std::unique_ptr<model::ModelessWindow> CreateResUsedListDlg() override;
    std::unique_ptr<model::ModelessWindow> CreateSimDlg(bool minimised) override;

    // --- the online windows ---
    // The open project's side that its monitor engine sees (null without one).
    LadixDocument* MonitorDocument() { return document_.get(); }
    // The device value dialog of the open project (elem kNone: none chosen).
    void OpenDeviceValue(std::uint16_t elem, std::uint16_t number);
    // Closes the project frame that shows the view, as its close box does.
    void CloseFrameOf(wxWindow* view);
    // The open project's frame of a view kind (model::ViewKind), or null.
    CChildFrame* FrameOfKind(std::uint8_t kind) const;
    // A project frame's close, as its tab's close button asks for it: it
    // may ask, keep the frame, or close the whole project with the last.
    void CloseProjectFrame(CChildFrame* frame);

    // --- model::ProjectTools ---
    std::unique_ptr<model::PrintEngineLink> CreatePrintEngine() override;
    std::unique_ptr<model::ModelessWindow> CreateFuncLadderDlg() override;
    std::unique_ptr<model::FuncLadderSheet> CreateFuncLadderSheet(const std::string& blockName,
                                                                  const std::string& libraryFile,
                                                                  const std::string& libraryPath) override;

private:
    void BuildMenus();
    wxMenuBar* MakeMenuBar(bool project);
    void BuildToolbars();
    void OnCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnPageClose(wxAuiNotebookEvent& event);
    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnTreePart(const std::string& part);
    void ShowProjectMenu(bool project);
    // Where the project dialogs start: by the open project's file.
    platform::FileDialogPlace ProjectDialogPlace() const;
    void OnClipboardChanged();
    void OnRaiseTimer();
    // The keyboard to the frame's view.
    void FocusView(CChildFrame& frame);
    void FocusProjectTree();
    // The "工具栏" sub-menu of the view menu: the toolbars and docking panes
    // by title, checked while shown; choosing one shows or hides it.
    void AddPaneMenu(wxMenu& viewMenu);
    void BindPaneMenu();

    CLadixApp& app_;
    wxAuiManager aui_;
    std::array<wxAuiToolBar*, 4> toolbars_{};
    CFileView* fileView_ = nullptr;
    wxAuiNotebook* frames_ = nullptr;
    wxMenuBar* menuNoProject_ = nullptr;
    wxMenuBar* menuProject_ = nullptr;
    std::vector<wxMenu*> recentMenus_; // one in each menu bar
    wxAcceleratorTable projectKeys_;
    wxAcceleratorTable mainKeys_;
    wxTimer statusTimer_;
    wxTimer runStopTimer_;
    wxTimer raiseTimer_;
    std::unique_ptr<ClipboardWatch> clipboardWatch_;
    struct PaneToggle {
        int wxId;
        wxString pane;     // the pane's name in the frame's layout
        std::string title; // GBK
    };
    std::vector<PaneToggle> paneToggles_;
    std::unique_ptr<online::WxMonitorUi> monitorUi_;
    std::unique_ptr<LadixDocument> document_;
    ProjectCommands commands_;
    // Every window of this build, as the features registered them.
    WindowRegistry windows_;
    PathPrompt pathPrompt_;
    // The network unit's library, kept while that link type is in use.
    DtuModule dtu_;
    // Keys typed as any modal dialog of the program ends, for the window
    // that gets the keyboard back.
    TypeAhead typeAhead_;
    bool closing_ = false;
    // The project tree takes the keyboard once the window is active again.
    bool treeOnActivation_ = true;
};

} // namespace workbench::gui

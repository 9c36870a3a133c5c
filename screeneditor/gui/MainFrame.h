#pragma once
// Vyra's main window: the menus, the main toolbar and the element bar as
// panes that dock at the top or the bottom, the status bar, and the canvas
// view. It is the project flows' host: message boxes, file dialogs, the
// dialogs they run, the title and the status panes.

#include "screeneditor/CommandRegistry.h"
#include "screeneditor/StyleChooser.h"
#include "screeneditor/VyraHost.h"
#include "screeneditor/VyraProjectFlows.h"
#include "screeneditor/gui/BarDockManager.h"

#include <wx/aui/aui.h>
#include <wx/frame.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class wxAuiToolBar;
class wxMenu;

namespace vyra::gui {

class CVyraApp;
class CVyraView;

class CMainFrame : public wxFrame, public VyraHost {
public:
    explicit CMainFrame(CVyraApp& app);
    ~CMainFrame() override;

    CVyraView& View() { return *view_; }
    CVyraDoc& Doc() { return *doc_; }
    const CVyraDoc& Doc() const { return *doc_; }
    VyraProjectFlows& Flows() { return *flows_; }
    wxMenu* ElementMenu() { return elementMenu_.get(); }
    wxMenu* ScreenMenu() { return screenMenu_.get(); }
    wxAuiToolBar* MainBar() const { return mainBar_; }
    wxAuiToolBar* ElementBar() const { return elementBar_; }
    wxAuiManager& Panes() { return aui_; }
    CVyraApp& App() { return app_; }
    const CommandRegistry& Commands() const { return commands_; }
    // Runs a command of the table as its menu item does; false when it is
    // disabled or nothing carries it out.
    bool RunCommand(int id);
    bool CommandEnabled(int id) const;
    // The style chooser of the panel and the settings dialogs; tests put a
    // scripted one in its place.
    StyleChooser& Styles() { return *styles_; }
    void SetStyleChooser(std::unique_ptr<StyleChooser> chooser) { styles_ = std::move(chooser); }

    // Sizes the window around the view and centres it on the desktop.
    void FitToView();
    // Sizes the window around the view where the window stands; false
    // before the view has its layout.
    bool SizeToView();
    // Status pane 3, in panel dots; -1 off the canvas.
    void ShowCanvasPosition(int x, int y);
    // Status panes 4-6 from the keyboard's lock keys.
    void ShowKeyStates();
    void ShowFileError(const std::string& path);
    void ShowWriteError(const std::string& path, int error);
    void FillRecentMenu();

    // Tests answer the file dialogs: save is true for the save dialog.
    using PathPrompt = std::function<std::optional<std::string>(bool save)>;
    void SetPathPrompt(PathPrompt prompt) { pathPrompt_ = std::move(prompt); }

    // --- VyraHost ------------------------------------------------------------------
    Answer AskYesNoCancel(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    std::optional<std::string> AskOpenPath() override;
    std::optional<std::string> AskSavePath(const std::string& title) override;
    bool RunPanelSettings() override;
    void RunCopyScreen() override;
    void ShowTitle(const std::string& text) override;
    void ShowModels() override;
    void RecentChanged() override { FillRecentMenu(); }

private:
    void MakeBars();
    // Every feature's commands; throws std::logic_error when a command of
    // the table is left without a handler or a documented silence.
    void RegisterCommands();
    void RegisterFrameCommands();
    void OnCommand(wxCommandEvent& event);
    void OnUpdate(wxUpdateUIEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);

    CVyraApp& app_;
    BarDockManager aui_;
    CVyraView* view_ = nullptr;
    CVyraDoc* doc_ = nullptr;
    std::unique_ptr<VyraProjectFlows> flows_;
    wxAuiToolBar* mainBar_ = nullptr;
    wxAuiToolBar* elementBar_ = nullptr;
    wxMenu* recentMenu_ = nullptr;
    std::unique_ptr<wxMenu> elementMenu_;
    std::unique_ptr<wxMenu> screenMenu_;
    PathPrompt pathPrompt_;
    CommandRegistry commands_;
    std::unique_ptr<StyleChooser> styles_;
    // The size the window had when FitToView last centred it, until the
    // window has been centred with the window manager's frame.
    wxSize centredSize_ = wxDefaultSize;
};

} // namespace vyra::gui

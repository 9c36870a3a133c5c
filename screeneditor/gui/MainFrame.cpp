/*
 * Builds the main window and routes its commands. Menu, toolbar and button events arrive with
 * toolkit identifiers, are translated to command numbers and looked up in the command table, and
 * run through the registry if CommandEnabled allows them. The same test drives the greying of
 * items. The frame also answers the project flows' questions with message boxes and dialogs, and
 * it sizes itself around the canvas view, whose form decides the client area. View, document and
 * flows are created in that order, because each needs the ones before it.
 */
#include "screeneditor/gui/MainFrame.h"

#include "screeneditor/ArrangeCommands.h"
#include "screeneditor/EditCommands.h"
#include "screeneditor/ProjectCommands.h"
#include "screeneditor/ProjectFileName.h"
#include "screeneditor/ScreenCommands.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/AlarmCommands.h"
#include "screeneditor/gui/CanvasControl.h"
#include "screeneditor/gui/CommandMenus.h"
#include "screeneditor/gui/CopyScreenDlg.h"
#include "screeneditor/gui/DeviceManageDlg.h"
#include "screeneditor/gui/DisplayCommands.h"
#include "screeneditor/gui/DownloadDlg.h"
#include "screeneditor/gui/ElementToolboxDlg.h"
#include "screeneditor/gui/PanelRecipeDlg.h"
#include "screeneditor/gui/PanelSetDlg.h"
#include "screeneditor/gui/ProSetDlg.h"
#include "screeneditor/gui/SelectStyleDlg.h"
#include "screeneditor/gui/SysManageDlg.h"
#include "screeneditor/gui/VyraApp.h"
#include "screeneditor/gui/VyraView.h"

#include "platform/wx/WxFileDialog.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxOneLineFields.h"
#include "platform/wx/WxText.h"

#include <wx/aui/auibar.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

namespace vyra::gui {

namespace {

constexpr const char* kCaption = "Vyra";
wxString ProjectWildcard()
{
    return platform::FileWildcard("Vyra Files (*.vyra)", "*.vyra");
}
// The project dialogs start by the open project's file.
platform::FileDialogPlace ProjectDialogPlace(const CVyraDoc& doc)
{
    return {"Vyra projects", doc.ProjectPath()};
}
// AddPane registers the bars under these names and GetPane looks them up again, so both sides must
// use the same constant.
const wxString kMainPane = "main";
const wxString kElementPane = "elements";

} // namespace

CMainFrame::CMainFrame(CVyraApp& app)
    : wxFrame(nullptr, wxID_ANY, kCaption, wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX)),
      app_(app)
{
    platform::OneLineFieldsPasteTheirFirstLine();
    styles_ = MakeDialogStyleChooser(*this);
    aui_.SetManagedWindow(this);
    SetMenuBar(CommandMenus::MakeMenuBar(recentMenu_));
    // These two menus are not part of the menu bar, so the frame owns them through unique_ptr.
    // recentMenu_ is a plain pointer into the menu bar, which deletes its own menus.
    elementMenu_ = CommandMenus::MakeElementMenu();
    screenMenu_ = CommandMenus::MakeScreenMenu();
    MakeBars();
    CreateStatusBar(7);
    // One width for each of the seven panes. Panes 1 and 2 show the models, 3 the canvas position
    // and 4 to 6 the lock keys.
    const int widths[] = {215, 150, 150, 182, 50, 50, 50};
    GetStatusBar()->SetStatusWidths(7, widths);

    view_ = new CVyraView(this, *this);
    aui_.AddPane(view_, wxAuiPaneInfo().Name("view").CenterPane().PaneBorder(false));
    // The document needs the view's editor, and the flows need both. Command handlers use all
    // three, so events are bound only after this.
    doc_ = &app_.CreateDocument(view_->Editor());
    flows_ = std::make_unique<VyraProjectFlows>(*doc_, view_->Editor(), app_.Recent(), *this);
    RegisterCommands();
    // One identifier range covers the whole command table, so a new command needs no binding of
    // its own as long as its identifier lies between these two.
    const int first = CommandMenus::FirstWxId();
    const int last = CommandMenus::LastWxId();
    Bind(wxEVT_MENU, &CMainFrame::OnCommand, this, first, last);
    Bind(wxEVT_BUTTON, &CMainFrame::OnCommand, this, first, last);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdate, this, first, last);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
    Bind(wxEVT_SIZE, &CMainFrame::OnSize, this);
    view_->Attach(*doc_);
    FillRecentMenu();
    ShowCanvasPosition(-1, -1);
    aui_.Update();
}

CMainFrame::~CMainFrame()
{
    // wxAuiManager has to let go of its managed window before that window is destroyed.
    aui_.UnInit();
}

void CMainFrame::MakeBars()
{
    mainBar_ = CommandMenus::MakeToolbar(*this, MainToolbarButtons());
    elementBar_ = CommandMenus::MakeToolbar(*this, ElementToolbarButtons());
    // Both bars dock at the top or the bottom only.
    const auto bar = [](const wxString& name, const char* caption, int row) {
        return wxAuiPaneInfo()
            .Name(name)
            .Caption(platform::GbkToWx(caption))
            .ToolbarPane()
            .Top()
            .Row(row)
            .LeftDockable(false)
            .RightDockable(false);
    };
    aui_.AddPane(mainBar_, bar(kMainPane, texts::kToolbarPane, 0));
    aui_.AddPane(elementBar_, bar(kElementPane, texts::kElementBarPane, 1));
}

// --- Commands -----------------------------------------------------------------------

void CMainFrame::RegisterCommands()
{
    ProjectCommands::Register(commands_);
    EditCommands::Register(commands_);
    ArrangeCommands::Register(commands_);
    ScreenCommands::Register(commands_);
    ProjectSettingsCommands::Register(commands_, *this);
    RecipeSettingsCommands::Register(commands_, *this);
    DownloadCommands::Register(commands_, *this);
    DisplayCommands::Register(commands_, *this);
    AlarmCommands::Register(commands_, *this);
    ElementToolboxCommands::Register(commands_, *this);
    SystemManagementCommands::Register(commands_, *this);
    DeviceManagerCommands::Register(commands_, *this);
    RegisterFrameCommands();
    // Has to come last: it compares the table with what has been registered so far, so a feature
    // added below it would be reported as uncovered.
    commands_.CheckCovers(AllCommands());
}

void CMainFrame::RegisterFrameCommands()
{
    // Close raises the close event, so leaving by the menu asks the same questions in OnClose as
    // the title bar does.
    commands_.Add(cmd::kExit, [this](CommandCall&) { Close(); });
    commands_.Add(cmd::kAbout, [this](CommandCall&) { app_.ShowAbout(); });
    commands_.Add(cmd::kElementBar, [this](CommandCall&) {
        wxAuiPaneInfo& pane = aui_.GetPane(kElementPane);
        pane.Show(!pane.IsShown());
        aui_.Update();
        // The window stays where the user put it.
        SizeToView();
    });
    // A tool follows the pointer from where it is when the tool is chosen.
    for (int id : ElementToolCommands()) {
        // One handler serves every tool, taking the kind from the command being run. The pointer
        // is converted to canvas coordinates: at screen position (500, 300) with the canvas's
        // corner at (200, 100), the tool starts at (300, 200).
        commands_.Add(id, [this](CommandCall& call) {
            const wxPoint p = view_->Canvas()->ScreenToClient(wxGetMousePosition());
            call.editor.SelectTool(ElementToolKind(call.info.id), p.x, p.y);
        });
    }
}

bool CMainFrame::CommandEnabled(int id) const
{
    const CommandInfo* info = FindCommand(id);
    if (info == nullptr)
        return false;
    // Gathered afresh on each call, so the answer follows the current document, editor and recent
    // list. Identifiers outside the table count as disabled.
    const CommandContext context{doc_->Commands(), view_->Editor().Ready(), app_.Recent().Count()};
    return IsCommandEnabled(*info, context);
}

bool CMainFrame::RunCommand(int id)
{
    const CommandInfo* info = FindCommand(id);
    // The enabled state is tested again here, because a caller can reach this without any menu
    // item having been updated.
    if (info == nullptr || !CommandEnabled(id))
        return false;
    CommandCall call{*info, *doc_, view_->Editor(), *flows_, *this};
    return commands_.Run(id, call);
}

void CMainFrame::OnCommand(wxCommandEvent& event)
{
    if (FindCommand(CommandMenus::ToCommand(event.GetId())) == nullptr) {
        // Identifiers in the bound range that are no command are passed on, so other handlers
        // still receive them.
        event.Skip();
        return;
    }
    RunCommand(CommandMenus::ToCommand(event.GetId()));
}

void CMainFrame::OnUpdate(wxUpdateUIEvent& event)
{
    const CommandInfo* info = FindCommand(CommandMenus::ToCommand(event.GetId()));
    if (info == nullptr) {
        event.Skip();
        return;
    }
    // The toolkit asks repeatedly, so enabling and check marks are worked out from the live state
    // and no other code has to push changes to menus or bars.
    event.Enable(CommandEnabled(info->id));
    switch (info->mark) {
    case Mark::kActiveTool:
        event.Check(view_->Editor().ActiveTool() == ElementToolKind(info->id));
        break;
    case Mark::kGridShown:
        event.Check(view_->Editor().GridShown());
        break;
    case Mark::kElementBarShown:
        event.Check(aui_.GetPane(kElementPane).IsShown());
        break;
    case Mark::kNone:
        break;
    }
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    // When the close cannot be refused, the flows are not asked at all and the window goes at
    // once. Otherwise a false from Close keeps it open.
    if (event.CanVeto() && !flows_->Close()) {
        event.Veto();
        return;
    }
    Destroy();
}

void CMainFrame::OnCharHook(wxKeyEvent& event)
{
    // The view sees each key first. A key it does not take must be skipped, or it would never
    // reach the focused control or the menu accelerators.
    if (!view_->OnKey(event))
        event.Skip();
}

void CMainFrame::FitToView()
{
    if (!SizeToView())
        return;
    Centre();
    // Set after SizeToView, which clears it. It arms OnSize to centre once more when the outer
    // size changes.
    centredSize_ = GetSize();
}

bool CMainFrame::SizeToView()
{
    // Disarms the pending centring, so a window that is merely resized in place is not moved by
    // OnSize.
    centredSize_ = wxDefaultSize;
    aui_.Update();
    const wxSize form = view_->FormSize();
    if (form.x <= 0)
        return false;
    // The bars take what the client area has beyond the view.
    for (int pass = 0; pass < 2; ++pass) {
        // With a client area of 900 by 700, a view 600 high and a form of 800 by 640, the bars use
        // 100, so 800 by 740 is asked for. If the narrower width makes the bars wrap to 130, the
        // view is left with 610, and the second pass asks for 740 - 610 + 640 = 770.
        const wxSize client = GetClientSize();
        const wxSize wanted(form.x, client.y - view_->GetSize().y + form.y);
        // The size the client area has is not asked for again. wxGTK gives
        // a frame without a sizing border the client width it last saw laid
        // out; while the window manager's frame is being added it has none,
        // and the same size asked for then would leave the window as narrow
        // as its menus and bars.
        if (wanted != client)
            SetClientSize(wanted);
        // A narrower window leaves a bar that shared a row no room there.
        aui_.KeepBarsWhole();
        aui_.Update();
    }
    return true;
}

void CMainFrame::OnSize(wxSizeEvent& event)
{
    // Skipped first, so that the frame and the pane manager still lay themselves out for the new
    // size.
    event.Skip();
    // The window manager's frame reaches the toolkit only once the window
    // is shown: a window centred before then was centred without its title
    // bar and would stand half of it below the middle. It is centred again
    // as it gets its frame, and only then: a window the user has moved since
    // stays where it is.
    if (centredSize_ != wxDefaultSize && GetSize() != centredSize_) {
        // If the window was centred at 800 by 740 and the title bar makes it 800 by 770, it is
        // centred again. Clearing the size afterwards makes this happen once.
        Centre();
        centredSize_ = wxDefaultSize;
    }
}

// --- Status bar ---------------------------------------------------------------------

void CMainFrame::ShowCanvasPosition(int x, int y)
{
    // A -1 in either coordinate is enough to count as off the canvas.
    std::string text = texts::kCanvasOffPane;
    if (x != -1 && y != -1)
        text = std::string(texts::kCanvasPosPane) + std::to_string(x) + "," + std::to_string(y) + ")";
    SetStatusText(platform::GbkToWx(text), 3);
}

void CMainFrame::ShowModels()
{
    const CScreenStore& store = doc_->Store();
    SetStatusText(store.Display().name.empty()
                      ? wxString()
                      : platform::GbkToWx(std::string(texts::kDisplayModelPane) + store.Display().name),
                  1);
    SetStatusText(store.DeviceName().empty()
                      ? wxString()
                      : platform::GbkToWx(std::string(texts::kDeviceModelPane) + store.DeviceName()),
                  2);
    // The position pane is reset as well, and shows off the canvas until a new position is
    // reported.
    ShowCanvasPosition(-1, -1);
}

void CMainFrame::ShowKeyStates()
{
    // For these three keys wxGetKeyState tells whether the lock is on, not whether the key is held
    // down.
    SetStatusText(wxGetKeyState(WXK_CAPITAL) ? "CAP" : "", 4);
    SetStatusText(wxGetKeyState(WXK_NUMLOCK) ? "NUM" : "", 5);
    SetStatusText(wxGetKeyState(WXK_SCROLL) ? "SCRL" : "", 6);
}

// --- Host ------------------------------------------------------------------------------

Answer CMainFrame::AskYesNoCancel(const std::string& text)
{
    switch (platform::ShowMessageBox(this, text, kCaption, wxYES_NO | wxCANCEL | wxICON_WARNING)) {
    case wxYES:
        return Answer::kYes;
    case wxNO:
        return Answer::kNo;
    // Closing the box without choosing counts as cancel, so callers never take it for a yes or a
    // no.
    default:
        return Answer::kCancel;
    }
}

bool CMainFrame::AskYesNo(const std::string& text)
{
    return platform::ShowMessageBox(this, text, kCaption, wxYES_NO | wxICON_WARNING) == wxYES;
}

void CMainFrame::ShowMessage(const std::string& text)
{
    platform::ShowMessageBox(this, text, kCaption, wxOK | wxICON_INFORMATION);
}

void CMainFrame::ShowFileError(const std::string& path)
{
    platform::ShowMessageBox(this, texts::FileMessage(texts::kFileError, path), kCaption,
                             wxOK | wxICON_ERROR);
}

void CMainFrame::ShowWriteError(const std::string& path, int error)
{
    platform::ShowMessageBox(this, texts::WriteErrorMessage(path, error), kCaption, wxOK | wxICON_ERROR);
}

std::optional<std::string> CMainFrame::AskOpenPath()
{
    // A set prompt replaces the dialog completely, and its empty answer is returned just as a
    // cancelled dialog's would be.
    if (pathPrompt_)
        return pathPrompt_(false);
    return platform::AskFileToOpen(this, texts::kOpenTitle, ProjectDialogPlace(*doc_), "*.vyra",
                                   ProjectWildcard(), wxFD_FILE_MUST_EXIST);
}

std::optional<std::string> CMainFrame::AskSavePath(const std::string& title)
{
    if (pathPrompt_)
        return pathPrompt_(true);
    return platform::AskFileToSave(this, title, ProjectDialogPlace(*doc_), "*.vyra", ProjectWildcard(),
                                   &WithProjectExtension);
}

bool CMainFrame::RunPanelSettings()
{
    CanvasEditor& editor = view_->Editor();
    CPanelSetDlg dialog(this, *doc_);
    if (dialog.ShowModal() != wxID_OK) {
        // Cancelling also withdraws the pending new project, so that the mark does not linger for
        // a later run.
        doc_->SetNewProjectPending(false);
        return false;
    }
    // The editor takes over the settings before the status panes are written from the document's
    // store.
    editor.FollowPanelSettings(dialog.Result());
    ShowModels();
    return true;
}

void CMainFrame::RunCopyScreen()
{
    CanvasEditor& editor = view_->Editor();
    CCopyScreenDlg dialog(this, *doc_);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The copy may have changed the screens and the bitmaps they use, so the list and property
    // panel are rebuilt, unused bitmaps go, and only then are the current screen's loaded.
    editor.FillScreenList();
    editor.ShowPropertyPanel(editor.PanelKind(), panel::kScreen);
    doc_->RemoveUnusedBitmaps();
    doc_->LoadScreenBitmaps();
}

void CMainFrame::ShowTitle(const std::string& text)
{
    // The path is the file system's bytes; the rest of the title is GBK.
    SetTitle(doc_->ProjectPath().empty() ? platform::GbkToWx(text) : platform::PathToWx(text));
}

void CMainFrame::FillRecentMenu()
{
    // Every possible entry is looked for, not just the present count, because the list may have
    // been longer when the menu was last filled.
    for (int i = 0; i < cmd::kRecentCount; ++i) {
        const int id = CommandMenus::ToWxId(cmd::kRecentFirst + i);
        if (recentMenu_->FindItem(id) != nullptr)
            recentMenu_->Destroy(id);
    }
    const CRecentProjectList& recent = app_.Recent();
    // The table must contain the first recent command, as the lookup is dereferenced without a
    // test. Its prompt serves all entries.
    const std::string prompt = PromptOf(*FindCommand(cmd::kRecentFirst));
    for (int i = 0; i < recent.Count(); ++i) {
        const int id = cmd::kRecentFirst + i;
        wxString label = platform::PathToWx(recent.Entry(i));
        label.Replace("&", "&&"); // a path's own '&' is no mnemonic
        // An entry the settings left empty stays in the list; an item needs
        // a text to show, so it keeps the one the menu gives the command.
        if (label.empty())
            label = platform::GbkToWx(FindCommand(id)->item);
        // Entry i goes to position i, so the entries stand in list order ahead of whatever else
        // the menu holds. This depends on the old ones having been removed above.
        recentMenu_->Insert(static_cast<std::size_t>(i), CommandMenus::ToWxId(id), label,
                            platform::GbkToWx(prompt));
    }
}

} // namespace vyra::gui

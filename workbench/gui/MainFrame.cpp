#include "workbench/gui/MainFrame.h"

#include "model/CommandStateTable.h"
#include "model/LadixDoc.h"
#include "online/Monitor.h"
#include "online/OnlineTexts.h"
#include "online/gui/BatchResMonitorView.h"
#include "online/gui/ChangeResValueDlg.h"
#include "online/gui/OnlineIcons.h"
#include "online/gui/ResMonitorView.h"
#include "online/gui/SimDlg.h"
#include "online/gui/StatusCommDlg.h"
#include "online/gui/WxMonitorUi.h"
#include "platform/ProgramFolder.h"
#include "platform/wx/WxFileDialog.h"
#include "platform/wx/WxMenuImages.h"
#include "platform/wx/WxMenuKeys.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxOneLineFields.h"
#include "platform/wx/WxText.h"
#include "platform/wx/WxToolPrompts.h"
#include "tools/FuncLadderCatalogue.h"
#include "tools/PrintEngine.h"
#include "tools/gui/FuncLadderDlg.h"
#include "tools/gui/FuncLadderSetDlg.h"
#include "tools/gui/ProjectPrinter.h"
#include "tools/gui/WxModelessWindow.h"
#include "workbench/CommandTable.h"
#include "workbench/DocumentToolTexts.h"
#include "workbench/WorkbenchTexts.h"
#include "workbench/gui/ChildFrame.h"
#include "workbench/gui/ClipboardWatch.h"
#include "workbench/gui/CommentWindows.h"
#include "workbench/gui/EditWindows.h"
#include "workbench/gui/FileView.h"
#include "workbench/gui/FileWindows.h"
#include "workbench/gui/FrameTabArt.h"
#include "workbench/gui/FuncLadderWindows.h"
#include "workbench/gui/GiveEditKeysToTextFields.h"
#include "workbench/gui/HelpWindows.h"
#include "workbench/gui/Images.h"
#include "workbench/gui/InsListView.h"
#include "workbench/gui/LadderEditWindows.h"
#include "workbench/gui/LadixApp.h"
#include "workbench/gui/LadixDocument.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/MainTransferContext.h"
#include "workbench/gui/NewProDlg.h"
#include "workbench/gui/OnlineWindows.h"
#include "workbench/gui/PrintWindows.h"
#include "workbench/gui/RecipeWindows.h"
#include "workbench/gui/ResRemarkListView.h"
#include "workbench/gui/SimPanelWindow.h"
#include "workbench/gui/ToolWindows.h"
#include "workbench/gui/TypeAhead.h"
#include "workbench/gui/ViewWindows.h"
#include "workbench/gui/WindowListWindows.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>

namespace workbench::gui {

namespace {

constexpr char kAppName[] = "Ladix";
constexpr int kStatusPeriodMs = 250;
constexpr int kRunStopPeriodMs = 60;
// Timers 1 and 2 of the main window and timer 1 of the project frame; wx
// needs them apart.
constexpr int kStatusTimerId = 1;
constexpr int kRunStopTimerId = 2;
constexpr int kRaiseTimerId = 3;
constexpr int kPaneWidth = 145;
constexpr int kTabIconSize = 16;
// The commands keep their own identifiers; wx menu identifiers must stay
// below 0x7FFF and above wx's own, so each command is shifted into that band.
constexpr int kWxIdOffset = 26700;
constexpr int kFirstCommandId = 32768;
constexpr int kLastCommandId = 59999;
int ToWxId(int commandId)
{
    return commandId - kWxIdOffset;
}
int ToCommandId(int wxId)
{
    return wxId + kWxIdOffset;
}

// Whether one of this program's dialogs runs modally now. The toolkit
// leaves the other windows enabled while one runs.
bool ModalDialogRunning()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog != nullptr && dialog->IsModal())
            return true;
    }
    return false;
}

// Menu order of the top-level menus and where each sub-menu stands.
constexpr Menu kTopMenus[] = {Menu::kFile,   Menu::kEdit,  Menu::kFind, Menu::kDisplay, Menu::kConvert,
                              Menu::kOnline, Menu::kTools, Menu::kView, Menu::kHelp};

Menu ParentOf(Menu menu)
{
    switch (menu) {
    case Menu::kComment:
    case Menu::kSymbol:
        return Menu::kEdit;
    case Menu::kMachine:
        return Menu::kDisplay;
    case Menu::kSim:
    case Menu::kMonitor:
        return Menu::kOnline;
    case Menu::kOther:
        return Menu::kTools;
    default:
        return menu;
    }
}

// Whether the command has a button on one of the toolbars.
bool OnToolbar(int commandId)
{
    for (const ToolbarInfo& t : AllToolbars()) {
        for (int id : t.buttons) {
            if (id == commandId)
                return true;
        }
    }
    return false;
}

// An accelerator of the command table to a wx entry.
bool ToWxAccelerator(const char* keys, int& flags, int& code)
{
    const std::optional<Accelerator> accel = ParseKeys(keys);
    if (!accel)
        return false;
    flags = wxACCEL_NORMAL;
    if (accel->ctrl)
        flags |= wxACCEL_CTRL;
    if (accel->shift)
        flags |= wxACCEL_SHIFT;
    switch (accel->key) {
    case AccelKey::kCharacter:
        code = accel->code;
        break;
    case AccelKey::kFunction:
        code = WXK_F1 + accel->code - 1;
        break;
    case AccelKey::kInsert:
        code = WXK_INSERT;
        break;
    case AccelKey::kDelete:
        code = WXK_DELETE;
        break;
    case AccelKey::kHome:
        code = WXK_HOME;
        break;
    case AccelKey::kEnd:
        code = WXK_END;
        break;
    }
    return true;
}

// The title a project frame shows: the name of its program view, so that
// the tabs tell the ladder from the list.
std::string FrameTitle(std::uint8_t kind, const std::string& documentTitle)
{
    switch (kind) {
    case model::ViewKind::kLadder:
        return texts::kTreeLadder;
    case model::ViewKind::kInsList:
        return texts::kTreeInsList;
    case model::ViewKind::kCommentList:
        return texts::kCommentListTitle;
    case model::ViewKind::kDeviceMonitor:
        return online::texts::kDeviceMonitorTitle;
    case model::ViewKind::kBatchMonitor:
        return online::texts::kBatchTitle;
    default:
        return documentTitle;
    }
}

// The picture a project frame's tab shows: each view's own icon, the
// program views' those of the commands that bring them forward.
wxBitmap FrameBitmap(std::uint8_t kind)
{
    switch (kind) {
    case model::ViewKind::kLadder:
        return Image("ladder_view").GetBitmap(wxSize(kTabIconSize, kTabIconSize));
    case model::ViewKind::kInsList:
        return Image("list_view").GetBitmap(wxSize(kTabIconSize, kTabIconSize));
    case model::ViewKind::kCommentList:
        return Image("tree_comments").GetBitmap(wxSize(kTabIconSize, kTabIconSize));
    case model::ViewKind::kDeviceMonitor:
        return online::OnlineIcons::Bitmap(online::OnlineIcons::kDeviceMonitor, kTabIconSize);
    case model::ViewKind::kBatchMonitor:
        return online::OnlineIcons::Bitmap(online::OnlineIcons::kBatchMonitor, kTabIconSize);
    default:
        return wxNullBitmap;
    }
}

std::uint8_t ViewKindOf(Window view)
{
    switch (view) {
    case Window::kLadderView:
        return model::ViewKind::kLadder;
    case Window::kInsListView:
        return model::ViewKind::kInsList;
    case Window::kCommentListView:
        return model::ViewKind::kCommentList;
    case Window::kDeviceMonitorView:
        return model::ViewKind::kDeviceMonitor;
    default:
        return model::ViewKind::kBatchMonitor;
    }
}

// Every feature's windows. A feature of its own adds its registration here.
WindowRegistry RegisterAllWindows()
{
    WindowRegistry registry;
    FileWindows::Register(registry);
    ViewWindows::Register(registry);
    OnlineWindows::Register(registry);
    ToolWindows::Register(registry);
    RecipeWindows::Register(registry);
    FuncLadderWindows::Register(registry);
    HelpWindows::Register(registry);
    CommentWindows::Register(registry);
    EditWindows::Register(registry);
    LadderEditWindows::Register(registry);
    PrintWindows::Register(registry);
    WindowListWindows::Register(registry);
    return registry;
}

} // namespace

CMainFrame::CMainFrame(CLadixApp& app)
    : wxFrame(nullptr, wxID_ANY, kAppName, wxDefaultPosition, wxSize(1200, 800)), app_(app),
      statusTimer_(this, kStatusTimerId), runStopTimer_(this, kRunStopTimerId),
      raiseTimer_(this, kRaiseTimerId), monitorUi_(std::make_unique<online::WxMonitorUi>()),
      commands_(*this, app.Catalog()), windows_(RegisterAllWindows())
{
    platform::OneLineFieldsPasteTheirFirstLine();
    typeAhead_.Register();
    SetMinSize(wxSize(500, 400));
    aui_.SetManagedWindow(this);
    BuildMenus();
    BuildToolbars();

    CreateStatusBar(kStatusPanes);
    const int widths[kStatusPanes] = {-1, kPaneWidth, kPaneWidth, kPaneWidth, kPaneWidth, kPaneWidth};
    SetStatusWidths(kStatusPanes, widths);

    fileView_ = new CFileView(this, [this](const std::string& part) { OnTreePart(part); });
    aui_.AddPane(fileView_, wxAuiPaneInfo()
                                .Name("tree")
                                .Caption(platform::GbkToWx(texts::kTreePaneTitle))
                                .Left()
                                .BestSize(200, 200)
                                .CloseButton(true)
                                .Floatable(true));
    // The frames' list and one close button for the frame in front stand at
    // the right end of the tab row; the tabs themselves carry none.
    frames_ = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_WINDOWLIST_BUTTON |
                                    wxAUI_NB_CLOSE_BUTTON);
    // The list of the frames under the tab row's list button ends with the
    // window list; the dialog comes once that list has closed.
    frames_->SetArtProvider(new FrameTabArt(platform::GbkToWx(FindCommand(cmd::kWindowList)->item), [this] {
        CallAfter([this] { commands_.Execute(cmd::kWindowList); });
    }));
    aui_.AddPane(frames_, wxAuiPaneInfo().Name("frames").CenterPane().PaneBorder(false));
    aui_.Update();
    // Setting the client size explicitly makes the first Show() map the
    // window at once. Otherwise, under a window manager that reports frame
    // extents, wxGTK realizes the window with a placeholder width of two
    // pixels and defers the show; laying the menu bar out in that width
    // makes GTK complain ("gtk_distribute_natural_allocation") at every
    // start. The window is maximized anyway, so the decoration size the
    // deferred show would have waited for does not matter.
    SetClientSize(GetClientSize());

    Bind(wxEVT_MENU, &CMainFrame::OnCommand, this, ToWxId(kFirstCommandId), ToWxId(kLastCommandId));
    Bind(wxEVT_MENU, &CMainFrame::OnCommand, this, wxID_FILE1, wxID_FILE9);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateCommand, this, ToWxId(kFirstCommandId),
         ToWxId(kLastCommandId));
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        event.Skip();
        if (event.GetActive() && treeOnActivation_ && frames_->GetPageCount() == 0)
            CallAfter([this] {
                if (treeOnActivation_ && frames_->GetPageCount() == 0)
                    FocusProjectTree();
            });
    });
    GiveEditKeysToTextFields(*this);
    frames_->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &CMainFrame::OnPageClose, this);
    frames_->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CMainFrame::OnPageChanged, this);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { RefreshStatusBar(); }, kStatusTimerId);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { commands_.OnRunStopTimer(); }, kRunStopTimerId);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { OnRaiseTimer(); }, kRaiseTimerId);
    statusTimer_.Start(kStatusPeriodMs);
    // The signal comes inside the toolkit's clipboard handling: the clipboard
    // is asked once that is over.
    clipboardWatch_ =
        std::make_unique<ClipboardWatch>([this] { CallAfter(&CMainFrame::OnClipboardChanged); });

    monitorUi_->SetMainWindow(this);
    model::SetActiveDocumentProvider([this] { return ActiveDoc(); });
}

CMainFrame::~CMainFrame()
{
    statusTimer_.Stop();
    runStopTimer_.Stop();
    raiseTimer_.Stop();
    clipboardWatch_.reset();
    model::SetActiveDocumentProvider({});
    monitorUi_->SetMainWindow(nullptr);
    document_.reset();
    aui_.UnInit();
    if (GetMenuBar() != menuNoProject_)
        delete menuNoProject_;
    if (GetMenuBar() != menuProject_)
        delete menuProject_;
}

int CMainFrame::WxIdOf(int commandId)
{
    return ToWxId(commandId);
}

model::CLadixDoc* CMainFrame::ActiveDoc() const
{
    return document_ ? &document_->Doc() : nullptr;
}

// --- menus and toolbars --------------------------------------------------------

void CMainFrame::BuildMenus()
{
    for (const ToolbarInfo& t : AllToolbars())
        paneToggles_.push_back({NewControlId(), wxString::Format("toolbar%d", t.resource), t.title});
    paneToggles_.push_back({NewControlId(), "tree", texts::kTreePaneTitle});
    BindPaneMenu();
    menuNoProject_ = MakeMenuBar(false);
    menuProject_ = MakeMenuBar(true);
    FillRecentMenus();
    SetMenuBar(menuNoProject_);

    // Without a project only the main window's own keys work (new, open,
    // help); the project's keys come with its frames.
    std::vector<wxAcceleratorEntry> all;
    std::vector<wxAcceleratorEntry> own;
    for (const CommandInfo& c : AllCommands()) {
        int flags = 0;
        int code = 0;
        if (*c.keys == '\0' || !ToWxAccelerator(c.keys, flags, code))
            continue;
        all.emplace_back(flags, code, ToWxId(c.id));
        if (c.scope != Scope::kProject)
            own.emplace_back(flags, code, ToWxId(c.id));
    }
    projectKeys_ = wxAcceleratorTable(static_cast<int>(all.size()), all.data());
    mainKeys_ = wxAcceleratorTable(static_cast<int>(own.size()), own.data());
    SetAcceleratorTable(mainKeys_);
}

wxMenuBar* CMainFrame::MakeMenuBar(bool project)
{
    std::map<Menu, wxMenu*> menus;
    for (Menu m : kTopMenus)
        menus[m] = new wxMenu;
    std::map<Menu, wxMenu*> subMenus;
    for (const CommandInfo& c : AllCommands()) {
        if (c.menu == Menu::kNone || (!project && c.scope == Scope::kProject))
            continue;
        if (c.id >= cmd::kRecentFirst && c.id < cmd::kRecentFirst + cmd::kRecentCount) {
            auto* recent = new wxMenu;
            recentMenus_.push_back(recent);
            menus[Menu::kFile]->AppendSubMenu(recent, platform::GbkToWx(c.item));
            continue;
        }
        wxMenu* target = menus[ParentOf(c.menu)];
        if (ParentOf(c.menu) != c.menu) {
            wxMenu*& sub = subMenus[c.menu];
            if (sub == nullptr) {
                sub = new wxMenu;
                target->AppendSubMenu(sub, platform::GbkToWx(MenuTitle(c.menu)));
            }
            target = sub;
        }
        // The status bar's item is the frame's own, and so is its mark.
        const bool checkable = c.state == StateUse::kCheck || c.state == StateUse::kRunMark ||
                               c.state == StateUse::kStopMark || c.id == cmd::kStatusBar;
        auto* item = new wxMenuItem(target, ToWxId(c.id), platform::GbkToWx(c.item),
                                    platform::GbkToWx(std::string(PromptOf(c))),
                                    checkable ? wxITEM_CHECK : wxITEM_NORMAL);
        // A command with a toolbar button shows the button's picture in
        // front of its menu item; a check item shows its mark there.
        if (!checkable && OnToolbar(c.id))
            item->SetBitmap(CommandImage(c.id));
        target->Append(item);
    }
    AddPaneMenu(*menus[Menu::kView]);
    auto* bar = new wxMenuBar;
    for (Menu m : kTopMenus) {
        if (menus[m]->GetMenuItemCount() == 0) {
            delete menus[m];
            continue;
        }
        bar->Append(menus[m], platform::GbkToWx(MenuTitle(m)));
    }
    platform::ShowMenuImages(*bar);
    platform::KeepKeysInOpenMenus(*bar);
    return bar;
}

void CMainFrame::ShowProjectMenu(bool project)
{
    SetAcceleratorTable(project ? projectKeys_ : mainKeys_);
    wxMenuBar* wanted = project ? menuProject_ : menuNoProject_;
    if (GetMenuBar() != wanted)
        SetMenuBar(wanted);
}

void CMainFrame::FillRecentMenus()
{
    const std::vector<std::string>& files = app_.RecentFiles().Files();
    for (wxMenu* menu : recentMenus_) {
        while (menu->GetMenuItemCount() != 0)
            menu->Destroy(menu->FindItemByPosition(0));
        for (std::size_t i = 0; i < files.size() && i < static_cast<std::size_t>(cmd::kRecentCount); ++i) {
            wxString path = platform::PathToWx(files[i]);
            path.Replace("&", "&&"); // a path's own '&' is no mnemonic
            menu->Append(wxID_FILE1 + static_cast<int>(i), wxString::Format("&%zu ", i + 1) + path);
        }
    }
}

void CMainFrame::BuildToolbars()
{
    int index = 0;
    for (const ToolbarInfo& t : AllToolbars()) {
        auto* bar = new wxAuiToolBar(this, t.resource, wxDefaultPosition, wxDefaultSize,
                                     wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER);
        // A bar for the mouse: it draws no sign of the keyboard, so Tab
        // passes it by rather than stopping where typed keys go nowhere.
        bar->SetCanFocus(false);
        for (int id : t.buttons) {
            if (id == 0) {
                bar->AddSeparator();
                continue;
            }
            const CommandInfo* c = FindCommand(id);
            bar->AddTool(ToWxId(id), wxString(), CommandImage(id),
                         platform::GbkToWx(std::string(ToolTipOf(*c))));
            bar->SetToolLongHelp(ToWxId(id), platform::GbkToWx(std::string(PromptOf(*c))));
        }
        bar->Realize();
        platform::ShowToolPrompts(*bar, *this);
        toolbars_[static_cast<std::size_t>(index)] = bar;
        aui_.AddPane(bar, wxAuiPaneInfo()
                              .Name(wxString::Format("toolbar%d", t.resource))
                              .Caption(platform::GbkToWx(t.title))
                              .ToolbarPane()
                              .Top()
                              .Row(0)
                              .Position(index));
        ++index;
    }
}

// --- commands ------------------------------------------------------------------

void CMainFrame::OnCommand(wxCommandEvent& event)
{
    if (event.GetId() >= wxID_FILE1 && event.GetId() <= wxID_FILE9) {
        const std::size_t index = static_cast<std::size_t>(event.GetId() - wxID_FILE1);
        // A copy: opening the file reorders the list.
        const std::vector<std::string> files = app_.RecentFiles().Files();
        if (index < files.size())
            commands_.OpenProjectFile(files[index]);
        return;
    }
    const int id = ToCommandId(event.GetId());
    if (id == cmd::kStatusBar) {
        GetStatusBar()->Show(!GetStatusBar()->IsShown());
        SendSizeEvent();
        return;
    }
    if (!commands_.Execute(id))
        event.Skip();
}

void CMainFrame::OnUpdateCommand(wxUpdateUIEvent& event)
{
    const int id = ToCommandId(event.GetId());
    if (id == cmd::kStatusBar) {
        event.Check(GetStatusBar()->IsShown());
        return;
    }
    const CommandInfo* c = FindCommand(id);
    if (c == nullptr) {
        event.Skip();
        return;
    }
    const CommandUiState state = commands_.Update(id);
    event.Enable(state.enabled);
    if (c->state == StateUse::kCheck || c->state == StateUse::kRunMark || c->state == StateUse::kStopMark)
        event.Check(state.checked);
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    if (closing_) {
        event.Skip();
        return;
    }
    if (!commands_.Exit() && event.CanVeto())
        event.Veto();
}

void CMainFrame::QuitApplication()
{
    closing_ = true;
    Close(true);
}

void CMainFrame::OnPageClose(wxAuiNotebookEvent& event)
{
    event.Veto(); // the frame is closed here, or kept
    CloseProjectFrame(
        dynamic_cast<CChildFrame*>(frames_->GetPage(static_cast<std::size_t>(event.GetSelection()))));
}

void CMainFrame::CloseProjectFrame(CChildFrame* frame)
{
    if (frame == nullptr || frames_->GetPageIndex(frame) == wxNOT_FOUND)
        return;
    switch (commands_.CloseFrame(frame->GetViewKind(), *this)) {
    case ProjectCommands::FrameClose::kCloseFrame:
        frames_->DeletePage(frames_->GetPageIndex(frame));
        break;
    default:
        break;
    }
}

void CMainFrame::OnPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    if (model::CLadixDoc* doc = ActiveDoc()) {
        // Switching project frames drops the undo record.
        doc->ClearUndoBuffer();
        doc->UpdateCommandStates();
    }
}

void CMainFrame::OnTreePart(const std::string& part)
{
    if (part == texts::kTreeLadder)
        SwitchView(Window::kLadderView);
    else if (part == texts::kTreeInsList && Has(Window::kInsListView))
        SwitchView(Window::kInsListView);
    else if (part == texts::kTreeComments && Has(Window::kCommentListView))
        SwitchView(Window::kCommentListView);
    else if (part == texts::kTreeParameters && Has(Window::kProjectParameters))
        RunModal(Window::kProjectParameters);
}

// --- status bar ------------------------------------------------------------------

std::array<std::string, CMainFrame::kStatusPanes> CMainFrame::StatusTexts(const model::CLadixDoc* doc)
{
    std::array<std::string, kStatusPanes> texts{};
    if (doc == nullptr || !doc->IsModelReady())
        return texts;
    char steps[64];
    std::snprintf(steps, sizeof steps, texts::kStepsPane, doc->GetProgram().GetUsedSteps(),
                  doc->GetProgram().GetCapacity());
    texts[1] = steps;
    texts[2] = doc->GetInsSys().GetSystemName();
    texts[3] = doc->GetInsSys().GetPlcTypeName();
    const auto& monitor = doc->GetMonitor();
    texts[4] = monitor.GetRunStateText();
    texts[5] = monitor.GetScanTimeText();
    return texts;
}

void CMainFrame::RefreshStatusBar()
{
    const auto texts = StatusTexts(ActiveDoc());
    wxStatusBar* bar = GetStatusBar();
    for (int pane = 1; pane < kStatusPanes; ++pane) {
        const wxString text = platform::GbkToWx(texts[static_cast<std::size_t>(pane)]);
        // Only a changed pane is written, so an unchanged bar is not repainted.
        if (bar->GetStatusText(pane) != text)
            bar->SetStatusText(text, pane);
    }
}

void CMainFrame::AddPaneMenu(wxMenu& viewMenu)
{
    auto* panes = new wxMenu;
    for (const PaneToggle& p : paneToggles_)
        panes->AppendCheckItem(p.wxId, platform::GbkToWx(p.title));
    viewMenu.Insert(0, wxID_ANY, platform::GbkToWx("\xb9\xa4\xbe\xdf\xc0\xb8"), panes); // 工具栏
}

void CMainFrame::BindPaneMenu()
{
    for (const PaneToggle& p : paneToggles_) {
        Bind(
            wxEVT_MENU,
            [this, pane = p.pane](wxCommandEvent&) {
                wxAuiPaneInfo& info = aui_.GetPane(pane);
                if (info.IsOk()) {
                    info.Show(!info.IsShown());
                    aui_.Update();
                }
            },
            p.wxId);
        Bind(
            wxEVT_UPDATE_UI,
            [this, pane = p.pane](wxUpdateUIEvent& event) {
                const wxAuiPaneInfo& info = aui_.GetPane(pane);
                event.Check(info.IsOk() && info.IsShown());
            },
            p.wxId);
    }
}

// --- clipboard and timer 2 --------------------------------------------------------

void CMainFrame::OnClipboardChanged()
{
    commands_.OnClipboardChanged([this](model::ClipFormat f) { return IsClipboardFormatAvailable(f); });
}

void CMainFrame::StartRaiseTimer(int ms)
{
    raiseTimer_.StartOnce(ms);
}

void CMainFrame::CancelRaise()
{
    raiseTimer_.Stop();
}

void CMainFrame::LinkNetworkUnit()
{
    LadixSettings& settings = app_.Settings();
    dtu_.Link(settings, settings.GetDtuAddress(), settings.GetDtuPort(),
              [this](const std::string& text) { ShowInfo(text); });
}

void CMainFrame::OnRaiseTimer()
{
    raiseTimer_.Stop();
    // A modal dialog the user is working in keeps the front and the
    // keyboard: the raise is dropped, not put off, since what the user
    // works in is already in front.
    if (ModalDialogRunning())
        return;
    Raise();
    FocusMainWindow();
}

// --- WorkbenchHost -----------------------------------------------------------------

void CMainFrame::ShowInfo(const std::string& text)
{
    platform::ShowMessageBox(this, text, kAppName, wxOK | wxICON_INFORMATION);
}

bool CMainFrame::AskYesNo(const std::string& text)
{
    return platform::ShowMessageBox(this, text, kAppName, wxYES_NO | wxICON_QUESTION) == wxYES;
}

Answer CMainFrame::AskYesNoCancel(const std::string& text)
{
    switch (platform::ShowMessageBox(this, text, kAppName, wxYES_NO | wxCANCEL | wxICON_QUESTION)) {
    case wxYES:
        return Answer::kYes;
    case wxNO:
        return Answer::kNo;
    default:
        return Answer::kCancel;
    }
}

bool CMainFrame::Has(Window window) const
{
    return windows_.Has(window);
}

bool CMainFrame::RunModal(Window window)
{
    return windows_.RunModal(window, WindowContext{*this, app_, dtu_});
}

CChildFrame* CMainFrame::FrameOfKind(std::uint8_t kind) const
{
    for (std::size_t i = 0; i < frames_->GetPageCount(); ++i) {
        auto* frame = dynamic_cast<CChildFrame*>(frames_->GetPage(i));
        if (frame != nullptr && frame->GetViewKind() == kind)
            return frame;
    }
    return nullptr;
}

void CMainFrame::SwitchView(Window view)
{
    if (!document_)
        return;
    const std::uint8_t kind = ViewKindOf(view);
    if (CChildFrame* frame = FrameOfKind(kind)) {
        // Selecting the tab in front again would hand the keyboard to the
        // row of tabs, where every key is lost.
        const int page = frames_->GetPageIndex(frame);
        if (frames_->GetSelection() != page)
            frames_->SetSelection(static_cast<std::size_t>(page));
        FocusView(*frame);
        return;
    }
    auto* frame = new CChildFrame(frames_, kind);
    // The ladder view opens with every project, whatever of ladder editing
    // the build holds; the other views come with their features.
    if (kind == model::ViewKind::kLadder)
        frame->SetView(new CLadixView(frame, document_->Doc(), app_.Settings(), *this));
    else if (wxWindow* made = windows_.MakeView(view, frame, document_->Doc(), app_.Settings(), *this))
        frame->SetView(made);
    frames_->AddPage(frame, platform::GbkToWx(FrameTitle(kind, document_->Doc().GetTitleText())), true,
                     FrameBitmap(kind));
    if (kind == model::ViewKind::kInsList)
        document_->Doc().RefreshInsListView(true);
    FocusView(*frame);
}

void CMainFrame::FocusView(CChildFrame& frame)
{
    // The view takes the keys at once, also those already on their way:
    // they are handed out once the frame has the display's keyboard, to the
    // window that holds its focus then.
    if (frame.GetView() != nullptr)
        frame.GetView()->SetFocus();
    else
        frame.SetFocus();
}

std::uint8_t CMainFrame::GetActiveViewKind() const
{
    const int page = frames_->GetSelection();
    if (page < 0)
        return model::ViewKind::kOther;
    auto* frame = dynamic_cast<CChildFrame*>(frames_->GetPage(static_cast<std::size_t>(page)));
    return frame != nullptr ? frame->GetViewKind() : model::ViewKind::kOther;
}

std::optional<std::pair<std::uint16_t, std::uint16_t>> CMainFrame::RunNewProjectDialog(std::uint16_t series,
                                                                                       std::uint16_t plcType)
{
    CNewProDlg dialog(this, app_.Catalog(), series, plcType);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return std::make_pair(dialog.Selection().GetSeriesCode(), dialog.Selection().GetPlcType());
}

platform::FileDialogPlace CMainFrame::ProjectDialogPlace() const
{
    const model::CLadixDoc* doc = ActiveDoc();
    return {"Ladix projects", doc != nullptr ? doc->GetProjectPath() : std::string()};
}

std::optional<std::string> CMainFrame::AskOpenPath()
{
    if (pathPrompt_)
        return pathPrompt_(false, texts::kOpenTitle);
    return platform::AskFileToOpen(this, texts::kOpenTitle, ProjectDialogPlace(), "*.ldx",
                                   platform::FileWildcard("LDX Files (*.ldx)", "*.ldx"));
}

model::CLadixDoc* CMainFrame::CreateDocument()
{
    // The views read their document on their timers: none outlives it.
    tools::gui::ProjectPrinter::ClosePreview();
    frames_->DeleteAllPages();
    document_.reset();
    document_ = std::make_unique<LadixDocument>(app_, *this, *this, app_, *monitorUi_);
    document_->Doc().InitNewDocument();
    ShowProjectMenu(true);
    SwitchView(Window::kLadderView);
    return &document_->Doc();
}

void CMainFrame::CloseAllDocuments()
{
    // The preview draws from the project's model: it goes first.
    tools::gui::ProjectPrinter::ClosePreview();
    frames_->DeleteAllPages();
    document_.reset();
    fileView_->ShowProjectTree(false, {});
    FocusProjectTree();
    ShowProjectMenu(false);
    SetTitle(kAppName);
    RefreshStatusBar();
}

void CMainFrame::AddRecentFile(const std::string& path)
{
    app_.AddRecentFile(path);
}

void CMainFrame::WaitMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void CMainFrame::ArmRunStopTimer()
{
    runStopTimer_.StartOnce(kRunStopPeriodMs);
}

runstop::Outcome CMainFrame::RunStopDialog(bool run)
{
    model::CLadixDoc* doc = ActiveDoc();
    if (doc == nullptr)
        return {};
    MainTransferContext transfer(*this, *this);
    online::CStatusCommDlg dialog(this);
    const std::uint8_t code = dialog.DoRunStop(run, doc->GetInsSys().GetSysCode(),
                                               transfer.GetLinkPortSettings(), Settings().GetCommTimeout());
    return {code, dialog.Session().StopTaken()};
}

model::MonitorViewOps* CMainFrame::FindDeviceMonitorView()
{
    CChildFrame* frame = FrameOfKind(model::ViewKind::kDeviceMonitor);
    auto* view = frame != nullptr ? dynamic_cast<online::CResMonitorView*>(frame->GetView()) : nullptr;
    return view != nullptr ? &view->Editor() : nullptr;
}

model::MonitorViewOps* CMainFrame::FindBatchMonitorView()
{
    CChildFrame* frame = FrameOfKind(model::ViewKind::kBatchMonitor);
    auto* view = frame != nullptr ? dynamic_cast<online::CBatchResMonitorView*>(frame->GetView()) : nullptr;
    return view != nullptr ? &view->Editor() : nullptr;
}

void CMainFrame::OpenDeviceValue(std::uint16_t elem, std::uint16_t number)
{
    model::CLadixDoc* doc = ActiveDoc();
    auto* monitor = doc != nullptr ? dynamic_cast<online::CMonitor*>(&doc->GetMonitor()) : nullptr;
    if (monitor == nullptr || !document_)
        return;
    online::CChangeResValueDlg dialog(this, *monitor, *document_);
    dialog.DoModalFor(elem, number);
}

std::unique_ptr<model::ModelessWindow> CMainFrame::CreateSimDlg(bool minimised)
{
    model::CLadixDoc* doc = ActiveDoc();
    auto* monitor = doc != nullptr ? dynamic_cast<online::CMonitor*>(&doc->GetMonitor()) : nullptr;
    if (monitor == nullptr)
        return nullptr;
    online::CSimDlg::Hooks hooks;
    hooks.moveLadderCursor = [this](std::uint16_t line) {
        if (model::LadderViewOps* ladder = FindLadderView()) {
            ladder->SetCursorToIns(line);
            ladder->ShowCursor();
        }
    };
    // The panel stands beside the main window: the list opens in front of
    // the panel it was asked from, not behind it.
    hooks.showUnsupported = [this](wxWindow& panel) {
        windows_.RunModal(Window::kSimUnsupported, WindowContext{*this, app_, dtu_, &panel});
    };
    // No parent: the panel stands beside the main window, not inside it, and
    // is minimised on its own.
    auto* panel = new online::CSimDlg(
        nullptr, monitor->Simulator(), doc->GetProgram(), [this] { return Settings().GetSimStopSave() != 0; },
        std::move(hooks));
    panel->Show();
    if (minimised)
        panel->Iconize(true);
    Raise();
    return std::make_unique<SimPanelWindow>(panel);
}

void CMainFrame::CloseFrameOf(wxWindow* view)
{
    for (std::size_t i = 0; i < frames_->GetPageCount(); ++i) {
        auto* frame = dynamic_cast<CChildFrame*>(frames_->GetPage(i));
        if (frame != nullptr && frame->GetView() == view) {
            // Closing from the view's own button: the frame goes after the
            // button's event has ended.
            CallAfter([this, frame] { CloseProjectFrame(frame); });
            return;
        }
    }
}

void CMainFrame::LaunchTool(int commandId)
{
    app_.LaunchTool(commandId);
}

LadixSettings& CMainFrame::Settings()
{
    return app_.Settings();
}

// --- model::LadixDocUi -----------------------------------------------------------

void CMainFrame::SetMainTitle(const std::string& title)
{
    // The project frames keep the titles of their views.
    SetTitle(platform::GbkToWx(title));
}

void CMainFrame::ShowProjectTree(bool show, const std::string& name)
{
    fileView_->ShowProjectTree(false, {});
    if (show)
        fileView_->ShowProjectTree(true, name);
}

std::optional<std::string> CMainFrame::AskSavePath(const std::string& title)
{
    if (pathPrompt_)
        return pathPrompt_(true, title);
    return platform::AskFileToSave(this, title, ProjectDialogPlace(), "*.ldx",
                                   platform::FileWildcard("*.ldx", "*.ldx"),
                                   &model::CLadixDoc::ProjectFilePath);
}

bool CMainFrame::IsClipboardFormatAvailable(model::ClipFormat format) const
{
    // GTK answers the format question from a nested event loop; a view's
    // timer that refreshes the command states meanwhile must not open the
    // clipboard a second time. The outer question still sets the state.
    static bool asking = false;
    if (asking || !wxTheClipboard->Open())
        return false;
    asking = true;
    bool available = false;
    switch (format) {
    case model::ClipFormat::kLadder:
        available = wxTheClipboard->IsSupported(wxDataFormat("LADDER_FORMAT"));
        break;
    case model::ClipFormat::kInsList:
        available = wxTheClipboard->IsSupported(wxDataFormat("INSLIST_FORMAT"));
        break;
    case model::ClipFormat::kText:
        available = wxTheClipboard->IsSupported(wxDataFormat(wxDF_UNICODETEXT));
        break;
    }
    wxTheClipboard->Close();
    asking = false;
    return available;
}

int CMainFrame::CountViews() const
{
    return static_cast<int>(frames_->GetPageCount());
}

model::LadderViewOps* CMainFrame::FindLadderView()
{
    CChildFrame* frame = FrameOfKind(model::ViewKind::kLadder);
    auto* view = frame != nullptr ? dynamic_cast<CLadixView*>(frame->GetView()) : nullptr;
    return view != nullptr ? &view->Editor() : nullptr;
}

model::LadderViewOps* CMainFrame::ShowLadderView()
{
    SwitchView(Window::kLadderView);
    return FindLadderView();
}

model::InsListViewOps* CMainFrame::FindInsListView()
{
    CChildFrame* frame = FrameOfKind(model::ViewKind::kInsList);
    auto* view = frame != nullptr ? dynamic_cast<CInsListView*>(frame->GetView()) : nullptr;
    return view != nullptr ? &view->Editor() : nullptr;
}

model::CommentListViewOps* CMainFrame::FindCommentListView()
{
    CChildFrame* frame = FrameOfKind(model::ViewKind::kCommentList);
    auto* view = frame != nullptr ? dynamic_cast<CResRemarkListView*>(frame->GetView()) : nullptr;
    return view != nullptr ? &view->Editor() : nullptr;
}

std::unique_ptr<model::ModelessWindow> CMainFrame::CreateProCheckDlg()
{
    return document_ ? windows_.MakeModeless(Window::kProgramCheck, WindowContext{*this, app_, dtu_},
                                             document_->Doc())
                     : nullptr;
}

std::unique_ptr<model::ModelessWindow> CMainFrame::CreateResUsedListDlg()
{
    return document_ ? windows_.MakeModeless(Window::kResUsedList, WindowContext{*this, app_, dtu_},
                                             document_->Doc())
                     : nullptr;
}

void CMainFrame::FocusLadderView()
{
    if (CChildFrame* frame = FrameOfKind(model::ViewKind::kLadder))
        frame->SetFocus();
}

void CMainFrame::FocusMainWindow()
{
    // The keyboard goes on to the program view in front, where the user types;
    // the frame itself would hand it to its first child, a toolbar or the row
    // of tabs, and the next key would be lost.
    if (const int page = frames_->GetSelection(); page >= 0) {
        auto* frame = dynamic_cast<CChildFrame*>(frames_->GetPage(static_cast<std::size_t>(page)));
        if (frame != nullptr && frame->GetView() != nullptr) {
            FocusView(*frame);
            return;
        }
    }
    FocusProjectTree();
}

void CMainFrame::FocusProjectTree()
{
    // Without a program view the keyboard rests in the project tree, the
    // pane's own control: left to the frame, it would go to its first child,
    // a toolbar, or to no control at all. A window not active yet (the
    // program starting, a dialog in front) gets it as it becomes active:
    // asked for before, the toolkit would report the tree as holding the
    // keyboard while another window does.
    if (!IsActive()) {
        treeOnActivation_ = true;
        return;
    }
    treeOnActivation_ = false;
    fileView_->Tree()->SetFocus();
}

std::unique_ptr<model::PrintEngineLink> CMainFrame::CreatePrintEngine()
{
    return std::make_unique<tools::CPrintEngine>(&model::GetActiveLadixDoc);
}

std::unique_ptr<model::ModelessWindow> CMainFrame::CreateFuncLadderDlg()
{
    model::CLadixDoc* doc = ActiveDoc();
    if (doc == nullptr)
        return nullptr;
    auto* list =
        new tools::gui::CFuncLadderDlg(this, *doc, platform::ProgramPath(tools::FuncLadderCatalogue::kPath));
    list->CentreOnParent();
    list->Show();
    return std::make_unique<tools::gui::WxModelessWindow>(list);
}

std::unique_ptr<model::FuncLadderSheet> CMainFrame::CreateFuncLadderSheet(const std::string& blockName,
                                                                          const std::string& libraryFile,
                                                                          const std::string& libraryPath)
{
    model::CLadixDoc* doc = ActiveDoc();
    if (doc == nullptr)
        return nullptr;
    tools::gui::CFuncLadderSetDlg::Host host{
        [this] { commands_.RevertGate(); },
        [this] { commands_.Execute(cmd::kResUsedList); },
        [this] { return ShowLadderView(); },
    };
    auto* sheet =
        new tools::gui::CFuncLadderSetDlg(this, *doc, blockName, libraryFile, libraryPath, std::move(host));
    if (sheet->IsLibraryLoaded())
        sheet->Show();
    return std::make_unique<tools::gui::CFuncLadderSetDlg::Hold>(sheet);
}

} // namespace workbench::gui

#include "screeneditor/gui/MainFrame.h"

#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/AlarmCommands.h"
#include "screeneditor/gui/CanvasControl.h"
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
#include "screeneditor/gui/VyraCommands.h"
#include "screeneditor/gui/VyraImages.h"
#include "screeneditor/gui/VyraView.h"

#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <wx/aui/auibar.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <functional>
#include <map>

namespace vyra::gui {

namespace {

constexpr const char* kCaption = "Vyra";
constexpr const char* kWildcard = "Vyra Files (*.vyra)|*.vyra";
const wxString kMainPane = "main";
const wxString kElementPane = "elements";

wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

// The main toolbar's commands in order; 0 is a separator.
constexpr int kMainBar[] = {cmd::kNewProject,
                            cmd::kOpenProject,
                            cmd::kSaveProject,
                            0,
                            cmd::kCut,
                            cmd::kCopy,
                            cmd::kPaste,
                            cmd::kUndo,
                            cmd::kRedo,
                            cmd::kDelete,
                            0,
                            cmd::kAlignLeft,
                            cmd::kAlignRight,
                            cmd::kAlignTop,
                            cmd::kAlignBottom,
                            0,
                            cmd::kBringToFront,
                            cmd::kBringForward,
                            cmd::kSendBackward,
                            cmd::kSendToBack,
                            0,
                            cmd::kNewScreen,
                            cmd::kCopyScreen,
                            cmd::kDeleteScreen,
                            0,
                            cmd::kProjectSettings,
                            cmd::kRecipeSettings,
                            cmd::kAlarmList,
                            0,
                            cmd::kDownload};

bool OnMainBar(int id)
{
    for (int c : kMainBar) {
        if (c == id)
            return true;
    }
    return false;
}

// A menu item with the main toolbar's picture of its command, as the menus
// of the original show them.
void Add(wxMenu* menu, int id, const char* utf8, wxItemKind kind = wxITEM_NORMAL)
{
    auto* item = new wxMenuItem(menu, id, U(utf8), wxEmptyString, kind);
    if (kind == wxITEM_NORMAL && OnMainBar(id))
        item->SetBitmap(CommandPicture(id));
    menu->Append(item);
}

void AddEditItems(wxMenu* menu)
{
    Add(menu, cmd::kUndo, "撤消(&U)");
    Add(menu, cmd::kRedo, "重做(&R)");
    menu->AppendSeparator();
    Add(menu, cmd::kCut, "剪切(&T)");
    Add(menu, cmd::kCopy, "复制(&C)");
    Add(menu, cmd::kPaste, "粘贴(&P)");
    Add(menu, cmd::kDelete, "删除(&D)");
    menu->AppendSeparator();
    Add(menu, cmd::kSelectAll, "全选(&A)");
    Add(menu, cmd::kSelectNone, "取消选择(&N)");
    menu->AppendSeparator();
    auto* align = new wxMenu;
    Add(align, cmd::kAlignLeft, "左对齐(&L)");
    Add(align, cmd::kAlignRight, "右对齐(&R)");
    Add(align, cmd::kAlignTop, "顶端对齐(&T)");
    Add(align, cmd::kAlignBottom, "底端对齐(&B)");
    menu->AppendSubMenu(align, U("对齐(&G)"));
    auto* order = new wxMenu;
    Add(order, cmd::kBringToFront, "置于顶层(&F)");
    Add(order, cmd::kBringForward, "上移一层(&W)");
    Add(order, cmd::kSendBackward, "下移一层(&K)");
    Add(order, cmd::kSendToBack, "置于底层(&B)");
    menu->AppendSubMenu(order, U("层次(&O)"));
}

// Every dialog command, each registered by its own dialog's file.
CommandTable RegisterDialogCommands()
{
    CommandTable table;
    ProjectSettingsCommands::Register(table);
    RecipeSettingsCommands::Register(table);
    DownloadCommands::Register(table);
    DisplayCommands::Register(table);
    AlarmCommands::Register(table);
    ElementToolboxCommands::Register(table);
    SystemManagementCommands::Register(table);
    DeviceManagerCommands::Register(table);
    return table;
}

} // namespace

CMainFrame::CMainFrame(CVyraApp& app)
    : wxFrame(nullptr, wxID_ANY, kCaption, wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX)),
      app_(app), commands_(RegisterDialogCommands())
{
    styles_ = MakeDialogStyleChooser(*this);
    aui_.SetManagedWindow(this);
    MakeMenus();
    MakeBars();
    CreateStatusBar(7);
    const int widths[] = {215, 150, 150, 182, 50, 50, 50};
    GetStatusBar()->SetStatusWidths(7, widths);

    view_ = new CVyraView(this, *this);
    aui_.AddPane(view_, wxAuiPaneInfo().Name("view").CenterPane().PaneBorder(false));
    doc_ = &app_.CreateDocument(view_->Editor());
    flows_ = std::make_unique<VyraProjectFlows>(*doc_, view_->Editor(), app_.Recent(), *this);
    BindCommands();
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdate, this, cmd::kFirst, cmd::kLast);
    view_->Attach(*doc_);
    FillRecentMenu();
    ShowCanvasPosition(-1, -1);
    aui_.Update();
}

CMainFrame::~CMainFrame()
{
    aui_.UnInit();
}

void CMainFrame::MakeMenus()
{
    auto* project = new wxMenu;
    Add(project, cmd::kNewProject, "新建工程(&N)\tCtrl+N");
    Add(project, cmd::kOpenProject, "打开工程(&O)...\tCtrl+O");
    Add(project, cmd::kSaveProject, "保存工程(&S)\tCtrl+S");
    Add(project, cmd::kSaveAs, "另存为(&A)...");
    project->AppendSeparator();
    Add(project, cmd::kProjectSettings, "工程设定(&S)");
    Add(project, cmd::kPanelSettings, "字符屏设置(&Z)");
    Add(project, cmd::kRecipeSettings, "配方设定(&R)");
    Add(project, cmd::kAlarmList, "报警列表设定(&A)");
    recentMenu_ = new wxMenu;
    recentMenu_->Append(cmd::kClearRecent, platform::GbkToWx(texts::kClearRecentItem));
    project->AppendSubMenu(recentMenu_, platform::GbkToWx(texts::kRecentMenu));
    project->AppendSeparator();
    Add(project, cmd::kDownload, "工程下载(&L)");
    Add(project, cmd::kSystemManagement, "系统管理(&M)\tCtrl+M");
    project->AppendSeparator();
    Add(project, cmd::kExit, "退出(&X)");

    auto* edit = new wxMenu;
    AddEditItems(edit);

    auto* screen = new wxMenu;
    Add(screen, cmd::kNewScreen, "新建画面(&N)");
    Add(screen, cmd::kCopyScreen, "复制画面(&C)");
    Add(screen, cmd::kDeleteScreen, "删除画面(&D)");

    auto* elements = new wxMenu;
    const char* tools[] = {"静态信息(&S)", "动态信息(&D)", "数据显示(&N)", "功能按键(&C)",
                           "指示灯(&L)",   "柱状图(&H)",   "趋势图(&E)"};
    for (int k = 0; k < kElementKinds; ++k)
        Add(elements, cmd::kToolStatic + k, tools[k], wxITEM_CHECK);
    elements->AppendSeparator();
    Add(elements, cmd::kElementToolbox, "元件工具箱(&T)\tCtrl+T");

    auto* view = new wxMenu;
    Add(view, cmd::kElementBar, "元件设计栏(&B)", wxITEM_CHECK);
    Add(view, cmd::kShowGrid, "显示网格点(&G)", wxITEM_CHECK);

    auto* help = new wxMenu;
    Add(help, cmd::kAbout, "关于 Vyra(&A)...");

    auto* bar = new wxMenuBar;
    bar->Append(project, U("工程(&P)"));
    bar->Append(edit, U("编辑(&E)"));
    bar->Append(screen, U("画面(&S)"));
    bar->Append(elements, U("元件(&O)"));
    bar->Append(view, U("查看(&V)"));
    bar->Append(help, U("帮助(&H)"));
    SetMenuBar(bar);

    elementMenu_ = std::make_unique<wxMenu>();
    AddEditItems(elementMenu_.get());
}

void CMainFrame::MakeBars()
{
    const long style = wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_HORIZONTAL;
    mainBar_ = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    mainBar_->SetToolBitmapSize(wxSize(16, 16));
    for (int id : kMainBar) {
        if (id == 0)
            mainBar_->AddSeparator();
        else
            mainBar_->AddTool(id, wxEmptyString, CommandPicture(id));
    }
    mainBar_->Realize();
    elementBar_ = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    elementBar_->SetToolBitmapSize(wxSize(16, 16));
    for (int id = cmd::kToolStatic; id <= cmd::kElementToolbox; ++id) {
        elementBar_->AddTool(id, wxEmptyString, CommandPicture(id), wxEmptyString,
                             id == cmd::kElementToolbox ? wxITEM_NORMAL : wxITEM_CHECK);
        elementBar_->AddSeparator();
    }
    elementBar_->Realize();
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

void CMainFrame::BindCommands()
{
    CanvasEditor& editor = view_->Editor();
    CVyraDoc& doc = *doc_;
    VyraProjectFlows& flows = *flows_;
    const auto edit = [this, &editor](const std::function<void()>& op) {
        return [this, &editor, op] {
            op();
            editor.MarkCanvas();
            (void)this;
        };
    };
    const std::map<int, std::function<void()>> handlers = {
        {cmd::kNewProject, [&flows] { flows.NewProject(); }},
        {cmd::kOpenProject, [&flows] { flows.OpenProject(); }},
        {cmd::kSaveProject, [&flows] { flows.SaveProject(); }},
        {cmd::kSaveAs, [&flows] { flows.SaveProjectAs(); }},
        {cmd::kPanelSettings, [this] { RunPanelSettings(); }},
        {cmd::kExit, [this] { Close(); }},
        {cmd::kClearRecent, [&flows] { flows.ClearRecent(); }},
        {cmd::kUndo, edit([&doc] { doc.Undo(); })},
        {cmd::kRedo, edit([&doc] { doc.Redo(); })},
        {cmd::kCut, edit([&doc] { doc.CutSelected(); })},
        {cmd::kCopy, edit([&doc] { doc.CopySelected(); })},
        {cmd::kPaste, edit([&doc] { doc.Paste(); })},
        {cmd::kDelete, edit([&doc] { doc.DeleteSelected(); })},
        {cmd::kSelectAll, edit([&doc] { doc.SelectAll(); })},
        {cmd::kSelectNone, edit([&doc] { doc.SelectNone(); })},
        {cmd::kAlignLeft, edit([&doc] { doc.AlignLeft(); })},
        {cmd::kAlignRight, edit([&doc] { doc.AlignRight(); })},
        {cmd::kAlignTop, edit([&doc] { doc.AlignTop(); })},
        {cmd::kAlignBottom, edit([&doc] { doc.AlignBottom(); })},
        {cmd::kBringToFront, edit([&doc] { doc.BringToFront(); })},
        {cmd::kBringForward, edit([&doc] { doc.BringForward(); })},
        {cmd::kSendBackward, edit([&doc] { doc.SendBackward(); })},
        {cmd::kSendToBack, edit([&doc] { doc.SendToBack(); })},
        {cmd::kNewScreen, [&flows] { flows.NewScreen(); }},
        {cmd::kCopyScreen, [&flows] { flows.CopyScreen(); }},
        {cmd::kDeleteScreen, [&flows] { flows.DeleteScreen(); }},
        {cmd::kShowGrid, [&editor] { editor.ToggleGrid(); }},
        {cmd::kElementBar,
         [this] {
             wxAuiPaneInfo& pane = aui_.GetPane(kElementPane);
             pane.Show(!pane.IsShown());
             aui_.Update();
             FitToView();
         }},
        {cmd::kAbout, [this] { app_.ShowAbout(); }},
    };
    for (const auto& [id, handler] : handlers) {
        Bind(
            wxEVT_MENU, [handler](wxCommandEvent&) { handler(); }, id);
        Bind(
            wxEVT_BUTTON, [handler](wxCommandEvent&) { handler(); }, id);
    }
    for (int id : commands_.Ids()) {
        const auto run = [this, id](wxCommandEvent&) { commands_.Execute(id, *this); };
        Bind(wxEVT_MENU, run, id);
        Bind(wxEVT_BUTTON, run, id);
    }
    for (int k = 0; k < kElementKinds; ++k) {
        Bind(
            wxEVT_MENU,
            [this, k](wxCommandEvent&) {
                const wxPoint p = view_->Canvas()->ScreenToClient(wxGetMousePosition());
                view_->Editor().SelectTool(k, p.x, p.y);
            },
            cmd::kToolStatic + k);
    }
    for (int i = 0; i < CRecentProjectList::kEntries; ++i) {
        Bind(
            wxEVT_MENU, [this, i](wxCommandEvent&) { flows_->OpenRecent(i); }, cmd::kRecent1 + i);
    }
}

bool CMainFrame::CommandEnabled(int id) const
{
    const auto& c = doc_->commands;
    const bool ready = view_->Editor().Ready();
    if (commands_.Has(id))
        return commands_.IsEnabled(id, *this);
    switch (id) {
    case cmd::kSaveProject:
        return c.save;
    case cmd::kSaveAs:
        return c.saveAs;
    case cmd::kPanelSettings:
        return c.panelSettings;
    case cmd::kCopyScreen:
        return c.copyScreen;
    case cmd::kDeleteScreen:
        return c.deleteScreen;
    case cmd::kNewScreen:
        return c.newScreen;
    case cmd::kUndo:
        return c.undo;
    case cmd::kRedo:
        return c.redo;
    case cmd::kCut:
        return c.cut;
    case cmd::kCopy:
        return c.copy;
    case cmd::kPaste:
        return c.paste;
    case cmd::kDelete:
        return c.del;
    case cmd::kSelectAll:
        return c.selectAll;
    case cmd::kSelectNone:
        return c.selectNone;
    case cmd::kAlignLeft:
        return c.alignLeft;
    case cmd::kAlignRight:
        return c.alignRight;
    case cmd::kAlignTop:
        return c.alignTop;
    case cmd::kAlignBottom:
        return c.alignBottom;
    case cmd::kBringToFront:
        return c.bringToFront;
    case cmd::kBringForward:
        return c.bringForward;
    case cmd::kSendBackward:
        return c.sendBackward;
    case cmd::kSendToBack:
        return c.sendToBack;
    case cmd::kShowGrid:
        return ready;
    case cmd::kClearRecent:
        return app_.Recent().Count() != 0;
    default:
        break;
    }
    if (id >= cmd::kToolStatic && id <= cmd::kToolTrend) {
        // Bar and trend graphs are edited where a project has them, never
        // placed from a tool.
        return ready && id < cmd::kToolStatic + 5;
    }
    return true;
}

void CMainFrame::OnUpdate(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    event.Enable(CommandEnabled(id));
    if (id >= cmd::kToolStatic && id <= cmd::kToolTrend)
        event.Check(view_->Editor().ActiveTool() == id - cmd::kToolStatic);
    else if (id == cmd::kShowGrid)
        event.Check(view_->Editor().GridShown());
    else if (id == cmd::kElementBar)
        event.Check(aui_.GetPane(kElementPane).IsShown());
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    if (event.CanVeto() && !flows_->Close()) {
        event.Veto();
        return;
    }
    Destroy();
}

void CMainFrame::OnCharHook(wxKeyEvent& event)
{
    if (!view_->OnKey(event))
        event.Skip();
}

void CMainFrame::FitToView()
{
    aui_.Update();
    const wxSize form = view_->FormSize();
    if (form.x <= 0)
        return;
    // The bars take what the client area has beyond the view.
    for (int pass = 0; pass < 2; ++pass) {
        const wxSize client = GetClientSize();
        const wxSize shown = view_->GetSize();
        SetClientSize(form.x, client.y - shown.y + form.y);
        aui_.Update();
    }
    Centre();
}

// --- Status bar ---------------------------------------------------------------------

void CMainFrame::ShowCanvasPosition(int x, int y)
{
    std::string text = texts::kCanvasOffPane;
    if (x != -1 && y != -1)
        text = std::string(texts::kCanvasPosPane) + std::to_string(x) + "," + std::to_string(y) + ")";
    SetStatusText(platform::GbkToWx(text), 3);
}

void CMainFrame::ShowModels()
{
    const CScreenStore& store = doc_->Store();
    SetStatusText(store.display.name.empty()
                      ? wxString()
                      : platform::GbkToWx(std::string(texts::kDisplayModelPane) + store.display.name),
                  1);
    SetStatusText(store.deviceName.empty()
                      ? wxString()
                      : platform::GbkToWx(std::string(texts::kDeviceModelPane) + store.deviceName),
                  2);
    ShowCanvasPosition(-1, -1);
}

void CMainFrame::ShowKeyStates()
{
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
    platform::ShowMessageBox(this, std::string(texts::kFileError) + path, kCaption, wxOK | wxICON_ERROR);
}

std::optional<std::string> CMainFrame::AskOpenPath()
{
    if (pathPrompt_)
        return pathPrompt_(false);
    wxFileDialog dialog(this, platform::GbkToWx(texts::kOpenTitle), wxEmptyString, "*.vyra", kWildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return platform::WxToPath(dialog.GetPath());
}

std::optional<std::string> CMainFrame::AskSavePath(const std::string& title)
{
    if (pathPrompt_)
        return pathPrompt_(true);
    wxFileDialog dialog(this, platform::GbkToWx(title), wxEmptyString, "*.vyra", kWildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return platform::WxToPath(dialog.GetPath());
}

bool CMainFrame::RunPanelSettings()
{
    CanvasEditor& editor = view_->Editor();
    CPanelSetDlg dialog(this, *doc_);
    if (dialog.ShowModal() != wxID_OK) {
        doc_->newProjectPending = false;
        return false;
    }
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
    editor.FillScreenList();
    editor.ShowPropertyPanel(editor.PanelKind(), panel::kScreen);
    doc_->RemoveUnusedBitmaps();
    doc_->LoadScreenBitmaps();
}

void CMainFrame::ShowTitle(const std::string& text)
{
    // The path is the file system's bytes; the rest of the title is GBK.
    SetTitle(doc_->projectPath.empty() ? platform::GbkToWx(text) : platform::PathToWx(text));
}

void CMainFrame::FillRecentMenu()
{
    for (int id = cmd::kRecent1; id <= cmd::kRecent4; ++id) {
        if (recentMenu_->FindItem(id) != nullptr)
            recentMenu_->Destroy(id);
    }
    const CRecentProjectList& recent = app_.Recent();
    for (int i = 0; i < recent.Count(); ++i)
        recentMenu_->Insert(static_cast<std::size_t>(i), cmd::kRecent1 + i,
                            platform::PathToWx(recent.Entry(i)));
}

} // namespace vyra::gui

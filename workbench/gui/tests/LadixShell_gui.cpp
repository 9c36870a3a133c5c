// The rest of Ladix's main window, driven through the real event loop: the
// print setup and the printer it leaves chosen, the paste state following
// the desktop clipboard for each view, F10 reaching the project frame
// without opening the menu bar, the main window coming back to the front
// once after start-up, the about box and the colour dialog's layout (both
// saved as screenshots), and the close button of the project frames' tab
// row.

#include "model/CommandStateTable.h"
#include "model/LadixDoc.h"
#include "platform/wx/WxText.h"
#include "workbench/CommandTable.h"
#include "workbench/WorkbenchTexts.h"
#include "workbench/gui/AboutDlg.h"
#include "workbench/gui/ColorSetDlg.h"
#include "workbench/gui/MenuBarKey.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

#include <gtk/gtk.h>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A window standing in for the log-upload tool: it comes up over the main
// window right after start-up, as the tool's own window does.
wxFrame* toolWindow = nullptr;
// When the main window became active, measured from the end of start-up.
std::vector<milliseconds> mainActivations;

class LadixShellGuiTest : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        StartLadix([] {
            Frame()->Bind(wxEVT_ACTIVATE, [](wxActivateEvent& e) {
                if (e.GetActive())
                    mainActivations.push_back(
                        std::chrono::duration_cast<milliseconds>(Clock::now() - started_));
                e.Skip();
            });
            toolWindow = new wxFrame(nullptr, wxID_ANY, "tool", wxPoint(50, 50), wxSize(300, 200));
            toolWindow->Show();
            toolWindow->Raise();
        });
    }
    static void TearDownTestSuite()
    {
        if (toolWindow != nullptr)
            toolWindow->Destroy();
        EndLadix();
    }
    static void OpenProject()
    {
        if (Frame()->ActiveDoc() == nullptr) {
            hook_->onNewProject = nullptr;
            Command(cmd::kNewProject);
        }
        ASSERT_NE(Frame()->ActiveDoc(), nullptr);
    }
    // Lets the start-up's raise of the main window happen first, so it
    // cannot come over a window a test shows.
    static void AfterStartUpRaise()
    {
        const auto since = std::chrono::duration_cast<milliseconds>(Clock::now() - started_);
        if (since < milliseconds(1200))
            Pump(milliseconds(1200) - since);
    }
    static bool MenuBarActive()
    {
        // An active menu bar holds the pointer and keyboard grab.
        return gtk_grab_get_current() != nullptr;
    }
};

// Written first: it watches the time since start-up.
TEST_F(LadixShellGuiTest, TheMainWindowComesBackToTheFrontOnceAfterStartUp)
{
    // The upload setting is on by default: the tool is started (here it is
    // missing, so nothing runs) and half a second later the main window is
    // raised over whatever came up.
    AfterStartUpRaise();
    ASSERT_FALSE(mainActivations.empty());
    EXPECT_GE(mainActivations.back(), milliseconds(450));
    EXPECT_TRUE(Frame()->IsActive());
    EXPECT_FALSE(toolWindow->IsActive());

    // Once only: the tool's window, brought up again, stays in front.
    const std::size_t before = mainActivations.size();
    toolWindow->Raise();
    ASSERT_TRUE(PumpUntil([] { return toolWindow->IsActive(); }));
    Pump(milliseconds(1200)); // long enough for a second raise to come
    EXPECT_TRUE(toolWindow->IsActive());
    EXPECT_FALSE(Frame()->IsActive());
    EXPECT_EQ(mainActivations.size(), before);
    toolWindow->Destroy();
    toolWindow = nullptr;
    Frame()->Raise();
    Pump(milliseconds(300));
}

TEST_F(LadixShellGuiTest, AnAcceptedPrintSetupLeavesThePrinterChosen)
{
    EXPECT_TRUE(UpdateOf(cmd::kPrintSetup).GetEnabled());
    int shown = 0;
    int answer = wxID_CANCEL;
    hook_->onOther = [&](wxDialog& dialog) -> int {
        if (dynamic_cast<wxPageSetupDialogBase*>(&dialog) == nullptr)
            return wxID_CANCEL;
        ++shown;
        return answer;
    };
    Command(cmd::kPrintSetup);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(Frame()->Commands().IsPrinterChosen());

    answer = wxID_OK;
    Command(cmd::kPrintSetup);
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(Frame()->Commands().IsPrinterChosen());
    hook_->onOther = nullptr;
}

TEST_F(LadixShellGuiTest, ThePasteStateFollowsTheClipboardForEachView)
{
    OpenProject();
    model::CLadixDoc& doc = *Frame()->ActiveDoc();
    const auto put = [](wxDataObject* data) {
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(data);
        wxTheClipboard->Close();
    };
    const auto ladder = [] {
        auto* data = new wxCustomDataObject(wxDataFormat("LADDER_FORMAT"));
        data->SetData(4, "\x01\x02\x03\x04");
        return data;
    };
    const auto insList = [] {
        auto* data = new wxCustomDataObject(wxDataFormat("INSLIST_FORMAT"));
        data->SetData(4, "\x05\x06\x07\x08");
        return data;
    };
    const auto text = [] { return new wxTextDataObject("X000"); };
    struct Case {
        Window view;
        std::function<wxDataObject*()> copied;
        int before;
        int expected;
    };
    const Case cases[] = {
        {Window::kLadderView, ladder, 0, 1},       {Window::kLadderView, text, 1, 0},
        {Window::kInsListView, insList, 0, 1},     {Window::kInsListView, ladder, 1, 0},
        {Window::kCommentListView, text, 0, 1},    {Window::kCommentListView, insList, 1, 0},
        {Window::kDeviceMonitorView, text, 0, 0}, // a view that pastes nothing keeps its state
        {Window::kBatchMonitorView, ladder, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.view));
        Frame()->SwitchView(c.view);
        Pump(milliseconds(100));
        doc.GetCommandStates().Set(model::Cmd::kPaste, c.before);
        put(c.copied());
        // The clipboard's notice is in once the display's events are; a
        // state that changes may still take the frame's posted call.
        testsupport::WxTestApp::DispatchDisplayEvents();
        PumpUntil([&] { return doc.GetCommandStates().Get(model::Cmd::kPaste) == c.expected; });
        EXPECT_EQ(doc.GetCommandStates().Get(model::Cmd::kPaste), c.expected);
    }
    Frame()->SwitchView(Window::kLadderView);
}

// Records the commands the main window receives and lets them go on.
class CommandRecorder : public wxEvtHandler {
public:
    std::vector<int> ids;

private:
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU)
            ids.push_back(event.GetId());
        return wxEvtHandler::ProcessEvent(event);
    }
};

TEST_F(LadixShellGuiTest, F10ReachesTheProjectFrameAndNeverOpensTheMenuBar)
{
    // The command the project accelerators give F10 (the vertical line).
    int f10 = 0;
    for (const CommandInfo& c : AllCommands()) {
        if (std::string(c.keys) == "F10")
            f10 = c.id;
    }
    ASSERT_NE(f10, 0);
    const auto pressF10 = [] {
        wxUIActionSimulator keys;
        keys.Char(WXK_F10);
        Pump(milliseconds(300));
    };

    OpenProject();
    Frame()->SwitchView(Window::kLadderView);
    Frame()->Raise();
    Frame()->Frames()->GetCurrentPage()->SetFocus();
    Pump(milliseconds(200));
    CommandRecorder recorder;
    Frame()->PushEventHandler(&recorder);
    pressF10();
    EXPECT_FALSE(MenuBarActive());
    EXPECT_NE(std::find(recorder.ids.begin(), recorder.ids.end(), CMainFrame::WxIdOf(f10)),
              recorder.ids.end());

    // Without a project the menu bar stays closed too.
    hook_->answers = {wxID_NO, wxID_YES}; // do not save; close
    Command(cmd::kCloseProject);
    ASSERT_EQ(Frame()->ActiveDoc(), nullptr);
    Frame()->SetFocus();
    Pump(milliseconds(100));
    pressF10();
    EXPECT_FALSE(MenuBarActive());
    Frame()->PopEventHandler();
    if (MenuBarActive()) {
        wxUIActionSimulator keys;
        keys.Char(WXK_ESCAPE);
        Pump(milliseconds(200));
    }
}

TEST_F(LadixShellGuiTest, TheAboutBoxNamesTheProductAndItsVersion)
{
    std::map<int, std::string> shown;
    std::string title;
    int dialogId = 0;
    hook_->onOther = [&](wxDialog& dialog) -> int {
        if (dynamic_cast<CAboutDlg*>(&dialog) == nullptr)
            return wxID_CANCEL;
        title = platform::WxToGbk(dialog.GetTitle());
        dialogId = dialog.GetId();
        for (int id : {CAboutDlg::kVersionId, CAboutDlg::kCompanyId}) {
            if (wxWindow* w = dialog.FindWindow(id))
                shown[id] = platform::WxToGbk(w->GetLabel());
        }
        return wxID_OK;
    };
    Command(cmd::kAbout);
    hook_->onOther = nullptr;
    EXPECT_EQ(dialogId, 100);
    EXPECT_EQ(title, "\xb9\xd8\xd3\xda Ladix"); // 关于 Ladix
    // The product name, two blanks, the product version.
    EXPECT_TRUE(std::regex_match(shown[CAboutDlg::kVersionId], std::regex("Ladix  [0-9]+(\\.[0-9]+)+")))
        << shown[CAboutDlg::kVersionId];
    EXPECT_FALSE(shown[CAboutDlg::kCompanyId].empty());

    AfterStartUpRaise();
    CAboutDlg about(Frame());
    about.Show();
    about.Raise();
    Pump(milliseconds(600));
    EXPECT_GT(fs::file_size(Screenshot(about, "Ladix-about-box")), 500u);
}

TEST_F(LadixShellGuiTest, TheColourDialogGroupsItsSwatchesAndButtons)
{
    AfterStartUpRaise();
    CColorSetDlg dialog(Frame(), app_->Settings());
    dialog.Show();
    dialog.Raise();
    Pump(milliseconds(600));

    std::map<std::string, wxRect> groups;
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* box = dynamic_cast<wxStaticBox*>(child))
            groups[platform::WxToGbk(box->GetLabel())] = box->GetRect();
    }
    const std::string text = "\xd7\xd6\xb7\xfb", cursor = "\xb9\xe2\xb1\xea", background = "\xb1\xb3\xbe\xb0",
                      comment = "\xd7\xa2\xca\xcd"; // 字符, 光标, 背景, 注释
    ASSERT_EQ(groups.size(), 4u);
    const std::string normal = "\xcd\xa8\xb3\xa3\xd7\xb4\xcc\xac"; // 通常状态
    struct Member {
        std::string group;
        std::string button;
    };
    const Member members[7] = {
        {text, normal},
        {text, "\xca\xfd\xbe\xdd\xbc\xe0\xca\xd3"}, // 数据监视
        {cursor, normal},
        {background, normal},
        {background, "\xcc\xdd\xd0\xce\xcd\xbc\xce\xb4\xd7\xaa\xbb\xbb\xb2\xbf\xb7\xd6"}, // 梯形图未转换部分
        {background, "\xcc\xdd\xd0\xce\xcd\xbc\xb3\xf6\xb4\xed\xb2\xbf\xb7\xd6"}, // 梯形图出错部分
        {comment, normal},
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(groups.count(members[i].group), 1u);
        const wxRect group = groups[members[i].group];
        const wxRect swatch = CColorSetDlg::SwatchRect(static_cast<std::size_t>(i));
        EXPECT_TRUE(group.Contains(swatch));
        for (const auto& [name, other] : groups) {
            if (name != members[i].group) {
                EXPECT_FALSE(other.Intersects(swatch)) << name;
            }
        }
        wxWindow* button = dialog.FindWindow(1046 + i);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(platform::WxToGbk(button->GetLabel()), members[i].button);
        EXPECT_TRUE(group.Contains(button->GetRect()));
        // The frame around the swatch.
        wxWindow* frame = dialog.FindWindow(1054 + i);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->GetRect().Contains(swatch));
    }
    // The groups do not overlap; the standard-set and closing buttons stand outside them.
    for (const auto& [a, ra] : groups) {
        for (const auto& [b, rb] : groups) {
            if (a < b) {
                EXPECT_FALSE(ra.Intersects(rb)) << a << " " << b;
            }
        }
    }
    for (int id : {1053, static_cast<int>(wxID_OK), static_cast<int>(wxID_CANCEL)}) {
        wxWindow* button = dialog.FindWindow(id);
        ASSERT_NE(button, nullptr);
        for (const auto& [name, rect] : groups)
            EXPECT_FALSE(rect.Intersects(button->GetRect())) << id << " " << name;
    }
    EXPECT_GT(fs::file_size(Screenshot(dialog, "Ladix-colour-dialog")), 500u);
}

TEST_F(LadixShellGuiTest, TheToolbarMenuShowsAndHidesEachToolbarAndThePane)
{
    struct Pane {
        std::string title;
        wxWindow* window;
    };
    std::vector<Pane> panes;
    int index = 0;
    for (const ToolbarInfo& t : AllToolbars())
        panes.push_back({t.title, static_cast<wxWindow*>(Frame()->Toolbar(index++))});
    panes.push_back({texts::kTreePaneTitle, Frame()->TreePane()});
    const auto checked = [](int id) {
        wxUpdateUIEvent event(id);
        event.SetEventObject(Frame());
        Frame()->GetEventHandler()->ProcessEvent(event);
        return event.GetChecked();
    };
    const auto choose = [](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(Frame());
        Frame()->GetEventHandler()->ProcessEvent(event);
        Pump(milliseconds(50));
    };
    // The sub-menu "工具栏" of the view menu.
    wxMenu* panesMenu = nullptr;
    for (std::size_t m = 0; m < Frame()->GetMenuBar()->GetMenuCount() && panesMenu == nullptr; ++m) {
        const int id =
            Frame()->GetMenuBar()->GetMenu(m)->FindItem(platform::GbkToWx("\xb9\xa4\xbe\xdf\xc0\xb8"));
        if (id != wxNOT_FOUND)
            panesMenu = Frame()->GetMenuBar()->FindItem(id)->GetSubMenu();
    }
    ASSERT_NE(panesMenu, nullptr);
    EXPECT_EQ(panesMenu->GetMenuItemCount(), panes.size());
    for (const Pane& p : panes) {
        SCOPED_TRACE(&p - panes.data());
        const int id = panesMenu->FindItem(platform::GbkToWx(p.title));
        ASSERT_NE(id, wxNOT_FOUND);
        wxMenuItem* item = panesMenu->FindItem(id);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->IsCheckable());
        EXPECT_TRUE(p.window->IsShown());
        EXPECT_TRUE(checked(item->GetId()));
        choose(item->GetId());
        EXPECT_FALSE(p.window->IsShown());
        EXPECT_FALSE(checked(item->GetId()));
        choose(item->GetId());
        EXPECT_TRUE(p.window->IsShown());
        EXPECT_TRUE(checked(item->GetId()));
    }
}

// The tab row of the project frames ends with the frames' list and one
// close button; the tabs carry none. A click on that button closes the
// frame in front, and only it while another view of the project is open.
TEST_F(LadixShellGuiTest, OneCloseButtonAtTheRightEndOfTheTabRowClosesTheFrameInFront)
{
    OpenProject();
    AfterStartUpRaise();
    Command(cmd::kInsListView);
    wxAuiNotebook* tabs = Frame()->Frames();
    ASSERT_EQ(tabs->GetPageCount(), 2u);
    ASSERT_EQ(Frame()->GetActiveViewKind(), model::ViewKind::kInsList);
    wxAuiTabCtrl* row = tabs->GetActiveTabCtrl();
    ASSERT_NE(row, nullptr);
    Pump(milliseconds(200));

    // What a click would hit along the middle of the row.
    int tabsEnd = 0;
    for (std::size_t i = 0; i < row->GetPageCount(); ++i)
        tabsEnd = std::max(tabsEnd, row->GetPage(i).rect.GetRight());
    std::vector<int> closeOnTabs;
    wxRect closeButton;
    const int middle = row->GetClientSize().y / 2;
    for (int x = 0; x < row->GetClientSize().x; ++x) {
        wxAuiTabContainerButton* hit = nullptr;
        if (!row->ButtonHitTest(x, middle, &hit) || hit == nullptr || hit->id != wxAUI_BUTTON_CLOSE)
            continue;
        if (x <= tabsEnd)
            closeOnTabs.push_back(x);
        else
            closeButton = hit->rect;
    }
    EXPECT_TRUE(closeOnTabs.empty()) << "a tab carries a close button at x = " << closeOnTabs.front();
    ASSERT_FALSE(closeButton.IsEmpty()) << "no close button at the right end of the tab row";
    Screenshot(*Frame(), "TabRow-close-button");

    wxUIActionSimulator mouse;
    mouse.MouseMove(row->ClientToScreen(
        wxPoint(closeButton.x + closeButton.width / 2, closeButton.y + closeButton.height / 2)));
    Pump(milliseconds(100));
    mouse.MouseClick();
    EXPECT_TRUE(PumpUntil([tabs] { return tabs->GetPageCount() == 1; }, milliseconds(3000)))
        << "the click closed no frame";
    EXPECT_EQ(Frame()->GetActiveViewKind(), model::ViewKind::kLadder);
    EXPECT_NE(Frame()->ActiveDoc(), nullptr) << "the project stays open";
}

} // namespace
} // namespace workbench::gui

// The program views' online commands through the main frame with the
// controller emulator on the settings' port: "元件设置" opens the device value
// dialog preset with the cursor line's device from the ladder (its key
// Ctrl+E), from the instruction list and from the ladder's monitor menu
// (whose item the view enables); the monitor views'
// tabs carry their own names and pictures; the ladder's context menus name
// their items as their resources do, shown by the right button. Screenshots of the dialog preset from
// the ladder and of each monitor view's tab go to the test output folder.

#include "model/LadixDoc.h"
#include "model/tests/ParsedLines.h"
#include "online/OnlineTexts.h"
#include "online/gui/ChangeResValueDlg.h"
#include "online/gui/OnlineIcons.h"
#include "platform/wx/WxText.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/CommandTable.h"
#include "workbench/DocumentToolTexts.h"
#include "workbench/EditTexts.h"
#include "workbench/WorkbenchTexts.h"
#include "workbench/gui/Images.h"
#include "workbench/gui/InsListView.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;

class ProgramViewsOnlineGui : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite() { StartLadix({}, guitest::ProgramFiles::kAll); }

    void SetUp() override
    {
        hook_->messages.clear();
        hook_->answers.clear();
        pty.MapAsCom(app_->Settings().GetPort(0));
        ASSERT_TRUE(plc.Start(pty));
    }
    void TearDown() override
    {
        hook_->whileShown = {};
        if (model::CLadixDoc* doc = Frame()->ActiveDoc())
            doc->GetCommandStates().SetModified(false);
        plc.Stop();
    }

    // A new project of series 1, controller type 10 (the new-project
    // dialog opens on the stored choice) holding the lines, shown in the
    // ladder.
    static model::CLadixDoc* NewProject(const std::vector<std::string>& lines)
    {
        if (model::CLadixDoc* before = Frame()->ActiveDoc())
            before->GetCommandStates().SetModified(false);
        app_->Settings().SetInsSysCode(1);
        app_->Settings().SetPlcType(10);
        Command(cmd::kNewProject);
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        if (doc == nullptr)
            return nullptr;
        EXPECT_EQ(doc->GetInsSys().GetPlcType(), 10);
        EXPECT_TRUE(doc->GetProgram().InsertLines(0, model::ParseLines(doc->GetInsSys(), lines), true));
        doc->RefreshLadderView(true);
        Pump(100ms);
        return doc;
    }
    static CLadixView* Ladder() { return guitest::FindViewWindow<CLadixView>(*Frame()); }

    // What the device value dialog showed when it opened.
    struct Fields {
        bool shown = false;
        std::string bit;
        std::string word;
    };
    // Runs `open`, which should open the device value dialog (at once or
    // by a key the event loop still has to take); the dialog's fields as it
    // showed them, after which it is cancelled.
    static Fields OpenedBy(const std::function<void()>& open, const std::string& screenshot = {})
    {
        Fields seen;
        hook_->whileShown = [&seen, screenshot](wxDialog* dialog) {
            auto* values = dynamic_cast<online::CChangeResValueDlg*>(dialog);
            if (values != nullptr) {
                seen.shown = true;
                const auto text = [values](int id) {
                    auto* edit = dynamic_cast<wxTextCtrl*>(values->FindWindow(id));
                    return edit != nullptr ? platform::WxToGbk(edit->GetValue()) : std::string("?");
                };
                seen.bit = text(online::CChangeResValueDlg::kBitEditId);
                seen.word = text(online::CChangeResValueDlg::kWordEditId);
                if (!screenshot.empty())
                    Screenshot(*values, screenshot);
            }
            dialog->EndModal(wxID_CANCEL);
        };
        open();
        PumpUntil([&seen] { return seen.shown; }, 3000ms);
        hook_->whileShown = {};
        return seen;
    }

    testsupport::PtyHarness pty;
    testsupport::ControllerEmulator plc;
};

TEST_F(ProgramViewsOnlineGui, SetDeviceOpensTheDialogWithTheCursorLinesDevice)
{
    const std::vector<std::string> program = {"LD X0",        "OUT Y0", "LD C200",
                                              "OUT C200 K10", "LD M0",  "MOV D100 D101"};
    struct Case {
        int line;
        const char* bit;
        const char* word;
    };
    const std::vector<Case> cases = {
        {0, "X000", ""}, {2, "C200", ""}, {3, "", "C200"}, {5, "", "D100"}, {6, "", ""}, // 6: END
    };
    model::CLadixDoc* doc = NewProject(program);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetProgram().GetLineCount(), 7);
    ASSERT_NE(Ladder(), nullptr);

    // The ladder, by the menu command's key Ctrl+E pressed on the view.
    for (const Case& c : cases) {
        SCOPED_TRACE("ladder, line " + std::to_string(c.line));
        // The program fits the view: the cursor is placed, not scrolled to.
        Ladder()->Editor().SetCursorToIns(static_cast<std::uint16_t>(c.line));
        Ladder()->SetFocus();
        Pump(60ms);
        EXPECT_TRUE(UpdateOf(cmd::kSetDevice).GetEnabled());
        const Fields seen = OpenedBy(
            [] {
                wxUIActionSimulator keys;
                const wxRect view = Ladder()->GetScreenRect();
                keys.MouseMove(view.x + view.width / 2, view.y + view.height / 2);
                Pump(30ms);
                keys.Char('e', wxMOD_CONTROL);
            },
            c.line == 2 ? "Ladix-device-value-from-ladder" : "");
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.bit, c.bit);
        EXPECT_EQ(seen.word, c.word);
    }

    // The ladder while it monitors, by its monitor menu.
    Command(cmd::kStartMonitor);
    ASSERT_EQ(Ladder()->Editor().State().mode, LadderViewState::kModeMonitor)
        << (hook_->messages.empty() ? std::string() : hook_->messages.back());
    const std::unique_ptr<wxMenu> menu = CLadixView::MakeContextMenu(CLadixView::kMonitorMenu);
    const wxMenuItem* setDevice = menu->FindItem(CMainFrame::WxIdOf(cmd::kSetDevice));
    ASSERT_NE(setDevice, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE("monitoring ladder, line " + std::to_string(c.line));
        // The program fits the view: the cursor is placed, not scrolled to.
        Ladder()->Editor().SetCursorToIns(static_cast<std::uint16_t>(c.line));
        Pump(60ms);
        // The item as the popup shows it: its state asked of the view.
        menu->Enable(setDevice->GetId(), false);
        menu->UpdateUI(Ladder()->GetEventHandler());
        ASSERT_TRUE(setDevice->IsEnabled());
        const Fields seen = OpenedBy([&] {
            wxCommandEvent event(wxEVT_MENU, setDevice->GetId());
            event.SetEventObject(Ladder());
            Ladder()->GetEventHandler()->ProcessEvent(event);
            Pump(50ms);
        });
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.bit, c.bit);
        EXPECT_EQ(seen.word, c.word);
    }
    Command(cmd::kStopMonitor);

    // The instruction list, by the menu command.
    Command(cmd::kInsListView);
    auto* list = guitest::FindViewWindow<CInsListView>(*Frame());
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE("list, line " + std::to_string(c.line));
        list->Editor().ShowLine(static_cast<std::uint16_t>(c.line));
        Pump(60ms);
        EXPECT_TRUE(UpdateOf(cmd::kSetDevice).GetEnabled());
        const Fields seen = OpenedBy([] { Command(cmd::kSetDevice); });
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.bit, c.bit);
        EXPECT_EQ(seen.word, c.word);
    }
}

// The colour of the picture's opaque pixels farthest from a grey.
wxColour MostVivid(const wxImage& picture)
{
    wxColour vivid;
    int best = -1;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            if (picture.HasAlpha() && picture.GetAlpha(x, y) < 255)
                continue;
            const int r = picture.GetRed(x, y);
            const int g = picture.GetGreen(x, y);
            const int b = picture.GetBlue(x, y);
            const int spread = std::max({r, g, b}) - std::min({r, g, b});
            if (spread > best) {
                best = spread;
                vivid = wxColour(r, g, b);
            }
        }
    }
    return vivid;
}

// How many pixels of the picture lie within a small step of the colour.
int PixelsNear(const wxImage& picture, const wxColour& colour)
{
    constexpr int kStep = 24;
    int count = 0;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            if (std::abs(picture.GetRed(x, y) - colour.Red()) <= kStep &&
                std::abs(picture.GetGreen(x, y) - colour.Green()) <= kStep &&
                std::abs(picture.GetBlue(x, y) - colour.Blue()) <= kStep)
                ++count;
        }
    }
    return count;
}

TEST_F(ProgramViewsOnlineGui, EachViewsTabCarriesItsNameAndPicture)
{
    ASSERT_NE(NewProject({"LD X0", "OUT Y0"}), nullptr);
    struct Case {
        int command;
        const char* title;
        wxBitmap icon;
        const char* screenshot;
    };
    const wxSize size(16, 16);
    for (const Case& c :
         {Case{cmd::kDeviceMonitor, online::texts::kDeviceMonitorTitle,
               online::OnlineIcons::Bitmap(online::OnlineIcons::kDeviceMonitor, size.x),
               "Ladix-device-monitor-tab"},
          Case{cmd::kBatchMonitor, online::texts::kBatchTitle,
               online::OnlineIcons::Bitmap(online::OnlineIcons::kBatchMonitor, size.x),
               "Ladix-batch-monitor-tab"},
          Case{cmd::kLadderView, texts::kTreeLadder, Image("ladder_view").GetBitmap(size),
               "Ladix-ladder-tab"},
          Case{cmd::kInsListView, texts::kTreeInsList, Image("list_view").GetBitmap(size), "Ladix-list-tab"},
          Case{cmd::kCommentList, texts::kCommentListTitle, Image("tree_comments").GetBitmap(size),
               "Ladix-comment-list-tab"}}) {
        SCOPED_TRACE(c.title);
        Command(c.command);
        Pump(200ms);
        wxAuiNotebook* tabs = Frame()->Frames();
        const int page = tabs->GetSelection();
        ASSERT_GE(page, 0);
        const auto index = static_cast<std::size_t>(page);
        EXPECT_EQ(platform::WxToGbk(tabs->GetPageText(index)), c.title);
        // The tab's picture is the view's icon, pixel for pixel.
        ASSERT_TRUE(c.icon.IsOk());
        const wxImage expected = c.icon.ConvertToImage();
        const wxBitmap shown = tabs->GetPageBitmap(index);
        EXPECT_TRUE(shown.IsOk());
        if (shown.IsOk()) {
            const wxImage got = shown.ConvertToImage();
            ASSERT_EQ(got.GetSize(), expected.GetSize());
            EXPECT_EQ(std::vector<unsigned char>(got.GetData(),
                                                 got.GetData() + got.GetWidth() * got.GetHeight() * 3),
                      std::vector<unsigned char>(expected.GetData(),
                                                 expected.GetData() +
                                                     expected.GetWidth() * expected.GetHeight() * 3));
        }
        // And the screen shows it on the tab: the icon's most vivid colour
        // is there.
        wxAuiTabCtrl* strip = nullptr;
        int onStrip = -1;
        ASSERT_TRUE(tabs->FindTab(tabs->GetPage(index), &strip, &onStrip));
        const wxRect tab = strip->GetPage(static_cast<std::size_t>(onStrip)).rect;
        const wxImage tabShown = testsupport::WxTestApp::Grab(*strip).GetSubImage(tab);
        testsupport::WxTestApp::SaveImage(tabShown, std::string(c.screenshot) + "-strip");
        const wxColour vivid = MostVivid(expected);
        EXPECT_GT(PixelsNear(tabShown, vivid), 0)
            << "no pixel of " << vivid.GetAsString(wxC2S_HTML_SYNTAX) << " on the tab";
        Screenshot(*Frame(), c.screenshot);
    }
}

// The ladder's two context menus, opened by the right button where the user
// clicks, name their items as their resources do, separators in place: the
// editing menu while the ladder is edited, the monitor menu while it is
// monitored. The menus are read as they show and closed with Escape.
TEST_F(ProgramViewsOnlineGui, TheLaddersContextMenusNameTheirItemsAsTheirResourcesDo)
{
    testsupport::XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    ASSERT_NE(NewProject({"LD X0", "OUT Y0"}), nullptr);
    CLadixView* view = Ladder();
    ASSERT_NE(view, nullptr);
    // The labels of the menu the right button opens, in UTF-8, a
    // separator as an empty one.
    const auto shownMenu = [&keyboard, view] {
        std::vector<std::string> labels;
        bool opened = false;
        const auto onOpen = [&labels, &opened, &keyboard](wxMenuEvent& event) {
            event.Skip();
            if (opened || event.GetMenu() == nullptr)
                return;
            opened = true;
            for (const wxMenuItem* item : event.GetMenu()->GetMenuItems())
                labels.push_back(item->IsSeparator() ? std::string()
                                                     : std::string(item->GetItemLabel().ToUTF8()));
            // The menu runs a loop of its own until it closes.
            wxTheApp->CallAfter([&keyboard] { keyboard.TapKey(testsupport::XKeyboard::kEscape); });
        };
        view->Bind(wxEVT_MENU_OPEN, onOpen);
        wxUIActionSimulator mouse;
        const wxRect r = view->GetScreenRect();
        mouse.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
        Pump(50ms);
        mouse.MouseClick(wxMOUSE_BTN_RIGHT);
        EXPECT_TRUE(PumpUntil([&opened] { return opened; })) << "no menu opened";
        view->Unbind(wxEVT_MENU_OPEN, onOpen);
        Pump(100ms);
        return labels;
    };

    const std::vector<std::string> editing = {"撤消(&U)\tCtrl+Z",
                                              "返回编辑前的梯形图(&A)",
                                              "",
                                              "剪切(&T)\tCtrl+X",
                                              "复制(&C)\tCtrl+C",
                                              "粘贴(&P)\tCtrl+V",
                                              "",
                                              "行插入(&N)\tShift+Ins",
                                              "行删除(&E)\tShift+Del",
                                              "列插入(&H)\tCtrl+Ins",
                                              "列删除(&D)\tCtrl+Del",
                                              "",
                                              "元件注释编辑(&R)",
                                              "输出注释编辑(&O)",
                                              "程序块注释编辑(&B)",
                                              "",
                                              "元件查找(&D)",
                                              "指令查找(&I)",
                                              "步号查找(&S)",
                                              "",
                                              "元件使用列表(&L)",
                                              "",
                                              "指令参数配置(&U)",
                                              "",
                                              "转换(&T)\tF4"};
    EXPECT_EQ(shownMenu(), editing);

    Command(cmd::kStartMonitor);
    ASSERT_EQ(view->Editor().State().mode, LadderViewState::kModeMonitor)
        << (hook_->messages.empty() ? std::string() : hook_->messages.back());
    const std::vector<std::string> monitoring = {
        "元件查找(&D)", "指令查找(&I)", "步号查找(&S)", "", "元件使用列表(&L)", "",
        "停止监控",     "元件监控",     "批量元件监控", "", "元件设置"};
    EXPECT_EQ(shownMenu(), monitoring);
    Command(cmd::kStopMonitor);
}

TEST_F(ProgramViewsOnlineGui, TheLaddersEditMenuNamesTheOutputCommentItemAsTheViewsMenusDo)
{
    const std::unique_ptr<wxMenu> menu = CLadixView::MakeContextMenu(CLadixView::kEditMenu);
    const wxMenuItem* item = menu->FindItem(CMainFrame::WxIdOf(cmd::kEditOutputComment));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(platform::WxToGbk(item->GetItemLabel()), edittexts::kMenuOutputComment);
    // Its key letter is its own in the menu: "撤消(&U)" keeps U.
    const wxMenuItem* undo = menu->FindItem(CMainFrame::WxIdOf(cmd::kUndo));
    ASSERT_NE(undo, nullptr);
    EXPECT_NE(undo->GetItemLabel().Find("&U"), wxNOT_FOUND);
}

} // namespace
} // namespace workbench::gui

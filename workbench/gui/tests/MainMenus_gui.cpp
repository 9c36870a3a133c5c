// The main window's menus and toolbars as a user meets them: a menu opened
// with a click on its title shows, in front of each item whose command has
// a toolbar button, that button's picture (the desktop of the tests leaves
// menu pictures off, as most do); the pointer over a toolbar button puts
// the button's prompt into the status bar, and taking it away clears it.
// In a menu opened with a click, the letter of an item chooses that item,
// even where another menu of the bar has the same letter; in a sub-menu
// opened with the pointer its items' letters come first. The open menus
// are saved as pictures of the screen.

#include "platform/wx/WxText.h"
#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/MenuKeyRows.h"
#include "testsupport/wx/RowWaits.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/tests/MenuBarHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;

std::set<int> ToolbarCommands()
{
    std::set<int> ids;
    for (const ToolbarInfo& t : AllToolbars())
        ids.insert(t.buttons.begin(), t.buttons.end());
    ids.erase(0);
    return ids;
}

class MainMenusGui : public guitest::MenuBarTest {};

TEST_F(MainMenusGui, AMenuOpenedWithAClickShowsTheToolbarPicturesOfItsItems)
{
    const std::set<int> onToolbar = ToolbarCommands();
    wxMenuBar* bar = Frame()->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    // 文件 (new, open, save, print) and 编辑 (cut, copy, paste).
    for (std::size_t index : {std::size_t{0}, std::size_t{1}}) {
        wxMenu* menu = bar->GetMenu(index);
        SCOPED_TRACE(bar->GetMenuLabelText(index));
        const wxRect shown = testsupport::OpenMenuWithClick(*menu);
        ASSERT_FALSE(shown.IsEmpty()) << "the menu did not open";
        testsupport::WxTestApp::SaveImage(testsupport::WxTestApp::GrabScreen(shown),
                                          "MainMenu-" + std::to_string(index));
        int pictures = 0;
        for (wxMenuItem* item : menu->GetMenuItems()) {
            const int id = item->GetId() - CMainFrame::WxIdOf(0);
            if (item->IsSeparator() || item->IsSubMenu() || item->IsCheckable())
                continue;
            SCOPED_TRACE(item->GetItemLabelText());
            if (onToolbar.count(id) == 0) {
                GtkWidget* image = testsupport::GtkMenuItemImage(item->GetMenuItem());
                EXPECT_TRUE(image == nullptr || !testsupport::GtkIsMapped(image));
                continue;
            }
            EXPECT_TRUE(testsupport::MenuItemPictureShown(*item, shown));
            ++pictures;
        }
        EXPECT_GE(pictures, 3);
        keyboard_.TapKey(testsupport::XKeyboard::kEscape);
        ASSERT_TRUE(
            PumpUntil([menu] { return !testsupport::GtkIsMapped(testsupport::GtkToplevel(menu->m_menu)); }));
        Pump(100ms);
    }
}

TEST_F(MainMenusGui, ThePointerOverAToolbarButtonShowsItsPromptInTheStatusBar)
{
    auto* view = guitest::FindViewWindow<CLadixView>(*Frame());
    ASSERT_NE(view, nullptr);
    struct Case {
        int toolbar;
        int command;
        const char* prompt; // UTF-8
    };
    const Case cases[] = {
        {0, cmd::kNewProject, "创建新工程"},
        {0, cmd::kSaveProject, "保存当前活动工程"},
        {3, cmd::kSymbolCoil, "添加线圈指令"},
    };
    wxUIActionSimulator mouse;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        wxAuiToolBar* bar = Frame()->Toolbar(c.toolbar);
        ASSERT_NE(bar, nullptr);
        const wxRect button = bar->GetToolRect(CMainFrame::WxIdOf(c.command));
        ASSERT_FALSE(button.IsEmpty());
        mouse.MouseMove(
            bar->ClientToScreen(button.GetPosition() + wxPoint(button.width / 2, button.height / 2)));
        EXPECT_TRUE(PumpUntil([&] { return Pane(0) == platform::WxToGbk(wxString::FromUTF8(c.prompt)); }))
            << Pane(0);
        // Off the toolbar, onto the program view: the prompt goes.
        mouse.MouseMove(view->GetScreenRect().GetPosition() + wxPoint(60, 60));
        // wx marks a status text it restores empty with a single NUL.
        EXPECT_TRUE(PumpUntil([] { return Pane(0).find_first_not_of('\0') == std::string::npos; }))
            << Pane(0);
    }
}

TEST_F(MainMenusGui, InAMenuOpenedWithAClickAnItemsLetterChoosesThatItem)
{
    wxMenuBar* bar = Frame()->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    // A letter that goes astray lights another item, closes the menu or
    // opens another one, and the wait ends there; one that does nothing at
    // all waits out the limit once, and the rows after it a short while.
    testsupport::RowWaits waits;
    int tried = 0;
    for (std::size_t index = 0; index < bar->GetMenuCount(); ++index) {
        wxMenu* menu = bar->GetMenu(index);
        SCOPED_TRACE(bar->GetMenuLabelText(index));
        ASSERT_FALSE(testsupport::OpenMenuWithClick(*menu).IsEmpty()) << "the menu did not open";
        const std::vector<testsupport::LetteredItem> items = testsupport::ItemsByTheirLetters(*menu);
        testsupport::CloseMenusWithEscape(*bar, keyboard_, waits);
        // The chosen command is caught at its menu and goes no further: the
        // test asks which item the letter chose, not what the item does.
        int chosen = 0;
        auto catchChoice = [&chosen](wxCommandEvent& event) { chosen = event.GetId(); };
        menu->Bind(wxEVT_MENU, catchChoice);
        for (const testsupport::LetteredItem& item : items) {
            SCOPED_TRACE(item.text);
            chosen = 0;
            const wxRect shown = testsupport::OpenMenuWithClick(*menu);
            ASSERT_FALSE(shown.IsEmpty()) << "the menu did not open";
            if (tried == 0) {
                testsupport::WxTestApp::SaveImage(testsupport::ScreenNow(shown), "MainMenu-BeforeItsLetter");
            }
            const testsupport::ShownMenu opened = testsupport::ShownMenuNow(*bar);
            keyboard_.Tap(item.letter);
            EXPECT_TRUE(waits.Until([&] {
                return chosen != 0 || testsupport::ShownMenuNow(*bar) != opened;
            }) && chosen != 0)
                << "the letter " << item.letter << " chose nothing; the menus show "
                << testsupport::ShownMenusText(*bar);
            EXPECT_EQ(chosen, item.id);
            testsupport::CloseMenusWithEscape(*bar, keyboard_, waits);
            ++tried;
        }
        menu->Unbind(wxEVT_MENU, catchChoice);
    }
    // Every menu of the bar has items with letters of their own.
    EXPECT_GE(tried, 20);
}

// A sub-menu opened with the pointer has none of its items lit, and the
// letters of its items choose them, not the items of the menu above that
// have those letters (编辑 has 撤消(&U) and 注释编辑(&R) holds 输出注释编辑(&U)).
// The letter of a greyed item stays in the sub-menu too and does nothing:
// with 在线 open, "p" of the greyed 停止监控(&P) of 监控 would otherwise
// choose PLC停止(&P), and "s" of its greyed 元件设置(&S) open 模拟运行(&S).
// Both menu bars, with a program in the ladder and without a project.
TEST_F(MainMenusGui, ASubMenuOpenedWithThePointerTakesItsItemsLetters)
{
    // A command chosen is caught before it runs.
    int chosen = 0;
    const auto catchChoice = [&chosen](wxCommandEvent& event) { chosen = event.GetId(); };
    const auto underneath = [] {
        std::string text = ProgramUnderTheMenus();
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        if (doc == nullptr)
            return text;
        const model::CommandStateTable& states = doc->GetCommandStates();
        return text + "; undo " + std::to_string(states.Get(model::Cmd::kUndo)) + ", modified " +
               std::to_string(states.Get(model::Cmd::kSave));
    };
    struct Bar {
        const char* name;
        std::function<void()> make;
        int greyedAtLeast; // letters of greyed items in its sub-menus
    };
    const Bar bars[] = {
        {"with a program in the ladder",
         [] {
             ASSERT_NE(NewProjectWithLines({"LD X1", "OUT Y1"}), nullptr);
             Command(cmd::kLadderView);
         },
         // Off line, 监控 has its items greyed but 元件设置, 元件监控 and
         // 批量元件监控; 模拟运行 its 未支持模拟的指令显示.
         2},
        {"without a project", CloseTheProject, 0},
    };
    testsupport::RowWaits waits;
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.name);
        b.make();
        Pump(300ms);
        Frame()->Bind(wxEVT_MENU, catchChoice);
        const testsupport::SubMenuLetters tried = testsupport::ExpectSubMenuLettersAnsweredInTheBar(
            *Frame()->GetMenuBar(), chosen, underneath, keyboard_, waits, "MainMenu-SubMenuBeforeItsLetter");
        Frame()->Unbind(wxEVT_MENU, catchChoice);
        // The three items of 注释编辑, with a project.
        EXPECT_GE(tried.chosen, Frame()->ActiveDoc() != nullptr ? 3 : 0);
        EXPECT_GE(tried.greyed, b.greyedAtLeast);
    }
}

} // namespace
} // namespace workbench::gui

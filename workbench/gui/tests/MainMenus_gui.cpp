// The main window's menus and toolbars as a user meets them: a menu opened
// with a click on its title shows, in front of each item whose command has
// a toolbar button, that button's picture (the desktop of the tests leaves
// menu pictures off, as most do); the pointer over a toolbar button puts
// the button's prompt into the status bar, and taking it away clears it.
// The open menus are saved as pictures of the screen.

#include "platform/wx/WxText.h"
#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <set>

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

class MainMenusGui : public guitest::LadixGuiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
        if (Frame()->ActiveDoc() == nullptr) {
            ASSERT_NE(NewProjectOf(1, "LX1-32MR"), nullptr);
        }
        Pump(100ms);
    }
    testsupport::XKeyboard keyboard_;
};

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

} // namespace
} // namespace workbench::gui

// The main window's menus and toolbars as a user meets them: a menu opened
// with a click on its title shows, in front of each item whose command has
// a toolbar button, that button's picture (the desktop of the tests leaves
// menu pictures off, as most do); the pointer over a toolbar button puts
// the button's prompt into the status bar, and taking it away clears it.
// In a menu opened with a click, the letter of an item chooses that item,
// even where another menu of the bar has the same letter. The open menus
// are saved as pictures of the screen.

#include "platform/wx/WxText.h"
#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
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

// The underlined letter of a menu text ("通信设置(&C)" has c), or 0.
char LetterOf(const wxString& label)
{
    const int at = label.Find('&');
    if (at == wxNOT_FOUND || static_cast<std::size_t>(at) + 1 >= label.length())
        return '\0';
    const wxUniChar next = label[static_cast<std::size_t>(at) + 1];
    return next.IsAscii() ? static_cast<char>(std::tolower(static_cast<char>(next))) : '\0';
}

struct LetteredItem {
    int id;
    char letter;
    wxString text;
};

// The enabled items of the open menu that run a command and whose letter no
// other item of the menu shares (a shared letter only moves between them).
std::vector<LetteredItem> CommandsByLetter(wxMenu& menu)
{
    std::vector<LetteredItem> all;
    std::multiset<char> letters;
    for (wxMenuItem* item : menu.GetMenuItems()) {
        const char letter = LetterOf(item->GetItemLabel());
        if (letter == '\0')
            continue;
        letters.insert(letter);
        if (item->IsSeparator() || item->IsSubMenu() || !gtk_widget_is_sensitive(item->GetMenuItem()))
            continue;
        all.push_back({item->GetId(), letter, item->GetItemLabelText()});
    }
    std::vector<LetteredItem> unique;
    for (const LetteredItem& i : all) {
        if (letters.count(i.letter) == 1)
            unique.push_back(i);
    }
    return unique;
}

TEST_F(MainMenusGui, InAMenuOpenedWithAClickAnItemsLetterChoosesThatItem)
{
    wxMenuBar* bar = Frame()->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    auto closed = [](wxMenu* menu) {
        return !testsupport::GtkIsMapped(testsupport::GtkToplevel(menu->m_menu));
    };
    auto anyOpen = [bar] {
        for (std::size_t i = 0; i < bar->GetMenuCount(); ++i) {
            if (testsupport::GtkIsMapped(testsupport::GtkToplevel(bar->GetMenu(i)->m_menu)))
                return true;
        }
        return false;
    };
    int tried = 0;
    for (std::size_t index = 0; index < bar->GetMenuCount(); ++index) {
        wxMenu* menu = bar->GetMenu(index);
        SCOPED_TRACE(bar->GetMenuLabelText(index));
        ASSERT_FALSE(testsupport::OpenMenuWithClick(*menu).IsEmpty()) << "the menu did not open";
        const std::vector<LetteredItem> items = CommandsByLetter(*menu);
        keyboard_.TapKey(testsupport::XKeyboard::kEscape);
        ASSERT_TRUE(PumpUntil([&] { return closed(menu); }));
        Pump(100ms);
        // The chosen command is caught at its menu and goes no further: the
        // test asks which item the letter chose, not what the item does.
        int chosen = 0;
        auto catchChoice = [&chosen](wxCommandEvent& event) { chosen = event.GetId(); };
        menu->Bind(wxEVT_MENU, catchChoice);
        for (const LetteredItem& item : items) {
            SCOPED_TRACE(item.text);
            chosen = 0;
            const wxRect shown = testsupport::OpenMenuWithClick(*menu);
            ASSERT_FALSE(shown.IsEmpty()) << "the menu did not open";
            if (tried == 0) {
                testsupport::WxTestApp::SaveImage(testsupport::WxTestApp::GrabScreen(shown),
                                                  "MainMenu-BeforeItsLetter");
            }
            keyboard_.Tap(item.letter);
            EXPECT_TRUE(PumpUntil([&] { return chosen != 0; }))
                << "the letter " << item.letter << " chose nothing";
            EXPECT_EQ(chosen, item.id);
            if (anyOpen()) {
                keyboard_.TapKey(testsupport::XKeyboard::kEscape);
                EXPECT_TRUE(PumpUntil([&] { return !anyOpen(); }));
            }
            Pump(100ms);
            ++tried;
        }
        menu->Unbind(wxEVT_MENU, catchChoice);
    }
    // Every menu of the bar has items with letters of their own.
    EXPECT_GE(tried, 20);
}

} // namespace
} // namespace workbench::gui

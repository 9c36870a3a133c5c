// The main window's menus and toolbars as a user meets them: a menu opened
// with a click on its title shows, in front of each item whose command has
// a toolbar button, that button's picture (the desktop of the tests leaves
// menu pictures off, as most do); the pointer over a toolbar button puts
// the button's prompt into the status bar, and taking it away clears it.
// In a menu opened with a click, the letter of an item chooses that item,
// even where another menu of the bar has the same letter; every other key
// typed into it works the menus and reaches nothing under them; in a
// sub-menu opened with the pointer its items' letters come first. The open
// menus are saved as pictures of the screen.

#include "platform/wx/WxText.h"
#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/MenuKeyRows.h"
#include "testsupport/wx/RowWaits.h"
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

// Keys typed into a menu of the bar with no item lit, as a menu opened with
// a click stands, work the menus as in a menu opened from the keyboard, and
// none reaches the window under the menu: no key of the ladder or of the
// window (F5 places a contact with a project open, F1 opens the help
// without one) runs its command, and the program and the ladder's cursor
// stay as they are. Both menu bars, with and without a project. F10 is a
// key of the ladder here and opens no menu.
TEST_F(MainMenusGui, KeysTypedIntoAMenuWithNoItemLitWorkTheMenusOnly)
{
    using testsupport::MenuAnswer;
    const auto underneath = [] {
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        std::string text = "frames " + std::to_string(Frame()->Frames()->GetPageCount());
        if (doc == nullptr)
            return text + ", no project";
        for (int line = 0; line < doc->GetProgram().GetLineCount(); ++line)
            text += "; " + doc->GetInsSys().BuildLineText(
                               *doc->GetProgram().GetLine(static_cast<std::uint16_t>(line)));
        const auto* view = guitest::FindViewWindow<CLadixView>(*Frame());
        if (view != nullptr) {
            const CursorPlace cursor = view->Editor().PlaceOfCursor();
            text += "; cursor " + std::to_string(cursor.x) + "," + std::to_string(cursor.y);
        }
        return text;
    };
    // A program in the ladder, whose cursor stands on its first contact
    // and has the keyboard, as after a click into the ladder.
    std::string fixture;
    const auto withProject = [&] {
        if (!fixture.empty() && underneath() == fixture)
            return;
        ASSERT_NE(NewProjectWithLines({"LD X1", "OUT Y1"}), nullptr);
        Command(cmd::kLadderView);
        auto* view = guitest::FindViewWindow<CLadixView>(*Frame());
        ASSERT_NE(view, nullptr);
        wxUIActionSimulator mouse;
        mouse.MouseMove(view->GetScreenRect().GetPosition() + wxPoint(60, 60));
        Pump(50ms);
        mouse.MouseClick();
        ASSERT_TRUE(PumpUntil([view] { return wxWindow::FindFocus() == view; }));
        Pump(100ms);
        fixture = underneath();
    };
    const auto withoutProject = [] {
        if (model::CLadixDoc* doc = Frame()->ActiveDoc()) {
            doc->GetCommandStates().SetModified(false);
            hook_->answers = {wxID_YES}; // "是否关闭工程?"
            Command(cmd::kCloseProject);
            hook_->answers.clear();
        }
        ASSERT_EQ(Frame()->ActiveDoc(), nullptr);
    };
    // A command chosen is caught and counted before it runs; the test's own
    // commands, which put the project back, are not.
    int caught = 0;
    bool ownCommand = false;
    const auto catchChoice = [&](wxCommandEvent& event) {
        if (ownCommand)
            event.Skip();
        else
            ++caught;
    };
    Frame()->Bind(wxEVT_MENU, catchChoice);
    const auto own = [&ownCommand](const std::function<void()>& restore) {
        return [&ownCommand, restore] {
            ownCommand = true;
            restore();
            ownCommand = false;
        };
    };
    struct Bar {
        const char* name;
        std::function<void()> restore;
        testsupport::MenuKeyRow windowKey;
        const char* pictures;
    };
    const Bar bars[] = {
        {"with a project",
         own(withProject),
         {"F5, a key of the ladder", testsupport::kKeyF5, MenuAnswer::kNothing},
         "MainMenu-keys-project"},
        {"without a project",
         own(withoutProject),
         {"F1, a key of the window", testsupport::kKeyF1, MenuAnswer::kNothing},
         "MainMenu-keys-no-project"},
    };
    testsupport::RowWaits waits;
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.name);
        b.restore();
        testsupport::ExpectKeysAnsweredInEveryMenu(*Frame()->GetMenuBar(),
                                                   {underneath, b.restore, caught, b.pictures},
                                                   testsupport::RowsWith({b.windowKey}), keyboard_, waits);
    }
    Frame()->Unbind(wxEVT_MENU, catchChoice);
}

// A sub-menu opened with the pointer has none of its items lit, and the
// letters of its items choose them, not the items of the menu above that
// have those letters (编辑 has 撤消(&U) and 注释编辑(&R) holds 输出注释编辑(&U)).
TEST_F(MainMenusGui, ASubMenuOpenedWithThePointerTakesItsItemsLetters)
{
    ASSERT_NE(NewProjectWithLines({"LD X1", "OUT Y1"}), nullptr);
    Command(cmd::kLadderView);
    Pump(300ms);
    int chosen = 0;
    const auto catchChoice = [&chosen](wxCommandEvent& event) { chosen = event.GetId(); };
    Frame()->Bind(wxEVT_MENU, catchChoice);
    testsupport::RowWaits waits;
    const int tried = testsupport::ExpectSubMenuLettersChooseInTheBar(
        *Frame()->GetMenuBar(), chosen, keyboard_, waits, "MainMenu-SubMenuBeforeItsLetter");
    Frame()->Unbind(wxEVT_MENU, catchChoice);
    // The three items of 注释编辑.
    EXPECT_GE(tried, 3);
}

} // namespace
} // namespace workbench::gui

// Keys typed into Vyra's open menus stay in the menus: in a menu of the bar
// opened with a click or with F10, with no item lit, every key works the
// menus as in a menu opened from the keyboard and none reaches the canvas
// under them. A sub-menu's letters stay in it, its greyed items' too; every
// menu of the bar opens with Alt and a letter of its own. The open menus
// are saved as pictures of the screen.

#include "screeneditor/gui/tests/VyraGuiHarness.h"

#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/MenuKeyRows.h"
#include "testsupport/wx/RowWaits.h"
#include "testsupport/wx/XKeyboard.h"

#include <functional>
#include <string>
#include <vector>

#include <wx/menu.h>
#include <wx/uiaction.h>

namespace vyra::gui::guitest {
namespace {

using MenuKeysTest = VyraGuiTest;

// Before any project is shown every item of 排列 and 对齐 is greyed: their
// letters, typed into them opened with the pointer, do nothing, and none
// reaches the menu above or the window. First of the suite: Vyra starts
// with no project.
TEST_F(MenuKeysTest, WithoutAProjectTheLettersOfGreyedSubMenusDoNothing)
{
    testsupport::XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    ASSERT_FALSE(Editor().Ready()) << "a project is shown";
    const auto underneath = [] {
        return std::string(Editor().Ready() ? "a project" : "no project") + ", elements " +
               std::to_string(Store().ElementCount()) + ", undo " + std::to_string(Store().CanUndo());
    };
    // A command chosen is caught before it runs.
    int chosen = 0;
    const auto catchChoice = [&chosen](wxCommandEvent& event) { chosen = event.GetId(); };
    Frame()->Bind(wxEVT_MENU, catchChoice);
    testsupport::RowWaits waits;
    const testsupport::SubMenuLetters tried = testsupport::ExpectSubMenuLettersAnsweredInTheBar(
        *Frame()->GetMenuBar(), chosen, underneath, keyboard, waits, nullptr);
    Frame()->Unbind(wxEVT_MENU, catchChoice);
    EXPECT_EQ(tried.chosen, 0);
    // The four letters of each.
    EXPECT_EQ(tried.greyed, 8);
}

// Keys typed into a menu of the bar with no item lit, as a menu opened with
// a click or with F10 stands, work the menus as in a menu opened from the
// keyboard, and none reaches the canvas: the selected element, which every
// arrow key and Delete would move or delete there, stays as it is. "v" is
// a key of the canvas and the letter of 查看.
TEST_F(MenuKeysTest, KeysTypedIntoAMenuWithNoItemLitWorkTheMenusOnly)
{
    using testsupport::MenuAnswer;
    testsupport::XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    NewProject();
    const auto underneath = [] {
        std::string text = "selected " + std::to_string(Store().SelectedCount());
        for (const std::string& record : ElementRecords())
            text += "; " + record;
        return text;
    };
    // Three elements, the middle one selected with a click; it stands clear
    // of the canvas's edges, so that every arrow key would move it.
    std::string fixture;
    const auto restore = [&] {
        if (!fixture.empty() && underneath() == fixture)
            return;
        Show({Text(0, 0, "ab"), Text(40, 16, "cd"), Text(0, 40, "ef")});
        const CVyraDoc::Rect middle = Doc().GetElementRect(Store().Element(2));
        wxUIActionSimulator sim;
        sim.MouseMove(OnCanvas((middle.left + middle.right) / 2, (middle.top + middle.bottom) / 2));
        Pump(30ms);
        sim.MouseClick();
        ASSERT_TRUE(PumpUntil([] { return Store().SelectedCount() == 1 && Store().CurrentElement() == 2; }));
        fixture = underneath();
    };
    // A command chosen is caught and counted before it runs.
    int caught = 0;
    const auto catchChoice = [&caught](wxCommandEvent&) { ++caught; };
    Frame()->Bind(wxEVT_MENU, catchChoice);
    const std::vector<testsupport::MenuKeyRow> rows =
        testsupport::RowsWith({{"v, a key of the canvas", 'v', MenuAnswer::kMenuOfItsLetter}});
    wxMenuBar* bar = Frame()->GetMenuBar();
    testsupport::RowWaits waits;
    const testsupport::UnderTheMenus under{underneath, restore, caught, "CommandMenus_keys"};
    testsupport::ExpectKeysAnsweredInEveryMenu(*bar, under, rows, keyboard, waits);
    // F10 opens the first menu.
    const auto withF10 = [&] {
        keyboard.TapKey(testsupport::XKeyboard::kF10);
        wxMenu& first = *bar->GetMenu(0);
        return !testsupport::WaitUntilMenuStands(first).IsEmpty() && testsupport::LitItem(first) == nullptr;
    };
    testsupport::ExpectMenuKeysAnswered(*bar, 0, "F10", withF10, {underneath, restore, caught}, rows,
                                        keyboard, waits);
    Frame()->Unbind(wxEVT_MENU, catchChoice);
}

// Every menu of the bar has a letter of its own, and Alt with it opens
// that menu: the screen menu and the element settings do not share one.
TEST_F(MenuKeysTest, EveryMenuOfTheBarOpensWithAltAndALetterOfItsOwn)
{
    testsupport::XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    testsupport::RowWaits waits;
    testsupport::ExpectEveryMenuOpensWithAltAndItsLetter(*Frame()->GetMenuBar(), keyboard, waits);
}

} // namespace
} // namespace vyra::gui::guitest

// Keys typed into the main window's open menus stay in the menus: in a menu
// opened with a click, with no item lit, every key works the menus as in a
// menu opened from the keyboard and reaches nothing under them; every menu
// of the bar opens with Alt and a letter of its own. The open menus are
// saved as pictures of the screen.

#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/MenuKeyRows.h"
#include "testsupport/wx/RowWaits.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/tests/MenuBarHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <wx/menu.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;

class MenuKeysGui : public guitest::MenuBarTest {};

// Keys typed into a menu of the bar with no item lit, as a menu opened with
// a click stands, work the menus as in a menu opened from the keyboard, and
// none reaches the window under the menu: no key of the ladder or of the
// window (F5 places a contact with a project open, F1 opens the help
// without one) runs its command, and the program and the ladder's cursor
// stay as they are. Both menu bars, with and without a project. F10 is a
// key of the ladder here and opens no menu.
TEST_F(MenuKeysGui, KeysTypedIntoAMenuWithNoItemLitWorkTheMenusOnly)
{
    using testsupport::MenuAnswer;
    const auto underneath = [] {
        std::string text = ProgramUnderTheMenus();
        if (Frame()->ActiveDoc() == nullptr)
            return text;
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
        ASSERT_NO_FATAL_FAILURE(ProgramInTheLadderWithTheKeyboard());
        Pump(100ms);
        fixture = underneath();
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
         {"F5, a key of the ladder", testsupport::XKeyboard::kF5, MenuAnswer::kNothing},
         "MainMenu-keys-project"},
        {"without a project",
         own(CloseTheProject),
         {"F1, a key of the window", testsupport::XKeyboard::kF1, MenuAnswer::kNothing},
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

// Every menu of both menu bars has a letter of its own, and Alt with it
// opens that menu, from the ladder as from the empty window.
TEST_F(MenuKeysGui, EveryMenuOfTheBarOpensWithAltAndALetterOfItsOwn)
{
    struct Bar {
        const char* name;
        std::function<void()> make;
    };
    const Bar bars[] = {
        {"with a program in the ladder", ProgramInTheLadderWithTheKeyboard},
        {"without a project", CloseTheProject},
    };
    testsupport::RowWaits waits;
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.name);
        b.make();
        Pump(200ms);
        testsupport::ExpectEveryMenuOpensWithAltAndItsLetter(*Frame()->GetMenuBar(), keyboard_, waits);
    }
}

} // namespace
} // namespace workbench::gui

#pragma once
// The keys of the tables of the tests of a menu of the bar with no item lit,
// as a menu opened with a click or with F10 stands, and what the menus show
// after each: what a menu opened from the keyboard shows after it. The
// runner types each key into the menu opened afresh, as a user does, and
// checks that the menus answered it and nothing under them did.

#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/RowWaits.h"
#include "testsupport/wx/WxTestApp.h"
#include "testsupport/wx/XKeyboard.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

namespace testsupport {

// What the menus show after a key.
enum class MenuAnswer {
    kFirstItemLit,    // the menu stays, its first item the keyboard can light is lit
    kLastItemLit,     // the menu stays, its last such item is lit
    kNextMenu,        // the next menu of the bar instead (from the last, the first), none lit
    kPreviousMenu,    // the previous one (from the first, the last), none lit
    kNothing,         // the menu stays as it was, none lit
    kMenuOfItsLetter, // the menu of the bar with the key's letter, its first item lit
};

struct MenuKeyRow {
    const char* name;
    unsigned long keysym; // an X key symbol; a small letter is its own
    MenuAnswer answer;
};

// Not a key: the letter of another menu of the bar that no item of the open
// menu has, picked for each menu.
inline constexpr unsigned long kAnotherMenusLetter = 0;

// The underlined letter of a menu text ("编辑(&E)" has e), or 0.
inline char MenuLetterOf(const wxString& label)
{
    const int at = label.Find('&');
    if (at == wxNOT_FOUND || static_cast<std::size_t>(at) + 1 >= label.length())
        return '\0';
    const wxUniChar next = label[static_cast<std::size_t>(at) + 1];
    return next.IsAscii() ? static_cast<char>(std::tolower(static_cast<char>(next))) : '\0';
}

// The enabled items of the menu that run a command and whose letter no
// other item of the menu shares (a shared letter only lights the items in
// turn). Read while the menu is open: it takes its items' states then.
struct LetteredItem {
    int id;
    char letter;
    std::string text; // UTF-8
};
inline std::vector<LetteredItem> ItemsByTheirLetters(const wxMenu& menu)
{
    std::vector<LetteredItem> all;
    std::multiset<char> letters;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        const char letter = MenuLetterOf(item->GetItemLabel());
        if (letter == '\0')
            continue;
        letters.insert(letter);
        if (item->IsSubMenu() || !gtk_widget_is_sensitive(item->GetMenuItem()))
            continue;
        all.push_back({item->GetId(), letter, std::string(item->GetItemLabelText().utf8_str())});
    }
    std::vector<LetteredItem> unique;
    for (const LetteredItem& item : all) {
        if (letters.count(item.letter) == 1)
            unique.push_back(item);
    }
    return unique;
}

// The greyed items of the menu, one for each letter that greyed items of
// the menu have and no enabled one. Read while the menu is open.
inline std::vector<LetteredItem> GreyedItemsByTheirLetters(const wxMenu& menu)
{
    std::set<char> enabled;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (gtk_widget_is_sensitive(item->GetMenuItem()))
            enabled.insert(MenuLetterOf(item->GetItemLabel()));
    }
    std::vector<LetteredItem> greyed;
    std::set<char> seen;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        const char letter = MenuLetterOf(item->GetItemLabel());
        if (letter == '\0' || gtk_widget_is_sensitive(item->GetMenuItem()) || enabled.count(letter) != 0 ||
            !seen.insert(letter).second)
            continue;
        greyed.push_back({item->GetId(), letter, std::string(item->GetItemLabelText().utf8_str())});
    }
    return greyed;
}

// Opens the sub-menu of an item of an open menu with the pointer, as a user
// does: the pointer rests on the item until the sub-menu stands on the
// screen. False when it did not come up with none of its items lit.
inline bool OpenSubMenuWithPointer(wxMenuItem& item)
{
    const wxRect at = GtkScreenRect(item.GetMenuItem());
    if (at.IsEmpty() || item.GetSubMenu() == nullptr)
        return false;
    wxUIActionSimulator().MouseMove(at.x + at.width / 2, at.y + at.height / 2);
    return !WaitUntilMenuStands(*item.GetSubMenu()).IsEmpty() && LitItem(*item.GetSubMenu()) == nullptr;
}

// The menu of the bar on the screen and the item lit in it.
struct ShownMenu {
    int menu = -1; // ShownMenuOf
    const wxMenuItem* lit = nullptr;
    bool operator==(const ShownMenu&) const = default;
};

// For the messages of the checks: "menu 1 (剪切 lit)".
inline void PrintTo(const ShownMenu& shown, std::ostream* out)
{
    *out << "menu " << shown.menu << " ("
         << (shown.lit != nullptr ? std::string(shown.lit->GetItemLabelText().utf8_str()) + " lit"
                                  : std::string("none lit"))
         << ")";
}

inline ShownMenu ShownMenuNow(const wxMenuBar& bar)
{
    const int menu = ShownMenuOf(bar);
    return {menu, menu >= 0 ? LitItem(*bar.GetMenu(static_cast<std::size_t>(menu))) : nullptr};
}

// What the row's key is to leave on the screen, the menu `open` having been
// on it with no item lit. Read while the answer is awaited: a menu takes the
// states of its items as it opens.
inline ShownMenu AnswerOf(const wxMenuBar& bar, int open, const MenuKeyRow& row, unsigned long keysym)
{
    const int count = static_cast<int>(bar.GetMenuCount());
    const auto first = [&bar](int menu) -> const wxMenuItem* {
        const auto items = ItemsToLight(*bar.GetMenu(static_cast<std::size_t>(menu)));
        return items.empty() ? nullptr : items.front();
    };
    switch (row.answer) {
    case MenuAnswer::kFirstItemLit:
        return {open, first(open)};
    case MenuAnswer::kLastItemLit: {
        const auto items = ItemsToLight(*bar.GetMenu(static_cast<std::size_t>(open)));
        return {open, items.empty() ? nullptr : items.back()};
    }
    case MenuAnswer::kNextMenu:
        return {(open + 1) % count, nullptr};
    case MenuAnswer::kPreviousMenu:
        return {(open + count - 1) % count, nullptr};
    case MenuAnswer::kNothing:
        return {open, nullptr};
    case MenuAnswer::kMenuOfItsLetter:
        for (int i = 0; i < count; ++i) {
            if (MenuLetterOf(bar.GetMenuLabel(static_cast<std::size_t>(i))) == static_cast<char>(keysym))
                return {i, first(i)};
        }
        break;
    }
    return {};
}

// Whether an item of the menu has the letter (enabled or not).
inline bool AnItemHasTheLetter(const wxMenu& menu, char letter)
{
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (MenuLetterOf(item->GetItemLabel()) == letter)
            return true;
    }
    return false;
}

// The key the row types into the menu `open`: its own, or for
// kAnotherMenusLetter the letter of the first menu after it that is the
// only menu of the bar with that letter and no item of `open` has.
inline unsigned long KeyOf(const wxMenuBar& bar, int open, const MenuKeyRow& row)
{
    if (row.keysym != kAnotherMenusLetter)
        return row.keysym;
    const int count = static_cast<int>(bar.GetMenuCount());
    std::multiset<char> titles;
    for (int i = 0; i < count; ++i)
        titles.insert(MenuLetterOf(bar.GetMenuLabel(static_cast<std::size_t>(i))));
    for (int step = 1; step < count; ++step) {
        const auto other = static_cast<std::size_t>((open + step) % count);
        const char letter = MenuLetterOf(bar.GetMenuLabel(other));
        if (letter != '\0' && titles.count(letter) == 1 &&
            !AnItemHasTheLetter(*bar.GetMenu(static_cast<std::size_t>(open)), letter))
            return static_cast<unsigned char>(letter);
    }
    return kAnotherMenusLetter;
}

// Escape, as often as it takes, until no menu of the bar is on the screen.
inline void CloseMenusWithEscape(const wxMenuBar& bar, XKeyboard& keyboard, RowWaits& waits)
{
    for (int tries = 0; tries < 4 && ShownMenuOf(bar) != -1; ++tries) {
        const ShownMenu before = ShownMenuNow(bar);
        keyboard.TapKey(XKeyboard::kEscape);
        waits.Until([&] { return ShownMenuNow(bar) != before; });
    }
    EXPECT_EQ(ShownMenuOf(bar), -1) << "the menus did not close";
    WxTestApp::Pump(std::chrono::milliseconds(100));
}

// What the keys typed into the menus must leave as it is under them.
struct UnderTheMenus {
    // The document and the view as text, compared before and after each
    // key.
    std::function<std::string()> text;
    // Puts them back as each row starts, should a key before have changed
    // them, so that every row can show the fault.
    std::function<void()> restore;
    // How many commands the test has caught (before they ran).
    const int& caught;
    // When set, the window with its menus is saved as a picture after each
    // key typed into the first menu of the bar, as <pictures>-<row>.png.
    const char* pictures = nullptr;
};

// The rows every menu is tried with, followed by the test's own (the keys
// of the window under the menus).
inline std::vector<MenuKeyRow> RowsWith(std::initializer_list<MenuKeyRow> own)
{
    std::vector<MenuKeyRow> rows = {
        {"Down", XKeyboard::kDown, MenuAnswer::kFirstItemLit},
        {"Up", XKeyboard::kUp, MenuAnswer::kLastItemLit},
        {"Right", XKeyboard::kRight, MenuAnswer::kNextMenu},
        {"Left", XKeyboard::kLeft, MenuAnswer::kPreviousMenu},
        {"Delete", XKeyboard::kDelete, MenuAnswer::kNothing},
        {"Return", XKeyboard::kReturn, MenuAnswer::kFirstItemLit},
        {"the letter of another menu", kAnotherMenusLetter, MenuAnswer::kMenuOfItsLetter},
    };
    rows.insert(rows.end(), own.begin(), own.end());
    return rows;
}

// Types each row's key into the menu `menu` of the bar, opened afresh by
// `open` (false when it did not come up with no item lit), and expects the
// menus to show the row's answer, nothing under them to change and no
// command to be chosen.
inline void ExpectMenuKeysAnswered(const wxMenuBar& bar, int menu, const std::string& openedWith,
                                   const std::function<bool()>& open, const UnderTheMenus& under,
                                   std::span<const MenuKeyRow> rows, XKeyboard& keyboard, RowWaits& waits)
{
    const std::string title(bar.GetMenuLabelText(static_cast<std::size_t>(menu)).utf8_str());
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const MenuKeyRow& row = rows[n];
        const unsigned long key = KeyOf(bar, menu, row);
        const std::string picked =
            row.keysym == kAnotherMenusLetter ? " " + std::string(1, static_cast<char>(key)) : std::string();
        SCOPED_TRACE(title + " opened with " + openedWith + ", then " + row.name + picked);
        ASSERT_NE(key, kAnotherMenusLetter) << "no other menu has a letter of its own";
        // An item's own letter would choose that item instead.
        if (row.answer == MenuAnswer::kMenuOfItsLetter) {
            ASSERT_FALSE(
                AnItemHasTheLetter(*bar.GetMenu(static_cast<std::size_t>(menu)), static_cast<char>(key)));
        }
        under.restore();
        const std::string before = under.text();
        ASSERT_TRUE(open()) << "the menu did not open with no item lit: " << ShownMenusText(bar);
        ASSERT_EQ(ShownMenuOf(bar), menu);
        const int caughtBefore = under.caught;
        keyboard.TapKey(key);
        waits.Until([&] { return ShownMenuNow(bar) == AnswerOf(bar, menu, row, key); });
        WxTestApp::DispatchDisplayEvents();
        if (under.pictures != nullptr && menu == 0 && bar.GetFrame() != nullptr) {
            WxTestApp::SaveImage(ScreenNow(bar.GetFrame()->GetScreenRect()),
                                 std::string(under.pictures) + "-" + std::to_string(n));
        }
        const ShownMenu wanted = AnswerOf(bar, menu, row, key);
        ASSERT_NE(wanted.menu, -1) << "a row without an answer";
        EXPECT_EQ(ShownMenuNow(bar), wanted)
            << "the menus show " << ShownMenusText(bar) << "; wanted "
            << bar.GetMenuLabelText(static_cast<std::size_t>(wanted.menu)).utf8_str();
        EXPECT_EQ(under.caught, caughtBefore) << "the key chose a command";
        EXPECT_EQ(under.text(), before) << "the key changed what lies under the menus";
        CloseMenusWithEscape(bar, keyboard, waits);
        EXPECT_EQ(under.text(), before) << "the key changed what lies under the menus";
    }
}

// ExpectMenuKeysAnswered for every menu of the bar opened with a click.
inline void ExpectKeysAnsweredInEveryMenu(wxMenuBar& bar, const UnderTheMenus& under,
                                          std::span<const MenuKeyRow> rows, XKeyboard& keyboard,
                                          RowWaits& waits)
{
    for (std::size_t index = 0; index < bar.GetMenuCount(); ++index) {
        wxMenu* menu = bar.GetMenu(index);
        const auto withClick = [menu] {
            return !OpenMenuWithClick(*menu).IsEmpty() && LitItem(*menu) == nullptr;
        };
        ExpectMenuKeysAnswered(bar, static_cast<int>(index), "a click", withClick, under, rows, keyboard,
                               waits);
    }
}

// Every menu of the bar has a letter that no other menu of the bar has, and
// Alt with that letter, typed with no menu open, opens that menu (a letter
// two menus share opens them in turn).
inline void ExpectEveryMenuOpensWithAltAndItsLetter(const wxMenuBar& bar, XKeyboard& keyboard,
                                                    RowWaits& waits)
{
    std::multiset<char> letters;
    for (std::size_t index = 0; index < bar.GetMenuCount(); ++index)
        letters.insert(MenuLetterOf(bar.GetMenuLabel(index)));
    for (std::size_t index = 0; index < bar.GetMenuCount(); ++index) {
        const std::string title(bar.GetMenuLabelText(index).utf8_str());
        SCOPED_TRACE(title + " with Alt and its letter");
        const char letter = MenuLetterOf(bar.GetMenuLabel(index));
        EXPECT_NE(letter, '\0') << "the menu has no letter";
        if (letter == '\0')
            continue;
        EXPECT_EQ(letters.count(letter), 1u) << "another menu of the bar has the letter " << letter;
        ASSERT_EQ(ShownMenuOf(bar), -1) << "a menu is open: " << ShownMenusText(bar);
        keyboard.Press(XKeyboard::kAltL);
        keyboard.Tap(letter);
        keyboard.Release(XKeyboard::kAltL);
        waits.Until([&bar] { return ShownMenuOf(bar) != -1; });
        EXPECT_EQ(ShownMenuOf(bar), static_cast<int>(index)) << "the menus show " << ShownMenusText(bar);
        CloseMenusWithEscape(bar, keyboard, waits);
    }
}

// Opens the sub-menu of `parent`, an item of an open menu, with the pointer
// and types the letter of one of its items: expects that item to be chosen.
// `chosen` is the identifier of the last command the test caught (before it
// ran), 0 for none; `picture`, when set, names the picture of the window
// with its menus taken before the letter.
inline void ExpectSubMenuLetterChooses(wxMenuItem& parent, const LetteredItem& item, int& chosen,
                                       XKeyboard& keyboard, RowWaits& waits, const char* picture = nullptr)
{
    SCOPED_TRACE(std::string(parent.GetItemLabelText().utf8_str()) + " > " + item.text);
    chosen = 0;
    ASSERT_TRUE(OpenSubMenuWithPointer(parent)) << "the sub-menu did not open with none of its items lit";
    if (picture != nullptr) {
        if (wxWindow* top = wxGetTopLevelParent(wxTheApp->GetTopWindow()))
            WxTestApp::SaveImage(ScreenNow(top->GetScreenRect()), picture);
    }
    keyboard.Tap(item.letter);
    waits.Until([&] { return chosen != 0 || !MenuShown(*parent.GetSubMenu()); });
    EXPECT_EQ(chosen, item.id) << "the letter " << item.letter << " chose another item or none";
}

// Opens the sub-menu of `parent`, an item of an open menu, with the pointer
// and types the letter of a greyed item of it: expects the letter to stay
// in the sub-menu and do nothing there, where the menu above would choose
// an item of its own with that letter. Nothing is chosen, the menus stand as
// before and `underneath` (the document and its undo state as text) does
// not change.
inline void ExpectSubMenuGreyedLetterStays(wxMenuItem& parent, const LetteredItem& item, int& chosen,
                                           const std::function<std::string()>& underneath,
                                           XKeyboard& keyboard)
{
    SCOPED_TRACE(std::string(parent.GetItemLabelText().utf8_str()) + " > " + item.text + " (greyed)");
    chosen = 0;
    const std::string before = underneath();
    ASSERT_TRUE(OpenSubMenuWithPointer(parent)) << "the sub-menu did not open with none of its items lit";
    wxMenu& sub = *parent.GetSubMenu();
    wxMenu* above = parent.GetMenu();
    ASSERT_NE(above, nullptr);
    ASSERT_EQ(LitItem(*above), &parent);
    keyboard.Tap(item.letter);
    // The key is read and answered before the loop goes on; what it chose
    // would run from there.
    WxTestApp::DispatchDisplayEvents();
    WxTestApp::Pump(std::chrono::milliseconds(100));
    EXPECT_EQ(chosen, 0) << "the letter " << item.letter << " chose an item of a menu";
    EXPECT_TRUE(MenuShown(sub)) << "the sub-menu closed";
    EXPECT_EQ(LitItem(*above), &parent) << "the menu above lit another item";
    EXPECT_EQ(LitItem(sub), nullptr) << "the sub-menu lit an item";
    EXPECT_EQ(underneath(), before) << "the letter changed what lies under the menus";
}

// The letters tried in sub-menus: those of enabled items, which choose
// them, and those of greyed items, which do nothing.
struct SubMenuLetters {
    int chosen = 0;
    int greyed = 0;
};

// ExpectSubMenuLetterChooses for every enabled item with a letter of its
// own of every sub-menu of the bar's menus, and ExpectSubMenuGreyedLetterStays
// for every letter only greyed items of it have, each menu opened with a
// click.
inline SubMenuLetters ExpectSubMenuLettersAnsweredInTheBar(wxMenuBar& bar, int& chosen,
                                                           const std::function<std::string()>& underneath,
                                                           XKeyboard& keyboard, RowWaits& waits,
                                                           const char* picture)
{
    SubMenuLetters tried;
    for (std::size_t index = 0; index < bar.GetMenuCount(); ++index) {
        wxMenu* menu = bar.GetMenu(index);
        for (wxMenuItem* parent : menu->GetMenuItems()) {
            if (!parent->IsSubMenu())
                continue;
            // The letters of the items as they stand now.
            EXPECT_FALSE(OpenMenuWithClick(*menu).IsEmpty()) << "the menu did not open";
            EXPECT_TRUE(OpenSubMenuWithPointer(*parent)) << parent->GetItemLabelText().utf8_str();
            const std::vector<LetteredItem> items = ItemsByTheirLetters(*parent->GetSubMenu());
            const std::vector<LetteredItem> greyed = GreyedItemsByTheirLetters(*parent->GetSubMenu());
            CloseMenusWithEscape(bar, keyboard, waits);
            for (const LetteredItem& item : items) {
                EXPECT_FALSE(OpenMenuWithClick(*menu).IsEmpty()) << "the menu did not open";
                ExpectSubMenuLetterChooses(*parent, item, chosen, keyboard, waits,
                                           tried.chosen == 0 ? picture : nullptr);
                CloseMenusWithEscape(bar, keyboard, waits);
                ++tried.chosen;
            }
            for (const LetteredItem& item : greyed) {
                EXPECT_FALSE(OpenMenuWithClick(*menu).IsEmpty()) << "the menu did not open";
                ExpectSubMenuGreyedLetterStays(*parent, item, chosen, underneath, keyboard);
                CloseMenusWithEscape(bar, keyboard, waits);
                ++tried.greyed;
            }
        }
    }
    return tried;
}

} // namespace testsupport

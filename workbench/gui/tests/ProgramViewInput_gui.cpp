// The two program views under the hands of a user whose keyboard and mouse
// are not the plain ones: the keypad's cursor block with Num Lock off, and a
// wheel turned sideways (a tilting wheel, a touchpad swiped to the side);
// clicks into the troughs of their scroll bars; and a ladder scrolled
// sideways that a list edit sends back to its start.
// Keys and wheel clicks go through the X server to the window that has the
// focus or lies under the pointer, as a person's do.

#include "model/LadixDoc.h"
#include "model/tests/ParsedLines.h"
#include "platform/wx/WxText.h"
#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/XKeyboard.h"
#include "testsupport/wx/XWheel.h"
#include "workbench/CommandTable.h"
#include "workbench/LadderEditTexts.h"
#include "workbench/gui/InsListInsInputDlg.h"
#include "workbench/gui/InsListView.h"
#include "workbench/gui/LadderInsInputDlg.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;
using testsupport::XWheel;

// Key symbols of the X protocol: the main cursor block and the keypad's.
namespace keysym {
constexpr unsigned long kHome = 0xFF50, kLeft = 0xFF51, kUp = 0xFF52, kRight = 0xFF53, kDown = 0xFF54,
                        kPageUp = 0xFF55, kPageDown = 0xFF56, kEnd = 0xFF57, kDelete = 0xFFFF;
constexpr unsigned long kTab = 0xFF09, kReturn = 0xFF0D, kBackSpace = 0xFF08, kShiftL = 0xFFE1,
                        kControlL = 0xFFE3;
constexpr unsigned long kKpHome = 0xFF95, kKpLeft = 0xFF96, kKpUp = 0xFF97, kKpRight = 0xFF98,
                        kKpDown = 0xFF99, kKpPageUp = 0xFF9A, kKpPageDown = 0xFF9B, kKpEnd = 0xFF9C,
                        kKpDelete = 0xFF9F;
} // namespace keysym

// A key of the main block beside its keypad twin.
struct KeyPair {
    unsigned long main;
    unsigned long keypad;
};
constexpr KeyPair kMoves[] = {
    {keysym::kDown, keysym::kKpDown},   {keysym::kDown, keysym::kKpDown},
    {keysym::kRight, keysym::kKpRight}, {keysym::kPageDown, keysym::kKpPageDown},
    {keysym::kUp, keysym::kKpUp},       {keysym::kLeft, keysym::kKpLeft},
    {keysym::kEnd, keysym::kKpEnd},     {keysym::kPageUp, keysym::kKpPageUp},
    {keysym::kHome, keysym::kKpHome},
};

class ProgramViewInputGuiTest : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        StartLadix({});
        Frame()->SetSize(1000, 650);
        Pump(200ms);
    }
    static void TearDownTestSuite() { EndLadix(); }

    void SetUp() override
    {
        hook_->messages.clear();
        if (model::CLadixDoc* before = Frame()->ActiveDoc())
            before->GetCommandStates().SetModified(false);
        Command(cmd::kNewProject);
        ASSERT_NE(Doc(), nullptr);
        // Enough one-row rungs that both views scroll a few pages.
        std::vector<std::string> texts;
        for (int i = 0; i < 150; ++i) {
            texts.push_back("LD X" + std::to_string(i % 8));
            texts.push_back("OUT Y" + std::to_string(i % 8));
        }
        ASSERT_TRUE(Doc()->GetProgram().InsertLines(0, model::ParseLines(Doc()->GetInsSys(), texts), true));
        Doc()->RefreshLadderView(true);
        Pump(100ms);
        hook_->messages.clear(); // the new project's notices are not the keys'
    }
    void TearDown() override
    {
        if (Doc() != nullptr) {
            if (!Doc()->IsConverted())
                Doc()->RevertUnconvertedLadder();
            Doc()->GetCommandStates().SetModified(false);
        }
    }

    static model::CLadixDoc* Doc() { return Frame()->ActiveDoc(); }

    // Where a view stands: its top and cursor (the ladder's cursor column
    // too); the same for the same place in either view.
    struct Place {
        int top = 0;
        int cursor = 0;
        int column = 0;
        bool operator==(const Place&) const = default;
    };
    friend std::ostream& operator<<(std::ostream& out, const Place& p)
    {
        return out << "top " << p.top << " cursor " << p.cursor << " column " << p.column;
    }

    // One of the program views, brought to the front with the keyboard's
    // focus, its place and the refresh that sends it back to the start.
    struct View {
        const char* name;
        int command;
        std::function<wxWindow*()> window;
        std::function<Place()> place;
        std::function<void()> reset;
        // Whether the view has taken the last key or wheel click and drawn it.
        std::function<bool()> settled;
    };
    static std::vector<View> Views()
    {
        return {
            {"ladder", cmd::kLadderView, [] { return guitest::FindViewWindow<CLadixView>(*Frame()); },
             [] {
                 const LadderViewState& s = guitest::FindViewWindow<CLadixView>(*Frame())->Editor().State();
                 return Place{s.topRow, s.cursorRow, s.cursorColumn};
             },
             [] { Doc()->RefreshLadderView(true); },
             [] { return !guitest::FindViewWindow<CLadixView>(*Frame())->Editor().MovePending(); }},
            {"instruction list", cmd::kInsListView,
             [] { return guitest::FindViewWindow<CInsListView>(*Frame()); },
             [] {
                 const InsListLayout& l = guitest::FindViewWindow<CInsListView>(*Frame())->Editor().Layout();
                 return Place{l.TopLine(), l.CursorLine(), l.FirstColumn()};
             },
             [] { Doc()->RefreshInsListView(true); }, [] { return !Doc()->IsInsListRepaintPending(); }},
        };
    }
    // Shows the view and gives it the keyboard by a click into it, the
    // pointer left over it; the view back at its start.
    static wxWindow* Open(const View& view)
    {
        Command(view.command);
        wxWindow* window = view.window();
        EXPECT_NE(window, nullptr);
        if (window == nullptr)
            return nullptr;
        PumpUntil([window] { return window->IsShownOnScreen(); });
        wxUIActionSimulator sim;
        const wxRect r = window->GetScreenRect();
        sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
        sim.MouseClick();
        testsupport::WxTestApp::DispatchDisplayEvents();
        EXPECT_TRUE(PumpUntil([window] { return wxWindow::FindFocus() == window; }));
        view.reset();
        Settle(view);
        return window;
    }
    static void Settle(const View& view)
    {
        testsupport::WxTestApp::DispatchDisplayEvents();
        EXPECT_TRUE(PumpUntil(view.settled));
        Pump(80ms); // one more paint tick: a step held back by the last paint is taken now
    }
    // Where a click on the view's scroll bar falls beside its thumb, on the
    // screen: half way between the thumb and the end of the trough it
    // faces (forward: right or down); none when the thumb leaves no room
    // there.
    static GtkWidget* BarOf(wxWindow& window, int orient)
    {
        GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(window.GetHandle());
        return orient == wxVERTICAL ? gtk_scrolled_window_get_vscrollbar(scrolled)
                                    : gtk_scrolled_window_get_hscrollbar(scrolled);
    }
    static std::optional<wxPoint> BesideTheThumb(wxWindow& window, int orient, bool forward)
    {
        GtkWidget* bar = BarOf(window, orient);
        const wxRect shown = testsupport::GtkScreenRect(bar);
        int thumbStart = 0;
        int thumbEnd = 0;
        gtk_range_get_slider_range(GTK_RANGE(bar), &thumbStart, &thumbEnd);
        const int length = orient == wxVERTICAL ? shown.height : shown.width;
        const int from = forward ? thumbEnd : 0;
        const int to = forward ? length : thumbStart;
        if (shown.IsEmpty() || to - from < 8)
            return std::nullopt;
        const int along = (from + to) / 2;
        return orient == wxVERTICAL ? wxPoint(shown.x + shown.width / 2, shown.y + along)
                                    : wxPoint(shown.x + along, shown.y + shown.height / 2);
    }
    // A click into the trough of the view's bar beside the thumb, the
    // pointer brought over the bar first (an overlay bar shows itself
    // then); false when the thumb leaves no room on that side.
    static bool ClickBesideTheThumb(const View& view, int orient, bool forward)
    {
        wxWindow* window = view.window();
        std::optional<wxPoint> at = BesideTheThumb(*window, orient, forward);
        if (!at)
            return false;
        // An overlay bar takes clicks once it has grown under the pointer
        // from its thin indicator, as a user sees it do: the pointer moves
        // onto the bar (a step along it, so that the bar sees it move) and
        // the click waits a while for the bar to grow.
        const wxPoint along = orient == wxVERTICAL ? wxPoint(0, 2) : wxPoint(2, 0);
        wxUIActionSimulator mouse;
        mouse.MouseMove(*at - along);
        Pump(50ms);
        mouse.MouseMove(*at);
        GtkStyleContext* style = gtk_widget_get_style_context(BarOf(*window, orient));
        PumpUntil(
            [style] {
                return !gtk_style_context_has_class(style, "overlay-indicator") ||
                       gtk_style_context_has_class(style, "hovering");
            },
            2000ms);
        at = BesideTheThumb(*window, orient, forward);
        if (!at)
            return false;
        mouse.MouseMove(*at);
        mouse.MouseClick();
        Settle(view);
        return true;
    }
    static Place Tap(const View& view, unsigned long key)
    {
        testsupport::XKeyboard keyboard;
        EXPECT_TRUE(keyboard.Ready());
        keyboard.TapKey(key);
        Settle(view);
        return view.place();
    }
};

// With Num Lock off the keypad's arrows, Page Up and Down, Home and End
// walk the views as the main keys do, key for key; none of them is taken
// for a typed character.
TEST_F(ProgramViewInputGuiTest, TheKeypadsCursorBlockMovesAsTheMainKeysDo)
{
    ASSERT_FALSE(wxGetKeyState(WXK_NUMLOCK)) << "the display's Num Lock must be off";
    for (const View& view : Views()) {
        SCOPED_TRACE(view.name);
        ASSERT_NE(Open(view), nullptr);
        std::vector<Place> byMain;
        for (const KeyPair& key : kMoves)
            byMain.push_back(Tap(view, key.main));
        view.reset();
        Settle(view);
        std::vector<Place> byKeypad;
        for (const KeyPair& key : kMoves)
            byKeypad.push_back(Tap(view, key.keypad));
        EXPECT_EQ(byKeypad, byMain);
        // The walk goes somewhere: down, a page on, to the end and back.
        EXPECT_GT(byMain[1].cursor, byMain[0].cursor);
        EXPECT_GT(byMain[3].top, 0);
        EXPECT_GT(byMain[6].cursor, byMain[3].cursor);
        EXPECT_EQ(byMain.back().top, 0);
        EXPECT_EQ(byMain.back().cursor, 0);
        EXPECT_TRUE(hook_->messages.empty()) << hook_->messages.front();
        EXPECT_TRUE(Doc()->IsConverted());
    }
}

// Each key of the program views, pressed in turn as a person walks a view
// from its start, a row per key: where the view stands after it, and the
// input dialog and the text it opens with when the key opens one.
TEST_F(ProgramViewInputGuiTest, EachKeyOfTheViewsMovesEditsOrOpensAsItsRowSays)
{
    using Check = bool (*)(const Place& before, const Place& after);
    struct Row {
        const char* name;
        unsigned long key;
        Check check;
        const char* opens = nullptr;   // the input dialog's text, null: no dialog
        bool edits = false;            // the ladder waits for its conversion afterwards
        const char* message = nullptr; // the message the key shows, null: none
    };
    static constexpr Check kCellRight = [](const Place& b, const Place& a) {
        return a.cursor == b.cursor && a.column == b.column + 1;
    };
    static constexpr Check kCellLeft = [](const Place& b, const Place& a) {
        return a.cursor == b.cursor && a.column == b.column - 1;
    };
    static constexpr Check kRowDown = [](const Place& b, const Place& a) {
        return a.cursor == b.cursor + 1 && a.column == b.column;
    };
    static constexpr Check kRowUp = [](const Place& b, const Place& a) {
        return a.cursor == b.cursor - 1 && a.column == b.column;
    };
    static constexpr Check kStays = [](const Place& b, const Place& a) { return a == b; };
    static constexpr Check kPagedDown = [](const Place& b, const Place& a) {
        return a.top > b.top + 5 && a.cursor >= a.top;
    };
    static constexpr Check kAtTheStart = [](const Place&, const Place& a) {
        return a.top == 0 && a.cursor == 0;
    };
    static constexpr Check kAtTheEnd = [](const Place& b, const Place& a) {
        return a.cursor > b.cursor + 100 && a.top > 0;
    };
    // The ladder's cursor column is the cell; the list's column is the
    // first column shown, which Left and Right scroll.
    // The walk both views begin with: Right, the view's own rows after it,
    // then Left and on down to the end, and the rows that follow.
    const auto walk = [&](std::vector<Row> afterRight, std::vector<Row> atTheEnd) {
        std::vector<Row> rows = {{"Right", keysym::kRight, kCellRight}};
        rows.insert(rows.end(), afterRight.begin(), afterRight.end());
        rows.insert(rows.end(), {
                                    {"Left", keysym::kLeft, kCellLeft},
                                    {"Down", keysym::kDown, kRowDown},
                                    {"Up", keysym::kUp, kRowUp},
                                    {"Shift", keysym::kShiftL, kStays},
                                    {"Ctrl", keysym::kControlL, kStays},
                                    {"Page Down", keysym::kPageDown, kPagedDown},
                                    {"Page Up", keysym::kPageUp, kAtTheStart},
                                    {"End", keysym::kEnd, kAtTheEnd},
                                });
        rows.insert(rows.end(), atTheEnd.begin(), atTheEnd.end());
        return rows;
    };
    const std::vector<Row> ladderRows = walk(
        {{"Tab", keysym::kTab, kCellRight}},
        {
            {"Down on the last row", keysym::kDown, kStays},
            {"Backspace on the last row", keysym::kBackSpace, kStays, nullptr, false, texts::kNotAllowed},
            {"Delete on the last row", keysym::kDelete, kStays, nullptr, false, texts::kNotAllowedOnEndRow},
            {"Home", keysym::kHome, kAtTheStart},
            {"Left onto the first contact", keysym::kLeft, kCellLeft},
            {"Enter on a contact", keysym::kReturn, kStays, "X000"},
            {"Right to the contact's right", keysym::kRight, kCellRight},
            {"Backspace", keysym::kBackSpace, kCellLeft, nullptr, true},
        });
    const std::vector<Row> listRows = walk({}, {
                                                   {"Down on the last line", keysym::kDown, kStays},
                                                   {"Home", keysym::kHome, kAtTheStart},
                                                   {"Enter on a line", keysym::kReturn, kStays, "LD X000"},
                                               });
    const std::vector<Row>* rowsOf[] = {&ladderRows, &listRows};
    const std::vector<View> views = Views();
    for (std::size_t v = 0; v < views.size(); ++v) {
        const View& view = views[v];
        ASSERT_NE(Open(view), nullptr) << view.name;
        for (const Row& row : *rowsOf[v]) {
            SCOPED_TRACE(std::string(view.name) + ": " + row.name);
            bool opened = false;
            std::string text;
            hook_->whileShown = [&](wxDialog* dialog) {
                opened = true;
                // The dialog fills its box once it is on the screen.
                PumpUntil([dialog] { return dialog->IsShownOnScreen(); }, 3000ms);
                Pump(150ms);
                if (auto* ladder = dynamic_cast<CLadderInsInputDlg*>(dialog))
                    text = platform::WxToGbk(ladder->Edit().GetValue());
                else if (auto* list = dynamic_cast<CInsListInsInputDlg*>(dialog))
                    text = platform::WxToGbk(list->Edit()->GetValue());
                if (dialog->IsModal())
                    dialog->EndModal(wxID_CANCEL);
            };
            const Place before = view.place();
            Tap(view, row.key);
            if (row.opens != nullptr)
                PumpUntil([&opened] { return opened; }, 2000ms);
            Settle(view);
            hook_->whileShown = nullptr;
            EXPECT_TRUE(row.check(before, view.place())) << "from " << before << " to " << view.place();
            EXPECT_EQ(opened, row.opens != nullptr);
            if (row.opens != nullptr) {
                EXPECT_EQ(text, row.opens) << "at " << before;
            }
            EXPECT_EQ(Doc()->IsConverted(), !row.edits);
            if (row.message != nullptr) {
                EXPECT_EQ(hook_->messages, std::vector<std::string>{row.message});
            } else {
                EXPECT_TRUE(hook_->messages.empty()) << hook_->messages.front();
            }
            hook_->messages.clear();
        }
        // The ladder's edit taken back, so that the next view edits too.
        if (!Doc()->IsConverted())
            Doc()->RevertUnconvertedLadder();
    }
}

// The keypad's Delete deletes as the main one: the cursor's line in the
// list, the cursor's contact in the ladder.
TEST_F(ProgramViewInputGuiTest, TheKeypadsDeleteDeletesAsTheMainOneDoes)
{
    ASSERT_FALSE(wxGetKeyState(WXK_NUMLOCK)) << "the display's Num Lock must be off";
    const View list = Views()[1];
    ASSERT_NE(Open(list), nullptr);
    const int lines = Doc()->GetProgram().GetLineCount();
    Tap(list, keysym::kKpDelete);
    EXPECT_TRUE(PumpUntil([&] { return Doc()->GetProgram().GetLineCount() == lines - 1; }, 2000ms));
    Tap(list, keysym::kDelete);
    EXPECT_TRUE(PumpUntil([&] { return Doc()->GetProgram().GetLineCount() == lines - 2; }, 2000ms));

    const View ladder = Views()[0];
    ASSERT_NE(Open(ladder), nullptr);
    ASSERT_TRUE(Doc()->IsConverted());
    Tap(ladder, keysym::kKpDelete);
    // The contact under the cursor is gone from the rung, which waits for
    // its conversion.
    EXPECT_TRUE(PumpUntil([] { return !Doc()->IsConverted(); }, 2000ms));
    EXPECT_TRUE(hook_->messages.empty()) << hook_->messages.front();
}

// A wheel turned sideways leaves both views where they stand; turned down
// and up it scrolls them, one line a click.
TEST_F(ProgramViewInputGuiTest, ASidewaysWheelLeavesTheViewsWhereTheyStand)
{
    XWheel wheel;
    ASSERT_TRUE(wheel.Ready());
    for (const View& view : Views()) {
        SCOPED_TRACE(view.name);
        ASSERT_NE(Open(view), nullptr);
        // Away from the start, so that either way could scroll.
        for (int i = 0; i < 3; ++i) {
            wheel.Click(XWheel::Turn::kDown);
            Settle(view);
        }
        const Place middle = view.place();
        ASSERT_EQ(middle.top, 3);
        for (const XWheel::Turn turn :
             {XWheel::Turn::kLeft, XWheel::Turn::kRight, XWheel::Turn::kRight, XWheel::Turn::kLeft}) {
            wheel.Click(turn);
            Settle(view);
            EXPECT_EQ(view.place(), middle) << "after a click " << static_cast<unsigned>(turn);
        }
        wheel.Click(XWheel::Turn::kUp);
        Settle(view);
        EXPECT_EQ(view.place().top, 2);
    }
}

// A click into the trough of a view's scroll bar beside the thumb pages the
// view towards the pointer, a page a click, up to the end of the bar and
// back, also where less than a page is left: sideways the ladder by a cell
// up to its last columns, the list by a column up to its last one; down
// and up as Page Down and Page Up do.
TEST_F(ProgramViewInputGuiTest, AClickInAScrollBarsTroughPagesTheViewTowardsThePointer)
{
    struct Sideways {
        const char* name;
        int view; // of Views()
        std::function<int()> position;
        std::function<int()> step;
        std::function<int()> last;
    };
    const auto ladder = []() -> const LadderViewState& {
        return guitest::FindViewWindow<CLadixView>(*Frame())->Editor().State();
    };
    const auto list = []() -> const InsListLayout& {
        return guitest::FindViewWindow<CInsListView>(*Frame())->Editor().Layout();
    };
    const Sideways sideways[] = {
        {"ladder", 0, [&] { return ladder().horizontalOffset; }, [&] { return ladder().geometry.cellWidth; },
         [&] { return ladder().MaxHorizontalOffset(); }},
        {"instruction list", 1, [&] { return list().FirstColumn(); }, [] { return 1; },
         [] { return InsListLayout::kLastColumn; }},
    };
    for (const Sideways& c : sideways) {
        SCOPED_TRACE(c.name);
        const View view = Views()[static_cast<std::size_t>(c.view)];
        ASSERT_NE(Open(view), nullptr);
        ASSERT_EQ(c.position(), 0);
        ASSERT_GT(c.last(), c.step()) << "the window shows every column: nothing to scroll";
        for (const bool forward : {true, false}) {
            SCOPED_TRACE(forward ? "right" : "left");
            int clicks = 0;
            while (c.position() != (forward ? c.last() : 0) && clicks < 20) {
                const int before = c.position();
                if (!ClickBesideTheThumb(view, wxHORIZONTAL, forward))
                    break;
                ++clicks;
                const int expected =
                    forward ? std::min(before + c.step(), c.last()) : std::max(before - c.step(), 0);
                if (!PumpUntil([&] { return c.position() == expected; }, 2000ms)) {
                    ADD_FAILURE() << "click " << clicks << " at " << before << " went to " << c.position()
                                  << ", not " << expected;
                    break;
                }
            }
            EXPECT_EQ(c.position(), forward ? c.last() : 0) << "after " << clicks << " clicks";
        }
    }

    // Down to the end of the bar and up again, click by click, beside the
    // same keys from the same start.
    for (const View& view : Views()) {
        SCOPED_TRACE(std::string(view.name) + ", down and up");
        ASSERT_NE(Open(view), nullptr);
        std::vector<Place> byClicks;
        std::size_t down = 0;
        for (const bool forward : {true, false}) {
            for (int i = 0; i < 40 && ClickBesideTheThumb(view, wxVERTICAL, forward); ++i)
                byClicks.push_back(view.place());
            if (forward)
                down = byClicks.size();
        }
        ASSERT_GT(down, 1u) << "the list is too short to page";
        ASSERT_GT(byClicks.size(), down) << "no room above the thumb at the end";
        view.reset();
        Settle(view);
        std::vector<Place> byKeys;
        for (std::size_t i = 0; i < byClicks.size(); ++i)
            byKeys.push_back(Tap(view, i < down ? keysym::kPageDown : keysym::kPageUp));
        EXPECT_EQ(byClicks, byKeys);
        Screenshot(*view.window(),
                   std::string("TroughClicks-") + (view.command == cmd::kLadderView ? "ladder" : "list"));
    }
}

// The ladder scrolled sideways with the keys until its left rail is out of
// the window; a line deleted in the instruction list rebuilds the ladder
// from the start of the program, and the ladder shown again has its left
// rail and the cursor on step 0 in view.
TEST_F(ProgramViewInputGuiTest, ALadderRebuiltFromTheListComesBackToItsLeftRail)
{
    const View ladder = Views()[0];
    auto* window = dynamic_cast<CLadixView*>(Open(ladder));
    ASSERT_NE(window, nullptr);
    const LadderViewState& state = window->Editor().State();
    const int cell = state.geometry.cellWidth;
    for (int i = 0; i < 12 && state.horizontalOffset <= cell; ++i)
        Tap(ladder, keysym::kRight);
    ASSERT_GT(state.horizontalOffset, cell) << "the window shows all the columns; nothing to scroll";

    const View list = Views()[1];
    ASSERT_NE(Open(list), nullptr);
    const int lines = Doc()->GetProgram().GetLineCount();
    Tap(list, keysym::kDelete);
    ASSERT_TRUE(PumpUntil([&] { return Doc()->GetProgram().GetLineCount() == lines - 1; }, 2000ms));

    Command(cmd::kLadderView);
    ASSERT_TRUE(PumpUntil([window] { return window->IsShownOnScreen(); }));
    Settle(ladder);
    EXPECT_EQ(state.horizontalOffset, 0);
    EXPECT_EQ(window->GetScrollPos(wxHORIZONTAL), 0);
    // The cursor cell on step 0 starts inside the window.
    EXPECT_GE(state.cursorColumn * cell - state.horizontalOffset, 0);
    EXPECT_GT(std::filesystem::file_size(Screenshot(*window, "LadderRebuiltFromTheList.png")), 1000u);
}

} // namespace
} // namespace workbench::gui

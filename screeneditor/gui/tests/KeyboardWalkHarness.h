#pragma once
// The keyboard walk of Vyra's windows: each window opened as a user opens it
// (a menu item or a toolbar button clicked, an accelerator typed, a dialog's
// button clicked) and walked with the real Tab and Shift+Tab keys, then
// ended with Enter, Escape and its close box, a row of a table per window.

#include "screeneditor/gui/DeviceManageDlg.h"
#include "screeneditor/gui/DisplayManageDlg.h"
#include "screeneditor/gui/SysManageDlg.h"
#include "screeneditor/gui/tests/VyraGuiHarness.h"

#include "platform/GbkText.h"
#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/KeyboardWalk.h"
#include "testsupport/wx/XKeyboard.h"

#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/radiobut.h>

#include <deque>
#include <memory>
#include <span>

namespace vyra::gui::guitest {

using testsupport::KeyboardWalk;
using testsupport::NameOf;
using testsupport::NamesOf;
using testsupport::XKeyboard;

inline std::string Gbk(const char* utf8)
{
    return platform::Utf8ToGbk(utf8).text;
}

// How a key or the close box left a window.
enum class Ends {
    kConfirmed,    // closed as its confirming button closes it
    kCancelled,    // closed as its cancel button closes it
    kOpen,         // still open, nothing else opened
    kOpensAnother, // still open, and another window opened over it
};

inline const char* NameOf(Ends e)
{
    switch (e) {
    case Ends::kConfirmed:
        return "closed as by its confirming button";
    case Ends::kCancelled:
        return "closed as by its cancel button";
    case Ends::kOpen:
        return "left open";
    case Ends::kOpensAnother:
        return "opened another window over it";
    }
    return "";
}

inline void PrintTo(Ends e, std::ostream* out)
{
    *out << NameOf(e);
}

// The expected controls of a walk that no key reached, the stops that show
// nothing of the keyboard, and the controls the keys stopped on that are to
// take no keys.
inline void ExpectWalked(const KeyboardWalk& walk, wxWindow* first, const std::vector<wxWindow*>& noStops)
{
    ASSERT_TRUE(walk.active) << "the window never had the keyboard";
    EXPECT_EQ(walk.first, first) << "the keyboard starts on " << NameOf(walk.first) << ", not on "
                                 << NameOf(first);
    EXPECT_TRUE(walk.Missed(walk.forward).empty())
        << "Tab never reaches " << NamesOf(walk.Missed(walk.forward));
    EXPECT_TRUE(walk.Missed(walk.backward).empty())
        << "Shift+Tab never reaches " << NamesOf(walk.Missed(walk.backward));
    EXPECT_TRUE(walk.stuck.empty()) << "the keys cannot leave " << NamesOf(walk.stuck);
    EXPECT_TRUE(walk.unmarked.empty())
        << "Tab stops on " << NamesOf(walk.unmarked) << ", which show nothing of the keyboard";
    EXPECT_TRUE(walk.outOfPlace.empty())
        << "Tab goes back against where the controls stand: " << testsupport::StepsOf(walk.outOfPlace)
        << " (Tab went " << NamesOf(walk.forward) << ")";
    EXPECT_FALSE(walk.leftTheWindow) << "a key left the keyboard on no control; Tab went "
                                     << NamesOf(walk.forward) << "; Shift+Tab went "
                                     << NamesOf(walk.backward);
    std::vector<wxWindow*> stopped;
    for (wxWindow* control : noStops) {
        if (std::find(walk.forward.begin(), walk.forward.end(), control) != walk.forward.end() ||
            std::find(walk.backward.begin(), walk.backward.end(), control) != walk.backward.end() ||
            walk.first == control)
            stopped.push_back(control);
    }
    EXPECT_TRUE(stopped.empty()) << "the keyboard stops on " << NamesOf(stopped)
                                 << ", which shows a person nothing of it";
}

class KeyboardWalkTest : public ManagedVyraGuiTest {
protected:
    static void SetUpTestSuite()
    {
        ManagedVyraGuiTest::SetUpTestSuite();
        keyboard_ = new XKeyboard;
    }
    static void TearDownTestSuite()
    {
        delete keyboard_;
        ManagedVyraGuiTest::TearDownTestSuite();
    }
    static XKeyboard& Keys()
    {
        EXPECT_TRUE(keyboard_->Ready()) << "the X server's test extension is needed by this test";
        return *keyboard_;
    }

    // The user's ways into a window of the main window.
    static std::function<void()> ByMenu(int command)
    {
        return [command] {
            EXPECT_TRUE(
                testsupport::ChooseMenuItemWithClicks(*Frame()->GetMenuBar(), CommandMenus::ToWxId(command)))
                << "the menu did not open";
        };
    }
    static std::function<void()> ByTool(int command)
    {
        return [command] {
            wxAuiToolBar& bar = *Frame()->MainBar();
            const int id = CommandMenus::ToWxId(command);
            // The bar greys and enables its tools when the loop is idle.
            EXPECT_TRUE(PumpUntil([&] { return bar.GetToolEnabled(id); })) << "the tool stays greyed";
            const wxRect r = bar.GetToolRect(id);
            testsupport::ClickAt(bar, r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
        };
    }
    static std::function<void()> ByCtrl(char letter)
    {
        return [letter] {
            Activate(*Frame());
            // The keys go where the display's keyboard is: the window manager
            // gives it back to the main window as a dialog closes.
            ASSERT_TRUE(PumpUntil([] {
                return gtk_window_is_active(GTK_WINDOW(Frame()->GetHandle())) != FALSE;
            })) << "the main window never had the keyboard";
            XKeyboard& keys = Keys();
            keys.Press(XKeyboard::kControlL);
            keys.Tap(letter);
            keys.Release(XKeyboard::kControlL);
        };
    }
    // A click on a button of the dialog on the way.
    static std::function<void(wxDialog&)> ByButton(int id)
    {
        return [id](wxDialog& dialog) {
            wxWindow* button = dialog.FindWindow(id);
            ASSERT_NE(button, nullptr) << id;
            ASSERT_TRUE(PumpUntil([&] { return button->IsEnabled(); })) << NameOf(button) << " stays greyed";
            Click(*button);
        };
    }
    // The management password typed into 系统管理 and Return, for the
    // displays or, with the other radio button clicked first, the devices.
    static std::function<void(wxDialog&)> ByPassword(bool devices)
    {
        return [devices](wxDialog& dialog) {
            auto& manage = dynamic_cast<CSysManageDlg&>(dialog);
            if (devices)
                Click(*manage.DevicesButton());
            Click(*manage.PasswordField());
            ASSERT_TRUE(PumpUntil([&] { return testsupport::KeyboardOn(*manage.PasswordField()); }));
            Keys().Type("qeltrop");
            ASSERT_TRUE(PumpUntil([&] { return manage.PasswordField()->GetValue() == "qeltrop"; }));
            Keys().TapKey(XKeyboard::kReturn);
        };
    }
    // A click on the first row of a manager's list, then on its modify
    // button.
    static std::function<void(wxDialog&)> ByModifyingTheFirstRow()
    {
        return [](wxDialog& dialog) {
            CSortListCtrl* list = nullptr;
            wxButton* modify = nullptr;
            if (auto* devices = dynamic_cast<CDeviceManageDlg*>(&dialog)) {
                list = devices->List();
                modify = devices->ModifyButton();
            } else if (auto* displays = dynamic_cast<CDisplayManageDlg*>(&dialog)) {
                list = displays->List();
                modify = displays->ModifyButton();
            }
            ASSERT_NE(list, nullptr) << "not a manager";
            ClickFirstRow(*list);
            ASSERT_TRUE(PumpUntil([&] { return modify->IsEnabled(); }));
            Click(*modify);
        };
    }

    // Where a key or the close box left the dialog: closed (as which
    // button), or still open, with another window over it or not.
    static Ends EndsAfter(wxDialog& dialog, int othersBefore)
    {
        testsupport::WxTestApp::DispatchDisplayEvents();
        Pump(200ms);
        if (!dialog.IsModal())
            return dialog.GetReturnCode() == wxID_CANCEL ? Ends::kCancelled : Ends::kConfirmed;
        return others_ > othersBefore ? Ends::kOpensAnother : Ends::kOpen;
    }
    static Ends Press(wxDialog& dialog, unsigned long keysym)
    {
        const int others = others_;
        Keys().TapKey(keysym);
        return EndsAfter(dialog, others);
    }
    static Ends PressTheCloseBox(wxDialog& dialog)
    {
        const int others = others_;
        testsupport::PressCloseBox(dialog);
        return EndsAfter(dialog, others);
    }

    // The window manager has placed the window just opened and given it the
    // display's keyboard: a click or a key meant for it goes nowhere else.
    static void WaitForKeyboard(wxDialog& dialog)
    {
        testsupport::WxTestApp::WaitUntilPlaced(dialog);
        EXPECT_TRUE(PumpUntil([&] { return gtk_window_is_active(GTK_WINDOW(dialog.GetHandle())) != FALSE; }))
            << "the window never had the keyboard";
    }

    // Runs each of `works` (which a work may add to) in an opening of its
    // own of the window: `open` in the main window, then `through` in each
    // dialog on the way, each opening the next. The dialog the window
    // opens from opens it again for the next work while it stays open;
    // else the way is taken again from the main window. A window a work's
    // keys open over the window is closed again and counted. Every dialog
    // still open afterwards is cancelled, the way back included.
    static void InWindow(const std::function<void()>& open,
                         const std::vector<std::function<void(wxDialog&)>>& through,
                         std::deque<std::function<void(wxDialog&)>>& works)
    {
        std::size_t done = 0;    // the works run
        std::size_t started = 0; // the steps of the way taken since the last open
        bool working = false;
        hook_->whileShown = [&](wxDialog& dialog) {
            if (working) {
                ++others_;
                if (dialog.IsModal())
                    dialog.EndModal(wxID_CANCEL);
                return;
            }
            WaitForKeyboard(dialog);
            if (started < through.size()) {
                const std::size_t level = started++;
                const bool opensTheWindow = level + 1 == through.size();
                for (;;) {
                    const std::size_t before = done;
                    through[level](dialog);
                    // The dialogs after it run their loops inside this wait.
                    PumpUntil([&] { return done > before || !dialog.IsModal(); }, 60000ms);
                    if (!opensTheWindow || done == before || done == works.size() || !dialog.IsModal())
                        break;
                    WaitForKeyboard(dialog);
                }
            } else if (done < works.size()) {
                working = true;
                works[done](dialog);
                working = false;
                ++done;
            }
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        };
        while (done < works.size()) {
            const std::size_t before = done;
            started = 0;
            open();
            // The dialogs run their loops inside this wait: when it ends, all
            // of them are closed.
            if (!PumpUntil([&] { return done > before; }, 60000ms)) {
                ADD_FAILURE() << "the window did not open";
                break;
            }
        }
        hook_->whileShown = nullptr;
        Pump(100ms);
    }

    static inline XKeyboard* keyboard_ = nullptr;
    static inline int others_ = 0;
};

// A window of the table: how the user opens it, where the keyboard starts,
// what does not take it, and what Enter, Escape and the close box do.
struct WindowCase {
    const char* name;
    std::function<void()> open;
    std::vector<std::function<void(wxDialog&)>> through;
    std::function<wxWindow*(wxDialog&)> first;
    Ends enter;
    const char* enterMessage; // the box Enter brings up (UTF-8); null when none
    Ends escape;
    // Not tried where another row of the window tries it.
    std::optional<Ends> closeBox;
    // Controls the keyboard is not to stop on.
    std::function<std::vector<wxWindow*>(wxDialog&)> noStops = nullptr;
    // What the user did in the window before the walk.
    std::function<void(wxDialog&)> before = nullptr;
    // The state the window is opened in, kept until the row is done.
    std::function<std::shared_ptr<void>()> setUp = nullptr;
    // Controls (by id) Tab visits one after the other, as they stand.
    std::vector<int> tabOrder = {};
};

// The ids of the controls Tab visited, in order.
inline std::vector<int> Ids(const std::vector<wxWindow*>& controls)
{
    std::vector<int> ids;
    for (const wxWindow* control : controls)
        ids.push_back(control->GetId());
    return ids;
}

// Whether `run` is a consecutive part of `ids`.
inline bool HasRun(const std::vector<int>& ids, const std::vector<int>& run)
{
    return std::search(ids.begin(), ids.end(), run.begin(), run.end()) != ids.end();
}

template <typename Dialog, typename Control>
std::function<wxWindow*(wxDialog&)> FirstIs(Control* (Dialog::*accessor)() const)
{
    return [accessor](wxDialog& dialog) -> wxWindow* { return (dynamic_cast<Dialog&>(dialog).*accessor)(); };
}

inline std::function<wxWindow*(wxDialog&)> FirstIsId(int id)
{
    return [id](wxDialog& dialog) { return dialog.FindWindow(id); };
}

// The first child of the dialog of that class, in the dialog's order.
template <typename Control>
std::function<wxWindow*(wxDialog&)> FirstOfClass()
{
    return [](wxDialog& dialog) -> wxWindow* {
        for (wxWindow* child : dialog.GetChildren()) {
            if (dynamic_cast<Control*>(child) != nullptr)
                return child;
        }
        return nullptr;
    };
}

template <typename Dialog>
std::function<std::vector<wxWindow*>(wxDialog&)> PreviewPane()
{
    return [](wxDialog& dialog) -> std::vector<wxWindow*> {
        return {dynamic_cast<Dialog&>(dialog).PreviewPane()};
    };
}

class VyraKeyboardWalk : public KeyboardWalkTest {
protected:
    // Each window of the table walked and ended with the keys and its
    // close box, on as few openings as the checks need.
    static void WalkEach(std::span<const WindowCase> cases)
    {
        for (const WindowCase& c : cases) {
            SCOPED_TRACE(c.name);
            const std::shared_ptr<void> state = c.setUp ? c.setUp() : nullptr;
            const auto prepare = [&c](wxDialog& dialog) {
                if (c.before)
                    c.before(dialog);
            };
            std::optional<Ends> escape;
            std::optional<Ends> closeBox;
            const auto pressEscape = [&](wxDialog& dialog) {
                prepare(dialog);
                escape = Press(dialog, XKeyboard::kEscape);
            };
            const auto pressCloseBox = [&](wxDialog& dialog) {
                prepare(dialog);
                closeBox = PressTheCloseBox(dialog);
            };
            // A deque: the first work adds to it while it runs.
            std::deque<std::function<void(wxDialog&)>> works;
            works.push_back([&](wxDialog& dialog) {
                prepare(dialog);
                const KeyboardWalk walk = testsupport::WalkKeyboard(dialog, Keys());
                testsupport::WxTestApp::Screenshot(dialog, std::string("keyboard-walk ") + c.name);
                ExpectWalked(walk, c.first(dialog), c.noStops ? c.noStops(dialog) : std::vector<wxWindow*>{});
                if (!c.tabOrder.empty()) {
                    EXPECT_TRUE(HasRun(Ids(walk.forward), c.tabOrder))
                        << "Tab goes " << NamesOf(walk.forward) << ", not "
                        << ::testing::PrintToString(c.tabOrder) << " one after the other";
                }
                const std::size_t messages = hook_->messages.size();
                wxWindow* at = testsupport::HoldingTheKeyboard(dialog);
                const Ends enter = Press(dialog, XKeyboard::kReturn);
                EXPECT_EQ(enter, c.enter) << "Enter on " << NameOf(at);
                if (c.enterMessage != nullptr) {
                    EXPECT_TRUE(hook_->messages.size() > messages &&
                                hook_->messages.back() == Gbk(c.enterMessage))
                        << "Enter did not tell " << c.enterMessage;
                }
                // Escape in the same opening when Enter left the window open.
                if (enter == Ends::kOpen || enter == Ends::kOpensAnother)
                    escape = Press(dialog, XKeyboard::kEscape);
                else
                    works.push_back(pressEscape);
                if (c.closeBox)
                    works.push_back(pressCloseBox);
            });
            InWindow(c.open, c.through, works);
            EXPECT_NE(testsupport::KeyboardBackInAControl(), nullptr)
                << "the window has gone and no control holds the keyboard";
            EXPECT_EQ(escape, c.escape) << "Escape";
            if (c.closeBox) {
                EXPECT_EQ(closeBox, c.closeBox) << "the close box";
            }
        }
    }
};

} // namespace vyra::gui::guitest

#pragma once
// A window walked with the keyboard as a person walks it, for the GUI tests:
// real Tab and Shift+Tab keys through the X server, and after each key the
// control the display's keyboard went to, read from the toolkit's own focus
// and named by the window's own control (the wxChoice, wxSpinCtrl, wxGrid or
// wxSearchCtrl, not the button or text field the toolkit builds inside it).
//
// A control that keeps Tab for itself (a grid moving its cursor from cell to
// cell, a view moving its own cursor) is given Tab until it lets the
// keyboard go (a grid past its last cell), then Ctrl+Tab (Ctrl+Shift+Tab
// going back); one that lets go with neither could not be left.
//
//   testsupport::XKeyboard keyboard;
//   const testsupport::KeyboardWalk walk = testsupport::WalkKeyboard(dialog, keyboard);
//   EXPECT_EQ(walk.first, okButton) << testsupport::NameOf(walk.first);
//   EXPECT_TRUE(walk.Missed(walk.forward).empty()) << testsupport::NamesOf(walk.Missed(walk.forward));
//   EXPECT_TRUE(walk.stuck.empty()) << testsupport::NamesOf(walk.stuck);

#include "testsupport/wx/XKeyboard.h"

#include <string>
#include <utility>
#include <vector>

class wxTopLevelWindow;
class wxWindow;

namespace testsupport {

struct KeyboardWalk {
    // The display's keyboard was on the window when the walk began (its
    // keys reached it); nothing else below means anything without it.
    bool active = false;
    // The control holding the keyboard as the window opened; null when no
    // control did (the keyboard on the window itself).
    wxWindow* first = nullptr;
    // The controls Tab brought the keyboard to, in order, from the one that
    // held it at the start until the walk came back round to one already
    // visited (that one is not written again).
    std::vector<wxWindow*> forward;
    // The same with Shift+Tab, from where the forward walk ended.
    std::vector<wxWindow*> backward;
    // Controls that kept Tab (Shift+Tab going back) for themselves and let
    // the keyboard go only with Ctrl+Tab (Ctrl+Shift+Tab).
    std::vector<wxWindow*> leftWithCtrlTab;
    // Controls neither key took the keyboard from.
    std::vector<wxWindow*> stuck;
    // A key left the keyboard on no control of the window (another window
    // has it, or the window itself): the walk ended there.
    bool leftTheWindow = false;
    // Controls Tab stopped on that looked the same while they held the
    // keyboard as once it had left them, or changed by a few pixels or a
    // faint shade only: a person sees no mark of the keyboard there (a bar
    // or pane made for the mouse, a view drawing no cursor, a list that only
    // brightens a frame it draws anyway), and what is typed goes nowhere
    // visible.
    std::vector<wxWindow*> unmarked;
    // Steps of the Tab walk, from a control to the next, that go back
    // against the order the controls stand in (up a column, left along a
    // row). A round in that order goes back once, from its last control to
    // its first: these are the steps of a round that goes back more often,
    // each as (from, to).
    std::vector<std::pair<wxWindow*, wxWindow*>> outOfPlace;
    // The controls a person expects to visit: shown, enabled and taking
    // keys (a control the program made mouse-only, which the toolkit never
    // gives the keyboard, is not one), in the window's order.
    std::vector<wxWindow*> expected;

    // The expected controls not among `visited`. The toolkit takes the
    // keyboard into a group of radio buttons at its chosen one only (the
    // arrows move inside the group): a group counts as visited when any of
    // its buttons was.
    std::vector<wxWindow*> Missed(const std::vector<wxWindow*>& visited) const;
};

// Waits until the window has the display's keyboard and stands where it
// stays, reads the control holding the keyboard, then walks the window with
// Tab and with Shift+Tab. Runs the event loop active now (a modal dialog's
// own while it runs). The keyboard ends on a control of the walk.
KeyboardWalk WalkKeyboard(wxTopLevelWindow& window, XKeyboard& keyboard);

// The control of the window that the display's keyboard is on now, as the
// walk names it; null when the window does not have the keyboard or no
// control of it holds it.
wxWindow* HoldingTheKeyboard(wxTopLevelWindow& window);

// Runs the loop until a window of the program has the display's keyboard
// and one of its controls holds it, as after a window over it has closed;
// that control, or null when none came to hold it (the keyboard is lost to
// a person until a click).
wxWindow* KeyboardBackInAControl();

// The controls of the window a person expects to visit (KeyboardWalk's
// expected).
std::vector<wxWindow*> ControlsTakingKeys(wxTopLevelWindow& window);

// Presses the window's close box as a window manager does when its frame's
// button is clicked: the window is asked through the X server to close
// (WM_DELETE_WINDOW). Takes effect once the loop runs.
void PressCloseBox(wxTopLevelWindow& window);

// EXPECTs what every walk is to show, whatever the window: Tab and
// Shift+Tab reach each expected control, the keys leave every control, Tab
// leaves each without Ctrl+Tab, no key takes the keyboard out of the window,
// each stop shows it holds the keyboard, and Tab goes in the order the
// controls stand. Each failure begins with `name` and ": " (nothing when
// `name` is empty). A window with a control of its own rules (one keeping
// Tab, controls not its own to judge) passes a copy of its walk with those
// taken out of `expected` or `leftWithCtrlTab`.
void ExpectWalkVerdicts(const KeyboardWalk& walk, const std::string& name);

// The steps as a failure names them ("A -> B, C -> D").
std::string StepsOf(const std::vector<std::pair<wxWindow*, wxWindow*>>& steps);

// A control as a failure names it: its class, its label or name, its id
// ("wxButton \"确定\" #5100"); "(none)" for null.
std::string NameOf(const wxWindow* control);
// The names of the controls, one after another, comma-separated.
std::string NamesOf(const std::vector<wxWindow*>& controls);

} // namespace testsupport

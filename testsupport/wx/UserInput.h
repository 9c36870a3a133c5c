#pragma once
// A person's clicks and keys on the real widgets, for the GUI tests:
// wxUIActionSimulator moves the pointer and presses through the X server, so
// the toolkit handles them as it handles a person's; a key goes wherever the
// keyboard is at that moment.

#include "testsupport/wx/WxTestApp.h"
#include "testsupport/wx/XKeyboard.h"

#include <chrono>
#include <vector>

#include <gtk/gtk.h>

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/uiaction.h>

namespace testsupport {

// Clicks a control: the pointer moves onto its middle and the left button
// goes down and up there. The click takes effect once the test runs the
// loop.
inline void Click(wxWindow& control)
{
    wxUIActionSimulator sim;
    const wxRect r = control.GetScreenRect();
    sim.MouseMove(r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
    WxTestApp::Pump(std::chrono::milliseconds(30));
    sim.MouseClick();
}

// Clicks the point of the window's client area.
inline void ClickAt(wxWindow& window, const wxPoint& at)
{
    wxUIActionSimulator sim;
    sim.MouseMove(window.ClientToScreen(at));
    WxTestApp::Pump(std::chrono::milliseconds(30));
    sim.MouseClick();
}

// Clicks a cell of the grid, scrolled as the grid stands now.
inline void ClickCell(wxGrid& grid, int row, int col)
{
    const wxRect cell = grid.CellToRect(row, col);
    int x = 0;
    int y = 0;
    grid.CalcScrolledPosition(cell.x + cell.width / 2, cell.y + cell.height / 2, &x, &y);
    ClickAt(*grid.GetGridWindow(), wxPoint(x, y));
}

// Clicks the point of the screen with a key of the display's keyboard held
// meanwhile (0: none), as a person's Shift or Ctrl click; the click has
// been handled when it returns.
inline void ClickHolding(const wxPoint& screen, XKeyboard& keyboard, unsigned long held)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    WxTestApp::Pump(std::chrono::milliseconds(30));
    if (held != 0)
        keyboard.Press(held);
    sim.MouseClick();
    WxTestApp::DispatchDisplayEvents();
    if (held != 0)
        keyboard.Release(held);
}

// Presses the left button on the first point of the screen, moves through
// the others at a hand's pace and lets go on the last.
inline void DragThrough(const std::vector<wxPoint>& points)
{
    if (points.empty())
        return;
    wxUIActionSimulator sim;
    sim.MouseMove(points.front());
    WxTestApp::Pump(std::chrono::milliseconds(30));
    sim.MouseDown();
    for (std::size_t i = 1; i < points.size(); ++i) {
        WxTestApp::Pump(std::chrono::milliseconds(50));
        sim.MouseMove(points[i]);
    }
    WxTestApp::Pump(std::chrono::milliseconds(100));
    sim.MouseUp();
}

// Taps the key of the display's keyboard with another held meanwhile (0:
// none), wherever the keyboard is.
inline void TapHolding(XKeyboard& keyboard, unsigned long held, unsigned long key)
{
    if (held != 0)
        keyboard.Press(held);
    keyboard.TapKey(key);
    if (held != 0)
        keyboard.Release(held);
}

// Gives the window the display's keyboard, as a window manager gives it to
// a window just opened (there is none on the test's display): the window is
// raised and the pointer rests on it. Inside the window the keyboard stays
// on the control the window chose.
inline void Activate(wxWindow& window)
{
    window.Raise();
    wxUIActionSimulator sim;
    sim.MouseMove(window.ClientToScreen(wxPoint(2, 2)));
    WxTestApp::Pump(std::chrono::milliseconds(30));
}

// Whether the keys typed now reach the control: its window is the active
// one and the widget the window gives the keys to is the control or inside
// it (a drop-down list's keyboard is on a button inside it, which wx does
// not report as the focus).
inline bool KeyboardOn(wxWindow& control)
{
    wxWindow* top = wxGetTopLevelParent(&control);
    if (top == nullptr || top->GetHandle() == nullptr || control.GetHandle() == nullptr ||
        gtk_window_is_active(GTK_WINDOW(top->GetHandle())) == FALSE)
        return false;
    GtkWidget* widget = gtk_window_get_focus(GTK_WINDOW(top->GetHandle()));
    return widget != nullptr &&
           (widget == control.GetHandle() || gtk_widget_is_ancestor(widget, control.GetHandle()) != FALSE);
}

// Whether the keyboard is on one of the window's drop-down lists.
inline bool KeyboardOnAList(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren()) {
        if (dynamic_cast<wxChoice*>(child) != nullptr && KeyboardOn(*child))
            return true;
    }
    return false;
}

// Presses and lets go a key wherever the keyboard is now, without first
// clicking anywhere.
inline void PressKey(int key)
{
    wxUIActionSimulator sim;
    sim.Char(key);
}

// Presses Enter where the keyboard is and tells whether that ended the
// modal dialog. When it did not, the dialog is ended (a drop-down list the
// key opened is closed first), so that the run goes on.
inline bool EnterEnds(wxDialog& dialog)
{
    PressKey(WXK_RETURN);
    const bool ended = WxTestApp::PumpUntil([&] { return !dialog.IsModal(); });
    if (!ended) {
        PressKey(WXK_ESCAPE);
        WxTestApp::Pump(std::chrono::milliseconds(200));
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    }
    return ended;
}

} // namespace testsupport

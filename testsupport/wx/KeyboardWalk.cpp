#include "testsupport/wx/KeyboardWalk.h"

#include "testsupport/wx/WxTestApp.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <typeinfo>

#include <cxxabi.h>

#include <gtest/gtest.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <wx/bookctrl.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

#include <X11/Xlib.h>

namespace testsupport {

namespace {

using namespace std::chrono_literals;

// Tab given to a control that keeps it, before Ctrl+Tab is tried: a grid
// walks its row cell by cell first, anything else is given one more.
constexpr int kTabsForAControl = 2;

// A wx window whose children are parts of it, not controls of their own: a
// grid's cell, label and corner windows, the text field and buttons of a
// composite control. Group boxes, notebooks, toolbars and status bars hold
// controls of their own.
bool IsWholeControl(const wxWindow& window)
{
    if (dynamic_cast<const wxGrid*>(&window) != nullptr)
        return true;
    return dynamic_cast<const wxControl*>(&window) != nullptr &&
           dynamic_cast<const wxStaticBox*>(&window) == nullptr &&
           dynamic_cast<const wxBookCtrlBase*>(&window) == nullptr &&
           dynamic_cast<const wxToolBar*>(&window) == nullptr &&
           dynamic_cast<const wxStatusBar*>(&window) == nullptr;
}

// The control a window belongs to: the outermost whole control around it
// below the top-level window, else the window itself.
wxWindow* ControlOf(wxWindow* window)
{
    wxWindow* control = window;
    for (wxWindow* up = window; up != nullptr && !up->IsTopLevel(); up = up->GetParent()) {
        if (IsWholeControl(*up))
            control = up;
    }
    return control;
}

// Every window inside the top-level window (not inside windows of their own
// it owns, such as its dialogs and pop-ups), depth first in the window's
// order.
void CollectInside(wxWindow& window, std::vector<wxWindow*>& into)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        into.push_back(child);
        CollectInside(*child, into);
    }
}

// Whether the toolkit gives the widget, or a widget inside it, the keyboard:
// a control the program made mouse-only is left out by the toolkit too.
bool GtkTakesFocus(GtkWidget* widget)
{
    if (widget == nullptr || gtk_widget_get_visible(widget) == FALSE ||
        gtk_widget_is_sensitive(widget) == FALSE)
        return false;
    if (gtk_widget_get_can_focus(widget) != FALSE)
        return true;
    bool inside = false;
    if (GTK_IS_CONTAINER(widget)) {
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer found) {
                bool& taken = *static_cast<bool*>(found);
                taken = taken || GtkTakesFocus(child);
            },
            &inside);
    }
    return inside;
}

bool TakesKeysItself(const wxWindow& window)
{
    return window.IsShownOnScreen() && window.IsEnabled() && window.AcceptsFocusFromKeyboard() &&
           dynamic_cast<const wxStaticBox*>(&window) == nullptr &&
           GtkTakesFocus(static_cast<GtkWidget*>(window.GetHandle()));
}

bool TakesKeys(wxWindow& window)
{
    if (TakesKeysItself(window))
        return true;
    std::vector<wxWindow*> parts;
    CollectInside(window, parts);
    return std::any_of(parts.begin(), parts.end(), [](wxWindow* part) { return TakesKeysItself(*part); });
}

// The controls inside the window a person expects to visit: a whole
// control when it or a part of it takes keys, any other window when it takes
// keys and holds nothing that does (a view drawn by the program); what holds
// controls is looked into, and is no stop of its own but for a notebook,
// whose tabs take keys.
void CollectControls(wxWindow& window, std::vector<wxWindow*>& into)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen())
            continue;
        if (IsWholeControl(*child)) {
            if (TakesKeys(*child))
                into.push_back(child);
            continue;
        }
        const std::size_t before = into.size();
        CollectControls(*child, into);
        const bool holdsControls = into.size() > before;
        if (TakesKeysItself(*child) && (!holdsControls || dynamic_cast<wxNotebook*>(child) != nullptr))
            into.insert(into.begin() + static_cast<std::ptrdiff_t>(before), child);
    }
}

GtkWindow* GtkWindowOf(wxTopLevelWindow& window)
{
    GtkWidget* handle = window.GetHandle();
    return handle != nullptr && GTK_IS_WINDOW(handle) ? GTK_WINDOW(handle) : nullptr;
}

// The window's own control that the toolkit's focus widget is, or is
// inside: the deepest wx window holding that widget, lifted to its control.
wxWindow* ControlHolding(wxTopLevelWindow& window, GtkWidget* focus)
{
    if (focus == nullptr)
        return nullptr;
    std::vector<wxWindow*> inside;
    CollectInside(window, inside);
    wxWindow* holder = nullptr;
    int holderDepth = -1;
    for (wxWindow* candidate : inside) {
        GtkWidget* handle = static_cast<GtkWidget*>(candidate->GetHandle());
        if (handle == nullptr || (handle != focus && gtk_widget_is_ancestor(focus, handle) == FALSE))
            continue;
        int depth = 0;
        for (wxWindow* up = candidate; up != nullptr && up != &window; up = up->GetParent())
            ++depth;
        if (depth > holderDepth) {
            holder = candidate;
            holderDepth = depth;
        }
    }
    return holder != nullptr ? ControlOf(holder) : nullptr;
}

bool HasTheKeyboard(wxTopLevelWindow& window)
{
    GtkWindow* gtk = GtkWindowOf(window);
    return gtk != nullptr && window.IsShown() && gtk_window_is_active(gtk) != FALSE;
}

void Append(std::vector<wxWindow*>& list, wxWindow* control)
{
    if (std::find(list.begin(), list.end(), control) == list.end())
        list.push_back(control);
}

// Presses the key (with Shift and Ctrl as asked) and runs the loop until
// the program has handled it and what its handlers posted.
void Press(XKeyboard& keyboard, unsigned long keysym, bool shift, bool control)
{
    if (control)
        keyboard.Press(XKeyboard::kControlL);
    if (shift)
        keyboard.Press(XKeyboard::kShiftL);
    keyboard.TapKey(keysym);
    if (shift)
        keyboard.Release(XKeyboard::kShiftL);
    if (control)
        keyboard.Release(XKeyboard::kControlL);
    WxTestApp::DispatchDisplayEvents();
    WxTestApp::Pump(60ms);
    WxTestApp::DispatchDisplayEvents();
}

// Where one press of the key, in one direction, took the keyboard: the
// control, or null when out of the window.
struct Step {
    wxWindow* to = nullptr;
    bool withCtrl = false;
    bool stuck = false;
};

Step StepFrom(wxTopLevelWindow& window, XKeyboard& keyboard, wxWindow* from, bool backward,
              const std::vector<wxWindow*>& expected)
{
    const auto where = [&window]() { return HasTheKeyboard(window) ? HoldingTheKeyboard(window) : nullptr; };
    // The one control of a window comes round to itself.
    if (from != nullptr && expected.size() == 1 && expected.front() == from) {
        Press(keyboard, XKeyboard::kTab, backward, false);
        return {where(), false, false};
    }
    int tabs = kTabsForAControl;
    if (auto* grid = dynamic_cast<wxGrid*>(from))
        tabs = std::max(tabs, grid->GetNumberCols() + 1);
    for (int i = 0; i < tabs; ++i) {
        Press(keyboard, XKeyboard::kTab, backward, false);
        wxWindow* now = where();
        if (now != from || from == nullptr)
            return {now, false, false};
    }
    Press(keyboard, XKeyboard::kTab, backward, true);
    wxWindow* now = where();
    if (now != from)
        return {now, true, false};
    return {from, false, true};
}

// The toolkit draws the focus ring of some controls (a check box, a radio
// button) just outside them: what is looked at takes in this much round
// the control.
constexpr int kRingOutside = 2;

// What the display shows of the control and the ring round it now, once
// what the last key changed has been drawn: read from its window's client
// area, where wx places it. The window draws what it has still to draw
// first: the loop draws it only when it comes round to it, on a busy
// machine after the look, which then showed the control as before the key.
wxImage Look(wxWindow& control)
{
    WxTestApp::DispatchDisplayEvents();
    WxTestApp::Pump(40ms);
    wxWindow* top = wxGetTopLevelParent(&control);
    if (top == nullptr)
        return wxImage();
    top->Update();
    const wxRect area(top->GetClientSize());
    const wxRect place = wxRect(top->ScreenToClient(control.GetScreenPosition()), control.GetSize())
                             .Inflate(kRingOutside)
                             .Intersect(area);
    if (place.IsEmpty())
        return wxImage();
    wxBitmap shot(place.width, place.height, 24);
    {
        wxClientDC client(top);
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, place.width, place.height, &client, place.x, place.y);
    }
    return shot.ConvertToImage();
}

// A mark a person sees at a glance. The toolkit's own focus ring, a dashed
// line, changes a colour of its pixels by 52 to 63 of 255, a caret by
// 200 and more over a dozen pixels; a dashed frame there already and only
// brightened (a page list's current page), by 42: a person looking at it
// cannot tell whether the list holds the keyboard.
constexpr int kPlainChange = 48;
constexpr int kPlainPixels = 8;

// Whether what is shown of the control changed too little between the two
// looks for a person to see: no more than a few pixels, or by no more than a
// faint shade.
bool ChangedNoPlainMark(const wxImage& a, const wxImage& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return false;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    const std::size_t values = static_cast<std::size_t>(a.GetWidth()) * a.GetHeight() * 3;
    int plain = 0;
    for (std::size_t i = 0; i < values && plain < kPlainPixels; i += 3) {
        int change = 0;
        for (std::size_t c = 0; c < 3; ++c)
            change = std::max(change, std::abs(int{p[i + c]} - int{q[i + c]}));
        if (change >= kPlainChange)
            ++plain;
    }
    return plain < kPlainPixels;
}

// Whether `to` stands before `from` on the screen: wholly left of it in
// the same row, or above it in the same column or to its left. Two of like
// height stand in one row when the middle of each is level with the other
// (a tall list beside a field is a column of its own); one inside the other
// (a notebook's page in the notebook) stands neither way.
bool StandsBefore(const wxWindow& to, const wxWindow& from)
{
    const wxRect a = from.GetScreenRect();
    const wxRect b = to.GetScreenRect();
    if (a.Contains(b) || b.Contains(a))
        return false;
    const int middleA = a.y + a.height / 2;
    const int middleB = b.y + b.height / 2;
    const bool oneRow = middleA >= b.GetTop() && middleA <= b.GetBottom() && middleB >= a.GetTop() &&
                        middleB <= a.GetBottom() &&
                        std::max(a.height, b.height) <= 2 * std::min(a.height, b.height);
    const int overlapX = std::min(a.GetRight(), b.GetRight()) - std::max(a.GetLeft(), b.GetLeft()) + 1;
    const bool whollyLeft = b.GetRight() < a.GetLeft() + 4;
    if (oneRow)
        return whollyLeft;
    if (middleB < middleA)
        return overlapX > 0 || whollyLeft;
    return false;
}

// The steps of the round of Tab stops, its last back to its first, that
// go back against the order the controls stand in, when more than the one
// a round in that order takes.
std::vector<std::pair<wxWindow*, wxWindow*>> StepsOutOfPlace(const std::vector<wxWindow*>& round)
{
    std::vector<std::pair<wxWindow*, wxWindow*>> back;
    for (std::size_t i = 0; i < round.size() && round.size() > 1; ++i) {
        wxWindow* from = round[i];
        wxWindow* to = round[(i + 1) % round.size()];
        if (StandsBefore(*to, *from))
            back.emplace_back(from, to);
    }
    if (back.size() <= 1)
        back.clear();
    return back;
}

void Walk(wxTopLevelWindow& window, XKeyboard& keyboard, bool backward, KeyboardWalk& walk)
{
    std::vector<wxWindow*>& visited = backward ? walk.backward : walk.forward;
    wxWindow* at = HoldingTheKeyboard(window);
    if (at != nullptr)
        visited.push_back(at);
    // Every control once, and a round more for one the keys pass twice.
    const std::size_t limit = 2 * walk.expected.size() + 4;
    // The toolkit draws its mark of the keyboard only once a key has been
    // pressed in the window: the control the keyboard starts on is judged
    // as the walk comes back round to it.
    wxImage firstLeft;
    for (std::size_t i = 0; i < limit; ++i) {
        // Going forward, each stop is looked at holding the keyboard and
        // once the keyboard has left it.
        const wxImage holding = !backward && at != nullptr && i > 0 ? Look(*at) : wxImage();
        const Step step = StepFrom(window, keyboard, at, backward, walk.expected);
        if (!backward && i == 0 && at != nullptr && !step.stuck && step.to != nullptr && step.to != at)
            firstLeft = Look(*at);
        if (holding.IsOk() && !step.stuck && step.to != nullptr && step.to != at &&
            ChangedNoPlainMark(holding, Look(*at)))
            Append(walk.unmarked, at);
        if (firstLeft.IsOk() && step.to == visited.front() && visited.size() > 1 &&
            ChangedNoPlainMark(firstLeft, Look(*step.to)))
            Append(walk.unmarked, step.to);
        if (step.stuck) {
            Append(walk.stuck, at);
            return;
        }
        if (step.to == nullptr) {
            walk.leftTheWindow = true;
            return;
        }
        if (step.withCtrl)
            Append(walk.leftWithCtrlTab, at);
        if (std::find(visited.begin(), visited.end(), step.to) != visited.end())
            return;
        visited.push_back(step.to);
        at = step.to;
    }
}

// The first and the next radio button of a group, by the group's order.
wxRadioButton* FirstInGroup(wxWindow* control)
{
    auto* radio = dynamic_cast<wxRadioButton*>(control);
    return radio != nullptr ? radio->GetFirstInGroup() : nullptr;
}

} // namespace

std::vector<wxWindow*> KeyboardWalk::Missed(const std::vector<wxWindow*>& visited) const
{
    std::vector<wxWindow*> missed;
    for (wxWindow* control : expected) {
        const bool seen = std::find(visited.begin(), visited.end(), control) != visited.end() ||
                          (FirstInGroup(control) != nullptr &&
                           std::any_of(visited.begin(), visited.end(), [control](wxWindow* v) {
                               return FirstInGroup(v) == FirstInGroup(control);
                           }));
        if (!seen)
            missed.push_back(control);
    }
    return missed;
}

wxWindow* HoldingTheKeyboard(wxTopLevelWindow& window)
{
    GtkWindow* gtk = GtkWindowOf(window);
    if (gtk == nullptr || !HasTheKeyboard(window))
        return nullptr;
    return ControlHolding(window, gtk_window_get_focus(gtk));
}

wxWindow* KeyboardBackInAControl()
{
    wxWindow* holder = nullptr;
    WxTestApp::PumpUntil([&] {
        holder = nullptr;
        for (wxWindow* window : wxTopLevelWindows) {
            auto* top = dynamic_cast<wxTopLevelWindow*>(window);
            if (top != nullptr && HasTheKeyboard(*top))
                holder = HoldingTheKeyboard(*top);
        }
        return holder != nullptr;
    });
    return holder;
}

std::vector<wxWindow*> ControlsTakingKeys(wxTopLevelWindow& window)
{
    std::vector<wxWindow*> controls;
    CollectControls(window, controls);
    // Only the chosen button of a radio group takes Tab; the group is one
    // stop, named by its first button.
    std::vector<wxWindow*> stops;
    for (wxWindow* control : controls) {
        wxRadioButton* first = FirstInGroup(control);
        if (first == nullptr || std::none_of(stops.begin(), stops.end(),
                                             [first](wxWindow* s) { return FirstInGroup(s) == first; }))
            stops.push_back(control);
    }
    return stops;
}

KeyboardWalk WalkKeyboard(wxTopLevelWindow& window, XKeyboard& keyboard)
{
    KeyboardWalk walk;
    // A window manager busy elsewhere maps a window late and gives it the
    // keyboard after; the program may place its keyboard once shown.
    WxTestApp::WaitUntilPlaced(window);
    walk.active = WxTestApp::PumpUntil([&window] { return HasTheKeyboard(window); });
    WxTestApp::DispatchDisplayEvents();
    WxTestApp::Pump(100ms);
    if (!walk.active || !keyboard.Ready())
        return walk;
    walk.first = HoldingTheKeyboard(window);
    walk.expected = ControlsTakingKeys(window);
    Walk(window, keyboard, false, walk);
    if (!walk.leftTheWindow && walk.stuck.empty())
        walk.outOfPlace = StepsOutOfPlace(walk.forward);
    if (!walk.leftTheWindow)
        Walk(window, keyboard, true, walk);
    return walk;
}

void PressCloseBox(wxTopLevelWindow& window)
{
    GtkWidget* handle = window.GetHandle();
    GdkWindow* gdk = handle != nullptr ? gtk_widget_get_window(handle) : nullptr;
    if (gdk == nullptr || !GDK_IS_X11_WINDOW(gdk))
        return;
    Display* display = GDK_WINDOW_XDISPLAY(gdk);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = GDK_WINDOW_XID(gdk);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XFlush(display);
}

std::string NameOf(const wxWindow* control)
{
    if (control == nullptr)
        return "(none)";
    // The program's own class, which may not be known to wx's class
    // information.
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*control).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : typeid(*control).name();
    std::free(demangled);
    const wxString label = control->GetLabel();
    if (!label.empty())
        name += " \"" + std::string(label.utf8_str()) + "\"";
    else if (!control->GetName().empty())
        name += " '" + std::string(control->GetName().utf8_str()) + "'";
    return name + " #" + std::to_string(control->GetId());
}

void ExpectWalkVerdicts(const KeyboardWalk& walk, const std::string& name)
{
    const std::string at = name.empty() ? std::string() : name + ": ";
    EXPECT_TRUE(walk.Missed(walk.forward).empty())
        << at << "Tab never reached " << NamesOf(walk.Missed(walk.forward)) << " (Tab went "
        << NamesOf(walk.forward) << ")";
    EXPECT_TRUE(walk.Missed(walk.backward).empty())
        << at << "Shift+Tab never reached " << NamesOf(walk.Missed(walk.backward)) << " (Shift+Tab went "
        << NamesOf(walk.backward) << ")";
    EXPECT_TRUE(walk.stuck.empty()) << at << "the keys could not leave " << NamesOf(walk.stuck);
    EXPECT_TRUE(walk.leftWithCtrlTab.empty()) << at << "only Ctrl+Tab left " << NamesOf(walk.leftWithCtrlTab);
    EXPECT_FALSE(walk.leftTheWindow) << at << "a key took the keyboard out of the window";
    EXPECT_TRUE(walk.unmarked.empty())
        << at << "Tab stops on " << NamesOf(walk.unmarked) << ", which show no plain mark of the keyboard";
    EXPECT_TRUE(walk.outOfPlace.empty())
        << at << "Tab goes back against where the controls stand: " << StepsOf(walk.outOfPlace)
        << " (Tab went " << NamesOf(walk.forward) << ")";
}

std::string StepsOf(const std::vector<std::pair<wxWindow*, wxWindow*>>& steps)
{
    std::string names;
    for (const auto& [from, to] : steps)
        names += (names.empty() ? "" : ", ") + NameOf(from) + " -> " + NameOf(to);
    return names.empty() ? "(none)" : names;
}

std::string NamesOf(const std::vector<wxWindow*>& controls)
{
    std::string names;
    for (const wxWindow* control : controls)
        names += (names.empty() ? "" : ", ") + NameOf(control);
    return names.empty() ? "(none)" : names;
}

} // namespace testsupport

#include "platform/wx/WxKeyboard.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dc.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace platform {

namespace {

// The width of the frame round a grid's cursor cell while it holds the
// keyboard, where it frames no cursor otherwise.
constexpr int kCursorFrame = 2;

// Whether the control is, or holds, the widget its window gives the keys to.
// The window's own record counts, not only the keyboard now: a button that
// opened a dialog gets the keys back only once that dialog has gone and the
// window is active again, which is later than the button's handler greys it.
bool HoldsKeyboard(wxWindow& control)
{
    for (const wxWindow* w = wxWindow::FindFocus(); w != nullptr; w = w->GetParent()) {
        if (w == &control)
            return true;
        if (w->IsTopLevel())
            break;
    }
#ifdef __WXGTK__
    wxWindow* top = wxGetTopLevelParent(&control);
    if (top == nullptr || top->GetHandle() == nullptr || control.GetHandle() == nullptr)
        return false;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top->GetHandle()));
    return focus != nullptr &&
           (focus == control.GetHandle() || gtk_widget_is_ancestor(focus, control.GetHandle()) != FALSE);
#else
    return false;
#endif
}

wxButton* DefaultButton(wxDialog& dialog)
{
    if (auto* button = dynamic_cast<wxButton*>(dialog.GetDefaultItem()))
        return button;
    return dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
}

bool CanTakeKeyboard(const wxWindow* w)
{
    return w != nullptr && w->IsShownOnScreen() && w->CanAcceptFocusFromKeyboard();
}

// The next control in Tab order could be a text whose contents OK stores:
// a key typed on would go into it unseen. The keyboard goes where keys do
// no harm instead: the list the control acted on, else the default button
// (Enter there still confirms), else the dialog itself, which still hears
// Escape.
void MoveKeyboardOff(wxWindow& control, wxWindow* list)
{
    if (list != &control && CanTakeKeyboard(list)) {
        list->SetFocus();
        return;
    }
    auto* dialog = dynamic_cast<wxDialog*>(wxGetTopLevelParent(&control));
    if (dialog == nullptr)
        return;
    wxButton* button = DefaultButton(*dialog);
    if (button != &control && CanTakeKeyboard(button)) {
        button->SetFocus();
        return;
    }
    // The dialog takes the keyboard only for this once: a dialog that could
    // take it for good would keep it, as GTK never walks into the children
    // of a widget that takes the keyboard itself; Tab and Shift+Tab would
    // reach no control, not even after a click into one.
    dialog->SetCanFocus(true);
    dialog->SetFocusIgnoringChildren();
    dialog->SetCanFocus(false);
}

// The dialog itself holds the keyboard: every control that could take it
// was greyed.
bool DialogHoldsKeyboard(wxWindow& control)
{
    wxWindow* top = wxGetTopLevelParent(&control);
    return top != nullptr && top != &control && wxWindow::FindFocus() == top;
}

bool TakesEnterItself(const wxWindow* focus)
{
    if (focus == nullptr)
        return false;
    if (dynamic_cast<const wxButton*>(focus) != nullptr)
        return true;
    if (const auto* text = dynamic_cast<const wxTextCtrl*>(focus))
        return text->IsMultiLine() || text->HasFlag(wxTE_PROCESS_ENTER);
    return false;
}

// Whether the toolkit gives the window, or a part of it, the keyboard: a bar
// made for the mouse (SetCanFocus(false)) is passed by.
bool ToolkitGivesItKeys([[maybe_unused]] wxWindow& window)
{
#ifdef __WXGTK__
    struct Focusable {
        static void Look(GtkWidget* widget, gpointer found)
        {
            bool& any = *static_cast<bool*>(found);
            if (any)
                return;
            any = gtk_widget_get_can_focus(widget) != FALSE;
            if (!any && GTK_IS_CONTAINER(widget))
                gtk_container_forall(GTK_CONTAINER(widget), &Look, found);
        }
    };
    bool any = false;
    if (GtkWidget* handle = window.GetHandle())
        Focusable::Look(handle, &any);
    return any;
#else
    return true;
#endif
}

// The controls inside the window in the order Tab visits them: each shown,
// enabled window that takes keys and holds none that does, depth first in
// the window's order. A notebook's tabs come before its page; a grid is one
// stop; of a group of radio buttons only the chosen one is.
void CollectStops(wxWindow& window, std::vector<wxWindow*>& into)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen() || !child->IsEnabled())
            continue;
        if (dynamic_cast<wxGrid*>(child) != nullptr) {
            into.push_back(child);
            continue;
        }
        if (dynamic_cast<wxNotebook*>(child) != nullptr)
            into.push_back(child);
        const std::size_t before = into.size();
        CollectStops(*child, into);
        if (into.size() != before || !child->CanAcceptFocusFromKeyboard() || !ToolkitGivesItKeys(*child) ||
            dynamic_cast<wxStaticBox*>(child) != nullptr || dynamic_cast<wxNotebook*>(child) != nullptr)
            continue;
        if (auto* radio = dynamic_cast<wxRadioButton*>(child); radio != nullptr && !radio->GetValue()) {
            bool chosenInGroup = false;
            for (wxRadioButton* r = radio->GetFirstInGroup(); r != nullptr; r = r->GetNextInGroup())
                chosenInGroup = chosenInGroup || r->GetValue();
            if (chosenInGroup)
                continue;
        }
        into.push_back(child);
    }
}

// Whether what the program handles now is a key pressed, not a click or the
// window manager handing the window the keyboard.
bool ComesFromAKey()
{
#ifdef __WXGTK__
    GdkEvent* now = gtk_get_current_event();
    if (now == nullptr)
        return false;
    const bool key = gdk_event_get_event_type(now) == GDK_KEY_PRESS;
    gdk_event_free(now);
    return key;
#else
    return false;
#endif
}

// Gives the keyboard to the control after (before) the grid in Tab order.
void LeaveGrid(wxGrid& grid, bool forward)
{
    wxWindow* top = wxGetTopLevelParent(&grid);
    if (top == nullptr)
        return;
    std::vector<wxWindow*> stops;
    CollectStops(*top, stops);
    const auto at = std::find(stops.begin(), stops.end(), &grid);
    if (at == stops.end() || stops.size() < 2)
        return;
    const std::size_t index = static_cast<std::size_t>(at - stops.begin());
    const std::size_t next = forward ? (index + 1) % stops.size() : (index + stops.size() - 1) % stops.size();
    if (auto* other = dynamic_cast<wxGrid*>(stops[next]))
        other->GetGridWindow()->SetFocus();
    else
        stops[next]->SetFocusFromKbd();
}

// The first control in Tab order inside the window takes the keyboard, also
// one inside a panel; of a group of radio buttons, the chosen one, where GTK
// takes the keyboard into a group. False when the window holds none.
bool FocusFirstControlIn(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled())
            continue;
        // A panel given the keyboard passes it to its first control with no
        // regard to the chosen button of a radio group: its controls are
        // looked at here instead.
        if (dynamic_cast<wxPanel*>(child) != nullptr && FocusFirstControlIn(*child))
            return true;
        if (!child->CanAcceptFocusFromKeyboard()) {
            if (FocusFirstControlIn(*child))
                return true;
            continue;
        }
        if (auto* radio = dynamic_cast<wxRadioButton*>(child)) {
            for (wxRadioButton* r = radio->GetFirstInGroup(); r != nullptr; r = r->GetNextInGroup()) {
                if (r->GetValue() && r->CanAcceptFocusFromKeyboard()) {
                    child = r;
                    break;
                }
            }
        }
        child->SetFocus();
        return true;
    }
    return false;
}

void FocusFirstControl(wxDialog& dialog)
{
    FocusFirstControlIn(dialog);
}

#ifdef __WXGTK__
// The deepest window inside `window` (itself included) that is, or holds,
// the widget.
wxWindow* WindowHolding(wxWindow& window, GtkWidget* widget)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (wxWindow* inner = WindowHolding(*child, widget))
            return inner;
    }
    GtkWidget* handle = window.GetHandle();
    return handle != nullptr && (handle == widget || gtk_widget_is_ancestor(widget, handle) != FALSE)
               ? &window
               : nullptr;
}

// The window's own control that its widget of the keyboard is in; null when
// none is.
wxWindow* ControlHoldingKeyboard(wxWindow& top)
{
    if (top.GetHandle() == nullptr || !GTK_IS_WINDOW(top.GetHandle()))
        return nullptr;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top.GetHandle()));
    wxWindow* holder = focus != nullptr ? WindowHolding(top, focus) : nullptr;
    return holder != &top ? holder : nullptr;
}
#endif

} // namespace

void EnableKeepingKeyboard(wxWindow& control, bool enable, wxWindow* list)
{
    if (!enable && control.IsEnabled() && HoldsKeyboard(control))
        MoveKeyboardOff(control, list);
    const bool takesItBack = enable && !control.IsEnabled() && DialogHoldsKeyboard(control);
    control.Enable(enable);
    if (takesItBack && CanTakeKeyboard(&control))
        control.SetFocus();
}

void KeyboardStartsOnFirstControl(wxDialog& dialog)
{
    // Once shown: the toolkit gives a drop-down list the keyboard only
    // then, and has made its own choice by that time.
    dialog.Bind(wxEVT_SHOW, [&dialog](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            FocusFirstControl(dialog);
    });
}

void TakesKeyboardOnceShown([[maybe_unused]] wxTopLevelWindow& window)
{
#ifdef __WXGTK__
    // The window is on the screen once the toolkit hears it is mapped, which
    // the window manager does after taking it in.
    struct Mapped {
        static gboolean Then(GtkWidget* widget, GdkEvent*, gpointer data)
        {
            // Once: mapped again later (its owner restored from the task
            // bar), the window manager's choice of window stands.
            g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(&Then), data);
            static_cast<wxTopLevelWindow*>(data)->Raise();
            return FALSE;
        }
    };
    if (GtkWidget* handle = window.GetHandle())
        g_signal_connect(handle, "map-event", G_CALLBACK(&Mapped::Then), &window);
#endif
}

void KeyboardReturnsToOwnerOnClose([[maybe_unused]] wxTopLevelWindow& window)
{
#ifdef __WXGTK__
    wxWindow* owner = window.GetParent() != nullptr ? wxGetTopLevelParent(window.GetParent()) : nullptr;
    if (owner == nullptr)
        return;
    wxWeakRef<wxWindow> ownerRef(owner);
    wxWeakRef<wxWindow> holder(ControlHoldingKeyboard(*owner));
    window.Bind(wxEVT_DESTROY, [&window, ownerRef, holder](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() != &window)
            return;
        // Once the owner's windows are enabled again and the window is gone.
        wxTheApp->CallAfter([ownerRef, holder] {
            if (ownerRef.get() == nullptr || holder.get() == nullptr ||
                ControlHoldingKeyboard(*ownerRef) != nullptr)
                return;
            if (holder->IsShownOnScreen() && holder->IsEnabled())
                holder->SetFocus();
        });
    });
#endif
}

void FramesTheKeyboard(wxWindow& window)
{
    for (const auto type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS}) {
        window.Bind(type, [&window](wxFocusEvent& event) {
            event.Skip();
            window.Refresh(false);
        });
    }
}

void DrawKeyboardFrame(wxWindow& window, wxDC& dc)
{
    DrawKeyboardFrame(window, dc, wxRect(window.GetClientSize()));
}

void DrawKeyboardFrame(wxWindow& window, wxDC& dc, const wxRect& part)
{
    if (!window.HasFocus())
        return;
    constexpr int kFrame = 2;
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), kFrame));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxRect(part).Deflate(kFrame / 2));
}

void EnterPressesDefault(wxDialog& dialog)
{
    dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers() ||
            TakesEnterItself(wxWindow::FindFocus())) {
            event.Skip();
            return;
        }
        wxButton* button = DefaultButton(dialog);
        if (button == nullptr) {
            event.Skip();
            return;
        }
        // A greyed default button leaves Enter without effect, as it would
        // on the button itself.
        if (!button->IsShownOnScreen() || !button->IsEnabled())
            return;
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    });
}

void TabLeavesGrid(wxGrid& grid)
{
    // The grid's own way of leaving past its last cell asks the toolkit for
    // the next control from the cell window, which only finds the grid
    // again: the key leaves from here.
    grid.Bind(wxEVT_GRID_TABBING, [&grid](wxGridEvent& event) {
        const bool forward = !event.ShiftDown();
        const bool atEdge =
            forward ? grid.GetGridCursorCol() >= grid.GetNumberCols() - 1 : grid.GetGridCursorCol() <= 0;
        if (grid.IsEditable() && !event.ControlDown() && !atEdge) {
            event.Skip();
            return;
        }
        // A cell being typed into keeps what was typed, as on a move to
        // the next cell.
        if (grid.IsCellEditControlEnabled())
            grid.DisableCellEditControl();
        LeaveGrid(grid, forward);
    });
    // A grid of whole rows that frames no cursor cell shows by its chosen
    // row alone where the keys act: taking the keyboard with no row chosen,
    // it chooses its cursor's row, as a click there would, else a person
    // sees nothing of the keyboard there.
    const auto chooseARow = [&grid](wxFocusEvent& event) {
        event.Skip();
        if (grid.GetSelectionMode() != wxGrid::wxGridSelectRows || grid.GetCellHighlightPenWidth() > 0 ||
            grid.GetCellHighlightROPenWidth() > 0 || grid.GetNumberRows() == 0 || grid.GetNumberCols() == 0 ||
            grid.IsSelection())
            return;
        if (grid.GetGridCursorRow() < 0)
            grid.SetGridCursor(0, 0);
        grid.SelectRow(grid.GetGridCursorRow());
    };
    // A grid of cells that frames no cursor cell shows by its chosen cells
    // alone where the keys act: taking the keyboard from a key (Tab or
    // Shift+Tab from the control beside it) with no cell chosen, it chooses
    // its cursor cell. A click keeps to what the click chose.
    const auto chooseACell = [&grid] {
        if (grid.GetSelectionMode() != wxGrid::wxGridSelectCells || grid.GetCellHighlightPenWidth() > 0 ||
            grid.GetCellHighlightROPenWidth() > 0 || grid.GetNumberRows() == 0 || grid.GetNumberCols() == 0 ||
            grid.IsSelection() || !ComesFromAKey())
            return;
        if (grid.GetGridCursorRow() < 0 || grid.GetGridCursorCol() < 0)
            grid.SetGridCursor(0, 0);
        const int row = grid.GetGridCursorRow();
        const int col = grid.GetGridCursorCol();
        grid.SelectBlock(row, col, row, col);
    };
    // The chosen rows stay shown while the keyboard is elsewhere, in a paler
    // colour: a person sees the grid take the keyboard as they darken.
    const wxColour background = grid.GetSelectionBackground();
    const wxColour text = grid.GetSelectionForeground();
    // A grid that chooses nothing and frames no cursor cell would show
    // nothing at all: it frames its cursor cell while it holds the keyboard.
    const auto framesItsCursor = std::make_shared<bool>(false);
    const auto showTheKeyboard = [&grid, background, text, framesItsCursor](bool holds) {
        grid.SetSelectionBackground(holds ? background : background.ChangeLightness(165));
        grid.SetSelectionForeground(holds ? text : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
        if (holds && grid.GetSelectionMode() == wxGrid::wxGridSelectNone &&
            grid.GetCellHighlightPenWidth() == 0 && grid.GetCellHighlightROPenWidth() == 0) {
            *framesItsCursor = true;
            grid.SetCellHighlightPenWidth(kCursorFrame);
            grid.SetCellHighlightROPenWidth(kCursorFrame);
        } else if (!holds && *framesItsCursor) {
            *framesItsCursor = false;
            grid.SetCellHighlightPenWidth(0);
            grid.SetCellHighlightROPenWidth(0);
        }
        grid.GetGridWindow()->Refresh(false);
    };
    showTheKeyboard(false);
    // The keyboard may rest on the grid itself or on any of its windows.
    for (wxWindow* part : {static_cast<wxWindow*>(&grid), grid.GetGridWindow(), grid.GetGridRowLabelWindow(),
                           grid.GetGridColLabelWindow(), grid.GetGridCornerLabelWindow()}) {
        if (part == nullptr)
            continue;
        part->Bind(wxEVT_SET_FOCUS, [chooseARow, chooseACell, showTheKeyboard](wxFocusEvent& event) {
            chooseARow(event);
            chooseACell();
            showTheKeyboard(true);
        });
        part->Bind(wxEVT_KILL_FOCUS, [&grid, showTheKeyboard](wxFocusEvent& event) {
            event.Skip();
            wxWindow* next = event.GetWindow();
            if (next == nullptr || (next != &grid && !grid.IsDescendant(next)))
                showTheKeyboard(false);
        });
    }
}

} // namespace platform

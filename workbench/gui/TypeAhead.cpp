#include "workbench/gui/TypeAhead.h"

#include <algorithm>
#include <set>

#include <wx/dialog.h>
#include <wx/msgdlg.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/Xlib.h>

namespace workbench::gui {

namespace {

GdkWindow* WindowOf(wxWindow* window)
{
    return window != nullptr && window->GetHandle() != nullptr ? gtk_widget_get_window(window->GetHandle())
                                                               : nullptr;
}

// The events the program has from the display and has not handled yet, in
// the order they came.
std::vector<GdkEvent*> TakeWaiting(GdkDisplay* display)
{
    std::vector<GdkEvent*> waiting;
    while (GdkEvent* event = gdk_display_get_event(display))
        waiting.push_back(event);
    return waiting;
}

bool IsKeyFor(const GdkEvent& event, GdkWindow* topLevel)
{
    return (event.type == GDK_KEY_PRESS || event.type == GDK_KEY_RELEASE) && event.key.window != nullptr &&
           gdk_window_get_toplevel(event.key.window) == topLevel;
}

// The dialog's keys in `waiting` become keys typed on `next`. The letting
// go of a key pressed before (the OK's own Enter) stays the dialog's: the
// window after it never saw that key go down.
void HandKeysOver(const std::vector<GdkEvent*>& waiting, GdkWindow* ended, GdkWindow* next)
{
    std::set<guint16> pressed;
    for (GdkEvent* event : waiting) {
        if (!IsKeyFor(*event, ended))
            continue;
        if (event->type == GDK_KEY_PRESS)
            pressed.insert(event->key.hardware_keycode);
        else if (pressed.erase(event->key.hardware_keycode) == 0)
            continue;
        g_object_unref(event->key.window);
        event->key.window = GDK_WINDOW(g_object_ref(next));
    }
}

// Every key the display sent the ended window is with the program now; they
// go on to `next`, each where it came among the others.
void SendKeysOn(GdkWindow* ended, GdkWindow* next)
{
    GdkDisplay* display = gdk_window_get_display(ended);
    // After a round trip the display has taken the window off the screen:
    // it sends it no more keys, and every key it sent it is with the
    // program.
    gdk_display_sync(display);
    const std::vector<GdkEvent*> waiting = TakeWaiting(display);
    HandKeysOver(waiting, ended, next);
    // Put back in the order they came, all of them ahead of anything the
    // display sends from now on.
    for (GdkEvent* event : waiting) {
        gdk_display_put_event(display, event);
        gdk_event_free(event);
    }
}

// The display sends the keys to `next` from now on. Asked before anything
// else reaches the display after the ended window's removal, so no key
// falls between the two; a window that is not on the screen is left alone.
void GiveKeyboard(GdkWindow* next)
{
    if (!gdk_window_is_viewable(next) || !GDK_IS_X11_WINDOW(next))
        return;
    GdkDisplay* display = gdk_window_get_display(next);
    // No sync here: a refusal (the window went meanwhile) is dropped as it
    // comes, and the request travels with the removal.
    gdk_x11_display_error_trap_push(display);
    XSetInputFocus(GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(next), RevertToParent, CurrentTime);
    gdk_x11_display_error_trap_pop_ignored(display);
}

} // namespace

TypeAhead::TypeAhead()
{
    // The class holds the signal once it has been set up.
    gpointer widgetClass = g_type_class_ref(GTK_TYPE_WIDGET);
    hideSignal_ = g_signal_lookup("hide", GTK_TYPE_WIDGET);
    hideHook_ = g_signal_add_emission_hook(hideSignal_, 0, &TypeAhead::OnHidden, this, nullptr);
    g_type_class_unref(widgetClass);
}

TypeAhead::~TypeAhead()
{
    g_signal_remove_emission_hook(hideSignal_, hideHook_);
}

// The window that gets the keyboard back as the run ends: the dialog of the
// run around it that is on the screen (a message box's parent may be the
// main window while the dialog that asked runs), else the dialog's parent.
wxWindow* TypeAhead::Taker(std::vector<Run>::reverse_iterator run)
{
    for (auto outer = std::next(run); outer != runs_.rend(); ++outer) {
        wxDialog* dialog = outer->dialog.get();
        if (dialog != nullptr && dialog->GetHandle() != nullptr &&
            gtk_widget_get_visible(dialog->GetHandle()))
            return dialog;
    }
    return run->dialog->GetParentForModalDialog();
}

int TypeAhead::Enter(wxDialog* dialog)
{
    // A run that another hook answered without showing its dialog never
    // comes to Exit; its entry goes when the dialog runs again or is gone.
    runs_.erase(
        std::remove_if(runs_.begin(), runs_.end(),
                       [dialog](const Run& run) { return run.dialog == nullptr || run.dialog == dialog; }),
        runs_.end());
    runs_.push_back(Run{dialog});
    return wxID_NONE;
}

gboolean TypeAhead::OnHidden(GSignalInvocationHint*, guint count, const GValue* params, gpointer self)
{
    if (count > 0 && G_VALUE_HOLDS(&params[0], GTK_TYPE_WIDGET))
        static_cast<TypeAhead*>(self)->Hidden(GTK_WIDGET(g_value_get_object(&params[0])));
    return TRUE; // stays for the next one
}

// The window of a running dialog has just been taken off the screen, the
// request not yet on its way to the display.
void TypeAhead::Hidden(GtkWidget* widget)
{
    const auto run = std::find_if(runs_.rbegin(), runs_.rend(), [widget](const Run& r) {
        return r.dialog != nullptr && r.dialog->GetHandle() == widget;
    });
    if (run == runs_.rend())
        return;
    wxDialog* dialog = run->dialog.get();
    GdkWindow* ended = gtk_widget_get_window(widget);
    GdkWindow* next = WindowOf(Taker(run));
    if (ended == nullptr || next == nullptr)
        return;
    // Only a dialog that has the keyboard gives it on: one left for another
    // program's window keeps out of that program's way.
    if (gtk_window_has_toplevel_focus(GTK_WINDOW(widget)))
        GiveKeyboard(next);
    // The toolkit's message box takes its window along as its run ends,
    // before Exit, and the keys the display sent it with it.
    if (dynamic_cast<wxMessageDialog*>(dialog) != nullptr) {
        SendKeysOn(ended, next);
        run->handedOver = true;
    }
}

void TypeAhead::Exit(wxDialog* dialog)
{
    const auto run =
        std::find_if(runs_.rbegin(), runs_.rend(), [dialog](const Run& r) { return r.dialog == dialog; });
    if (run == runs_.rend())
        return;
    const bool handedOver = run->handedOver;
    GdkWindow* next = WindowOf(Taker(run));
    // Entries above it are runs another hook answered without showing them.
    runs_.erase(std::prev(run.base()), runs_.end());
    if (handedOver)
        return;
    GdkWindow* ended = dialog->GetHandle() != nullptr ? gtk_widget_get_window(dialog->GetHandle()) : nullptr;
    // The keys are handed over while the dialog is still there to tell
    // them by; the caller may delete it at once.
    if (ended != nullptr && next != nullptr)
        SendKeysOn(ended, next);
}

} // namespace workbench::gui

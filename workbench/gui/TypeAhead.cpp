#include "workbench/gui/TypeAhead.h"

#include <set>
#include <vector>

#include <wx/dialog.h>

#include <gtk/gtk.h>

namespace workbench::gui {

namespace {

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

} // namespace

int TypeAhead::Enter(wxDialog*)
{
    return wxID_NONE;
}

void TypeAhead::Exit(wxDialog* dialog)
{
    wxWindow* next = dialog->GetParentForModalDialog();
    GtkWidget* endedWidget = dialog->GetHandle();
    if (next == nullptr || next->GetHandle() == nullptr || endedWidget == nullptr)
        return;
    GdkWindow* ended = gtk_widget_get_window(endedWidget);
    GdkWindow* taker = gtk_widget_get_window(next->GetHandle());
    if (ended == nullptr || taker == nullptr)
        return;
    GdkDisplay* display = gdk_window_get_display(ended);
    // After a round trip the display has taken the dialog off the screen:
    // it sends the dialog no more keys, and every key it sent it is with
    // the program. They are handed over now, while the dialog is still
    // there to tell its keys by; the caller may delete it at once.
    gdk_display_sync(display);
    const std::vector<GdkEvent*> waiting = TakeWaiting(display);
    HandKeysOver(waiting, ended, taker);
    // Put back in the order they came, all of them ahead of anything the
    // display sends from now on.
    for (GdkEvent* event : waiting) {
        gdk_display_put_event(display, event);
        gdk_event_free(event);
    }
}

} // namespace workbench::gui

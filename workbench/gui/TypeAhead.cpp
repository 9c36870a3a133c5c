#include "workbench/gui/TypeAhead.h"

#include <gtk/gtk.h>

#include <wx/dialog.h>

namespace workbench::gui {

namespace {

// GTK 3 deprecates the key snooper without a replacement: nothing else sees
// a key before the grab widget does.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
unsigned InstallSnooper(GtkKeySnoopFunc snoop, void* data)
{
    return gtk_key_snooper_install(snoop, data);
}

void RemoveSnooper(unsigned snooper)
{
    gtk_key_snooper_remove(snooper);
}
#pragma GCC diagnostic pop

} // namespace

TypeAhead::~TypeAhead()
{
    Drop();
}

void TypeAhead::KeepFrom(wxDialog* ended, wxWindow& next)
{
    Drop();
    ended_ = ended;
    next_ = &next;
    released_ = false;
    snooper_ = InstallSnooper(&TypeAhead::Snoop, this);
    ended->Bind(wxEVT_DESTROY, &TypeAhead::OnEndedDestroyed, this);
    // After a round trip every key the display gave the dialog before
    // it left the screen is with the program; the dialog goes when the
    // program is next idle, once those keys are through.
    if (GdkDisplay* display = gdk_display_get_default())
        gdk_display_sync(display);
    ended->Destroy();
}

void TypeAhead::Release()
{
    if (ended_ == nullptr)
        return;
    released_ = true;
    for (GdkEvent* event : kept_)
        Forward(event);
    kept_.clear();
}

int TypeAhead::Snoop(GtkWidget* grabWidget, GdkEventKey* event, void* self)
{
    auto* ahead = static_cast<TypeAhead*>(self);
    if (ahead->ended_ == nullptr || grabWidget != ahead->ended_->GetHandle())
        return 0;
    return ahead->Take(event) ? 1 : 0;
}

bool TypeAhead::Take(GdkEventKey* event)
{
    // The letting go of a key pressed before the OK (the OK's own Enter) is
    // the dialog's.
    if (event->type == GDK_KEY_PRESS)
        keysDown_.insert(event->hardware_keycode);
    else if (keysDown_.erase(event->hardware_keycode) == 0)
        return false;
    GdkEvent* copy = gdk_event_copy(reinterpret_cast<GdkEvent*>(event));
    if (released_)
        Forward(copy);
    else
        kept_.push_back(copy);
    return true;
}

void TypeAhead::Forward(GdkEvent* event)
{
    GdkWindow* window = next_->GetHandle() != nullptr ? gtk_widget_get_window(next_->GetHandle()) : nullptr;
    if (window != nullptr) {
        // The key comes again, behind those already in, as typed on the
        // window that has the keyboard now.
        GdkEventKey& key = event->key;
        if (key.window != nullptr)
            g_object_unref(key.window);
        key.window = static_cast<GdkWindow*>(g_object_ref(window));
        gdk_event_put(event);
    }
    gdk_event_free(event);
}

void TypeAhead::OnEndedDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    if (event.GetEventObject() == ended_)
        Drop();
}

void TypeAhead::Drop()
{
    if (ended_ != nullptr)
        ended_->Unbind(wxEVT_DESTROY, &TypeAhead::OnEndedDestroyed, this);
    if (snooper_ != 0) {
        RemoveSnooper(snooper_);
        snooper_ = 0;
    }
    for (GdkEvent* event : kept_)
        gdk_event_free(event);
    kept_.clear();
    keysDown_.clear();
    ended_ = nullptr;
    next_ = nullptr;
    released_ = false;
}

} // namespace workbench::gui

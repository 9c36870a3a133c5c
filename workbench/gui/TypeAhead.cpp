#include "workbench/gui/TypeAhead.h"

#include "platform/wx/GtkFunction.h"

#include <wx/dialog.h>

namespace workbench::gui {

namespace {

// The head of GDK's key event, field for field as the toolkit lays it out.
struct GdkKeyHead {
    int type;
    void* window;
    std::int8_t sendEvent;
    std::uint32_t time;
    unsigned state;
    unsigned keyval;
    int length;
    char* string;
    std::uint16_t hardwareKeycode;
};
constexpr int kKeyPress = 8;

using SnoopFn = int (*)(void*, void*, void*);

void* CopyEvent(void* event)
{
    static const auto copy = platform::GtkFunction<void* (*)(void*)>("gdk_event_copy");
    return copy != nullptr ? copy(event) : nullptr;
}

void FreeEvent(void* event)
{
    static const auto free = platform::GtkFunction<void (*)(void*)>("gdk_event_free");
    if (free != nullptr)
        free(event);
}

} // namespace

TypeAhead::~TypeAhead()
{
    Drop();
}

void TypeAhead::KeepFrom(wxDialog* ended, wxWindow& next)
{
    Drop();
    const auto install = platform::GtkFunction<unsigned (*)(SnoopFn, void*)>("gtk_key_snooper_install");
    const auto sync = platform::GtkFunction<void (*)(void*)>("gdk_display_sync");
    const auto display = platform::GtkFunction<void* (*)()>("gdk_display_get_default");
    if (install != nullptr && sync != nullptr && display != nullptr) {
        ended_ = ended;
        next_ = &next;
        released_ = false;
        snooper_ = install(&TypeAhead::Snoop, this);
        ended->Bind(wxEVT_DESTROY, &TypeAhead::OnEndedDestroyed, this);
        // After a round trip every key the display gave the dialog before
        // it left the screen is with the program; the dialog goes when the
        // program is next idle, once those keys are through.
        if (void* d = display())
            sync(d);
    }
    ended->Destroy();
}

void TypeAhead::Release()
{
    if (ended_ == nullptr)
        return;
    released_ = true;
    for (void* event : kept_)
        Forward(event);
    kept_.clear();
}

int TypeAhead::Snoop(void* grabWidget, void* event, void* self)
{
    auto* ahead = static_cast<TypeAhead*>(self);
    if (ahead->ended_ == nullptr || grabWidget != ahead->ended_->GetHandle())
        return 0;
    return ahead->Take(event) ? 1 : 0;
}

bool TypeAhead::Take(void* event)
{
    const auto& key = *static_cast<const GdkKeyHead*>(event);
    // The letting go of a key pressed before the OK (the OK's own Enter) is
    // the dialog's.
    if (key.type == kKeyPress)
        keysDown_.insert(key.hardwareKeycode);
    else if (keysDown_.erase(key.hardwareKeycode) == 0)
        return false;
    void* copy = CopyEvent(event);
    if (copy == nullptr)
        return false;
    if (released_)
        Forward(copy);
    else
        kept_.push_back(copy);
    return true;
}

void TypeAhead::Forward(void* event)
{
    static const auto windowOf = platform::GtkFunction<void* (*)(void*)>("gtk_widget_get_window");
    static const auto ref = platform::GtkFunction<void* (*)(void*)>("g_object_ref");
    static const auto unref = platform::GtkFunction<void (*)(void*)>("g_object_unref");
    static const auto put = platform::GtkFunction<void (*)(void*)>("gdk_event_put");
    void* window =
        next_->GetHandle() != nullptr && windowOf != nullptr ? windowOf(next_->GetHandle()) : nullptr;
    if (window != nullptr && ref != nullptr && unref != nullptr && put != nullptr) {
        // The key comes again, behind those already in, as typed on the
        // window that has the keyboard now.
        auto& key = *static_cast<GdkKeyHead*>(event);
        if (key.window != nullptr)
            unref(key.window);
        key.window = ref(window);
        put(event);
    }
    FreeEvent(event);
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
        if (const auto remove = platform::GtkFunction<void (*)(unsigned)>("gtk_key_snooper_remove"))
            remove(snooper_);
        snooper_ = 0;
    }
    for (void* event : kept_)
        FreeEvent(event);
    kept_.clear();
    keysDown_.clear();
    ended_ = nullptr;
    next_ = nullptr;
    released_ = false;
}

} // namespace workbench::gui

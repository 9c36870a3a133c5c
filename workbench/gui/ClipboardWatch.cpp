#include "workbench/gui/ClipboardWatch.h"

#include "platform/wx/GtkFunction.h"

#include <cstdint>
#include <utility>

namespace workbench::gui {

namespace {

// The CLIPBOARD selection (the one copy and paste use, and wx's clipboard)
// is predefined atom 69.
void* const kClipboardSelection = reinterpret_cast<void*>(std::uintptr_t{69});

using ClipboardGet = void* (*)(void*);
using DisplayGet = void* (*)();
using SupportsNotification = int (*)(void*);
using Handler = void (*)(void*, void*, void*);
using SignalConnect = unsigned long (*)(void*, const char*, Handler, void*, void*, int);
using SignalDisconnect = void (*)(void*, unsigned long);

} // namespace

ClipboardWatch::ClipboardWatch(std::function<void()> changed) : changed_(std::move(changed))
{
    const auto clipboardGet = platform::GtkFunction<ClipboardGet>("gtk_clipboard_get");
    const auto displayGet = platform::GtkFunction<DisplayGet>("gdk_display_get_default");
    const auto supports =
        platform::GtkFunction<SupportsNotification>("gdk_display_supports_selection_notification");
    const auto connect = platform::GtkFunction<SignalConnect>("g_signal_connect_data");
    if (clipboardGet == nullptr || displayGet == nullptr || supports == nullptr || connect == nullptr)
        return;
    void* display = displayGet();
    // Without the display's selection notification the signal never comes.
    if (display == nullptr || supports(display) == 0)
        return;
    clipboard_ = clipboardGet(kClipboardSelection);
    if (clipboard_ != nullptr)
        handler_ = connect(clipboard_, "owner-change", &ClipboardWatch::OnOwnerChange, this, nullptr, 0);
}

ClipboardWatch::~ClipboardWatch()
{
    if (handler_ == 0)
        return;
    if (const auto disconnect = platform::GtkFunction<SignalDisconnect>("g_signal_handler_disconnect"))
        disconnect(clipboard_, handler_);
}

void ClipboardWatch::OnOwnerChange(void*, void*, void* self)
{
    static_cast<ClipboardWatch*>(self)->changed_();
}

} // namespace workbench::gui

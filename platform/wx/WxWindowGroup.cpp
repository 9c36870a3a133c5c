#include "platform/wx/WxWindowGroup.h"

#include "platform/wx/GtkFunction.h"

#include <wx/window.h>

namespace platform {

void GiveOwnWindowGroup(wxWindow& popup)
{
    using GroupNew = void* (*)();
    using GroupAdd = void (*)(void* group, void* window);
    using SetTransientFor = void (*)(void* window, void* parent);
    using Unref = void (*)(void* object);
    const auto groupNew = GtkFunction<GroupNew>("gtk_window_group_new");
    const auto groupAdd = GtkFunction<GroupAdd>("gtk_window_group_add_window");
    const auto setTransientFor = GtkFunction<SetTransientFor>("gtk_window_set_transient_for");
    const auto unref = GtkFunction<Unref>("g_object_unref");
    if (groupNew == nullptr || groupAdd == nullptr || setTransientFor == nullptr || unref == nullptr ||
        popup.GetHandle() == nullptr)
        return;
    setTransientFor(popup.GetHandle(), nullptr);
    void* group = groupNew();
    groupAdd(group, popup.GetHandle());
    // The window holds the group from here.
    unref(group);
}

} // namespace platform

#include "platform/wx/WxMenuImages.h"

#include "platform/wx/GtkFunction.h"

#include <wx/menu.h>

namespace platform {

void ShowMenuImages(wxMenu& menu)
{
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (wxMenu* sub = item->GetSubMenu())
            ShowMenuImages(*sub);
#ifdef __WXGTK__
        // wxGTK makes an image item only for an item with a picture; any
        // other kind of item would refuse the call with a toolkit warning.
        using TypeOf = unsigned long (*)();
        using IsA = int (*)(void*, unsigned long);
        using AlwaysShow = void (*)(void*, int);
        static const auto imageItemType = GtkFunction<TypeOf>("gtk_image_menu_item_get_type");
        static const auto isA = GtkFunction<IsA>("g_type_check_instance_is_a");
        static const auto alwaysShow = GtkFunction<AlwaysShow>("gtk_image_menu_item_set_always_show_image");
        void* widget = item->GetMenuItem();
        if (widget == nullptr || !item->GetBitmap().IsOk() || imageItemType == nullptr || isA == nullptr ||
            alwaysShow == nullptr)
            continue;
        if (isA(widget, imageItemType()) != 0)
            alwaysShow(widget, 1);
#endif
    }
}

void ShowMenuImages(wxMenuBar& bar)
{
    for (std::size_t i = 0; i < bar.GetMenuCount(); ++i)
        ShowMenuImages(*bar.GetMenu(i));
}

} // namespace platform

#include "platform/wx/WxMenuImages.h"

#include <wx/menu.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace platform {

void ShowMenuImages(wxMenu& menu)
{
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (wxMenu* sub = item->GetSubMenu())
            ShowMenuImages(*sub);
#ifdef __WXGTK__
        // wxGTK makes an image item only for an item with a picture; any
        // other kind of item would refuse the call with a toolkit warning.
        GtkWidget* widget = item->GetMenuItem();
        if (widget == nullptr || !item->GetBitmap().IsOk())
            continue;
            // wxGTK builds its picture items as GTK 3's deprecated image items,
            // so only their own calls reach the picture.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        if (GTK_IS_IMAGE_MENU_ITEM(widget))
            gtk_image_menu_item_set_always_show_image(GTK_IMAGE_MENU_ITEM(widget), TRUE);
#pragma GCC diagnostic pop
#endif
    }
}

void ShowMenuImages(wxMenuBar& bar)
{
    for (std::size_t i = 0; i < bar.GetMenuCount(); ++i)
        ShowMenuImages(*bar.GetMenu(i));
}

} // namespace platform

#pragma once
// What the tests read of GTK widgets that wx does not wrap: the message
// box's buttons, the pop-up window of an open menu, a menu item's picture;
// and a menu opened, and an item chosen, with clicks, as a user does.
// The functions are looked up in the running process (wxGTK has loaded GTK),
// so the tests need no GTK development headers.

#include "platform/wx/GtkFunction.h"
#include "testsupport/wx/WxTestApp.h"

#include <chrono>

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

namespace testsupport {

// Where the widget is on the screen, by its allocation inside its window;
// an empty rectangle when it is not realized (or the toolkit is not GTK).
inline wxRect GtkScreenRect(void* widget)
{
    struct Allocation {
        int x, y, width, height;
    };
    using GetWindow = void* (*)(void*);
    using GetOrigin = int (*)(void*, int*, int*);
    using GetAllocation = void (*)(void*, Allocation*);
    using HasWindow = int (*)(void*);
    static const auto window = platform::GtkFunction<GetWindow>("gtk_widget_get_window");
    static const auto origin = platform::GtkFunction<GetOrigin>("gdk_window_get_origin");
    static const auto allocation = platform::GtkFunction<GetAllocation>("gtk_widget_get_allocation");
    static const auto hasWindow = platform::GtkFunction<HasWindow>("gtk_widget_get_has_window");
    if (widget == nullptr || window == nullptr || origin == nullptr || allocation == nullptr ||
        hasWindow == nullptr)
        return {};
    void* gdk = window(widget);
    if (gdk == nullptr)
        return {};
    int x = 0;
    int y = 0;
    origin(gdk, &x, &y);
    Allocation a{};
    allocation(widget, &a);
    // A widget with a window of its own is at that window's origin; one
    // without is placed inside its parent's window.
    if (hasWindow(widget) == 0) {
        x += a.x;
        y += a.y;
    }
    return {x, y, a.width, a.height};
}

// Whether the widget is mapped: shown, and its parents too.
inline bool GtkIsMapped(void* widget)
{
    using IsMapped = int (*)(void*);
    static const auto mapped = platform::GtkFunction<IsMapped>("gtk_widget_get_mapped");
    return widget != nullptr && mapped != nullptr && mapped(widget) != 0;
}

// The top-level window around the widget (the pop-up window of an open
// menu, for a menu), or null.
inline void* GtkToplevel(void* widget)
{
    using Toplevel = void* (*)(void*);
    static const auto toplevel = platform::GtkFunction<Toplevel>("gtk_widget_get_toplevel");
    return widget != nullptr && toplevel != nullptr ? toplevel(widget) : nullptr;
}

// The picture widget of a menu item made with a picture, null for any other
// item.
inline void* GtkMenuItemImage(void* item)
{
    using TypeOf = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using GetImage = void* (*)(void*);
    static const auto imageItemType = platform::GtkFunction<TypeOf>("gtk_image_menu_item_get_type");
    static const auto isA = platform::GtkFunction<IsA>("g_type_check_instance_is_a");
    static const auto image = platform::GtkFunction<GetImage>("gtk_image_menu_item_get_image");
    if (item == nullptr || imageItemType == nullptr || isA == nullptr || image == nullptr ||
        isA(item, imageItemType()) == 0)
        return nullptr;
    return image(item);
}

// Opens a menu of the window's menu bar with a click on its title, as a
// user does, and waits until its pop-up stands still on the screen: the
// pop-up's place, empty when it did not open.
inline wxRect OpenMenuWithClick(wxMenu& menu)
{
#ifdef __WXGTK__
    const wxRect title = GtkScreenRect(menu.m_owner);
    if (title.IsEmpty())
        return {};
    wxUIActionSimulator mouse;
    mouse.MouseMove(title.x + title.width / 2, title.y + title.height / 2);
    WxTestApp::Pump(std::chrono::milliseconds(50));
    mouse.MouseClick();
    void* popup = GtkToplevel(menu.m_menu);
    wxRect shown;
    const bool settled = WxTestApp::PumpUntil([&] {
        const wxRect now = GtkIsMapped(popup) ? GtkScreenRect(popup) : wxRect();
        const bool same = now == shown && !now.IsEmpty();
        shown = now;
        WxTestApp::Pump(std::chrono::milliseconds(50));
        return same;
    });
    // The items draw on the pop-up's first paint.
    WxTestApp::Pump(std::chrono::milliseconds(200));
    return settled ? shown : wxRect();
#else
    (void)menu;
    return {};
#endif
}

// Chooses an item of one of the menu bar's menus as a user does: a click
// on the menu's title, then one on the item. The item's command runs once
// the test runs the loop. False when the menu did not open.
inline bool ChooseMenuItemWithClicks(wxMenuBar& bar, int id)
{
#ifdef __WXGTK__
    wxMenu* menu = nullptr;
    wxMenuItem* item = bar.FindItem(id, &menu);
    if (item == nullptr || menu == nullptr || OpenMenuWithClick(*menu).IsEmpty())
        return false;
    const wxRect at = GtkScreenRect(item->GetMenuItem());
    if (at.IsEmpty())
        return false;
    wxUIActionSimulator mouse;
    mouse.MouseMove(at.x + at.width / 2, at.y + at.height / 2);
    WxTestApp::Pump(std::chrono::milliseconds(50));
    mouse.MouseClick();
    return true;
#else
    (void)bar;
    (void)id;
    return false;
#endif
}

// Whether the open menu shows the item's picture: its picture widget is
// mapped, and the screen shows more than one colour where it stands.
inline bool MenuItemPictureShown(const wxMenuItem& item, const wxRect& popup)
{
#ifdef __WXGTK__
    void* image = GtkMenuItemImage(item.GetMenuItem());
    if (image == nullptr || !GtkIsMapped(image))
        return false;
    const wxRect at = GtkScreenRect(image).Intersect(popup);
    if (at.width < 8 || at.height < 8)
        return false;
    const wxImage shown = WxTestApp::GrabScreen(at);
    return shown.IsOk() && !WxTestApp::IsBlank(shown);
#else
    (void)item;
    (void)popup;
    return false;
#endif
}

} // namespace testsupport

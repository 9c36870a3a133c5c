#pragma once
// What the tests read of GTK widgets that wx does not wrap: the message
// box's buttons, the pop-up window of an open menu and the item lit in it,
// a menu item's picture; and a menu opened, and an item chosen (also one of
// a sub-menu), with clicks, as a user does.

#include "testsupport/wx/WxTestApp.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

namespace testsupport {

// Where the widget is on the screen, by its allocation inside its window;
// an empty rectangle when it is not realized.
inline wxRect GtkScreenRect(GtkWidget* widget)
{
    if (widget == nullptr)
        return {};
    GdkWindow* gdk = gtk_widget_get_window(widget);
    if (gdk == nullptr)
        return {};
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gdk, &x, &y);
    GtkAllocation a{};
    gtk_widget_get_allocation(widget, &a);
    // A widget with a window of its own is at that window's origin; one
    // without is placed inside its parent's window.
    if (gtk_widget_get_has_window(widget) == FALSE) {
        x += a.x;
        y += a.y;
    }
    return {x, y, a.width, a.height};
}

// The picture of an area of the GDK window (the root window for the whole
// display) as the X server shows it now, read afresh; an invalid image when
// it cannot be read.
inline wxImage GdkPicture(GdkWindow* window, const wxRect& area)
{
    GdkPixbuf* shown = window != nullptr
                           ? gdk_pixbuf_get_from_window(window, area.x, area.y, area.width, area.height)
                           : nullptr;
    if (shown == nullptr)
        return {};
    const int width = gdk_pixbuf_get_width(shown);
    const int height = gdk_pixbuf_get_height(shown);
    const int channels = gdk_pixbuf_get_n_channels(shown);
    const int stride = gdk_pixbuf_get_rowstride(shown);
    const guchar* pixels = gdk_pixbuf_get_pixels(shown);
    wxImage picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const guchar* p = pixels + y * stride + x * channels;
            picture.SetRGB(x, y, p[0], p[1], p[2]);
        }
    }
    g_object_unref(shown);
    return picture;
}

// What the display shows in the area now, menus included, read afresh.
inline wxImage ScreenNow(const wxRect& area)
{
    return GdkPicture(gdk_get_default_root_window(), area);
}

// Whether the widget is mapped: shown, and its parents too.
inline bool GtkIsMapped(GtkWidget* widget)
{
    return widget != nullptr && gtk_widget_get_mapped(widget) != FALSE;
}

// The top-level window around the widget (the pop-up window of an open
// menu, for a menu), or null.
inline GtkWidget* GtkToplevel(GtkWidget* widget)
{
    return widget != nullptr ? gtk_widget_get_toplevel(widget) : nullptr;
}

// The picture widget of a menu item made with a picture, null for any other
// item.
inline GtkWidget* GtkMenuItemImage(GtkWidget* item)
{
    // wxGTK builds its picture items as GTK 3's deprecated image items, so
    // only their own calls reach the picture.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (item == nullptr || !GTK_IS_IMAGE_MENU_ITEM(item))
        return nullptr;
    return gtk_image_menu_item_get_image(GTK_IMAGE_MENU_ITEM(item));
#pragma GCC diagnostic pop
}

// Waits until the pop-up of the menu (of the bar, or a sub-menu) stands
// still on the screen: the pop-up's place, empty when it did not show.
inline wxRect WaitUntilMenuStands(wxMenu& menu)
{
#ifdef __WXGTK__
    GtkWidget* popup = GtkToplevel(menu.m_menu);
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
    return WaitUntilMenuStands(menu);
#else
    (void)menu;
    return {};
#endif
}

// Whether the menu's pop-up is on the screen.
inline bool MenuShown(const wxMenu& menu)
{
#ifdef __WXGTK__
    return GtkIsMapped(GtkToplevel(menu.m_menu));
#else
    (void)menu;
    return false;
#endif
}

// The item of the menu lit now, by the pointer or the keyboard; null when
// none is.
inline wxMenuItem* LitItem(const wxMenu& menu)
{
#ifdef __WXGTK__
    GtkWidget* lit =
        menu.m_menu != nullptr ? gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(menu.m_menu)) : nullptr;
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (lit != nullptr && item->GetMenuItem() == lit)
            return item;
    }
#else
    (void)menu;
#endif
    return nullptr;
}

// The items of the menu the keyboard can light, in their order: shown and
// enabled, no separator.
inline std::vector<wxMenuItem*> ItemsToLight(const wxMenu& menu)
{
    std::vector<wxMenuItem*> items;
#ifdef __WXGTK__
    for (wxMenuItem* item : menu.GetMenuItems()) {
        GtkWidget* widget = item->GetMenuItem();
        if (!item->IsSeparator() && widget != nullptr && gtk_widget_get_visible(widget) &&
            gtk_widget_is_sensitive(widget))
            items.push_back(item);
    }
#else
    (void)menu;
#endif
    return items;
}

// The menu of the bar on the screen now: its index, -1 when none is, -2
// when several are.
inline int ShownMenuOf(const wxMenuBar& bar)
{
    int shown = -1;
    for (std::size_t i = 0; i < bar.GetMenuCount(); ++i) {
        if (MenuShown(*bar.GetMenu(i)))
            shown = shown == -1 ? static_cast<int>(i) : -2;
    }
    return shown;
}

// What the menus of the bar show, for a test's messages: each menu on the
// screen by its title, with the item lit in it ("编辑 (剪切 lit)").
inline std::string ShownMenusText(const wxMenuBar& bar)
{
    std::string text;
    for (std::size_t i = 0; i < bar.GetMenuCount(); ++i) {
        const wxMenu& menu = *bar.GetMenu(i);
        if (!MenuShown(menu))
            continue;
        text += (text.empty() ? "" : ", ") + std::string(bar.GetMenuLabelText(i).utf8_str());
        const wxMenuItem* lit = LitItem(menu);
        text +=
            lit != nullptr ? " (" + std::string(lit->GetItemLabelText().utf8_str()) + " lit)" : " (none lit)";
    }
    return text.empty() ? "no menu" : text;
}

#ifdef __WXGTK__
// The pointer onto the middle of the widget, and a click there when asked.
inline void PointAtGtkWidget(GtkWidget* widget, bool click)
{
    const wxRect at = GtkScreenRect(widget);
    wxUIActionSimulator mouse;
    mouse.MouseMove(at.x + at.width / 2, at.y + at.height / 2);
    WxTestApp::Pump(std::chrono::milliseconds(50));
    if (click)
        mouse.MouseClick();
}
#endif

// Chooses an item of one of the menu bar's menus as a user does: a click
// on the menu's title, the pointer onto each sub-menu's item on the way down
// to the item (the toolkit opens a sub-menu under the pointer; a click there
// would close it again), then a click on the item. The item's command runs
// once the test runs the loop. False when a menu did not open.
inline bool ChooseMenuItemWithClicks(wxMenuBar& bar, int id)
{
#ifdef __WXGTK__
    wxMenu* menu = nullptr;
    wxMenuItem* item = bar.FindItem(id, &menu);
    if (item == nullptr || menu == nullptr)
        return false;
    std::vector<wxMenu*> chain;
    for (wxMenu* m = menu; m != nullptr; m = m->GetParent())
        chain.insert(chain.begin(), m);
    if (OpenMenuWithClick(*chain.front()).IsEmpty())
        return false;
    for (std::size_t i = 1; i < chain.size(); ++i) {
        wxMenuItem* opener = nullptr;
        for (wxMenuItem* candidate : chain[i - 1]->GetMenuItems()) {
            if (candidate->GetSubMenu() == chain[i])
                opener = candidate;
        }
        if (opener == nullptr || GtkScreenRect(opener->GetMenuItem()).IsEmpty())
            return false;
        PointAtGtkWidget(opener->GetMenuItem(), false);
        if (WaitUntilMenuStands(*chain[i]).IsEmpty())
            return false;
    }
    if (GtkScreenRect(item->GetMenuItem()).IsEmpty())
        return false;
    PointAtGtkWidget(item->GetMenuItem(), true);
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
    GtkWidget* image = GtkMenuItemImage(item.GetMenuItem());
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

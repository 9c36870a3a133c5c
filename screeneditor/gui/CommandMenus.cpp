#include "screeneditor/gui/CommandMenus.h"

#include "screeneditor/gui/VyraImages.h"

#include "platform/wx/WxMenuImages.h"
#include "platform/wx/WxMenuKeys.h"
#include "platform/wx/WxText.h"
#include "platform/wx/WxToolPrompts.h"

#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>

#include <string>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace vyra::gui {

namespace {

// wx menu identifiers stay below 0x7FFF and above wx's own.
constexpr int kWxIdOffset = 26700;
constexpr int kFirstCommand = 32768;
constexpr int kLastCommand = 57999;

constexpr Menu kTopMenus[] = {Menu::kProject,  Menu::kEdit, Menu::kScreen,
                              Menu::kElements, Menu::kView, Menu::kHelp};

wxString Wx(std::string_view gbk)
{
    return platform::GbkToWx(std::string(gbk));
}

bool OnMainToolbar(int id)
{
    for (int c : MainToolbarButtons()) {
        if (c == id)
            return true;
    }
    return false;
}

#ifdef __WXGTK__
gboolean SameClosure(GtkAccelKey*, GClosure* closure, gpointer wanted)
{
    return closure == wanted ? TRUE : FALSE;
}
#endif

// wxGTK turns the shortcut after a menu text's tab into an accelerator of
// the window, which would run the command whatever has the focus and from
// either Ctrl key. The view routes these keys itself, so the item keeps
// the shortcut's text and loses the accelerator.
void KeepShortcutTextOnly(wxMenuItem& item)
{
#ifdef __WXGTK__
    GtkWidget* widget = item.GetMenuItem();
    if (widget == nullptr)
        return;
    guint key = 0;
    auto mods = static_cast<GdkModifierType>(0);
    GList* closures = gtk_widget_list_accel_closures(widget);
    for (GList* node = closures; node != nullptr; node = node->next) {
        auto* closure = static_cast<GClosure*>(node->data);
        GtkAccelGroup* group = gtk_accel_group_from_accel_closure(closure);
        if (group == nullptr)
            continue;
        if (const GtkAccelKey* found = gtk_accel_group_find(group, &SameClosure, closure)) {
            key = found->accel_key;
            mods = found->accel_mods;
        }
        gtk_accel_group_disconnect(group, closure);
    }
    g_list_free(closures);
    if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(widget)); label != nullptr && key != 0)
        gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), key, mods);
#else
    (void)item;
#endif
}

#ifdef __WXGTK__
// The picture a greyed item shows: every dot of its own picture that is
// drawn and not white, in the colour of the greyed text; the picture's
// white insides and the rest stay the menu's own.
wxBitmap SilhouetteOf(const wxBitmap& picture, const GdkRGBA& colour)
{
    wxImage image = picture.ConvertToImage();
    if (!image.HasAlpha())
        image.InitAlpha();
    constexpr unsigned char kWhiteFrom = 0xF0;
    const auto channel = [](double c) { return static_cast<unsigned char>(c * 255.0 + 0.5); };
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const bool white = image.GetRed(x, y) >= kWhiteFrom && image.GetGreen(x, y) >= kWhiteFrom &&
                               image.GetBlue(x, y) >= kWhiteFrom;
            const bool drawn = image.GetAlpha(x, y) >= 0x80 && !white;
            image.SetRGB(x, y, channel(colour.red), channel(colour.green), channel(colour.blue));
            image.SetAlpha(x, y, drawn ? channel(colour.alpha) : 0);
        }
    }
    return wxBitmap(image);
}

// An item's picture as the item is: its own while it can be chosen, its
// silhouette while it is greyed.
struct ItemPicture {
    wxMenuItem* item;
    wxBitmap own;
    bool silhouetteShown = false;
};

void FollowGreying(GtkWidget* widget, GtkStateFlags, gpointer data)
{
    auto* picture = static_cast<ItemPicture*>(data);
    const bool greyed = gtk_widget_is_sensitive(widget) == FALSE;
    if (greyed == picture->silhouetteShown)
        return;
    picture->silhouetteShown = greyed;
    if (greyed) {
        GtkStyleContext* style = gtk_widget_get_style_context(widget);
        GdkRGBA colour{};
        gtk_style_context_get_color(style, gtk_style_context_get_state(style), &colour);
        picture->item->SetBitmap(SilhouetteOf(picture->own, colour));
    } else {
        picture->item->SetBitmap(picture->own);
    }
    // wx hands a new picture to the item's widget only when asked to.
    wxMenu* menu = picture->item->GetMenu();
    wxWindow* window =
        menu != nullptr && menu->GetWindow() != nullptr ? menu->GetWindow() : wxTheApp->GetTopWindow();
    if (window != nullptr)
        picture->item->SetupBitmaps(window);
}
#endif

// Without this GTK draws a greyed item's picture in its full colours, as
// if the command could be chosen.
void ShowSilhouetteWhenGreyed(wxMenuItem& item)
{
#ifdef __WXGTK__
    GtkWidget* widget = item.GetMenuItem();
    if (widget == nullptr || !item.GetBitmap().IsOk())
        return;
    auto* picture = new ItemPicture{&item, item.GetBitmap()};
    // The item's widget owns what its picture follows.
    g_object_set_data_full(G_OBJECT(widget), "vyra-picture", picture,
                           [](gpointer p) { delete static_cast<ItemPicture*>(p); });
    g_signal_connect(widget, "state-flags-changed", G_CALLBACK(FollowGreying), picture);
    FollowGreying(widget, GTK_STATE_FLAG_NORMAL, picture);
#else
    (void)item;
#endif
}

void Append(wxMenu& menu, const CommandInfo& c)
{
    const wxItemKind kind = c.mark == Mark::kNone ? wxITEM_NORMAL : wxITEM_CHECK;
    auto* item = new wxMenuItem(&menu, CommandMenus::ToWxId(c.id), Wx(c.item), Wx(PromptOf(c)), kind);
    // The menus show the main toolbar's pictures beside their commands.
    const bool picture = kind == wxITEM_NORMAL && OnMainToolbar(c.id);
    if (picture)
        item->SetBitmap(CommandPicture(c.id));
    menu.Append(item);
    if (picture)
        ShowSilhouetteWhenGreyed(*item);
    if (ShortcutShownOnly(c))
        KeepShortcutTextOnly(*item);
}

void AppendMenu(wxMenu& menu, Menu which)
{
    for (const CommandInfo& c : AllCommands()) {
        if (c.menu == which)
            Append(menu, c);
    }
}

void AppendArrangeAndAlign(wxMenu& menu)
{
    for (Menu sub : {Menu::kArrange, Menu::kAlign}) {
        auto* m = new wxMenu;
        AppendMenu(*m, sub);
        menu.AppendSubMenu(m, Wx(MenuTitle(sub)));
    }
}

} // namespace

int CommandMenus::ToWxId(int command)
{
    return command - kWxIdOffset;
}

int CommandMenus::ToCommand(int wxId)
{
    return wxId + kWxIdOffset;
}

int CommandMenus::FirstWxId()
{
    return ToWxId(kFirstCommand);
}

int CommandMenus::LastWxId()
{
    return ToWxId(kLastCommand);
}

wxMenuBar* CommandMenus::MakeMenuBar(wxMenu*& recent)
{
    auto* bar = new wxMenuBar;
    for (Menu top : kTopMenus) {
        auto* menu = new wxMenu;
        for (const CommandInfo& c : AllCommands()) {
            if (c.menu == top) {
                Append(*menu, c);
            } else if (top == Menu::kProject && c.menu == Menu::kRecent && recent == nullptr) {
                // The recent projects follow the settings dialogs.
                recent = new wxMenu;
                AppendMenu(*recent, Menu::kRecent);
                menu->AppendSubMenu(recent, Wx(MenuTitle(Menu::kRecent)));
            }
        }
        bar->Append(menu, Wx(MenuTitle(top)));
        if (top == Menu::kElements) {
            auto* settings = new wxMenu;
            AppendArrangeAndAlign(*settings);
            bar->Append(settings, Wx(ElementSettingsTitle()));
        }
    }
    platform::ShowMenuImages(*bar);
    platform::KeepKeysInOpenMenus(*bar);
    return bar;
}

std::unique_ptr<wxMenu> CommandMenus::MakeElementMenu()
{
    auto menu = std::make_unique<wxMenu>();
    AppendMenu(*menu, Menu::kEdit);
    AppendMenu(*menu, Menu::kContext);
    AppendArrangeAndAlign(*menu);
    platform::ShowMenuImages(*menu);
    platform::KeepKeysInOpenMenus(*menu);
    return menu;
}

std::unique_ptr<wxMenu> CommandMenus::MakeScreenMenu()
{
    // The list's own menu names the commands without mnemonics.
    auto menu = std::make_unique<wxMenu>();
    for (const CommandInfo& c : AllCommands()) {
        if (c.menu == Menu::kScreen)
            menu->Append(ToWxId(c.id), Wx(PlainLabelOf(c)), Wx(PromptOf(c)));
    }
    return menu;
}

wxAuiToolBar* CommandMenus::MakeToolbar(wxFrame& frame, std::span<const int> buttons)
{
    const long style = wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_HORIZONTAL;
    auto* bar = new wxAuiToolBar(&frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    // A bar for the mouse: it shows no sign of the keyboard and takes no
    // keys, so the keyboard never stops on it.
    bar->SetCanFocus(false);
    bar->SetToolBitmapSize(wxSize(16, 16));
    for (int id : buttons) {
        if (id == 0) {
            bar->AddSeparator();
            continue;
        }
        const CommandInfo& c = *FindCommand(id);
        const wxItemKind kind = c.mark == Mark::kNone ? wxITEM_NORMAL : wxITEM_CHECK;
        bar->AddTool(ToWxId(id), wxEmptyString, CommandPicture(id), wxNullBitmap, kind, Wx(ToolTipOf(c)),
                     Wx(PromptOf(c)), nullptr);
    }
    bar->Realize();
    // The fly-by prompt: the button under the pointer tells the status bar.
    platform::ShowToolPrompts(*bar, frame);
    return bar;
}

} // namespace vyra::gui

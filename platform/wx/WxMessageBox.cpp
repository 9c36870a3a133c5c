#include "platform/wx/WxMessageBox.h"

#include "platform/wx/WxText.h"

#include <wx/msgdlg.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace platform {

#ifdef __WXGTK__
namespace {

// The picture of a box's kind, from the desktop's icon theme.
const char* IconNameOf(GtkMessageType type)
{
    switch (type) {
    case GTK_MESSAGE_INFO:
        return "dialog-information";
    case GTK_MESSAGE_WARNING:
        return "dialog-warning";
    case GTK_MESSAGE_QUESTION:
        return "dialog-question";
    case GTK_MESSAGE_ERROR:
        return "dialog-error";
    default:
        return nullptr;
    }
}

// As a message box is realized, on its way to the screen: the picture is in
// place before the box takes its size and is mapped, so it comes up whole.
gboolean OnRealized(GSignalInvocationHint*, guint count, const GValue* params, gpointer)
{
    if (count == 0 || !G_VALUE_HOLDS_OBJECT(&params[0]))
        return TRUE;
    GObject* object = G_OBJECT(g_value_get_object(&params[0]));
    if (!GTK_IS_MESSAGE_DIALOG(object))
        return TRUE;
    GtkMessageType type = GTK_MESSAGE_OTHER;
    g_object_get(object, "message-type", &type, nullptr);
    const char* name = IconNameOf(type);
    if (name == nullptr)
        return TRUE; // no kind, or its picture is already there
    GtkWidget* image = gtk_image_new_from_icon_name(name, GTK_ICON_SIZE_DIALOG);
    gtk_widget_show(image);
    // GTK 3 keeps this call, deprecated, as the one way to give a message
    // box its picture; the box's kind then reads "other", so a box realized
    // again is not given a second one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(object), image);
#pragma GCC diagnostic pop
    return TRUE; // stays for the next box
}

} // namespace

void ShowMessageBoxIcons()
{
    static const bool hooked = [] {
        const guint realize = g_signal_lookup("realize", GTK_TYPE_WIDGET);
        return realize != 0 && g_signal_add_emission_hook(realize, 0, &OnRealized, nullptr, nullptr) != 0;
    }();
    (void)hooked;
}
#else
void ShowMessageBoxIcons()
{}
#endif

int ShowMessageBox(wxWindow* parent, const std::string& gbkText, const std::string& gbkCaption, long style)
{
    ShowMessageBoxIcons();
    return wxMessageBox(GbkToWx(gbkText), GbkToWx(gbkCaption), style, parent);
}

} // namespace platform

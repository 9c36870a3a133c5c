#include "screeneditor/gui/CompactControls.h"

#include <gtk/gtk.h>

#include <wx/window.h>

#include <cstring>

namespace vyra::gui {

namespace {

// Text keeps two pixels from an entry's frame; the indicator of a radio or
// check box keeps the size of the small font.
constexpr const char* kRule =
    "entry { padding: 0 2px; min-height: 0; }"
    "button { padding: 0 2px; min-height: 0; min-width: 0; }"
    "combobox box, combobox cellview { padding: 0; min-height: 0; }"
    "checkbutton, radiobutton { padding: 0; min-height: 0; }"
    "check, radio { min-width: 10px; min-height: 10px; margin: 0 3px 0 0; padding: 0; }";

// Above the theme and the application's own settings.
constexpr unsigned kPriority = 800;

GtkCssProvider* Provider()
{
    static GtkCssProvider* provider = [] {
        GtkCssProvider* p = gtk_css_provider_new();
        GError* error = nullptr;
        gtk_css_provider_load_from_data(p, kRule, static_cast<gssize>(std::strlen(kRule)), &error);
        g_clear_error(&error);
        return p;
    }();
    return provider;
}

void AddTo(GtkWidget* widget, gpointer)
{
    if (widget == nullptr)
        return;
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(Provider()),
                                   kPriority);
    // A caption longer than its box is cut with an ellipsis instead of
    // asking for more width than the box has.
    if (GTK_IS_LABEL(widget))
        gtk_label_set_ellipsize(GTK_LABEL(widget), PANGO_ELLIPSIZE_END);
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), &AddTo, nullptr);
}

} // namespace

void CompactControls::Apply(wxWindow& control)
{
#ifdef __WXGTK__
    AddTo(control.GetHandle(), nullptr);
#else
    (void)control;
#endif
}

void CompactControls::ApplyToChildren(wxWindow& dialog)
{
    for (wxWindow* child : dialog.GetChildren())
        Apply(*child);
}

} // namespace vyra::gui

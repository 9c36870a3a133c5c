#include "platform/wx/WxOneLineFields.h"

#include <wx/textctrl.h>

#include <algorithm>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace platform {

#ifdef __WXGTK__
namespace {

// GTK's one-line entry keeps a paste's line ends unless it is told
// otherwise; every entry is told so as it is realized, before it can be
// pasted into.
gboolean OnRealize(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count > 0) {
        auto* widget = static_cast<GObject*>(g_value_get_object(&values[0]));
        if (GTK_IS_ENTRY(widget))
            g_object_set(widget, "truncate-multiline", TRUE, nullptr);
    }
    return TRUE; // the hook stays for the next one
}

} // namespace
#endif

void OneLineFieldsPasteTheirFirstLine()
{
#ifdef __WXGTK__
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The signal is known once the widget class is.
    gpointer widgetClass = g_type_class_ref(GTK_TYPE_WIDGET);
    g_signal_add_emission_hook(g_signal_lookup("realize", GTK_TYPE_WIDGET), 0, &OnRealize, nullptr, nullptr);
    g_type_class_unref(widgetClass);
#endif
}

void TakeBackRefusedText(wxTextCtrl& field, const wxString& kept)
{
    const long keptLength = static_cast<long>(kept.length());
    const long added = std::max(static_cast<long>(field.GetValue().length()) - keptLength, 1L);
    const long caret = std::clamp(field.GetInsertionPoint() - added, 0L, keptLength);
    field.ChangeValue(kept);
    field.SetInsertionPoint(caret);
}

} // namespace platform

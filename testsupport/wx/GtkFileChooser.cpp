#include "testsupport/wx/GtkFileChooser.h"

#include "testsupport/wx/WxTestApp.h"
#include "testsupport/wx/XKeyboard.h"

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <algorithm>
#include <chrono>
#include <set>

namespace {

// The file chooser of the dialog's widget, cast outside the namespace below,
// whose class of the same name would stand in for GTK's type.
GtkFileChooser* ChooserOf(GtkWidget* dialog)
{
    return GTK_FILE_CHOOSER(dialog);
}

} // namespace

namespace testsupport {

namespace {

// The dialog's file list: its one tree view.
GtkTreeView* FindTreeView(GtkWidget* widget)
{
    if (G_OBJECT_TYPE(widget) == GTK_TYPE_TREE_VIEW)
        return GTK_TREE_VIEW(widget);
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GtkTreeView* found = nullptr;
    GList* list = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* item = list; item != nullptr && found == nullptr; item = item->next)
        found = FindTreeView(static_cast<GtkWidget*>(item->data));
    g_list_free(list);
    return found;
}

} // namespace

void GtkFileChooser::WhenRunning(wxDialog& dialog, std::function<void()> work)
{
    // A file dialog calls the modal hooks twice, from its own ShowModal
    // and from the dialog's: the second call finds the work begun.
    static std::set<const wxDialog*> begun;
    auto* timer = new wxTimer;
    timer->Bind(wxEVT_TIMER,
                [timer, ref = wxWeakRef<wxDialog>(&dialog), work = std::move(work)](wxTimerEvent&) {
                    if (ref && !ref->IsModal())
                        return;
                    timer->Stop();
                    // Not from inside its own event: deleted once the loop is idle.
                    wxTheApp->ScheduleForDestruction(timer);
                    if (!ref || begun.count(ref.get()) != 0)
                        return;
                    // The timer, and this handler with it, may go while the work runs
                    // the loop.
                    const std::function<void()> run = work;
                    const wxDialog* key = ref.get();
                    begun.insert(key);
                    run();
                    begun.erase(key);
                });
    timer->Start(20);
}

std::vector<std::string> GtkFileChooser::Listed(wxWindow& dialog)
{
    std::vector<std::string> names;
    GtkTreeView* view = FindTreeView(dialog.GetHandle());
    GtkTreeModel* model = view != nullptr ? gtk_tree_view_get_model(view) : nullptr;
    if (model == nullptr)
        return names;
    // The name shown is the model's first text column.
    const int columns = gtk_tree_model_get_n_columns(model);
    int nameColumn = 0;
    while (nameColumn < columns && gtk_tree_model_get_column_type(model, nameColumn) != G_TYPE_STRING)
        ++nameColumn;
    if (nameColumn == columns)
        return names;
    GtkTreeIter iter{};
    for (gboolean more = gtk_tree_model_get_iter_first(model, &iter); more != FALSE;
         more = gtk_tree_model_iter_next(model, &iter)) {
        GValue v{};
        gtk_tree_model_get_value(model, &iter, nameColumn, &v);
        if (const char* name = g_value_get_string(&v))
            names.emplace_back(name);
        g_value_unset(&v);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string GtkFileChooser::TypedName(wxWindow& dialog)
{
    char* name = gtk_file_chooser_get_current_name(ChooserOf(dialog.GetHandle()));
    std::string text = name != nullptr ? name : "";
    g_free(name);
    return text;
}

std::string GtkFileChooser::Screenshot(wxWindow& dialog, const std::string& name)
{
    GdkWindow* gdk = gtk_widget_get_window(dialog.GetHandle());
    if (gdk == nullptr)
        return {};
    // What the display shows has come: the window painted.
    WxTestApp::DispatchDisplayEvents();
    WxTestApp::Pump(std::chrono::milliseconds(200));
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gdk, &x, &y);
    wxBitmap picture(gdk_window_get_width(gdk), gdk_window_get_height(gdk));
    wxMemoryDC memory(picture);
    wxScreenDC screen;
    memory.Blit(0, 0, picture.GetWidth(), picture.GetHeight(), &screen, x, y);
    memory.SelectObject(wxNullBitmap);
    return WxTestApp::SaveImage(picture.ConvertToImage(), name);
}

bool GtkFileChooser::TypeName(wxWindow& dialog, XKeyboard& keyboard, const std::string& name)
{
    // The keys go where the keyboard is: the dialog must have it first.
    if (!WxTestApp::PumpUntil([&] { return gtk_window_is_active(GTK_WINDOW(dialog.GetHandle())) != FALSE; }))
        return false;
    keyboard.Press(XKeyboard::kControlL);
    keyboard.Tap('a');
    keyboard.Release(XKeyboard::kControlL);
    for (const char c : name)
        keyboard.Tap(c);
    return WxTestApp::PumpUntil([&] { return TypedName(dialog) == name; });
}

} // namespace testsupport

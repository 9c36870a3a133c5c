#include "testsupport/wx/GtkFileChooser.h"

#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/WxTestApp.h"
#include "testsupport/wx/XKeyboard.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <wx/app.h>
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

// Outside namespace testsupport, where GtkFileChooser is GTK's own.
std::string CurrentFolder(GtkWidget* chooser)
{
    gchar* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser));
    std::string path = folder != nullptr ? folder : "";
    g_free(folder);
    return path;
}

// Waits until the window stands on the screen (a window manager maps it a
// moment after the toolkit shows it), has it draw itself anew and waits
// until it begins to: until then the screen keeps what lay there before.
bool DrawAnew(GtkWidget* window)
{
    if (!testsupport::WxTestApp::PumpUntil([window] {
            GdkWindow* gdk = gtk_widget_get_window(window);
            return gdk != nullptr && gdk_window_is_viewable(gdk) != 0;
        }))
        return false;
    bool drawing = false;
    const gulong handler =
        g_signal_connect(window, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer data) {
                             *static_cast<bool*>(data) = true;
                             return FALSE;
                         }),
                         &drawing);
    gtk_widget_queue_draw(window);
    const bool drawn = testsupport::WxTestApp::PumpUntil([&] { return drawing; });
    g_signal_handler_disconnect(window, handler);
    return drawn;
}

bool IsSaveDialog(GtkWidget* chooser)
{
    return gtk_file_chooser_get_action(GTK_FILE_CHOOSER(chooser)) == GTK_FILE_CHOOSER_ACTION_SAVE;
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
                    wxWeakRef<wxDialog> shown = ref;
                    const wxDialog* key = ref.get();
                    begun.insert(key);
                    run();
                    // The work's last key may not have been handled yet, and the
                    // second call must not begin the work again on the dialog still
                    // up. A work that left it up (a check failed) has it ended, so
                    // that the run goes on.
                    if (!WxTestApp::PumpUntil([&] { return !shown || !shown->IsModal(); })) {
                        ADD_FAILURE() << "the file dialog was left open";
                        shown->EndModal(wxID_CANCEL);
                    }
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
    // What the display shows has come: the window painted.
    if (!DrawAnew(dialog.GetHandle()))
        return {};
    WxTestApp::DispatchDisplayEvents();
    WxTestApp::Pump(std::chrono::milliseconds(200));
    // Read from the dialog's own window: the screen's picture of it, as a
    // person sees it.
    GdkWindow* gdk = gtk_widget_get_window(dialog.GetHandle());
    if (gdk == nullptr)
        return {};
    const wxImage picture =
        GdkPicture(gdk, wxRect(0, 0, gdk_window_get_width(gdk), gdk_window_get_height(gdk)));
    if (!picture.IsOk())
        return {};
    EXPECT_FALSE(WxTestApp::IsBlank(picture)) << name;
    return WxTestApp::SaveImage(picture, name);
}

bool GtkFileChooser::TypeName(wxWindow& dialog, XKeyboard& keyboard, const std::string& name)
{
    // The keys go where the keyboard is: the dialog must have it first.
    if (!WxTestApp::PumpUntil([&] { return gtk_window_is_active(GTK_WINDOW(dialog.GetHandle())) != FALSE; }))
        return false;
    keyboard.Press(XKeyboard::kControlL);
    keyboard.Tap('a');
    keyboard.Release(XKeyboard::kControlL);
    if (!keyboard.Type(name))
        return false;
    const bool typed = WxTestApp::PumpUntil([&] { return TypedName(dialog) == name; });
    keyboard.ReturnSpareKeys();
    return typed;
}

bool GtkFileChooser::TypeAsItOpens(wxWindow& dialog, XKeyboard& keyboard, const std::string& name)
{
    // The keys go where the keyboard is: the dialog's name box must have it.
    GtkWindow* window = GTK_WINDOW(dialog.GetHandle());
    if (!WxTestApp::PumpUntil([&] {
            GtkWidget* focus = gtk_window_get_focus(window);
            return gtk_window_is_active(window) != FALSE && focus != nullptr && GTK_IS_ENTRY(focus);
        }))
        return false;
    if (!keyboard.Type(name))
        return false;
    const bool typed =
        WxTestApp::PumpUntil([&] { return TypedName(dialog).find(name) != std::string::npos; });
    keyboard.ReturnSpareKeys();
    return typed;
}

bool GtkFileChooser::HasKeyboard(wxWindow& dialog)
{
    return gtk_window_is_active(GTK_WINDOW(dialog.GetHandle())) != 0;
}

std::string GtkFileChooser::ShownFolder(wxWindow& dialog)
{
    std::string folder;
    WxTestApp::PumpUntil([&] {
        folder = CurrentFolder(dialog.GetHandle());
        return !folder.empty();
    });
    return folder;
}

bool GtkFileChooser::TypeLocation(wxWindow& dialog, XKeyboard& keyboard, const std::string& path)
{
    GtkWindow* window = GTK_WINDOW(dialog.GetHandle());
    const auto locationBox = [window]() -> GtkEntry* {
        GtkWidget* focus = gtk_window_get_focus(window);
        return focus != nullptr && GTK_IS_ENTRY(focus) ? GTK_ENTRY(focus) : nullptr;
    };
    // The keys go where the keyboard is: the dialog must have it first.
    if (!WxTestApp::PumpUntil([&] { return HasKeyboard(dialog); }))
        return false;
    keyboard.Press(XKeyboard::kControlL);
    keyboard.Tap('l');
    keyboard.Release(XKeyboard::kControlL);
    if (!WxTestApp::PumpUntil([&] { return locationBox() != nullptr; }))
        return false;
    // The dialog takes up a typed location a moment after the last key,
    // telling so with a selection change; Enter before that goes nowhere.
    // The text the box held at the last change is kept.
    struct Seen {
        GtkEntry* box;
        std::string text;
    } seen{locationBox(), {}};
    const gulong handler =
        g_signal_connect(window, "selection-changed", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                             auto* s = static_cast<Seen*>(data);
                             s->text = gtk_entry_get_text(s->box);
                         }),
                         &seen);
    keyboard.Press(XKeyboard::kControlL);
    keyboard.Tap('a');
    keyboard.Release(XKeyboard::kControlL);
    const bool taken = keyboard.Type(path) && WxTestApp::PumpUntil([&] { return seen.text == path; });
    keyboard.ReturnSpareKeys();
    g_signal_handler_disconnect(window, handler);
    return taken;
}

bool GtkFileChooser::Accept(wxWindow& dialog, XKeyboard& keyboard, const std::string& path)
{
    const bool typed = IsSaveDialog(dialog.GetHandle()) ? TypeName(dialog, keyboard, path)
                                                        : TypeLocation(dialog, keyboard, path);
    if (typed)
        keyboard.TapKey(XKeyboard::kReturn);
    return typed;
}

bool GtkFileChooser::Leave(wxWindow& dialog, XKeyboard& keyboard)
{
    if (!WxTestApp::PumpUntil([&] { return HasKeyboard(dialog); }))
        return false;
    keyboard.TapKey(XKeyboard::kEscape);
    return true;
}

} // namespace testsupport

#pragma once
// Keys a quick typist sends on as a modal dialog ends. The display hands
// each key to the window that has the keyboard when it is typed: keys typed
// before the dialog took its OK, or before it left the screen, are the
// dialog's, and a dialog deleted at once takes them along. Once registered,
// the end of every modal run (a message box's too) hands those keys to the
// window that gets the keyboard back (the dialog's parent: the main window
// with its program view, or the dialog that ran it), each in its place
// among the keys typed after it, so that they reach the window that takes
// the keyboard in the order typed, none lost and none twice.
//
// A window manager gives the keyboard back only once it has seen the
// dialog go, and the keys typed meanwhile go to its own windows. So the
// dialog that has the keyboard as it leaves the screen gives it straight
// to the window after it.

#include <wx/modalhook.h>
#include <wx/weakref.h>

#include <vector>

#include <glib-object.h>

class wxDialog;
class wxWindow;
typedef struct _GtkWidget GtkWidget;

namespace workbench::gui {

class TypeAhead : public wxModalDialogHook {
public:
    TypeAhead();
    ~TypeAhead() override;
    TypeAhead(const TypeAhead&) = delete;
    TypeAhead& operator=(const TypeAhead&) = delete;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    static gboolean OnHidden(GSignalInvocationHint* hint, guint count, const GValue* params, gpointer self);
    void Hidden(GtkWidget* widget);

    struct Run {
        wxWeakRef<wxDialog> dialog;
        bool handedOver = false; // its keys went on as its window left
    };
    wxWindow* Taker(std::vector<Run>::reverse_iterator run);

    // The modal runs going on, the innermost last.
    std::vector<Run> runs_;
    guint hideSignal_ = 0;
    gulong hideHook_ = 0;
};

} // namespace workbench::gui

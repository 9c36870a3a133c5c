#pragma once
// Keys a quick typist sends on after a dialog's OK. The display hands each
// key to the window that had the keyboard when it was typed: keys typed
// before the dialog took its OK, or before it left the screen, go to the
// dialog, and a dialog deleted at once takes them along. The dialog is kept
// here until those keys have come in; they are held and handed, in the order
// typed, to the window that takes the keyboard after the dialog (a new
// project's view) once it has taken it.

#include <cstdint>
#include <deque>
#include <set>

class wxDialog;
class wxWindow;
class wxWindowDestroyEvent;
// Declared as GTK declares them; its headers stay in the .cpp.
typedef struct _GtkWidget GtkWidget;
typedef struct _GdkEventKey GdkEventKey;
typedef union _GdkEvent GdkEvent;

namespace workbench::gui {

class TypeAhead {
public:
    TypeAhead() = default;
    ~TypeAhead();
    TypeAhead(const TypeAhead&) = delete;
    TypeAhead& operator=(const TypeAhead&) = delete;

    // `ended` (made with new, its modal run over) goes: the keys the display
    // still sends it are kept for the top-level window `next`, and it is
    // deleted once they are in. A dialog kept before is let go first.
    void KeepFrom(wxDialog* ended, wxWindow& next);
    // The window the keys are for has the keyboard: the kept keys go to it,
    // and those still to come from the dialog go at once.
    void Release();

private:
    static int Snoop(GtkWidget* grabWidget, GdkEventKey* event, void* self);
    bool Take(GdkEventKey* event);
    void Forward(GdkEvent* event);
    void OnEndedDestroyed(wxWindowDestroyEvent& event);
    void Drop();

    wxDialog* ended_ = nullptr;
    wxWindow* next_ = nullptr;
    bool released_ = false;
    unsigned snooper_ = 0;
    std::deque<GdkEvent*> kept_;       // copies of the toolkit's key events
    std::set<std::uint16_t> keysDown_; // pressed after the OK, not let go yet
};

} // namespace workbench::gui

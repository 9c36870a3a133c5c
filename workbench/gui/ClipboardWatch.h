#pragma once
// Tells the main window whenever the desktop clipboard gets a new owner: any
// program, Ladix included, copied something. The toolkit reports it as the
// clipboard's owner-change signal on the GUI thread's main loop, so the
// paste state is recomputed on each change and never polled.

#include <functional>

// Declared as GTK declares them; its headers stay in the .cpp.
typedef struct _GtkClipboard GtkClipboard;
typedef struct _GdkEventOwnerChange GdkEventOwnerChange;

namespace workbench::gui {

class ClipboardWatch {
public:
    // changed runs on the GUI thread, inside the toolkit's signal: it should
    // only schedule its work (CallAfter).
    explicit ClipboardWatch(std::function<void()> changed);
    ~ClipboardWatch();
    ClipboardWatch(const ClipboardWatch&) = delete;
    ClipboardWatch& operator=(const ClipboardWatch&) = delete;

    // False when the display cannot report clipboard changes.
    bool IsWatching() const { return handler_ != 0; }

private:
    static void OnOwnerChange(GtkClipboard* clipboard, GdkEventOwnerChange* event, void* self);

    std::function<void()> changed_;
    GtkClipboard* clipboard_ = nullptr;
    unsigned long handler_ = 0;
};

} // namespace workbench::gui

#pragma once
// Tells the main window whenever the desktop clipboard gets a new owner: any
// program, Ladix included, copied something. The toolkit reports it as the
// clipboard's owner-change signal on the GUI thread's main loop, so the
// paste state is recomputed on each change and never polled.

#include <functional>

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
    static void OnOwnerChange(void* clipboard, void* event, void* self);

    std::function<void()> changed_;
    void* clipboard_ = nullptr;
    unsigned long handler_ = 0;
};

} // namespace workbench::gui

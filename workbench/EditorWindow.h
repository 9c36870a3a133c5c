#pragma once
// What an editor object asks of the window that shows it: the client size,
// the scroll bars to show, and a back buffer of the size its layout needs.
// The wx views implement it; tests record the calls. Everything else an
// editor needs of the windows (message boxes, dialogs) goes through
// WorkbenchHost, and repaints through the document's repaint flags, which
// the views' paint timers take.

#include <cstdint>

namespace workbench {

enum class ScrollBarKind : std::uint8_t {
    kHorizontal,
    kVertical,
};

// What a scroll bar event asks for; the window translates its own events.
enum class ScrollCode : std::uint8_t {
    kLineUp, // or left
    kLineDown,
    kPageUp,
    kPageDown,
    kThumbTrack, // the thumb is dragged: the event carries its position
    kThumbRelease,
    kTop, // or the left end
    kBottom,
};

// A scroll bar in pixels: the thumb's position and size, the whole range.
struct ScrollBar {
    int position = 0;
    int thumb = 1;
    int range = 0;
    // The last position the thumb can take.
    int MaxPosition() const { return range > thumb ? range - thumb : 0; }
    bool operator==(const ScrollBar&) const = default;
};

struct ClientSize {
    int width = 0;
    int height = 0;
    bool operator==(const ClientSize&) const = default;
};

class EditorWindow {
public:
    virtual ~EditorWindow() = default;

    // The client area now: an editor asks it whenever it lays out.
    virtual ClientSize ClientArea() const = 0;
    virtual void ShowScrollBar(ScrollBarKind kind, const ScrollBar& bar) = 0;
    // The surface the next paints draw into: at least 1 x 1, kept when its
    // size does not change.
    virtual void SizeBackBuffer(int width, int height) = 0;
};

} // namespace workbench

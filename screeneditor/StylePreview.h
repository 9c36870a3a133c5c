#pragma once
// The preview pane of the style dialogs: 120 x 120 pixels, one pixel per
// dot. A picture that does not fit is never scaled down; the user drags it
// inside the pane with the left button instead, along the directions in
// which it does not fit.

#include "screeneditor/StyleEntry.h"

#include <string_view>

namespace vyra {

class StylePreview {
public:
    static constexpr int kPaneSize = 120;

    // Which directions the picture can be dragged in.
    enum class ScrollMode : int {
        kFits = 0,       // smaller than the pane both ways: centred
        kVertical = 1,   // only the height does not fit
        kHorizontal = 2, // only the width does not fit
        kBoth = 3        // neither fits
    };
    enum class Dot : int {
        kNone,  // no picture there: the pane's background shows
        kDark,  // a 0 bit
        kBright // a 1 bit
    };

    // The pane's top-left corner in the owner's client area; the mouse
    // arrives in those coordinates.
    StylePreview(int paneLeft, int paneTop);

    int PaneLeft() const { return left_; }
    int PaneTop() const { return top_; }
    // Shows a style entry text; a text that does not decode clears the pane
    // and answers false.
    bool ShowEntry(std::string_view entry);
    void Show(StyleEntry picture);
    void Clear();

    bool Present() const { return present_; }
    const StyleEntry& Picture() const { return picture_; }
    ScrollMode Mode() const { return mode_; }
    // First picture column and row (counted from the top) shown in the pane.
    int OffsetX() const { return offsetX_; }
    int OffsetY() const { return offsetY_; }
    // Where in the pane the shown part of the picture starts.
    int LeftEdge() const;
    int TopEdge() const;
    // What pane pixel (x, y) shows.
    Dot DotAt(int x, int y) const;

    // Left button pressed at (x, y): true when a drag starts, for which the
    // owner captures the mouse.
    bool LeftDown(int x, int y);
    // Mouse moved to (x, y): true when the offsets changed and the pane must
    // be drawn again.
    bool MouseMove(int x, int y);
    // Left button released or the capture lost: true when a drag ended, for
    // which the owner releases the mouse.
    bool LeftUp();
    bool Dragging() const { return dragging_; }

private:
    static ScrollMode ModeOf(int width, int height);
    bool Contains(int x, int y) const;

    int left_;
    int top_;
    StyleEntry picture_;
    bool present_ = false;
    ScrollMode mode_ = ScrollMode::kFits;
    int offsetX_ = 0;
    int offsetY_ = 0;
    bool dragging_ = false;
    int startMouseX_ = 0;
    int startMouseY_ = 0;
    int startOffsetX_ = 0;
    int startOffsetY_ = 0;
};

} // namespace vyra

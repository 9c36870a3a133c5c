#pragma once
// Where a small input dialog opens beside the cursor of a program view: the
// view's window on the screen, the cursor row's bottom inside it and the
// row's height. The dialogs open just below the cursor row, above it when
// they would pass the view's bottom, and are pulled back onto the screen.

#include "workbench/ScreenRect.h"

namespace workbench {

struct DialogPosition {
    int x = 0;
    int y = 0;
    bool operator==(const DialogPosition&) const = default;
};

struct DialogAnchor {
    int left = 0; // the view's window on the screen
    int top = 0;
    int right = 0;
    int bottom = 0;
    int x = 0; // the cursor inside the view: x of its cell, y of its bottom
    int y = 0;
    int rowHeight = 0;

    // The instruction-list input dialog of width w, height h on a screen of
    // screenW x screenH: it keeps to the view's left edge.
    DialogPosition PlaceInput(int w, int h, int screenW, int screenH) const;
    // The comment input dialog: it starts at the cursor cell's x.
    DialogPosition PlaceComment(int w, int h, int screenW, int screenH) const;
};

// A window of w x h shown beside a running input dialog without covering
// `area` (the dialog with its typing assistant's popups): just below the
// area at its left edge, above it when below would pass the screen's
// bottom, and pulled onto the screen.
DialogPosition PlaceClearOf(const ScreenRect& area, int w, int h, int screenW, int screenH);

} // namespace workbench

#pragma once
// Where a window's scroll bars stand, and what a click in their trough does.

class wxWindow;

namespace platform {

// The window's scroll bars stand beside its content, in room of their own,
// instead of lying over it as the toolkit's overlay indicators do: wx counts
// an overlay bar's width out of the client area all the same, so content
// sized to fill the client area (a grid's columns) stopped that far short of
// the window's edge, a strip of nothing beside it.
void ScrollBarsBesideTheContent(wxWindow& window);

// A click in the trough of the window's scroll bars, beside the thumb,
// pages the window towards the pointer: the window gets the page scroll
// event (wxEVT_SCROLLWIN_PAGEUP or PAGEDOWN) a page key would give it. The
// toolkit would move the thumb under the pointer instead, or by the bar's
// page size, clamped at the end and in animated steps, and wx takes such a
// move for a drag of the thumb: a view that rounds a thumb's place down to
// whole cells or columns moved nothing near the end of the bar. The window
// must have scroll bars of its own.
void PageOnTroughClicks(wxWindow& window);

} // namespace platform

#pragma once
// Where a window's scroll bars stand.

class wxWindow;

namespace platform {

// The window's scroll bars stand beside its content, in room of their own,
// instead of lying over it as the toolkit's overlay indicators do: wx counts
// an overlay bar's width out of the client area all the same, so content
// sized to fill the client area (a grid's columns) stopped that far short of
// the window's edge, a strip of nothing beside it.
void ScrollBarsBesideTheContent(wxWindow& window);

} // namespace platform

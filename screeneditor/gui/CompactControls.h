#pragma once
// Controls placed at the original's small pixel rectangles: GTK's theme
// pads entries, drop-down lists, buttons, radios and check boxes for far
// larger ones, so a value shows cut and GTK complains of negative widths.
// One style rule takes that padding away from the controls given.

class wxWindow;

namespace vyra::gui {

class CompactControls {
public:
    // The control and every GTK widget inside it.
    static void Apply(wxWindow& control);
    // Every control of a dialog.
    static void ApplyToChildren(wxWindow& dialog);
};

} // namespace vyra::gui

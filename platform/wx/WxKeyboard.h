#pragma once
// The keyboard of a dialog kept where a person expects it: a control that
// greys itself out hands the keyboard on first, and Enter presses the
// dialog's default button from wherever the keyboard is, unless the control
// there takes Enter itself.

class wxDialog;
class wxWindow;

namespace platform {

// Enables or disables the control. A control disabled while it holds the
// keyboard would keep it and swallow every key, Escape included, until the
// next Tab or click: the keyboard first moves to the next control (in Tab
// order) that can take it, or to the control's window when none can.
void EnableKeepingKeyboard(wxWindow& control, bool enable);

// From now on Enter in the dialog presses its default button (the one made
// default, else its OK button) when that is enabled, wherever the keyboard
// is: on a drop-down list it would open the list, on a list row it would
// activate the row. A multi-line edit, an edit that handles Enter itself (an
// open cell editor) and a focused button keep their own Enter.
void EnterPressesDefault(wxDialog& dialog);

} // namespace platform

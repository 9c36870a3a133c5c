#pragma once
// The keyboard of a dialog kept where a person expects it: it starts on the
// first control in Tab order, a control that greys itself out hands the
// keyboard on first, to where keys do no harm, and Enter presses the
// dialog's default button from wherever the keyboard is, unless the control
// there takes Enter itself.

class wxDC;
class wxDialog;
class wxGrid;
class wxRect;
class wxTopLevelWindow;
class wxWindow;

namespace platform {

// Enables or disables the control. A control disabled while it holds the
// keyboard would keep it and swallow every key, Escape included, until the
// next Tab or click: the keyboard first moves where keys do no harm. That is
// `list`, the list the control acts on (null when it acts on none), when it
// can take the keyboard; else the dialog's default button (the one made
// default, else its OK button) when that is another control and enabled;
// else the dialog itself, which still hears Escape. Never a text the user
// did not click: what is typed there would be stored by OK. A control
// enabled again while the dialog itself holds the keyboard takes it back.
void EnableKeepingKeyboard(wxWindow& control, bool enable, wxWindow* list);

// Puts the keyboard on the dialog's first control in Tab order (of a group
// of radio buttons, the chosen one) for when it opens. Left alone, GTK gives
// it to the control it finds first on the screen from the top down, which in
// a dialog of fixed places may be one from the middle of the Tab order.
void KeyboardStartsOnFirstControl(wxDialog& dialog);

// The window takes the display's keyboard once the window manager has put
// it on the screen, the first time it is shown. A window shown right after a
// modal dialog closed is left behind the dialog's owner, to which the window
// manager hands the keyboard back; asked for before the window is on the
// screen, the keyboard is not given to it either.
void TakesKeyboardOnceShown(wxTopLevelWindow& window);

// The control of the window's owner that holds the keyboard now takes it
// back once the window has gone, if the owner then has no control holding
// it. A window that holds the program's other windows still while it is up
// (a print preview) greys them: the toolkit takes the keyboard off a greyed
// control for good, and the owner would come back with the keyboard on no
// control, every key lost until a click.
void KeyboardReturnsToOwnerOnClose(wxTopLevelWindow& window);

// For a window the program draws whose own look does not change with the
// keyboard (a view's cursor, a picture): from now on it is drawn again as it
// takes and loses the keyboard, and DrawKeyboardFrame, called last in its
// paint handler, frames it in the colour of chosen things while it holds
// the keyboard, so a person sees where typed keys go.
void FramesTheKeyboard(wxWindow& window);
void DrawKeyboardFrame(wxWindow& window, wxDC& dc);
// The same frame round a part of the window only (the item the keys act on).
void DrawKeyboardFrame(wxWindow& window, wxDC& dc, const wxRect& part);

// From now on Enter in the dialog presses its default button (the one made
// default, else its OK button) when that is enabled, wherever the keyboard
// is: on a drop-down list it would open the list, on a list row it would
// activate the row. A multi-line edit, an edit that handles Enter itself (an
// open cell editor) and a focused button keep their own Enter.
void EnterPressesDefault(wxDialog& dialog);

// From now on the keyboard can leave the grid as it leaves any other
// control. A grid nobody types into chooses rows, and its cursor moving
// sideways shows nothing: Tab and Shift+Tab go on to the next or previous
// control at once. A grid with cells to type into keeps Tab for them up to
// the last cell of the row, and goes on past it. Ctrl+Tab and
// Ctrl+Shift+Tab leave either kind at once. A grid of whole rows that
// frames no cursor cell chooses its cursor's row as it takes the keyboard
// with none chosen; a grid of cells that frames no cursor cell chooses its
// cursor cell as a key (Tab or Shift+Tab) brings it the keyboard with none
// chosen; the chosen rows of any grid are paler while the keyboard is
// elsewhere, so a person sees the grid take it.
void TabLeavesGrid(wxGrid& grid);

} // namespace platform

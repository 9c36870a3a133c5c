#pragma once
// Keys a quick typist sends on as a modal dialog ends. The display hands
// each key to the window that had the keyboard when it was typed: keys
// typed before the dialog took its OK, or before it left the screen, are
// the dialog's, and a dialog deleted at once takes them along. Once
// registered, the end of every modal run hands those keys to the window
// that gets the keyboard back (the dialog's parent: the main window with its
// program view, or the dialog that ran it), each in its place among the keys
// typed after it, so that they reach the window that takes the keyboard in
// the order typed, none lost and none twice.

#include <wx/modalhook.h>

namespace workbench::gui {

class TypeAhead : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;
};

} // namespace workbench::gui

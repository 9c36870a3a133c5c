#pragma once
// What an instruction input dialog does on the timer ticks that find it on
// the screen. Only from the first have its controls their screen places,
// so its typing assistant's popups are placed from them before the tick
// opens the pick list; and the notice the dialog was given while it was
// made comes up beside it (a window shown before the dialog's modal run
// began would be disabled by that run). Every tick places the popups
// again: when the dialog places itself anew, its move is told before the
// display has carried it out, and the display's answer brings no further
// move, so the edit box read on the move still stands where it was.

#include "workbench/gui/QuietNotice.h"

#include <functional>
#include <string>

#include <wx/dialog.h>
#include <wx/textctrl.h>

namespace workbench::gui {

class InputDialogShow {
public:
    void SetNotice(const std::string& gbkText) { notice_ = gbkText; }
    // Every tick of the dialog's timer; `place` places the popups from
    // where the edit box stands now.
    void Tick(wxDialog& dialog, bool shown, const std::function<void()>& place)
    {
        if (!shown)
            return;
        place();
        if (done_)
            return;
        done_ = true;
        if (!notice_.empty())
            QuietNotice::ShowBeside(dialog, notice_);
    }

    // Gives the edit box the keyboard back where it stood. The toolkit
    // selects an entry's whole text when it is focused, and the next key
    // would type over everything typed so far; the caret and any selection
    // the user made stay as they were.
    static void RefocusEdit(wxTextCtrl& edit)
    {
        if (wxWindow::FindFocus() == &edit)
            return;
        long from = 0;
        long to = 0;
        edit.GetSelection(&from, &to);
        const long caret = edit.GetInsertionPoint();
        edit.SetFocus();
        if (from == to)
            edit.SetInsertionPoint(caret);
        else
            edit.SetSelection(from, to);
    }

private:
    bool done_ = false;
    std::string notice_;
};

} // namespace workbench::gui

#pragma once
// The single selected row of the managers' report lists, read and set the
// same way in every dialog that keeps its model's choice on the list.

#include <wx/listctrl.h>
#include <wx/timer.h>

#include <functional>

namespace vyra::gui {

struct ListRowSelection {
    // The selected row, or -1 when none is.
    static long Selected(const wxListCtrl& list);
    // Selects and focuses the row and scrolls it into view.
    static void Select(wxListCtrl& list, long row);
    // Keeps the owner's model on the list's row: `follow` runs on every tick
    // of the owner's timer, which starts now, and `keep` runs once the events
    // of a deselection are over, so a click beside the rows can put the
    // model's row back.
    static void Track(wxWindow& owner, wxListCtrl& list, wxTimer& timer, std::function<void()> keep,
                      std::function<void()> follow);
};

} // namespace vyra::gui

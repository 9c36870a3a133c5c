/*
 * Reads and sets a list's selected row, and ties a dialog's model to it with a deselection handler
 * and a timer that ticks every 100 milliseconds.
 */
#include "screeneditor/gui/ListRowSelection.h"

namespace vyra::gui {

long ListRowSelection::Selected(const wxListCtrl& list)
{
    return list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void ListRowSelection::Select(wxListCtrl& list, long row)
{
    list.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list.EnsureVisible(row);
}

void ListRowSelection::Track(wxWindow& owner, wxListCtrl& list, wxTimer& timer, std::function<void()> keep,
                             std::function<void()> follow)
{
    list.Bind(wxEVT_LIST_ITEM_DESELECTED, [&owner, keep](wxListEvent& event) {
        owner.CallAfter([keep] { keep(); });
        event.Skip();
    });
    // Bound without a timer identifier, so a tick from any timer the owner handles runs follow.
    owner.Bind(wxEVT_TIMER, [follow](wxTimerEvent&) { follow(); });
    timer.Start(100);
}

} // namespace vyra::gui

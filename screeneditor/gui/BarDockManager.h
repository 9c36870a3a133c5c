#pragma once
// The panes of Vyra's main window. A bar docked into a row that has no room
// left for it takes a row of its own instead: the window does not grow with
// its bars, and a bar that shared a row with a longer one would lose its
// last tools past the window's edge, with no way to drop it elsewhere (the
// toolkit opens a new row only for a drop on a row's very edge).

#include <wx/aui/framemanager.h>

namespace vyra::gui {

class BarDockManager : public wxAuiManager {
public:
    // Moves each docked bar whose row has no room left for it to a row of
    // its own, after a change of the window's width.
    void KeepBarsWhole();

protected:
    bool ProcessDockResult(wxAuiPaneInfo& target, const wxAuiPaneInfo& newPos) override;

private:
    // The width the bar takes in its row, its border included.
    int WidthOf(const wxAuiPaneInfo& bar) const;
    // The width the bars of the pane's row other than the pane take.
    int WidthBeside(const wxAuiPaneInfo& pane) const;
    // The row after the last one of the pane's side of the window.
    int NewRowFor(const wxAuiPaneInfo& pane) const;
    int Room() const;
};

} // namespace vyra::gui

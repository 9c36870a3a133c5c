/*
 * Keeps toolbars docked at the top or bottom from running past the frame's client width. A drop
 * passes through ProcessDockResult, which adjusts the proposed place before the base class handles
 * it; KeepBarsWhole applies a like test to bars already placed. The latter changes pane data only,
 * so the caller must call Update for the layout to follow.
 */
#include "screeneditor/gui/BarDockManager.h"

#include <wx/aui/auibar.h>
#include <wx/aui/dockart.h>

#include <algorithm>

namespace vyra::gui {

namespace {

bool IsDockedBar(const wxAuiPaneInfo& pane)
{
    // Bars at the left or right are left out: they stack downwards, so their widths do not add up
    // along a row.
    return pane.IsToolbar() && pane.IsShown() && pane.IsDocked() &&
           (pane.dock_direction == wxAUI_DOCK_TOP || pane.dock_direction == wxAUI_DOCK_BOTTOM);
}

bool SameRow(const wxAuiPaneInfo& a, const wxAuiPaneInfo& b)
{
    return a.dock_direction == b.dock_direction && a.dock_layer == b.dock_layer && a.dock_row == b.dock_row;
}

} // namespace

int BarDockManager::Room() const
{
    return m_frame != nullptr ? m_frame->GetClientSize().x : 0;
}

int BarDockManager::WidthOf(const wxAuiPaneInfo& bar) const
{
    int width = bar.best_size.x;
    if (const auto* toolbar = wxDynamicCast(bar.window, wxAuiToolBar))
        width = toolbar->GetHintSize(bar.dock_direction).x;
    if (bar.HasBorder())
        width += 2 * m_art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
    return width;
}

int BarDockManager::WidthBeside(const wxAuiPaneInfo& pane) const
{
    int width = 0;
    for (std::size_t i = 0; i < m_panes.GetCount(); ++i) {
        const wxAuiPaneInfo& other = m_panes.Item(i);
        if (other.window != pane.window && IsDockedBar(other) && SameRow(other, pane))
            width += WidthOf(other);
    }
    return width;
}

int BarDockManager::NewRowFor(const wxAuiPaneInfo& pane) const
{
    // Starting at -1 gives row 0 on an empty side; with rows 0 and 2 taken the result is 3. Hidden
    // docked panes count too.
    int last = -1;
    for (std::size_t i = 0; i < m_panes.GetCount(); ++i) {
        const wxAuiPaneInfo& other = m_panes.Item(i);
        if (other.window != pane.window && other.IsDocked() && other.dock_direction == pane.dock_direction &&
            other.dock_layer == pane.dock_layer)
            last = std::max(last, other.dock_row);
    }
    return last + 1;
}

bool BarDockManager::ProcessDockResult(wxAuiPaneInfo& target, const wxAuiPaneInfo& newPos)
{
    wxAuiPaneInfo placed = newPos;
    if (IsDockedBar(placed)) {
        const int beside = WidthBeside(placed);
        // A bar alone in its row stays even when too wide, since another row would give it no more
        // room.
        if (beside > 0 && beside + WidthOf(placed) > Room())
            placed.Row(NewRowFor(placed));
        // A bar alone in its row starts at the row's left, not where the
        // pointer left it: dropped near the right end it would stand past
        // the window's edge with its last tools cut.
        if (WidthBeside(placed) == 0)
            placed.Position(0);
    }
    return wxAuiManager::ProcessDockResult(target, placed);
}

void BarDockManager::KeepBarsWhole()
{
    for (std::size_t i = 0; i < m_panes.GetCount(); ++i) {
        wxAuiPaneInfo& bar = m_panes.Item(i);
        if (!IsDockedBar(bar))
            continue;
        // The bars before this one in its row keep their places.
        int before = 0;
        for (std::size_t j = 0; j < m_panes.GetCount(); ++j) {
            const wxAuiPaneInfo& other = m_panes.Item(j);
            // Equal positions are settled by index; otherwise two such bars would each ignore the
            // other and neither would move.
            const bool first = other.dock_pos < bar.dock_pos || (other.dock_pos == bar.dock_pos && j < i);
            if (j != i && IsDockedBar(other) && SameRow(other, bar) && first)
                before += WidthOf(other);
        }
        // The move takes effect for the bars checked later. With room for 800 and bars of 500, 400
        // and 300 in order, the second moves (900), and the third then fits exactly beside the
        // first.
        if (before > 0 && before + WidthOf(bar) > Room())
            bar.Row(NewRowFor(bar)).Position(0);
    }
}

} // namespace vyra::gui

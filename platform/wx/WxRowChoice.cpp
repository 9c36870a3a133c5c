#include "platform/wx/WxRowChoice.h"

#include <wx/grid.h>

#include <memory>

namespace platform {

namespace {

bool MovesTheCursor(int key)
{
    switch (key) {
    case WXK_UP:
    case WXK_DOWN:
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
    case WXK_HOME:
    case WXK_END:
    case WXK_NUMPAD_UP:
    case WXK_NUMPAD_DOWN:
    case WXK_NUMPAD_LEFT:
    case WXK_NUMPAD_RIGHT:
    case WXK_NUMPAD_PAGEUP:
    case WXK_NUMPAD_PAGEDOWN:
    case WXK_NUMPAD_HOME:
    case WXK_NUMPAD_END:
        return true;
    default:
        return false;
    }
}

// The cursor's row becomes the one chosen, unless it is already.
void ChooseCursorRow(wxGrid& grid)
{
    const int row = grid.GetGridCursorRow();
    if (row < 0 || row >= grid.GetNumberRows())
        return;
    const wxArrayInt rows = grid.GetSelectedRows();
    if (rows.size() == 1 && rows[0] == row && grid.GetSelectedRowBlocks().size() == 1)
        return;
    grid.ClearSelection();
    grid.SelectRow(row);
}

void KeysChooseTheirRow(wxGrid& grid, RowChoice choice)
{
    // The keys reach the grid itself wherever the keyboard is inside it: a
    // click leaves it on the cells' window, which hands its keys on to the
    // grid, while Tab and Shift+Tab may leave it on the grid or on one of
    // its other windows. Taken here first, each key is handed to the grid's
    // own handling at once, so its cursor has moved when the grid is done,
    // before any later key or click is seen.
    auto handing = std::make_shared<bool>(false);
    grid.Bind(wxEVT_KEY_DOWN, [&grid, choice, handing](wxKeyEvent& event) {
        if (*handing || !MovesTheCursor(event.GetKeyCode()) || grid.IsCellEditControlShown()) {
            event.Skip();
            return;
        }
        // Shift spans rows from the chosen one; with one row at a time it
        // moves the row as the key alone does.
        if (choice == RowChoice::kOneRow)
            event.SetShiftDown(false);
        const bool spans = event.ShiftDown();
        *handing = true;
        const bool handled = grid.GetEventHandler()->ProcessEvent(event);
        *handing = false;
        // A key the grid did not take goes on as if never seen here.
        if (!handled) {
            event.Skip();
            return;
        }
        if (!spans)
            ChooseCursorRow(grid);
    });
}

void KeepOneRow(wxGrid& grid)
{
    // A click with Shift or Ctrl chooses the clicked row alone, as a plain
    // click does, instead of adding rows to the choice.
    grid.Bind(wxEVT_GRID_CELL_LEFT_CLICK, [&grid](wxGridEvent& event) {
        if (!event.ShiftDown() && !event.ControlDown()) {
            event.Skip();
            return;
        }
        grid.SetFocus();
        grid.SetGridCursor(event.GetRow(), event.GetCol());
        ChooseCursorRow(grid);
    });
    // A drag takes the chosen row along with the pointer instead of
    // spanning rows.
    grid.GetGridWindow()->Bind(wxEVT_MOTION, [&grid](wxMouseEvent& event) {
        if (!event.Dragging() || !event.LeftIsDown()) {
            event.Skip();
            return;
        }
        const wxPoint at = grid.CalcUnscrolledPosition(event.GetPosition());
        const int row = grid.YToRow(at.y, true);
        if (row != grid.GetGridCursorRow())
            grid.SetGridCursor(row, grid.XToCol(at.x, true));
        ChooseCursorRow(grid);
    });
    // Whatever else chooses rows or moves the cursor (a header, the grid's
    // own keys), the cursor's row is chosen again once the grid has done
    // its own part.
    grid.Bind(wxEVT_GRID_RANGE_SELECTED, [&grid](wxGridRangeSelectEvent& event) {
        event.Skip();
        grid.CallAfter([&grid] { ChooseCursorRow(grid); });
    });
    grid.Bind(wxEVT_GRID_SELECT_CELL, [&grid](wxGridEvent& event) {
        event.Skip();
        grid.CallAfter([&grid] { ChooseCursorRow(grid); });
    });
}

} // namespace

void ChooseWholeRows(wxGrid& grid, RowChoice choice, CursorFrame frame)
{
    KeysChooseTheirRow(grid, choice);
    if (choice == RowChoice::kOneRow)
        KeepOneRow(grid);
    if (frame == CursorFrame::kNone)
        HideCursorFrame(grid);
}

void HideCursorFrame(wxGrid& grid)
{
    grid.SetCellHighlightPenWidth(0);
    grid.SetCellHighlightROPenWidth(0);
}

} // namespace platform

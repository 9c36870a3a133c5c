#pragma once
// How the suite's grids of whole rows let a user choose rows. The grid's
// own handling leaves a row chosen after a click only: a key that moves its
// cursor clears the choice and lights no row, so a keyboard user chooses
// nothing. Here the keys that move the cursor choose the row they reach, as
// a click on it does. A grid of one row at a time also keeps to one row
// whatever the user does; and a grid may show its chosen row as the only
// mark, without the frame the grid draws around its cursor cell.

class wxGrid;

namespace platform {

enum class RowChoice {
    // One row at a time: a click with Shift or Ctrl chooses the clicked row
    // alone, a drag takes the chosen row along with the pointer, and Shift
    // with a key moves the chosen row as the key alone does.
    kOneRow,
    // Several rows: Shift and Ctrl with a click, a drag and Shift with a key
    // span or add rows, as the grid does.
    kSeveralRows,
};

enum class CursorFrame {
    kShown, // the grid frames its cursor cell inside the chosen row
    kNone,  // the chosen row is the only mark
};

// Makes the grid, which selects whole rows, choose them as above. Call it
// once the grid has its table.
void ChooseWholeRows(wxGrid& grid, RowChoice choice, CursorFrame frame);

// No frame around the grid's cursor cell, with or without the keyboard.
void HideCursorFrame(wxGrid& grid);

} // namespace platform

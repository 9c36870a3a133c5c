#pragma once
// What the ladder view knows apart from its window: geometry at the current
// zoom, the client and scroll sizes, the cursor, the top row, the selection
// and the display copy of the blocks in view. The program itself stays in
// the document's block store; the layout and the display copy are worked out
// from it here, without any drawing, so that they can be tested headless.

#include "model/LadderModel.h"
#include "model/None.h"
#include "model/RungBlock.h"
#include "workbench/LadderGeometry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace workbench {

class LadderViewState {
public:
    // Selection kinds.
    static constexpr std::uint8_t kSelectCursor = 0; // the cursor's element (monitoring)
    static constexpr std::uint8_t kSelectCells = 1;  // a rectangle of cells
    static constexpr std::uint8_t kSelectBlocks = 2; // whole blocks
    // View modes.
    static constexpr std::uint8_t kModeEdit = 0;
    static constexpr std::uint8_t kModeMonitor = 1;

    // One entry of the display copy: the block shown, by its DisplayCopy (its
    // cells point at the store's lines and own nothing) and the table index
    // it stands for (0xFFFF the head block; for a pending edit block the
    // first block of its range).
    struct DisplayBlock {
        model::RungBlock block;
        std::uint16_t index = model::kNone;
    };

    // The state of a freshly opened view: cursor at the top, first column.
    void Reset();
    // The cursor, the top row and the columns shown back to the start of
    // the program.
    void ResetCursor();
    // Sizes from the last size message; ignored unless both are positive.
    void SetClientSize(int width, int height);

    // Recomputes the geometry, the scroll sizes and the display copy for the
    // zoom, keeps the cursor in the ladder and in view, and selects the
    // cursor cell. Writes the store's total-rows field.
    void Layout(model::CLadderModel& ladder, float zoom);
    // Rebuilds the display copy for the current top row.
    void RefreshDisplayBlocks(const model::CLadderModel& ladder);
    // Moves the top row down until the cursor row's end is in view.
    void KeepCursorVisible(const model::CLadderModel& ladder);
    // Before a paint: the program may have shrunk since the display copy
    // was made (another view deleted lines while the paint was pending), so
    // the rows are counted again, the cursor and the top row brought back
    // into the ladder and the copy made afresh. Nothing past the end of the
    // program is read afterwards.
    void RevalidateForPaint(model::CLadderModel& ladder);

    // Vertical scroll-bar position for the top row.
    int VerticalScrollPos(const model::CLadderModel& ladder) const;
    // The scroll-bar position the view would have with the row at the top
    // (the block comment above the row's block shown when the row is its
    // block's first); it grows with the row.
    int ScrollPosOfRow(const model::CLadderModel& ladder, std::uint16_t row) const;
    // The last row whose position is at or above a scroll-bar position: the
    // row a dragged thumb puts at the top. Row 0 above the first.
    std::uint16_t RowAtScrollPos(const model::CLadderModel& ladder, int position) const;
    // The farthest the back buffer's left edge can be scrolled: a whole
    // number of cells, as the scroll width leaves the client's odd pixels over.
    int MaxHorizontalOffset() const { return scrollWidth > clientWidth ? scrollWidth - clientWidth : 0; }
    // Back-buffer row copied to the window top.
    int BackBufferSourceY(const model::CLadderModel& ladder) const;
    // Rows of pixels copied to the window: the client height and a margin.
    static constexpr int kCopyMargin = 50;
    // Back-buffer height that reaches the window: painting below it would
    // never be seen.
    int ShownHeight(const model::CLadderModel& ladder) const
    {
        const int shown = BackBufferSourceY(ladder) + clientHeight + kCopyMargin;
        return shown < backBufferHeight ? shown : backBufferHeight;
    }
    // Block-comment lines above display row `displayRow`.
    int CommentLinesAbove(const model::CLadderModel& ladder, int displayRow) const;
    // The bottom of the cursor row in the window, in pixels from its top:
    // the rows from the top row down to it and the block-comment lines
    // shown between them. The dialogs opened on the cursor stand below it.
    int CursorRowBottom(const model::CLadderModel& ladder) const;
    // 1 when the block's comment line is shown.
    static int CommentLineOf(const model::CLadderModel& ladder, std::uint16_t block);

    bool IsCellSelected(int displayRow, int column) const;
    // Selects the element under (row, column) in the current mode.
    void SelectCell(const model::CLadderModel& ladder, std::uint16_t row, std::uint16_t column);

    // --- state ----------------------------------------------------------------
    bool laidOut = false;
    LadderGeometry geometry;
    int visibleLines = 0;
    int scrollWidth = 0;
    int scrollHeight = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    int horizontalOffset = 0; // a multiple of the cell width
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    std::uint16_t totalRows = 0;

    std::uint8_t mode = kModeEdit;
    std::uint8_t selectionKind = kSelectCells;
    std::uint16_t selectionFirstRow = 0;
    std::uint16_t selectionLastRow = 0;
    std::array<std::array<std::uint8_t, 13>, model::ladder::kMaxRows> cellMarks{};
    std::uint16_t blockSelectionFirstRow = 0;
    std::uint16_t blockSelectionLastRow = 0;
    std::uint16_t anchorBlock = model::kNone;
    std::uint16_t currentBlock = model::kNone;

    std::uint16_t cursorRow = 0;
    std::uint16_t cursorColumn = 1;
    std::uint16_t topRow = 0;
    std::uint16_t firstDisplayRow = 0;
    std::uint16_t firstDisplayBlock = 0;
    std::vector<DisplayBlock> displayBlocks;

private:
    void CountRows(model::CLadderModel& ladder);
    void ClampRows();
    void BuildDisplayBlocks(const model::CLadderModel& ladder, int lines);
};

} // namespace workbench

#pragma once
// The instruction-list view without its window: the metrics at a zoom,
// which lines are in view, the cursor and the selection, the scroll codes,
// the keys and the mouse, and what one repaint draws where. The window
// feeds it sizes and events and paints the plan it returns; the program
// data stay in the document and are read afresh for every repaint, so a
// list that another view shrank is never read past its end.

#include "workbench/InsListRows.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace model {
class CUserPro;
class CCommentTable;
} // namespace model

namespace workbench {

class InsListLayout {
public:
    static constexpr int kNoLine = InsListRows::kNoLine;
    static constexpr int kLastColumn = 7;

    enum class VScroll {
        kLineUp,
        kLineDown,
        kPageUp,
        kPageDown,
        kThumbTrack,
        kTop,
        kBottom,
        kOther, // thumb position, end of scrolling: no line moves
    };
    enum class HScroll {
        kLineLeft,
        kLineRight,
        kPageLeft,
        kPageRight,
        kThumbTrack,
        kLeft,
        kRight,
        kOther,
    };
    enum class Key {
        kPageUp,
        kPageDown,
        kHome,
        kEnd,
        kLeft,
        kRight,
        kUp,
        kDown,
        kOther, // modifiers, and the keys that edit the list
    };
    // What a drag step asks of the window.
    enum class Drag {
        kNone,      // not dragging, or the drag timer still runs
        kMoved,     // the cursor followed the mouse inside the page
        kTimerStep, // the list scrolled or the cursor went to a page edge: start the drag timer
    };

    struct Rect {
        int left = 0;
        int top = 0;
        int right = 0; // inclusive ends, as the rectangles are drawn
        int bottom = 0;
    };
    // Colours as 0x00BBGGRR.
    struct Colours {
        std::int32_t text = 0;
        std::int32_t cursor = 0;
        std::int32_t background = 0;
        std::int32_t remark = 0;
    };
    struct PaintText {
        int x = 0;
        int rowTop = 0; // the text is centred vertically in rowTop..rowTop + rowHeight - 1
        std::string text;
        std::int32_t colour = 0;
    };
    struct PaintPlan {
        Rect fill;
        std::int32_t background = 0;
        std::optional<Rect> selectionBar; // 2-pixel pen and solid brush of the cursor colour
        std::int32_t cursorColour = 0;
        std::vector<PaintText> texts;
        std::optional<Rect> cursorFrame; // 1-pixel background pen, hollow
        int rowHeight = 0;
        int fontHeight = 0;
        int textRight = 0; // right edge of every row's rectangle
    };

    // --- layout ---------------------------------------------------------
    // Rebuilds the row index from the program as it is now and clamps the
    // lines to it.
    void Refresh(const model::CUserPro& program, const model::CCommentTable& comments);
    // The relayout: metrics for the zoom and client size, scroll sizes,
    // cursor kept on the list and in view, selection collapsed, column 0.
    void Relayout(const model::CUserPro& program, const model::CCommentTable& comments, float zoom,
                  int clientWidth, int clientHeight);

    bool IsLaidOut() const { return laidOut_; }
    float Zoom() const { return zoom_; }
    int RowHeight() const { return rowHeight_; }
    int CharWidth() const { return charWidth_; }
    int RowsPerPage() const { return rowsPerPage_; }
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    int ScrollWidth() const { return scrollWidth_; }
    int ScrollHeight() const { return scrollHeight_; }
    int ColumnOffset(int column) const { return columns_.at(static_cast<std::size_t>(column)); }
    const InsListRows& Rows() const { return rows_; }

    // --- lines --------------------------------------------------------------
    int LineCount() const { return rows_.LineCount(); }
    int TopLine() const { return top_; }
    int CursorLine() const { return cursor_; }
    int SelectionAnchor() const { return anchor_; }
    int SelectionEnd() const { return end_; }
    int FirstColumn() const { return firstColumn_; }
    bool IsDragging() const { return dragging_; }
    // The last line that starts inside the page; kNoLine when the list ends
    // within the page.
    int LastVisibleLine() const;
    // Scroll positions in pixels.
    int VScrollPosition() const;
    int HScrollPosition() const { return ColumnOffset(firstColumn_); }
    // Sets the cursor line (callers then show it); clamped to the list.
    void SetCursorLine(int line);
    // Puts the top line and the cursor back where they were (an undo), with
    // the selection collapsed onto the cursor; both clamped to the list.
    void RestorePosition(int topLine, int cursorLine);
    // Cursor, selection and top line back to the start of the program.
    void ResetCursor();
    // Selects lines anchor..end (both clamped to the list); the cursor stays.
    void Select(int anchor, int end);

    // --- moves ----------------------------------------------------------------
    void KeepCursorVisible();
    void ScrollVertical(VScroll code, int trackPosition = 0);
    void ScrollHorizontal(HScroll code, int trackPosition = 0);
    // A wheel notch; true when the list scrolled.
    bool Wheel(int delta);
    // True when the key moved something.
    bool KeyDown(Key key);
    void GoTop();
    void GoBottom();
    // The selection collapses onto the cursor; a cursor outside the page is
    // brought to the upper half of it.
    void ShowCursor();
    // A left press at y in the client area; false (nothing happens) when it
    // is below the last line or before the first layout.
    bool LeftDown(int y);
    // The mouse moved to y while the button is held; timerRunning: the drag
    // timer has not fired yet.
    Drag MouseMove(int y, bool timerRunning);
    void LeftUp() { dragging_ = false; }
    // The line under a client y, or kNoLine below the list.
    int LineAt(int y) const;

    // --- painting ----------------------------------------------------------------
    // What one repaint draws into the back buffer, from the program as it is
    // now (Refresh first).
    PaintPlan Plan(const model::CUserPro& program, const model::CCommentTable& comments,
                   const Colours& colours) const;

private:
    void Clamp();
    void Collapse() { anchor_ = end_ = cursor_; }
    int LastLine() const { return LineCount() - 1; }

    InsListRows rows_;
    bool laidOut_ = false;
    float zoom_ = 1.0f;
    int rowHeight_ = 22;
    int charWidth_ = 8;
    int rowsPerPage_ = 0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int scrollWidth_ = 0;
    int scrollHeight_ = 0;
    std::array<int, 9> columns_{};
    int top_ = 0;
    int cursor_ = 0;
    int anchor_ = 0;
    int end_ = 0;
    int firstColumn_ = 0;
    bool dragging_ = false;
};

} // namespace workbench

/*
 * Turns window sizes, scroll codes, keys and mouse positions into a top line, a cursor line and a
 * selection, and works out what a repaint draws. A line can take several rows, so page steps and
 * hit tests go through the row index, which Refresh rebuilds from the program. KeyDown and
 * LeftDown refuse to act until Relayout has set the metrics. Vertical moves mostly pass through
 * ScrollVertical, which ends by pulling the page to the cursor. In a drag, LeftDown fixes the
 * selection anchor and MouseMove moves the other end. Plan reads this state and changes none of
 * it.
 */
#include "workbench/InsListLayout.h"

#include "model/CommentTable.h"
#include "model/InsSys.h"
#include "model/UserPro.h"
#include "workbench/InsListTexts.h"

#include <algorithm>

namespace workbench {

namespace {

// Metrics at zoom 1; every length scales with the zoom, truncated.
constexpr int kRowHeight = 22;
constexpr int kCharWidth = 8;
constexpr int kFontHeight = 16;
constexpr int kTextRight = 2000;

int Scaled(int length, float zoom)
{
    return static_cast<int>(static_cast<float>(length) * zoom);
}

// Selected text stands out against the cursor colour of the bar.
std::int32_t Selected(std::int32_t colour, std::int32_t cursor)
{
    // The result shares no set bit with either colour: text 0x000000 on cursor 0xFF0000 gives
    // 0x00FFFF. The mask keeps the top byte of 0x00BBGGRR zero.
    return ~(colour | cursor) & 0xFFFFFF;
}

} // namespace

// --- layout ---------------------------------------------------------------------

void InsListLayout::Refresh(const model::CUserPro& program, const model::CCommentTable& comments)
{
    rows_.Build(program, comments);
    Clamp();
}

void InsListLayout::Clamp()
{
    // Another view may have shrunk the list since the last event.
    const int last = std::max(LastLine(), 0);
    // Capping the upper end is enough, as the moves keep these lines at 0 or above. An empty list
    // has LastLine() at -1, so last is 0 and all four go to 0.
    top_ = std::min(top_, last);
    cursor_ = std::min(cursor_, last);
    anchor_ = std::min(anchor_, last);
    end_ = std::min(end_, last);
}

void InsListLayout::Relayout(const model::CUserPro& program, const model::CCommentTable& comments, float zoom,
                             int clientWidth, int clientHeight)
{
    Refresh(program, comments);
    zoom_ = zoom;
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
    // Both values are divisors later, so neither may reach 0: at zoom 0.04 a row of 22 would
    // truncate to 0. At zoom 1.25 it is 27.5, cut to 27.
    rowHeight_ = std::max(Scaled(kRowHeight, zoom), 1);
    charWidth_ = std::max(Scaled(kCharWidth, zoom), 1);
    rowsPerPage_ = clientHeight / rowHeight_;
    // Offsets are multiples of the truncated character width, not scaled on their own, so columns
    // stay on the character grid that Plan uses.
    for (std::size_t c = 0; c < columns_.size(); ++c)
        columns_[c] = charWidth_ * InsListTexts::kColumns[c];
    // One client width beyond column 7 lets that last column be scrolled to the left edge.
    scrollWidth_ = charWidth_ * InsListTexts::kColumns[7] + clientWidth;
    const int lines = LineCount();
    // The last line's rows are left out so that it can stand at the top of the page. Lines of 1, 3
    // and 2 rows at height 22 in a client of 440 give 4 * 22 + 440 = 528.
    if (lines <= 1)
        scrollHeight_ = (lines == 1 ? rows_.RowsOf(0) : 0) * rowHeight_ + clientHeight;
    else
        scrollHeight_ = rows_.CountRows(0, lines - 2) * rowHeight_ + clientHeight;
    // Set before the empty-list return, so an empty program counts as laid out too.
    laidOut_ = true;
    if (lines == 0)
        return;
    // KeepCursorVisible moves the top line down but not up, so a cursor above the page is handled
    // first.
    if (cursor_ < top_)
        top_ = cursor_;
    KeepCursorVisible();
    Collapse();
    firstColumn_ = 0;
}

int InsListLayout::LastVisibleLine() const
{
    if (LineCount() == 0)
        return kNoLine;
    // The line that holds the page's last whole row; its own further rows may lie below the page.
    return rows_.FindLineByRows(top_, rowsPerPage_, true);
}

int InsListLayout::VScrollPosition() const
{
    return LineCount() == 0 ? 0 : rows_.RowsBefore(top_) * rowHeight_;
}

void InsListLayout::SetCursorLine(int line)
{
    cursor_ = std::clamp(line, 0, std::max(LastLine(), 0));
}

void InsListLayout::RestorePosition(int topLine, int cursorLine)
{
    top_ = std::clamp(topLine, 0, std::max(LastLine(), 0));
    SetCursorLine(cursorLine);
    anchor_ = end_ = cursor_;
    // The anchor no longer comes from a mouse press, so a drag in progress ends here.
    dragging_ = false;
}

void InsListLayout::Select(int anchor, int end)
{
    anchor_ = std::clamp(anchor, 0, std::max(LastLine(), 0));
    end_ = std::clamp(end, 0, std::max(LastLine(), 0));
}

void InsListLayout::ResetCursor()
{
    top_ = cursor_ = anchor_ = end_ = 0;
    dragging_ = false;
}

// --- moves ------------------------------------------------------------------------

void InsListLayout::KeepCursorVisible()
{
    if (LineCount() == 0)
        return;
    // This line may start a page that reaches down to the cursor. kNoLine means less than a page
    // lies above; it must be tested, since 0xFFFF would pass as a line greater than top_.
    const int back = rows_.FindLineByRows(cursor_, rowsPerPage_, false);
    if (back != kNoLine && back > top_)
        top_ = back;
    // Whole lines can overshoot the page: with 10 rows per page and 3-row lines, back spans 4
    // lines or 12 rows, and one step cuts that to 9. Stopping at the cursor keeps the first row of
    // a line taller than the page in view.
    while (top_ < cursor_ && rows_.CountRows(top_, cursor_) > rowsPerPage_)
        ++top_;
}

void InsListLayout::ScrollVertical(VScroll code, int trackPosition)
{
    if (LineCount() <= 1)
        return;
    const int last = LastLine();
    bool follow = false; // the selection end follows the cursor, the anchor too unless dragging
    switch (code) {
    case VScroll::kLineUp:
        // Cursor and top line step together, so the cursor holds its place on the page until one
        // of them meets the end of the list.
        cursor_ = std::max(cursor_ - 1, 0);
        top_ = std::max(top_ - 1, 0);
        follow = true;
        break;
    case VScroll::kLineDown:
        cursor_ = std::min(cursor_ + 1, last);
        top_ = std::min(top_ + 1, last);
        follow = true;
        break;
    case VScroll::kPageUp: {
        const int cursor = rows_.FindLineByRows(cursor_, rowsPerPage_, false);
        if (cursor != kNoLine)
            cursor_ = cursor;
        const int top = rows_.FindLineByRows(top_, rowsPerPage_, false);
        top_ = top == kNoLine ? 0 : top;
        break;
    }
    case VScroll::kPageDown: {
        const int cursor = rows_.FindLineByRows(cursor_, rowsPerPage_, true);
        cursor_ = cursor == kNoLine ? last : cursor;
        const int top = rows_.FindLineByRows(top_, rowsPerPage_, true);
        top_ = top == kNoLine ? last : top;
        break;
    }
    case VScroll::kThumbTrack: {
        const int top = rows_.LineAtRow(trackPosition / rowHeight_ + 1);
        if (top != kNoLine)
            top_ = top;
        // Taken after top_ has changed, so the cursor is drawn into the new page. On kNoLine the
        // list ends within the page and the cursor cannot lie below it.
        const int lastVisible = LastVisibleLine();
        if (cursor_ < top_)
            cursor_ = top_;
        else if (lastVisible != kNoLine && cursor_ > lastVisible)
            cursor_ = lastVisible;
        break;
    }
    case VScroll::kTop:
        if (!dragging_)
            top_ = cursor_ = 0;
        break;
    case VScroll::kBottom:
        if (!dragging_)
            top_ = cursor_ = last;
        break;
    case VScroll::kOther:
        return;
    }
    // Line steps also serve a drag that scrolls: the anchor then stays put and the selection grows
    // with the cursor.
    if (follow) {
        end_ = cursor_;
        if (!dragging_)
            anchor_ = cursor_;
    } else {
        Collapse();
    }
    KeepCursorVisible();
}

void InsListLayout::ScrollHorizontal(HScroll code, int trackPosition)
{
    switch (code) {
    case HScroll::kLineLeft:
    case HScroll::kPageLeft:
        firstColumn_ = std::max(firstColumn_ - 1, 0);
        break;
    case HScroll::kLineRight:
    case HScroll::kPageRight:
        firstColumn_ = std::min(firstColumn_ + 1, kLastColumn);
        break;
    case HScroll::kThumbTrack:
        // The scan keeps the highest column whose offset is not beyond the thumb, with 0 as the
        // fallback.
        firstColumn_ = 0;
        for (int c = 0; c <= kLastColumn; ++c)
            if (ColumnOffset(c) <= trackPosition)
                firstColumn_ = c;
        break;
    case HScroll::kLeft:
        firstColumn_ = 0;
        break;
    case HScroll::kRight:
        firstColumn_ = kLastColumn;
        break;
    case HScroll::kOther:
        break;
    }
}

bool InsListLayout::Wheel(int delta)
{
    if (dragging_ || LineCount() <= 1)
        return false;
    // A notch moves one line whatever the size of delta. The tests on top_ make the result false
    // at either end of the list.
    if (delta < 0 && top_ < LastLine()) {
        ScrollVertical(VScroll::kLineDown);
        return true;
    }
    if (delta > 0 && top_ > 0) {
        ScrollVertical(VScroll::kLineUp);
        return true;
    }
    return false;
}

bool InsListLayout::KeyDown(Key key)
{
    if (dragging_ || !laidOut_ || LineCount() == 0)
        return false;
    switch (key) {
    case Key::kPageUp:
        ScrollVertical(VScroll::kPageUp);
        return true;
    case Key::kPageDown:
        ScrollVertical(VScroll::kPageDown);
        return true;
    case Key::kHome:
        ScrollVertical(VScroll::kTop);
        return true;
    case Key::kEnd:
        ScrollVertical(VScroll::kBottom);
        return true;
    case Key::kLeft:
        ScrollHorizontal(HScroll::kLineLeft);
        return true;
    case Key::kRight:
        ScrollHorizontal(HScroll::kLineRight);
        return true;
    case Key::kUp:
        if (cursor_ == 0)
            return false;
        // Inside the page just the cursor moves; at the top line the page has to scroll with it.
        if (cursor_ == top_) {
            ScrollVertical(VScroll::kLineUp);
        } else {
            --cursor_;
            Collapse();
        }
        return true;
    case Key::kDown: {
        const int lastVisible = LastVisibleLine();
        // On the last line the cursor cannot advance, but the scroll still moves the top line,
        // until the last line stands at the top.
        if (cursor_ == LastLine() || (lastVisible != kNoLine && cursor_ >= lastVisible)) {
            ScrollVertical(VScroll::kLineDown);
        } else {
            ++cursor_;
            Collapse();
        }
        return true;
    }
    case Key::kOther:
        return false;
    }
    return false;
}

void InsListLayout::GoTop()
{
    ScrollVertical(VScroll::kTop);
}

void InsListLayout::GoBottom()
{
    ScrollVertical(VScroll::kBottom);
}

void InsListLayout::ShowCursor()
{
    if (LineCount() == 0)
        return;
    Collapse();
    const int lastVisible = LastVisibleLine();
    if (cursor_ >= top_ && (lastVisible == kNoLine || cursor_ <= lastVisible))
        return;
    const int top = rows_.FindLineByRows(cursor_, rowsPerPage_ / 2 + 1, false);
    top_ = top == kNoLine ? 0 : top;
}

int InsListLayout::LineAt(int y) const
{
    // A negative y must be refused here, since -5 / 22 truncates to 0 and would hit the top line.
    if (LineCount() == 0 || y < 0)
        return kNoLine;
    return rows_.FindLineByRows(top_, y / rowHeight_ + 1, true);
}

bool InsListLayout::LeftDown(int y)
{
    if (!laidOut_)
        return false;
    const int line = LineAt(y);
    if (line == kNoLine)
        return false;
    dragging_ = true;
    cursor_ = line;
    const int overflow = rows_.CountRows(top_, line) - rowsPerPage_;
    if (overflow > 0) {
        // The line's last row is below the page: scroll just enough.
        const int top = rows_.FindLineByRows(top_, overflow + rows_.RowsOf(top_), true);
        if (top != kNoLine)
            top_ = top;
    }
    Collapse();
    return true;
}

InsListLayout::Drag InsListLayout::MouseMove(int y, bool timerRunning)
{
    // While the timer runs, moves are ignored, which limits how fast a drag scrolls.
    if (!dragging_ || timerRunning || LineCount() == 0)
        return Drag::kNone;
    Drag result = Drag::kMoved;
    if (y < 0) {
        // The cursor goes to the page edge first; later steps scroll.
        if (cursor_ > top_)
            cursor_ = top_;
        else
            ScrollVertical(VScroll::kLineUp);
        result = Drag::kTimerStep;
    } else if (y + rows_.RowsOf(cursor_) * rowHeight_ > clientHeight_) {
        // The cursor line, all its rows, would reach past the bottom.
        if (rows_.CountRows(top_, cursor_) >= rowsPerPage_ || cursor_ == LastLine()) {
            ScrollVertical(VScroll::kLineDown);
        } else {
            const int lastVisible = LastVisibleLine();
            cursor_ = lastVisible == kNoLine ? LastLine() : lastVisible;
            KeepCursorVisible();
        }
        result = Drag::kTimerStep;
    } else {
        const int line = LineAt(y);
        cursor_ = line == kNoLine ? LastLine() : line;
    }
    // The anchor stays where LeftDown put it, so end_ may be above or below it.
    end_ = cursor_;
    return result;
}

// --- painting -------------------------------------------------------------------------

InsListLayout::PaintPlan InsListLayout::Plan(const model::CUserPro& program,
                                             const model::CCommentTable& comments,
                                             const Colours& colours) const
{
    PaintPlan plan;
    plan.fill = {0, 0, scrollWidth_, clientHeight_};
    plan.background = colours.background;
    plan.cursorColour = colours.cursor;
    plan.rowHeight = rowHeight_;
    plan.fontHeight = Scaled(kFontHeight, zoom_);
    plan.textRight = Scaled(kTextRight, zoom_);
    // The index must describe the program being drawn: a list shrunk since
    // the last refresh is drawn from neither.
    const int lines = LineCount();
    // Such a plan carries the fill, the background and the metrics, without bar, text or frame.
    if (lines == 0 || lines != program.GetLineCount())
        return plan;

    const int lastVisible = LastVisibleLine();
    const int x0 = ColumnOffset(firstColumn_);
    const int low = std::min(anchor_, end_);
    const int high = std::max(anchor_, end_);

    // Selection bar, cut to the page.
    int s1 = std::max(low, top_);
    int s2 = high;
    // One line past the last visible one is included, because a partial row can show at the bottom
    // of the client area.
    if (lastVisible != kNoLine && lastVisible < s2)
        s2 = std::min(lastVisible + 1, lines - 1);
    if (s1 <= s2) {
        plan.selectionBar = Rect{x0 + 1, (rows_.CountRows(top_, s1) - rows_.RowsOf(s1)) * rowHeight_ + 1,
                                 x0 + clientWidth_, rows_.CountRows(top_, s2) * rowHeight_ - 1};
    }

    const model::InsSys& sys = program.Sys();
    const int cells = plan.textRight / charWidth_;
    const int endLine = lastVisible == kNoLine ? lines - 1 : std::min(lastVisible + 1, lines - 1);
    int row = 0;
    for (int i = top_; i <= endLine; ++i) {
        const bool selected = i >= low && i <= high;
        const std::int32_t text = selected ? Selected(colours.text, colours.cursor) : colours.text;
        const std::int32_t remark = selected ? Selected(colours.remark, colours.cursor) : colours.remark;
        const int lineRows = rows_.RowsOf(i);
        const int firstRow = row;
        // Draws at the current value of row, captured by reference, so row is advanced after the
        // call. The text is fitted to the cells left between x and the right edge.
        const auto add = [&](int x, std::string s, std::int32_t colour) {
            plan.texts.push_back(
                PaintText{x, row * rowHeight_, InsListTexts::FitCells(s, cells - x / charWidth_), colour});
        };
        const model::InsLine* line = program.GetLine(static_cast<std::uint16_t>(i));
        if (line != nullptr) {
            // These conditions match ShowsBlockRow in the row index; if they differed, a row could
            // be drawn that was not counted, and the line would run into the next.
            const bool blockRow = comments.GetDisplayFlag(model::CCommentTable::kShowBlockComments) != 0 &&
                                  program.GetBlockMark(static_cast<std::uint16_t>(i)) != 0 &&
                                  !line->BlockComment().empty();
            if (blockRow) {
                add(0, InsListTexts::BlockCommentRow(line->BlockComment()), remark);
                ++row;
            }
            const std::string main = InsListTexts::MainRow(
                sys, comments, *line, program.GetLineStep(static_cast<std::uint16_t>(i)));
            add(0, main, text);
            // The output comment shares the main row and takes none of its own. The instruction
            // index is checked before it is used to ask for the width.
            if (comments.GetDisplayFlag(model::CCommentTable::kShowOutputComments) != 0 &&
                !line->OutputComment().empty() && line->insIndex < sys.GetInsCount() &&
                sys.GetInsElemWidth(line->insIndex) == 24) {
                add(charWidth_ * static_cast<int>(main.size()),
                    InsListTexts::OutputCommentText(line->OutputComment()), remark);
            }
            ++row;
            if (comments.GetDisplayFlag(model::CCommentTable::kShowDeviceComments) != 0) {
                std::vector<model::CCommentTable::Device> devices;
                std::vector<std::uint8_t> offsets;
                comments.GetLineDevices(*line, devices, offsets);
                int shown = 0;
                for (const auto& device : devices) {
                    // At most five rows, and never more than the line was
                    // given: the rows below stay where the counts put them.
                    if (shown == 5 || row - firstRow >= lineRows)
                        break;
                    const std::string comment = comments.GetComment(device.elemName, device.number);
                    if (comment.empty())
                        continue;
                    add(0,
                        InsListTexts::DeviceCommentRow(device.elemName, device.number, device.radix, comment),
                        remark);
                    ++row;
                    ++shown;
                }
            }
        }
        // Advancing by the indexed count, not by what was drawn, keeps text level with the bar and
        // frame: a line counted at 8 rows that drew 6 leaves 2 blank.
        row = firstRow + lineRows;
    }

    // For a cursor above the page CountRows would return 0 and the frame would get a negative top.
    if (cursor_ >= top_) {
        const int upTo = rows_.CountRows(top_, cursor_);
        plan.cursorFrame = Rect{x0, (upTo - rows_.RowsOf(cursor_)) * rowHeight_, x0 + clientWidth_ + 1,
                                upTo * rowHeight_ - 1};
    }
    return plan;
}

} // namespace workbench

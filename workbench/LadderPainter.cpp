/*
 * Draws the visible part of a ladder program onto a canvas, from the view state, the ladder model,
 * the comments and, in monitor mode, the live device values. PaintBackBuffer works from back to
 * front: background, bands of unconverted blocks, rails, selection, blocks with their cells, and
 * the cursor frame. Display rows count from state_.firstDisplayRow, and each position also needs
 * the number of block-comment lines above it, which has to be the same in all layers. Fills wipe
 * out what lies below them, so the row and cell methods redraw the pieces of rail and vertical
 * line they cover.
 */
#include "workbench/LadderPainter.h"

#include "platform/GbkText.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace workbench {

using model::kNone;
namespace ladder = model::ladder;
namespace CellKind = model::ladder::CellKind;
namespace Width = model::inssys::Width;
namespace LadderKind = model::inssys::LadderKind;
namespace InsClass = model::inssys::InsClass;
namespace DevType = model::inssys::DevType;

namespace {

constexpr int kWrapColumns = LadderGeometry::kWrapColumns;
constexpr std::size_t kLongValue = 11; // characters from which a smaller font is used

// "H" and the value in upper-case hexadecimal of at least `digits` digits.
std::string HexText(std::uint32_t value, int digits)
{
    // Room for "H", eight digits and the terminator. Short values are padded with zeros: 0x1F with
    // four digits gives "H001F".
    std::array<char, 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "H%0*X", digits, value);
    return buffer.data();
}

std::uint32_t Low8(std::int32_t v)
{
    // Made unsigned before masking, so that a negative value such as -1 yields 0xFF without its
    // sign bits.
    return static_cast<std::uint32_t>(v) & 0xFFu;
}

} // namespace

LadderColours LadderColours::FromSettings(const LadixSettings& settings)
{
    LadderColours c;
    // The mask keeps the low 24 bits of each setting, so nothing held in the top byte reaches the
    // canvas.
    c.textNormal = settings.GetTextNormalColor() & 0xFFFFFF;
    c.textWatch = settings.GetTextWatchColor() & 0xFFFFFF;
    c.cursor = settings.GetCursorNormalColor() & 0xFFFFFF;
    c.background = settings.GetBgNormalColor() & 0xFFFFFF;
    c.notConverted = settings.GetBgNoTransColor() & 0xFFFFFF;
    c.error = settings.GetBgErrColor() & 0xFFFFFF;
    c.remark = settings.GetRemarkNormalColor() & 0xFFFFFF;
    return c;
}

LadderPainter::LadderPainter(const LadderViewState& state, const LadderPaintSource& source,
                             LadderCanvas& canvas)
    : state_(state), source_(source), canvas_(canvas), g_(state.geometry)
{}

// --- texts ------------------------------------------------------------------------

std::string LadderPainter::StepText(std::uint16_t startStep)
{
    // A block without a step number gets no text rather than 65535.
    return startStep == kNone ? std::string() : std::to_string(startStep);
}

std::string LadderPainter::ConnectorText(std::uint8_t connector)
{
    return "CON" + std::to_string(connector);
}

std::vector<LadderPainter::WrappedGlyph> LadderPainter::WrapText(std::string_view gbk, int maxLines)
{
    std::vector<WrappedGlyph> glyphs;
    int column = 0;
    int line = 0;
    if (maxLines <= 0) {
        return glyphs;
    }
    // Moves to the next line and answers whether it may still be used; both callers stop the loop
    // when it may not.
    auto newLine = [&]() {
        column = 0;
        ++line;
        return line < maxLines;
    };
    std::size_t pos = 0;
    while (pos < gbk.size()) {
        const std::size_t length = platform::GbkCharLength(gbk, pos);
        if (length == 2 && column + 2 > kWrapColumns && !newLine()) {
            break;
        }
        glyphs.push_back({std::string(gbk.substr(pos, length)), column, line});
        column += static_cast<int>(length);
        pos += length;
        // A full line is left at once, so column stays below kWrapColumns at the top of the loop.
        // With one line allowed, the tenth letter is still placed and the eleventh is not.
        if (column == kWrapColumns && !newLine()) {
            break;
        }
    }
    return glyphs;
}

// Gives a comparison's name without its load, and or or part, since the ladder position already
// shows that part. If the plain load is LD, then "LD=" becomes "=". Other instructions keep their
// full name.
std::string LadderPainter::BoxMnemonic(const model::InsSys& sys, std::uint16_t insIndex)
{
    std::string name = sys.GetInsName(insIndex);
    std::uint16_t prefixClass = kNone;
    switch (sys.GetInsClass(insIndex)) {
    case InsClass::kCompareLoad:
        prefixClass = InsClass::kLoad;
        break;
    case InsClass::kCompareAnd:
        prefixClass = InsClass::kAnd;
        break;
    case InsClass::kCompareOr:
        prefixClass = InsClass::kOr;
        break;
    default:
        return name;
    }
    const std::uint16_t plain = sys.FindInsByClass(prefixClass);
    if (plain == kNone) {
        return name;
    }
    // The cut goes by the length of the plain name, not by its letters. The minimum keeps substr
    // in range when the comparison's name is the shorter one, which then leaves an empty string.
    const std::size_t cut = std::min(sys.GetInsName(plain).size(), name.size());
    return name.substr(cut);
}

// The number of device elements one shown value is made of: a double word over word elements needs
// 4 / 2 = 2, while a word inside a double-word element gives 2 / 4 = 0 and is raised to 1. The
// element width must have a byte size above zero, as it is the divisor.
int LadderPainter::MonitorValueCount(std::uint8_t elemWidth, std::uint8_t operandWidth, bool real)
{
    const int e = Width::Bytes(elemWidth);
    const int u = real ? 4 : Width::Bytes(operandWidth);
    return std::max(u / e, 1);
}

std::string LadderPainter::MonitorValueText(std::span<const std::int32_t> values, std::uint8_t elemWidth,
                                            std::uint8_t operandWidth, bool real, std::uint8_t radix,
                                            const model::MonitorEngine& monitor)
{
    const int count = MonitorValueCount(elemWidth, operandWidth, real);
    // Too few values give an empty text, and the code below can then index up to count without
    // further checks.
    if (values.size() < static_cast<std::size_t>(count)) {
        return {};
    }
    // Real is asked first here and below, because a real operand is 32 bits wide whatever its
    // operand width says.
    if (!real && operandWidth == Width::kBit) {
        return values[0] != 0 ? "ON" : "OFF";
    }
    const int e = Width::Bytes(elemWidth);
    // Four bytes or two words make one 32-bit value the way the controller
    // stores a double word.
    auto join32 = [&]() -> std::uint32_t {
        if (e == 1) {
            // The low word comes first, and inside a word the high byte. The bytes 12 34 56 78
            // (hex) give 0x56781234, the same as the words 0x1234 and 0x5678 in the next branch.
            return Low8(values[2]) << 24 | Low8(values[3]) << 16 | Low8(values[0]) << 8 | Low8(values[1]);
        }
        if (e == 2) {
            return (static_cast<std::uint32_t>(values[1]) & 0xFFFFu) << 16 |
                   (static_cast<std::uint32_t>(values[0]) & 0xFFFFu);
        }
        return static_cast<std::uint32_t>(values[0]);
    };
    const bool hex = radix == model::MonitorEngine::kRadixHex;
    if (real) {
        std::string text = monitor.FormatReal(join32(), model::MonitorEngine::kRealShort);
        // The placeholder is shortened to stay below kLongValue, so it is drawn in the normal
        // font.
        return text == " ------------" ? "----------" : text;
    }
    switch (operandWidth) {
    case Width::kByte: {
        const std::uint32_t raw = static_cast<std::uint32_t>(values[0]);
        // A byte operand on a four-byte element is taken from bits 16 to 23, so 0x00AB0000 shows
        // AB; on narrower elements it is the low eight bits. In decimal it is signed: 0xFF prints
        // as -1.
        const std::uint32_t byte = e == 4 ? (raw >> 16) & 0xFFu : raw & 0xFFu;
        return hex ? HexText(byte, 2) : std::to_string(static_cast<std::int8_t>(byte));
    }
    case Width::kWord: {
        // Two byte elements join with the high byte first: 0x12 and 0x34 make 0x1234. In decimal
        // the word is signed, so 0xFFFF prints as -1.
        const std::uint32_t word = e == 1 ? (Low8(values[0]) << 8 | Low8(values[1]))
                                          : static_cast<std::uint32_t>(values[0]) & 0xFFFFu;
        return hex ? HexText(word, 4) : std::to_string(static_cast<std::int16_t>(word));
    }
    case Width::kDWord: {
        const std::uint32_t dword = join32();
        if (hex) {
            return HexText(dword, 8);
        }
        if (radix == model::MonitorEngine::kRadixDecimal) {
            return std::to_string(static_cast<std::int32_t>(dword));
        }
        return {};
    }
    default:
        return {};
    }
}

// --- the back buffer ---------------------------------------------------------------

void LadderPainter::PaintBackBuffer(int width, int height)
{
    canvas_.FillRect(0, 0, width, height, source_.colours.background);
    if (!source_.converted) {
        PaintNotConverted();
    }
    canvas_.Line(g_.LeftRailX(), 0, g_.LeftRailX(), height, source_.colours.textNormal, 2);
    canvas_.Line(g_.RightRailX(), 0, g_.RightRailX(), height, source_.colours.textNormal, 2);
    // Comes after the rails and before the blocks: the fill covers the left rail beside selected
    // cells, and the block painting then draws symbols and the inverse rail pieces on top of it.
    PaintSelection();
    PaintBlocks();
    PaintCursor();
}

int LadderPainter::CommentLinesAbove(int displayRow) const
{
    return state_.CommentLinesAbove(source_.ladder, displayRow);
}

void LadderPainter::PaintNotConverted()
{
    const model::CLadderModel& ladder = source_.ladder;
    for (std::uint8_t p = 0; p < ladder.GetPendingCount(); ++p) {
        const model::CLadderModel::PendingRange& range = ladder.GetPendingRange(p);
        std::uint16_t firstRow = 0;
        // A range that starts at kNone lies before the first block and keeps row 0. An index past
        // the last block is skipped, so that it is not used to look up rows.
        if (range.first != kNone) {
            if (range.first >= ladder.GetBlockCount()) {
                continue;
            }
            std::uint16_t lastRow = 0;
            ladder.GetBlockRowRange(range.first, range.first, firstRow, lastRow);
        }
        const int u = static_cast<int>(firstRow) - state_.firstDisplayRow;
        if (u < 0) {
            continue;
        }
        const int k = CommentLinesAbove(u);
        // The height comes from the pending block itself. Three rows from display row 2, with no
        // comments above and rows of 66, fill from 131 to 330.
        const int rows = ladder.GetPendingBlock(p).rowCount;
        canvas_.FillRect(0, g_.RowTop(u, k) - 1, ladder::kColumns * g_.cellWidth + g_.cellWidth,
                         g_.RowTop(u + rows, k), source_.colours.notConverted);
    }
}

// Fills the selected area in the cursor colour. A block selection is one band up to the right rail
// that takes in the blocks' comment lines; a cell selection is filled cell by cell, so comment
// lines between rows stay clear.
void LadderPainter::PaintSelection()
{
    const std::int32_t fill = source_.colours.cursor;
    if (state_.selectionKind == LadderViewState::kSelectBlocks) {
        const int r0 = std::max(static_cast<int>(state_.blockSelectionFirstRow) - state_.firstDisplayRow, 0);
        const int r1 = static_cast<int>(state_.blockSelectionLastRow) - state_.firstDisplayRow;
        if (r1 < 0) {
            return;
        }
        // Counting the comments above the previous row leaves out the first selected block's own
        // comment, so that its line falls inside the band. If that block starts at display row 2
        // with the first comment, the band starts at 2 * 66 = 132, where the comment is drawn, and
        // not at 154.
        const int k0 = r0 > 0 ? CommentLinesAbove(r0 - 1) : 0;
        const int k1 = CommentLinesAbove(r1);
        canvas_.FillRect(0, g_.RowTop(r0, k0), LadderGeometry::kRightRailColumn * g_.cellWidth,
                         g_.RowTop(r1 + 1, k1), fill);
        return;
    }
    // Rows above the window are pulled up to row 0. That selects nothing by itself, because
    // IsCellSelected still decides for each cell.
    const int first = std::max(static_cast<int>(state_.selectionFirstRow) - state_.firstDisplayRow, 0);
    const int last = std::max(static_cast<int>(state_.selectionLastRow) - state_.firstDisplayRow, 0);
    for (int r = first; r <= last; ++r) {
        // The comment lines are counted once per row, and only when the row has a selected cell.
        int k = -1;
        for (int column = 0; column <= ladder::kColumns; ++column) {
            if (!state_.IsCellSelected(r, column)) {
                continue;
            }
            if (k < 0) {
                k = CommentLinesAbove(r);
            }
            const int top = g_.RowTop(r, k);
            canvas_.FillRect(g_.ColumnLeft(column), top - 1, g_.ColumnLeft(column + 1), top + g_.rowHeight,
                             fill);
        }
    }
}

// Walks the display blocks with two running counts, rows and comment lines, that place each block
// below the last. The comment count has to agree with CommentLinesAbove, which places the
// selection and the cursor, or these would drift away from the rows.
void LadderPainter::PaintBlocks()
{
    const model::CLadderModel& ladder = source_.ladder;
    const bool blockComments = Flag(4);
    int rows = 0;
    int commentLines = 0;
    for (const LadderViewState::DisplayBlock& entry : state_.displayBlocks) {
        if (blockComments) {
            const std::string comment = ladder.GetBlockComment(entry.index);
            if (!comment.empty()) {
                // Drawn before the count goes up, so the comment takes the line that then pushes
                // its block down.
                DrawBlockComment(entry.index, comment, rows, commentLines);
                ++commentLines;
            }
        }
        PaintBlockRows(entry.block, commentLines, rows);
        rows += entry.block.rowCount;
    }
}

// Frames the whole instruction under the cursor, not just one cell. With the cursor in column 5,
// one cell before it and two after, the frame spans columns 4 to 7, which is 352 to 704 at a cell
// width of 88.
void LadderPainter::PaintCursor()
{
    std::uint16_t before = 0;
    std::uint16_t after = 0;
    source_.ladder.GetInsCellSpan(state_.firstDisplayRow, state_.firstDisplayBlock, state_.cursorRow,
                                  state_.cursorColumn, before, after);
    const int d = static_cast<int>(state_.cursorRow) - state_.firstDisplayRow;
    const int k = CommentLinesAbove(d);
    const int left = g_.ColumnLeft(state_.cursorColumn - before);
    const int right = g_.ColumnLeft(state_.cursorColumn + after + 1);
    const int top = g_.RowTop(d, k);
    const int bottom = g_.RowTop(d + 1, k);
    if (state_.mode == LadderViewState::kModeMonitor) {
        // In monitor mode the frame stays inside the cell edges, here 353 to 703; otherwise it
        // reaches out to 352 and 705 and one pixel above the row.
        canvas_.FrameRect(left + 1, top, right - 1, bottom - 1, source_.colours.cursor);
    } else {
        canvas_.FrameRect(left, top - 1, right + 1, bottom, source_.colours.cursor);
    }
}

// --- rows ----------------------------------------------------------------------------

void LadderPainter::PaintBlockRows(const model::RungBlock& block, int commentLines, int firstRow)
{
    // Cells are read for at most kMaxRows rows, whatever the block's rowCount says.
    const int rows = std::min<int>(block.rowCount, ladder::kMaxRows);
    for (int i = 0; i < rows; ++i) {
        const auto row = static_cast<std::uint8_t>(i);
        const int displayRow = firstRow + i;
        if (block.state == ladder::BlockState::kError) {
            // A block in error shows no symbols, only the coloured row.
            PaintErrorRow(displayRow, commentLines);
        } else {
            for (std::uint8_t c = 0; c < ladder::kColumns; ++c) {
                // The block's cell 0 stands in display column 1, because column 0 holds the label.
                PaintCell(displayRow, c + 1, commentLines, block.Cell(row, c));
            }
        }
        // Comes after the error fill, which also covers column 0 and would wipe out the step
        // number and label.
        PaintLabelCell(displayRow, commentLines, block.startStep, i == 0, block.LabelCell(row));
    }
}

void LadderPainter::PaintErrorRow(int displayRow, int commentLines)
{
    const int top = g_.RowTop(displayRow, commentLines);
    const int W = g_.cellWidth;
    canvas_.FillRect(0, top, LadderGeometry::kRightRailColumn * W - 1, top + g_.rowHeight,
                     source_.colours.error);
    // The error fill has covered the selection and the left rail painted earlier, so both are
    // drawn again, the rail last.
    for (int column = 0; column <= ladder::kColumns; ++column) {
        if (state_.IsCellSelected(displayRow, column)) {
            canvas_.FillRect(column * W, top - 1, (column + 1) * W, top + g_.rowHeight,
                             source_.colours.cursor);
        }
    }
    canvas_.Line(W, top, W, top + g_.rowHeight + 1, source_.colours.textNormal, 2);
    if (state_.IsCellSelected(displayRow, 1)) {
        canvas_.Line(W, top - 1, W, top + g_.rowHeight, source_.colours.Inverse(), 1);
    }
}

// Paints column 0: the step number on the first row of a block, and a label's operand one line
// higher, so that both fit in the same cell.
void LadderPainter::PaintLabelCell(int displayRow, int commentLines, std::uint16_t startStep, bool firstRow,
                                   const model::LadderCell& cell)
{
    const LadderCellBox b = LadderCellBox::Make(g_, displayRow, commentLines, 0, MachineLine());
    const bool selected = state_.IsCellSelected(displayRow, 0);
    const std::int32_t colour = LineColour(selected);
    const int W = g_.cellWidth;
    if (firstRow && startStep != kNone) {
        canvas_.Text(StepText(startStep), 0, b.y1, W - g_.z4, b.y2, LadderCanvas::Align::kRightCentred,
                     colour, g_.fontHeight);
    }
    if (cell.kind == CellKind::kElement && cell.line != nullptr) {
        const std::string text = GetOperandText(g_.z8, b.top, W, b.y0, b.x0, selected, false, 0, *cell.line);
        canvas_.Text(text, g_.z8, b.y0, W, b.y1, LadderCanvas::Align::kLeftCentred, colour, g_.fontHeight);
        DrawDeviceComments(displayRow, commentLines, 0, selected, *cell.line);
    }
    if (selected) {
        // Restores the rail along the selected cell at W - 1. PaintCell does the same at W for
        // column 1, so each side of the rail follows the selection of its own cell.
        canvas_.Line(W - 1, b.top - 1, W - 1, b.top + g_.rowHeight, source_.colours.Inverse(), 1);
    }
}

void LadderPainter::DrawBlockComment(std::uint16_t block, const std::string& text, int rows, int commentLines)
{
    const int top = g_.RowTop(rows, commentLines);
    std::int32_t colour = source_.colours.remark;
    bool selected = false;
    if (state_.selectionKind == LadderViewState::kSelectBlocks) {
        // The head block (0xFFFF) orders before block 0.
        auto order = [](std::uint16_t b) { return b == kNone ? -1 : static_cast<int>(b); };
        const int a = order(state_.anchorBlock);
        const int c = order(state_.currentBlock);
        const int x = order(block);
        // The selection may run either way from the anchor. With the anchor at block 4 and the
        // current block at kNone, the range is -1 to 4 and takes in the head block and blocks 0 to
        // 4.
        selected = x >= std::min(a, c) && x <= std::max(a, c);
    }
    if (selected) {
        colour = source_.colours.Inverse();
    }
    canvas_.Text(text, g_.cellWidth + 2, top, LadderGeometry::kRightRailColumn * g_.cellWidth - 1,
                 top + g_.lineHeight, LadderCanvas::Align::kTopLeft, colour, g_.fontHeight);
    if (selected) {
        // The selection band covers the left rail here too, and no cell is painted on a comment
        // line to restore it.
        canvas_.Line(g_.cellWidth, top, g_.cellWidth, top + g_.lineHeight, colour, 2);
    }
}

// --- cells -----------------------------------------------------------------------------

void LadderPainter::PaintVerticalMark(int displayRow, int column, int commentLines, std::int32_t colour)
{
    const LadderCellBox b = LadderCellBox::Make(g_, displayRow, commentLines, column, MachineLine());
    // Runs from this row's rung up into the row above. With a line height of 22 it goes from y0 +
    // 33 to y0 - 34, just past the upper rung at y0 - 33 when rows are three lines high and have
    // no machine line. In taller rows RepaintMarkAbove supplies the rest.
    canvas_.Line(b.x0, b.ym, b.x0, b.y0 - (3 * g_.lineHeight) / 2 - 1, colour, 1);
}

// Draws the part of a vertical line that lies in the row above, from that row's rung to the top of
// this one, in the colour of the cell there. This joins rows taller than three lines, and it keeps
// a selected cell from lending its inverse colour to an unselected one above.
void LadderPainter::RepaintMarkAbove(int displayRow, int column, int commentLines)
{
    const LadderCellBox b = LadderCellBox::Make(g_, displayRow, commentLines, column, MachineLine());
    const int L = g_.lineHeight;
    const int aboveRung = g_.RowTop(displayRow - 1, commentLines) + b.f + (3 * L - (3 * L) / 2);
    // Display row 0 has no row above to ask; its line then starts above the row and takes the
    // unselected colour.
    const bool aboveSelected = displayRow != 0 && state_.IsCellSelected(displayRow - 1, column);
    canvas_.Line(b.x0, aboveRung, b.x0, b.top - 1, LineColour(aboveSelected), 1);
}

void LadderPainter::PaintCell(int displayRow, int column, int commentLines, const model::LadderCell& cell)
{
    const std::uint8_t kind = cell.kind;
    // A continuation cell is left alone because the cell an instruction starts in paints its full
    // width.
    if (kind == CellKind::kEmpty || kind == CellKind::kContinuation ||
        kind > CellKind::kConnectorInVertical) {
        return;
    }
    const bool selected = state_.IsCellSelected(displayRow, column);
    const std::int32_t colour = LineColour(selected);
    const LadderCellBox b = LadderCellBox::Make(g_, displayRow, commentLines, column, MachineLine());
    const bool vertical = ladder::HasVertical(kind);
    if (vertical) {
        PaintVerticalMark(displayRow, column, commentLines, colour);
    }
    switch (kind) {
    case CellKind::kLine:
    case CellKind::kLineVertical:
        canvas_.Line(b.x0, b.ym, b.xe, b.ym, colour, 1);
        break;
    case CellKind::kConnectorOut:
    case CellKind::kConnectorIn:
    case CellKind::kConnectorOutVertical:
    case CellKind::kConnectorInVertical:
        PaintConnector(b, cell, colour);
        break;
    case CellKind::kElement:
    case CellKind::kElementVertical:
        // Without a line, or with an index outside the instruction table, the cell shows no
        // symbol; a vertical line is still drawn.
        if (cell.line != nullptr && cell.line->insIndex < source_.sys.GetInsCount()) {
            const std::uint8_t elemKind = source_.sys.GetInsElemKind(cell.line->insIndex);
            switch (elemKind) {
            case LadderKind::kContact:
            case LadderKind::kBreakContact:
            case LadderKind::kRisingContact:
            case LadderKind::kFallingContact:
                PaintContact(b, displayRow, column, commentLines, *cell.line, elemKind, selected);
                break;
            case LadderKind::kInvert:
                canvas_.Line(b.x0, b.ym, b.xe, b.ym, colour, 1);
                // The slash spans the middle third of the cell: with a width of 88 it runs from x0
                // + 29 to x0 + 58.
                canvas_.Line(b.x0 + g_.cellWidth / 3, b.y2, b.x0 + 2 * g_.cellWidth / 3, b.y1, colour, 1);
                break;
            case LadderKind::kCoil:
            case LadderKind::kBox:
                PaintCoilOrBox(b, displayRow, column, commentLines, *cell.line, elemKind, selected);
                break;
            default:
                break;
            }
        }
        break;
    default:
        break;
    }
    if (vertical) {
        // Has to follow PaintVerticalMark, which has drawn into the row above in this cell's
        // colour.
        RepaintMarkAbove(displayRow, column, commentLines);
    }
    // The selection fill has covered the left rail beside column 1, so that piece is drawn again
    // in the inverse colour.
    if (selected && column == 1) {
        canvas_.Line(g_.cellWidth, b.top - 1, g_.cellWidth, b.top + g_.rowHeight, source_.colours.Inverse(),
                     1);
    }
}

// Outgoing and incoming connectors share one shape: a short stub, the number and an arrow to the
// right. At zoom 1 the shaft starts 24 pixels before the right edge, and both strokes of the head
// run from xe - 9 to xe - 1.
void LadderPainter::PaintConnector(const LadderCellBox& b, const model::LadderCell& cell, std::int32_t colour)
{
    const int z8 = g_.z8;
    canvas_.Text(ConnectorText(cell.connector), b.x0 + 2 * z8, b.y1, b.xe, b.y2,
                 LadderCanvas::Align::kLeftCentred, colour, g_.fontHeight);
    canvas_.Line(b.x0, b.ym, b.x0 + z8, b.ym, colour, 1);
    canvas_.Line(b.xe - static_cast<int>(24.0f * g_.zoom), b.ym, b.xe, b.ym, colour, 1);
    canvas_.Line(b.xe - z8 - 1, b.ym - z8, b.xe - 1, b.ym, colour, 1);
    canvas_.Line(b.xe - z8 - 1, b.ym + z8, b.xe - 1, b.ym, colour, 1);
}

bool LadderPainter::ReadValues(std::uint16_t elem, std::int32_t number, std::span<std::int32_t> out) const
{
    // Numbers that do not fit 16 bits are refused before the cast, which would otherwise turn
    // 65536 into device 0. False also covers a missing monitor and a read that gives nothing, and
    // callers then show no value.
    if (source_.monitor == nullptr || number < 0 || number > 0xFFFF) {
        return false;
    }
    return source_.monitor->GetValues(model::MonitorEngine::kLadderList, elem,
                                      static_cast<std::uint16_t>(number), out) != 0;
}

// Draws two bars with the rung line broken between them, then the mark of the contact's kind and
// the operand text. In monitor mode the gap is filled first when the contact conducts, so the bars
// and marks stay visible on the fill.
void LadderPainter::PaintContact(const LadderCellBox& b, int displayRow, int column, int commentLines,
                                 const model::InsLine& line, std::uint8_t elemKind, bool selected)
{
    const std::int32_t colour = LineColour(selected);
    const int W = g_.cellWidth;
    const float zoom = g_.zoom;
    const int halfIn = static_cast<int>((static_cast<float>(W) - 12.0f * zoom) / 2.0f);
    const int halfOut = static_cast<int>((static_cast<float>(W) + 12.0f * zoom) / 2.0f);
    if (state_.mode == LadderViewState::kModeMonitor && source_.monitor != nullptr) {
        std::uint16_t elem = 0;
        std::uint8_t position = 0;
        std::array<std::int32_t, 1> value{};
        // The order of these tests matters: elem and position count only after a successful find,
        // and position has to be in range before it indexes numbers.
        if (source_.monitor->FindOperandDevice(line.opKinds[0], line.operands[0], elem, position) != 0 &&
            position < model::InsOperand::kMaxElements &&
            ReadValues(elem, line.operands[0].numbers[position], value)) {
            // A break contact conducts while its device is 0, the other kinds while it is not.
            // When the value cannot be read, neither is assumed and the gap stays empty.
            const bool conducts = elemKind == LadderKind::kBreakContact ? value[0] == 0 : value[0] != 0;
            if (conducts) {
                canvas_.FillRect(b.x0 + halfIn + 1, b.y1 + 1, b.x0 + halfOut + 1, b.y2 + 1,
                                 source_.colours.textWatch);
            }
        }
    }
    const int xl = b.x0 + halfIn;
    int xr = b.x0 + halfOut;
    // An even span has no centre pixel. At zoom 0.75 the cell is 66 wide and the bars fall at 28
    // and 37, ten pixels; moving the right one to 38 centres them on 33, which is xc. At zoom 1
    // they stand at 38 and 50 and need no change.
    if ((xr - xl + 1) % 2 == 0) {
        ++xr; // the bars stand symmetric about the centre pixel
    }
    canvas_.Line(b.x0, b.ym, xl, b.ym, colour, 1);
    canvas_.Line(xl, b.y2, xl, b.y1, colour, 1);
    canvas_.Line(xr, b.y2, xr, b.y1, colour, 1);
    canvas_.Line(xr, b.ym, b.xe, b.ym, colour, 1);
    const int z4 = g_.z4;
    const int z8 = g_.z8;
    if (elemKind == LadderKind::kBreakContact) {
        canvas_.Line(b.x0 + static_cast<int>((static_cast<float>(W) - 24.0f * zoom) / 2.0f), b.y2,
                     b.x0 + static_cast<int>((static_cast<float>(W) + 24.0f * zoom) / 2.0f), b.y1, colour, 1);
    } else if (elemKind == LadderKind::kRisingContact) {
        canvas_.Line(b.xc, b.y2, b.xc, b.y1, colour, 1);
        canvas_.Line(b.xc - 1, b.y1 + 1, b.xc - z4, b.y1 + z8, colour, 1);
        canvas_.Line(b.xc + 1, b.y1 + 1, b.xc + z4, b.y1 + z8, colour, 1);
    } else if (elemKind == LadderKind::kFallingContact) {
        canvas_.Line(b.xc, b.y2, b.xc, b.y1, colour, 1);
        canvas_.Line(b.xc - 1, b.y2 - 1, b.xc - z4, b.y2 - z8, colour, 1);
        canvas_.Line(b.xc + 1, b.y2 - 1, b.xc + z4, b.y2 - z8, colour, 1);
    }
    const std::string text = GetOperandText(b.x0 + 1, b.top, b.xe, b.y0, b.x0, selected, true, 0, line);
    // Centred by byte count at z8 pixels a byte: at zoom 1, three characters in an 88 pixel cell
    // start at (88 - 24) / 2 = 32.
    const int left = b.x0 + (W - static_cast<int>(text.size()) * z8) / 2;
    canvas_.Text(text, left, b.y0, b.xe, b.y1, LadderCanvas::Align::kLeftCentred, colour, g_.fontHeight);
    DrawDeviceComments(displayRow, commentLines, column, selected, line);
}

// Writes the current value under each operand and returns whether the output counts as on, which
// the caller shows as filled ends. source_.monitor must not be null here; PaintCoilOrBox checks it
// first. Operands without a device, or whose value cannot be read, are left blank.
bool LadderPainter::PaintMonitorValues(const LadderCellBox& b, int column, const model::InsLine& line,
                                       bool selected)
{
    const model::InsSys& sys = source_.sys;
    const model::MonitorEngine& monitor = *source_.monitor;
    const std::uint8_t side = sys.GetInsSide(line.insIndex);
    const int operands = std::min<int>(sys.GetInsOperandCount(line.insIndex), model::InsLine::kMaxOperands);
    const int W = g_.cellWidth;
    const int L = g_.lineHeight;
    // Starts at 1 when the instruction's name fills the first cell, so that the values stand under
    // their operands.
    int count = side != 0 ? 1 : 0;
    bool state = false;
    std::uint16_t companionType = kNone;
    std::int32_t companionNumber = 0;
    for (int i = 0; i < operands; ++i) {
        const auto p = static_cast<std::uint8_t>(i);
        const model::InsOperand& operand = line.operands[static_cast<std::size_t>(i)];
        const std::uint16_t kind = line.opKinds[static_cast<std::size_t>(i)];
        const int left =
            i == 0 && side == 0 ? (column + count) * W + g_.z8 + g_.z4 : (column + count) * W + 1;
        // Advanced before any operand can be skipped, so that one without a value does not shift
        // those after it.
        count += source_.program.GetOperandCells(line, i);
        const int right = (column + i + count) * W;
        std::uint16_t elem = 0;
        std::uint8_t position = 0;
        if (monitor.FindOperandDevice(kind, operand, elem, position) == 0 ||
            position >= model::InsOperand::kMaxElements) {
            continue;
        }
        const std::int32_t number = operand.numbers[position];
        const std::uint16_t devType = sys.GetOpKindDevType(kind);
        if (devType == DevType::kTimerValue || devType == DevType::kCounterValue) {
            companionType = devType;
            companionNumber = number;
        }
        const bool real = sys.GetInsOperandFlag(line.insIndex, p) == 1;
        const std::uint8_t opWidth = sys.GetOpKindWidth(kind);
        // Four is the largest count MonitorValueCount asks for, a 32-bit value over byte elements.
        std::array<std::int32_t, 4> values{};
        const int n = MonitorValueCount(sys.GetElemWidth(elem), opWidth, real);
        if (!ReadValues(elem, number, std::span<std::int32_t>(values.data(), static_cast<std::size_t>(n)))) {
            continue;
        }
        const std::string text =
            MonitorValueText(std::span<const std::int32_t>(values.data(), std::size_t(n)),
                             sys.GetElemWidth(elem), opWidth, real, monitor.GetRadix(), monitor);
        if (!real && opWidth == Width::kBit) {
            // With several bit operands, the last one read decides.
            state = values[0] != 0;
        }
        // Among signed 32-bit decimals only negative ten-digit numbers get the small font:
        // -2147483648 has 11 characters, 2147483647 has 10.
        const int font = text.size() >= kLongValue ? g_.smallFontHeight : g_.fontHeight;
        const std::int32_t colour = selected ? source_.colours.Inverse() : source_.colours.cursor;
        canvas_.Text(text, left, b.y2, right, b.y2 + L, LadderCanvas::Align::kLeftCentred, colour, font);
    }
    // A timer's or counter's coil is on when its contact is, read through the
    // companion element type.
    const std::uint16_t insClass = sys.GetInsClass(line.insIndex);
    if (insClass == InsClass::kCoil && companionType != kNone) {
        const std::uint16_t kind =
            companionType == DevType::kTimerValue ? sys.GetOpKindType10() : sys.GetOpKindType13();
        std::array<std::int32_t, 1> value{};
        // Replaces whatever state the operands gave. It is off when the companion kind does not
        // exist or cannot be read, and on only for exactly 1.
        state =
            kind != kNone && ReadValues(sys.GetOpKindElem(kind, 0), companionNumber, value) && value[0] == 1;
    }
    // Other instruction classes show their values but do not light up, even when a bit operand is
    // on.
    return (insClass == InsClass::kCoil || insClass == InsClass::kBox15 ||
            insClass == InsClass::kMasterControl) &&
           state;
}

// Paints an output instruction over all its cells from its first one: monitor values, texts, then
// the round ends of a coil or the square brackets of a box, and last the comments.
void LadderPainter::PaintCoilOrBox(const LadderCellBox& b, int displayRow, int column, int commentLines,
                                   const model::InsLine& line, std::uint8_t elemKind, bool selected)
{
    const model::InsSys& sys = source_.sys;
    const std::int32_t colour = LineColour(selected);
    const int W = g_.cellWidth;
    const int L = g_.lineHeight;
    const int z4 = g_.z4;
    const int z8 = g_.z8;
    const std::uint8_t side = sys.GetInsSide(line.insIndex);
    const int m = source_.program.GetCellCount(line);
    // The symbol's right end, set in by z4. An instruction of three cells in column 10 ends at 13
    // * 88 - 4 = 1140 at zoom 1.
    const int xr = (column + m) * W - z4;

    // PaintMonitorValues also draws the values, so it must stay last in this condition, behind the
    // test for a monitor. The fills come before the outline, which is drawn over them.
    if (state_.mode == LadderViewState::kModeMonitor && source_.monitor != nullptr &&
        PaintMonitorValues(b, column, line, selected)) {
        canvas_.FillRect(b.x0 + z4, b.y1, b.x0 + z4 + z8, b.y2, source_.colours.textWatch);
        canvas_.FillRect(xr - z8, b.y1, xr, b.y2, source_.colours.textWatch);
    }

    const int operands = std::min<int>(sys.GetInsOperandCount(line.insIndex), model::InsLine::kMaxOperands);
    // The machine name goes on the line directly above the operand text. With lines of 22 and a
    // machine line it takes top + 22 to top + 44, and the text starts at y1 = top + 44. Without a
    // machine line this strip has no height.
    const int nameTop = b.top + L;
    const int nameBottom = b.top + L + b.f;
    // With side 0 no name is shown and the first operand starts just inside the symbol; otherwise
    // the name takes the first cell and the operands start in the next.
    if (side == 0) {
        int count = 0;
        for (int j = 0; j < operands; ++j) {
            const int left = j == 0 ? b.x0 + z8 + z4 : (column + count) * W + 1;
            count += source_.program.GetOperandCells(line, j);
            const int right = (column + j + count) * W;
            const std::string text =
                GetOperandText(left, nameTop, right, nameBottom, b.x0, selected, false, j, line);
            canvas_.Text(text, left, b.y1, right, b.y2, LadderCanvas::Align::kLeftCentred, colour,
                         g_.fontHeight);
        }
    } else {
        const std::string name = side == 2 ? BoxMnemonic(sys, line.insIndex) : sys.GetInsName(line.insIndex);
        canvas_.Text(name, b.x0 + z8 + z4, b.y1, b.xe, b.y2, LadderCanvas::Align::kLeftCentred, colour,
                     g_.fontHeight);
        int count = 1;
        for (int j = 0; j < operands; ++j) {
            const int left = (column + count) * W + 1;
            count += source_.program.GetOperandCells(line, j);
            const int right = (column + count) * W;
            const std::string text =
                GetOperandText(left, nameTop, right, nameBottom, b.x0, selected, false, j, line);
            canvas_.Text(text, left, b.y1, right, b.y2, LadderCanvas::Align::kLeftCentred, colour,
                         g_.fontHeight);
        }
    }

    const int rightEdge = (column + m) * W;
    canvas_.Line(b.x0, b.ym, b.x0 + z4, b.ym, colour, 1);
    if (elemKind == LadderKind::kCoil) {
        canvas_.HalfEllipse(b.x0 + z4, b.y1 + 1, b.x0 + z4 + 2 * z8, b.y2, true, colour);
        canvas_.Line(rightEdge, b.ym, xr - 1, b.ym, colour, 1);
        canvas_.HalfEllipse(xr - 2 * z8, b.y1 + 1, xr, b.y2, false, colour);
        DrawDeviceComments(displayRow, commentLines, column, selected, line);
    } else {
        const int inner = b.x0 + z4;
        canvas_.Line(inner + z8 / 2, b.y1, inner, b.y1, colour, 1);
        canvas_.Line(inner, b.y1, inner, b.y2, colour, 1);
        canvas_.Line(inner, b.y2, inner + z8 / 2 + 1, b.y2, colour, 1);
        canvas_.Line(rightEdge, b.ym, xr, b.ym, colour, 1);
        canvas_.Line(xr - z8 / 2, b.y1, xr, b.y1, colour, 1);
        canvas_.Line(xr, b.y1, xr, b.y2, colour, 1);
        canvas_.Line(xr, b.y2, xr - z8 / 2 - 1, b.y2, colour, 1);
        // A box's device comments are counted from the column after its first cell, a coil's from
        // the first cell itself.
        DrawDeviceComments(displayRow, commentLines, column + 1, selected, line);
    }
    DrawOutputComment(displayRow, commentLines, line);
}

// --- operand texts and comments ------------------------------------------------------------

std::string LadderPainter::GetOperandText(int left, int top, int right, int bottom, int cellLeft,
                                          bool selected, bool centred, int operand,
                                          const model::InsLine& line)
{
    // Returns the text the caller is to draw, and may itself draw the machine name into the given
    // rectangle, so it should be called once per operand painted. With Flag(1) set, the machine
    // name is returned in place of the operand text and nothing is drawn here.
    const model::InsSys& sys = source_.sys;
    const model::InsOperand& op = line.operands[static_cast<std::size_t>(operand)];
    const std::string text = sys.GetOperandText(op);
    // The name is looked up by the first element and number alone, so operands of several elements
    // keep their plain text.
    if (!Flag(0) || op.elemCount != 1) {
        return text;
    }
    const std::uint16_t kind = line.opKinds[static_cast<std::size_t>(operand)];
    const std::string machine =
        source_.comments.GetMachineName(sys.GetElemName(sys.GetOpKindElem(kind, 0)), op.numbers[0]);
    if (machine.empty()) {
        return text;
    }
    if (Flag(1)) {
        return machine;
    }
    if (centred) {
        // Centred by the length of the machine name, which usually differs from that of the
        // operand text below it.
        left = cellLeft + (g_.cellWidth - static_cast<int>(machine.size()) * g_.z8) / 2;
    }
    canvas_.Text(machine, left, top, right, bottom, LadderCanvas::Align::kLeftCentred, LineColour(selected),
                 g_.fontHeight);
    return text;
}

void LadderPainter::DrawDeviceComments(int displayRow, int commentLines, int baseColumn, bool selected,
                                       const model::InsLine& line)
{
    if (!Flag(2)) {
        return;
    }
    // Both lists are members reused from call to call and are emptied so that nothing of the
    // previous line remains.
    devices_.clear();
    offsets_.clear();
    source_.comments.GetLineDevices(line, devices_, offsets_);
    const LadderCellBox b = LadderCellBox::Make(g_, displayRow, commentLines, baseColumn, MachineLine());
    const std::int32_t colour = selected ? source_.colours.RemarkInverse() : source_.colours.remark;
    // The two lists belong together by index, so the loop ends with the shorter one.
    for (std::size_t i = 0; i < devices_.size() && i < offsets_.size(); ++i) {
        const std::string comment = source_.comments.GetComment(devices_[i].elemName, devices_[i].number);
        if (comment.empty()) {
            continue;
        }
        // Starts below the three-line element area, and below the machine line where there is one.
        // Each offset moves the comment to the cell of its own device.
        DrawWrappedText((baseColumn + offsets_[i]) * g_.cellWidth + g_.z4, b.top + b.f + 3 * g_.lineHeight,
                        g_.lineHeight, source_.deviceCommentRows, comment, colour);
    }
}

void LadderPainter::DrawOutputComment(int displayRow, int commentLines, const model::InsLine& line)
{
    if (!Flag(3) || line.OutputComment().empty()) {
        return;
    }
    const LadderCellBox b = LadderCellBox::Make(g_, displayRow, commentLines, 0, MachineLine());
    // The comment stands right of the right rail, at 13 * 88 + 8 = 1152 at zoom 1. Cell selection
    // ends before that column, so the colour does not depend on it.
    DrawWrappedText(LadderGeometry::kRightRailColumn * g_.cellWidth + g_.z8, b.top + b.f + g_.lineHeight,
                    g_.lineHeight, source_.outputCommentRows, line.OutputComment(), source_.colours.remark);
}

void LadderPainter::DrawWrappedText(int left, int top, int lineHeight, int maxLines, std::string_view text,
                                    std::int32_t colour)
{
    for (const WrappedGlyph& glyph : WrapText(text, maxLines)) {
        canvas_.Glyph(glyph.text, left + glyph.column * g_.z8, top + glyph.line * lineHeight, colour,
                      g_.fontHeight);
    }
}

} // namespace workbench

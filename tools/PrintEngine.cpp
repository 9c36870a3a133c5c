/*
 * Paginates a range of ladder blocks or instruction lines and draws the resulting pages on a
 * PrintCanvas. A job starts with BeginLadderPrinting or BeginInsListPrinting, which stores the
 * page rectangle, the metrics and a table of page limits; the matching page method then draws one
 * entry of that table. Heights are worked out once while paginating and again while drawing, so
 * the options and the source must not change between the two. Positions derive from one text unit,
 * and nearly all of them are integer divisions of it.
 */
#include "tools/PrintEngine.h"

#include "platform/GbkText.h"

#include <algorithm>
#include <stdexcept>

namespace tools {

using model::kNone;
namespace CellKind = model::ladder::CellKind;
namespace LadderKind = model::inssys::LadderKind;
namespace InsClass = model::inssys::InsClass;

namespace {

// Columns of the page: the margin column, twelve cells, the output comments.
constexpr int kRightRailColumns = 13;
// Counted in half units, so a two-byte character takes two. Ten of them plus a half-unit inset
// fill the 11 half units of one ladder column.
constexpr int kWrapColumns = 10;
// Half-unit characters across the page width, from which ComputeInsListMetrics derives the text
// size; printing output comments needs the longer line and so gets smaller text.
constexpr int kListChars = 105;
constexpr int kListCharsWithOutput = 146;
// With PadColumn's leading blank a column is 16 wide, which has to agree with the 16 blanks
// InsListLineText puts in for a missing operand.
constexpr std::size_t kPadWidth = 15;
// Device names in the comment rows are padded to this column so that their equals signs line up.
constexpr std::size_t kDeviceNameEnd = 31;

const char* const kLadderTitle = "\xcc\xdd\xd0\xce\xcd\xbc"; // ladder diagram
const char* const kListTitle = "\xd6\xb8\xc1\xee\xb1\xed";   // instruction list

// Converts a margin in tenths of a millimetre to pixels by its share of the page size. Whole
// millimetres count, as tenths / 10 is an integer division: 255 on a page of 200 mm and 1600
// pixels is taken as 25 mm and gives 200. A page size of 0 mm or less gives no margin instead of a
// division by zero.
int Margin(int pixels, int mm, int tenths)
{
    if (mm <= 0) {
        return 0;
    }
    const float share = static_cast<float>(tenths / 10) / static_cast<float>(mm);
    return static_cast<int>(static_cast<float>(pixels) * share);
}

// Shortens a comparison's name by the length of the plain load, or or and instruction's name, so a
// four-character name over a two-character plain one keeps its last two. Other classes, and a
// database without the plain instruction, keep the full name.
std::string BoxName(const model::InsSys& sys, std::uint16_t insIndex)
{
    const std::string& name = sys.GetInsName(insIndex);
    std::uint16_t plainClass = kNone;
    switch (sys.GetInsClass(insIndex)) {
    case InsClass::kCompareLoad:
        plainClass = InsClass::kLoad;
        break;
    case InsClass::kCompareOr:
        plainClass = InsClass::kOr;
        break;
    case InsClass::kCompareAnd:
        plainClass = InsClass::kAnd;
        break;
    default:
        return name;
    }
    const std::uint16_t plain = sys.FindInsByClass(plainClass);
    if (plain == kNone) {
        return name;
    }
    // The min keeps substr from throwing when the plain name is the longer one; the result is then
    // empty.
    return name.substr(std::min(sys.GetInsName(plain).size(), name.size()));
}

// Guards database lookups against a cell or line without an instruction and against an index past
// the table.
bool ValidIns(const model::InsSys& sys, const model::InsLine* line)
{
    return line != nullptr && line->insIndex < sys.GetInsCount();
}

} // namespace

// The function is stored and not called here; document is fetched in Reset.
CPrintEngine::CPrintEngine(ActiveDocumentFn activeDocument) : activeDocument_(activeDocument)
{}

// Sets the choices back to their defaults: a range of the first block and first line, with ladder
// printing selected. The page table and metrics of an earlier job stay until the next Begin call.
void CPrintEngine::Reset()
{
    document = activeDocument_ != nullptr ? activeDocument_() : nullptr;
    firstBlock = 0;
    lastBlock = 0;
    firstLine = 0;
    lastLine = 0;
    printKind = kPrintLadder;
    ladder = LadderOptions{};
    insList = InsListOptions{};
}

// Any kind other than the ladder gets the instruction list's title.
std::string CPrintEngine::JobTitle(std::uint8_t kind)
{
    return kind == kPrintLadder ? kLadderTitle : kListTitle;
}

PageRect CPrintEngine::GetPageRect(const PrinterPage& page, const PageMargins& margins)
{
    PageRect rect;
    rect.left = Margin(page.widthPixels, page.widthMm, margins.left);
    rect.top = Margin(page.heightPixels, page.heightMm, margins.top);
    rect.right = page.widthPixels - Margin(page.widthPixels, page.widthMm, margins.right);
    rect.bottom = page.heightPixels - Margin(page.heightPixels, page.heightMm, margins.bottom);
    return rect;
}

// --- metrics and pagination ----------------------------------------------------------

CPrintEngine::LadderMetrics CPrintEngine::ComputeLadderMetrics(int width, int height, int deviceCommentRows,
                                                               int outputCommentRows) const
{
    LadderMetrics m;
    // 154 is 14 columns of 11 half units: the margin, twelve cells and the output comments. A
    // width of 3080 gives a unit of 40, a column of 220 and a line of 55.
    m.unit = std::max(2 * width / 154, width / 120);
    m.column = 11 * m.unit / 2;
    m.line = m.column / 4;
    m.footer = m.unit + 20;
    m.body = height - m.footer - 10;
    // Three lines hold the operand, the symbol and the space below it. Device comments are added
    // beneath, while output comments run beside the row from its second line, hence the maximum:
    // with 2 device rows and 5 output rows the row has max(5, 6) = 6 lines.
    int lines = 3;
    if (ladder.deviceComments != 0) {
        lines += deviceCommentRows;
    }
    if (ladder.outputComments != 0) {
        lines = std::max(lines, outputCommentRows + 1);
    }
    // In mode 1 the name gets a line of its own above the symbol, and machineLine shifts the rest
    // of the row down by it. In mode 0 the name replaces the device text and needs no room.
    const bool beside = ladder.machineNames != 0 && ladder.machineNameMode == 1;
    if (beside) {
        ++lines;
    }
    m.rowLines = lines;
    m.rowHeight = lines * m.line;
    m.machineLine = beside ? m.line : 0;
    return m;
}

CPrintEngine::InsListMetrics CPrintEngine::ComputeInsListMetrics(int width, int height) const
{
    InsListMetrics m;
    m.lineChars = insList.outputComments != 0 ? kListCharsWithOutput : kListChars;
    // Two characters fit in one unit, so a width of 2100 with 105 characters gives a unit of 40.
    m.unit = std::max(2 * width / m.lineChars, width / 120);
    m.line = m.unit + 10;
    m.footer = m.unit + 20;
    m.body = height - m.footer - 10;
    return m;
}

// Pagination and drawing both ask this, which keeps the reserved line and the printed line in
// step.
bool CPrintEngine::BlockCommentPrinted(const PrintSource& source, std::uint16_t block) const
{
    return ladder.blockComments != 0 && !source.ladder.GetBlockComment(block).empty();
}

// Fills the page table and returns the number of pages. An empty ladder, a reversed range or a
// last block past the end returns 0 with the table empty, though the job kind and metrics are
// already set.
int CPrintEngine::BeginLadderPrinting(const PrintSource& source, const PageRect& page)
{
    page_ = page;
    jobKind_ = kPrintLadder;
    ladderMetrics_ =
        ComputeLadderMetrics(page.Width(), page.Height(), source.deviceCommentRows, source.outputCommentRows);
    ladderPages_.clear();
    const std::uint16_t count = source.ladder.GetBlockCount();
    if (count == 0 || firstBlock > lastBlock || lastBlock >= count) {
        return 0;
    }
    const LadderMetrics& m = ladderMetrics_;
    int y = 0;
    LadderPage current{firstBlock, 0, firstBlock, 0};
    RowPos previous{firstBlock, 0};
    for (std::uint16_t b = firstBlock; b <= lastBlock; ++b) {
        const model::RungBlock& block = source.ladder.GetBlock(b);
        const bool comment = BlockCommentPrinted(source, b);
        for (int k = 0; k < block.rowCount; ++k) {
            // The block comment's line is charged to the block's first row, so the two cannot be
            // parted by a page break.
            const int need = m.rowHeight + (k == 0 && comment ? m.line : 0);
            // A y of 0 means an empty page, which takes its first row even if that is taller than
            // the body; otherwise a page without rows would be written.
            if (y == 0) {
                y = need;
            } else if (y + need > m.body) {
                // The page ends at the row before this one, and this row opens the next page. With
                // a body of 1000 and rows of 300, the fourth row would reach 1200, so a page holds
                // three.
                current.lastBlock = previous.block;
                current.lastRow = previous.row;
                ladderPages_.push_back(current);
                current.firstBlock = b;
                current.firstRow = static_cast<std::uint8_t>(k);
                y = need;
            } else {
                y += need;
            }
            previous = {b, static_cast<std::uint8_t>(k)};
        }
        if (b == lastBlock) {
            break; // the last block may be the highest index the counter holds
        }
    }
    // The loop closes a page when the next one starts, so the last page is still open here.
    current.lastBlock = previous.block;
    current.lastRow = previous.row;
    ladderPages_.push_back(current);
    return static_cast<int>(ladderPages_.size());
}

// Must add up to exactly what PrintInsListPage moves y by for the same entry. Output comments
// share the instruction's line and add nothing; a device without a comment adds nothing either.
int CPrintEngine::InsListEntryHeight(const PrintSource& source, std::uint16_t index) const
{
    const InsListMetrics& m = insListMetrics_;
    int height = m.line;
    const model::InsLine* line = source.program.GetLine(index);
    if (line == nullptr) {
        return height;
    }
    if (insList.blockComments != 0 && source.program.GetBlockMark(index) != 0 &&
        !line->BlockComment().empty()) {
        height += m.line;
    }
    if (insList.deviceComments != 0) {
        std::vector<model::CCommentTable::Device> devices;
        std::vector<std::uint8_t> offsets;
        source.comments.GetLineDevices(*line, devices, offsets);
        for (const model::CCommentTable::Device& device : devices) {
            if (!source.comments.GetComment(device.elemName, device.number).empty()) {
                height += m.line;
            }
        }
    }
    return height;
}

// Works like the ladder pagination, with a list entry as the unit that is not split. Returns 0 and
// no pages for an empty program or a range that is reversed or runs past the end.
int CPrintEngine::BeginInsListPrinting(const PrintSource& source, const PageRect& page)
{
    page_ = page;
    jobKind_ = kPrintInsList;
    insListMetrics_ = ComputeInsListMetrics(page.Width(), page.Height());
    insListPages_.clear();
    const std::uint16_t count = source.program.GetLineCount();
    if (count == 0 || firstLine > lastLine || lastLine >= count) {
        return 0;
    }
    int y = 0;
    InsListPage current{firstLine, firstLine};
    // The end is tested after the body so that lastLine itself is measured before the loop stops.
    for (std::uint16_t i = firstLine;; ++i) {
        const int height = InsListEntryHeight(source, i);
        if (y == 0) {
            y = height;
        } else if (y + height > insListMetrics_.body) {
            // i - 1 cannot fall below the page's first line, because a nonzero y means that an
            // entry is already on the page.
            current.lastLine = static_cast<std::uint16_t>(i - 1);
            insListPages_.push_back(current);
            current.firstLine = i;
            y = height;
        } else {
            y += height;
        }
        if (i == lastLine) {
            break;
        }
    }
    current.lastLine = lastLine;
    insListPages_.push_back(current);
    return static_cast<int>(insListPages_.size());
}

// Reports on the job begun last, whatever printKind says now.
int CPrintEngine::PageCount() const
{
    return static_cast<int>(jobKind_ == kPrintLadder ? ladderPages_.size() : insListPages_.size());
}

// --- texts -----------------------------------------------------------------------------

std::string CPrintEngine::StepColumn(std::uint16_t step)
{
    // Right-aligned in six characters: every step of a 16000-step program
    // leaves at least one blank in front.
    const std::string digits = std::to_string(step);
    // The result is nine characters: 42 becomes four blanks, the digits and three blanks. The
    // comparison keeps the unsigned subtraction from wrapping.
    return std::string(digits.size() < 6 ? 6 - digits.size() : 0, ' ') + digits + "   ";
}

// Text longer than 15 characters is not cut, so it pushes the columns after it to the right.
std::string CPrintEngine::PadColumn(std::string_view text)
{
    std::string column = " ";
    column += text;
    if (text.size() < kPadWidth) {
        column.append(kPadWidth - text.size(), ' ');
    }
    return column;
}

// Gives each character its place on a grid of half-unit columns. Text beyond maxLines is dropped,
// and a maxLines of 0 yields nothing.
std::vector<CPrintEngine::WrappedChar> CPrintEngine::WrapText(std::string_view gbk, int maxLines)
{
    std::vector<WrappedChar> chars;
    int column = 0;
    int line = 0;
    std::size_t pos = 0;
    while (pos < gbk.size() && line < maxLines) {
        const std::size_t length = platform::GbkCharLength(gbk, pos);
        // A two-byte character may not begin in the last column: after nine single bytes the
        // column is 9, which is above 8, so it moves to the next line and the tenth place stays
        // blank.
        if (column >= kWrapColumns || (length == 2 && column > kWrapColumns - 2)) {
            column = 0;
            ++line;
            if (line >= maxLines) {
                break;
            }
        }
        chars.push_back({std::string(gbk.substr(pos, length)), column, line});
        column += static_cast<int>(length);
        pos += length;
    }
    return chars;
}

// Builds the line from fixed-width columns, since PrintInsListPage places the output comment by
// the length of this text. An entry without a valid instruction yields the step column alone.
std::string CPrintEngine::InsListLineText(const PrintSource& source, std::uint16_t index) const
{
    std::string text = StepColumn(source.program.GetLineStep(index));
    const model::InsLine* line = source.program.GetLine(index);
    if (!ValidIns(source.sys, line)) {
        return text;
    }
    const model::InsSys& sys = source.sys;
    if (sys.GetInsValid(line->insIndex) != 0) {
        text += PadColumn(sys.GetInsName(line->insIndex));
    }
    const int operands = std::min<int>(sys.GetInsOperandCount(line->insIndex), model::InsLine::kMaxOperands);
    for (int i = 0; i < model::InsLine::kMaxOperands; ++i) {
        if (i >= operands) {
            // Missing operands are filled in at full column width so that output comments start at
            // the same place from line to line.
            text.append(16, ' ');
            continue;
        }
        const model::InsOperand& op = line->operands[static_cast<std::size_t>(i)];
        std::string operand = sys.GetOperandText(op);
        // A machine name belongs to a single device, so operands of several elements keep their
        // text, as does a device without a name.
        if (insList.machineNames != 0 && op.elemCount == 1) {
            const std::uint16_t kind = line->opKinds[static_cast<std::size_t>(i)];
            std::string name =
                source.comments.GetMachineName(sys.GetElemName(sys.GetOpKindElem(kind, 0)), op.numbers[0]);
            if (!name.empty()) {
                operand = std::move(name);
            }
        }
        text += PadColumn(operand);
    }
    return text;
}

// --- pages ------------------------------------------------------------------------------

void CPrintEngine::DrawFooter(PrintCanvas& canvas, int page, int footer) const
{
    canvas.Text("PAGE : " + std::to_string(page), page_.left, page_.bottom - footer, page_.right,
                page_.bottom, PrintCanvas::Align::kLeft, footer);
}

// Pages count from 1. A page outside the table, or a job begun for the instruction list, throws.
void CPrintEngine::PrintLadderPage(const PrintSource& source, PrintCanvas& canvas, int page)
{
    if (jobKind_ != kPrintLadder || page < 1 || page > static_cast<int>(ladderPages_.size())) {
        throw std::out_of_range("ladder page outside the job");
    }
    const LadderMetrics& m = ladderMetrics_;
    DrawFooter(canvas, page, m.footer);
    const int railPen = m.unit / 8;
    // This is the bottom of the body the rows were paginated for; the footer and a gap of 10
    // pixels lie below it.
    const int railBottom = page_.bottom - m.footer - 10;
    canvas.Line(page_.left + m.column, page_.top, page_.left + m.column, railBottom, railPen);
    const int right = page_.left + kRightRailColumns * m.column + 1;
    canvas.Line(right, page_.top, right, railBottom, railPen);

    const LadderPage& entry = ladderPages_[static_cast<std::size_t>(page - 1)];
    int y = page_.top;
    std::uint16_t b = entry.firstBlock;
    int k = entry.firstRow;
    for (;;) {
        const model::RungBlock& block = source.ladder.GetBlock(b);
        // A block without rows draws nothing but is still stepped over.
        if (k < block.rowCount) {
            y = DrawLadderRow(source, canvas, b, static_cast<std::uint8_t>(k), y);
        }
        if (b == entry.lastBlock && k >= entry.lastRow) {
            break;
        }
        // Goes on to the block's next row if there is one, otherwise to row 0 of the next block.
        if (k + 1 < block.rowCount && !(b == entry.lastBlock && k + 1 > entry.lastRow)) {
            ++k;
        } else {
            ++b;
            k = 0;
        }
    }
    DrawPageEndVerticals(canvas, source.ladder.GetBlock(entry.lastBlock), entry.lastRow, y);
}

// Returns the y of the next row. It has to grow by the same amounts as in BeginLadderPrinting: the
// row height, plus one line for a printed block comment.
int CPrintEngine::DrawLadderRow(const PrintSource& source, PrintCanvas& canvas, std::uint16_t b,
                                std::uint8_t k, int y) const
{
    const LadderMetrics& m = ladderMetrics_;
    const model::RungBlock& block = source.ladder.GetBlock(b);
    const int V = m.column;
    const int L = m.line;
    const int U = m.unit;
    const int s = m.machineLine;
    const int left = page_.left;
    if (k == 0) {
        if (BlockCommentPrinted(source, b)) {
            const int x = left + V + U / 4;
            canvas.Text(source.ladder.GetBlockComment(b), x, y, x + 12 * V, y + L, PrintCanvas::Align::kLeft,
                        U);
            y += L;
        }
        // The step number is right-aligned in the margin column and ends a quarter unit before the
        // left rail, level with the symbols.
        if (block.startStep != kNone) {
            canvas.Text(std::to_string(block.startStep), left, y + L + s, left + V - U / 4, y + 2 * L + s,
                        PrintCanvas::Align::kRight, U);
        }
        // A label shares the margin with the step number but is aligned to its left side.
        const model::LadderCell& label = block.LabelCell(0);
        if (model::ladder::IsElementStart(label.kind) && ValidIns(source.sys, label.line)) {
            const std::string text =
                GetOperandText(source, canvas, left + U / 8, y, left + V, y + L, false, 0, *label.line);
            canvas.Text(text, left + U / 8, y + L, left + V, y + 2 * L, PrintCanvas::Align::kLeft, U);
            DrawDeviceComments(source, canvas, y + 3 * L + U / 8, 0, *label.line);
        }
    }
    for (std::uint8_t c = 0; c < model::ladder::kColumns; ++c) {
        // Cell column 0 is drawn in page column 1, as page column 0 is the margin.
        DrawLadderCell(source, canvas, y, c + 1, block.Cell(k, c));
    }
    return y + m.rowHeight;
}

void CPrintEngine::DrawLadderCell(const PrintSource& source, PrintCanvas& canvas, int a, int d,
                                  const model::LadderCell& cell) const
{
    const LadderMetrics& m = ladderMetrics_;
    const int x0 = page_.left + d * m.column;
    const int x1 = x0 + m.column;
    const int r = 3 * m.line;
    const int s = m.machineLine;
    // The height of the wire: half of the three symbol lines, below any machine name line. With a
    // line of 55 it is a + 82. The other drawing methods use the same formula, so wires meet
    // across cells.
    const int w = a + r / 2 + s;
    const int pen = LinePen();
    // Reaches up past the top of this row into the one above, but not beyond the page top when the
    // row is the first on the page.
    auto upLine = [&]() { canvas.Line(x0, w, x0, std::max(a + s - r / 2 - 1, page_.top), pen); };
    switch (cell.kind) {
    case CellKind::kLine:
        canvas.Line(x0, w, x1, w, pen);
        break;
    case CellKind::kVertical:
        upLine();
        break;
    case CellKind::kLineVertical:
        canvas.Line(x0, w, x1, w, pen);
        upLine();
        break;
    case CellKind::kElementVertical:
        // The vertical is drawn first and the case then falls through to the element itself.
        upLine();
        [[fallthrough]];
    case CellKind::kElement:
        if (ValidIns(source.sys, cell.line)) {
            DrawInstruction(source, canvas, a, d, *cell.line);
        }
        break;
    case CellKind::kConnectorOutVertical:
    case CellKind::kConnectorInVertical:
        upLine();
        [[fallthrough]];
    case CellKind::kConnectorOut:
    case CellKind::kConnectorIn:
        DrawContinuation(canvas, a, d, cell);
        break;
    default:
        break;
    }
    if (model::ladder::HasVertical(cell.kind)) {
        // Starts near the wire height of the row above and runs down to this row. When comments
        // make rows taller than three lines, upLine falls short of that wire, and this line closes
        // the gap.
        const int above = std::max(a + r + s - r / 2 - m.rowHeight, page_.top);
        canvas.Line(x0, above, x0, a - 1, pen);
    }
}

// Splits the three symbol lines into thirds: the operand text above t1, the symbol between t1 and
// t2, and comments below. For a line of 55 and no machine name line, t1 is a + 55 and t2 is a +
// 110. Element kinds not listed draw nothing.
void CPrintEngine::DrawInstruction(const PrintSource& source, PrintCanvas& canvas, int a, int d,
                                   const model::InsLine& line) const
{
    const LadderMetrics& m = ladderMetrics_;
    const int V = m.column;
    const int U = m.unit;
    const int x0 = page_.left + d * V;
    const int x1 = x0 + V;
    const int r = 3 * m.line;
    const int s = m.machineLine;
    const int w = a + r / 2 + s;
    const int t1 = a + r / 3 + s;
    const int t2 = a + 2 * r / 3 + s;
    const int h = U / 2;
    const int pen = LinePen();
    const std::uint8_t elemKind = source.sys.GetInsElemKind(line.insIndex);
    switch (elemKind) {
    case LadderKind::kContact:
    case LadderKind::kBreakContact:
    case LadderKind::kRisingContact:
    case LadderKind::kFallingContact: {
        const int G = 3 * U / 4;
        const int xl = x0 + (V - G) / 2;
        int xr = x0 + (V + G) / 2;
        if ((xr - xl) % 2 == 0) {
            xr += 2;
        }
        canvas.Line(x0, w, xl, w, pen);
        canvas.Line(xl, t1, xl, t2, pen);
        canvas.Line(xr, t1, xr, t2, pen);
        canvas.Line(xr, w, x1, w, pen);
        const int xc = x0 + V / 2;
        if (elemKind == LadderKind::kBreakContact) {
            // The slash spans twice the gap G, so it sticks out past the left and right bars.
            canvas.Line(x0 + (V - 2 * G) / 2, t1, x0 + (V + 2 * G) / 2, t2, pen);
        } else if (elemKind == LadderKind::kRisingContact) {
            canvas.Line(xc, t2, xc, t1, pen);
            canvas.Line(xc, t1, xc - U / 4, t1 + U / 2, pen);
            canvas.Line(xc, t1, xc + U / 4, t1 + U / 2, pen);
        } else if (elemKind == LadderKind::kFallingContact) {
            canvas.Line(xc, t1, xc, t2, pen);
            canvas.Line(xc, t2, xc - U / 4, t2 - U / 2, pen);
            canvas.Line(xc, t2, xc + U / 4, t2 - U / 2, pen);
        }
        const std::string text = GetOperandText(source, canvas, x0, a, x1, a + s, true, 0, line);
        // Centred by byte count at half a unit each: four bytes at unit 40 are 80 wide and start
        // 70 into a column of 220.
        const int textLeft = x0 + (V - static_cast<int>(text.size()) * h) / 2;
        canvas.Text(text, textLeft, a + s, x1, a + s + r / 3, PrintCanvas::Align::kLeft, U);
        DrawDeviceComments(source, canvas, a + r + s + 2, d, line);
        break;
    }
    case LadderKind::kInvert:
        canvas.Line(x0, w, x1, w, pen);
        canvas.Line(x0 + V / 3, t2, x0 + 2 * V / 3, t1, pen);
        break;
    case LadderKind::kCoil:
    case LadderKind::kBox:
        DrawCoilOrBox(source, canvas, a, d, line, elemKind);
        break;
    default:
        break;
    }
}

// Draws an output over as many columns as GetCellCount gives, with the left edge at x0 and the
// right edge at xe. The name and operands then fill those columns from the left, and the comments
// follow.
void CPrintEngine::DrawCoilOrBox(const PrintSource& source, PrintCanvas& canvas, int a, int d,
                                 const model::InsLine& line, std::uint8_t elemKind) const
{
    const LadderMetrics& m = ladderMetrics_;
    const model::InsSys& sys = source.sys;
    const int V = m.column;
    const int U = m.unit;
    const int L = m.line;
    const int x0 = page_.left + d * V;
    const int r = 3 * L;
    const int s = m.machineLine;
    const int w = a + r / 2 + s;
    const int t1 = a + r / 3 + s;
    const int t2 = a + 2 * r / 3 + s;
    const int h = U / 2;
    const int q = U / 4;
    const int pen = LinePen();
    const int cells = source.program.GetCellCount(line);
    const int xe = x0 + cells * V;

    canvas.Line(x0, w, x0 + q, w, pen);
    // Just the two ends of the shape are drawn, which leaves the middle free for text: half
    // ellipses for a coil, square brackets for a box.
    if (elemKind == LadderKind::kCoil) {
        canvas.HalfEllipse(x0 + q, t1 + 1, x0 + q + U, t2, true, pen);
        canvas.Line(xe, w, xe - q - 1, w, pen);
        canvas.HalfEllipse(xe - q - U, t1 + 1, xe - q, t2, false, pen);
    } else {
        const int tip = h / 2 + 1;
        canvas.Line(x0 + q + tip, t1, x0 + q, t1, pen);
        canvas.Line(x0 + q, t1, x0 + q, t2, pen);
        canvas.Line(x0 + q, t2, x0 + q + tip, t2, pen);
        canvas.Line(xe, w, xe - q, w, pen);
        canvas.Line(xe - q - tip, t1, xe - q, t1, pen);
        canvas.Line(xe - q, t1, xe - q, t2, pen);
        canvas.Line(xe - q, t2, xe - q - tip, t2, pen);
    }

    const std::uint8_t side = sys.GetInsSide(line.insIndex);
    const int operands = std::min<int>(sys.GetInsOperandCount(line.insIndex), model::InsLine::kMaxOperands);
    // Counts the columns already used, starting with one for the name if it is shown.
    int count = 0;
    if (side != 0) {
        const std::string name = side == 2 ? BoxName(sys, line.insIndex) : sys.GetInsName(line.insIndex);
        canvas.Text(name, x0 + h + q, t1, xe, t2, PrintCanvas::Align::kLeft, U);
        count = 1;
    }
    for (int i = 0; i < operands; ++i) {
        const int cellLeft = page_.left + (d + count) * V;
        // Without a name the first operand sits right behind the left edge and is indented to
        // clear it; later ones start one pixel into their column.
        const int left = cellLeft + (i == 0 && side == 0 ? h + q : 1);
        count += source.program.GetOperandCells(line, i);
        // count has grown by this operand's cells, so this is its right border. Behind a name, an
        // operand of two cells runs from column d + 1 to d + 3.
        const int right = page_.left + (d + count) * V;
        const std::string text =
            GetOperandText(source, canvas, left, a + L, right, a + L + s, false, i, line);
        canvas.Text(text, left, t1, right, t2, PrintCanvas::Align::kLeft, U);
    }
    DrawDeviceComments(source, canvas, a + r + s + 2, elemKind == LadderKind::kBox ? d + 1 : d, line);
    DrawOutputComment(source, canvas, a, line);
}

// Outgoing and incoming connectors look the same: a short wire, the connector's number and an
// arrow pointing right. The two slanted lines meet the wire one pixel before the cell's right
// edge.
void CPrintEngine::DrawContinuation(PrintCanvas& canvas, int a, int d, const model::LadderCell& cell) const
{
    const LadderMetrics& m = ladderMetrics_;
    const int U = m.unit;
    const int x0 = page_.left + d * m.column;
    const int x1 = x0 + m.column;
    const int r = 3 * m.line;
    const int s = m.machineLine;
    const int w = a + r / 2 + s;
    const int h = U / 2;
    const int pen = LinePen();
    canvas.Text("CON" + std::to_string(cell.connector), x0 + U, a + r / 3 + s, x1, a + 2 * r / 3 + s,
                PrintCanvas::Align::kLeft, U);
    canvas.Line(x0, w, x0 + h, w, pen);
    canvas.Line(x1 - 3 * U / 2, w, x1, w, pen);
    canvas.Line(x1 - h - 1, w - h, x1 - 1, w, pen);
    canvas.Line(x1 - h - 1, w + h, x1 - 1, w, pen);
}

// May draw as well as return. In mode 0 a known machine name is returned in place of the device
// text; in the other modes it is drawn in the given rectangle and the device text is returned for
// the caller to print. Operands of several elements and devices without a name return their plain
// text.
std::string CPrintEngine::GetOperandText(const PrintSource& source, PrintCanvas& canvas, int left, int top,
                                         int right, int bottom, bool centred, int operand,
                                         const model::InsLine& line) const
{
    const model::InsSys& sys = source.sys;
    const model::InsOperand& op = line.operands[static_cast<std::size_t>(operand)];
    std::string text = sys.GetOperandText(op);
    if (ladder.machineNames == 0 || op.elemCount != 1) {
        return text;
    }
    const std::uint16_t kind = line.opKinds[static_cast<std::size_t>(operand)];
    std::string name =
        source.comments.GetMachineName(sys.GetElemName(sys.GetOpKindElem(kind, 0)), op.numbers[0]);
    if (name.empty()) {
        return text;
    }
    if (ladder.machineNameMode == 0) {
        return name;
    }
    canvas.Text(name, left, top, right, bottom,
                centred ? PrintCanvas::Align::kCentre : PrintCanvas::Align::kLeft, ladderMetrics_.unit);
    return text;
}

// Places each comment under its own operand: offsets runs parallel to devices and is added to
// baseColumn. The row grew by deviceCommentRows lines in the metrics, and the same number limits
// the wrapping here.
void CPrintEngine::DrawDeviceComments(const PrintSource& source, PrintCanvas& canvas, int top, int baseColumn,
                                      const model::InsLine& line) const
{
    if (ladder.deviceComments == 0) {
        return;
    }
    const LadderMetrics& m = ladderMetrics_;
    std::vector<model::CCommentTable::Device> devices;
    std::vector<std::uint8_t> offsets;
    source.comments.GetLineDevices(line, devices, offsets);
    for (std::size_t i = 0; i < devices.size() && i < offsets.size(); ++i) {
        const std::string comment = source.comments.GetComment(devices[i].elemName, devices[i].number);
        if (comment.empty()) {
            continue;
        }
        const int left = (baseColumn + offsets[i]) * m.column + m.unit / 4 + page_.left;
        DrawWrappedText(canvas, comment, left, top, m.line, source.deviceCommentRows, m.unit);
    }
}

void CPrintEngine::DrawOutputComment(const PrintSource& source, PrintCanvas& canvas, int a,
                                     const model::InsLine& line) const
{
    if (ladder.outputComments == 0 || line.OutputComment().empty()) {
        return;
    }
    const LadderMetrics& m = ladderMetrics_;
    // Starts half a unit right of the right rail, on the row's symbol line. That one-line offset
    // is why the metrics reserve outputCommentRows + 1 lines.
    DrawWrappedText(canvas, line.OutputComment(), page_.left + kRightRailColumns * m.column + m.unit / 2,
                    a + m.machineLine + m.line, m.line, source.outputCommentRows, m.unit);
}

void CPrintEngine::DrawWrappedText(PrintCanvas& canvas, std::string_view text, int left, int top,
                                   int lineHeight, int maxLines, int unit) const
{
    const int half = unit / 2;
    // Characters are drawn one by one in boxes on the half-unit grid, so the font's own advance
    // widths cannot shift the wrapping.
    for (const WrappedChar& c : WrapText(text, maxLines)) {
        const int x = left + c.column * half;
        const int y = top + c.line * lineHeight;
        canvas.Text(c.text, x, y, x + static_cast<int>(c.text.size()) * half, y + lineHeight,
                    PrintCanvas::Align::kLeft, unit);
    }
}

// When a page breaks inside a block, carries the verticals of the next row from this page's last
// wire down to the body's bottom. The next page draws its part from the page top, so the branch
// reads as continuous.
void CPrintEngine::DrawPageEndVerticals(PrintCanvas& canvas, const model::RungBlock& block, std::uint8_t row,
                                        int y) const
{
    if (row + 1 >= block.rowCount) {
        return;
    }
    const LadderMetrics& m = ladderMetrics_;
    const int bodyBottom = page_.bottom - m.footer - 10;
    // y is already past the last row, so one row height is taken off to get back to its top and
    // from there down to its wire.
    const int from = std::min(y - m.rowHeight + m.machineLine + 3 * m.line / 2, bodyBottom);
    for (std::uint8_t c = 0; c < model::ladder::kColumns; ++c) {
        if (model::ladder::HasVertical(block.Cell(static_cast<std::uint8_t>(row + 1), c).kind)) {
            const int x0 = page_.left + (c + 1) * m.column;
            canvas.Line(x0, from, x0, bodyBottom, LinePen());
        }
    }
}

// Prints an entry as an optional block comment, the instruction line and one row per commented
// device. The conditions repeat those of InsListEntryHeight; changing one without the other lets
// the text run past the body.
void CPrintEngine::PrintInsListPage(const PrintSource& source, PrintCanvas& canvas, int page)
{
    if (jobKind_ != kPrintInsList || page < 1 || page > static_cast<int>(insListPages_.size())) {
        throw std::out_of_range("instruction-list page outside the job");
    }
    const InsListMetrics& m = insListMetrics_;
    DrawFooter(canvas, page, m.footer);
    const InsListPage& entry = insListPages_[static_cast<std::size_t>(page - 1)];
    int y = page_.top;
    // y is captured by reference, so print follows the row being written; callers advance it
    // themselves.
    auto print = [&](const std::string& text, int x) {
        canvas.Text(text, x, y, page_.right, y + m.line - 1, PrintCanvas::Align::kLeft, m.unit);
    };
    std::vector<model::CCommentTable::Device> devices;
    std::vector<std::uint8_t> offsets;
    for (std::uint16_t i = entry.firstLine;; ++i) {
        const model::InsLine* line = source.program.GetLine(i);
        if (line != nullptr && insList.blockComments != 0 && source.program.GetBlockMark(i) != 0 &&
            !line->BlockComment().empty()) {
            // Ten blanks match the nine of the step column and PadColumn's leading blank, so the
            // comment lines up with the instruction names.
            print(std::string(10, ' ') + line->BlockComment(), page_.left);
            y += m.line;
        }
        const std::string text = InsListLineText(source, i);
        print(text, page_.left);
        if (line != nullptr && ValidIns(source.sys, line) && insList.outputComments != 0 &&
            !line->OutputComment().empty() &&
            source.sys.GetInsElemWidth(line->insIndex) == model::inssys::LadderWidth::kOutput) {
            // Follows on the same line, so y does not move; the position is the byte count of the
            // text times half a unit.
            print(" " + line->OutputComment(), page_.left + static_cast<int>(text.size()) * m.unit / 2);
        }
        y += m.line;
        if (line != nullptr && insList.deviceComments != 0) {
            devices.clear();
            offsets.clear();
            source.comments.GetLineDevices(*line, devices, offsets);
            for (const model::CCommentTable::Device& device : devices) {
                const std::string comment = source.comments.GetComment(device.elemName, device.number);
                if (comment.empty()) {
                    continue;
                }
                // 26 blanks cover the step column, the name column and one leading blank, which
                // puts the device under the first operand.
                std::string row = std::string(26, ' ') + device.elemName +
                                  model::InsSys::FormatDeviceNumber(
                                      device.number, model::inssys::Width::kWord, device.radix);
                if (row.size() < kDeviceNameEnd) {
                    row.append(kDeviceNameEnd - row.size(), ' ');
                }
                print(row + " = " + comment, page_.left);
                y += m.line;
            }
        }
        if (i == entry.lastLine) {
            break;
        }
    }
}

} // namespace tools

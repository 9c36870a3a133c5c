/*
 * Turns program lines and ladder rectangles into clipboard byte blocks and back. The three block
 * kinds share one record form for an instruction, and the size, write and read code must follow
 * the same field order. Writers check the range first, then put out a head with series and
 * controller type, followed by records or cells. Readers check each record against the instruction
 * database, build the result in a local object and hand it over only when the whole block has
 * passed, so a refused paste leaves the caller's data as it was.
 */
#include "model/ClipCodec.h"

#include "model/InsSys.h"
#include "model/RungBlock.h"
#include "model/UserPro.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace model {

namespace {

// A counted text: u16 length with the terminating NUL, then the bytes.
std::size_t CountedSize(std::size_t length)
{
    // Must give the size WriteCounted produces, including its cut: two bytes of length, the text
    // and the NUL. A text of 2 bytes takes 5, an empty one 3.
    return 2 + std::min<std::size_t>(length, 0xFFFE) + 1;
}

void WriteCounted(platform::ByteWriter& out, std::string_view text)
{
    // A text that cannot be counted in 16 bits is cut: no line text comes
    // near that.
    const std::string_view kept = text.substr(0, 0xFFFE);
    // The cut to 0xFFFE leaves room for the NUL in the count: the largest value is 0xFFFF, where
    // one byte more would wrap to 0.
    out.U16LE(static_cast<std::uint16_t>(kept.size() + 1));
    out.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(kept.data()), kept.size()));
    out.U8(0);
}

bool ReadCounted(platform::ByteReader& in, std::string& text)
{
    std::uint16_t length = 0;
    std::vector<std::uint8_t> bytes;
    if (!in.U16LE(length) || !in.Bytes(length, bytes)) {
        return false;
    }
    // The text ends at its first NUL, or at the counted length if there is none. Bytes behind the
    // NUL are dropped but have been consumed, so the next field is still read from the right
    // place.
    std::size_t end = 0;
    while (end < bytes.size() && bytes[end] != 0) {
        ++end;
    }
    text.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(end));
    return true;
}

bool IsCellKind(std::uint8_t kind)
{
    // Relies on kConnectorInVertical being the highest cell kind. A kind added above it would be
    // refused when a block is read.
    return kind <= ladder::CellKind::kConnectorInVertical;
}

bool IsConnector(std::uint8_t kind)
{
    // Connector kinds are taken as one unbroken range. They carry an extra byte in the block, so a
    // kind placed inside this range changes how its cell is written and read.
    return kind >= ladder::CellKind::kConnectorOut && kind <= ladder::CellKind::kConnectorInVertical;
}

const LadderCell& CellAt(const RungBlock& block, std::uint8_t row, std::uint8_t column)
{
    // Only the column is checked here; the row is left to CheckRectangle, which the callers run
    // first.
    if (column > ladder::kColumns) {
        throw std::out_of_range("clipboard rectangle beyond the contact area");
    }
    // Clipboard column 0 is the row's label and the contact cells follow from 1, so column 3 reads
    // the block's cell 2.
    return column == 0 ? block.LabelCell(row) : block.Cell(row, static_cast<std::uint8_t>(column - 1));
}

void CheckRectangle(std::uint8_t firstRow, std::uint8_t lastRow, std::uint8_t firstColumn,
                    std::uint8_t lastColumn)
{
    // Both ends are inclusive. The last column may equal kColumns because the label column comes
    // before the contacts, while the last row must stay below kMaxRows. The loops over a checked
    // rectangle count in uint8_t with <=, so both limits must stay under 255 or those loops would
    // not end.
    if (firstRow > lastRow || firstColumn > lastColumn || lastRow >= ladder::kMaxRows ||
        lastColumn > ladder::kColumns) {
        throw std::out_of_range("clipboard rectangle outside the block");
    }
}

} // namespace

ClipCodec::ClipCodec(const InsSys& sys, const CUserPro& program) : sys_(sys), program_(program)
{}

// --- writing --------------------------------------------------------------------

std::size_t ClipCodec::RecordSize(const InsLine& line) const
{
    // The two 2s are the instruction index and the class code. The sum has to follow
    // WriteClipInstruction field by field; a field added there must be added here too.
    std::size_t size = 2 + 2 + CountedSize(sys_.BuildLineText(line).size()) +
                       CountedSize(line.BlockComment().size()) + CountedSize(line.OutputComment().size());
    // Unused operands and elements are counted as well, because the record writes them. An operand
    // whose texts are all empty takes 2 + 1 + 3 bytes and another 4 + 3 for each element slot.
    for (const InsOperand& op : line.operands) {
        size += 2 + 1 + CountedSize(sys_.GetOperandTextLength(op));
        for (int k = 0; k < InsOperand::kMaxElements; ++k) {
            size += 4 + CountedSize(sys_.GetOperandElemName(op, k).size());
        }
    }
    return size;
}

std::size_t ClipCodec::LinesSize(std::uint16_t count, std::uint16_t first) const
{
    // The sum is taken in size_t, so first 65535 with count 2 gives 65537 and is refused instead
    // of wrapping to 1. A count of 0 passes even when first is just past the last line.
    if (static_cast<std::size_t>(first) + count > program_.GetLineCount()) {
        throw std::out_of_range("clipboard lines beyond the program");
    }
    std::size_t size = 0;
    for (std::size_t i = first; i < static_cast<std::size_t>(first) + count; ++i) {
        const InsLine* line = program_.GetLine(static_cast<std::uint16_t>(i));
        size += RecordSize(line != nullptr ? *line : InsLine{});
    }
    return size;
}

std::size_t ClipCodec::GetInsListClipSize(std::uint16_t count, std::uint16_t first) const
{
    return kInsListHeadBytes + LinesSize(count, first);
}

std::size_t ClipCodec::GetLadderInsClipSize(std::uint16_t count, std::uint16_t first) const
{
    // This block has its kind byte between the controller type and the step total, which the
    // instruction list block does not.
    return kLadderLinesHeadBytes + LinesSize(count, first);
}

std::size_t ClipCodec::GetLadderCellClipSize(const RungBlock& block, std::uint8_t firstRow,
                                             std::uint8_t lastRow, std::uint8_t firstColumn,
                                             std::uint8_t lastColumn) const
{
    CheckRectangle(firstRow, lastRow, firstColumn, lastColumn);
    std::size_t size = kLadderCellsHeadBytes;
    for (std::uint8_t row = firstRow; row <= lastRow; ++row) {
        for (std::uint8_t column = firstColumn; column <= lastColumn; ++column) {
            const LadderCell& cell = CellAt(block, row, column);
            if (ladder::IsElementStart(cell.kind)) {
                // The 1 is the cell's kind byte, which comes before the record.
                size += 1 + RecordSize(cell.line != nullptr ? *cell.line : InsLine{});
            } else {
                // A connector has its kind and its connector byte. Other cells, continuations
                // among them, are the kind alone, since their instruction was written with the
                // element that starts it.
                size += IsConnector(cell.kind) ? 2 : 1;
            }
        }
    }
    return size;
}

// Appends one record to the block. ReadRecord takes the fields back in this exact order, so the
// two can only change together.
void ClipCodec::WriteClipInstruction(const InsLine& line, std::vector<std::uint8_t>& out) const
{
    platform::ByteWriter w(out);
    w.U16LE(line.insIndex);
    w.U16LE(line.classCode);
    WriteCounted(w, sys_.BuildLineText(line));
    WriteCounted(w, line.BlockComment());
    WriteCounted(w, line.OutputComment());
    // Operand slots are written whether used or not, so the reader knows the number of fields
    // without a count of operands.
    for (std::size_t j = 0; j < InsLine::kMaxOperands; ++j) {
        const InsOperand& op = line.operands[j];
        w.U16LE(line.opKinds[j]);
        w.U8(op.elemCount);
        WriteCounted(w, sys_.GetOperandText(op));
        for (int k = 0; k < InsOperand::kMaxElements; ++k) {
            // Number and name are stored beside the operand's text as a cross-check: on reading,
            // the text is parsed and must lead to the same values.
            w.I32LE(op.numbers[static_cast<std::size_t>(k)]);
            WriteCounted(w, sys_.GetOperandElemName(op, k));
        }
    }
}

void ClipCodec::WriteLines(std::uint16_t count, std::uint16_t first, std::vector<std::uint8_t>& out) const
{
    // The step total stands before the records, so it needs a pass of its own. ReadLines adds up
    // the steps again from the instruction indexes and refuses the block if the sums differ, so
    // GetLineSteps and GetInsSteps have to agree on a line.
    unsigned steps = 0;
    for (std::size_t i = first; i < static_cast<std::size_t>(first) + count; ++i) {
        steps += program_.GetLineSteps(static_cast<std::uint16_t>(i));
    }
    platform::ByteWriter head(out);
    head.U16LE(static_cast<std::uint16_t>(steps));
    head.U16LE(count);
    for (std::size_t i = first; i < static_cast<std::size_t>(first) + count; ++i) {
        const InsLine* line = program_.GetLine(static_cast<std::uint16_t>(i));
        WriteClipInstruction(line != nullptr ? *line : InsLine{}, out);
    }
}

std::vector<std::uint8_t> ClipCodec::WriteInsListClip(std::uint16_t count, std::uint16_t first) const
{
    const std::size_t size = GetInsListClipSize(count, first); // checks the range
    std::vector<std::uint8_t> out;
    // The exact size is known from the range check, so the block can grow without being moved.
    out.reserve(size);
    platform::ByteWriter head(out);
    head.U16LE(sys_.GetSysCode());
    head.U16LE(sys_.GetPlcType());
    WriteLines(count, first, out);
    return out;
}

std::vector<std::uint8_t> ClipCodec::WriteLadderInsClip(std::uint16_t count, std::uint16_t first) const
{
    // Called only for the exception it throws on a bad range; the size itself is not used.
    GetLadderInsClipSize(count, first); // checks the range
    std::vector<std::uint8_t> out;
    platform::ByteWriter head(out);
    head.U16LE(sys_.GetSysCode());
    head.U16LE(sys_.GetPlcType());
    // Tells a block of lines from a block of cells. It follows two 16-bit numbers and so sits at
    // offset 4.
    head.U8(LadderClipKind::kLines);
    WriteLines(count, first, out);
    return out;
}

bool ClipCodec::OutputCell(std::uint8_t kind, const InsLine* line) const
{
    // A connector counts as output without an instruction, so this test comes before the one for a
    // missing line.
    if (IsConnector(kind)) {
        return true;
    }
    const bool element = ladder::IsElementStart(kind) || kind == ladder::CellKind::kContinuation;
    // A continuation cell counts as well, since an output element wider than one cell reaches the
    // last column with its continuation, not its start. The null test must stay ahead of the use
    // of line.
    return element && line != nullptr && sys_.GetInsElemWidth(line->insIndex) == inssys::LadderWidth::kOutput;
}

std::vector<std::uint8_t> ClipCodec::WriteLadderCellClip(const RungBlock& block, std::uint8_t firstRow,
                                                         std::uint8_t lastRow, std::uint8_t firstColumn,
                                                         std::uint8_t lastColumn) const
{
    // Has to come before the first CellAt, which does not check rows.
    CheckRectangle(firstRow, lastRow, firstColumn, lastColumn);
    std::uint8_t outputFlag = 0;
    for (std::uint8_t row = firstRow; row <= lastRow; ++row) {
        // Only the rectangle's last column decides the flag, and one output cell in one row is
        // enough to set it.
        const LadderCell& last = CellAt(block, row, lastColumn);
        if (OutputCell(last.kind, last.line)) {
            outputFlag = 1;
        }
    }
    std::vector<std::uint8_t> out;
    platform::ByteWriter head(out);
    head.U16LE(sys_.GetSysCode());
    head.U16LE(sys_.GetPlcType());
    head.U8(LadderClipKind::kCells);
    // Both ends belong to the rectangle, so rows 2 to 4 are written as 3.
    head.U8(static_cast<std::uint8_t>(lastRow - firstRow + 1));
    head.U8(static_cast<std::uint8_t>(lastColumn - firstColumn + 1));
    head.U8(outputFlag);
    for (std::uint8_t row = firstRow; row <= lastRow; ++row) {
        for (std::uint8_t column = firstColumn; column <= lastColumn; ++column) {
            const LadderCell& cell = CellAt(block, row, column);
            // Cells go out row by row from left to right. The kind byte comes first because it
            // tells the reader whether a connector byte, a record or nothing follows.
            out.push_back(cell.kind);
            if (IsConnector(cell.kind)) {
                out.push_back(cell.connector);
            } else if (ladder::IsElementStart(cell.kind)) {
                WriteClipInstruction(cell.line != nullptr ? *cell.line : InsLine{}, out);
            }
        }
    }
    return out;
}

// --- reading --------------------------------------------------------------------

namespace {

// One record into a line; false when the record does not fit the block or
// names what the database does not have. A line holds its operands as the
// element types and numbers of their texts: each operand text is parsed, and
// must give the elements and numbers the record lists beside it.
bool ReadRecord(platform::ByteReader& in, const InsSys& sys, InsLine& line)
{
    std::string lineText;
    std::string blockComment;
    std::string outputComment;
    // The line text is read only to get past it. The line is rebuilt from its index and operands,
    // so this text has no effect on the paste.
    if (!in.U16LE(line.insIndex) || !in.U16LE(line.classCode) || !ReadCounted(in, lineText) ||
        !ReadCounted(in, blockComment) || !ReadCounted(in, outputComment)) {
        return false;
    }
    // The index is tested before it is used to look up the class. Comparing the class catches a
    // record whose index means a different instruction in this database.
    if (line.insIndex >= sys.GetInsCount() || line.classCode != sys.GetInsClass(line.insIndex)) {
        return false;
    }
    line.SetBlockComment(blockComment);
    line.SetOutputComment(outputComment);
    for (std::size_t j = 0; j < InsLine::kMaxOperands; ++j) {
        std::uint8_t elemCount = 0;
        std::string text;
        if (!in.U16LE(line.opKinds[j]) || !in.U8(elemCount) || !ReadCounted(in, text)) {
            return false;
        }
        // kNone marks a slot without an operand and is let through here; the loop at the end
        // refuses it where the instruction needs one.
        if ((line.opKinds[j] != kNone && line.opKinds[j] >= sys.GetOpKindCount()) ||
            elemCount > InsOperand::kMaxElements) {
            return false;
        }
        InsOperand& op = line.operands[j];
        op = InsOperand{};
        // With an element count of 0 the text is not parsed and the operand stays empty. Otherwise
        // the parsed count must match the stored one.
        if (elemCount > 0 &&
            (sys.ParseOperandText(text, op) != inssys::OperandResult::kParsed || op.elemCount != elemCount)) {
            return false;
        }
        // The unused slots are read too, to keep the position right, but only the first elemCount
        // are compared.
        for (int k = 0; k < InsOperand::kMaxElements; ++k) {
            std::int32_t number = 0;
            std::string name;
            if (!in.I32LE(number) || !ReadCounted(in, name)) {
                return false;
            }
            if (k < elemCount && (number != op.numbers[static_cast<std::size_t>(k)] ||
                                  name != sys.GetOperandElemName(op, k))) {
                return false;
            }
        }
    }
    // Every operand the instruction takes must be there, with its kind: a
    // line without one shows as an incomplete text ("LD ") and cannot be
    // written into the project image, so every later save would fail.
    const std::uint8_t needed = sys.GetInsOperandCount(line.insIndex);
    // The second bound keeps the index inside the operand arrays, whatever count the database
    // gives.
    for (std::size_t j = 0; j < needed && j < InsLine::kMaxOperands; ++j) {
        if (line.opKinds[j] == kNone || line.operands[j].elemCount == 0) {
            return false;
        }
    }
    return true;
}

} // namespace

// Reads series and type without judging them, and returns false when the block is too short to
// hold both. The ladder readers below do not compare them, so a caller who needs that check makes
// it with these values.
bool ClipCodec::ReadHead(std::span<const std::uint8_t> block, std::uint16_t& series, std::uint16_t& plcType)
{
    platform::ByteReader in(block);
    return in.U16LE(series) && in.U16LE(plcType);
}

// The shared part of both line readers; stepsAt is where the step total begins, which differs by
// the kind byte. The caller's lines are replaced only when the result is kPasted or kEndsProgram.
std::uint8_t ClipCodec::ReadLines(std::span<const std::uint8_t> block, std::size_t stepsAt,
                                  std::vector<std::unique_ptr<InsLine>>& lines) const
{
    platform::ByteReader in(block);
    std::uint16_t steps = 0;
    std::uint16_t count = 0;
    if (!in.Seek(stepsAt) || !in.U16LE(steps) || !in.U16LE(count)) {
        return ClipResult::kInvalid;
    }
    // Uses the total from the head, so a block that is too large is turned down before its records
    // are decoded. If it is damaged as well, the answer is still kNoRoom.
    if (static_cast<unsigned>(program_.GetUsedSteps()) + steps > program_.GetCapacity()) {
        return ClipResult::kNoRoom;
    }
    // Each record takes at least kEmptyRecordBytes: a count the block cannot
    // hold is refused before anything is made.
    if (count > CUserPro::kMaxLines || in.Remaining() / kEmptyRecordBytes < count) {
        return ClipResult::kInvalid;
    }
    std::vector<std::unique_ptr<InsLine>> read;
    read.reserve(count);
    unsigned counted = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        auto line = std::make_unique<InsLine>();
        if (!ReadRecord(in, sys_, *line)) {
            return ClipResult::kInvalid;
        }
        // Steps are taken from the database by instruction index, not from the block.
        counted += sys_.GetInsSteps(line->insIndex);
        read.push_back(std::move(line));
    }
    // The head's step total decides the capacity check: it must be the
    // lines' own.
    if (counted != steps) {
        return ClipResult::kInvalid;
    }
    // Looks at the last line only, and must do so before the move below empties the list. An empty
    // block counts as pasted.
    const bool endsProgram =
        !read.empty() && sys_.GetInsClass(read.back()->insIndex) == inssys::InsClass::kEnd;
    lines = std::move(read);
    return endsProgram ? ClipResult::kEndsProgram : ClipResult::kPasted;
}

std::uint8_t ClipCodec::ReadInsListClip(std::span<const std::uint8_t> block,
                                        std::vector<std::unique_ptr<InsLine>>& lines) const
{
    std::uint16_t series = 0;
    std::uint16_t plcType = 0;
    if (!ReadHead(block, series, plcType)) {
        return ClipResult::kInvalid;
    }
    // Series is compared before type, so a block that differs in both is reported as kOtherSeries.
    if (series != sys_.GetSysCode()) {
        return ClipResult::kOtherSeries;
    }
    if (plcType != sys_.GetPlcType()) {
        return ClipResult::kOtherType;
    }
    // The step total follows series and type, two bytes each, so it starts at 4.
    return ReadLines(block, 4, lines);
}

std::uint8_t ClipCodec::ReadLadderInsClip(std::span<const std::uint8_t> block,
                                          std::vector<std::unique_ptr<InsLine>>& lines) const
{
    // Starts right behind the kind byte without looking at it or at the series and type, so the
    // caller must have picked this reader for a block of lines.
    return ReadLines(block, kLadderKindOffset + 1, lines);
}

std::uint8_t ClipCodec::ReadLadderCellClip(std::span<const std::uint8_t> block, ClipCells& cells) const
{
    platform::ByteReader in(block);
    ClipCells read;
    std::uint8_t kind = 0;
    // The fields are read in the order they were written: kind, rows, columns, output flag. A
    // block of lines stops at the kind and is refused.
    if (!in.Seek(kLadderKindOffset) || !in.U8(kind) || kind != LadderClipKind::kCells || !in.U8(read.rows) ||
        !in.U8(read.columns) || !in.U8(read.outputFlag)) {
        return ClipResult::kInvalid;
    }
    // One column more than kColumns is allowed for the label column. The limits also bound the
    // number of cells made below, before anything is allocated.
    if (read.rows == 0 || read.rows > ladder::kMaxRows || read.columns == 0 ||
        read.columns > ladder::kColumns + 1) {
        return ClipResult::kInvalid;
    }
    const std::size_t total = static_cast<std::size_t>(read.rows) * read.columns;
    read.cells.resize(total);
    for (ClipCell& cell : read.cells) {
        if (!in.U8(cell.kind) || !IsCellKind(cell.kind)) {
            return ClipResult::kInvalid;
        }
        // What follows the kind byte depends on it, as in WriteLadderCellClip; a wrong choice here
        // would shift the reading of the cells after it.
        if (IsConnector(cell.kind)) {
            if (!in.U8(cell.connector)) {
                return ClipResult::kInvalid;
            }
        } else if (ladder::IsElementStart(cell.kind)) {
            cell.line = std::make_unique<InsLine>();
            if (!ReadRecord(in, sys_, *cell.line)) {
                return ClipResult::kInvalid;
            }
        }
    }
    // Needs the complete grid, because a cell's validity depends on its neighbours to the left.
    if (!CellsShaped(read)) {
        return ClipResult::kInvalid;
    }
    cells = std::move(read);
    return ClipResult::kPasted;
}

bool ClipCodec::CellsShaped(const ClipCells& read) const
{
    // A continuation cell takes the line of the element left of it when it
    // is pasted: each must follow its own element in the row, as many as
    // that element spans, and each element must have a ladder form.
    for (std::size_t r = 0; r < read.rows; ++r) {
        // Counts the continuation cells still due from the last element. It starts at 0 in each
        // row, so an element cannot run on into the next one.
        int owed = 0;
        for (std::size_t c = 0; c < read.columns; ++c) {
            // Cells lie row after row: with 5 columns, row 2 and column 3 are at 2 * 5 + 3 = 13.
            const ClipCell& cell = read.cells[r * read.columns + c];
            if (cell.kind == ladder::CellKind::kContinuation) {
                if (owed == 0) {
                    return false;
                }
                --owed;
                continue;
            }
            // Another kind of cell came while continuations were still due, so the element is
            // narrower in the block than its instruction requires.
            if (owed != 0) {
                return false;
            }
            if (ladder::IsElementStart(cell.kind)) {
                // ReadLadderCellClip has given each element start a line, so the pointer can be
                // used here. The index is tested before the program is asked about the line.
                if (cell.line->insIndex >= sys_.GetInsCount() || !program_.HasLadderElement(*cell.line)) {
                    return false;
                }
                // An element of 3 cells owes 2 continuations. A cell count of 0 is treated as 1,
                // so the debt cannot become negative.
                owed = std::max<int>(program_.GetCellCount(*cell.line), 1) - 1;
            }
        }
        // The row ended inside an element, as when a rectangle cuts through it at its right edge.
        if (owed != 0) {
            return false;
        }
    }
    return true;
}

} // namespace model

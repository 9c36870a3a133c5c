#pragma once
// One ladder block: a group of rungs as the ladder rebuild cuts the
// instruction list, laid out on up to 48 rows of 12 contact cells plus one
// label cell per row.
//
// The block keeps the limits of a fixed 48 x 12 table, but stores only the
// rows that were written: a row that was never written reads as empty. An
// open 16000-step program therefore costs memory for the rows it has, not
// for 16000 full tables. The rows come from a shared pool of huge-page
// memory (platform/HugePageMemory.h): the thousands of small row blocks an
// open makes are cut from a few large regions, not from fresh heap pages.
//
// Cells never own lines; they point at them. The model's converted blocks
// point at the instruction lines of the program. A pending edit block, the
// undo copy and the work buffers of editing own the lines their cells show
// in the block's own line store; a multi-cell element's cells all point at
// the one line of its first cell. The store lets go of its lines all at once
// (ReleaseLines, CLadderModel::FreeBlock), never cell by cell. A block is
// not copied by assignment: DisplayCopy makes a copy whose cells point at the
// source's lines and which owns none (valid only while the source keeps
// them); CLadderModel::CopyBlock makes a deep copy into the destination's
// store.

#include "model/InsLine.h"
#include "model/None.h"
#include "platform/HugePageMemory.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace model {

namespace ladder {

inline constexpr std::uint16_t kMaxBlocks = 16000;       // ladder blocks of a program
inline constexpr std::uint8_t kMaxRows = 48;             // rows of one block
inline constexpr std::uint8_t kColumns = 12;             // contact columns 1..12
inline constexpr std::uint8_t kMaxPending = 8;           // pending edit blocks
inline constexpr std::uint16_t kMaxGeneratedLines = 800; // conversion output per rung

// Kind of a ladder cell.
namespace CellKind {
inline constexpr std::uint8_t kEmpty = 0;
inline constexpr std::uint8_t kLine = 1;            // horizontal line
inline constexpr std::uint8_t kVertical = 2;        // vertical mark only
inline constexpr std::uint8_t kLineVertical = 3;    // horizontal line with vertical mark
inline constexpr std::uint8_t kElement = 4;         // first cell of an element
inline constexpr std::uint8_t kElementVertical = 5; // first cell with vertical mark
inline constexpr std::uint8_t kContinuation = 6;    // further cell of a multi-cell element
inline constexpr std::uint8_t kConnectorOut = 7;    // numbered connector, column 12
inline constexpr std::uint8_t kConnectorIn = 8;     // numbered connector, column 1
inline constexpr std::uint8_t kConnectorOutVertical = 9;
inline constexpr std::uint8_t kConnectorInVertical = 10;
} // namespace CellKind

// State of a ladder block.
namespace BlockState {
inline constexpr std::uint8_t kNormal = 0;
inline constexpr std::uint8_t kUnderEdit = 1; // a pending edit block stands in its place
inline constexpr std::uint8_t kError = 2;     // its lines have no ladder form
} // namespace BlockState

// A vertical mark is a line on the left edge of the cell's column joining
// its row to the row above.
inline constexpr bool HasVertical(std::uint8_t kind)
{
    return kind == CellKind::kVertical || kind == CellKind::kLineVertical ||
           kind == CellKind::kElementVertical || kind == CellKind::kConnectorOutVertical ||
           kind == CellKind::kConnectorInVertical;
}

// First cell of an instruction element (the cell that holds its line).
inline constexpr bool IsElementStart(std::uint8_t kind)
{
    return kind == CellKind::kElement || kind == CellKind::kElementVertical;
}

} // namespace ladder

// One ladder cell: kind, instruction line, connector number. The pointer is
// stored first so that a cell takes 16 bytes, not 24.
struct LadderCell {
    InsLine* line = nullptr; // kinds 4, 5 and 6
    std::uint8_t kind = ladder::CellKind::kEmpty;
    std::uint8_t connector = 0; // kinds 7 to 10

    constexpr LadderCell() = default;
    constexpr LadderCell(std::uint8_t cellKind, InsLine* cellLine, std::uint8_t connectorNumber)
        : line(cellLine), kind(cellKind), connector(connectorNumber)
    {}

    bool operator==(const LadderCell&) const = default;
};

// The lines a block owns. They are never copied: a copy would either free
// them twice or silently leave its cells pointing at another block's lines.
class OwnedLines {
public:
    OwnedLines() = default;
    OwnedLines(const OwnedLines&) = delete;
    OwnedLines& operator=(const OwnedLines&) = delete;
    OwnedLines(OwnedLines&&) noexcept = default;
    OwnedLines& operator=(OwnedLines&&) noexcept = default;
    ~OwnedLines() = default;

    InsLine* Adopt(std::unique_ptr<InsLine> line)
    {
        if (line == nullptr) {
            throw std::logic_error("a block cannot own a missing line");
        }
        lines_.push_back(std::move(line));
        return lines_.back().get();
    }
    std::size_t Count() const { return lines_.size(); }
    void Clear() { std::vector<std::unique_ptr<InsLine>>().swap(lines_); }

private:
    std::vector<std::unique_ptr<InsLine>> lines_;
};

class RungBlock {
public:
    std::uint16_t startStep = kNone; // step of the first instruction; 0xFFFF head block
    std::uint8_t rowCount = 0;       // rows in use, 1..48
    std::uint16_t firstLine = 0;     // first instruction line of the block
    std::uint16_t lastLine = 0;      // last instruction line of the block
    std::uint8_t state = ladder::BlockState::kNormal;

    // Contact cell of a row; index 0..11 shows column index + 1. Access
    // through a non-const block makes room for the row; read through a const
    // block, a row never written gives an empty cell and costs nothing.
    LadderCell& Cell(std::uint8_t row, std::uint8_t index)
    {
        CheckIndex(index);
        return WritableRow(row).cells[index];
    }
    const LadderCell& Cell(std::uint8_t row, std::uint8_t index) const
    {
        CheckIndex(index);
        return ReadableRow(row).cells[index];
    }

    // Label cell (column 0) of a row.
    LadderCell& LabelCell(std::uint8_t row) { return WritableRow(row).label; }
    const LadderCell& LabelCell(std::uint8_t row) const { return ReadableRow(row).label; }

    // Rows that hold storage; rows at or beyond read as empty.
    std::uint8_t StoredRows() const { return static_cast<std::uint8_t>(rows_.size()); }

    // Drops the storage of rows from `rows` on (their cells read as empty
    // afterwards) and any spare room. Lines are not freed.
    void KeepRows(std::uint8_t rows)
    {
        if (rows < rows_.size()) {
            rows_.resize(rows);
        }
        rows_.shrink_to_fit();
    }

    // Every cell empty, no row storage. Lines are not freed.
    void ClearCells() { RowStore().swap(rows_); }

    // Heap bytes held by the cells.
    std::size_t CellBytes() const { return rows_.capacity() * sizeof(Row); }

    // Lines the block owns: its cells may point at them. A block lets go of
    // all of them at once; pointers to them are then stale.
    InsLine* AdoptLine(std::unique_ptr<InsLine> line) { return lines_.Adopt(std::move(line)); }
    InsLine* AddLineCopy(const InsLine& line) { return lines_.Adopt(std::make_unique<InsLine>(line)); }
    std::size_t OwnedLineCount() const { return lines_.Count(); }
    void ReleaseLines() { lines_.Clear(); }

    // A copy for showing the block: the same fields and cells, the cells
    // pointing at this block's lines, no line of its own. It is valid only
    // while this block keeps its lines.
    RungBlock DisplayCopy() const
    {
        RungBlock copy;
        copy.startStep = startStep;
        copy.rowCount = rowCount;
        copy.firstLine = firstLine;
        copy.lastLine = lastLine;
        copy.state = state;
        copy.rows_ = rows_;
        return copy;
    }

private:
    struct Row {
        LadderCell label;
        std::array<LadderCell, ladder::kColumns> cells;
    };
    using RowStore = std::vector<Row, platform::PooledAllocator<Row>>;

    static void CheckRow(std::uint8_t row)
    {
        if (row >= ladder::kMaxRows) {
            throw std::out_of_range("ladder row beyond the block");
        }
    }
    static void CheckIndex(std::uint8_t index)
    {
        if (index >= ladder::kColumns) {
            throw std::out_of_range("ladder cell beyond the contact area");
        }
    }
    Row& WritableRow(std::uint8_t row)
    {
        CheckRow(row);
        if (row >= rows_.size()) {
            rows_.resize(static_cast<std::size_t>(row) + 1);
        }
        return rows_[row];
    }
    const Row& ReadableRow(std::uint8_t row) const
    {
        CheckRow(row);
        static const Row kEmptyRow{};
        return row < rows_.size() ? rows_[row] : kEmptyRow;
    }

    RowStore rows_;
    OwnedLines lines_;
};

} // namespace model

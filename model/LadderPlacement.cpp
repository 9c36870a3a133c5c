// Placement of one instruction element into a ladder block: labels into the
// label cell, contact-side elements from the cursor to the right, outputs
// right-aligned to column 12. An element that does not fit its row goes on
// in a continuation row through a connector pair.

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/LadderModel.h"
#include "model/UserPro.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace model {

namespace {

namespace CellKind = ladder::CellKind;
namespace BlockState = ladder::BlockState;

constexpr std::uint8_t kLastIndex = ladder::kColumns - 1;

namespace InsClass = inssys::InsClass;
constexpr std::uint8_t kLabelWidth = inssys::LadderWidth::kLabel;
constexpr std::uint8_t kContactWidth = inssys::LadderWidth::kContactSide;
constexpr std::uint8_t kOutputWidth = inssys::LadderWidth::kOutput;

bool IsLabelClass(std::uint16_t classCode)
{
    return classCode == InsClass::kPointerLabel || classCode == InsClass::kInterruptLabel;
}

// The OR forms of contacts and comparisons: joined to the row above.
bool IsParallelClass(std::uint16_t classCode)
{
    return (classCode >= InsClass::kOr && classCode <= InsClass::kOrFalling) ||
           classCode == InsClass::kCompareOr;
}

bool IsConnectorOut(std::uint8_t kind)
{
    return kind == CellKind::kConnectorOut || kind == CellKind::kConnectorOutVertical;
}

bool IsConnectorIn(std::uint8_t kind)
{
    return kind == CellKind::kConnectorIn || kind == CellKind::kConnectorInVertical;
}

// Where a continuation row comes from.
enum class RowSource : std::uint8_t {
    kExisting,
    kInsertBefore,
    kAppend
};

struct ContinuationPlan {
    std::uint8_t row = 0;
    std::uint8_t number = 0;
    RowSource source = RowSource::kExisting;
};

// The continuation row of the row's wrapped element, without changing the
// block. False when it would need a 49th row.
bool PlanContinuation(const RungBlock& buffer, std::uint8_t row, ContinuationPlan& plan)
{
    const LadderCell& end = buffer.Cell(row, kLastIndex);
    if (IsConnectorOut(end.kind)) {
        plan.number = end.connector;
    } else {
        std::array<std::uint8_t, 1> number{};
        CLadderModel::PickConnectorNumbers(buffer, number);
        plan.number = number[0];
    }
    for (std::uint8_t r = row; r < buffer.rowCount; ++r) {
        const LadderCell& start = buffer.Cell(r, 0);
        if (IsConnectorIn(start.kind) && start.connector == plan.number) {
            plan.row = r;
            plan.source = RowSource::kExisting;
            return true;
        }
    }
    // A connector-in answering a connector-out above the row belongs to
    // another wrap; one answering nothing above may be taken over.
    std::array<bool, 256> outAbove{};
    for (std::uint8_t r = 0; r < row; ++r) {
        for (std::uint8_t i = 0; i < ladder::kColumns; ++i) {
            const LadderCell& cell = buffer.Cell(r, i);
            if (IsConnectorOut(cell.kind)) {
                outAbove[cell.connector] = true;
            }
        }
    }
    for (std::uint8_t r = static_cast<std::uint8_t>(row + 1); r < buffer.rowCount; ++r) {
        if (buffer.LabelCell(r).kind != CellKind::kEmpty) {
            continue;
        }
        const LadderCell& start = buffer.Cell(r, 0);
        bool usable = start.kind == CellKind::kVertical || !ladder::HasVertical(start.kind);
        bool empty = start.kind == CellKind::kEmpty || start.kind == CellKind::kVertical;
        for (std::uint8_t i = 1; i < ladder::kColumns && usable; ++i) {
            const std::uint8_t kind = buffer.Cell(r, i).kind;
            usable = !ladder::HasVertical(kind);
            empty = empty && kind == CellKind::kEmpty;
        }
        if (usable && IsConnectorIn(start.kind) && outAbove[start.connector]) {
            usable = false;
        }
        if (!usable) {
            continue;
        }
        if (empty) {
            plan.row = r;
            plan.source = RowSource::kExisting;
            return true;
        }
        if (buffer.rowCount >= ladder::kMaxRows) {
            return false;
        }
        plan.row = r;
        plan.source = RowSource::kInsertBefore;
        return true;
    }
    if (buffer.rowCount >= ladder::kMaxRows) {
        return false;
    }
    plan.row = buffer.rowCount;
    plan.source = RowSource::kAppend;
    return true;
}

// True when the row ends in a connector-out whose connector-in starts a row
// at or below it: a wrap from the row goes on there without a new row.
bool ReusesConnectorPair(const RungBlock& buffer, std::uint8_t row)
{
    const LadderCell& end = buffer.Cell(row, kLastIndex);
    if (!IsConnectorOut(end.kind)) {
        return false;
    }
    for (std::uint8_t r = row; r < buffer.rowCount; ++r) {
        const LadderCell& start = buffer.Cell(r, 0);
        if (IsConnectorIn(start.kind) && start.connector == end.connector) {
            return true;
        }
    }
    return false;
}

// Frees the continuation cells left over right of an element.
void FreeTrailingContinuations(RungBlock& buffer, std::uint8_t row, std::uint8_t from)
{
    for (std::uint8_t i = from; i < ladder::kColumns && buffer.Cell(row, i).kind == CellKind::kContinuation;
         ++i) {
        CLadderModel::FreeCell(buffer.Cell(row, i));
    }
}

// No vertical line may reach into the middle of an element: clears the
// marks of cells first..last of the row, when the row exists.
void DropVerticalsBelow(RungBlock& buffer, std::uint8_t row, std::uint8_t first, std::uint8_t last)
{
    if (row >= buffer.rowCount) {
        return;
    }
    for (std::uint8_t i = first; i <= last; ++i) {
        LadderCell& cell = buffer.Cell(row, i);
        cell.kind = CLadderModel::RemoveVertical(cell.kind);
    }
}

// Writes an element into cells first..first + cells - 1 of the row.
void WriteElement(RungBlock& buffer, std::uint8_t row, std::uint8_t first, std::uint8_t cells, InsLine* line,
                  bool vertical)
{
    for (std::uint8_t k = 0; k < cells; ++k) {
        const auto i = static_cast<std::uint8_t>(first + k);
        CLadderModel::FreeCell(buffer.Cell(row, i));
        const std::uint8_t kind =
            k == 0 ? (vertical ? CellKind::kElementVertical : CellKind::kElement) : CellKind::kContinuation;
        buffer.Cell(row, i) = LadderCell{kind, line, 0};
    }
}

// Cells first..11 become a line ending in the connector-out; the first
// keeps its vertical mark.
void WriteConnectorOut(RungBlock& buffer, std::uint8_t row, std::uint8_t first, std::uint8_t number)
{
    const bool vertical = ladder::HasVertical(buffer.Cell(row, first).kind);
    for (std::uint8_t i = first; i < ladder::kColumns; ++i) {
        CLadderModel::FreeCell(buffer.Cell(row, i));
        buffer.Cell(row, i).kind = CellKind::kLine;
    }
    buffer.Cell(row, kLastIndex) = LadderCell{CellKind::kConnectorOut, nullptr, number};
    if (vertical) {
        buffer.Cell(row, first).kind =
            first == kLastIndex ? CellKind::kConnectorOutVertical : CellKind::kLineVertical;
    }
}

} // namespace

std::uint8_t CLadderModel::FindConnectorRow(RungBlock& buffer, std::uint8_t row, std::uint8_t& number)
{
    ContinuationPlan plan;
    if (!PlanContinuation(buffer, row, plan)) {
        return kNoRow;
    }
    if (plan.source == RowSource::kInsertBefore) {
        InsertEmptyRows(buffer, plan.row, 1);
    } else if (plan.source == RowSource::kAppend) {
        InsertEmptyRows(buffer, kAppendRow, 1);
    }
    buffer.Cell(plan.row, 0) = LadderCell{CellKind::kConnectorIn, nullptr, plan.number};
    number = plan.number;
    return plan.row;
}

const CUserPro& CLadderModel::PlacementProgram() const
{
    const CUserPro* program = document_ != nullptr ? document_->GetUserPro() : nullptr;
    if (program == nullptr) {
        throw std::logic_error("element placement needs the document's program");
    }
    return *program;
}

bool CLadderModel::CanPlaceIns(std::uint16_t block, std::uint8_t row, std::uint16_t column,
                               const InsLine& line) const
{
    const CUserPro& program = PlacementProgram();
    const std::uint16_t classCode = line.classCode;
    if (IsLabelClass(classCode) != (column == 0)) {
        return false;
    }
    if (column > ladder::kColumns) {
        return false;
    }
    const bool parallel = IsParallelClass(classCode);
    if (parallel && row == 0) {
        return false;
    }
    EditTarget target;
    if (!TargetOfBlock(block, target)) {
        return false;
    }
    const RungBlock& buffer = TargetBuffer(target);
    if (row >= buffer.rowCount) {
        return false;
    }
    const std::uint8_t width = program.Sys().GetInsElemWidth(line.insIndex);
    const std::uint16_t cells = std::max<std::uint8_t>(program.GetCellCount(line), 1);
    // A wrap needs a continuation row: a full block can only reuse the
    // row's own connector pair.
    auto wrapFits = [&] { return buffer.rowCount < ladder::kMaxRows || ReusesConnectorPair(buffer, row); };
    if (width == kContactWidth || parallel) {
        return column + cells <= ladder::kColumns || wrapFits();
    }
    if (width == kOutputWidth) {
        return column + cells <= ladder::kColumns + 1 || wrapFits();
    }
    return true;
}

bool CLadderModel::PlaceIns(RungBlock& buffer, std::unique_ptr<InsLine> line, std::uint8_t row,
                            std::uint16_t column, std::uint16_t& cursorRow, std::uint16_t& cursorColumn)
{
    if (line == nullptr || row >= buffer.rowCount || column > ladder::kColumns) {
        return false;
    }
    const CUserPro& program = PlacementProgram();
    const std::uint8_t width = program.Sys().GetInsElemWidth(line->insIndex);
    const auto cells = std::max<std::uint8_t>(program.GetCellCount(*line), 1);
    const bool parallel = IsParallelClass(line->classCode);

    if (width == kLabelWidth) {
        FreeCell(buffer.LabelCell(row));
        buffer.LabelCell(row) = LadderCell{CellKind::kElement, buffer.AdoptLine(std::move(line)), 0};
        cursorColumn = 0;
        return true;
    }
    if (column == 0) {
        return false;
    }
    const auto index = static_cast<std::uint8_t>(column - 1);

    if (width != kContactWidth && width != kOutputWidth) {
        return false; // no ladder element of its own
    }
    if (width == kContactWidth) {
        if (index + cells <= kLastIndex) {
            PlaceContact(buffer, buffer.AdoptLine(std::move(line)), cells, parallel, row, index);
            cursorColumn = column;
            return true;
        }
        ContinuationPlan plan;
        if (!PlanContinuation(buffer, row, plan)) {
            return false;
        }
        std::uint8_t number = 0;
        const std::uint8_t next = FindConnectorRow(buffer, row, number);
        WrapContact(buffer, buffer.AdoptLine(std::move(line)), cells, row, index, next, number);
        cursorRow = static_cast<std::uint16_t>(cursorRow + (next - row));
        cursorColumn = static_cast<std::uint16_t>(cells + 1);
        return true;
    }

    // Outputs end in column 12. Past the aligned place the cells up to it
    // must be free lines, else the output goes on in a continuation row.
    const auto aligned = static_cast<std::uint8_t>(ladder::kColumns - cells);
    std::uint8_t start = index;
    bool usable = true;
    if (index > aligned) {
        for (std::uint8_t i = static_cast<std::uint8_t>(index - 1); i > aligned && usable; --i) {
            const std::uint8_t kind = buffer.Cell(row, i).kind;
            usable = kind == CellKind::kEmpty || kind == CellKind::kLine;
        }
        usable = usable && buffer.Cell(row, aligned).kind <= CellKind::kLineVertical;
        if (usable) {
            start = aligned;
        }
    }
    InsLine* owned = nullptr;
    std::uint8_t target = row;
    if (usable) {
        owned = buffer.AdoptLine(std::move(line));
        const bool vertical = ladder::HasVertical(buffer.Cell(row, start).kind);
        for (std::uint8_t i = start; i < ladder::kColumns; ++i) {
            FreeCell(buffer.Cell(row, i));
            buffer.Cell(row, i).kind = CellKind::kLine;
        }
        if (vertical) {
            buffer.Cell(row, start).kind = CellKind::kLineVertical;
        }
        const bool alignedVertical = buffer.Cell(row, aligned).kind == CellKind::kLineVertical;
        WriteElement(buffer, row, aligned, cells, owned, alignedVertical);
    } else {
        ContinuationPlan plan;
        if (!PlanContinuation(buffer, row, plan)) {
            return false;
        }
        owned = buffer.AdoptLine(std::move(line));
        std::uint8_t number = 0;
        target = FindConnectorRow(buffer, row, number);
        WriteConnectorOut(buffer, row, start, number);
        for (std::uint8_t i = 1; i < aligned; ++i) {
            FreeCell(buffer.Cell(target, i));
            buffer.Cell(target, i).kind = CellKind::kLine;
        }
        WriteElement(buffer, target, aligned, cells, owned, false);
    }
    if (cells > 1) {
        DropVerticalsBelow(buffer, static_cast<std::uint8_t>(target + 1),
                           static_cast<std::uint8_t>(aligned + 1), kLastIndex);
    }
    cursorRow = static_cast<std::uint16_t>(cursorRow + (target - row));
    cursorColumn = static_cast<std::uint16_t>(aligned + 1);
    return true;
}

void CLadderModel::PlaceContact(RungBlock& buffer, InsLine* line, std::uint8_t cells, bool parallel,
                                std::uint8_t row, std::uint8_t index)
{
    const auto end = static_cast<std::uint8_t>(index + cells);
    if (cells > 1) {
        DropVerticalsBelow(buffer, static_cast<std::uint8_t>(row + 1), static_cast<std::uint8_t>(index + 1),
                           static_cast<std::uint8_t>(end - 1));
    }
    WriteElement(buffer, row, index, cells, line, ladder::HasVertical(buffer.Cell(row, index).kind));
    FreeTrailingContinuations(buffer, row, end);
    if (!parallel || row == 0) {
        return;
    }
    // An OR form joins the row above on both sides, unless a multi-cell
    // element there would be split by the line.
    const auto above = static_cast<std::uint8_t>(row - 1);
    if (buffer.Cell(above, index).kind != CellKind::kContinuation) {
        buffer.Cell(row, index).kind = CellKind::kElementVertical;
    }
    if (buffer.Cell(above, end).kind != CellKind::kContinuation) {
        LadderCell& after = buffer.Cell(row, end);
        after.kind = AddVertical(after.kind);
    }
}

void CLadderModel::WrapContact(RungBlock& buffer, InsLine* line, std::uint8_t cells, std::uint8_t row,
                               std::uint8_t index, std::uint8_t continuation, std::uint8_t number)
{
    WriteConnectorOut(buffer, row, index, number);
    WriteElement(buffer, continuation, 1, cells, line, false);
    FreeTrailingContinuations(buffer, continuation, static_cast<std::uint8_t>(cells + 1));
    if (cells > 1) {
        DropVerticalsBelow(buffer, static_cast<std::uint8_t>(continuation + 1), 2, cells);
    }
}

} // namespace model

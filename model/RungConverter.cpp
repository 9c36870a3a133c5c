/*
 * Turns one ladder rung into the instruction lines that express it. ConvertRung copies the rung's
 * rows onto a wide work grid, where rows split by numbered connectors lie end to end, then checks
 * the grid's shape. Next it marks where outputs branch off and which stack instruction each branch
 * takes, builds a tree of series and parallel items in items_, and walks that tree to emit lines.
 * The grid, the stack map, the branch points and the items are members that each run refills, so
 * one converter handles one rung at a time and the steps depend on their order. Each step returns
 * a Failure, whose default value means success, and the first real one ends the conversion.
 */
#include "model/RungConverter.h"

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/LadderModel.h"
#include "model/UserPro.h"

#include <algorithm>
#include <unordered_set>

namespace model {

namespace {

namespace CellKind = ladder::CellKind;
namespace Result = ladder::ConvertResult;
namespace InsClass = inssys::InsClass;
namespace ConnKind = inssys::ConnKind;

// Marks a stackMap_ cell that is no output branch at all. It differs from kStackNone, which marks
// a branch that needs no instruction but still gets an entry in the root item.
constexpr std::uint8_t kNoStackOp = 255;
// The values 0 to 3 index the class table in EmitRungItem, so both must keep the same order.
constexpr std::uint8_t kStackNone = 0;
constexpr std::uint8_t kStackPush = 1;
constexpr std::uint8_t kStackRead = 2;
constexpr std::uint8_t kStackPop = 3;

// Rung item kinds.
constexpr std::uint8_t kRootItem = 0;
constexpr std::uint8_t kSeriesItem = 32;      // closed by ANB
constexpr std::uint8_t kParallelItem = 16;    // closed by ORB when needed
constexpr std::uint8_t kStandaloneItem = 128; // a rung of one standalone instruction

// Compared with the element width the instruction system gives: 6 marks a contact, whose form
// depends on its place in the rung, and 24 marks an output, which ends a row.
constexpr int kContactWidth = 6;
constexpr int kOutputWidth = 24;
constexpr int kSegmentColumns = ladder::kColumns;

bool IsConnectorOut(std::uint8_t kind)
{
    return kind == CellKind::kConnectorOut || kind == CellKind::kConnectorOutVertical;
}

bool IsConnectorIn(std::uint8_t kind)
{
    return kind == CellKind::kConnectorIn || kind == CellKind::kConnectorInVertical;
}

bool IsConnector(std::uint8_t kind)
{
    return IsConnectorOut(kind) || IsConnectorIn(kind);
}

// Continuation cells count too, because they point at the same line as the element's first cell.
bool IsElementCell(std::uint8_t kind)
{
    return ladder::IsElementStart(kind) || kind == CellKind::kContinuation;
}

} // namespace

// The grid and the stack map get their full size once, stored row by row. Later runs overwrite
// their contents and never resize them, so references to grid cells stay good during a conversion.
RungConverter::RungConverter(const CUserPro& program)
    : program_(program), sys_(program.Sys()), grid_(static_cast<std::size_t>(kGridRows) * kGridColumns),
      stackMap_(static_cast<std::size_t>(kGridRows) * kGridColumns, kNoStackOp)
{}

RungConverter::~RungConverter() = default;

// The caller must keep row below kGridRows and column below kGridColumns; a column past the end
// would land in the next row.
LadderCell& RungConverter::Cell(int row, int column)
{
    return grid_[static_cast<std::size_t>(row) * kGridColumns + static_cast<std::size_t>(column)];
}

const LadderCell& RungConverter::Cell(int row, int column) const
{
    return grid_[static_cast<std::size_t>(row) * kGridColumns + static_cast<std::size_t>(column)];
}

// A cell without a line, or with an instruction index outside the table, gives 0. That equals
// neither the contact nor the output width, so such a cell is handled as neither.
int RungConverter::ElementWidth(const LadderCell& cell) const
{
    if (cell.line == nullptr || cell.line->insIndex >= sys_.GetInsCount()) {
        return 0;
    }
    return sys_.GetInsElemWidth(cell.line->insIndex);
}

// At least 1, so that a caller skipping ahead by the count minus one never steps backwards.
int RungConverter::CellCount(const LadderCell& cell) const
{
    return cell.line != nullptr ? std::max<int>(program_.GetCellCount(*cell.line), 1) : 1;
}

// True for any cell of a multi-cell output, not just its first. A true result also guarantees a
// line with a valid instruction index, since a width of 24 cannot come from ElementWidth's 0 case;
// callers read the line without testing it again.
bool RungConverter::IsOutputCell(const LadderCell& cell) const
{
    return IsElementCell(cell.kind) && ElementWidth(cell) == kOutputWidth;
}

// --- the rung --------------------------------------------------------------------

std::uint16_t RungConverter::ConvertRung(const RungBlock& rung, std::vector<std::unique_ptr<InsLine>>& lines,
                                         std::uint8_t& row, std::uint8_t& cell)
{
    lines.clear();
    row = 0;
    cell = 0;
    // Drops what was generated so far, the label line included, so a failed rung never hands back
    // part of its code. The position must already be in rung coordinates.
    auto report = [&](const Failure& failure) {
        lines.clear();
        row = static_cast<std::uint8_t>(failure.at.row);
        cell = static_cast<std::uint8_t>(failure.at.column);
        return failure.code;
    };

    // Comes first because the flattening follows connectors recursively and counts on each
    // connector-in having one partner further up.
    if (const Failure failure = CheckConnectors(rung)) {
        return report(failure);
    }
    std::fill(grid_.begin(), grid_.end(), LadderCell{});
    // -1 means that no rung row was placed at this grid row on that page; MapGridPosition tests
    // for it.
    for (auto& segments : segmentRow_) {
        segments.fill(-1);
    }
    gridRows_ = 0;
    gridColumns_ = 0;
    overflow_ = false;

    int first = 0;
    // Leading empty rows are skipped, so grid row 0 holds rung row `first`. Fault positions found
    // on the grid therefore have to be mapped back.
    while (first < rung.rowCount && IsEmptyRow(rung, first)) {
        ++first;
    }
    if (first >= rung.rowCount) {
        return Result::kConverted; // an empty rung makes no lines
    }
    // The label becomes the first generated line, ahead of the rung's code. A row with just a
    // label does not count as empty, so it goes on to the checks and is refused by CheckMainLine.
    const LadderCell& label = rung.LabelCell(static_cast<std::uint8_t>(first));
    if (label.kind == CellKind::kElement && label.line != nullptr) {
        lines.push_back(std::make_unique<InsLine>(*label.line));
    }

    // Flattening returns nothing and reports a full grid through overflow_. The fault is shown at
    // the start of the rung because the row that did not fit has no grid position.
    FlattenRung(rung, 0, first, 0);
    if (overflow_) {
        return report(Failure{Result::kNode, {first, 0}});
    }
    // This check names rung rows directly, so its position is reported without mapping, unlike
    // those of the checks below.
    if (const Failure failure = CheckRungComplete(rung, first)) {
        return report(failure);
    }
    Failure failure = CheckRowsJoined();
    if (!failure) {
        failure = CheckNothingAfterOutputs();
    }
    if (!failure) {
        failure = CheckMainLine();
    }
    // The rail marks are added after the checks, which look at the rows as drawn, and before
    // generation, which needs them to recognise branches that start at the rail.
    if (!failure) {
        JoinLeftRail();
        failure = GenerateRung(lines);
    }
    if (failure) {
        return report(Failure{failure.code, MapGridPosition(first, failure.at)});
    }
    return Result::kConverted;
}

// Connectors may stand only at the row ends. A connector-in needs a connector-out with its number
// in a higher row, and a number may be used by one out and at most one in. With out 3 on row 0 and
// in 3 on row 2 the rung passes; a second in 3 on row 4 is reported at row 4, column index 0.
RungConverter::Failure RungConverter::CheckConnectors(const RungBlock& rung) const
{
    const int rows = rung.rowCount;
    for (int r = 0; r < rows; ++r) {
        for (int i = 1; i < kSegmentColumns - 1; ++i) {
            if (IsConnector(rung.Cell(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(i)).kind)) {
                return Failure{Result::kConnector, {r, i}};
            }
        }
        const LadderCell& in = rung.Cell(static_cast<std::uint8_t>(r), 0);
        if (IsConnectorIn(in.kind)) {
            bool partner = false;
            // Only higher rows are searched, so following a connector always leads downwards and
            // the recursion in FlattenRung comes to an end.
            for (int q = 0; q < r && !partner; ++q) {
                const LadderCell& out = rung.Cell(static_cast<std::uint8_t>(q), kSegmentColumns - 1);
                partner = IsConnectorOut(out.kind) && out.connector == in.connector;
            }
            if (!partner) {
                return Failure{Result::kConnector, {r, 0}};
            }
        }
        const LadderCell& out = rung.Cell(static_cast<std::uint8_t>(r), kSegmentColumns - 1);
        if (!IsConnectorOut(out.kind)) {
            continue;
        }
        int ins = 0;
        for (int q = r + 1; q < rows; ++q) {
            const LadderCell& later = rung.Cell(static_cast<std::uint8_t>(q), kSegmentColumns - 1);
            if (IsConnectorOut(later.kind) && later.connector == out.connector) {
                return Failure{Result::kConnector, {q, kSegmentColumns - 1}};
            }
            const LadderCell& start = rung.Cell(static_cast<std::uint8_t>(q), 0);
            if (IsConnectorIn(start.kind) && start.connector == out.connector && ++ins > 1) {
                return Failure{Result::kConnector, {q, 0}};
            }
        }
    }
    return {};
}

// A vertical mark alone in the first cell still counts as empty, since it only draws the rail
// further down. A label or anything in a later cell makes the row count.
bool RungConverter::IsEmptyRow(const RungBlock& rung, int row)
{
    const auto r = static_cast<std::uint8_t>(row);
    if (rung.LabelCell(r).kind != CellKind::kEmpty) {
        return false;
    }
    const std::uint8_t first = rung.Cell(r, 0).kind;
    if (first != CellKind::kEmpty && first != CellKind::kVertical) {
        return false;
    }
    for (std::uint8_t i = 1; i < ladder::kColumns; ++i) {
        if (rung.Cell(r, i).kind != CellKind::kEmpty) {
            return false;
        }
    }
    return true;
}

// Places one segment with its first row at gridRow. Example: row 0 ends in connector 1, row 1 is a
// branch, row 2 starts with connector 1 and row 3 follows it. Rows 0 and 1 go to grid rows 0 and
// 1, columns 0 to 11; rows 2 and 3 go to the same grid rows, columns 12 to 23.
void RungConverter::FlattenRung(const RungBlock& rung, int gridRow, int firstRow, int gridColumn)
{
    // A segment is a run of rows up to the next row that starts behind a
    // connector; a connector-out continues its row in the segment that
    // starts at the matching connector-in, one page to the right.
    int g = gridRow;
    for (int row = firstRow; row < rung.rowCount; ++row, ++g) {
        const auto r = static_cast<std::uint8_t>(row);
        if (row != firstRow && IsConnectorIn(rung.Cell(r, 0).kind)) {
            break;
        }
        // Tested before each row is copied, because Cell takes its indices as given.
        if (g >= kGridRows || gridColumn + kSegmentColumns > kGridColumns) {
            overflow_ = true;
            return;
        }
        for (int i = 0; i < kSegmentColumns; ++i) {
            Cell(g, gridColumn + i) = rung.Cell(r, static_cast<std::uint8_t>(i));
        }
        segmentRow_[static_cast<std::size_t>(g)][static_cast<std::size_t>(gridColumn / kSegmentColumns)] =
            static_cast<std::int16_t>(row);
        // The width grows by whole pages, so gridColumns_ is a multiple of 12 even when the last
        // page is partly empty.
        gridRows_ = std::max(gridRows_, g + 1);
        gridColumns_ = std::max(gridColumns_, gridColumn + kSegmentColumns);

        // The rail or the connector-in joins nothing: a line comes in.
        LadderCell& head = Cell(g, gridColumn);
        if (row == firstRow && IsConnectorIn(head.kind)) {
            head = LadderCell{CellKind::kLine, nullptr, 0};
        } else if (head.kind == CellKind::kLineVertical || head.kind == CellKind::kVertical ||
                   head.kind == CellKind::kElementVertical) {
            head.kind = CLadderModel::RemoveVertical(head.kind);
        }
        LadderCell& tail = Cell(g, gridColumn + kSegmentColumns - 1);
        if (!IsConnectorOut(tail.kind)) {
            continue;
        }
        const std::uint8_t number = tail.connector;
        // The connector becomes plain line so that both halves form one unbroken row. A vertical
        // mark on it stays, as it still joins the row to the one above.
        tail = LadderCell{tail.kind == CellKind::kConnectorOut ? CellKind::kLine : CellKind::kLineVertical,
                          nullptr, 0};
        for (int q = row + 1; q < rung.rowCount; ++q) {
            const LadderCell& in = rung.Cell(static_cast<std::uint8_t>(q), 0);
            if (IsConnectorIn(in.kind) && in.connector == number) {
                // The continuation starts on grid row g, level with the connector-out. One match
                // is enough, because CheckConnectors refuses a second connector-in with the same
                // number.
                FlattenRung(rung, g, q, gridColumn + kSegmentColumns);
                break;
            }
        }
        if (overflow_) {
            return;
        }
    }
}

// In the example at FlattenRung, grid position row 1, column 14 lies on page 14 / 12 = 1, which
// holds rung row 3, and gives column 14 % 12 = 2. A position outside the grid, or a grid row that
// holds nothing, gives the start of the rung.
RungConverter::Position RungConverter::MapGridPosition(int firstRow, Position grid) const
{
    // The rung row that holds the grid cell, as the flattening placed it.
    Position out{firstRow, 0};
    if (grid.row < 0 || grid.row >= kGridRows || grid.column < 0 || grid.column >= kGridColumns) {
        return out;
    }
    const auto& segments = segmentRow_[static_cast<std::size_t>(grid.row)];
    std::int16_t row = segments[static_cast<std::size_t>(grid.column / kSegmentColumns)];
    // A grid row that only continues behind a connector has no row of its
    // own on the first pages: a fault named on such a page (a row that
    // joins nothing) is shown on the row the grid row holds.
    for (std::size_t k = 0; row < 0 && k < segments.size(); ++k) {
        row = segments[k];
    }
    if (row >= 0) {
        out.row = row;
        out.column = grid.column % kSegmentColumns;
    }
    return out;
}

// Elements are matched by line pointer, which the flattening copies along with the cell.
RungConverter::Failure RungConverter::CheckRungComplete(const RungBlock& rung, int firstRow) const
{
    // Every element of the rung must have reached the grid: a row no
    // connector leads to would otherwise be dropped without a word.
    std::unordered_set<const InsLine*> placed;
    for (int g = 0; g < gridRows_; ++g) {
        for (int c = 0; c < gridColumns_; ++c) {
            const LadderCell& cell = Cell(g, c);
            if (ladder::IsElementStart(cell.kind)) {
                placed.insert(cell.line);
            }
        }
    }
    for (int row = firstRow; row < rung.rowCount; ++row) {
        for (int i = 0; i < kSegmentColumns; ++i) {
            const LadderCell& cell = rung.Cell(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(i));
            if (ladder::IsElementStart(cell.kind) && placed.count(cell.line) == 0) {
                return Failure{Result::kMissing, {row, i}};
            }
        }
    }
    return {};
}

// --- checks on the grid --------------------------------------------------------------

int RungConverter::GetRowExtent(int row) const
{
    int end = gridColumns_;
    while (end > 0 && Cell(row, end - 1).kind == CellKind::kEmpty) {
        --end;
    }
    return end;
}

RungConverter::Failure RungConverter::CheckRowsJoined() const
{
    for (int g = 1; g < gridRows_; ++g) {
        const int extent = GetRowExtent(g);
        if (extent == 0) {
            continue;
        }
        bool joined = false;
        // Column 0 is left out: hanging from the rail alone does not make a row part of this rung.
        for (int c = 1; c < extent && !joined; ++c) {
            joined = ladder::HasVertical(Cell(g, c).kind);
        }
        if (!joined) {
            return Failure{Result::kRowNotJoined, {g, 0}};
        }
    }
    return {};
}

RungConverter::Failure RungConverter::CheckNothingAfterOutputs() const
{
    for (int g = 0; g < gridRows_; ++g) {
        bool passedOutput = false;
        for (int c = 0; c < gridColumns_; ++c) {
            const LadderCell& cell = Cell(g, c);
            if (passedOutput) {
                if (cell.kind != CellKind::kEmpty) {
                    return Failure{Result::kNode, {g, c}};
                }
                continue;
            }
            if (ladder::IsElementStart(cell.kind) && ElementWidth(cell) == kOutputWidth) {
                passedOutput = true;
                // Jumps to the output's last cell so that its own continuation cells are not taken
                // for something behind it. An output of 3 cells at column 9 moves c to 11, and the
                // loop goes on at 12.
                c += CellCount(cell) - 1;
            }
        }
    }
    return {};
}

// The top row must run without a gap or a vertical mark to an output. Later steps lean on this:
// row 0 has no row above to join, and a climb up a vertical line ends there at the latest.
RungConverter::Failure RungConverter::CheckMainLine() const
{
    const int extent = GetRowExtent(0);
    if (extent == 0) {
        return Failure{Result::kMainLine, {0, 0}}; // a label with no rung behind it
    }
    for (int c = 0; c < extent; ++c) {
        const std::uint8_t kind = Cell(0, c).kind;
        if (kind == CellKind::kEmpty || ladder::HasVertical(kind)) {
            return Failure{Result::kMainLine, {0, c}};
        }
    }
    const LadderCell& last = Cell(0, extent - 1);
    if (!IsOutputCell(last)) {
        return Failure{Result::kMainLine, {0, extent - 1}};
    }
    // An instruction of this connection kind stands alone in its rung, so further rows cannot
    // belong to it. BuildRungItem also requires that no other element precedes it.
    if (sys_.GetInsConnKind(last.line->insIndex) == ConnKind::kBusOutput && gridRows_ > 1) {
        return Failure{Result::kNode, {0, extent - 1}};
    }
    return {};
}

// The flattening removed the marks from the first column, so rows that start at the rail show as
// plain line or element here. Rows between them get a mark as well, even if they start further
// right, because FindParallelRow gives up at the first row without one.
void RungConverter::JoinLeftRail()
{
    // Rows that start at the rail hang from it down to the lowest of them.
    int lowest = 0;
    for (int g = 1; g < gridRows_; ++g) {
        const std::uint8_t kind = Cell(g, 0).kind;
        if (kind == CellKind::kLine || kind == CellKind::kElement) {
            lowest = g;
        }
    }
    for (int g = 1; g <= lowest; ++g) {
        LadderCell& cell = Cell(g, 0);
        cell.kind = CLadderModel::AddVertical(cell.kind);
    }
}

// --- generation ------------------------------------------------------------------

RungConverter::Failure RungConverter::GenerateRung(std::vector<std::unique_ptr<InsLine>>& lines)
{
    if (Failure failure = FindOutputBranches()) {
        return failure;
    }
    if (Failure failure = AssignStackOps()) {
        return failure;
    }
    items_.clear();
    // The root must be item 0; BuildRungItem recognises it by that index.
    items_.push_back(RungItem{});
    items_[0].kind = kRootItem;
    if (Failure failure = BuildRungItem(0, gridColumns_ - 1)) {
        return failure;
    }
    // Runs on the finished tree before anything is emitted, so an element that the tree missed or
    // took twice stops the conversion instead of changing the program's logic.
    if (Failure failure = CheckReferences()) {
        return failure;
    }
    if (Failure failure = EmitRungItem(0, lines)) {
        return failure;
    }
    return CheckLoadNesting(lines);
}

// For each lower row that ends in an output, walks left from the output to the nearest vertical
// mark and records that cell. Rows are visited downwards, so points_ is in row order, the order in
// which BuildRungItem takes the outputs up.
RungConverter::Failure RungConverter::FindOutputBranches()
{
    points_.clear();
    for (int g = 1; g < gridRows_; ++g) {
        const int extent = GetRowExtent(g);
        if (extent == 0 || !IsOutputCell(Cell(g, extent - 1))) {
            continue;
        }
        int c = extent - 1;
        for (; c > 0; --c) {
            const std::uint8_t kind = Cell(g, c).kind;
            if (kind == CellKind::kLineVertical || kind == CellKind::kElementVertical) {
                break;
            }
            // A gap between the mark and the output would leave the output unconnected.
            if (kind == CellKind::kEmpty || kind == CellKind::kVertical) {
                return Failure{Result::kNode, {g, c}};
            }
        }
        if (c == 0) {
            return Failure{Result::kNode, {g, 0}};
        }
        points_.push_back(BranchPoint{g, c});
    }
    return {};
}

RungConverter::Failure RungConverter::ScanToOutput(int row, int column, bool top, bool& output,
                                                   bool& contacts) const
{
    // Follows the row to the right of a branch column: contacts on the way,
    // an output at its end. Only the top of a branch column must reach one.
    output = false;
    contacts = false;
    for (int c = column; c < gridColumns_; ++c) {
        const LadderCell& cell = Cell(row, c);
        if (cell.kind == CellKind::kEmpty) {
            return Failure{Result::kNode, {row, c}};
        }
        // A mark further right means that the row joins another vertical line. For a lower row
        // this is no fault: it is a contact branch, returned with output false. The top row has to
        // reach its output without such a mark.
        if (ladder::HasVertical(cell.kind) && (top || c != column)) {
            if (top) {
                return Failure{Result::kNode, {row, c}};
            }
            return {};
        }
        if (ladder::IsElementStart(cell.kind)) {
            const int width = ElementWidth(cell);
            if (width == kContactWidth) {
                contacts = true;
            } else if (width == kOutputWidth) {
                output = true;
                return {};
            }
        }
    }
    return Failure{Result::kNode, {row, gridColumns_ - 1}};
}

// For a branch column, collects the rows that lead to outputs and decides per row how the result
// at the column is kept. A push saves it, a read fetches it again, a pop fetches it for the last
// time. Three rows with contacts give push, read, pop. If the middle one has no contacts, the ops
// are push, pop, none: the output leaves the popped result in place for the last row.
RungConverter::Failure RungConverter::AssignStackOps()
{
    std::fill(stackMap_.begin(), stackMap_.end(), kNoStackOp);
    std::vector<bool> grouped(points_.size(), false);
    struct Member {
        int row;
        bool contacts;
    };
    std::vector<Member> members;
    for (std::size_t p = points_.size(); p-- > 0;) {
        if (grouped[p]) {
            continue;
        }
        const int column = points_[p].column;
        members.clear();
        bool closed = false;
        for (int q = points_[p].row; q >= 0 && !closed; --q) {
            const std::uint8_t kind = Cell(q, column).kind;
            if (kind == CellKind::kVertical) {
                continue;
            }
            // Climbing the vertical line, the first row without a mark at this column is the one
            // that feeds it, and the group ends there.
            const bool top = !(kind == CellKind::kLineVertical || kind == CellKind::kElementVertical);
            bool output = false;
            bool contacts = false;
            if (Failure failure = ScanToOutput(q, column, top, output, contacts)) {
                return failure;
            }
            if (top && !output) {
                return Failure{Result::kNode, {q, column}};
            }
            if (output) {
                members.push_back(Member{q, contacts});
                for (std::size_t k = 0; k < points_.size(); ++k) {
                    if (points_[k].row == q) {
                        grouped[k] = true;
                    }
                }
            }
            closed = top;
        }
        if (!closed) {
            return Failure{Result::kNode, {0, column}};
        }
        // The climb gathered the rows from the bottom up, while the ops follow the order of
        // execution, from the top down.
        std::reverse(members.begin(), members.end());
        bool pushPending = false;
        for (std::size_t m = 0; m < members.size(); ++m) {
            const bool bottom = m + 1 == members.size();
            std::uint8_t op = kStackNone;
            // Without contacts the row changes nothing in the result, so there is no need to save
            // it. If an earlier row has pushed, the value is popped here and the next row with
            // contacts starts afresh.
            if (!members[m].contacts) {
                op = pushPending ? kStackPop : kStackNone;
                pushPending = false;
            } else if (!pushPending) {
                op = bottom ? kStackNone : kStackPush;
                pushPending = !bottom;
            } else {
                op = bottom ? kStackPop : kStackRead;
                pushPending = !bottom;
            }
            stackMap_[static_cast<std::size_t>(members[m].row) * kGridColumns +
                      static_cast<std::size_t>(column)] = op;
        }
    }
    return {};
}

RungConverter::Failure RungConverter::Append(RungItem& item, Entry entry, int row, int column)
{
    if (item.entries.size() >= kMaxEntries) {
        return Failure{Result::kNode, {row, column}};
    }
    item.entries.push_back(entry);
    return {};
}

// Looks at the first entry of the whole item, not of the latest run. A stack entry or a child in
// that place is accepted.
RungConverter::Failure RungConverter::CheckRunStart(std::uint16_t index, int row) const
{
    // A run must hold an element, and INV cannot open one.
    const RungItem& item = items_[index];
    if (item.entries.empty()) {
        return Failure{Result::kNode, {row, item.startColumn}};
    }
    const Entry& first = item.entries.front();
    if (first.kind == Entry::Kind::kCell) {
        const LadderCell& cell = Cell(first.a, first.b);
        if (cell.line != nullptr && cell.line->classCode == InsClass::kInvert) {
            return Failure{Result::kNode, {row, first.b}};
        }
    }
    return {};
}

// The entry goes into the parent before the child is built, so entries stay in emission order.
// Entries hold item indices, and callers look items_ up again afterwards, because the list may
// have grown meanwhile and an older reference could be stale.
RungConverter::Failure RungConverter::AddChild(std::uint16_t parent, std::uint8_t kind, int row, int column,
                                               int lastColumn, std::uint16_t& child)
{
    if (items_.size() >= kMaxItems) {
        return Failure{Result::kNode, {row, column}};
    }
    child = static_cast<std::uint16_t>(items_.size());
    RungItem item;
    item.kind = kind;
    item.startRow = row;
    item.startColumn = column;
    items_.push_back(std::move(item));
    if (Failure failure = Append(items_[parent], Entry{Entry::Kind::kChild, child, 0}, row, column)) {
        return failure;
    }
    return BuildRungItem(child, lastColumn);
}

// Stretches the item down to the child's lowest row. An item starting at row 0 with a child of
// height 1 at row 2 gets height 2 + 1 - 0 = 3.
void RungConverter::CoverRows(std::uint16_t index, std::uint16_t child)
{
    RungItem& item = items_[index];
    const RungItem& inner = items_[child];
    item.height = std::max(item.height, inner.startRow + inner.height - item.startRow);
}

// Only element starts become entries; lines and continuation cells just move endColumn on, which
// ends at the last filled column, or at -1 if there was none.
RungConverter::Failure RungConverter::AppendRun(std::uint16_t index, int row, int from, int to,
                                                bool endsAfterOutput, int& endColumn)
{
    // A gap breaks a series run, except right after the output that ends a
    // row of the root.
    endColumn = -1;
    bool afterOutput = false;
    for (int c = from; c <= to; ++c) {
        const LadderCell& cell = Cell(row, c);
        if (cell.kind == CellKind::kEmpty || cell.kind == CellKind::kVertical) {
            if (endsAfterOutput && afterOutput) {
                return {};
            }
            return Failure{Result::kNode, {row, c}};
        }
        if (ladder::IsElementStart(cell.kind)) {
            const Entry entry{Entry::Kind::kCell, static_cast<std::uint16_t>(row),
                              static_cast<std::uint16_t>(c)};
            if (Failure failure = Append(items_[index], entry, row, c)) {
                return failure;
            }
            afterOutput = ElementWidth(cell) == kOutputWidth;
        }
        endColumn = c;
    }
    return {};
}

// Works along a row, cutting it where the row below has a vertical mark, and adds cells and child
// items in emission order. Example: contact A at column 0 and B at column 1 before the output,
// with C at column 0 of row 1 and a mark at column 1. The run 0 to 0 takes A, row 1 becomes a
// parallel child with C, and the rest of the row takes B and the output: load A, OR C, AND B,
// output.
RungConverter::Failure RungConverter::BuildRungItem(std::uint16_t index, int lastColumn)
{
    const bool root = index == 0;
    // A child's closing vertical line stands on the left edge of the column after its last one, so
    // the search must look one column further. The root already ends at the grid's last column.
    const int limit = root ? lastColumn : lastColumn + 1;
    int r = items_[index].startRow;
    int i = items_[index].startColumn;
    // Where the current stretch of the row began: the item's start or the latest branch point. A
    // lower row may run parallel to everything from here on, not just to the last run.
    int s = i;
    int depth = 0;
    std::size_t nextPoint = 0;
    items_[index].height = 1;
    items_[index].width = 0;

    while (i <= lastColumn) {
        const std::uint8_t op =
            stackMap_[static_cast<std::size_t>(r) * kGridColumns + static_cast<std::size_t>(i)];
        if (root && op != kNoStackOp) {
            if (op == kStackPush && ++depth > kMaxOpenPushes) {
                return Failure{Result::kStackNesting, {r, i}};
            }
            if (op == kStackPop && --depth < 0) {
                return Failure{Result::kNode, {r, i}};
            }
            if (Failure failure = Append(items_[index], Entry{Entry::Kind::kStack, op, 0}, r, i)) {
                return failure;
            }
        }

        // The next row's first vertical mark ends the series run here.
        int mark = -1;
        // Stopping at each mark also makes i land exactly on a branch column, where the stack op
        // for that cell is picked up on the next pass.
        if (r + 1 < gridRows_) {
            for (int c = i + 1; c <= std::min(limit, gridColumns_ - 1); ++c) {
                if (ladder::HasVertical(Cell(r + 1, c).kind)) {
                    mark = c;
                    break;
                }
            }
        }

        if (mark < 0) {
            // The rest of the row is one series run.
            items_[index].width = lastColumn - items_[index].startColumn + 1;
            int endColumn = -1;
            if (Failure failure = AppendRun(index, r, i, lastColumn, root, endColumn)) {
                return failure;
            }
            if (!root) {
                if (Failure failure = CheckRunStart(index, r)) {
                    return failure;
                }
                i = lastColumn + 1;
                continue;
            }
            if (endColumn < 0 || !IsOutputCell(Cell(r, endColumn))) {
                return Failure{Result::kNode, {r, std::max(endColumn, i)}};
            }
            int outColumn = endColumn;
            // An output may span several cells; its first one is the cell that was entered in the
            // item.
            while (outColumn > 0 && Cell(r, outColumn).kind == CellKind::kContinuation) {
                --outColumn;
            }
            const LadderCell& output = Cell(r, outColumn);
            const bool standalone = sys_.GetInsConnKind(output.line->insIndex) == ConnKind::kBusOutput;
            if (standalone) {
                if (r != 0 || items_[index].entries.size() > 1) {
                    return Failure{Result::kNode, {r, outColumn}};
                }
                items_[index].kind = kStandaloneItem;
                return {};
            }
            if (items_[index].entries.size() == 1) {
                return Failure{Result::kNode, {r, outColumn}}; // an output with nothing before it
            }
            if (Failure failure = CheckRunStart(index, r)) {
                return failure;
            }
            if (nextPoint >= points_.size()) {
                return {};
            }
            // The root goes on with the next output branch, starting at its mark. The stack op
            // stored there is added first, and the contacts after it are emitted in series form.
            r = points_[nextPoint].row;
            i = points_[nextPoint].column;
            s = i;
            ++nextPoint;
            items_[index].height = std::max(items_[index].height, r - items_[index].startRow + 1);
            continue;
        }

        const int e = mark - 1;
        int end = 0;
        // The item must already have something before column i. A child starts at its own first
        // column, so it fails this test there and does not create itself again.
        if (items_[index].startColumn < i && FindParallelEnd(i, r, lastColumn, root, end)) {
            // A closed parallel block in series with what precedes it.
            std::uint16_t y = 0;
            if (Failure failure = AddChild(index, kSeriesItem, r, i, end, y)) {
                return failure;
            }
            CoverRows(index, y);
            items_[index].width += items_[y].width;
            const int j = i + items_[y].width;
            int distance = 0;
            // A row may also bridge the earlier part and the block together, provided it lies
            // below the block's last row. Example: A at column 0, B over C at column 1, D on row 2
            // across both. The block starts at row 0 with height 2 and D is at distance 2, so 0 +
            // 2 > 1 holds. The result is load A, load B, OR C, ANB, OR D.
            if (FindParallelRow(s, j, r, lastColumn, root, distance) &&
                r + distance > items_[y].startRow + items_[y].height - 1) {
                std::uint16_t z = 0;
                if (Failure failure = AddChild(index, kParallelItem, r + distance, s, j - 1, z)) {
                    return failure;
                }
                CoverRows(index, z);
                i = items_[z].startColumn + items_[z].width;
            } else {
                i = j;
            }
            continue;
        }

        // The series run i..e.
        items_[index].width = e - items_[index].startColumn + 1;
        int runEnd = -1;
        if (Failure failure = AppendRun(index, r, i, e, false, runEnd)) {
            return failure;
        }
        if (Failure failure = CheckRunStart(index, r)) {
            return failure;
        }
        int distance = 0;
        // First looks for a branch around just this run, then for one around everything since s.
        // Further rows below are found by the child itself, so parallel rows nest inside each
        // other.
        if (FindParallelRow(i, e + 1, r, lastColumn, root, distance)) {
            std::uint16_t y = 0;
            if (Failure failure = AddChild(index, kParallelItem, r + distance, i, e, y)) {
                return failure;
            }
            CoverRows(index, y);
            RungItem& item = items_[index];
            item.width = std::max(item.width, items_[y].startColumn + items_[y].width - item.startColumn);
            i += items_[y].width;
        } else if (FindParallelRow(s, e + 1, r, lastColumn, root, distance)) {
            std::uint16_t y = 0;
            if (Failure failure = AddChild(index, kParallelItem, r + distance, s, e, y)) {
                return failure;
            }
            CoverRows(index, y);
            i = items_[y].startColumn + items_[y].width;
        } else {
            i = e + 1;
        }
    }
    return {};
}

// Searches downwards from the given row. Each row on the way must have marks at both columns, or
// the vertical lines end and so does the search. A row with only a mark at the left is passed
// over. The branch itself fills columns left to right - 1, as the mark at right sits on that
// column's left edge.
bool RungConverter::FindParallelRow(int left, int right, int row, int lastColumn, bool root,
                                    int& distance) const
{
    // A lower row that leaves the vertical line at `left` and joins the one
    // at `right` closes a parallel branch.
    const int limit = root ? lastColumn : lastColumn + 1;
    if (right > limit || right >= gridColumns_ || left >= right) {
        return false;
    }
    for (int q = row + 1; q < gridRows_; ++q) {
        const std::uint8_t a = Cell(q, left).kind;
        if (!ladder::HasVertical(a) || !ladder::HasVertical(Cell(q, right).kind)) {
            return false;
        }
        if (a == CellKind::kLineVertical || a == CellKind::kElementVertical) {
            bool filled = true;
            for (int c = left + 1; c < right && filled; ++c) {
                const std::uint8_t kind = Cell(q, c).kind;
                // A mark in between means that the row is itself divided there, so it is no single
                // branch between these two lines.
                filled = kind != CellKind::kEmpty && !ladder::HasVertical(kind);
            }
            if (filled) {
                distance = q - row;
                return true;
            }
        }
    }
    return false;
}

bool RungConverter::FindParallelEnd(int column, int row, int lastColumn, bool root, int& end) const
{
    const int limit = std::min(root ? lastColumn : lastColumn + 1, gridColumns_ - 1);
    int distance = 0;
    // Tries the widest span first, so that a block is taken whole; end is its last column, one
    // before the closing line.
    for (int b = limit; b > column; --b) {
        if (FindParallelRow(column, b, row, lastColumn, root, distance)) {
            end = b - 1;
            return true;
        }
    }
    return false;
}

RungConverter::Failure RungConverter::CheckReferences() const
{
    // Each element is converted exactly once.
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(gridRows_) * kGridColumns, 0);
    for (const RungItem& item : items_) {
        for (const Entry& entry : item.entries) {
            if (entry.kind != Entry::Kind::kCell) {
                continue;
            }
            std::uint8_t& count = seen[static_cast<std::size_t>(entry.a) * kGridColumns + entry.b];
            if (++count > 1) {
                return Failure{Result::kTwice, {entry.a, entry.b}};
            }
        }
    }
    for (int g = 0; g < gridRows_; ++g) {
        for (int c = 0; c < gridColumns_; ++c) {
            if (ladder::IsElementStart(Cell(g, c).kind) &&
                seen[static_cast<std::size_t>(g) * kGridColumns + static_cast<std::size_t>(c)] == 0) {
                return Failure{Result::kMissing, {g, c}};
            }
        }
    }
    return {};
}

// --- emission ----------------------------------------------------------------------

std::unique_ptr<InsLine> RungConverter::BlockLine(std::uint16_t classCode) const
{
    auto line = std::make_unique<InsLine>();
    line->classCode = classCode;
    line->insIndex = sys_.FindInsByClass(classCode);
    return line;
}

// Emits an item's entries in order, children in place. Three contacts one above the other nest as
// parallel items with one element each and give load, OR, OR. The root and series items always
// open with a load.
RungConverter::Failure RungConverter::EmitRungItem(std::uint16_t index,
                                                   std::vector<std::unique_ptr<InsLine>>& lines) const
{
    const RungItem& item = items_[index];
    auto emit = [&](std::unique_ptr<InsLine> line) {
        // The label line is already in the list and counts towards the limit.
        if (lines.size() >= ladder::kMaxGeneratedLines) {
            return Failure{Result::kNode, {item.startRow, item.startColumn}};
        }
        lines.push_back(std::move(line));
        return Failure{};
    };

    // The form of the item's first contact: a lower branch of one contact
    // joins with OR; one that holds more opens a load and closes with ORB.
    bool orbPending = false;
    std::uint8_t firstForm = ContactForm::kLoad;
    if (item.kind == kParallelItem || item.kind == kStandaloneItem) {
        int elements = 0;
        int children = 0;
        const Entry* onlyChild = nullptr;
        for (const Entry& entry : item.entries) {
            if (entry.kind == Entry::Kind::kCell) {
                ++elements;
            } else if (entry.kind == Entry::Kind::kChild) {
                ++children;
                onlyChild = &entry;
            }
        }
        if (elements < 2 && children == 0) {
            firstForm = ContactForm::kParallel;
        } else if (elements < 2 && children == 1 && items_[onlyChild->a].kind == kParallelItem) {
            firstForm = ContactForm::kParallel;
        } else {
            firstForm = ContactForm::kLoad;
            orbPending = true;
        }
    }

    for (std::size_t k = 0; k < item.entries.size(); ++k) {
        const Entry& entry = item.entries[k];
        switch (entry.kind) {
        case Entry::Kind::kCell: {
            const LadderCell& cell = Cell(entry.a, entry.b);
            auto line = std::make_unique<InsLine>();
            CUserPro::CopyLine(*line, *cell.line);
            if (ElementWidth(cell) == kContactWidth) {
                // The form is switched on the new line, so the line shown by the ladder cell keeps
                // its own form.
                program_.SwitchContactForm(*line, k == 0 ? firstForm : ContactForm::kSeries);
            }
            if (Failure failure = emit(std::move(line))) {
                return failure;
            }
            break;
        }
        case Entry::Kind::kChild: {
            const RungItem& child = items_[entry.a];
            // The item's own block has to be joined before the next lower branch begins. With A on
            // top, B and C in series below it and D below those, the lines are load A, load B, AND
            // C, ORB, OR D. Clearing the flag prevents a second ORB at the end.
            if (item.kind == kParallelItem && child.kind == kParallelItem && k + 1 == item.entries.size() &&
                orbPending) {
                orbPending = false;
                if (Failure failure = emit(BlockLine(InsClass::kOrBlock))) {
                    return failure;
                }
            }
            if (Failure failure = EmitRungItem(entry.a, lines)) {
                return failure;
            }
            break;
        }
        case Entry::Kind::kStack: {
            static constexpr std::uint16_t kClasses[] = {0, InsClass::kStackPush, InsClass::kStackRead,
                                                         InsClass::kStackPop};
            if (entry.a != kStackNone) {
                if (Failure failure = emit(BlockLine(kClasses[entry.a]))) {
                    return failure;
                }
            }
            break;
        }
        }
    }
    // The block stands to the right of code already emitted, so its result is joined to that with
    // ANB once its children are done.
    if (item.kind == kSeriesItem) {
        return emit(BlockLine(InsClass::kAndBlock));
    }
    if (item.kind == kParallelItem && orbPending) {
        return emit(BlockLine(InsClass::kOrBlock));
    }
    return {};
}

// Counts loads not yet joined by ANB or ORB. Load, load, ORB, load, ANB goes 1, 2, 1, 2, 1. The
// count belongs to the line list, not to a cell, so a fault is named at the start of the grid.
RungConverter::Failure
RungConverter::CheckLoadNesting(const std::vector<std::unique_ptr<InsLine>>& lines) const
{
    int open = 0;
    for (const auto& line : lines) {
        if (line->classCode == InsClass::kAndBlock || line->classCode == InsClass::kOrBlock) {
            --open;
            continue;
        }
        if (line->insIndex < sys_.GetInsCount() && sys_.GetInsConnKind(line->insIndex) == ConnKind::kLoad) {
            if (open >= kMaxOpenLoads) {
                return Failure{Result::kLoadNesting, {0, 0}};
            }
            ++open;
        }
    }
    return {};
}

} // namespace model

#include "model/LadderRebuild.h"

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/LadderModel.h"
#include "model/RungBlock.h"
#include "model/UserPro.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <new>

namespace model {

namespace {

namespace CellKind = ladder::CellKind;
namespace Result = ladder::BuildResult;

bool IsElementCell(std::uint8_t kind)
{
    return ladder::IsElementStart(kind) || kind == CellKind::kContinuation;
}

} // namespace

// What a line does in a rung.
enum class LadderRebuild::Role : std::uint8_t {
    kNop,
    kLoad,
    kSeries,
    kParallel,
    kOutput,
    kStandalone,
    kLabel,
    kSeriesBlock,
    kParallelBlock,
    kPush,
    kRead,
    kPop,
    kOther,
};

LadderRebuild::LadderRebuild(CUserPro& program)
    : program_(program), sys_(program.Sys()),
      grid_(static_cast<GridCell*>(std::malloc(sizeof(GridCell) * kGridRows * kGridColumns)))
{
    if (!grid_) {
        throw std::bad_alloc();
    }
}

void LadderRebuild::FreeGrid::operator()(GridCell* cells) const noexcept
{
    std::free(cells);
}

void LadderRebuild::PrepareRows(std::uint16_t rows)
{
    GridCell* const first = grid_.get() + static_cast<std::size_t>(preparedRows_) * kGridColumns;
    std::uninitialized_fill_n(first, static_cast<std::size_t>(rows - preparedRows_) * kGridColumns,
                              GridCell{});
    preparedRows_ = rows;
}

LadderRebuild::~LadderRebuild() = default;

std::string_view LadderRebuild::GetResultText(std::uint16_t code)
{
    switch (code) {
    case Result::kBranchNesting:
        return "\xb4\xa5\xb5\xe3\xd4\xcb\xcb\xe3\xc7\xb6\xcc\xd7\xb4\xce\xca\xfd\xb3\xac\xcf\xde"; // 触点运算嵌套次数超限
    case Result::kBranchMismatch:
        return "\xb4\xa5\xb5\xe3\xd4\xcb\xcb\xe3\xc6\xa5\xc5\xe4\xb2\xbb\xc1\xbc"; // 触点运算匹配不良
    case Result::kStackNesting:
        return "\xd1\xb9\xd5\xbb\xc7\xb6\xcc\xd7\xb4\xce\xca\xfd\xb3\xac\xcf\xde"; // 压栈嵌套次数超限
    case Result::kStackMismatch:
        return "\xb6\xd1\xd5\xbb\xc6\xa5\xc5\xe4\xb2\xbb\xc1\xbc"; // 堆栈匹配不良
    case Result::kLabelPlace:
        return "\xb1\xea\xc7\xa9\xca\xb9\xd3\xc3\xce\xbb\xd6\xc3\xb2\xbb\xc1\xbc"; // 标签使用位置不良
    case Result::kBusPlace:
        return "\xb8\xc3\xd6\xb8\xc1\xee\xb1\xd8\xd0\xeb\xd6\xb1\xc1\xac\xc4\xb8\xcf\xdf"; // 该指令必须直连母线
    case Result::kNoHead:
        return "\xcc\xdd\xd0\xce\xcd\xbc\xbf\xe9\xcd\xb7\xd6\xb8\xc1\xee\xc8\xb1\xca\xa7"; // 梯形图块头指令缺失
    case Result::kBuildFailed:
        return "\xcc\xdd\xd0\xce\xcd\xbc\xc9\xfa\xb3\xc9\xca\xa7\xb0\xdc"; // 梯形图生成失败
    case Result::kTooManyRows:
        return "\xcc\xdd\xd0\xce\xcd\xbc\xb3\xcc\xd0\xf2\xbf\xe9\xd0\xd0\xca\xfd\xb3\xac\xcf\xde"; // 梯形图程序块行数超限
    case Result::kTooManyColumns:
        return "\xcc\xdd\xd0\xce\xcd\xbc\xb3\xcc\xd0\xf2\xbf\xe9\xc1\xd0\xca\xfd\xb3\xac\xcf\xde"; // 梯形图程序块列数超限
    case Result::kNoOutputBeforeStack:
        return "\xd5\xbb\xd6\xb8\xc1\xee\xc7\xb0\xc8\xb1\xca\xa7\xca\xe4\xb3\xf6\xd0\xcd\xd6\xb8\xc1\xee"; // 栈指令前缺失输出型指令
    default:
        return {};
    }
}

// --- line roles ---------------------------------------------------------------

LadderRebuild::Role LadderRebuild::RoleOf(std::uint16_t line) const
{
    const InsLine* l = program_.GetLine(line);
    if (l == nullptr) {
        return Role::kNop;
    }
    switch (l->classCode) {
    case inssys::InsClass::kNop:
        return Role::kNop;
    case inssys::InsClass::kAndBlock:
        return Role::kSeriesBlock;
    case inssys::InsClass::kOrBlock:
        return Role::kParallelBlock;
    case inssys::InsClass::kStackPush:
        return Role::kPush;
    case inssys::InsClass::kStackRead:
        return Role::kRead;
    case inssys::InsClass::kStackPop:
        return Role::kPop;
    case inssys::InsClass::kPointerLabel:
    case inssys::InsClass::kInterruptLabel:
        return Role::kLabel;
    default:
        break;
    }
    if (l->insIndex >= sys_.GetInsCount()) {
        return Role::kOther;
    }
    switch (sys_.GetInsConnKind(l->insIndex)) {
    case inssys::ConnKind::kLoad:
        return Role::kLoad;
    case inssys::ConnKind::kSeries:
        return Role::kSeries;
    case inssys::ConnKind::kParallel:
        return Role::kParallel;
    case inssys::ConnKind::kOutput:
        return Role::kOutput;
    case inssys::ConnKind::kBusOutput:
        return Role::kStandalone;
    case inssys::ConnKind::kLabel:
        return Role::kLabel;
    default:
        return Role::kOther;
    }
}

std::uint8_t LadderRebuild::CellsOf(std::uint16_t line) const
{
    const InsLine* l = program_.GetLine(line);
    // An element always has its first cell.
    return l != nullptr ? std::max<std::uint8_t>(program_.GetCellCount(*l), 1) : 1;
}

std::uint16_t LadderRebuild::BlockStart(std::uint16_t line) const
{
    int j = static_cast<int>(line) - 1;
    while (j >= 0 && RoleOf(static_cast<std::uint16_t>(j)) == Role::kNop) {
        --j;
    }
    if (j < 0) {
        return 0;
    }
    if (RoleOf(static_cast<std::uint16_t>(j)) == Role::kLabel) {
        // The label opens the block, together with the NOP lines before it.
        while (j > 0 && RoleOf(static_cast<std::uint16_t>(j - 1)) == Role::kNop) {
            --j;
        }
        return static_cast<std::uint16_t>(j);
    }
    return static_cast<std::uint16_t>(j + 1);
}

std::uint16_t LadderRebuild::ItemLine(std::uint16_t branch, std::uint16_t item) const
{
    for (std::uint16_t guard = 0; guard <= branchCount_; ++guard) {
        const BranchRecord& record = branches_[branch];
        if (item >= record.items.size()) {
            return kNone;
        }
        const std::uint16_t value = record.items[item];
        if ((value & kJoinedItem) == 0) {
            return value;
        }
        // A joined branch stands for its first line, the load that opened it.
        branch = static_cast<std::uint16_t>(value & ~kJoinedItem);
        item = 0;
    }
    return kNone;
}

// --- cutting the list -----------------------------------------------------------

BlocksResult LadderRebuild::BuildBlocks(CLadderModel& model)
{
    const int lineCount = program_.GetLineCount();
    // Only the first line of a block carries the mark: a mark left from
    // before an edit that merged blocks would show the old block comment in
    // the middle of a rung and save it for a line that opens no block.
    for (int i = 0; i < lineCount; ++i) {
        program_.SetBlockMark(static_cast<std::uint16_t>(i), 0);
    }
    std::uint16_t made = 0;
    auto make = [&](int first, int last) {
        if (made >= ladder::kMaxBlocks) {
            return; // a program has at most as many blocks as lines
        }
        RungBlock& block = model.GetBlock(made);
        std::uint16_t outLine = kNone;
        BuildBlock(static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(last), block, outLine);
        if (block.state == ladder::BlockState::kError) {
            block.rowCount = 1;
        }
        ++made;
    };

    int end = lineCount - 1;
    int depth = 0;
    int lastStart = -1;
    for (int i = lineCount - 1; i >= 0; --i) {
        const Role role = RoleOf(static_cast<std::uint16_t>(i));
        if (role == Role::kStandalone) {
            if (end > i) {
                make(i + 1, end); // lines after it that belong to no rung
            }
            const int start = BlockStart(static_cast<std::uint16_t>(i));
            make(start, i);
            end = start - 1;
            lastStart = start;
            i = start;
            depth = 0;
        } else if (role == Role::kSeriesBlock || role == Role::kParallelBlock) {
            ++depth;
        } else if (role == Role::kLoad) {
            if (depth > 0) {
                --depth;
            } else {
                const int start = BlockStart(static_cast<std::uint16_t>(i));
                make(start, end);
                end = start - 1;
                lastStart = start;
                i = start;
            }
        }
    }
    if (lastStart > 0) {
        make(0, end); // lines before the first rung
    }
    if (made == 0) {
        model.SetBlockCount(0);
        return BlocksResult::kNoBlock;
    }
    model.ReverseBlocks(made);
    model.SetBlockCount(made);
    return BlocksResult::kBuilt;
}

// --- building one block ------------------------------------------------------------

std::uint16_t LadderRebuild::BuildBlock(std::uint16_t first, std::uint16_t last, RungBlock& block,
                                        std::uint16_t& outLine)
{
    outLine = kNone;
    block.firstLine = first;
    block.lastLine = last;
    block.state = ladder::BlockState::kNormal;
    block.rowCount = 1;
    block.ClearCells();

    auto fail = [&](const Failure& failure) {
        block.state = ladder::BlockState::kError;
        block.rowCount = 1;
        block.ClearCells();
        outLine = failure.line < 0 ? kNone : static_cast<std::uint16_t>(failure.line);
        return failure.code;
    };
    if (first > last || last >= program_.GetLineCount()) {
        block.startStep = kNone;
        return fail({Result::kNoHead, first}); // no lines of the program
    }
    const int from = first;
    const int to = last;
    MarkBlockStart(from, to, block);

    BlockScan scan;
    Failure failure = CheckStackAfterOutputs(from, to);
    if (!failure) {
        failure = ScanBlockLines(from, to, scan);
    }
    if (!failure) {
        failure = CheckBlockHead(from, scan);
    }
    if (!failure) {
        failure = scan.standalones > 0 ? MakeStandaloneBranch(to, scan) : DistributeIntoBranches(from, to);
    }
    if (!failure) {
        failure = CheckRungEnd(to);
    }
    if (!failure) {
        failure = LayoutRung();
    }
    if (failure) {
        return fail(failure);
    }
    PlaceLabel(scan.labelLine, block);
    failure = FoldRung(block);
    if (failure) {
        return fail(failure);
    }
    block.state = ladder::BlockState::kNormal;
    block.KeepRows(block.rowCount);
    return Result::kBuilt;
}

LadderRebuild::Role LadderRebuild::RoleAt(int line) const
{
    return RoleOf(static_cast<std::uint16_t>(line));
}

void LadderRebuild::MarkBlockStart(int first, int last, RungBlock& block)
{
    // The first non-NOP line gives the block its start step and carries the
    // block mark (and so the block comment).
    int firstNonNop = -1;
    for (int l = first; l <= last && firstNonNop < 0; ++l) {
        if (RoleAt(l) != Role::kNop) {
            firstNonNop = l;
        }
    }
    const int stepLine = firstNonNop >= 0 ? firstNonNop : first;
    block.startStep = program_.GetLineStep(static_cast<std::uint16_t>(stepLine));
    if (firstNonNop >= 0) {
        program_.SetBlockMark(static_cast<std::uint16_t>(firstNonNop), 1);
    }
}

LadderRebuild::Failure LadderRebuild::CheckStackAfterOutputs(int first, int last) const
{
    // A stack read or pop must follow an output. A read directly after a
    // read passes here so that the layout reports it as a stack mismatch.
    for (int l = first; l <= last; ++l) {
        const Role role = RoleAt(l);
        if (role != Role::kRead && role != Role::kPop) {
            continue;
        }
        Role before = Role::kNop;
        for (int k = l - 1; k >= first; --k) {
            const Role r = RoleAt(k);
            if (r == Role::kNop || (role == Role::kRead && r == Role::kRead)) {
                continue;
            }
            before = r;
            break;
        }
        if (before != Role::kOutput) {
            return {Result::kNoOutputBeforeStack, l};
        }
    }
    return {};
}

LadderRebuild::Failure LadderRebuild::ScanBlockLines(int first, int last, BlockScan& scan) const
{
    // Stack balance, and labels and standalone instructions only at the
    // start of the block.
    for (int l = first; l <= last; ++l) {
        switch (RoleAt(l)) {
        case Role::kNop:
            continue;
        case Role::kPush:
            ++scan.openPushes;
            scan.lastStackLine = l;
            break;
        case Role::kPop:
            scan.lastStackLine = l;
            if (scan.openPushes == 0) {
                return {Result::kStackMismatch, l};
            }
            --scan.openPushes;
            break;
        case Role::kRead:
            scan.lastStackLine = l;
            if (scan.openPushes == 0) {
                return {Result::kStackMismatch, l};
            }
            break;
        case Role::kLabel:
            if (scan.nonNop != 0) {
                return {Result::kLabelPlace, l};
            }
            scan.labelLine = l;
            break;
        case Role::kStandalone:
            if (scan.nonNop != (scan.labelLine >= 0 ? 1 : 0)) {
                return {Result::kBusPlace, l};
            }
            scan.standaloneLine = l;
            ++scan.standalones;
            break;
        case Role::kLoad:
            ++scan.loads;
            break;
        default:
            break;
        }
        ++scan.nonNop;
    }
    return {};
}

LadderRebuild::Failure LadderRebuild::CheckBlockHead(int first, const BlockScan& scan) const
{
    // A block starts with a load or a standalone instruction, and leaves no
    // stack push open.
    if (scan.loads + scan.standalones == 0) {
        return {Result::kNoHead, first};
    }
    if (scan.openPushes > 0) {
        return {Result::kStackMismatch, scan.lastStackLine};
    }
    return {};
}

std::uint16_t LadderRebuild::NewBranch()
{
    if (branchCount_ == branches_.size()) {
        branches_.emplace_back();
    }
    BranchRecord& record = branches_[branchCount_];
    std::vector<std::uint16_t> items = std::move(record.items); // keeps its room
    items.clear();
    record = BranchRecord{};
    record.items = std::move(items);
    return branchCount_++;
}

LadderRebuild::Failure LadderRebuild::MakeStandaloneBranch(int last, const BlockScan& scan)
{
    // A standalone instruction stands alone: after its label at most, and
    // with no rung beside it.
    branchCount_ = 0;
    if (scan.nonNop > (scan.labelLine >= 0 ? 3 : 2) || scan.loads + scan.standalones != 1) {
        return {Result::kBuildFailed, last};
    }
    const std::uint16_t b = NewBranch();
    branches_[b].kind = kStandaloneBranch;
    branches_[b].items.push_back(static_cast<std::uint16_t>(scan.standaloneLine));
    return {};
}

LadderRebuild::Failure LadderRebuild::DistributeIntoBranches(int first, int last)
{
    // Every load opens a branch on the branch stack; a block connection
    // joins the top branch to the one below it as an item.
    branchCount_ = 0;
    std::array<std::uint16_t, kMaxOpenBranches> stack{};
    std::size_t open = 0;
    for (int l = first; l <= last; ++l) {
        const Role role = RoleAt(l);
        if (role == Role::kNop) {
            continue;
        }
        auto item = static_cast<std::uint16_t>(l);
        if (role == Role::kLoad) {
            if (open == kMaxOpenBranches) {
                return {Result::kBranchNesting, l};
            }
            stack[open++] = NewBranch();
        } else if (role == Role::kSeriesBlock || role == Role::kParallelBlock) {
            if (open < 2) {
                return {Result::kBranchMismatch, l};
            }
            const std::uint16_t top = stack[--open];
            branches_[top].kind = role == Role::kSeriesBlock ? kSeriesJoined : kParallelJoined;
            item = static_cast<std::uint16_t>(kJoinedItem + top);
        } else if (open == 0) {
            continue; // lines before the first load (the label) are no items
        }
        std::vector<std::uint16_t>& items = branches_[stack[open - 1]].items;
        if (items.size() >= kMaxBranchItems) {
            return {Result::kTooManyColumns, l};
        }
        items.push_back(item);
    }
    return {};
}

LadderRebuild::Failure LadderRebuild::CheckRungEnd(int last) const
{
    // The main branch ends in an output of its own.
    const std::vector<std::uint16_t>& mainItems = branches_[0].items;
    if (mainItems.empty() || (mainItems.back() & kJoinedItem) != 0) {
        return {Result::kBuildFailed, last};
    }
    const Role lastRole = RoleOf(mainItems.back());
    if (lastRole != Role::kOutput && lastRole != Role::kStandalone) {
        return {Result::kBuildFailed, last};
    }
    return {};
}

LadderRebuild::Failure LadderRebuild::LayoutRung()
{
    ClearGrid();
    branches_[0].startRow = 0;
    branches_[0].startColumn = 0;
    LayoutBranch(0);
    const BranchRecord& main = branches_[0];
    if (main.failed) {
        return {main.failureCode, LineOrNone(ItemLine(main.failingBranch, main.failingItem))};
    }
    return {};
}

void LadderRebuild::PlaceLabel(int labelLine, RungBlock& block)
{
    if (labelLine >= 0) {
        LadderCell& label = block.LabelCell(0);
        label.kind = CellKind::kElement;
        label.line = program_.GetLine(static_cast<std::uint16_t>(labelLine));
    }
}

LadderRebuild::Failure LadderRebuild::FoldRung(RungBlock& block)
{
    const BranchRecord& main = branches_[0];
    const std::uint16_t folded = FoldIntoBlock(main.height, main.width, block);
    if (folded == Result::kBuilt) {
        return {};
    }
    // The fold reports the last item of the last branch.
    const std::size_t last = branchCount_ - 1u;
    const BranchRecord& lastBranch = branches_[last];
    const std::size_t lastItem = lastBranch.items.empty() ? 0 : lastBranch.items.size() - 1;
    return {folded,
            LineOrNone(ItemLine(static_cast<std::uint16_t>(last), static_cast<std::uint16_t>(lastItem)))};
}

int LadderRebuild::LineOrNone(std::uint16_t line)
{
    return line == kNone ? -1 : line;
}

// --- layout -----------------------------------------------------------------------------

LadderRebuild::GridCell& LadderRebuild::Grid(std::uint16_t row, std::uint16_t column)
{
    if (row >= preparedRows_) {
        PrepareRows(static_cast<std::uint16_t>(row + 1));
    }
    usedRows_ = std::max<std::uint16_t>(usedRows_, static_cast<std::uint16_t>(row + 1));
    usedColumns_ = std::max<std::uint16_t>(usedColumns_, static_cast<std::uint16_t>(column + 1));
    return grid_.get()[static_cast<std::size_t>(row) * kGridColumns + column];
}

void LadderRebuild::ClearGrid()
{
    for (std::uint16_t r = 0; r < usedRows_; ++r) {
        GridCell* const begin = grid_.get() + static_cast<std::size_t>(r) * kGridColumns;
        std::fill(begin, begin + usedColumns_, GridCell{});
    }
    usedRows_ = 0;
    usedColumns_ = 0;
}

std::uint16_t LadderRebuild::AddGridVertical(std::uint16_t row, std::uint16_t column)
{
    if (row >= kGridRows) {
        return Result::kTooManyRows;
    }
    if (column >= kGridColumns) {
        return Result::kTooManyColumns;
    }
    GridCell& cell = Grid(row, column);
    cell.kind = CLadderModel::AddVertical(cell.kind);
    return Result::kBuilt;
}

bool LadderRebuild::IsStackReadNext(std::uint16_t branch, std::size_t item) const
{
    const std::vector<std::uint16_t>& items = branches_[branch].items;
    if (item >= items.size() || (items[item] & kJoinedItem) != 0) {
        return false;
    }
    const Role role = RoleOf(items[item]);
    return role == Role::kRead || role == Role::kPop;
}

std::uint16_t LadderRebuild::PlaceInGrid(std::uint8_t placement, std::uint16_t line, std::uint16_t cells,
                                         std::uint16_t row, std::uint16_t column, std::uint16_t rowAbove,
                                         std::uint16_t rightColumn)
{
    cells = std::max<std::uint16_t>(cells, 1);
    if (row >= kGridRows) {
        return Result::kTooManyRows;
    }
    const std::uint32_t end = static_cast<std::uint32_t>(column) + cells - 1;
    if (end >= kGridColumns) {
        return Result::kTooManyColumns;
    }
    auto writeElement = [&](std::uint8_t firstKind) {
        GridCell& head = Grid(row, column);
        head.kind = firstKind;
        head.line = line;
        for (std::uint16_t k = 1; k < cells; ++k) {
            Grid(row, static_cast<std::uint16_t>(column + k)) = GridCell{CellKind::kContinuation, line};
        }
    };
    if (placement == kPlaceElement) {
        const bool marked = ladder::HasVertical(Grid(row, column).kind);
        writeElement(marked ? CellKind::kElementVertical : CellKind::kElement);
        return Result::kBuilt;
    }

    // Parallel element or parallel block: joined to the rows above on its
    // left edge and on the branch's right edge.
    const std::uint32_t rightMark = std::max<std::uint32_t>(rightColumn, end) + 1;
    if (rightMark >= kGridColumns) {
        return Result::kTooManyColumns;
    }
    for (std::uint32_t r = static_cast<std::uint32_t>(rowAbove) + 1; r <= row; ++r) {
        const auto rr = static_cast<std::uint16_t>(r);
        GridCell& left = Grid(rr, column);
        left.kind = CLadderModel::AddVertical(left.kind);
        GridCell& right = Grid(rr, static_cast<std::uint16_t>(rightColumn + 1));
        right.kind = CLadderModel::AddVertical(right.kind);
    }
    if (placement == kPlaceParallelElement) {
        writeElement(CellKind::kElementVertical);
    }
    auto drawLine = [](GridCell& cell) {
        if (cell.kind == CellKind::kEmpty) {
            cell.kind = CellKind::kLine;
        } else if (cell.kind == CellKind::kVertical) {
            cell.kind = CellKind::kLineVertical;
        }
    };
    if (end < rightColumn) {
        for (std::uint32_t c = end + 1; c <= rightColumn; ++c) {
            drawLine(Grid(row, static_cast<std::uint16_t>(c)));
        }
    } else {
        GridCell& after = Grid(row, static_cast<std::uint16_t>(end + 1));
        after.kind = CLadderModel::AddVertical(after.kind);
    }
    // The row above is drawn on to the right edge: over the width of an
    // element as wide as the branch or wider, and for a joined block always,
    // since after an output split that row may end at its join to the left of
    // the block's right edge. It is drawn on from its last cell, so a row
    // hanging from a join right of the rail never gets a line from the rail.
    if (placement == kPlaceParallelBlock || end >= rightColumn) {
        const std::uint32_t edge = std::max<std::uint32_t>(end, rightColumn);
        std::uint32_t from = edge + 1;
        while (from > column &&
               Grid(rowAbove, static_cast<std::uint16_t>(from - 1)).kind == CellKind::kEmpty) {
            --from;
        }
        if (from > column) { // else the row above begins only after the element
            for (std::uint32_t c = from - 1; c <= edge; ++c) {
                drawLine(Grid(rowAbove, static_cast<std::uint16_t>(c)));
            }
        }
    }
    return Result::kBuilt;
}

// Where the layout of one branch stands while its items are placed.
struct LadderRebuild::BranchCursor {
    struct Push {
        int column = 0;
        int row = 0;
    };

    std::uint16_t branch = 0;
    int startRow = 0;
    int startColumn = 0;
    int column = 0; // right end of what is placed so far
    int row = 0;
    int rowOffset = 0; // rows used below the start row by output splits
    std::array<Push, kMaxOpenPushes> pushes{};
    std::array<int, kMaxOpenPushes> lowest{}; // row offsets reached below each stack level
    std::size_t depth = 0;                    // open stack pushes
    bool lastWasRead = false;
};

std::uint16_t LadderRebuild::Grow(BranchRecord& br, int height)
{
    br.height = static_cast<std::uint16_t>(std::min(height, 0xFFFF));
    return height > kGridRows ? Result::kTooManyRows : Result::kBuilt;
}

std::uint16_t LadderRebuild::Widen(BranchRecord& br, int width)
{
    br.width = static_cast<std::uint16_t>(std::min(width, 0xFFFF));
    return width > kGridColumns ? Result::kTooManyColumns : Result::kBuilt;
}

void LadderRebuild::LayoutBranch(std::uint16_t b)
{
    BranchRecord& br = branches_[b];
    br.height = 0;
    br.width = 0;
    br.failed = false;
    BranchCursor at;
    at.branch = b;
    at.startRow = br.startRow;
    at.startColumn = br.startColumn;
    at.column = at.startColumn;
    at.row = at.startRow;

    for (std::size_t idx = 0; idx < br.items.size(); ++idx) {
        const std::uint16_t item = br.items[idx];
        if ((item & kJoinedItem) != 0) {
            const std::uint16_t code =
                LayoutJoinedBranch(at, static_cast<std::uint16_t>(item & ~kJoinedItem));
            if (code == kFailureRecorded) {
                return;
            }
            if (code != Result::kBuilt) {
                RecordFailure(b, code, idx);
                return;
            }
            at.lastWasRead = false;
            continue;
        }
        const Role role = RoleOf(item);
        const int cells = CellsOf(item);
        std::uint16_t code = Result::kBuilt;
        switch (role) {
        case Role::kSeries:
            code = PlaceSeriesContact(at, item, cells);
            break;
        case Role::kParallel:
            code = PlaceParallelContact(at, item, cells);
            break;
        case Role::kPush:
            code = OpenStackLevel(at);
            break;
        case Role::kRead:
        case Role::kPop:
            code = ReturnToStackLevel(at, role);
            break;
        case Role::kLoad:
        case Role::kStandalone:
            code = PlaceBranchHead(at, item, cells);
            break;
        case Role::kOutput:
            code = PlaceOutput(at, idx, item, cells);
            break;
        default:
            code = Result::kBuildFailed;
            break;
        }
        if (code != Result::kBuilt) {
            RecordFailure(b, code, idx);
            return;
        }
        at.lastWasRead = role == Role::kRead;
    }
}

void LadderRebuild::RecordFailure(std::uint16_t b, std::uint16_t code, std::size_t item)
{
    BranchRecord& br = branches_[b];
    br.failed = true;
    br.failingBranch = b;
    br.failureCode = code;
    br.failingItem = static_cast<std::uint16_t>(item);
}

std::uint16_t LadderRebuild::LayoutJoinedBranch(BranchCursor& at, std::uint16_t k)
{
    // A parallel-joined branch starts below this one at its start column; a
    // series-joined one right of what is placed so far.
    BranchRecord& sub = branches_[k];
    const bool parallel = sub.kind == kParallelJoined;
    const int subRow = parallel ? at.startRow + at.rowOffset + branches_[at.branch].height : at.row;
    const int subColumn = parallel ? at.startColumn : at.column + 1;
    if (subRow >= kGridRows) {
        return Result::kTooManyRows;
    }
    if (subColumn >= kGridColumns) {
        return Result::kTooManyColumns;
    }
    sub.startRow = static_cast<std::uint16_t>(subRow);
    sub.startColumn = static_cast<std::uint16_t>(subColumn);
    LayoutBranch(k);
    BranchRecord& br = branches_[at.branch];
    if (sub.failed) {
        br.failed = true;
        br.failingBranch = sub.failingBranch;
        br.failureCode = sub.failureCode;
        br.failingItem = sub.failingItem;
        return kFailureRecorded;
    }
    std::uint16_t code = Result::kBuilt;
    if (parallel) {
        // After an output split the joined branch starts below the rows of
        // the split as well; the branch reaches down to its last row so that
        // the fold copies it.
        code = Grow(br, std::max(br.height + sub.height, subRow + sub.height - at.startRow));
        if (code == Result::kBuilt) {
            code = Widen(br, std::max<int>(br.width, sub.width));
        }
        if (code == Result::kBuilt) {
            at.column = at.startColumn + br.width - 1;
            code = PlaceInGrid(kPlaceParallelBlock, kNone, sub.width, sub.startRow, sub.startColumn,
                               static_cast<std::uint16_t>(at.row), static_cast<std::uint16_t>(at.column));
        }
        if (at.depth > 0) {
            int& lowest = at.lowest[at.depth - 1];
            lowest = std::max(lowest, sub.startRow + sub.height + 1 - at.startRow);
        }
    } else {
        code = Widen(br, std::max(br.width + 0, at.column + sub.width + 1 - at.startColumn));
        if (code == Result::kBuilt) {
            code = Grow(br, std::max(br.height + 0, sub.height + at.rowOffset));
        }
        if (at.depth > 0) {
            int& lowest = at.lowest[at.depth - 1];
            lowest = std::max(lowest, sub.startRow + sub.height - at.startRow);
        }
        at.column += sub.width;
    }
    return code;
}

std::uint16_t LadderRebuild::PlaceSeriesContact(BranchCursor& at, std::uint16_t line, int cells)
{
    BranchRecord& br = branches_[at.branch];
    const int row = at.startRow + at.rowOffset;
    const int column = at.column + 1;
    std::uint16_t code = Widen(br, std::max(br.width + 0, at.column + cells + 1 - at.startColumn));
    at.column += cells;
    if (code == Result::kBuilt) {
        code = PlaceInGrid(kPlaceElement, line, static_cast<std::uint16_t>(cells),
                           static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(column), 0, 0);
    }
    return code;
}

std::uint16_t LadderRebuild::PlaceParallelContact(BranchCursor& at, std::uint16_t line, int cells)
{
    if (at.rowOffset > 0) {
        return Result::kBranchMismatch; // no parallel contact after an output split
    }
    BranchRecord& br = branches_[at.branch];
    const int row = at.startRow + br.height;
    std::uint16_t code = Grow(br, br.height + 1);
    if (code == Result::kBuilt) {
        code = Widen(br, std::max(br.width + 0, cells));
    }
    if (code == Result::kBuilt) {
        at.column = at.startColumn + br.width - 1;
        code = PlaceInGrid(kPlaceParallelElement, line, static_cast<std::uint16_t>(cells),
                           static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(at.startColumn),
                           static_cast<std::uint16_t>(at.row), static_cast<std::uint16_t>(at.column));
    }
    return code;
}

std::uint16_t LadderRebuild::OpenStackLevel(BranchCursor& at)
{
    if (at.depth == kMaxOpenPushes) {
        return Result::kStackNesting;
    }
    at.row = at.startRow + at.rowOffset;
    at.pushes[at.depth] = BranchCursor::Push{at.column, at.row};
    at.lowest[at.depth] = 0;
    ++at.depth;
    return Result::kBuilt;
}

std::uint16_t LadderRebuild::ReturnToStackLevel(BranchCursor& at, Role role)
{
    // The next rows hang from the column of the push, below everything the
    // level reached; a pop also closes the level.
    if (at.depth == 0 || (role == Role::kRead && at.lastWasRead)) {
        return Result::kStackMismatch;
    }
    const std::size_t top = at.depth - 1;
    if (at.lowest[top] > at.rowOffset) {
        at.rowOffset = at.lowest[top];
        at.lowest[top] = 0;
    }
    at.column = at.pushes[top].column;
    const int pushRow = at.pushes[top].row;
    if (role == Role::kPop) {
        --at.depth;
    }
    at.row = at.startRow + at.rowOffset;
    std::uint16_t code = Result::kBuilt;
    for (int r = pushRow + 1; r <= at.row && code == Result::kBuilt; ++r) {
        code = r >= kGridRows ? Result::kTooManyRows
                              : AddGridVertical(static_cast<std::uint16_t>(r),
                                                static_cast<std::uint16_t>(std::min(at.column + 1, 0xFFFF)));
    }
    return code;
}

std::uint16_t LadderRebuild::PlaceBranchHead(BranchCursor& at, std::uint16_t line, int cells)
{
    // The load that opens the branch, or the standalone instruction.
    BranchRecord& br = branches_[at.branch];
    const int row = at.row;
    const int column = at.column;
    std::uint16_t code = Grow(br, br.height + 1);
    if (code == Result::kBuilt) {
        code = Widen(br, br.width + cells);
    }
    at.column = at.startColumn + cells - 1;
    if (code == Result::kBuilt) {
        code = PlaceInGrid(kPlaceElement, line, static_cast<std::uint16_t>(cells),
                           static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(column), 0, 0);
    }
    return code;
}

std::uint16_t LadderRebuild::PlaceOutput(BranchCursor& at, std::size_t idx, std::uint16_t line, int cells)
{
    if (at.branch > 0) {
        return Result::kBuildFailed; // outputs stand only in the main branch
    }
    BranchRecord& br = branches_[at.branch];
    const int row = at.row;
    const int column = at.column + 1;
    ++at.rowOffset;
    std::uint16_t code = Grow(br, std::max(br.height + 0, at.rowOffset));
    if (code == Result::kBuilt) {
        code = Widen(br, std::max(br.width + 0, at.column + cells + 1 - at.startColumn));
    }
    if (code == Result::kBuilt && idx + 1 < br.items.size() && !IsStackReadNext(at.branch, idx + 1)) {
        // The next output hangs below this one.
        at.row = at.startRow + at.rowOffset;
        code = at.row >= kGridRows
                   ? Result::kTooManyRows
                   : AddGridVertical(static_cast<std::uint16_t>(at.row), static_cast<std::uint16_t>(column));
    }
    if (code == Result::kBuilt) {
        code = PlaceInGrid(kPlaceElement, line, static_cast<std::uint16_t>(cells),
                           static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(column), 0, 0);
    }
    return code;
}

// --- folding ------------------------------------------------------------------------------

void LadderRebuild::ShiftRowRight(std::uint16_t row, std::uint16_t from, std::uint16_t end, std::uint16_t by)
{
    for (std::uint32_t c = end; c > from;) {
        --c;
        Grid(row, static_cast<std::uint16_t>(c + by)) = Grid(row, static_cast<std::uint16_t>(c));
    }
}

// Where the fold of the grid into a block stands: the page being copied and
// what each grid row does there.
struct LadderRebuild::FoldState {
    int rows = 0;
    std::array<int, kGridRows> rowEnd{};   // one past the last non-empty cell
    std::array<int, kGridRows> blockRow{}; // block row the grid row goes on in
    std::array<int, kGridRows> moved{};    // cells that go on to the next page
    std::array<bool, kGridRows> active{};  // the row has cells on this page
    std::array<bool, kGridRows> cut{};     // the row goes on through a connector
    std::array<bool, kGridRows> goesOn{};  // the row goes on to the next page
    int blockRows = 0;
    int connector = 0;
    int pageStart = 0;
    int pageLast = ladder::kColumns - 1; // last grid column of the page
    bool firstPage = true;
};

std::uint16_t LadderRebuild::FoldIntoBlock(std::uint16_t rows, std::uint16_t /*width*/, RungBlock& block)
{
    if (rows > kGridRows) {
        return Result::kTooManyRows;
    }
    FoldState fold;
    StartFold(fold, std::max<int>(rows, 1));
    for (;;) {
        bool anyGoesOn = false;
        std::uint16_t code = DecidePageCuts(fold, anyGoesOn);
        if (code == Result::kBuilt && anyGoesOn) {
            code = AlignRowsBelowCuts(fold);
        }
        if (code == Result::kBuilt && anyGoesOn) {
            code = AlignJoinsAboveCuts(fold);
        }
        if (code == Result::kBuilt && anyGoesOn) {
            code = OpenCutRows(fold);
        }
        if (code != Result::kBuilt) {
            return code;
        }
        CopyPage(fold, block);
        if (!anyGoesOn) {
            block.rowCount = static_cast<std::uint8_t>(fold.blockRows);
            return Result::kBuilt;
        }
        code = ContinueRows(fold, block);
        if (code != Result::kBuilt) {
            return code;
        }
        // Later pages take 11 grid columns from the cut column on, behind
        // the connector-in of column 1.
        fold.pageStart = fold.pageLast;
        fold.pageLast = std::min(fold.pageLast + ladder::kColumns - 2, kGridColumns - 1);
        fold.firstPage = false;
    }
}

void LadderRebuild::StartFold(FoldState& fold, int rows)
{
    // Grid row r starts in block row r.
    fold.rows = rows;
    for (int r = 0; r < rows; ++r) {
        int end = usedColumns_;
        while (end > 0 && GridAt(r, end - 1).kind == CellKind::kEmpty) {
            --end;
        }
        fold.rowEnd[r] = end;
        fold.blockRow[r] = r;
        fold.active[r] = true;
    }
    fold.blockRows = rows;
}

bool LadderRebuild::IsOutputLine(std::uint16_t line) const
{
    const Role role = RoleOf(line);
    return role == Role::kOutput || role == Role::kStandalone;
}

std::uint16_t LadderRebuild::DecidePageCuts(FoldState& fold, bool& anyGoesOn)
{
    // Which rows go on past this page, and how many cells move with them.
    const int e = fold.pageLast;
    anyGoesOn = false;
    for (int r = 0; r < fold.rows; ++r) {
        fold.cut[r] = false;
        fold.goesOn[r] = false;
        fold.moved[r] = 0;
        if (!fold.active[r] || fold.rowEnd[r] <= e) {
            continue;
        }
        const GridCell& cell = GridAt(r, e);
        if (cell.kind == CellKind::kEmpty || cell.kind == CellKind::kVertical) {
            if (fold.rowEnd[r] > e + 1) {
                fold.goesOn[r] = true;
                fold.moved[r] = 1;
            }
        } else if (IsElementCell(cell.kind)) {
            const bool endsHere = e + 1 >= kGridColumns || GridAt(r, e + 1).kind == CellKind::kEmpty;
            if (IsOutputLine(cell.line) && endsHere) {
                continue; // an output ending at the page's edge stays
            }
            int c = e;
            int m = 1;
            while (GridAt(r, c).kind == CellKind::kContinuation && c > fold.pageStart) {
                --c;
                ++m;
            }
            if (c <= fold.pageStart && !fold.firstPage) {
                return Result::kTooManyColumns; // an element wider than a page
            }
            fold.cut[r] = true;
            fold.goesOn[r] = true;
            fold.moved[r] = m;
        } else {
            fold.cut[r] = true;
            fold.goesOn[r] = true;
            fold.moved[r] = 1;
        }
        anyGoesOn = anyGoesOn || fold.goesOn[r];
    }
    if (anyGoesOn && e + 1 >= kGridColumns) {
        return Result::kTooManyColumns;
    }
    return Result::kBuilt;
}

std::uint16_t LadderRebuild::AlignRowsBelowCuts(FoldState& fold)
{
    // Rows below a row whose element moves over several cells keep their
    // vertical joins in line with it.
    const int e = fold.pageLast;
    for (int r = 0; r < fold.rows; ++r) {
        if (!fold.cut[r] || fold.moved[r] <= 1) {
            continue;
        }
        for (int r2 = r + 1; r2 < fold.rows; ++r2) {
            int mark = e + 1;
            while (mark < fold.rowEnd[r2] && !ladder::HasVertical(GridAt(r2, mark).kind)) {
                ++mark;
            }
            if (mark >= fold.rowEnd[r2]) {
                break;
            }
            if (fold.moved[r2] >= fold.moved[r]) {
                continue;
            }
            const int by = fold.moved[r] - fold.moved[r2];
            if (fold.rowEnd[r2] + by > kGridColumns) {
                return Result::kTooManyColumns;
            }
            OpenRowAt(fold, r2, mark, by, false);
        }
    }
    return Result::kBuilt;
}

std::uint16_t LadderRebuild::AlignJoinsAboveCuts(FoldState& fold)
{
    // A multi-cell element that moves to the next page takes its right-hand
    // join along (its row opens by the cells it moves). When that join goes
    // on upwards, the rows it passes and the row it ends on (the wire) open
    // at the join by the same distance: the join stays just left of the
    // same cell of the wire and the cells put in are plain line, so it never
    // lands between two contacts and the logic is unchanged.
    const int e = fold.pageLast;
    for (int r = 1; r < fold.rows; ++r) {
        if (!fold.cut[r] || fold.moved[r] <= 1) {
            continue;
        }
        int join = e + 1;
        while (join < fold.rowEnd[r] && !ladder::HasVertical(GridAt(r, join).kind)) {
            ++join;
        }
        if (join >= fold.rowEnd[r]) {
            continue;
        }
        int top = r;
        while (top > 0 && ladder::HasVertical(GridAt(top - 1, join).kind)) {
            --top;
        }
        if (top == r || top == 0) {
            continue; // the join ends on this row or on no wire
        }
        const int wire = top - 1;
        if (!CanCarryJoin(fold, wire, r, join)) {
            continue;
        }
        const int by = fold.moved[r] - 1;
        for (int q = wire; q < r; ++q) {
            if (fold.rowEnd[q] + by > kGridColumns) {
                return Result::kTooManyColumns;
            }
            OpenRowAt(fold, q, join, by, q == wire);
        }
    }
    return Result::kBuilt;
}

void LadderRebuild::OpenRowAt(FoldState& fold, int row, int column, int by, bool wire)
{
    // The row's cells from the column on move right; the cells put in carry
    // on the line that led there (always on a wire), else stay empty.
    const std::uint8_t before = GridAt(row, column - 1).kind;
    const bool joined =
        wire || before == CellKind::kLine || before == CellKind::kLineVertical || IsElementCell(before);
    ShiftRowRight(static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(column),
                  static_cast<std::uint16_t>(fold.rowEnd[row]), static_cast<std::uint16_t>(by));
    for (int c = column; c < column + by; ++c) {
        GridAt(row, c) = GridCell{joined ? CellKind::kLine : CellKind::kEmpty, kNone};
    }
    fold.rowEnd[row] += by;
}

bool LadderRebuild::CanCarryJoin(const FoldState& fold, int wire, int row, int join)
{
    // Every row from the wire down to the moved element's goes on without
    // opening itself (its cells stay where they are); the wire reaches the
    // join from the left and carries no other join further right that would
    // be torn from the row above it.
    for (int q = wire; q < row; ++q) {
        if (!fold.goesOn[q] || fold.moved[q] != 1) {
            return false;
        }
    }
    const std::uint8_t before = GridAt(wire, join - 1).kind;
    if (!(before == CellKind::kLine || before == CellKind::kLineVertical || IsElementCell(before))) {
        return false;
    }
    for (int c = join; c < fold.rowEnd[wire]; ++c) {
        if (ladder::HasVertical(GridAt(wire, c).kind)) {
            return false;
        }
    }
    return true;
}

std::uint16_t LadderRebuild::OpenCutRows(FoldState& fold)
{
    // Every row that moves an element opens at its cut: the element starts
    // the next page, the cells it left become a line.
    const int e = fold.pageLast;
    for (int r = 0; r < fold.rows; ++r) {
        if (!fold.goesOn[r] || fold.moved[r] <= 1) {
            continue;
        }
        const int from = e - fold.moved[r] + 1;
        const int by = fold.moved[r] - 1;
        if (fold.rowEnd[r] + by > kGridColumns) {
            return Result::kTooManyColumns;
        }
        const bool marked = GridAt(r, from).kind == CellKind::kElementVertical;
        ShiftRowRight(static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(from),
                      static_cast<std::uint16_t>(fold.rowEnd[r]), static_cast<std::uint16_t>(by));
        for (int c = from; c < from + by; ++c) {
            GridAt(r, c) = GridCell{CellKind::kLine, kNone};
        }
        if (marked) {
            GridAt(r, from + by).kind = CellKind::kElement;
            GridAt(r, from).kind = CellKind::kLineVertical;
        }
        fold.rowEnd[r] += by;
    }
    return Result::kBuilt;
}

void LadderRebuild::CopyPage(const FoldState& fold, RungBlock& block)
{
    const int e = fold.pageLast;
    for (int r = 0; r < fold.rows; ++r) {
        if (!fold.active[r]) {
            continue;
        }
        // A row that goes on without a cut keeps the join in its last column
        // here (the next page leaves it out); a cut row ends in its
        // connector.
        const int copyEnd = fold.cut[r] ? e : std::min(fold.rowEnd[r], e + 1);
        const auto row = static_cast<std::uint8_t>(fold.blockRow[r]);
        for (int g = fold.pageStart; g < copyEnd; ++g) {
            const GridCell cell = GridAt(r, g);
            if (cell.kind == CellKind::kEmpty || (g == fold.pageStart && cell.kind == CellKind::kVertical)) {
                continue;
            }
            const int index = fold.firstPage ? g : g - fold.pageStart + 1;
            if (ladder::IsElementStart(cell.kind) && IsOutputLine(cell.line)) {
                CopyOutput(r, g, index, row, block);
                break; // nothing after an output
            }
            InsLine* line = IsElementCell(cell.kind) ? program_.GetLine(cell.line) : nullptr;
            block.Cell(row, static_cast<std::uint8_t>(index)) = LadderCell{cell.kind, line, 0};
        }
    }
}

void LadderRebuild::CopyOutput(int r, int g, int index, std::uint8_t row, RungBlock& block)
{
    // Outputs end in column 12; a line leads up to them.
    const GridCell cell = GridAt(r, g);
    InsLine* line = program_.GetLine(cell.line);
    int n = 1;
    while (g + n < kGridColumns && GridAt(r, g + n).kind == CellKind::kContinuation &&
           GridAt(r, g + n).line == cell.line) {
        ++n;
    }
    const int target = std::max(n < ladder::kColumns ? ladder::kColumns - n : 0, index);
    for (int c = index; c < target; ++c) {
        const bool keepsMark = c == index && cell.kind == CellKind::kElementVertical;
        block.Cell(row, static_cast<std::uint8_t>(c)) =
            LadderCell{keepsMark ? CellKind::kLineVertical : CellKind::kLine, nullptr, 0};
    }
    const std::uint8_t firstKind = target == index ? cell.kind : CellKind::kElement;
    for (int k = 0; k < n && target + k < ladder::kColumns; ++k) {
        block.Cell(row, static_cast<std::uint8_t>(target + k)) =
            LadderCell{k == 0 ? firstKind : CellKind::kContinuation, line, 0};
    }
}

std::uint16_t LadderRebuild::ContinueRows(FoldState& fold, RungBlock& block)
{
    // Connectors and continuation rows: a cut row ends in a connector-out
    // and goes on behind a connector-in of the same number; a row that goes
    // on without a cut just goes on in a new block row.
    const int e = fold.pageLast;
    for (int r = 0; r < fold.rows; ++r) {
        if (!fold.active[r]) {
            continue;
        }
        if (!fold.goesOn[r]) {
            fold.active[r] = false;
            continue;
        }
        if (fold.cut[r]) {
            const auto row = static_cast<std::uint8_t>(fold.blockRow[r]);
            GridCell& cutCell = GridAt(r, e);
            const bool marked = ladder::HasVertical(cutCell.kind);
            if (marked) {
                // The row enters the cut cell from the vertical join on its
                // left edge, now the connector's: the cells before it stay as
                // they are, never a line from the rail.
                cutCell.kind = CLadderModel::RemoveVertical(cutCell.kind);
            } else {
                int lastUsed = ladder::kColumns - 2;
                while (lastUsed >= 0 &&
                       block.Cell(row, static_cast<std::uint8_t>(lastUsed)).kind == CellKind::kEmpty) {
                    --lastUsed;
                }
                for (int c = lastUsed + 1; c < ladder::kColumns - 1; ++c) {
                    block.Cell(row, static_cast<std::uint8_t>(c)) = LadderCell{CellKind::kLine, nullptr, 0};
                }
            }
            const auto number = static_cast<std::uint8_t>(fold.connector);
            block.Cell(row, ladder::kColumns - 1) = LadderCell{
                marked ? CellKind::kConnectorOutVertical : CellKind::kConnectorOut, nullptr, number};
            if (fold.blockRows >= ladder::kMaxRows) {
                return Result::kTooManyRows;
            }
            block.Cell(static_cast<std::uint8_t>(fold.blockRows), 0) =
                LadderCell{CellKind::kConnectorIn, nullptr, number};
            ++fold.connector;
        } else if (fold.blockRows >= ladder::kMaxRows) {
            return Result::kTooManyRows;
        }
        fold.blockRow[r] = fold.blockRows++;
    }
    return Result::kBuilt;
}

LadderRebuild::GridCell& LadderRebuild::GridAt(int row, int column)
{
    return Grid(static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(column));
}

} // namespace model

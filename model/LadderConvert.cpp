// Conversion of the pending edit blocks back into instruction lines, and the
// commit of those lines into the program.

#include "model/CommandStateTable.h"
#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/LadderModel.h"
#include "model/RungConverter.h"
#include "model/UserPro.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace model {

namespace {

namespace CellKind = ladder::CellKind;
namespace Result = ladder::ConvertResult;

// Tells whether the row hangs from the one above it: a vertical mark belongs to the lower of the
// two rows it joins. The scan includes the last cell.
bool HasVerticalInContacts(const RungBlock& block, std::uint8_t row)
{
    // A mark in cell 0 stands on the left rail and joins no rows.
    for (std::uint8_t i = 1; i < ladder::kColumns; ++i) {
        if (ladder::HasVertical(block.Cell(row, i).kind)) {
            return true;
        }
    }
    return false;
}

bool IsConnectorIn(std::uint8_t kind)
{
    return kind == CellKind::kConnectorIn || kind == CellKind::kConnectorInVertical;
}

bool IsConnectorOut(std::uint8_t kind)
{
    return kind == CellKind::kConnectorOut || kind == CellKind::kConnectorOutVertical;
}

// The first row below `row` that starts with connector-in `number`; -1 when
// none.
int FindConnectorIn(const RungBlock& block, int row, std::uint8_t number)
{
    // The search starts below the given row, so a connector-in on the same row or above is no
    // partner, and of several with one number the topmost wins.
    for (int q = row + 1; q < block.rowCount; ++q) {
        const LadderCell& in = block.Cell(static_cast<std::uint8_t>(q), 0);
        if (IsConnectorIn(in.kind) && in.connector == number) {
            return q;
        }
    }
    return -1;
}

} // namespace

// Works in three stages: convert every pending block into generated lines, check the size of the
// result, commit. The program is not changed before the last stage, so a refusal leaves it as it
// was. On refusal row and column name the place; the column counts from 1.
std::uint16_t CLadderModel::Convert(std::uint16_t& row, std::uint16_t& column)
{
    row = 0;
    column = 1;
    // Lines left from an earlier attempt must go first, because CheckCapacity and CommitEditBlocks
    // take every line they find in the generated lists.
    FreeConvertedLines(ladder::kMaxPending);
    for (std::uint8_t p = 0; p < pendingCount_; ++p) {
        std::uint16_t blockRow = 0;
        std::uint8_t cell = 0;
        const std::uint16_t code = ConvertEditBlock(p, blockRow, cell);
        if (code != Result::kConverted) {
            // Block p has emptied its own lists on failure; this frees those of the blocks before
            // it.
            FreeConvertedLines(p);
            std::uint16_t firstRow = 0;
            std::uint16_t lastRow = 0;
            GetBlockRowRange(pending_[p].range.first, pending_[p].range.first, firstRow, lastRow);
            // Block-relative positions become ladder ones: a block starting at row 5 that fails in
            // its row 2, cell 3 gives row 7, column 4.
            row = static_cast<std::uint16_t>(firstRow + blockRow);
            column = static_cast<std::uint16_t>(cell + 1);
            return code;
        }
    }
    if (!CheckCapacity()) {
        // No single cell causes an overflow, so the start of the first pending block is reported.
        FreeConvertedLines(pendingCount_);
        std::uint16_t firstRow = 0;
        std::uint16_t lastRow = 0;
        if (pendingCount_ > 0) {
            GetBlockRowRange(pending_[0].range.first, pending_[0].range.first, firstRow, lastRow);
        }
        row = firstRow;
        column = 1;
        return Result::kOverCapacity;
    }
    CommitEditBlocks();
    if (document_ != nullptr) {
        document_->SetConverted(true);
        document_->SetCommandState(Cmd::kConvert, 0);
        document_->SetCommandState(Cmd::kRevertLadder, 0);
        document_->RefreshAfterConvert();
    }
    return Result::kConverted;
}

// Cuts one pending block into rungs and stores the lines of rung n in generated[n]. On failure row
// and cell come back relative to the block. Throws logic_error when there is no program.
std::uint16_t CLadderModel::ConvertEditBlock(std::uint8_t pending, std::uint16_t& row, std::uint8_t& cell)
{
    row = 0;
    cell = 0;
    const CUserPro* program = document_ != nullptr ? document_->GetUserPro() : nullptr;
    if (program == nullptr) {
        throw std::logic_error("converting a ladder without its program");
    }
    const RungBlock& block = pending_.at(pending).block;
    RungConverter converter(*program);

    // Cut the block into rungs: a rung goes on while the next row hangs from
    // it by a vertical mark, or while a connector leads further down.
    std::uint8_t rung = 0;
    // start is the first row of the rung being gathered, r the row under test.
    int start = 0;
    int r = 0;
    const int rows = block.rowCount;
    // rung is captured by reference, so the lists are emptied up to and including the rung that
    // failed.
    auto fail = [&](std::uint16_t code, int failRow, int failCell) {
        for (std::uint8_t k = 0; k <= rung && k < ladder::kMaxRows; ++k) {
            pending_[pending].generated[k].clear();
        }
        row = static_cast<std::uint16_t>(failRow);
        cell = static_cast<std::uint8_t>(failCell);
        return code;
    };
    while (r < rows) {
        const LadderCell& out = block.Cell(static_cast<std::uint8_t>(r), ladder::kColumns - 1);
        if (IsConnectorOut(out.kind)) {
            const int partner = FindConnectorIn(block, r, out.connector);
            if (partner < 0) {
                return fail(Result::kConnector, r, ladder::kColumns - 1);
            }
            // Connectors-out on the rows between may lead past the partner: with row 0 leading to
            // 2 and row 1 to 3, the scan resumes at row 3. Each partner lies below r, so the loop
            // moves forward.
            int lowest = partner;
            for (int d = r + 1; d < partner; ++d) {
                const LadderCell& inner = block.Cell(static_cast<std::uint8_t>(d), ladder::kColumns - 1);
                if (!IsConnectorOut(inner.kind)) {
                    continue;
                }
                const int innerPartner = FindConnectorIn(block, r, inner.connector);
                if (innerPartner < 0) {
                    return fail(Result::kConnector, d, ladder::kColumns - 1);
                }
                lowest = std::max(lowest, innerPartner);
            }
            r = lowest;
            continue;
        }
        const bool last = r + 1 >= rows;
        if (!last && HasVerticalInContacts(block, static_cast<std::uint8_t>(r + 1))) {
            ++r;
            continue;
        }
        // Rows start..r make one rung.
        RungBlock buffer;
        // The converter sees the rung with its rows counted from 0, hence start + rungRow when a
        // failure is reported.
        for (int q = start; q <= r; ++q) {
            CopyRow(buffer, static_cast<std::uint8_t>(q - start), block, static_cast<std::uint8_t>(q));
        }
        buffer.rowCount = static_cast<std::uint8_t>(r - start + 1);
        std::uint8_t rungRow = 0;
        std::uint8_t rungCell = 0;
        const std::uint16_t code =
            converter.ConvertRung(buffer, pending_[pending].generated[rung], rungRow, rungCell);
        FreeBlock(buffer);
        if (code != Result::kConverted) {
            return fail(code, start + rungRow, rungCell);
        }
        ++rung;
        start = r + 1;
        ++r;
    }
    return Result::kConverted;
}

// Adds the generated steps and lines to the program's totals and takes off those being replaced:
// 100 used steps, 12 generated and 8 replaced make 104. Without a program the answer is false,
// which Convert reports as over capacity.
bool CLadderModel::CheckCapacity() const
{
    const CUserPro* program = document_ != nullptr ? document_->GetUserPro() : nullptr;
    if (program == nullptr) {
        return false;
    }
    const InsSys& sys = program->Sys();
    long steps = program->GetUsedSteps();
    long lines = program->GetLineCount();
    for (std::uint8_t p = 0; p < pendingCount_; ++p) {
        for (const auto& rung : pending_[p].generated) {
            for (const auto& line : rung) {
                steps += line->insIndex < sys.GetInsCount() ? sys.GetInsSteps(line->insIndex) : 0;
            }
            lines += static_cast<long>(rung.size());
        }
        const PendingRange range = pending_[p].range;
        if (range.last == kNone) {
            continue; // the head block replaces nothing
        }
        // A first of kNone with a real last is a head block merged with blocks 0 to last, so the
        // replaced lines begin at block 0.
        const std::uint16_t first = blocks_.at(range.first == kNone ? 0 : range.first).firstLine;
        const std::uint16_t last = blocks_.at(range.last).lastLine;
        for (std::uint16_t i = first; i <= last; ++i) {
            steps -= program->GetLineSteps(i);
        }
        lines -= last - first + 1;
    }
    return steps <= program->GetCapacity() && lines <= CUserPro::kMaxLines;
}

void CLadderModel::CommitEditBlocks()
{
    CUserPro* program = document_ != nullptr ? document_->GetEditableUserPro() : nullptr;
    if (program == nullptr) {
        throw std::logic_error("committing a conversion without its program");
    }
    // From the last start step down, so that the line indexes of the ranges
    // still to do stay valid; the head block (0xFFFF) sorts first.
    std::vector<std::uint8_t> order(pendingCount_);
    std::iota(order.begin(), order.end(), std::uint8_t{0});
    // Adding 1 in 16 bits wraps 0xFFFF to 0, while step 0 becomes 1; the reverse walk below
    // therefore handles the head block last.
    std::stable_sort(order.begin(), order.end(), [&](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint16_t>(pending_[a].block.startStep + 1) <
               static_cast<std::uint16_t>(pending_[b].block.startStep + 1);
    });
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const std::uint8_t p = *it;
        const PendingRange range = pending_[p].range;
        std::uint16_t at = 0;
        if (range.last != kNone) {
            at = blocks_.at(range.first == kNone ? 0 : range.first).firstLine;
            const std::uint16_t last = blocks_.at(range.last).lastLine;
            program->DeleteLines(at, static_cast<std::uint16_t>(last - at + 1), false);
        }
        std::vector<std::unique_ptr<InsLine>> lines;
        for (auto& rung : pending_[p].generated) {
            for (auto& line : rung) {
                lines.push_back(std::move(line));
            }
            rung.clear();
        }
        // Must be read before the vector is moved away in the next call.
        const bool any = !lines.empty();
        program->InsertLines(at, std::move(lines), false);
        // An empty block leaves the next block's comment alone.
        if (range.first != kNone && any) {
            program->GetLine(at)->SetBlockComment(pending_[p].comment);
        }
    }
    // The loop above reads the line ranges from blocks_ as they were before the commit, so the
    // rebuild waits until the last range is replaced.
    program->RebuildLadder();
    for (std::uint8_t p = 0; p < pendingCount_; ++p) {
        FreeBlock(pending_[p].block);
        pending_[p].block = RungBlock{};
        pending_[p].range = PendingRange{};
        pending_[p].comment.clear();
    }
    pendingCount_ = 0;
}

void CLadderModel::FreeConvertedLines(std::uint8_t count)
{
    for (std::uint8_t p = 0; p < count && p < ladder::kMaxPending; ++p) {
        for (auto& rung : pending_[p].generated) {
            // Swapping with an empty vector also gives back the storage, which clear() would keep.
            std::vector<std::unique_ptr<InsLine>>().swap(rung);
        }
    }
}

} // namespace model

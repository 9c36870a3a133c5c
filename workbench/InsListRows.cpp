/*
 * Counts the display rows of program lines and keeps them as running sums, so that range sums are
 * subtractions and searches by row are binary searches. Build has to run again after the program,
 * the comments or the display flags change, since the queries read just the stored sums.
 * GetLineRows works without the index and must apply the same counting rules as Build; both share
 * the helpers below for that reason. Each line takes at least one row, so the sums rise strictly
 * and a row belongs to exactly one line.
 */
#include "workbench/InsListRows.h"

#include "model/CommentTable.h"
#include "model/InsSys.h"
#include "model/UserPro.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace workbench {

namespace {

// Operand kinds whose elements never carry a comment: constants, index
// registers and operands that name no device.
bool TakesComment(std::uint16_t devType)
{
    switch (devType) {
    case model::inssys::DevType::kDecConst:
    case model::inssys::DevType::kHexConst:
    case model::inssys::DevType::kIndexHigh:
    case model::inssys::DevType::kIndexLow:
    case model::inssys::DevType::kNonDevice:
    case model::kNone:
        return false;
    default:
        return true;
    }
}

// Calls found(name, number) for every element of the line's operands that
// could carry a device comment.
template <typename Found>
void ForEachCommentable(const model::InsSys& sys, const model::InsLine& line, Found found)
{
    // An instruction index outside the table has no operand description, so such a line gets no
    // device rows.
    if (line.insIndex >= sys.GetInsCount())
        return;
    // Operand and element counts are capped at the sizes of the line's fixed arrays before they
    // are used as loop bounds.
    const int operands = std::min<int>(sys.GetInsOperandCount(line.insIndex), model::InsLine::kMaxOperands);
    for (int p = 0; p < operands; ++p) {
        if (!TakesComment(sys.GetOpKindDevType(line.opKinds[static_cast<std::size_t>(p)])))
            continue;
        const model::InsOperand& op = line.operands[static_cast<std::size_t>(p)];
        const int elems = std::min<int>(op.elemCount, model::InsOperand::kMaxElements);
        for (int e = 0; e < elems; ++e)
            found(sys.GetOperandElemName(op, e), op.numbers[static_cast<std::size_t>(e)]);
    }
}

bool ShowsBlockRow(const model::CUserPro& program, const model::CCommentTable& comments, int i,
                   const model::InsLine& line)
{
    return comments.GetDisplayFlag(model::CCommentTable::kShowBlockComments) != 0 &&
           program.GetBlockMark(static_cast<std::uint16_t>(i)) != 0 && !line.BlockComment().empty();
}

bool ShowsDeviceRows(const model::CCommentTable& comments)
{
    return comments.GetDisplayFlag(model::CCommentTable::kShowDeviceComments) != 0 &&
           comments.GetCommentCount() != 0;
}

} // namespace

int InsListRows::GetLineRows(const model::CUserPro& program, const model::CCommentTable& comments, int line)
{
    const model::InsLine* ins = program.GetLine(static_cast<std::uint16_t>(line));
    // A null line still takes one row, here and in Build, so its place in the list is kept.
    if (ins == nullptr)
        return 1;
    int rows = 1 + (ShowsBlockRow(program, comments, line, *ins) ? 1 : 0);
    if (!ShowsDeviceRows(comments))
        return rows;
    ForEachCommentable(program.Sys(), *ins, [&](const std::string& name, std::int32_t number) {
        for (std::size_t c = 0; c < comments.GetCommentCount(); ++c) {
            const auto& entry = comments.GetCommentEntry(c);
            if (entry.number == number && entry.elemName == name) {
                ++rows;
                // Stopping at the first match gives one row per element even when two entries name
                // the same device, as the sets in Build do.
                break;
            }
        }
    });
    return rows;
}

void InsListRows::Build(const model::CUserPro& program, const model::CCommentTable& comments)
{
    // Every entry is indexed, grouped by element name: a bounded index
    // would disagree with the single-line count beyond its bounds.
    std::map<std::string, std::unordered_set<std::int32_t>, std::less<>> commented;
    const bool deviceRows = ShowsDeviceRows(comments);
    if (deviceRows) {
        for (std::size_t c = 0; c < comments.GetCommentCount(); ++c) {
            const auto& entry = comments.GetCommentEntry(c);
            commented[entry.elemName].insert(entry.number);
        }
    }
    const int lines = program.GetLineCount();
    // The extra leading 0 lets a line's rows be the difference of two neighbours; an empty program
    // leaves just that 0, and LineCount() is then 0.
    prefix_.assign(static_cast<std::size_t>(lines) + 1, 0);
    for (int i = 0; i < lines; ++i) {
        int rows = 1;
        if (const model::InsLine* ins = program.GetLine(static_cast<std::uint16_t>(i))) {
            rows += ShowsBlockRow(program, comments, i, *ins) ? 1 : 0;
            if (deviceRows) {
                ForEachCommentable(program.Sys(), *ins, [&](const std::string& name, std::int32_t number) {
                    const auto found = commented.find(name);
                    if (found != commented.end() && found->second.count(number) != 0)
                        ++rows;
                });
            }
        }
        // Lines of 1, 3 and 2 rows give the sums 0, 1, 4, 6.
        prefix_[static_cast<std::size_t>(i) + 1] = prefix_[static_cast<std::size_t>(i)] + rows;
    }
}

void InsListRows::CheckLine(int line) const
{
    // In an empty list every line fails this test, so callers check LineCount() first.
    if (line < 0 || line >= LineCount())
        throw std::out_of_range("instruction-list line outside the list");
}

int InsListRows::RowsOf(int line) const
{
    CheckLine(line);
    return prefix_[static_cast<std::size_t>(line) + 1] - prefix_[static_cast<std::size_t>(line)];
}

int InsListRows::CountRows(int first, int last) const
{
    // Tested before the bounds, so an empty range gives 0 even if its ends lie outside the list.
    if (last < first)
        return 0;
    CheckLine(first);
    CheckLine(last);
    return prefix_[static_cast<std::size_t>(last) + 1] - prefix_[static_cast<std::size_t>(first)];
}

int InsListRows::RowsBefore(int line) const
{
    // The line just past the end is allowed and gives the total.
    if (line < 0 || line > LineCount())
        throw std::out_of_range("instruction-list line outside the list");
    return prefix_[static_cast<std::size_t>(line)];
}

int InsListRows::LineAtRow(int n) const
{
    if (LineCount() == 0 || n > TotalRows())
        return kNoLine;
    // The first line whose running sum (prefix_[i + 1]) reaches n.
    const auto it = std::lower_bound(prefix_.begin() + 1, prefix_.end(), n);
    return static_cast<int>(it - (prefix_.begin() + 1));
}

int InsListRows::FindLineByRows(int line, int n, bool forward) const
{
    const int own = RowsOf(line);
    if (n <= own)
        return line;
    // At least 1 from here on, so the answer is a different line or kNoLine.
    const int rest = n - own;
    const std::size_t at = static_cast<std::size_t>(line);
    if (forward) {
        const int target = prefix_[at + 1] + rest;
        if (target > TotalRows())
            return kNoLine;
        const auto it =
            std::lower_bound(prefix_.begin() + static_cast<std::ptrdiff_t>(at) + 2, prefix_.end(), target);
        return static_cast<int>(it - prefix_.begin()) - 1;
    }
    const int target = prefix_[at] - rest;
    // Fewer rows lie above the line than are still needed. Past this test prefix_[0] is not above
    // target, so the result below cannot fall under 0.
    if (target < 0)
        return kNoLine;
    // The nearest line above whose rows up to this line reach the rest.
    const auto it =
        std::upper_bound(prefix_.begin(), prefix_.begin() + static_cast<std::ptrdiff_t>(at), target);
    return static_cast<int>(it - prefix_.begin()) - 1;
}

} // namespace workbench

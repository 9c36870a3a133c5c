// The instruction list of the user program and its step bookkeeping.

#include "model/UserPro.h"

#include "model/InsSys.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace model {

// Defined here because the header has only a forward declaration of CUserPro at the point where
// the hook is declared.
BlocksResult UserProHost::BuildLadderBlocks(CUserPro& program)
{
    return program.GetLineCount() > 0 ? BlocksResult::kBuilt : BlocksResult::kNoBlock;
}

// Only a reference to the instruction table is kept, so it must outlive the program.
CUserPro::CUserPro(const InsSys& sys) : sys_(sys)
{}

CUserPro::~CUserPro() = default;

bool CUserPro::IsValidCapacity(std::uint16_t steps)
{
    return steps == 2000 || steps == 4000 || steps == 8000 || steps == 16000;
}

bool CUserPro::SetCapacity(std::uint16_t steps)
{
    if (!IsValidCapacity(steps)) {
        return false;
    }
    // Just stores the value; the steps already used are not compared with it here.
    capacity_ = steps;
    return true;
}

// A freed line or an unknown instruction index counts as 0 steps. Insertion, deletion and
// renumbering all measure lines through this method, which keeps startStep and usedSteps_ in
// agreement.
std::uint8_t CUserPro::StepsOf(const InsLine* line) const
{
    if (line == nullptr || line->insIndex >= sys_.GetInsCount()) {
        return 0;
    }
    return sys_.GetInsSteps(line->insIndex);
}

std::uint8_t CUserPro::GetLineSteps(std::uint16_t i) const
{
    return i < entries_.size() ? StepsOf(entries_[i].Line()) : 0;
}

std::uint8_t CUserPro::ConstMode() const
{
    return document_ != nullptr ? document_->GetConstMode() : 0;
}

void CUserPro::Reset(UserProHost* activeDocument)
{
    document_ = activeDocument;
    // Leaves before the encrypt flag is cleared, so without a document the flag keeps its value.
    if (document_ == nullptr) {
        return;
    }
    encryptFlag_ = 0;
    document_->InitLadderModel();
    document_->InitCommentTable();
    document_->InitUndoBuffer();
    if (PrintEngineLink* printEngine = document_->GetPrintEngine()) {
        printEngine->Reset();
    }
}

DecodeResult CUserPro::NewProgram(std::span<std::uint8_t> image)
{
    if (document_ != nullptr) {
        document_->ClearCommentTable();
    }
    const std::uint16_t end = sys_.FindInsByClass(inssys::InsClass::kEnd);
    // The image must hold at least the head and one record, 64 bytes. On failure the list is left
    // empty with 0 used steps.
    if (image.size() < kHeaderSize + kRecordSize || end == kNone) {
        entries_.clear();
        usedSteps_ = 0;
        return DecodeResult::kFailed;
    }
    // Blanks the whole first record before the code is written, so no operand bytes of an earlier
    // program remain behind END. The head is not touched here.
    std::fill_n(image.begin() + kHeaderSize, kRecordSize, std::uint8_t{0xFF});
    const std::uint16_t code = sys_.GetInsDefCode(end);
    image::WriteCode(image.subspan(kHeaderSize, kRecordSize), code);
    const DecodeResult result = DecodeProgram(image);
    if (result != DecodeResult::kFailed && document_ != nullptr) {
        document_->SetModelReady(true);
    }
    return result;
}

void CUserPro::CopyLine(InsLine& to, const InsLine& from)
{
    to = from;
}

std::uint16_t CUserPro::LineFromStep(std::uint16_t step) const
{
    if (entries_.empty() || step > entries_.back().startStep) {
        return kNone;
    }
    const auto after = std::upper_bound(entries_.begin(), entries_.end(), step,
                                        [](std::uint16_t s, const ProEntry& e) { return s < e.startStep; });
    return static_cast<std::uint16_t>(after - entries_.begin() - 1);
}

void CUserPro::StepRangeToLines(std::uint16_t& firstLine, std::uint16_t& lastLine, std::uint16_t& startStep,
                                std::uint16_t& endStep) const
{
    // For an empty program all four arguments stay as the caller set them.
    if (entries_.empty()) {
        return;
    }
    const auto firstAtOrAfter = [this](std::uint16_t step) {
        return static_cast<std::size_t>(
            std::lower_bound(entries_.begin(), entries_.end(), step,
                             [](const ProEntry& e, std::uint16_t s) { return e.startStep < s; }) -
            entries_.begin());
    };
    const auto lastStepOf = [this](std::size_t i) {
        const std::uint8_t steps = StepsOf(entries_[i].Line());
        // A line of 0 steps is treated as one step long, so its last step does not fall before its
        // start. A line at 5 with 3 steps ends at 7.
        return static_cast<std::uint16_t>(entries_[i].startStep + std::max<int>(steps, 1) - 1);
    };
    const std::size_t last = entries_.size() - 1;

    // The start snaps back to the start of the instruction holding it.
    std::size_t i = firstAtOrAfter(startStep);
    if (i <= last && entries_[i].startStep == startStep) {
        firstLine = static_cast<std::uint16_t>(i);
    } else {
        firstLine = static_cast<std::uint16_t>(i - 1); // i >= 1: line 0 starts at step 0
        startStep = entries_[i - 1].startStep;
    }

    // The end snaps forward to the last step of its instruction; an end
    // beyond the program ends with the last line.
    i = firstAtOrAfter(endStep);
    if (i <= last && entries_[i].startStep == endStep) {
        lastLine = static_cast<std::uint16_t>(i);
        endStep = lastStepOf(i);
    } else if (i <= last) {
        lastLine = static_cast<std::uint16_t>(i - 1);
        endStep = static_cast<std::uint16_t>(entries_[i].startStep - 1);
    } else {
        lastLine = static_cast<std::uint16_t>(last);
        endStep = lastStepOf(last);
    }
}

void CUserPro::FreeLines(std::uint16_t first, std::uint16_t last)
{
    // Checked before anything is freed, so a throw leaves the list unchanged. A range with first
    // above last is empty and does nothing.
    if (first <= last && last >= entries_.size()) {
        throw std::out_of_range("freeing lines beyond the program");
    }
    for (std::size_t i = first; i <= last; ++i) {
        // Start steps and usedSteps_ are not adjusted; from now on StepsOf counts the entry as 0
        // steps.
        entries_[i].hasLine = false;
        entries_[i].line = InsLine{};
    }
}

void CUserPro::FreeAllLines()
{
    for (ProEntry& entry : entries_) {
        entry.hasLine = false;
        entry.line = InsLine{};
    }
}

// Each start is computed from the entry before it, so the entries before `from` must already be
// right. Lines of 1, 2 and 1 steps get starts 0, 1 and 3. A `from` at or beyond the end does
// nothing.
void CUserPro::Renumber(std::size_t from)
{
    for (std::size_t i = from; i < entries_.size(); ++i) {
        entries_[i].startStep = static_cast<std::uint16_t>(
            i == 0 ? 0 : entries_[i - 1].startStep + StepsOf(entries_[i - 1].Line()));
    }
}

void CUserPro::ReplaceLine(std::uint16_t i, const InsLine& line, bool renumber)
{
    ProEntry& entry = entries_.at(i);
    // The comments are copied out first because CopyLine overwrites the whole line, including
    // them.
    const std::string block = entry.hasLine ? entry.line.BlockComment() : std::string();
    const std::string output = entry.hasLine ? entry.line.OutputComment() : std::string();
    // Must be read before the copy, while the entry still holds the old instruction.
    const int oldSteps = StepsOf(entry.Line());
    CopyLine(entry.line, line);
    entry.hasLine = true;
    entry.line.SetBlockComment(block);
    entry.line.SetOutputComment(output);
    // Swaps the old step count for the new: 100 used steps become 102 when a 1-step line gives way
    // to a 3-step one.
    usedSteps_ = static_cast<std::uint16_t>(usedSteps_ - oldSteps + StepsOf(entry.Line()));
    if (renumber) {
        // Line i keeps its own start; only the lines after it can shift.
        Renumber(static_cast<std::size_t>(i) + 1);
    }
}

void CUserPro::RenumberSteps(std::uint16_t from)
{
    Renumber(from);
}

bool CUserPro::InsertLines(std::uint16_t index, std::vector<std::unique_ptr<InsLine>>&& lines, bool rebuild)
{
    if (index > entries_.size() || entries_.size() + lines.size() > kMaxLines) {
        return false;
    }
    unsigned total = 0;
    // All refusals come before the first change, so a false result leaves both the program and
    // `lines` as they were.
    for (const auto& line : lines) {
        if (line == nullptr) {
            return false;
        }
        total += StepsOf(line.get());
    }
    if (usedSteps_ + total > 0xFFFFu) {
        return false; // step numbers are 16 bits
    }
    // The new lines take over the start of the line they push back, or begin at the used steps
    // when appended.
    const std::uint16_t start = index < entries_.size() ? entries_[index].startStep : usedSteps_;

    std::vector<ProEntry> added(lines.size());
    // Lines of 1 and 2 steps inserted before a line at step 10 start at 10 and 11, and the pushed
    // line moves to 13.
    unsigned step = start;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        added[k].startStep = static_cast<std::uint16_t>(step);
        step += StepsOf(lines[k].get());
        added[k].hasLine = true;
        added[k].line = std::move(*lines[k]);
    }
    lines.clear();
    // Runs before the insertion, while index still names the first line to shift.
    for (std::size_t i = index; i < entries_.size(); ++i) {
        entries_[i].startStep = static_cast<std::uint16_t>(entries_[i].startStep + total);
    }
    // May reallocate the table, so pointers to lines taken earlier must not be used afterwards.
    entries_.insert(entries_.begin() + index, std::make_move_iterator(added.begin()),
                    std::make_move_iterator(added.end()));
    usedSteps_ = static_cast<std::uint16_t>(usedSteps_ + total);
    // Without rebuild the ladder blocks still reflect the old list, which suits a caller with a
    // further change to make.
    if (rebuild) {
        RebuildLadder();
    }
    return true;
}

bool CUserPro::DeleteLines(std::uint16_t index, std::uint16_t count, bool rebuild)
{
    if (static_cast<std::size_t>(index) + count > entries_.size()) {
        return false;
    }
    // Summed before the erase, while the lines and their step counts still exist.
    unsigned total = 0;
    for (std::size_t i = index; i < static_cast<std::size_t>(index) + count; ++i) {
        total += StepsOf(entries_[i].Line());
    }
    entries_.erase(entries_.begin() + index, entries_.begin() + index + count);
    // After the erase, index names the first line behind the gap. Removing 3 steps moves a line
    // from 13 to 10.
    for (std::size_t i = index; i < entries_.size(); ++i) {
        entries_[i].startStep = static_cast<std::uint16_t>(entries_[i].startStep - total);
    }
    usedSteps_ = static_cast<std::uint16_t>(usedSteps_ - total);
    if (rebuild) {
        RebuildLadder();
    }
    return true;
}

void CUserPro::RebuildLadder()
{
    if (document_ != nullptr) {
        // The model is marked not ready while its blocks are being replaced, and ready again
        // afterwards whatever BuildBlocks returned.
        document_->SetModelReady(false);
    }
    BuildBlocks();
    if (document_ != nullptr) {
        document_->SetModelReady(true);
    }
}

BlocksResult CUserPro::BuildBlocks()
{
    if (document_ != nullptr) {
        return document_->BuildLadderBlocks(*this);
    }
    // Without a document, the same answer as the default hook gives.
    return GetLineCount() > 0 ? BlocksResult::kBuilt : BlocksResult::kNoBlock;
}

void CUserPro::DeleteNops()
{
    const auto isNop = [](const ProEntry& entry) {
        return entry.hasLine && entry.line.classCode == inssys::InsClass::kNop;
    };
    if (std::none_of(entries_.begin(), entries_.end(), isNop)) {
        return; // nothing changes and nothing is refreshed
    }
    // Compact in place: each kept line moves down over the NOP lines before
    // it and starts earlier by their steps.
    unsigned dropped = 0;
    std::size_t kept = 0;
    for (ProEntry& entry : entries_) {
        // Freed entries do not count as NOP and are kept.
        if (isNop(entry)) {
            dropped += StepsOf(entry.Line());
            continue;
        }
        entry.startStep = static_cast<std::uint16_t>(entry.startStep - dropped);
        // Until the first NOP, source and target are the same entry; moving it onto itself could
        // lose its contents.
        if (&entries_[kept] != &entry) {
            entries_[kept] = std::move(entry);
        }
        ++kept;
    }
    // Cuts off the tail, which holds only dropped or moved-from entries. The block marks moved
    // along with their entries and are stale until the rebuild.
    entries_.resize(kept);
    usedSteps_ = static_cast<std::uint16_t>(usedSteps_ - dropped);
    RebuildLadder();
    if (document_ != nullptr) {
        // InsertLines and DeleteLines do not refresh the views themselves; their callers do, as
        // CUndoBuffer::Restore shows.
        document_->RefreshProgramViews();
    }
}

bool CUserPro::HasLadderElement(const InsLine& line) const
{
    // The index test comes first so that the table is not asked about an unknown instruction.
    return line.insIndex < sys_.GetInsCount() &&
           sys_.GetInsElemKind(line.insIndex) != inssys::LadderKind::kNone;
}

std::uint8_t CUserPro::SumCells(const InsLine& line) const
{
    if (!HasLadderElement(line)) {
        return 0;
    }
    // One cell for the instruction itself, then one or two for each operand: two operands, one
    // with a 12-character text, make 1 + 1 + 2 = 4.
    int cells = 1;
    const int count = sys_.GetInsOperandCount(line.insIndex);
    for (int k = 0; k < count && k < InsLine::kMaxOperands; ++k) {
        cells += GetOperandCells(line, k);
    }
    return static_cast<std::uint8_t>(cells);
}

std::uint8_t CUserPro::GetCellCount(const InsLine& line) const
{
    const std::uint8_t cells = SumCells(line);
    // An operands-only instruction gives up the cell counted for itself, so 4 becomes 3. The test
    // for 0 keeps the subtraction from wrapping to 255 and the side lookup from an unknown index.
    if (cells != 0 && sys_.GetInsSide(line.insIndex) == inssys::LadderSide::kOperandsOnly) {
        return static_cast<std::uint8_t>(cells - 1);
    }
    return cells;
}

std::uint8_t CUserPro::GetOperandCells(const InsLine& line, int operand) const
{
    return GetOperandCells(sys_, line, operand);
}

// Static, so that cells can be measured with just an instruction table and no program.
std::uint8_t CUserPro::GetOperandCells(const InsSys& sys, const InsLine& line, int operand)
{
    if (operand < 0 || operand >= InsLine::kMaxOperands) {
        // A position outside the operand array counts as one cell rather than an error.
        return 1;
    }
    return sys.GetOperandTextLength(line.operands[static_cast<std::size_t>(operand)]) >= 11 ? 2 : 1;
}

} // namespace model

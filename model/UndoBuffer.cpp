/*
 * Holds a single undo record and puts it back when the view that made it asks. A save call empties
 * the old record, stores copies, a line count or a block, and ends in RecordPosition, which opens
 * the record to one view and turns the undo command on. Restore then checks that view's flag, has
 * Fits compare the record with the present program, applies it and drops it. The contents and the
 * two view flags are cleared separately, by Free and Clear, so dropping a record completely takes
 * both.
 */
#include "model/UndoBuffer.h"

#include "model/LadderModel.h"
#include "model/UserPro.h"

#include <stdexcept>

namespace model {

void CUndoBuffer::Init(UndoHost* activeDocument)
{
    document_ = activeDocument;
    Free();
    Clear(activeDocument);
}

void CUndoBuffer::Clear(UndoHost* activeDocument)
{
    // With both flags down CanUndo refuses either view, so contents still held here cannot be
    // restored.
    ladderFlag_ = false;
    listFlag_ = false;
    document_ = activeDocument;
    if (document_ != nullptr) {
        document_->SetCommandState(kUndoState, 0);
    }
}

void CUndoBuffer::SaveLines(int view, std::uint8_t kind, std::uint16_t index,
                            std::span<const InsLine* const> lines)
{
    // Returning before Free keeps the existing record intact.
    if (kind == UndoKind::kBlock) {
        return;
    }
    if (kind != UndoKind::kDeleted && kind != UndoKind::kInserted && kind != UndoKind::kReplaced) {
        throw std::logic_error("unknown undo kind");
    }
    if (kind == UndoKind::kReplaced && lines.size() != 1) {
        throw std::logic_error("a replaced line is recorded alone");
    }
    // This limit also keeps the size within the 16-bit count_.
    if (lines.size() > CUserPro::kMaxLines) {
        throw std::logic_error("more lines than a program holds");
    }
    Free();
    kind_ = kind;
    count_ = static_cast<std::uint16_t>(lines.size());
    lineIndex_ = index;
    // Undoing an insertion only deletes count_ lines from lineIndex_, so no copies are needed.
    if (kind != UndoKind::kInserted) {
        savedLines_.reserve(lines.size());
        for (const InsLine* line : lines) {
            if (line == nullptr) {
                throw std::logic_error("an undo record needs every line it keeps");
            }
            savedLines_.push_back(std::make_unique<InsLine>(*line));
        }
    }
    RecordPosition(view);
}

void CUndoBuffer::SaveLines(int view, std::uint8_t kind, std::uint16_t index, std::uint16_t count)
{
    // The other list kinds need line contents to restore, which a count cannot supply.
    if (kind != UndoKind::kInserted) {
        throw std::logic_error("only inserted lines are recorded by count");
    }
    Free();
    kind_ = kind;
    count_ = count;
    lineIndex_ = index;
    RecordPosition(view);
}

void CUndoBuffer::SaveBlock(std::uint8_t blockIndex, const RungBlock& block)
{
    Free();
    kind_ = UndoKind::kBlock;
    blockIndex_ = blockIndex;
    CLadderModel::CopyBlock(savedBlock_, block);
    RecordPosition(UndoView::kLadder);
    if (document_ != nullptr) {
        document_->SetCommandState(kRevertState, 1);
    }
}

void CUndoBuffer::PendingBlockInserted(std::uint8_t index)
{
    // A block put at or before the recorded one pushes it up: a record of block 3 becomes 4 after
    // an insertion at 3, but stays 3 after one at 4.
    if (kind_ == UndoKind::kBlock && blockIndex_ >= index) {
        ++blockIndex_;
    }
}

void CUndoBuffer::PendingBlockRemoved(std::uint8_t index)
{
    if (kind_ != UndoKind::kBlock || blockIndex_ < index) {
        return;
    }
    if (blockIndex_ > index) {
        --blockIndex_;
        return;
    }
    Free();
    Clear(document_);
}

void CUndoBuffer::RecordPosition(int view)
{
    // Exactly one flag ends up set; a view other than kLadder counts as the list.
    ladderFlag_ = view == UndoView::kLadder;
    listFlag_ = !ladderFlag_;
    if (document_ != nullptr) {
        if (ladderFlag_) {
            ladderPosition_ = document_->GetLadderViewPosition();
        } else {
            listPosition_ = document_->GetListViewPosition();
        }
        document_->SetCommandState(kUndoState, 1);
    }
}

// Uses document_ unchecked, so the caller must rule out null first, as Restore does.
bool CUndoBuffer::Fits() const
{
    const CUserPro& program = document_->GetUserPro();
    const std::size_t lines = program.GetLineCount();
    switch (kind_) {
    case UndoKind::kDeleted:
        // An index equal to the line count is valid, since deleted lines at the end are appended
        // again.
        return lineIndex_ <= lines && lines + savedLines_.size() <= CUserPro::kMaxLines;
    case UndoKind::kInserted:
        return static_cast<std::size_t>(lineIndex_) + count_ <= lines;
    case UndoKind::kReplaced:
        return lineIndex_ < lines && savedLines_.size() == 1;
    case UndoKind::kBlock:
        return blockIndex_ < document_->GetLadderModel().GetPendingCount();
    default:
        return false;
    }
}

bool CUndoBuffer::Restore(int view)
{
    if (!CanUndo(view) || document_ == nullptr) {
        return false;
    }
    // The program may have changed under the record by a path that did not
    // drop it; restoring it then would put lines or cells where they no
    // longer belong.
    const bool fits = Fits();
    if (fits) {
        CUserPro& program = document_->GetUserPro();
        // InsertLines moves the contents out of the lines it gets, so it is handed fresh copies
        // and the record stays whole until Free.
        const auto copies = [this] {
            std::vector<std::unique_ptr<InsLine>> lines;
            lines.reserve(savedLines_.size());
            for (const auto& line : savedLines_) {
                lines.push_back(std::make_unique<InsLine>(*line));
            }
            return lines;
        };
        switch (kind_) {
        case UndoKind::kDeleted:
            program.InsertLines(lineIndex_, copies(), true);
            break;
        case UndoKind::kInserted:
            program.DeleteLines(lineIndex_, count_, true);
            break;
        case UndoKind::kReplaced:
            // No rebuild here: the list is one line short until the insertion, which then rebuilds
            // the ladder once for both steps.
            program.DeleteLines(lineIndex_, 1, false);
            program.InsertLines(lineIndex_, copies(), true);
            break;
        case UndoKind::kBlock: {
            RungBlock& pending = document_->GetLadderModel().GetPendingBlock(blockIndex_);
            CLadderModel::FreeBlock(pending);
            CLadderModel::CopyBlock(pending, savedBlock_);
            break;
        }
        default:
            break;
        }
        if (view == UndoView::kLadder) {
            document_->SetLadderViewPosition(ladderPosition_);
        } else {
            document_->SetListViewPosition(listPosition_);
        }
        document_->RefreshProgramViews();
    }
    // Reached for a record that did not fit as well, so a second Restore finds nothing.
    Free();
    Clear(document_);
    return fits;
}

void CUndoBuffer::Free()
{
    // Swapping with an empty vector releases the storage too, which clear() would keep.
    std::vector<std::unique_ptr<InsLine>>().swap(savedLines_);
    CLadderModel::FreeBlock(savedBlock_);
    kind_ = UndoKind::kEmpty;
    count_ = 0;
}

} // namespace model

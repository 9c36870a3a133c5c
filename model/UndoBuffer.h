#pragma once
// One undo step of an open project: either a change of the instruction list
// (lines deleted, lines inserted, one line replaced) made in the
// instruction-list view or the ladder view, or the state of one pending edit
// block before a ladder edit. The record belongs to the view that made it:
// only that view can restore it, once. Many whole-program commands simply
// drop it.

#include "model/RungBlock.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace model {

class CLadderModel;
class CUserPro;

// Kind of the recorded change.
namespace UndoKind {
inline constexpr std::uint8_t kDeleted = 0;  // lines were deleted (copies kept)
inline constexpr std::uint8_t kInserted = 1; // lines were inserted (count kept)
inline constexpr std::uint8_t kReplaced = 2; // one line was replaced (copy kept)
inline constexpr std::uint8_t kBlock = 3;    // a pending edit block was changed
inline constexpr std::uint8_t kEmpty = 255;
} // namespace UndoKind

// The view that records or restores.
namespace UndoView {
inline constexpr int kList = 0;
inline constexpr int kLadder = 1;
} // namespace UndoView

// Where the ladder view stood: top row, cursor row and column, and the first
// row and first block of its display copy.
struct LadderViewPosition {
    std::uint16_t topRow = 0;
    std::uint16_t cursorRow = 0;
    std::uint16_t cursorColumn = 0;
    std::uint16_t firstRow = 0;
    std::uint16_t firstBlock = 0;
    bool operator==(const LadderViewPosition&) const = default;
};

// Where the instruction-list view stood.
struct ListViewPosition {
    std::uint16_t topLine = 0;
    std::uint16_t cursorLine = 0;
    bool operator==(const ListViewPosition&) const = default;
};

// What the undo buffer reaches of the project document that owns it.
class UndoHost {
public:
    virtual ~UndoHost() = default;

    virtual CUserPro& GetUserPro() = 0;
    virtual CLadderModel& GetLadderModel() = 0;
    // Writes one entry of the command-state table.
    virtual void SetCommandState(int /*entry*/, int /*state*/) {}
    virtual LadderViewPosition GetLadderViewPosition() const { return {}; }
    virtual void SetLadderViewPosition(const LadderViewPosition& /*position*/) {}
    virtual ListViewPosition GetListViewPosition() const { return {}; }
    virtual void SetListViewPosition(const ListViewPosition& /*position*/) {}
    // Refreshes both program views without moving their cursors.
    virtual void RefreshProgramViews() {}
};

class CUndoBuffer {
public:
    // Command-state entries the buffer keeps: undo available, and revert to
    // the converted ladder available.
    static constexpr int kUndoState = 1;
    static constexpr int kRevertState = 2;

    CUndoBuffer() = default;
    CUndoBuffer(const CUndoBuffer&) = delete;
    CUndoBuffer& operator=(const CUndoBuffer&) = delete;

    // Takes the active document (may be null) and empties the record.
    void Init(UndoHost* activeDocument);
    // Nothing can be undone any more; takes the active document (may be
    // null) and clears its undo command state. The record itself is freed
    // by the next record or restore.
    void Clear(UndoHost* activeDocument);

    // Records a list change before it is made: kinds kDeleted and kReplaced
    // keep copies of the given lines (one for kReplaced), kInserted only the
    // count. kBlock is not a list change and is ignored.
    void SaveLines(int view, std::uint8_t kind, std::uint16_t index, std::span<const InsLine* const> lines);
    void SaveLines(int view, std::uint8_t kind, std::uint16_t index, std::uint16_t count);
    // Records a pending edit block before a ladder edit changes it.
    void SaveBlock(std::uint8_t blockIndex, const RungBlock& block);

    // The pending edit blocks move when a head block is put in front of them
    // or one of them is removed: a block record follows its block, and the
    // record of a removed block is dropped, so that a restore never writes
    // one block's cells into another.
    void PendingBlockInserted(std::uint8_t index);
    void PendingBlockRemoved(std::uint8_t index);

    // Undoes the recorded change from that view: nothing unless the record
    // was made there. A record that no longer fits the program (its lines or
    // its pending edit block are gone) is dropped without being applied.
    // True when something was restored.
    bool Restore(int view);

    std::uint8_t GetKind() const { return kind_; }
    bool CanUndo(int view) const { return view == UndoView::kLadder ? ladderFlag_ : listFlag_; }

private:
    void Free();
    void RecordPosition(int view);
    bool Fits() const;

    UndoHost* document_ = nullptr;
    bool ladderFlag_ = false;
    bool listFlag_ = false;
    std::uint8_t kind_ = UndoKind::kEmpty;
    std::vector<std::unique_ptr<InsLine>> savedLines_;
    std::uint16_t count_ = 0;
    std::uint16_t lineIndex_ = 0;
    std::uint8_t blockIndex_ = 0;
    RungBlock savedBlock_;
    ListViewPosition listPosition_;
    LadderViewPosition ladderPosition_;
};

} // namespace model

// The undo buffer: each kind of record restored from the view that made it,
// the views' positions, the command states, and records that no longer fit
// the program.

#include "model/UndoBuffer.h"

#include "model/LadderModel.h"
#include "model/LadderRebuild.h"
#include "model/tests/LadderTestProgram.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace model {

namespace {

// The document as the undo buffer and the program see it: a real program and
// ladder, rebuilt whenever the program asks, with view positions and
// command states that record what was set.
class FakeDocument : public UndoHost, public UserProHost {
public:
    // The program is filled from the texts in the initialiser, before it is given this object as
    // host, so the body has to ask for the first ladder itself.
    explicit FakeDocument(const std::vector<std::string>& texts) : program(texts)
    {
        program.Program().Reset(this);
        ladder.Reset(nullptr);
        // Must come last: it calls back into BuildLadderBlocks, which fills the ladder member.
        program.Program().RebuildLadder();
    }

    CUserPro& GetUserPro() override { return program.Program(); }
    CLadderModel& GetLadderModel() override { return ladder; }
    // Keeps the last state set for each entry. Reading an entry that was never set gives 0, so a
    // check for 0 means most after a 1 has been seen.
    void SetCommandState(int entry, int state) override { states[entry] = state; }
    LadderViewPosition GetLadderViewPosition() const override { return ladderPosition; }
    void SetLadderViewPosition(const LadderViewPosition& position) override { ladderPosition = position; }
    ListViewPosition GetListViewPosition() const override { return listPosition; }
    void SetListViewPosition(const ListViewPosition& position) override { listPosition = position; }
    // The count tells an applied undo, which refreshes once, from a refused one, which must not
    // refresh at all.
    void RefreshProgramViews() override { ++refreshes; }
    BlocksResult BuildLadderBlocks(CUserPro& pro) override { return LadderRebuild(pro).BuildBlocks(ladder); }

    // Line texts with their steps, and the ladder's pictures: what undo must
    // bring back.
    std::vector<std::string> ProgramState()
    {
        // Each line gives its step, its text and a star if it has a block mark, so a wrong step or
        // mark shows up as well as a wrong text.
        std::vector<std::string> state;
        const CUserPro& pro = program.Program();
        for (std::uint16_t i = 0; i < pro.GetLineCount(); ++i) {
            state.push_back(std::to_string(pro.GetLineStep(i)) + " " +
                            program.Sys().BuildLineText(*pro.GetLine(i)) +
                            (pro.GetBlockMark(i) != 0 ? "*" : ""));
        }
        // Covers the blocks built from the program only; pending edit blocks are not included, and
        // tests that use them check them separately.
        for (std::uint16_t b = 0; b < ladder.GetBlockCount(); ++b) {
            for (const std::string& row : LadderPicture(program.Sys(), ladder.GetBlock(b))) {
                state.push_back(row);
            }
        }
        return state;
    }

    std::unique_ptr<InsLine> Parse(const std::string& text)
    {
        auto line = std::make_unique<InsLine>();
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a failed
        // parse the line is still returned and the test goes on.
        EXPECT_EQ(program.Sys().ParseInsLine(text, *line, true), 0) << text;
        return line;
    }

    LadderTestProgram program;
    CLadderModel ladder;
    std::map<int, int> states;
    LadderViewPosition ladderPosition;
    ListViewPosition listPosition;
    int refreshes = 0;
};

const std::vector<std::string> kProgram = {"LD X0",  "OUT Y0", "LD X1",  "AND X2",
                                           "OUT Y1", "LD X3",  "OUT Y2", "END"};

// Different from a default position, so that a position put back by undo can be told from one that
// was merely reset.
const LadderViewPosition kLadderAtEdit{4, 5, 3, 2, 1};
const ListViewPosition kListAtEdit{3, 4};

// A list change as a view makes it: records, then changes the program.
struct ListEdit {
    const char* name;
    std::uint8_t kind;
    // An ASSERT that fails in here leaves only this function, not the test that called it.
    std::function<void(FakeDocument&, CUndoBuffer&, int view)> recordAndChange;
};

// The pointers are borrowed from the program and are good only until those lines are deleted, so
// record them before making the change.
std::vector<const InsLine*> LinesOf(CUserPro& pro, std::uint16_t first, std::uint16_t count)
{
    std::vector<const InsLine*> lines;
    for (std::uint16_t i = first; i < first + count; ++i) {
        lines.push_back(pro.GetLine(i));
    }
    return lines;
}

const ListEdit kListEdits[] = {
    {"DeleteThreeLines", UndoKind::kDeleted,
     [](FakeDocument& doc, CUndoBuffer& undo, int view) {
         CUserPro& pro = doc.GetUserPro();
         // Saved while the three lines still exist, since the record is made from the program's
         // own lines.
         undo.SaveLines(view, UndoKind::kDeleted, 2, LinesOf(pro, 2, 3));
         ASSERT_TRUE(pro.DeleteLines(2, 3, true));
     }},
    {"InsertTwoLines", UndoKind::kInserted,
     [](FakeDocument& doc, CUndoBuffer& undo, int view) {
         CUserPro& pro = doc.GetUserPro();
         undo.SaveLines(view, UndoKind::kInserted, 5, 2);
         std::vector<std::unique_ptr<InsLine>> lines;
         lines.push_back(doc.Parse("LDP X4"));
         lines.push_back(doc.Parse("SET M7"));
         ASSERT_TRUE(pro.InsertLines(5, std::move(lines), true));
     }},
    {"ReplaceOneLine", UndoKind::kReplaced,
     [](FakeDocument& doc, CUndoBuffer& undo, int view) {
         CUserPro& pro = doc.GetUserPro();
         undo.SaveLines(view, UndoKind::kReplaced, 3, LinesOf(pro, 3, 1));
         ASSERT_TRUE(pro.DeleteLines(3, 1, false));
         std::vector<std::unique_ptr<InsLine>> lines;
         lines.push_back(doc.Parse("ANDP M3"));
         ASSERT_TRUE(pro.InsertLines(3, std::move(lines), true));
     }},
};

TEST(UndoBufferTest, EachListChangeIsUndoneFromTheViewThatMadeIt)
{
    for (const ListEdit& edit : kListEdits) {
        // Three edits in two views give six runs, each with its own document and buffer so that
        // nothing carries over.
        for (const int view : {UndoView::kList, UndoView::kLadder}) {
            SCOPED_TRACE(std::string(edit.name) +
                         (view == UndoView::kList ? " in the list" : " in the ladder"));
            FakeDocument doc(kProgram);
            ASSERT_TRUE(doc.program.Loaded());
            CUndoBuffer undo;
            undo.Init(&doc);
            const std::vector<std::string> before = doc.ProgramState();
            // Set before the edit, because the record takes the view's position at the moment it
            // is saved.
            doc.ladderPosition = kLadderAtEdit;
            doc.listPosition = kListAtEdit;

            edit.recordAndChange(doc, undo, view);
            EXPECT_EQ(undo.GetKind(), edit.kind);
            EXPECT_EQ(doc.states[CUndoBuffer::kUndoState], 1);
            // Without a real change here, the comparison after Restore would pass even if undo did
            // nothing.
            ASSERT_NE(doc.ProgramState(), before);
            // Moves both views away, so a position found again later can only have come from the
            // record.
            doc.ladderPosition = {};
            doc.listPosition = {};

            // The other view cannot undo it.
            const int other = view == UndoView::kList ? UndoView::kLadder : UndoView::kList;
            // A refusal for the wrong view must also leave the record in place, because the
            // restore from the right view follows.
            EXPECT_FALSE(undo.Restore(other));
            EXPECT_EQ(doc.refreshes, 0);

            EXPECT_TRUE(undo.Restore(view));
            EXPECT_EQ(doc.ProgramState(), before);
            // Only the position of the view that made the change comes back; the other view stays
            // where it was.
            if (view == UndoView::kList) {
                EXPECT_EQ(doc.listPosition, kListAtEdit);
                EXPECT_EQ(doc.ladderPosition, LadderViewPosition{});
            } else {
                EXPECT_EQ(doc.ladderPosition, kLadderAtEdit);
                EXPECT_EQ(doc.listPosition, ListViewPosition{});
            }
            EXPECT_EQ(doc.refreshes, 1);
            EXPECT_EQ(doc.states[CUndoBuffer::kUndoState], 0);
            EXPECT_EQ(undo.GetKind(), UndoKind::kEmpty);
            // Once only.
            EXPECT_FALSE(undo.Restore(view));
            EXPECT_EQ(doc.ProgramState(), before);
        }
    }
}

// Opens block b for editing as the ladder view does: a pending edit block
// that owns copies of the block's lines.
void OpenForEdit(FakeDocument& doc, std::uint16_t b)
{
    CLadderModel& ladder = doc.ladder;
    // The count comes first, so that pending block 0 is in use before it is filled.
    ladder.SetPendingCount(1);
    CLadderModel::CopyBlock(ladder.GetPendingBlock(0), ladder.GetBlock(b));
    // First and last block of the range are the same: the edit stands for block b alone.
    ladder.GetPendingRange(0) = {b, b};
}

TEST(UndoBufferTest, APendingBlockGetsItsCellsBack)
{
    FakeDocument doc(kProgram);
    ASSERT_TRUE(doc.program.Loaded());
    CUndoBuffer undo;
    undo.Init(&doc);
    // Block 1 is the middle rung: LD X1, AND X2, OUT Y1.
    OpenForEdit(doc, 1);
    RungBlock& pending = doc.ladder.GetPendingBlock(0);
    // Reads the pending block afresh on each call, so the same expression serves before the edit,
    // after it and after the undo.
    const auto picture = [&] { return LadderPicture(doc.program.Sys(), pending); };
    const std::vector<std::string> opened = picture();
    doc.ladderPosition = kLadderAtEdit;

    undo.SaveBlock(0, pending);
    // A saved block switches on two commands, undo and revert.
    EXPECT_EQ(doc.states[CUndoBuffer::kUndoState], 1);
    EXPECT_EQ(doc.states[CUndoBuffer::kRevertState], 1);
    // An edit: the first contact becomes a horizontal line.
    pending.Cell(0, 0) = LadderCell(ladder::CellKind::kLine, nullptr, 0);
    ASSERT_NE(picture(), opened);
    doc.ladderPosition = {};

    // A block record belongs to the ladder view, so the list cannot restore it.
    EXPECT_FALSE(undo.Restore(UndoView::kList));
    EXPECT_TRUE(undo.Restore(UndoView::kLadder));
    EXPECT_EQ(picture(), opened);
    EXPECT_EQ(doc.ladderPosition, kLadderAtEdit);
    // The restored cells point at lines the pending block owns: the record
    // freed its own copies when it was restored, and the picture above read
    // every cell's line after that.
    EXPECT_NE(pending.Cell(0, 0).line, nullptr);
    EXPECT_GT(pending.OwnedLineCount(), 0u);
}

TEST(UndoBufferTest, OnlyTheLastOfTwoEditsIsUndone)
{
    FakeDocument doc(kProgram);
    ASSERT_TRUE(doc.program.Loaded());
    CUndoBuffer undo;
    undo.Init(&doc);
    CUserPro& pro = doc.GetUserPro();
    // This record is replaced by the second SaveLines: the buffer is one step deep.
    undo.SaveLines(UndoView::kList, UndoKind::kDeleted, 0, LinesOf(pro, 0, 2));
    ASSERT_TRUE(pro.DeleteLines(0, 2, true));
    const std::vector<std::string> afterFirst = doc.ProgramState();
    undo.SaveLines(UndoView::kList, UndoKind::kDeleted, 0, LinesOf(pro, 0, 3));
    ASSERT_TRUE(pro.DeleteLines(0, 3, true));
    EXPECT_TRUE(undo.Restore(UndoView::kList));
    // Back to the six lines, not to the original eight.
    EXPECT_EQ(doc.ProgramState(), afterFirst);
    EXPECT_FALSE(undo.Restore(UndoView::kList));
}

TEST(UndoBufferTest, AClearedRecordCannotBeRestored)
{
    FakeDocument doc(kProgram);
    ASSERT_TRUE(doc.program.Loaded());
    CUndoBuffer undo;
    undo.Init(&doc);
    CUserPro& pro = doc.GetUserPro();
    undo.SaveLines(UndoView::kList, UndoKind::kDeleted, 2, LinesOf(pro, 2, 3));
    ASSERT_TRUE(pro.DeleteLines(2, 3, true));
    const std::vector<std::string> after = doc.ProgramState();
    // Drops the record without applying it; the host is passed so that the undo command can be
    // switched off.
    undo.Clear(&doc);
    EXPECT_EQ(doc.states[CUndoBuffer::kUndoState], 0);
    EXPECT_FALSE(undo.CanUndo(UndoView::kList));
    EXPECT_FALSE(undo.Restore(UndoView::kList));
    EXPECT_EQ(doc.ProgramState(), after);
}

TEST(UndoBufferTest, ARecordThatNoLongerFitsIsNotApplied)
{
    const struct {
        const char* name;
        std::function<void(FakeDocument&, CUndoBuffer&)> recordThenOutgrow;
        int view;
    } cases[] = {
        {"InsertedLinesDeletedSince",
         [](FakeDocument& doc, CUndoBuffer& undo) {
             undo.SaveLines(UndoView::kList, UndoKind::kInserted, 5, 2);
             ASSERT_TRUE(doc.GetUserPro().DeleteLines(0, 4, true));
         },
         UndoView::kList},
        {"ReplacedLineGoneSince",
         [](FakeDocument& doc, CUndoBuffer& undo) {
             CUserPro& pro = doc.GetUserPro();
             undo.SaveLines(UndoView::kList, UndoKind::kReplaced, 6, LinesOf(pro, 6, 1));
             ASSERT_TRUE(pro.DeleteLines(0, 4, true));
         },
         UndoView::kList},
        {"DeletedLinesPastTheEndSince",
         [](FakeDocument& doc, CUndoBuffer& undo) {
             CUserPro& pro = doc.GetUserPro();
             undo.SaveLines(UndoView::kLadder, UndoKind::kDeleted, 7, LinesOf(pro, 7, 1));
             ASSERT_TRUE(pro.DeleteLines(0, 2, true));
         },
         UndoView::kLadder},
        {"PendingBlockDroppedSince",
         [](FakeDocument& doc, CUndoBuffer& undo) {
             OpenForEdit(doc, 1);
             undo.SaveBlock(0, doc.ladder.GetPendingBlock(0));
             // Freed before the count goes to 0, while the block can still be reached by its
             // index.
             CLadderModel::FreeBlock(doc.ladder.GetPendingBlock(0));
             doc.ladder.SetPendingCount(0);
         },
         UndoView::kLadder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDocument doc(kProgram);
        ASSERT_TRUE(doc.program.Loaded());
        CUndoBuffer undo;
        undo.Init(&doc);
        c.recordThenOutgrow(doc, undo);
        // Taken after the program has outgrown the record, since this is the state the refused
        // undo must leave alone.
        const std::vector<std::string> now = doc.ProgramState();
        // Checked apart from the program state, which does not show pending blocks.
        const std::uint8_t pending = doc.ladder.GetPendingCount();
        EXPECT_FALSE(undo.Restore(c.view));
        EXPECT_EQ(doc.ProgramState(), now);
        EXPECT_EQ(doc.ladder.GetPendingCount(), pending);
        EXPECT_EQ(doc.refreshes, 0);
        // The record is gone: nothing is left to undo.
        EXPECT_EQ(undo.GetKind(), UndoKind::kEmpty);
        // Unlike a request from the wrong view, a record that does not fit is used up by the
        // attempt, and the command is switched off.
        EXPECT_EQ(doc.states[CUndoBuffer::kUndoState], 0);
    }
}

TEST(UndoBufferTest, KindsOutsideTheListAreRefused)
{
    FakeDocument doc(kProgram);
    ASSERT_TRUE(doc.program.Loaded());
    CUndoBuffer undo;
    undo.Init(&doc);
    CUserPro& pro = doc.GetUserPro();
    // A block record through the list path is ignored, as the views may ask.
    undo.SaveLines(UndoView::kLadder, UndoKind::kBlock, 0, LinesOf(pro, 0, 1));
    // Ignored means that no record is left behind; block records are made with SaveBlock.
    EXPECT_EQ(undo.GetKind(), UndoKind::kEmpty);
    // 9 is no undo kind, and unlike a block record it throws.
    EXPECT_THROW(undo.SaveLines(UndoView::kList, 9, 0, LinesOf(pro, 0, 1)), std::logic_error);
    // A replacement covers exactly one line, so two lines are refused even though the kind is
    // valid.
    EXPECT_THROW(undo.SaveLines(UndoView::kList, UndoKind::kReplaced, 0, LinesOf(pro, 0, 2)),
                 std::logic_error);
}

} // namespace

} // namespace model

#pragma once
// The rebuild of the ladder blocks from the instruction list. The ladder is
// never stored: whenever the program changes as a whole, the list is cut into
// blocks walking backwards from END, and each block is checked, grouped into
// branches, laid out on a wide layout grid and folded into the block's 12
// contact columns, over-wide rows continuing through numbered connectors. A
// block that cannot be drawn is kept in the error state with one row; the
// program check builds such blocks again to learn why (BuildBlock's result).
//
// Every work table keeps its fixed limit (7 open branches, 11 open stack
// pushes, 768 items per branch, a 48 x 768 grid, 48 block rows): a program
// that would pass one is refused with the structural result code instead of
// writing beyond the table.

#include "model/UserPro.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace model {

class CLadderModel;
class CUserPro;
class InsSys;
class RungBlock;

namespace ladder {

// Result of building one block.
namespace BuildResult {
inline constexpr std::uint16_t kBuilt = 0;
inline constexpr std::uint16_t kBranchNesting = 32; // an eighth open branch
inline constexpr std::uint16_t kBranchMismatch =
    33; // block connection without two branches, parallel after an output split
inline constexpr std::uint16_t kStackNesting = 37; // a twelfth open stack push
inline constexpr std::uint16_t kStackMismatch =
    145; // read or pop without a push, push left open, read after read
inline constexpr std::uint16_t kLabelPlace = 146;     // label not at the start of the block
inline constexpr std::uint16_t kBusPlace = 147;       // standalone instruction not at the start
inline constexpr std::uint16_t kNoHead = 148;         // no load and no standalone instruction
inline constexpr std::uint16_t kBuildFailed = 149;    // no output at the end, output in a joined branch, ...
inline constexpr std::uint16_t kTooManyRows = 150;    // more than 48 rows
inline constexpr std::uint16_t kTooManyColumns = 151; // more than the 768 grid columns
inline constexpr std::uint16_t kNoOutputBeforeStack = 152; // read or pop not after an output
} // namespace BuildResult

} // namespace ladder

class LadderRebuild {
public:
    static constexpr std::uint16_t kGridRows = 48;
    static constexpr std::uint16_t kGridColumns = 768;
    static constexpr std::uint16_t kMaxBranchItems = 768;
    static constexpr std::uint8_t kMaxOpenBranches = 7;
    static constexpr std::uint8_t kMaxOpenPushes = 11;

    // Branch record kinds.
    static constexpr std::uint8_t kPlainBranch = 0;
    static constexpr std::uint8_t kStandaloneBranch = 0x80;
    static constexpr std::uint8_t kSeriesJoined = 0x20;
    static constexpr std::uint8_t kParallelJoined = 0x10;
    // Item that names another branch record: kJoinedItem + its index.
    static constexpr std::uint16_t kJoinedItem = 0x8000;

    // Placement kinds of PlaceInGrid.
    static constexpr std::uint8_t kPlaceElement = 0;
    static constexpr std::uint8_t kPlaceParallelElement = 1;
    static constexpr std::uint8_t kPlaceParallelBlock = 3;

    explicit LadderRebuild(CUserPro& program);
    ~LadderRebuild();
    LadderRebuild(const LadderRebuild&) = delete;
    LadderRebuild& operator=(const LadderRebuild&) = delete;

    // Replaces every block of the model with blocks built from the program
    // and sets the block marks of the program's lines. kNoBlock leaves the
    // model without blocks.
    BlocksResult BuildBlocks(CLadderModel& model);

    // Builds lines first..last into the block. The result is a BuildResult
    // code; outLine is the line it concerns, 0xFFFF when the block was built.
    // A block that cannot be built is left in the error state with one empty
    // row, its first and last line and its start step.
    std::uint16_t BuildBlock(std::uint16_t first, std::uint16_t last, RungBlock& block,
                             std::uint16_t& outLine);

    // The text the program check shows for a result code (GBK); empty for 0
    // and unknown codes.
    static std::string_view GetResultText(std::uint16_t code);

private:
    struct GridCell {
        std::uint8_t kind = 0;
        std::uint16_t line = 0xFFFF; // line index of an element cell
    };

    struct BranchRecord {
        std::uint8_t kind = kPlainBranch;
        std::vector<std::uint16_t> items; // line indexes or kJoinedItem + branch
        std::uint16_t startRow = 0;
        std::uint16_t startColumn = 0;
        std::uint16_t height = 0;
        std::uint16_t width = 0;
        bool failed = false;
        std::uint16_t failingBranch = 0;
        std::uint16_t failureCode = 0;
        std::uint16_t failingItem = 0;
    };

    enum class Role : std::uint8_t;

    // A failed check of a block: the result code and the line it concerns
    // (-1 for none).
    struct Failure {
        std::uint16_t code = ladder::BuildResult::kBuilt;
        int line = -1;
        explicit operator bool() const { return code != ladder::BuildResult::kBuilt; }
    };

    // What the scan of a block's lines found.
    struct BlockScan {
        int nonNop = 0;
        int labelLine = -1;
        int standaloneLine = -1;
        int loads = 0;
        int standalones = 0;
        int openPushes = 0;
        int lastStackLine = -1;
    };

    // The phases of BuildBlock, in order.
    void MarkBlockStart(int first, int last, RungBlock& block);
    Failure CheckStackAfterOutputs(int first, int last) const;
    Failure ScanBlockLines(int first, int last, BlockScan& scan) const;
    Failure CheckBlockHead(int first, const BlockScan& scan) const;
    Failure MakeStandaloneBranch(int last, const BlockScan& scan);
    Failure DistributeIntoBranches(int first, int last);
    Failure CheckRungEnd(int last) const;
    Failure LayoutRung();
    void PlaceLabel(int labelLine, RungBlock& block);
    Failure FoldRung(RungBlock& block);

    std::uint16_t NewBranch();
    static int LineOrNone(std::uint16_t line);
    Role RoleAt(int line) const;
    Role RoleOf(std::uint16_t line) const;
    std::uint8_t CellsOf(std::uint16_t line) const;
    std::uint16_t BlockStart(std::uint16_t line) const;
    std::uint16_t ItemLine(std::uint16_t branch, std::uint16_t item) const;

    // The phases of LayoutBranch: one per kind of item.
    struct BranchCursor;
    void LayoutBranch(std::uint16_t branch);
    void RecordFailure(std::uint16_t branch, std::uint16_t code, std::size_t item);
    std::uint16_t LayoutJoinedBranch(BranchCursor& at, std::uint16_t joined);
    std::uint16_t PlaceSeriesContact(BranchCursor& at, std::uint16_t line, int cells);
    std::uint16_t PlaceParallelContact(BranchCursor& at, std::uint16_t line, int cells);
    std::uint16_t OpenStackLevel(BranchCursor& at);
    std::uint16_t ReturnToStackLevel(BranchCursor& at, Role role);
    std::uint16_t PlaceBranchHead(BranchCursor& at, std::uint16_t line, int cells);
    std::uint16_t PlaceOutput(BranchCursor& at, std::size_t item, std::uint16_t line, int cells);
    static std::uint16_t Grow(BranchRecord& branch, int height);
    static std::uint16_t Widen(BranchRecord& branch, int width);
    // A joined branch failed and its failure is recorded already.
    static constexpr std::uint16_t kFailureRecorded = 0xFFFF;
    std::uint16_t PlaceInGrid(std::uint8_t placement, std::uint16_t line, std::uint16_t cells,
                              std::uint16_t row, std::uint16_t column, std::uint16_t rowAbove,
                              std::uint16_t rightColumn);
    bool IsStackReadNext(std::uint16_t branch, std::size_t item) const;
    std::uint16_t FoldIntoBlock(std::uint16_t rows, std::uint16_t width, RungBlock& block);
    // The phases of FoldIntoBlock: per page, which rows go on, keeping the
    // joins below in line, opening the cut rows, copying, connectors.
    struct FoldState;
    void StartFold(FoldState& fold, int rows);
    std::uint16_t DecidePageCuts(FoldState& fold, bool& anyGoesOn);
    std::uint16_t AlignRowsBelowCuts(FoldState& fold);
    std::uint16_t AlignJoinsAboveCuts(FoldState& fold);
    bool CanCarryJoin(const FoldState& fold, int wire, int row, int join);
    void OpenRowAt(FoldState& fold, int row, int column, int by, bool wire);
    std::uint16_t OpenCutRows(FoldState& fold);
    void CopyPage(const FoldState& fold, RungBlock& block);
    void CopyOutput(int gridRow, int gridColumn, int index, std::uint8_t blockRow, RungBlock& block);
    std::uint16_t ContinueRows(FoldState& fold, RungBlock& block);
    bool IsOutputLine(std::uint16_t line) const;
    GridCell& GridAt(int row, int column);

    GridCell& Grid(std::uint16_t row, std::uint16_t column);
    std::uint16_t AddGridVertical(std::uint16_t row, std::uint16_t column);
    void ShiftRowRight(std::uint16_t row, std::uint16_t from, std::uint16_t end, std::uint16_t by);
    void ClearGrid();

    CUserPro& program_;
    const InsSys& sys_;
    // The grid's cells are made a whole row at a time when a row is first
    // reached: a rebuild of short rungs reaches a few rows, and the rows it
    // never reaches stay memory the process has not touched.
    struct FreeGrid {
        void operator()(GridCell* cells) const noexcept;
    };
    void PrepareRows(std::uint16_t rows);
    std::unique_ptr<GridCell, FreeGrid> grid_;
    std::uint16_t preparedRows_ = 0;
    std::uint16_t usedRows_ = 0;    // grid rows written since the last clear
    std::uint16_t usedColumns_ = 0; // grid columns written since the last clear
    std::vector<BranchRecord> branches_;
    std::uint16_t branchCount_ = 0;
};

} // namespace model

#pragma once
// Turns one rung of a pending edit block back into instruction lines: the
// rung's rows (continuation rows behind their connectors included) are laid
// out flat on a rung grid, checked, decomposed into a tree of series runs,
// parallel branches and output branches (rung items) and emitted in the
// load / series / parallel forms with ANB, ORB, MPS, MRD and MPP.
//
// The work areas keep the limits of the fixed layout (48 x 768 grid cells,
// 768 rung items of 768 entries, 800 lines per rung, 11 open stack pushes);
// a rung that would pass one is refused with a node error instead of
// writing beyond it.

#include "model/RungBlock.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace model {

class CUserPro;
class InsSys;
struct InsLine;

namespace ladder {

// Result of converting ladder cells into instruction lines; the texts are
// the ladder view's (CLadderModel::GetConvertErrorText).
namespace ConvertResult {
inline constexpr std::uint16_t kConverted = 0;
inline constexpr std::uint16_t kConnector = 16;     // a connector without its partner, or out of place
inline constexpr std::uint16_t kRowNotJoined = 17;  // a row that touches no vertical line
inline constexpr std::uint16_t kMainLine = 18;      // a gap on the main line, or no output at its end
inline constexpr std::uint16_t kNode = 20;          // a node that has no instruction form
inline constexpr std::uint16_t kTwice = 21;         // an element would be converted twice
inline constexpr std::uint16_t kMissing = 22;       // an element is missing from the sequence
inline constexpr std::uint16_t kLoadNesting = 32;   // an eighth open load
inline constexpr std::uint16_t kStackNesting = 37;  // a twelfth open stack push
inline constexpr std::uint16_t kOverCapacity = 128; // the program would pass its capacity
} // namespace ConvertResult

} // namespace ladder

class RungConverter {
public:
    static constexpr std::uint16_t kGridRows = ladder::kMaxRows;
    static constexpr std::uint16_t kGridColumns = 768;
    static constexpr std::uint16_t kMaxItems = 768;
    static constexpr std::uint16_t kMaxEntries = 768;
    static constexpr std::uint8_t kMaxOpenLoads = 7;
    static constexpr std::uint8_t kMaxOpenPushes = 11;

    explicit RungConverter(const CUserPro& program);
    ~RungConverter();
    RungConverter(const RungConverter&) = delete;
    RungConverter& operator=(const RungConverter&) = delete;

    // Converts rows 0..rung.rowCount - 1 of the rung into lines appended to
    // `lines` (new lines the caller owns). A ConvertResult; on an error the
    // row within the rung and the cell index (0..11) of the cell to show,
    // and `lines` is left empty.
    std::uint16_t ConvertRung(const RungBlock& rung, std::vector<std::unique_ptr<InsLine>>& lines,
                              std::uint8_t& row, std::uint8_t& cell);

private:
    struct Position {
        int row = 0;
        int column = 0;
    };
    // A failed check: the code and the grid position (or rung position, for
    // the checks done on the rung itself) it concerns.
    struct Failure {
        std::uint16_t code = ladder::ConvertResult::kConverted;
        Position at;
        explicit operator bool() const { return code != ladder::ConvertResult::kConverted; }
    };

    // Entry of a rung item: a grid cell, a child item or a stack operation.
    struct Entry {
        enum class Kind : std::uint8_t {
            kCell,
            kChild,
            kStack
        };
        Kind kind = Kind::kCell;
        std::uint16_t a = 0; // row, child index or stack operation
        std::uint16_t b = 0; // column
    };
    // One node of the decomposition.
    struct RungItem {
        std::uint8_t kind = 0;
        std::vector<Entry> entries;
        int startRow = 0;
        int startColumn = 0;
        int height = 1;
        int width = 0;
    };
    struct BranchPoint {
        int row = 0;
        int column = 0;
    };

    // The phases of ConvertRung on the rung's own rows.
    Failure CheckConnectors(const RungBlock& rung) const;
    static bool IsEmptyRow(const RungBlock& rung, int row);
    void FlattenRung(const RungBlock& rung, int gridRow, int firstRow, int gridColumn);
    // The rung row and cell index of a grid cell, as the flattening placed
    // it; for a cell no row was copied to, the row placed first on that grid
    // row, else the first row.
    Position MapGridPosition(int firstRow, Position grid) const;
    Failure CheckRungComplete(const RungBlock& rung, int firstRow) const;
    // The phases on the grid.
    int GetRowExtent(int row) const;
    Failure CheckRowsJoined() const;
    Failure CheckNothingAfterOutputs() const;
    Failure CheckMainLine() const;
    void JoinLeftRail();
    Failure GenerateRung(std::vector<std::unique_ptr<InsLine>>& lines);
    Failure FindOutputBranches();
    Failure ScanToOutput(int row, int column, bool top, bool& output, bool& contacts) const;
    Failure AssignStackOps();
    Failure BuildRungItem(std::uint16_t index, int lastColumn);
    bool FindParallelEnd(int column, int row, int lastColumn, bool root, int& end) const;
    bool FindParallelRow(int left, int right, int row, int lastColumn, bool root, int& distance) const;
    Failure CheckReferences() const;
    Failure EmitRungItem(std::uint16_t index, std::vector<std::unique_ptr<InsLine>>& lines) const;
    Failure CheckLoadNesting(const std::vector<std::unique_ptr<InsLine>>& lines) const;

    // Helpers of the decomposition.
    Failure AppendRun(std::uint16_t index, int row, int from, int to, bool endsAfterOutput, int& endColumn);
    Failure CheckRunStart(std::uint16_t index, int row) const;
    Failure AddChild(std::uint16_t parent, std::uint8_t kind, int row, int column, int lastColumn,
                     std::uint16_t& child);
    void CoverRows(std::uint16_t index, std::uint16_t child);
    static Failure Append(RungItem& item, Entry entry, int row, int column);

    LadderCell& Cell(int row, int column);
    const LadderCell& Cell(int row, int column) const;
    int ElementWidth(const LadderCell& cell) const;
    int CellCount(const LadderCell& cell) const;
    bool IsOutputCell(const LadderCell& cell) const;
    std::unique_ptr<InsLine> BlockLine(std::uint16_t classCode) const;

    const CUserPro& program_;
    const InsSys& sys_;
    std::vector<LadderCell> grid_;
    std::vector<std::uint8_t> stackMap_;
    int gridRows_ = 0;
    int gridColumns_ = 0;
    bool overflow_ = false; // the flattening ran out of grid
    // Rung row copied to each grid row and 12-column segment (-1: none).
    std::array<std::array<std::int16_t, kGridColumns / ladder::kColumns>, kGridRows> segmentRow_{};
    std::vector<BranchPoint> points_;
    std::vector<RungItem> items_;
};

} // namespace model

#pragma once
// The two clipboard blocks through which the program views exchange program
// pieces: "INSLIST_FORMAT" (instruction lines) and "LADDER_FORMAT" (a
// rectangle of ladder cells, or whole instruction lines). Little-endian
// numbers, no padding; each block names the series and controller type it
// came from, so that a paste into a project of another kind is refused.
//
// Any program may put any bytes under these format names, so a block is
// outside input: every count, length and index is checked against the
// block's length and the loaded database, and a block that does not follow
// the layout is refused (kInvalid) before any line is handed out, as is one
// with a line that lacks an operand (or its kind) its instruction takes.

#include "model/InsLine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace model {

class InsSys;
class CUserPro;
class RungBlock;

// Names under which the application registers the two formats.
inline constexpr char kLadderClipFormat[] = "LADDER_FORMAT";
inline constexpr char kInsListClipFormat[] = "INSLIST_FORMAT";

// Results of the block readers; the views turn them into messages.
namespace ClipResult {
inline constexpr std::uint8_t kPasted = 0;      // lines made
inline constexpr std::uint8_t kNoRoom = 1;      // the program's capacity would be passed
inline constexpr std::uint8_t kEndsProgram = 2; // lines made; the last one is END
inline constexpr std::uint8_t kOtherSeries = 10;
inline constexpr std::uint8_t kOtherType = 11;
inline constexpr std::uint8_t kInvalid = 20; // not a block of this layout
} // namespace ClipResult

// Kind byte of a "LADDER_FORMAT" block.
namespace LadderClipKind {
inline constexpr std::uint8_t kCells = 1;
inline constexpr std::uint8_t kLines = 2;
} // namespace LadderClipKind

// One cell of a pasted rectangle: element cells (kinds 4 and 5) bring a new
// line; connectors (kinds 7 to 10) their number.
struct ClipCell {
    std::uint8_t kind = 0;
    std::uint8_t connector = 0;
    std::unique_ptr<InsLine> line;
};

// A pasted rectangle of cells, row by row.
struct ClipCells {
    std::uint8_t rows = 0;
    std::uint8_t columns = 0;
    std::uint8_t outputFlag = 0; // the last column holds an output element or a connector
    std::vector<ClipCell> cells;
};

class ClipCodec {
public:
    static constexpr std::size_t kInsListHeadBytes = 8;
    static constexpr std::size_t kLadderLinesHeadBytes = 9;
    static constexpr std::size_t kLadderCellsHeadBytes = 8;
    static constexpr std::size_t kLadderKindOffset = 4;
    // A record with every text empty.
    static constexpr std::size_t kEmptyRecordBytes = 218;

    ClipCodec(const InsSys& sys, const CUserPro& program);

    // --- writing ---------------------------------------------------------------
    // Sizes of the blocks for lines first..first + count - 1 of the program
    // or a rectangle of one ladder block (rows and columns inclusive,
    // column 0 the label column).
    std::size_t GetInsListClipSize(std::uint16_t count, std::uint16_t first) const;
    std::size_t GetLadderInsClipSize(std::uint16_t count, std::uint16_t first) const;
    std::size_t GetLadderCellClipSize(const RungBlock& block, std::uint8_t firstRow, std::uint8_t lastRow,
                                      std::uint8_t firstColumn, std::uint8_t lastColumn) const;
    // The blocks themselves. Lines and rows outside the program or the block
    // are programming errors (std::out_of_range).
    std::vector<std::uint8_t> WriteInsListClip(std::uint16_t count, std::uint16_t first) const;
    std::vector<std::uint8_t> WriteLadderInsClip(std::uint16_t count, std::uint16_t first) const;
    std::vector<std::uint8_t> WriteLadderCellClip(const RungBlock& block, std::uint8_t firstRow,
                                                  std::uint8_t lastRow, std::uint8_t firstColumn,
                                                  std::uint8_t lastColumn) const;
    // Appends one instruction record.
    void WriteClipInstruction(const InsLine& line, std::vector<std::uint8_t>& out) const;

    // --- reading ---------------------------------------------------------------
    // An "INSLIST_FORMAT" block: kOtherSeries, kOtherType, kNoRoom or
    // kInvalid with no lines made; else the lines and kEndsProgram when the
    // last one is END, kPasted otherwise.
    std::uint8_t ReadInsListClip(std::span<const std::uint8_t> block,
                                 std::vector<std::unique_ptr<InsLine>>& lines) const;
    // The lines of a "LADDER_FORMAT" block of kind 2 (its head not
    // compared; the ladder view does that first): kNoRoom, kInvalid,
    // kEndsProgram or kPasted as above.
    std::uint8_t ReadLadderInsClip(std::span<const std::uint8_t> block,
                                   std::vector<std::unique_ptr<InsLine>>& lines) const;
    // The cells of a "LADDER_FORMAT" block of kind 1: kPasted or kInvalid
    // (cells untouched). A rectangle is refused when a continuation cell
    // does not follow its element in its row, an element is followed by
    // more or fewer continuation cells than it spans, or an element's line
    // has no ladder form.
    std::uint8_t ReadLadderCellClip(std::span<const std::uint8_t> block, ClipCells& cells) const;

    // Series code and controller type a block names (false when it is too
    // short to name them).
    static bool ReadHead(std::span<const std::uint8_t> block, std::uint16_t& series, std::uint16_t& plcType);

private:
    std::size_t RecordSize(const InsLine& line) const;
    std::size_t LinesSize(std::uint16_t count, std::uint16_t first) const;
    void WriteLines(std::uint16_t count, std::uint16_t first, std::vector<std::uint8_t>& out) const;
    std::uint8_t ReadLines(std::span<const std::uint8_t> block, std::size_t stepsAt,
                           std::vector<std::unique_ptr<InsLine>>& lines) const;
    bool OutputCell(std::uint8_t kind, const InsLine* line) const;
    bool CellsShaped(const ClipCells& read) const;

    const InsSys& sys_;
    const CUserPro& program_;
};

} // namespace model

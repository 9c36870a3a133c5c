#pragma once
// Paints the ladder view's back buffer from the view state and the project's
// model: the background of unconverted blocks, the power rails, the
// selection, each display block's comment line and rows (label column, the
// twelve cells with their symbols, device texts, machine names, comments,
// monitored values, rows of blocks in error) and the cursor outline. Every
// cell is drawn from its own data, every time; comments are drawn one
// character at a time at a fixed pitch so that no text is measured.

#include "model/CommentTable.h"
#include "model/InsSys.h"
#include "model/LadderModel.h"
#include "model/MonitorEngine.h"
#include "model/UserPro.h"
#include "workbench/LadderCanvas.h"
#include "workbench/LadderViewState.h"
#include "workbench/LadixSettings.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace workbench {

// The seven display colours (0x00BBGGRR).
struct LadderColours {
    std::int32_t textNormal = 0;
    std::int32_t textWatch = 0;
    std::int32_t cursor = 0;
    std::int32_t background = 0;
    std::int32_t notConverted = 0;
    std::int32_t error = 0;
    std::int32_t remark = 0;

    static LadderColours FromSettings(const LadixSettings& settings);
    // Lines and texts on a cursor-coloured fill.
    std::int32_t Inverse() const { return ~(textNormal | cursor) & 0xFFFFFF; }
    std::int32_t RemarkInverse() const { return ~(remark | cursor) & 0xFFFFFF; }
};

// What the painter reads besides the view state.
struct LadderPaintSource {
    const model::CLadderModel& ladder;
    const model::InsSys& sys;
    const model::CUserPro& program;
    const model::CCommentTable& comments;
    const model::MonitorEngine* monitor = nullptr; // values are shown only with one
    bool converted = true;
    std::uint8_t deviceCommentRows = 3;
    std::uint8_t outputCommentRows = 4;
    LadderColours colours;
};

class LadderPainter {
public:
    // One character of a wrapped comment, in fixed-pitch columns.
    struct WrappedGlyph {
        std::string text;
        int column = 0;
        int line = 0;
    };

    LadderPainter(const LadderViewState& state, const LadderPaintSource& source, LadderCanvas& canvas);

    // The whole back buffer of the given size.
    void PaintBackBuffer(int width, int height);

    void PaintBlockRows(const model::RungBlock& block, int commentLines, int firstRow);
    void PaintCell(int displayRow, int column, int commentLines, const model::LadderCell& cell);
    void PaintLabelCell(int displayRow, int commentLines, std::uint16_t startStep, bool firstRow,
                        const model::LadderCell& cell);
    void PaintErrorRow(int displayRow, int commentLines);
    void DrawBlockComment(std::uint16_t block, const std::string& text, int rows, int commentLines);
    void DrawWrappedText(int left, int top, int lineHeight, int maxLines, std::string_view text,
                         std::int32_t colour);

    // --- texts ------------------------------------------------------------------
    // The step number of a block's first row; none for the head block.
    static std::string StepText(std::uint16_t startStep);
    static std::string ConnectorText(std::uint8_t connector);
    // The characters of a comment in lines of ten columns: a double-byte
    // character never straddles two lines, and nothing past maxLines.
    static std::vector<WrappedGlyph> WrapText(std::string_view gbk, int maxLines);
    // A comparison box shows its mnemonic without the prefix its contact
    // form has in common with the plain contacts.
    static std::string BoxMnemonic(const model::InsSys& sys, std::uint16_t insIndex);
    // The text of a monitored operand from the values read for it: element
    // unit and operand width as the database gives them, the real-number
    // flag and the monitor's radix. Empty when there is nothing to show.
    static std::string MonitorValueText(std::span<const std::int32_t> values, std::uint8_t elemWidth,
                                        std::uint8_t operandWidth, bool real, std::uint8_t radix,
                                        const model::MonitorEngine& monitor);
    // Values read per operand: operand unit over element unit, at least one.
    static int MonitorValueCount(std::uint8_t elemWidth, std::uint8_t operandWidth, bool real);

    // The text shown for operand `operand` of a line (a machine name in
    // place of it when names replace device texts); side by side, the
    // machine name is drawn in the given rectangle.
    std::string GetOperandText(int left, int top, int right, int bottom, int cellLeft, bool selected,
                               bool centred, int operand, const model::InsLine& line);

private:
    bool Flag(int flag) const { return source_.comments.GetDisplayFlag(flag) != 0; }
    bool MachineLine() const { return Flag(0) && !Flag(1); }
    std::int32_t LineColour(bool selected) const
    {
        return selected ? source_.colours.Inverse() : source_.colours.textNormal;
    }
    void PaintNotConverted();
    void PaintSelection();
    void PaintBlocks();
    void PaintCursor();
    void PaintVerticalMark(int displayRow, int column, int commentLines, std::int32_t colour);
    void RepaintMarkAbove(int displayRow, int column, int commentLines);
    void PaintConnector(const LadderCellBox& b, const model::LadderCell& cell, std::int32_t colour);
    void PaintContact(const LadderCellBox& b, int displayRow, int column, int commentLines,
                      const model::InsLine& line, std::uint8_t elemKind, bool selected);
    void PaintCoilOrBox(const LadderCellBox& b, int displayRow, int column, int commentLines,
                        const model::InsLine& line, std::uint8_t elemKind, bool selected);
    // Monitored operand values of a coil or box; true when the coil is on.
    bool PaintMonitorValues(const LadderCellBox& b, int column, const model::InsLine& line, bool selected);
    bool ReadValues(std::uint16_t elem, std::int32_t number, std::span<std::int32_t> out) const;
    void DrawDeviceComments(int displayRow, int commentLines, int baseColumn, bool selected,
                            const model::InsLine& line);
    void DrawOutputComment(int displayRow, int commentLines, const model::InsLine& line);
    int CommentLinesAbove(int displayRow) const;

    const LadderViewState& state_;
    const LadderPaintSource& source_;
    LadderCanvas& canvas_;
    const LadderGeometry& g_;
    // Reused between cells so that painting allocates nothing per cell.
    std::vector<model::CCommentTable::Device> devices_;
    std::vector<std::uint8_t> offsets_;
};

} // namespace workbench

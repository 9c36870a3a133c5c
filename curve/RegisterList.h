#pragma once
// The register list ("数据列表") of one display: every register of the block
// in rows of ten, as 16-bit values or as 32-bit pairs, decimal or
// hexadecimal, white on black where the register is kept out of the curves.
// A confirmed double-click takes a register (or a pair) out of every curve
// that uses it, or puts it back.

#include "curve/CurveDisplay.h"
#include "curve/RangeSlider.h"

#include <optional>
#include <string>

namespace curve {

class RegisterList {
public:
    static constexpr int kHeaderColumnWidth = 44;
    static constexpr Rgb kKeptBackground{255, 255, 255};
    static constexpr Rgb kKeptText{0, 0, 0};
    static constexpr Rgb kExcludedBackground{0, 0, 0};
    static constexpr Rgb kExcludedText{255, 255, 255};

    struct Cell {
        bool filled = false; // an empty cell keeps the grid's own colours
        std::string text;
        Rgb background;
        Rgb foreground;
    };

    // The choices start from the file's flags.
    explicit RegisterList(CurveDisplay& display);

    void SetRadix(std::uint8_t radix) { radix_ = radix; }
    void SetWidth(std::uint8_t width) { width_ = width; }
    std::uint8_t Radix() const { return radix_; }
    std::uint8_t Width() const { return width_; }

    // Row 0 and column 0 are the headers.
    int RowCount() const;
    int ColumnCount() const;
    int ColumnWidth(int column) const;
    std::string HeaderText(int row, int column) const;
    Cell CellAt(int row, int column) const;

    // The question a double-click on the cell asks, none on a header or an
    // empty cell.
    std::optional<std::string> ToggleQuestion(int row, int column) const;
    // Applies a confirmed toggle. True when the display must refresh at once
    // (a pair in the 32-bit layout); a single register shows when the list
    // closes.
    bool Toggle(int row, int column);

private:
    // Offset from the first register of the cell's register or pair; none
    // for headers and empty cells.
    std::optional<int> Offset(int row, int column) const;
    bool InCurve(int offset) const;

    CurveDisplay& display_;
    int n_ = 0;
    std::uint8_t radix_ = radix::kDecimal;
    std::uint8_t width_ = width::k16;
};

} // namespace curve

/*
 * Maps the cells of a grid to the registers of one display's block. Text, colours, question and
 * toggle all go through Offset(), which turns a row and column into a register offset or nothing,
 * so they agree on which cells are empty. Values and in-curve marks stay in the CurveDisplay, held
 * by reference, so it must outlive the list; only the register count, radix and width are kept
 * here.
 */
#include "curve/RegisterList.h"

#include "curve/GrafelText.h"
#include "curve/TextFormat.h"

#include <cstdint>

namespace curve {

RegisterList::RegisterList(CurveDisplay& display)
    : display_(display), n_(display.RegisterCount()),
      radix_(display.FileHex() ? radix::kHex : radix::kDecimal),
      width_(display.File32() ? width::k32 : width::k16)
{}

int RegisterList::RowCount() const
{
    // The header row plus the rows of ten rounded up: 20 registers give 3 rows, 25 give 4, none
    // gives the header alone.
    return n_ % 10 == 0 ? n_ / 10 + 1 : n_ / 10 + 2;
}

int RegisterList::ColumnCount() const
{
    return width_ == width::k32 ? 6 : 11;
}

int RegisterList::ColumnWidth(int column) const
{
    if (column == 0) {
        return kHeaderColumnWidth;
    }
    return width_ == width::k32 ? 100 : 50;
}

std::string RegisterList::HeaderText(int row, int column) const
{
    if (row == 0 && column > 0) {
        return FormatText("+%d", width_ == width::k32 ? 2 * (column - 1) : column - 1);
    }
    if (column == 0 && row > 0) {
        return FormatText("D%d", display_.FirstRegister() + 10 * (row - 1));
    }
    return {};
}

std::optional<int> RegisterList::Offset(int row, int column) const
{
    if (row < 1 || column < 1 || row >= RowCount() || column >= ColumnCount()) {
        return std::nullopt;
    }
    if (width_ == width::k32) {
        const int o = 10 * (row - 1) + 2 * (column - 1);
        // A pair needs both its registers: with 25 of them, row 3 column 3 gives 24, and 26 > 25
        // leaves the cell empty, though the 16-bit layout shows that register.
        return o + 2 > n_ ? std::nullopt : std::optional<int>(o);
    }
    const int o = 10 * (row - 1) + column - 1;
    return o >= n_ ? std::nullopt : std::optional<int>(o);
}

bool RegisterList::InCurve(int offset) const
{
    const auto reg = static_cast<std::size_t>(display_.FirstRegister() + offset);
    if (width_ == width::k32) {
        // A pair counts as kept only when both halves are.
        return display_.Registers().inCurve.at(reg) != 0 && display_.Registers().inCurve.at(reg + 1) != 0;
    }
    return display_.Registers().inCurve.at(reg) != 0;
}

RegisterList::Cell RegisterList::CellAt(int row, int column) const
{
    Cell cell;
    const std::optional<int> o = Offset(row, column);
    if (!o) {
        return cell;
    }
    const auto reg = static_cast<std::size_t>(display_.FirstRegister() + *o);
    const bool hex = radix_ == radix::kHex;
    if (width_ == width::k32) {
        // The lower register is the low word: 1 and 2 give 1 + 65536 * 2 = 131073. The sum is
        // unsigned; only decimal text reads it as signed.
        const std::uint32_t v =
            display_.Registers().value.at(reg) + 65536u * display_.Registers().value.at(reg + 1);
        cell.text = hex ? FormatText("%.8X", v) : FormatText("%d", static_cast<std::int32_t>(v));
    } else {
        const std::uint16_t v = display_.Registers().value.at(reg);
        cell.text = hex ? FormatText("%.4X", static_cast<unsigned>(v))
                        : FormatText("%d", static_cast<int>(static_cast<std::int16_t>(v)));
    }
    cell.filled = true;
    const bool kept = InCurve(*o);
    cell.background = kept ? kKeptBackground : kExcludedBackground;
    cell.foreground = kept ? kKeptText : kExcludedText;
    return cell;
}

std::optional<std::string> RegisterList::ToggleQuestion(int row, int column) const
{
    const std::optional<int> o = Offset(row, column);
    if (!o) {
        return std::nullopt;
    }
    return std::string(InCurve(*o) ? text::kAskExclude : text::kAskInclude);
}

bool RegisterList::Toggle(int row, int column)
{
    const std::optional<int> o = Offset(row, column);
    if (!o) {
        return false;
    }
    const auto reg = static_cast<std::size_t>(display_.FirstRegister() + *o);
    // Taken from the pair as a whole, so a pair with one half out is put back entirely.
    const bool in = !InCurve(*o);
    display_.SetInCurve(reg, in);
    if (width_ == width::k32) {
        display_.SetInCurve(reg + 1, in);
        return true;
    }
    return false;
}

} // namespace curve

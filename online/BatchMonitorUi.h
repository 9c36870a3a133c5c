#pragma once
// What the batch monitor view's editor uses of its window. The wx form
// implements it over a virtual grid; tests script it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace online {

class BatchMonitorUi {
public:
    virtual ~BatchMonitorUi() = default;

    // Caption "Ladix", information icon; GBK.
    virtual void ShowInfo(const std::string& text) = 0;
    // The columns or the number of rows changed: rebuild the grid's shape.
    virtual void ColumnsChanged() = 0;
    // Cell texts changed: repaint.
    virtual void ShowCells() = 0;
    // The grid takes the keyboard, so that its scroll keys work at once.
    virtual void FocusGrid() = 0;
    // Whole data rows the grid shows now (at least 1), asked when a row is
    // centred: the grid's height is known only once the view is laid out.
    virtual std::size_t PageRows() const = 0;
    // Scroll so that data row `row` (0-based) is the first in view.
    virtual void ScrollToRow(std::size_t row) = 0;
    // Select data row `row` across all columns.
    virtual void SelectRow(std::size_t row) = 0;
    // The device name changed: write it into the edit.
    virtual void ShowName() = 0;
    // The name edit gets the focus with its whole text selected.
    virtual void FocusName() = 0;
    // The device value dialog (elem kNone: none chosen).
    virtual void OpenDeviceValue(std::uint16_t elem, std::uint16_t number) = 0;
};

} // namespace online

/*
 * Serves cell and header texts straight from the editor, converted from GBK, and keeps only its
 * own row and column counts, which Reshape brings in line with the editor's.
 */
#include "online/gui/BatchGridTable.h"

#include "platform/wx/WxText.h"

namespace online {

wxString BatchGridTable::GetValue(int row, int col)
{
    return platform::GbkToWx(editor_.Cell(static_cast<std::size_t>(row), static_cast<std::size_t>(col)));
}

wxString BatchGridTable::GetColLabelValue(int col)
{
    const auto columns = editor_.Columns();
    // The editor may already have fewer columns than the grid still counts; such a column gets an
    // empty header.
    return col >= 0 && static_cast<std::size_t>(col) < columns.size()
               ? platform::GbkToWx(columns[static_cast<std::size_t>(col)].header)
               : wxString();
}

void BatchGridTable::Reshape()
{
    const int rows = static_cast<int>(editor_.DataRowCount());
    const int cols = static_cast<int>(editor_.Columns().size());
    wxGrid* grid = GetView();
    if (grid == nullptr) {
        // With no grid attached, the counts alone suffice: SetTable reads them later.
        rows_ = rows;
        cols_ = cols;
        return;
    }
    if (cols < cols_) {
        // Going from 10 columns to 4 deletes 6, starting at position 4.
        wxGridTableMessage m(this, wxGRIDTABLE_NOTIFY_COLS_DELETED, cols, cols_ - cols);
        cols_ = cols;
        grid->ProcessTableMessage(m);
    } else if (cols > cols_) {
        const int added = cols - cols_;
        cols_ = cols;
        wxGridTableMessage m(this, wxGRIDTABLE_NOTIFY_COLS_APPENDED, added);
        grid->ProcessTableMessage(m);
    }
    if (rows < rows_) {
        wxGridTableMessage m(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, rows, rows_ - rows);
        // Set before the message, so a grid asking back meanwhile gets the new count.
        rows_ = rows;
        grid->ProcessTableMessage(m);
    } else if (rows > rows_) {
        // Taken before rows_ is overwritten, or the difference would be 0.
        const int added = rows - rows_;
        rows_ = rows;
        wxGridTableMessage m(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, added);
        grid->ProcessTableMessage(m);
    }
}

} // namespace online

#pragma once
// The batch grid's virtual table: every text comes from the editor when the
// grid paints it, so an 8000-row range costs nothing until shown.

#include "online/BatchMonitorEditor.h"

#include <wx/grid.h>

namespace online {

class BatchGridTable final : public wxGridTableBase {
public:
    explicit BatchGridTable(const BatchMonitorEditor& editor) : editor_(editor) {}

    int GetNumberRows() override { return rows_; }
    int GetNumberCols() override { return cols_; }
    wxString GetValue(int row, int col) override;
    void SetValue(int, int, const wxString&) override {}
    bool IsEmptyCell(int row, int col) override { return GetValue(row, col).empty(); }
    wxString GetColLabelValue(int col) override;
    // Makes the table's shape the editor's and tells the grid.
    void Reshape();

private:
    const BatchMonitorEditor& editor_;
    int rows_ = 0;
    int cols_ = 0;
};

} // namespace online

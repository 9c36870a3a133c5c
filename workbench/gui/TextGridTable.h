#pragma once
// A virtual wxGrid table over one of the headless lists (comment list,
// comment tables, usage list, check list): the grid asks for the cells it
// shows and nothing is copied, so a list of thousands of rows opens at once.
// The list's row 0 is its header, shown as the grid's column labels; grid
// row r is the list's row r + 1. Texts are GBK in the lists and converted
// here, at the edge.

#include <functional>
#include <string>
#include <vector>

#include <wx/grid.h>

namespace workbench::gui {

class TextGridTable : public wxGridTableBase {
public:
    struct Source {
        std::function<int()> rowCount; // the list's rows, header included
        std::function<std::string(int row, int column)> text;
        std::function<bool(int row, int column)> readOnly; // grey and not editable
        // The end of an in-place edit; null for a list nobody edits.
        std::function<void(int row, int column, const std::string& text)> edit;
    };

    TextGridTable(int columns, Source source, bool allGrey);
    ~TextGridTable() override;

    // Tells the grid that rows came or went and every cell may have changed.
    void Refresh();

    int GetNumberRows() override;
    int GetNumberCols() override { return columns_; }
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    bool IsEmptyCell(int row, int col) override;
    wxString GetColLabelValue(int col) override;
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

private:
    int columns_;
    Source source_;
    bool allGrey_;
    wxGridCellAttr* grey_;
    wxGridCellAttr* white_;
};

} // namespace workbench::gui

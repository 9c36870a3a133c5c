/*
 * Answers a wxGrid's questions about its cells by calling the functions of a Source, adding one to
 * each grid row to pass the header. Refresh compares the row count the grid knows with the list's
 * present one and reports the difference before it repaints. Two attribute objects, one grey and
 * one white, are shared by all the cells.
 */
#include "workbench/gui/TextGridTable.h"

#include "platform/wx/WxSelectionRenderer.h"
#include "platform/wx/WxText.h"

namespace workbench::gui {

namespace {
// The colours of read-only and editable cells.
const wxColour kGrey(0xC0, 0xC0, 0xC0);
const wxColour kWhite(0xFF, 0xFF, 0xFF);
} // namespace

TextGridTable::TextGridTable(int columns, Source source, bool allGrey)
    : columns_(columns), source_(std::move(source)), allGrey_(allGrey), grey_(new wxGridCellAttr),
      white_(new wxGridCellAttr)
{
    grey_->SetBackgroundColour(kGrey);
    grey_->SetTextColour(*wxBLACK);
    grey_->SetReadOnly(true);
    white_->SetBackgroundColour(kWhite);
    white_->SetTextColour(*wxBLACK);
    // Without an edit function the white cells are read-only too, so no editor opens whose text
    // SetValue would drop.
    white_->SetReadOnly(source_.edit == nullptr);
    grey_->SetRenderer(new platform::WxSelectionRenderer);
    white_->SetRenderer(new platform::WxSelectionRenderer);
}

TextGridTable::~TextGridTable()
{
    grey_->DecRef();
    white_->DecRef();
}

void TextGridTable::Refresh()
{
    wxGrid* grid = GetView();
    if (grid == nullptr)
        return;
    const int rows = GetNumberRows();
    const int shown = grid->GetNumberRows();
    if (rows > shown) {
        wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows - shown);
        grid->ProcessTableMessage(message);
    } else if (rows < shown) {
        // Rows go from the end: with 10 shown and 7 left, 3 are deleted from position 7.
        wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, rows, shown - rows);
        grid->ProcessTableMessage(message);
    }
    grid->ForceRefresh();
}

int TextGridTable::GetNumberRows()
{
    // An empty list without even a header would give -1 here; the grid gets 0.
    return std::max(source_.rowCount() - 1, 0);
}

wxString TextGridTable::GetValue(int row, int col)
{
    return platform::GbkToWx(source_.text(row + 1, col));
}

void TextGridTable::SetValue(int row, int col, const wxString& value)
{
    if (source_.edit)
        source_.edit(row + 1, col, platform::WxToGbk(value));
}

bool TextGridTable::IsEmptyCell(int row, int col)
{
    return source_.text(row + 1, col).empty();
}

wxString TextGridTable::GetColLabelValue(int col)
{
    return platform::GbkToWx(source_.text(0, col));
}

wxGridCellAttr* TextGridTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind)
{
    const bool grey = allGrey_ || (source_.readOnly && source_.readOnly(row + 1, col));
    wxGridCellAttr* attr = grey ? grey_ : white_;
    // The grid releases each attribute it is given, so every call hands out one more reference and
    // the table keeps its own.
    attr->IncRef();
    return attr;
}

} // namespace workbench::gui

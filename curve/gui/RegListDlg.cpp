/*
 * Shows a RegisterList in a wxGrid and passes the user's choices back to it. The list decides
 * layout, texts, colours and what a toggle does; the dialog only copies its answers into the grid.
 * FillGrid lays out rows, columns and headers, and FillValues then fills the cells, so a change of
 * layout needs both in that order. The list counts its header row and column as 0, while wxGrid
 * counts data cells from 0 and keeps headers as labels, so indices shift by one between them.
 */
#include "curve/gui/RegListDlg.h"

#include "curve/GrafelText.h"
#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxRowChoice.h"
#include "platform/wx/WxSelectionRenderer.h"
#include "platform/wx/WxText.h"

#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace curve {

using platform::GbkToWx;

namespace {

// The grid's font is 12 pixels high; rows are 4 pixels higher.
constexpr int kFontPixels = 12;
// 12 + 4 = 16 pixels, used for the data rows and the column header alike.
constexpr int kRowHeight = kFontPixels + 4;

wxColour Colour(Rgb c)
{
    return wxColour(c.r, c.g, c.b);
}

} // namespace

// The prompt is kept by reference and must outlive the dialog. The radio buttons are set from the
// list before their handlers are bound, and the grid is filled last, once the list and all
// controls are ready.
CRegListDlg::CRegListDlg(wxWindow* parent, CurveDisplay& display, Prompt& prompt,
                         std::function<void()> pairChanged)
    : wxDialog(parent, wxID_ANY, GbkToWx(text::kListCaption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      list_(display), prompt_(prompt), pairChanged_(std::move(pairChanged))
{
    grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, ConvertDialogToPixels(wxSize(380, 220)));
    // Cells are never selected, whatever the clicks and keys; a double click
    // is the list's one action.
    grid->CreateGrid(0, 0, wxGrid::wxGridSelectNone);
    // Not even from the corner, where the grid's own click chooses every
    // cell whatever the mode above says.
    grid->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, [](wxGridEvent& e) {
        // A click on the corner reports -1 for both row and column; leaving it unskipped keeps it
        // from the grid's own handler. Clicks on a row or column label pass through.
        if (e.GetRow() >= 0 || e.GetCol() >= 0)
            e.Skip();
    });
    platform::UseSelectionRenderer(*grid);
    platform::TabLeavesGrid(*grid);
    decimal = new wxRadioButton(this, wxID_ANY, GbkToWx(text::kDecimal), wxDefaultPosition, wxDefaultSize,
                                wxRB_GROUP);
    hex = new wxRadioButton(this, wxID_ANY, GbkToWx(text::kHexadecimal));
    bits16 = new wxRadioButton(this, wxID_ANY, GbkToWx(text::kBits16), wxDefaultPosition, wxDefaultSize,
                               wxRB_GROUP);
    bits32 = new wxRadioButton(this, wxID_ANY, GbkToWx(text::kBits32));
    auto* choices = new wxBoxSizer(wxHORIZONTAL);
    choices->Add(new wxStaticText(this, wxID_ANY, GbkToWx(text::kRadixLabel)), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    choices->Add(decimal, 0, wxRIGHT, 4);
    choices->Add(hex, 0, wxRIGHT, 16);
    choices->Add(new wxStaticText(this, wxID_ANY, GbkToWx(text::kWidthLabel)), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    choices->Add(bits16, 0, wxRIGHT, 4);
    choices->Add(bits32);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 6);
    top->Add(choices, 0, wxALL, 6);
    SetSizerAndFit(top);

    (list_.Radix() == radix::kHex ? hex : decimal)->SetValue(true);
    (list_.Width() == width::k32 ? bits32 : bits16)->SetValue(true);
    // The radix changes only how values are written, so the cells are refilled and the layout
    // stays.
    decimal->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        list_.SetRadix(radix::kDecimal);
        FillValues();
    });
    hex->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        list_.SetRadix(radix::kHex);
        FillValues();
    });
    // The width changes the rows, columns and headers the list reports, so the grid is laid out
    // anew before its cells are filled.
    bits16->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        list_.SetWidth(width::k16);
        FillGrid();
        FillValues();
    });
    bits32->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        list_.SetWidth(width::k32);
        FillGrid();
        FillValues();
    });
    // The list has no buttons: Escape closes it as the close box does.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE) {
            Close();
            return;
        }
        e.Skip();
    });
    // The grid's cell (0, 0) is the list's cell (1, 1).
    grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK,
               [this](wxGridEvent& e) { DoubleClick(e.GetRow() + 1, e.GetCol() + 1); });

    FillGrid();
    FillValues();
    Centre();
}

// Rebuilds the grid's shape from the list's current layout and leaves the cells empty for
// FillValues. It runs at the start and after each change of width; freezing hides the steps in
// between.
void CRegListDlg::FillGrid()
{
    grid->Freeze();
    grid->SetDefaultCellFont(wxFont(wxFontInfo(wxSize(0, kFontPixels)).FaceName(GbkToWx(text::kGridFont))));
    grid->SetLabelFont(grid->GetDefaultCellFont());
    grid->EnableEditing(false);
    grid->DisableDragGridSize();
    grid->DisableDragRowSize();
    grid->DisableDragColSize();
    grid->DisableDragColMove();
    platform::HideCursorFrame(*grid);
    grid->SetDefaultCellFitMode(wxGridFitMode::Ellipsize());
    grid->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    // The grid's labels are the header row and column.
    const int rows = list_.RowCount() - 1;
    // A list of 11 rows and 9 columns, headers included, gives a grid of 10 by 8 cells.
    const int columns = list_.ColumnCount() - 1;
    // The old rows and columns are removed first, because the appended ones would otherwise add to
    // them. The checks skip the calls on the first run, when the grid is still empty.
    if (grid->GetNumberRows() > 0) {
        grid->DeleteRows(0, grid->GetNumberRows());
    }
    if (grid->GetNumberCols() > 0) {
        grid->DeleteCols(0, grid->GetNumberCols());
    }
    grid->AppendRows(rows);
    grid->AppendCols(columns);
    // The list's column 0 is the row header, so its width goes to the row labels.
    grid->SetRowLabelSize(list_.ColumnWidth(0));
    grid->SetColLabelSize(kRowHeight);
    // The second argument applies the height to the rows just appended as well as to later ones.
    grid->SetDefaultRowSize(kRowHeight, true);
    for (int c = 1; c <= columns; ++c) {
        grid->SetColSize(c - 1, list_.ColumnWidth(c));
        grid->SetColLabelValue(c - 1, GbkToWx(list_.HeaderText(0, c)));
    }
    for (int r = 1; r <= rows; ++r) {
        grid->SetRowLabelValue(r - 1, GbkToWx(list_.HeaderText(r, 0)));
    }
    grid->Thaw();
}

// Takes the list's indices, both from 1 up: a header index of 0 would become -1 in the grid.
void CRegListDlg::ShowCell(int row, int column)
{
    const RegisterList::Cell cell = list_.CellAt(row, column);
    grid->SetCellValue(row - 1, column - 1, GbkToWx(cell.text));
    if (cell.filled) {
        grid->SetCellBackgroundColour(row - 1, column - 1, Colour(cell.background));
        grid->SetCellTextColour(row - 1, column - 1, Colour(cell.foreground));
    } else {
        // Cell colours persist in the grid, so an unfilled cell is set back to the defaults
        // explicitly; otherwise it would keep the colours of an earlier state.
        grid->SetCellBackgroundColour(row - 1, column - 1, grid->GetDefaultCellBackgroundColour());
        grid->SetCellTextColour(row - 1, column - 1, grid->GetDefaultCellTextColour());
    }
}

// Reads every data cell from the list again, keeping the grid's shape. It relies on FillGrid
// having sized the grid for the list's current layout.
void CRegListDlg::FillValues()
{
    grid->Freeze();
    for (int r = 1; r < list_.RowCount(); ++r) {
        for (int c = 1; c < list_.ColumnCount(); ++c) {
            ShowCell(r, c);
        }
    }
    grid->Thaw();
    // Setting a cell's colour does not repaint it in wxGrid, so the whole grid is redrawn once at
    // the end.
    grid->ForceRefresh();
}

// Nothing changes unless the list has a question for this cell and the user answers yes. Toggle
// then changes the list, and its result tells whether a pair was switched.
void CRegListDlg::DoubleClick(int row, int column)
{
    const std::optional<std::string> question = list_.ToggleQuestion(row, column);
    if (!question || !prompt_.Ask(*question)) {
        return;
    }
    const bool pair = list_.Toggle(row, column);
    ShowCell(row, column);
    grid->ForceRefresh();
    // The callback may be empty. It runs after the cell shows its new state, and a single
    // register's toggle does not call it.
    if (pair && pairChanged_) {
        pairChanged_();
    }
}

} // namespace curve

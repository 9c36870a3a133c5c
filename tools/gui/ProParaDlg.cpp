/*
 * Builds a modal dialog of three tabs over the document. The first offers the current and the
 * default program capacity for choosing and shows two texts about the instruction system; the
 * other two are read-only grids of its devices and instructions, filled once while the dialog is
 * built. The choices stay in the controls until OK is pressed. OnOk then hands both list positions
 * to ProjectParameters, and only an accepted result goes on to the modified flag, the caller's
 * save callback, the undo buffer and the end of the dialog.
 */
#include "tools/gui/ProParaDlg.h"

#include "tools/ProjectParameters.h"
#include "tools/ToolTexts.h"

#include "model/LadixDoc.h"
#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxScrollBars.h"
#include "platform/wx/WxSelectionRenderer.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace tools::gui {

namespace {

namespace para = texts::para;

const wxColour kGrey(192, 192, 192);

// Enter and Escape do nothing inside a page and do not end the dialog.
void SwallowEnterAndEscape(wxWindow* page)
{
    // The hook sees a key on its way up from the focused control. A key that is not skipped ends
    // here, so the dialog never gets to turn it into OK or Cancel; all others are skipped and work
    // as usual.
    page->Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_RETURN && event.GetKeyCode() != WXK_NUMPAD_ENTER &&
            event.GetKeyCode() != WXK_ESCAPE)
            event.Skip();
    });
}

} // namespace

CProParaDlg::CProParaDlg(wxWindow* parent, model::CLadixDoc& doc, std::uint16_t defaultCapacity,
                         SaveDefault saveDefault)
    : wxDialog(parent, 322, platform::GbkToWx(para::kTitle)), doc_(doc), defaultCapacity_(defaultCapacity),
      saveDefault_(std::move(saveDefault))
{
    // The cell lambdas below hold this by reference, which is enough because MakeGrid calls them
    // only before it returns.
    const model::InsSys& sys = doc.GetInsSys();
    // Made first, since every page, the one from MakeCapacityPage included, takes the notebook as
    // its parent.
    tabs_ = new wxNotebook(this, kTabId, wxDefaultPosition, wxSize(460, 360));
    tabs_->AddPage(MakeCapacityPage(), platform::GbkToWx(para::kTabCapacity), true);

    auto* devicePage = new wxPanel(tabs_);
    devices_ =
        MakeGrid(devicePage, ProjectParameters::DeviceRows(sys), 3,
                 [&sys](int row, int column) { return ProjectParameters::DeviceCell(sys, row, column); },
                 {64, 64, 10});
    tabs_->AddPage(devicePage, platform::GbkToWx(para::kTabDevices));

    auto* insPage = new wxPanel(tabs_);
    instructions_ =
        MakeGrid(insPage, ProjectParameters::InstructionRows(sys), 4,
                 [&sys](int row, int column) { return ProjectParameters::InstructionCell(sys, row, column); },
                 {64, 64, 70, 10});
    tabs_->AddPage(insPage, platform::GbkToWx(para::kTabInstructions));
    for (std::size_t i = 0; i < tabs_->GetPageCount(); ++i)
        SwallowEnterAndEscape(tabs_->GetPage(i));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(para::kOk));
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, platform::GbkToWx(para::kCancel)));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(tabs_, 1, wxEXPAND | wxALL, 8);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(sizer);
    // OnOk does not skip the event, so the dialog's own handling of the OK button does not run and
    // a refused capacity can leave the dialog open.
    Bind(wxEVT_BUTTON, &CProParaDlg::OnOk, this, wxID_OK);
    // Outside the pages (on the tabs, where the keyboard starts) Enter
    // presses 确定; the pages keep theirs from reaching the dialog.
    platform::EnterPressesDefault(*this);
    CentreOnParent();
}

// Both lists get the same items in the order of kCapacities, so a list position means the same
// capacity in either one. ChoiceOf gives the position to show, and OnOk passes positions, not
// capacities, back.
wxWindow* CProParaDlg::MakeCapacityPage()
{
    const model::InsSys& sys = doc_.GetInsSys();
    auto* page = new wxPanel(tabs_);
    wxArrayString items;
    for (const std::uint16_t capacity : ProjectParameters::kCapacities)
        items.Add(wxString::Format("%u", unsigned(capacity)));

    auto* capacity = new wxStaticBoxSizer(wxVERTICAL, page, platform::GbkToWx(para::kCapacityGroup));
    wxWindow* box = capacity->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 8, 8);
    grid->Add(new wxStaticText(box, wxID_ANY, platform::GbkToWx(para::kCurrentCapacity)), 0,
              wxALIGN_CENTER_VERTICAL);
    current_ = new wxChoice(box, kCurrentId, wxDefaultPosition, wxDefaultSize, items);
    grid->Add(current_, 1, wxEXPAND);
    grid->Add(new wxStaticText(box, wxID_ANY, platform::GbkToWx(para::kDefaultCapacity)), 0,
              wxALIGN_CENTER_VERTICAL);
    default_ = new wxChoice(box, kDefaultId, wxDefaultPosition, wxDefaultSize, items);
    grid->Add(default_, 1, wxEXPAND);
    grid->AddGrowableCol(1);
    capacity->Add(grid, 0, wxEXPAND | wxALL, 8);
    current_->SetSelection(ProjectParameters::ChoiceOf(doc_.GetProgram().GetCapacity()));
    default_->SetSelection(ProjectParameters::ChoiceOf(defaultCapacity_));

    auto* link = new wxStaticBoxSizer(wxVERTICAL, page, platform::GbkToWx(para::kLinkGroup));
    link->Add(
        new wxStaticText(link->GetStaticBox(), 1020, platform::GbkToWx(ProjectParameters::SystemText(sys))),
        0, wxALL, 8);
    link->Add(
        new wxStaticText(link->GetStaticBox(), 1021, platform::GbkToWx(ProjectParameters::PlcTypeText(sys))),
        0, wxLEFT | wxRIGHT | wxBOTTOM, 8);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(capacity, 0, wxEXPAND | wxALL, 12);
    sizer->Add(link, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    page->SetSizer(sizer);
    return page;
}

// Row 0 of the cell source is the heading, and rows counts it, so rows must be at least 1. The
// widths are given one per column, because the loop over them also sets the headings: a column
// without a width would keep the grid's own label.
wxGrid* CProParaDlg::MakeGrid(wxWindow* page, int rows, int columns,
                              const std::function<std::string(int, int)>& cell,
                              std::initializer_list<int> widths)
{
    auto* grid = new wxGrid(page, 1012);
    // The columns fill the grid up to its edge, or up to its scroll bar.
    platform::ScrollBarsBesideTheContent(*grid);
    grid->CreateGrid(rows - 1, columns);
    grid->EnableEditing(false);
    platform::UseSelectionRenderer(*grid);
    // The pages keep Enter and Escape: the keyboard leaves the grid for the
    // buttons that end the dialog.
    platform::TabLeavesGrid(*grid);
    grid->SetRowLabelSize(0);
    grid->SetDefaultCellBackgroundColour(kGrey);
    grid->SetDefaultCellTextColour(*wxBLACK);
    grid->SetColLabelSize(GetCharHeight() + 4);
    grid->SetDefaultRowSize(GetCharHeight() + 4);
    int column = 0;
    for (const int width : widths) {
        grid->SetColLabelValue(column, platform::GbkToWx(cell(0, column)));
        grid->SetColSize(column, width);
        ++column;
    }
    // Source rows sit one higher in the grid: with rows = 5 the grid has 4 rows, and source row 1
    // lands in grid row 0.
    for (int row = 1; row < rows; ++row)
        for (int c = 0; c < columns; ++c)
            grid->SetCellValue(row - 1, c, platform::GbkToWx(cell(row, c)));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 1, wxEXPAND | wxALL, 2);
    page->SetSizer(sizer);
    // The last column takes the width the others leave.
    grid->Bind(wxEVT_SIZE, [grid, columns](wxSizeEvent& event) {
        // Summed anew at each resize, so columns the user has dragged count at their present
        // width. With first columns of 64 and 64 in a client width of 440, used is 128 and the
        // last column gets 312.
        int used = 0;
        for (int c = 0; c + 1 < columns; ++c)
            used += grid->GetColSize(c);
        const int rest = grid->GetClientSize().GetWidth() - used;
        // When 10 pixels or less remain, the last column keeps the width it had instead of
        // shrinking to nothing or taking a negative one.
        if (rest > 10)
            grid->SetColSize(columns - 1, rest);
        // Lets the grid's own size handling run as well.
        event.Skip();
    });
    return grid;
}

void CProParaDlg::OnOk(wxCommandEvent&)
{
    ProjectParameters::Applied applied;
    // A capacity that is too small returns before anything below runs, and the dialog stays open
    // for another choice.
    if (ProjectParameters::ApplyCapacity(doc_.GetProgram(), defaultCapacity_, current_->GetSelection(),
                                         default_->GetSelection(),
                                         applied) == ProjectParameters::ApplyResult::kTooSmall) {
        platform::ShowMessageBox(this, para::kCapacityTooSmall, "Ladix", wxOK | wxICON_INFORMATION);
        return;
    }
    // Pressing OK without changing the capacity does not mark the document as modified.
    if (applied.capacityChanged)
        doc_.GetCommandStates().SetModified(true);
    // The callback may be empty, and calling an empty std::function would throw.
    if (applied.defaultCapacity && saveDefault_)
        saveDefault_(*applied.defaultCapacity);
    // A record made before may no longer fit the new capacity.
    doc_.ClearUndoBuffer();
    EndModal(wxID_OK);
}

} // namespace tools::gui

/*
 * A report list over the toolkit's own, taking and returning its texts in GBK. SetColumns comes
 * before any row is added or changed, since the column count it builds is what the row and cell
 * methods check against. For the keyboard's mark, a paint handler on the rows' window lets the
 * toolkit draw, then strokes a frame around the row KeyboardRow gives; a focus change repaints
 * that window, so the frame comes and goes with the keyboard.
 */
#include "screeneditor/gui/CSortListCtrl.h"

#include "screeneditor/SortListColumns.h"

#include "platform/wx/WxText.h"

#include <algorithm>
#include <stdexcept>

#include <wx/dcclient.h>
#include <wx/settings.h>

namespace vyra::gui {

// The call is qualified because a derived class's SystemColours cannot be reached while the base
// is being built; an override is first asked when the system colours change.
CSortListCtrl::CSortListCtrl(wxWindow* parent, long style)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 style | wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN),
      current_(CSortListCtrl::SystemColours())
{
    Bind(wxEVT_SYS_COLOUR_CHANGED, &CSortListCtrl::OnSysColourChanged, this);
    FramesKeyboardRow();
}

void CSortListCtrl::FramesKeyboardRow()
{
    // The toolkit's list draws its rows, and takes the keyboard, in the
    // window its scrolling moves.
    wxWindow* rows = GetTargetWindow();
    for (const auto type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS}) {
        rows->Bind(type, [rows](wxFocusEvent& event) {
            event.Skip();
            rows->Refresh(false);
        });
    }
    rows->Bind(wxEVT_PAINT, [this, rows](wxPaintEvent& event) {
        // The handler sends the event round again below, and that second pass ends here: skipping
        // it lets the toolkit's drawing run. Without painting_ the handler would call itself
        // without end.
        if (ownRows_ || painting_) {
            event.Skip();
            return;
        }
        // The toolkit's drawing first, then the frame over it.
        painting_ = true;
        rows->GetEventHandler()->ProcessEvent(event);
        painting_ = false;
        if (!rows->HasFocus())
            return;
        wxPaintDC dc(rows);
        DrawKeyboardRow(dc);
    });
}

long CSortListCtrl::KeyboardRow() const
{
    if (GetItemCount() == 0)
        return -1;
    // GetNextItem gives -1 when no row has the keyboard, which becomes row 0; the empty list has
    // already returned.
    return std::max(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 0L);
}

void CSortListCtrl::DrawKeyboardRow(wxDC& dc)
{
    constexpr int kFrame = 2;
    wxWindow* rows = GetTargetWindow();
    const wxRect area(rows->GetClientSize());
    wxRect frame = area;
    bool chosen = false;
    const long row = KeyboardRow();
    if (row >= 0) {
        if (!GetItemRect(row, frame, wxLIST_RECT_BOUNDS))
            return;
        // The row's rectangle is in the list's client area, which starts
        // with the header above the rows' window.
        frame.Offset(rows->ScreenToClient(ClientToScreen(wxPoint(0, 0))));
        // A row scrolled partly out is framed around its visible part; one wholly out leaves an
        // empty rectangle and draws nothing.
        frame.Intersect(area);
        chosen = GetItemState(row, wxLIST_STATE_SELECTED) != 0;
    }
    if (frame.IsEmpty())
        return;
    // A chosen row is filled with the colour of chosen things: its frame is
    // drawn in the colour of their text.
    const wxColour colour =
        wxSystemSettings::GetColour(chosen ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_HIGHLIGHT);
    dc.SetPen(wxPen(colour, kFrame));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The 2-wide pen is centred on the edge, so drawing 1 further in keeps the whole stroke inside
    // the row. A chosen row goes in by 2, which leaves a line of its fill around the frame.
    dc.DrawRectangle(frame.Deflate(kFrame / 2 + (chosen ? 1 : 0)));
}

void CSortListCtrl::FirstKeyChoosesFramedRow()
{
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        const bool upOrDown =
            key == WXK_UP || key == WXK_DOWN || key == WXK_NUMPAD_UP || key == WXK_NUMPAD_DOWN;
        if (!upOrDown || event.ControlDown() || event.AltDown() || GetItemCount() == 0 ||
            GetSelectedItemCount() > 0) {
            // Skipped keys move through the list as usual. The key handled below is not skipped,
            // or the toolkit would also move on from the row just chosen.
            event.Skip();
            return;
        }
        const long row = KeyboardRow();
        SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                     wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        EnsureVisible(row);
    });
}

CSortListCtrl::RowColours CSortListCtrl::SystemColours() const
{
    return {wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT),
            wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)};
}

void CSortListCtrl::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    // Rows already shown keep their colours; only new rows take these.
    current_ = SystemColours();
    event.Skip();
}

bool CSortListCtrl::SetColumns(const std::string& spec)
{
    // A further call appends after the columns already there, and columns made before a failure
    // stay.
    for (const ListColumn& column : ParseListColumns(spec)) {
        ++columns_;
        if (InsertColumn(columns_ - 1, platform::GbkToWx(column.title), wxLIST_FORMAT_LEFT, column.width) < 0)
            return false;
    }
    return true;
}

void CSortListCtrl::CheckCount(const std::vector<std::string>& texts) const
{
    if (static_cast<int>(texts.size()) != columns_)
        throw std::logic_error("CSortListCtrl: one text per column");
}

long CSortListCtrl::AddRow(const std::vector<std::string>& texts)
{
    // Checked before the insertion, so a wrong number of texts leaves the list unchanged. At least
    // one column must exist, as texts[0] is read next.
    CheckCount(texts);
    const long row = InsertItem(GetItemCount(), platform::GbkToWx(texts[0]));
    // The colours are stored with the row itself, so a later change of current_ does not reach it.
    SetItemTextColour(row, current_.text);
    SetItemBackgroundColour(row, current_.background);
    for (int c = 1; c < columns_; ++c)
        SetItem(row, c, platform::GbkToWx(texts[static_cast<std::size_t>(c)]));
    return row;
}

void CSortListCtrl::SetRow(long row, const std::vector<std::string>& texts)
{
    CheckCount(texts);
    for (int c = 1; c < columns_; ++c)
        SetItem(row, c, platform::GbkToWx(texts[static_cast<std::size_t>(c)]));
}

bool CSortListCtrl::SetCellText(long row, int column, const std::string& text)
{
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= columns_)
        return false;
    return SetItem(row, column, platform::GbkToWx(text));
}

std::string CSortListCtrl::CellText(long row, int column) const
{
    return platform::WxToGbk(GetItemText(row, column));
}

CSortListCtrl::RowColours CSortListCtrl::ColoursOfRow(long row) const
{
    if (row < 0 || row >= GetItemCount())
        throw std::out_of_range("CSortListCtrl: no such row");
    return {GetItemTextColour(row), GetItemBackgroundColour(row)};
}

bool CSortListCtrl::GetCellRect(long row, int column, wxRect& rect) const
{
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= columns_)
        return false;
    if (!GetSubItemRect(row, column, rect))
        return false;
    // The toolkit reports column 0 as the whole row.
    if (column == 0 && columns_ > 1) {
        wxRect next;
        // With columns 40 and 145 wide and the row starting at 0, column 0 comes back as 0 to 184;
        // column 1 starts at 40, so the right edge becomes 39.
        if (GetSubItemRect(row, 1, next))
            rect.SetRight(next.GetLeft() - 1);
    }
    return true;
}

} // namespace vyra::gui

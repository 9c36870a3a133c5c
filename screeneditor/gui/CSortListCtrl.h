#pragma once
// The screen editor's report list: columns from one spec text ("序号,40;
// 画面描述,145"), rows added, replaced and deleted whole with one text per
// column, in the order they were added. Clicking a header changes nothing.
// Each row keeps the text and background colours that were the system's
// when it was added, also after the system colours change. While the list
// holds the keyboard it frames the row the keys act on (the first, when
// none is theirs yet; the rows' area, when there are none): the toolkit's
// own mark of it is too faint to see, and a chosen row looks the same with
// the keyboard or without.

#include <wx/listctrl.h>

class wxDC;

#include <string>
#include <vector>

namespace vyra::gui {

class CSortListCtrl : public wxListCtrl {
public:
    CSortListCtrl(wxWindow* parent, long style);

    // Appends the columns the text names; false when one cannot be made.
    bool SetColumns(const std::string& columnText);
    int ColumnCount() const { return columns_; }
    // One GBK text per column; another number of texts is a programming
    // error (std::logic_error). Returns the new row's index.
    long AddRow(const std::vector<std::string>& texts);
    // Replaces columns 1 to the last; the text for column 0 is not applied.
    void SetRow(long row, const std::vector<std::string>& texts);
    bool SetCellText(long row, int column, const std::string& text);
    // The cell's rectangle; column 0 ends where column 1 starts. False for a
    // row or column out of range.
    bool GetCellRect(long row, int column, wxRect& rect) const;
    std::string CellText(long row, int column) const;

    struct RowColours {
        wxColour text;
        wxColour background;
    };
    // For a list of one row at a time: while no row is chosen, the first
    // Up or Down chooses the row the list frames (the first, when none is
    // framed) instead of moving past it, so that the keyboard reaches the
    // first row as a click does.
    virtual void FirstKeyChoosesFramedRow();
    // The row the keys act on: the toolkit's keyboard row, else the first;
    // -1 in a list of no rows.
    long KeyboardRow() const;

    // The colours the row's cells are drawn in while it is not selected.
    RowColours ColoursOfRow(long row) const;

protected:
    // The colours new rows take: the window text and window colours. Read
    // at creation and again whenever the system colours change.
    virtual RowColours SystemColours() const;
    // For a list that draws its rows itself, the keyboard's mark with
    // them: the list draws no frame of its own over them.
    void DrawsItsOwnRows() { ownRows_ = true; }

private:
    void CheckCount(const std::vector<std::string>& texts) const;
    void OnSysColourChanged(wxSysColourChangedEvent& event);
    void FramesKeyboardRow();
    void DrawKeyboardRow(wxDC& dc);

    int columns_ = 0;
    RowColours current_;
    bool ownRows_ = false;
    bool painting_ = false;
};

} // namespace vyra::gui

#pragma once
// The current cell and in-place editing of the editor's state-text list: a
// first click selects a cell, a second click on the selected cell of column
// 1 opens its editor (column 0 never edits), and an edit that ends with a
// changed text is reported to the owner, which reads and clears it. The
// window's list only turns its events into these calls.

#include <string>
#include <string_view>

namespace vyra {

class EditListState {
public:
    static constexpr std::size_t kMaxTextBytes = 128;

    enum class Click {
        kNone,      // nothing to do beyond repainting
        kStartEdit, // open the cell editor on the current cell
    };

    // A text longer than 128 bytes keeps 127 when its byte at 128 has the
    // high bit set (so no character is split), else 128; a bitmap tag the
    // cut would split goes whole.
    static std::string CutText(std::string_view text);

    // A button press; row -1 when no row lies under the pointer.
    Click OnLeftDown(int row, int column, bool editing);
    // The cell editor opened on the current cell.
    void OnEditStarted() { editing_ = true; }
    // The cell editor closed. `text` is null when the edit was abandoned;
    // `cellText` is the cell's text before. Returns the text the cell
    // takes, or null when it keeps its own. pointerInside: the pointer lies
    // over the list.
    const std::string* OnEndEdit(int row, const std::string* text, const std::string& cellText,
                                 bool pointerInside);
    void OnFocusGained() { focusHeld_ = true; }
    // otherHasFocus: some window of the program took the focus.
    void OnFocusLost(bool pointerInside, bool otherHasFocus);
    void SetCurrentRow(int row);

    int CurrentRow() const { return row_; }
    int CurrentColumn() const { return column_; }
    bool Selected() const { return selected_; }
    bool Clicked() const { return clicked_; }
    bool FocusHeld() const { return focusHeld_; }
    // A cell editor is open, from its start to its end however it ends.
    bool Editing() const { return editing_; }
    // The last change, until the owner clears it.
    bool Changed() const { return changed_; }
    int LastRow() const { return lastRow_; }
    int LastColumn() const { return lastColumn_; }
    const std::string& KeptText() const { return kept_; }
    void ClearChanged() { changed_ = false; }

private:
    void DropCurrent();

    int row_ = -1;
    int column_ = -1;
    bool selected_ = false;
    bool clicked_ = false;
    bool focusHeld_ = false;
    bool editing_ = false;
    bool changed_ = false;
    int lastRow_ = -1;
    int lastColumn_ = -1;
    std::string kept_;
    std::string result_;
};

} // namespace vyra

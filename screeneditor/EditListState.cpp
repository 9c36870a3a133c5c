/*
 * Tracks the current cell of the list through presses, edits and focus changes, and keeps the last
 * changed text for the owner. OnLeftDown decides when an edit may start, and OnEndEdit closes it
 * and hands back the new text. An edit that ends with the pointer outside the list forgets the
 * cell, as DropCurrent does.
 */
#include "screeneditor/EditListState.h"

#include "screeneditor/ElementFields.h"

namespace vyra {

std::string EditListState::CutText(std::string_view text)
{
    if (text.size() <= kMaxTextBytes)
        return std::string(text);
    const bool split = (static_cast<unsigned char>(text[kMaxTextBytes]) & 0x80) != 0;
    return CutKeepingTagsWhole(text, split ? kMaxTextBytes - 1 : kMaxTextBytes);
}

EditListState::Click EditListState::OnLeftDown(int row, int column, bool editing)
{
    clicked_ = true;
    if (row < 0) {
        if (!editing)
            selected_ = false;
        return Click::kNone;
    }
    if (selected_ && row == row_ && column == column_)
        return column_ == 1 ? Click::kStartEdit : Click::kNone;
    row_ = row;
    column_ = column;
    selected_ = true;
    return Click::kNone;
}

const std::string* EditListState::OnEndEdit(int row, const std::string* text, const std::string& cellText,
                                            bool pointerInside)
{
    editing_ = false;
    const std::string* taken = nullptr;
    if (column_ >= 0 && text != nullptr && column_ == 1) {
        // The cut text lives in a member because a pointer to it is returned; the next edit of
        // column 1 that ends with a text overwrites it.
        result_ = CutText(*text);
        if (result_ != cellText) {
            changed_ = true;
            lastColumn_ = column_;
            lastRow_ = row;
            kept_ = result_;
            taken = &result_;
        }
    }
    // The cell is forgotten only now, since the test above still needs column_.
    if (!pointerInside) {
        focusHeld_ = false;
        row_ = column_ = -1;
        clicked_ = selected_ = false;
    }
    return taken;
}

void EditListState::OnFocusLost(bool pointerInside, bool otherHasFocus)
{
    focusHeld_ = true;
    if (pointerInside || !otherHasFocus)
        return;
    DropCurrent();
}

void EditListState::SetCurrentRow(int row)
{
    row_ = row;
    column_ = 1;
    selected_ = clicked_ = true;
}

void EditListState::DropCurrent()
{
    row_ = column_ = -1;
    clicked_ = selected_ = false;
    focusHeld_ = false;
}

} // namespace vyra

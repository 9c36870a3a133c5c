/*
 * Holds the user's choice as view kinds, not rows, so it stays meaningful when the frame list is
 * read again after a close. Choose and Reload both finish in KeepTabOrder, which rebuilds the
 * choice from the current list. Activate and Save ask GetButtons first, so a disabled operation
 * does nothing.
 */
#include "workbench/WindowList.h"

#include <algorithm>

namespace workbench {

WindowList::WindowList(WindowListHost& host) : host_(host), frames_(host.ListFrames())
{
    for (const WindowListHost::Frame& frame : frames_) {
        if (frame.active)
            chosen_.push_back(frame.viewKind);
    }
}

void WindowList::Choose(const std::vector<std::size_t>& rows)
{
    // Filled aside, so a row that at() rejects leaves the previous choice untouched.
    std::vector<std::uint8_t> kinds;
    for (std::size_t row : rows)
        kinds.push_back(frames_.at(row).viewKind);
    chosen_ = std::move(kinds);
    // Rows may come unsorted or repeated: 2, 0, 2 ends as the kinds of rows 0 and 2.
    KeepTabOrder();
}

std::vector<std::size_t> WindowList::Chosen() const
{
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < frames_.size(); ++row) {
        if (IsChosen(frames_[row].viewKind))
            rows.push_back(row);
    }
    return rows;
}

bool WindowList::IsChosen(std::uint8_t viewKind) const
{
    return std::find(chosen_.begin(), chosen_.end(), viewKind) != chosen_.end();
}

WindowList::Buttons WindowList::GetButtons() const
{
    Buttons buttons;
    buttons.activate = chosen_.size() == 1;
    buttons.close = !chosen_.empty();
    // The frames share the one document: saving any of them saves the project.
    buttons.save = !chosen_.empty() && host_.CanSave();
    return buttons;
}

WindowList::After WindowList::Activate()
{
    if (!GetButtons().activate)
        return After::kStay;
    host_.ActivateFrame(chosen_.front());
    return After::kEnd;
}

void WindowList::Save()
{
    if (GetButtons().save)
        host_.Save();
}

WindowList::After WindowList::Close()
{
    // A copy: the list changes with every frame that goes.
    const std::vector<std::uint8_t> closing = chosen_;
    for (std::uint8_t kind : closing) {
        if (!IsChosen(kind))
            continue; // gone with the project
        host_.CloseFrame(kind);
        // Updates chosen_ before the next turn, whose IsChosen test depends on it.
        Reload();
    }
    return frames_.empty() ? After::kEnd : After::kStay;
}

void WindowList::Reload()
{
    frames_ = host_.ListFrames();
    KeepTabOrder();
}

void WindowList::KeepTabOrder()
{
    std::vector<std::uint8_t> ordered;
    // Walking frames_ instead of chosen_ gives the order and drops duplicates and closed kinds.
    for (const WindowListHost::Frame& frame : frames_) {
        if (IsChosen(frame.viewKind))
            ordered.push_back(frame.viewKind);
    }
    chosen_ = std::move(ordered);
}

} // namespace workbench

#pragma once
// What the find and replace dialogs use of the view that opened them: its
// cursor moved onto a line they found, and the line shown.

namespace workbench {

class FoundLineHost {
public:
    virtual ~FoundLineHost() = default;
    virtual void ShowFoundLine(int line) = 0;
};

} // namespace workbench

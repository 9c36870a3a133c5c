#pragma once
// The typing assistant's three popups as the assistant describes them: the
// pick list of instruction names, the instruction tip and the operand tip,
// each with its place on the screen. The windows show what they are given;
// tests keep it.

#include "workbench/ScreenRect.h"

#include <array>
#include <string>
#include <vector>

namespace workbench {

// One of the two tips: three lines drawn at 6 pixels a byte.
struct AssistantTip {
    std::array<std::string, 3> lines;
    int textWidth = 0;
    // Byte index in line 2 from which three characters are drawn bold; -1
    // for none (the instruction tip has none).
    int boldPosition = -1;
    ScreenRect place{-10000, -10000, 1, 66};
};

struct AssistantPopups {
    static constexpr int kListWidth = 80;
    static constexpr int kListHeight = 138;

    bool listShown = false;
    bool insTipShown = false;
    bool opTipShown = false;
    std::vector<std::string> names; // the pick list, in match order
    int selection = 0;
    int firstVisible = 0; // the entry the list shows at its top
    ScreenRect listPlace{-10000, -10000, kListWidth, kListHeight};
    AssistantTip insTip;
    AssistantTip opTip;
};

class TypingAssistantUi {
public:
    virtual ~TypingAssistantUi() = default;

    // Shows the popups as described: a popup to be shown that is hidden is
    // first moved to its place, then shown; the others are hidden.
    virtual void ShowPopups(const AssistantPopups& popups) = 0;
    // Index of the pick list's first visible entry.
    virtual int FirstVisibleEntry() const = 0;
    virtual int ScreenHeight() const = 0;
};

} // namespace workbench

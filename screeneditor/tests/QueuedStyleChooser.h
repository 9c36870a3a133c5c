#pragma once
// Answers the style selection dialog with the names a test queued ("" once
// none is left, as a cancelled dialog) and keeps the kinds it was asked for.

#include "screeneditor/StyleChooser.h"

#include <deque>
#include <string>
#include <vector>

namespace vyra::testing {

class QueuedStyleChooser : public StyleChooser {
public:
    std::string ChooseStyle(StyleKind kind) override
    {
        asked.push_back(kind);
        if (answers.empty())
            return {};
        std::string name = answers.front();
        answers.pop_front();
        return name;
    }

    std::deque<std::string> answers;
    std::vector<StyleKind> asked;
};

} // namespace vyra::testing

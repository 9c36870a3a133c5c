#pragma once
// The instruction find dialog without its window: each press of "查找下一个"
// takes the symbol, the typed text and the direction, tries the symbol's
// candidates over the search range and moves the opening view's cursor to
// the nearest matching line. The range moves on with each match; a change of
// the direction, the symbol or the text sets it again by the direction.

#include "workbench/SearchRange.h"

#include <string>

namespace model {
class CUserPro;
}

namespace workbench {

class FoundLineHost;
class WorkbenchHost;

class InsFind {
public:
    // Controls of the dialog.
    static constexpr int kSymbolList = 1043;
    static constexpr int kTextEdit = 1044;
    static constexpr int kFindNextButton = 1039;
    static constexpr int kFirstDirection = 1040;
    static constexpr int kNoFocus = 0;

    struct Controls {
        int symbol = 0;
        std::string text;
        int direction = SearchRange::kFromStart;
    };

    InsFind(const model::CUserPro& program, WorkbenchHost& host, FoundLineHost& view, int cursorLine);

    const SearchRange& Range() const { return range_; }
    // A direction clicked, the symbol or the text changed: the range by the
    // direction selected now.
    void ResetRange(const Controls& controls);
    // One press; the control that takes the focus with its text selected
    // afterwards, kNoFocus to leave it.
    int FindNext(const Controls& controls);

private:
    const model::CUserPro& program_;
    WorkbenchHost& host_;
    FoundLineHost& view_;
    SearchRange range_;
};

} // namespace workbench

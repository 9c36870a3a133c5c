#pragma once
// The device find dialog without its window: each press of "查找下一个"
// parses the device text and moves the opening view's cursor to the next
// line (up or down) one of whose operands names it.

#include "workbench/SearchRange.h"

#include <string>

namespace model {
class CUserPro;
}

namespace workbench {

class FoundLineHost;
class WorkbenchHost;

class OpFind {
public:
    static constexpr int kDeviceEdit = 1038;
    static constexpr int kNoFocus = 0;

    struct Controls {
        std::string device;
        int direction = SearchRange::kFromStart;
    };

    OpFind(const model::CUserPro& program, WorkbenchHost& host, FoundLineHost& view, int cursorLine);

    const SearchRange& Range() const { return range_; }
    void ResetRange(const Controls& controls);
    // One press; the control to focus with its text selected, or kNoFocus.
    int FindNext(const Controls& controls);

private:
    const model::CUserPro& program_;
    WorkbenchHost& host_;
    FoundLineHost& view_;
    SearchRange range_;
};

} // namespace workbench

#pragma once
// The instruction replace dialog without its window: old and new instruction
// (each a symbol and a typed text), the direction (from the start, below the
// cursor, a step range) and the step fields come in with each press;
// "查找下一个", "替换" and "全部替换" move the opening view's cursor,
// replace lines in place and report. A replaced line keeps its place, its
// connection form and its block and output comments; a replace-all rebuilds
// the ladder and renumbers the steps once, at its end. Nothing is recorded
// for undo (the frame drops the record afterwards).

#include "workbench/SearchRange.h"

#include <memory>
#include <string>

namespace model {
class CLadixDoc;
struct InsLine;
} // namespace model

namespace workbench {

class FoundLineHost;
class WorkbenchHost;

class InsReplace {
public:
    static constexpr int kOldSymbol = 1045;
    static constexpr int kOldEdit = 1046;
    static constexpr int kNewSymbol = 1047;
    static constexpr int kNewEdit = 1048;
    static constexpr int kStartStepEdit = 1008;
    static constexpr int kEndStepEdit = 1009;
    static constexpr int kNoFocus = 0;

    struct Controls {
        int oldSymbol = 0;
        std::string oldText;
        int newSymbol = 0;
        std::string newText;
        int direction = SearchRange::kFromStart;
        std::string startStep = "0";
        std::string endStep = "1";
    };

    InsReplace(model::CLadixDoc& doc, WorkbenchHost& host, FoundLineHost& view, int cursorLine);
    ~InsReplace();

    const SearchRange& Range() const { return range_; }
    void ResetRange(const Controls& controls);
    bool StepFieldChanged(const std::string& text) { return range_.StepFieldChanged(text); }
    int FindNext(const Controls& controls);
    int Replace(const Controls& controls);
    int ReplaceAll(const Controls& controls);

private:
    struct Search {
        bool parsed = false;
        int best = -1; // -1: nothing found
        std::unique_ptr<model::InsLine> lastPattern;
    };

    bool CheckRange(const Controls& controls, int& focus);
    std::unique_ptr<model::InsLine> ParseNew(const Controls& controls) const;
    std::unique_ptr<model::InsLine> ParseFirstOld(const Controls& controls) const;
    Search SearchOld(const Controls& controls) const;
    void EndOfRange(const Controls& controls);
    bool Accepted(const std::string& candidate, model::InsLine& line) const;

    model::CLadixDoc& doc_;
    WorkbenchHost& host_;
    FoundLineHost& view_;
    SearchRange range_;
};

} // namespace workbench

#pragma once
// The device replace dialog without its window: the old and the new device,
// the direction (from the start, below the cursor, a step range) and the
// step fields come in with each press; "查找下一个", "替换" and "全部替换"
// move the opening view's cursor, rewrite operands in place and report.
//
// A device is taken only where it stands at the start of an operand's text
// or after a character that is not a letter, and where no digit goes on
// after it: replacing M1 leaves SM1 and M10 alone but does change K4M1.
// A rewritten line keeps its instruction, its place and its comments; when
// an operand grew past what its ladder cell holds the ladder is rebuilt.
// Nothing is recorded for undo (the frame drops the record afterwards).

#include "workbench/SearchRange.h"

#include <string>

namespace model {
class CLadixDoc;
struct InsOperand;
} // namespace model

namespace workbench {

class FoundLineHost;
class WorkbenchHost;

class OpReplace {
public:
    static constexpr int kOldEdit = 1045;
    static constexpr int kNewEdit = 1046;
    static constexpr int kStartStepEdit = 1008;
    static constexpr int kEndStepEdit = 1009;
    static constexpr int kNoFocus = 0;

    struct Controls {
        std::string oldDevice;
        std::string newDevice;
        int direction = SearchRange::kFromStart;
        std::string startStep = "0";
        std::string endStep = "1";
    };

    // A use of a device in the program: the line, the operand and where in
    // the operand's text it starts.
    struct Use {
        int line = -1;
        int operand = 0;
        std::size_t offset = 0;
    };

    OpReplace(model::CLadixDoc& doc, WorkbenchHost& host, FoundLineHost& view, int cursorLine);

    const SearchRange& Range() const { return range_; }
    bool SkipNext() const { return skipNext_; }

    // A direction clicked or a device text changed.
    void ResetRange(const Controls& controls);
    // A step field's text changed; false when the field must keep its old text.
    bool StepFieldChanged(const std::string& text) { return range_.StepFieldChanged(text); }
    // The buttons; each returns the control to focus with its text
    // selected, or kNoFocus.
    int FindNext(const Controls& controls);
    int Replace(const Controls& controls);
    int ReplaceAll(const Controls& controls);

    // The first use of the device (normalised operand text) on lines from..to.
    static Use FindUse(const model::CLadixDoc& doc, const std::string& device, int from, int to);

private:
    bool CheckRange(const Controls& controls, int& focus);
    bool ParseBoth(const Controls& controls, model::InsOperand& oldOp, model::InsOperand& newOp, int& focus);
    bool PairAllowed(const model::InsOperand& oldOp, const model::InsOperand& newOp, int& focus);
    Use NextUse(const std::string& oldText) const;
    void EndOfRange(const Controls& controls);
    // Rewrites the use in its line; false when the edited line does not
    // parse (the line is left as it was). cellsChanged is set when an
    // operand's ladder cells changed.
    bool Substitute(const Use& use, const std::string& oldText, const std::string& newText, bool renumber,
                    bool& cellsChanged);
    void AfterReplacing(bool cellsChanged);

    model::CLadixDoc& doc_;
    WorkbenchHost& host_;
    FoundLineHost& view_;
    SearchRange range_;
    bool skipNext_ = false;
};

} // namespace workbench

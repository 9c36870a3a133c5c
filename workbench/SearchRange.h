#pragma once
// The lines the next press of a find or replace dialog may look at, and the
// step range fields of the replace dialogs. A range runs from `start` to
// `end`, both inclusive; it is the dialogs' whole search state.

#include <string>

namespace model {
class CUserPro;
}

namespace workbench {

class SearchRange {
public:
    // The three directions of the radio groups; the third is "up from the
    // cursor" in the find dialogs and "a step range" in the replace dialogs.
    static constexpr int kFromStart = 0;
    static constexpr int kFromCursor = 1;
    static constexpr int kThird = 2;

    SearchRange(const model::CUserPro& program, int cursorLine);

    int Start() const { return start_; }
    int End() const { return end_; }
    int CursorLine() const { return cursor_; }
    void SetStart(int line) { start_ = line; }
    void SetEnd(int line) { end_ = line; }
    void SetCursorLine(int line) { cursor_ = line; }
    int LineCount() const;

    void WholeProgram();
    void BelowCursor();
    void AboveCursor();
    // A find dialog's range by its direction: the whole program, below or
    // above the cursor.
    void ResetForFind(int direction);
    // A replace dialog's range by its direction: the whole program, below
    // the cursor or the step fields.
    void ResetForReplace(int direction, const std::string& startText, const std::string& endText);
    // Before a replace press: the step fields, when they are the range and
    // were edited since they were last applied. False (the range kept) when
    // the start step is past the end step.
    bool ApplyEditedSteps(int direction, const std::string& startText, const std::string& endText);
    // The step texts as a line range: false, with the range kept, when the
    // start step is past the end step. Numbers past 16 bits are read as
    // 65535 (not cut to their low bits), then each is limited to the last
    // step of the capacity.
    bool ApplySteps(const std::string& startText, const std::string& endText);
    // A step field's new text: false when it holds anything but digits
    // (the field keeps its old text); a text of digits marks the fields
    // edited, so the next press applies them.
    bool StepFieldChanged(const std::string& text);
    bool StepsEdited() const { return stepsEdited_; }
    void ClearStepsEdited() { stepsEdited_ = false; }

    static bool IsDigits(const std::string& text);
    static int ReadStep(const std::string& text);

private:
    const model::CUserPro& program_;
    int cursor_ = 0;
    int start_ = 0;
    int end_ = 0;
    bool stepsEdited_ = false;
};

} // namespace workbench

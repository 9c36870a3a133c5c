#pragma once
// The program check dialog without its window: the five switches, the run
// (after the question that drops unconverted ladder edits), the grid of
// errors and where a double-click on an error goes. The dialog shows the
// cells through a virtual grid table.

#include "model/ProgramCheck.h"

#include <cstdint>
#include <string>
#include <vector>

namespace model {
class CLadixDoc;
class LadixDocUi;
} // namespace model

namespace workbench {

class WorkbenchHost;

class ProgramCheckList {
public:
    static constexpr int kColumns = 3;
    // Grid rows, the header row included, when fewer errors were found.
    static constexpr int kMinRows = 12;

    // Where a double-click went.
    enum class GoResult : int {
        kNothing = 0,  // the header, a row without an error, no project frame
        kDeclined = 1, // the user kept the unconverted ladder edits
        kLadder = 2,   // the ladder cursor stands on the line
        kInsList = 3,  // the instruction list is shown
    };

    // views finds the ladder view whose cursor a double-click moves.
    ProgramCheckList(model::CLadixDoc& doc, WorkbenchHost& host, model::LadixDocUi& views);

    model::check::CheckSwitches& Switches() { return switches_; }

    // "执行": false when the user kept unconverted ladder edits (nothing
    // was checked).
    bool Run();
    bool HasRun() const { return ran_; }
    int ErrorCount() const;

    int RowCount() const;
    std::string CellText(int row, int column) const;

    // A double-click on a grid row.
    GoResult GoToError(int row);
    // The line a double-click on row goes to: the error's line, or the last
    // line when the program has become shorter since the run.
    int TargetLine(int row) const;

private:
    bool DropUnconvertedEdits();

    model::CLadixDoc& doc_;
    WorkbenchHost& host_;
    model::LadixDocUi& views_;
    model::ProgramCheck check_;
    model::check::CheckSwitches switches_;
    // The mnemonic of each error's line at the time of the run.
    std::vector<std::string> mnemonics_;
    bool ran_ = false;
};

} // namespace workbench

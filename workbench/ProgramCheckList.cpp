/*
 * Runs the program check and turns its findings into the text of a grid and into jump targets. Run
 * stores a mnemonic for each finding, CellText reads findings and mnemonics by the same index, and
 * GoToError moves the active view to the finding's line. Row 0 is the header, so the finding on
 * row r has index r - 1. The program may change after a run, which is why lines are checked
 * against its current length before use.
 */
#include "workbench/ProgramCheckList.h"

#include "model/LadixDoc.h"
#include "workbench/DocumentToolTexts.h"
#include "workbench/WorkbenchHost.h"
#include "workbench/WorkbenchTexts.h"

#include <algorithm>
#include <stdexcept>

namespace workbench {

namespace ViewKind = model::ViewKind;

ProgramCheckList::ProgramCheckList(model::CLadixDoc& doc, WorkbenchHost& host, model::LadixDocUi& views)
    : doc_(doc), host_(host), views_(views), check_(doc.GetProgram(), doc.GetLadderModel())
{}

bool ProgramCheckList::DropUnconvertedEdits()
{
    return check_.DropUnconvertedEdits([this] { return host_.AskYesNo(texts::kDropEdits); });
}

bool ProgramCheckList::Run()
{
    if (!DropUnconvertedEdits())
        return false;
    check_.Run(switches_);
    // The list shows the lines as they are now; later edits do not move it.
    mnemonics_.clear();
    const model::CUserPro& program = doc_.GetProgram();
    for (const model::check::CheckFinding& error : check_.GetErrors()) {
        const model::InsLine* line =
            error.line < program.GetLineCount() ? program.GetLine(error.line) : nullptr;
        // An entry is added even when the line or its instruction cannot be looked up, so that
        // mnemonics_ keeps the same length and order as the errors.
        mnemonics_.push_back(line != nullptr && line->insIndex < doc_.GetInsSys().GetInsCount()
                                 ? doc_.GetInsSys().GetInsName(line->insIndex)
                                 : std::string());
    }
    ran_ = true;
    return true;
}

int ProgramCheckList::ErrorCount() const
{
    return static_cast<int>(check_.GetErrors().size());
}

int ProgramCheckList::RowCount() const
{
    // The header takes one row: 3 errors give 12 rows, 20 errors give 21.
    return std::max(ErrorCount() + 1, kMinRows);
}

std::string ProgramCheckList::CellText(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= kColumns)
        throw std::out_of_range("ProgramCheckList::CellText: no such cell");
    if (row == 0) {
        static constexpr const char* kHeads[kColumns] = {texts::kCheckHeadStep, texts::kCheckHeadIns,
                                                         texts::kCheckHeadReason};
        return kHeads[column];
    }
    // Rows below the last error are blank, except that a finished run without errors puts its
    // message in the reason column of row 1.
    if (row > ErrorCount())
        return ran_ && ErrorCount() == 0 && row == 1 && column == 2 ? texts::kCheckNoErrors : "";
    const model::check::CheckFinding& error = check_.GetErrors()[static_cast<std::size_t>(row - 1)];
    switch (column) {
    case 0:
        return std::to_string(error.step);
    case 1:
        return mnemonics_[static_cast<std::size_t>(row - 1)];
    default:
        return std::string(model::ProgramCheck::GetErrorText(error.code));
    }
}

int ProgramCheckList::TargetLine(int row) const
{
    if (row < 1 || row > ErrorCount())
        throw std::out_of_range("ProgramCheckList::TargetLine: no error on that row");
    const int lines = doc_.GetProgram().GetLineCount();
    const int line = check_.GetErrors()[static_cast<std::size_t>(row - 1)].line;
    return line < lines ? line : std::max(lines - 1, 0);
}

ProgramCheckList::GoResult ProgramCheckList::GoToError(int row)
{
    if (row <= 0)
        return GoResult::kNothing;
    if (!DropUnconvertedEdits())
        return GoResult::kDeclined;
    // This test comes before TargetLine, which throws for a row without an error.
    if (row > ErrorCount())
        return GoResult::kNothing;
    const std::uint8_t kind = host_.GetActiveViewKind();
    if (kind == ViewKind::kOther)
        return GoResult::kNothing;
    const auto line = static_cast<std::uint16_t>(TargetLine(row));
    if (kind == ViewKind::kLadder) {
        if (model::LadderViewOps* ladder = views_.FindLadderView()) {
            ladder->SetCursorToIns(line);
            ladder->ShowCursor();
            return GoResult::kLadder;
        }
    }
    // Any other view gives way to the list, which then shows the line.
    if (kind != ViewKind::kInsList)
        host_.SwitchView(Window::kInsListView);
    // The list is looked up only after the switch, since the switch may be what brings it up.
    if (model::InsListViewOps* list = views_.FindInsListView())
        list->ShowLine(line);
    return GoResult::kInsList;
}

} // namespace workbench

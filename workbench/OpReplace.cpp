/*
 * Finds the uses of a device by the text of the operands and rewrites them line by line through
 * the instruction parser. Each button first applies the step fields, parses the devices and then
 * asks NextUse for the first use between the range's Start and End. FindNext moves Start past the
 * hit, while Replace and ReplaceAll keep Start on the hit's line so that a further use in it is
 * still found. Substitute changes one use, and AfterReplacing must follow it to mark the project
 * modified and bring the views up to date.
 */
#include "workbench/OpReplace.h"

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/LadixDoc.h"
#include "model/UserPro.h"
#include "workbench/EditTexts.h"
#include "workbench/FoundLineHost.h"
#include "workbench/WorkbenchHost.h"

namespace workbench {

namespace {

namespace OperandResult = model::inssys::OperandResult;
namespace OperandReplace = model::OperandReplace;

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A to F count as digits because a device number may be hexadecimal: M1 is not taken from the text
// M1F. Lower case letters do not count.
bool IsNumberChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Where the device stands in an operand's text on its own: not the tail of
// a longer name (SM1 for M1) and not the head of a longer number (M10).
std::size_t FindInOperand(const std::string& text, const std::string& device)
{
    // A rejected place is not the end: the search goes on one character further. With M1, the text
    // SM1 matches at 1 but has a letter before it, M10 matches at 0 but has a digit after it, and
    // K4M1 is accepted at 2, since a 4 stands before it.
    for (std::size_t at = text.find(device); at != std::string::npos; at = text.find(device, at + 1)) {
        const std::size_t after = at + device.size();
        const bool startsAlone = at == 0 || !IsLetter(text[at - 1]);
        const bool endsAlone = after >= text.size() || !IsNumberChar(text[after]);
        if (startsAlone && endsAlone)
            return at;
    }
    return std::string::npos;
}

} // namespace

OpReplace::OpReplace(model::CLadixDoc& doc, WorkbenchHost& host, FoundLineHost& view, int cursorLine)
    : doc_(doc), host_(host), view_(view), range_(doc.GetProgram(), cursorLine)
{}

OpReplace::Use OpReplace::FindUse(const model::CLadixDoc& doc, const std::string& device, int from, int to)
{
    const model::CUserPro& program = doc.GetProgram();
    const model::InsSys& sys = doc.GetInsSys();
    // The bounds are clamped to the program, so a range reaching past its ends is allowed. When
    // nothing is left between them the loop does not run and the returned Use keeps line -1, which
    // the callers test as "not found".
    const int last = std::min(to, static_cast<int>(program.GetLineCount()) - 1);
    for (int line = std::max(from, 0); line <= last; ++line) {
        const model::InsLine* l = program.GetLine(static_cast<std::uint16_t>(line));
        if (l == nullptr || l->insIndex >= sys.GetInsCount())
            continue;
        const int operands = std::min<int>(sys.GetInsOperandCount(l->insIndex), model::InsLine::kMaxOperands);
        for (int p = 0; p < operands; ++p) {
            const std::size_t at =
                FindInOperand(sys.GetOperandText(l->operands[static_cast<std::size_t>(p)]), device);
            if (at != std::string::npos)
                return {line, p, at};
        }
    }
    return {};
}

void OpReplace::ResetRange(const Controls& controls)
{
    skipNext_ = false;
    range_.ResetForReplace(controls.direction, controls.startStep, controls.endStep);
}

bool OpReplace::CheckRange(const Controls& controls, int& focus)
{
    // Taken before the steps are applied, because the decision below needs to know whether the
    // fields were edited since the last press.
    const bool edited = controls.direction == SearchRange::kThird && range_.StepsEdited();
    if (!range_.ApplyEditedSteps(controls.direction, controls.startStep, controls.endStep)) {
        host_.ShowInfo(edittexts::kStartAfterEnd);
        focus = kStartStepEdit;
        return false;
    }
    // Newly applied steps start a new search: nothing to skip.
    if (edited)
        skipNext_ = false;
    return true;
}

bool OpReplace::ParseBoth(const Controls& controls, model::InsOperand& oldOp, model::InsOperand& newOp,
                          int& focus)
{
    const model::InsSys& sys = doc_.GetInsSys();
    // The new device is checked first, so when neither text parses the user is told about the new
    // one. The two operands may be used only after a return of true.
    if (sys.ParseOperandText(controls.newDevice, newOp) != OperandResult::kParsed) {
        host_.ShowInfo(edittexts::kBadNewOp);
        focus = kNewEdit;
        return false;
    }
    if (sys.ParseOperandText(controls.oldDevice, oldOp) != OperandResult::kParsed) {
        host_.ShowInfo(edittexts::kBadOldOp);
        focus = kOldEdit;
        return false;
    }
    return true;
}

bool OpReplace::PairAllowed(const model::InsOperand& oldOp, const model::InsOperand& newOp, int& focus)
{
    switch (doc_.GetProgram().CheckOperandReplace(oldOp, newOp)) {
    case OperandReplace::kComposed:
        host_.ShowInfo(edittexts::kOpComposed);
        // The focus goes to the old field when the old operand has more than one element,
        // otherwise to the new one.
        focus = oldOp.elemCount > 1 ? kOldEdit : kNewEdit;
        return false;
    case OperandReplace::kSameText:
        host_.ShowInfo(edittexts::kOpSame);
        focus = kOldEdit;
        return false;
    case OperandReplace::kLabelAndDevice:
    case OperandReplace::kBitAndWord:
        host_.ShowInfo(edittexts::kOpKindsDiffer);
        focus = kOldEdit;
        return false;
    default:
        return true;
    }
}

OpReplace::Use OpReplace::NextUse(const std::string& oldText) const
{
    // Start stands one past the last line after a hit there, for instance at 10 in a program of 10
    // lines. That counts as an exhausted range.
    if (range_.Start() > range_.LineCount() - 1)
        return {};
    return FindUse(doc_, oldText, range_.Start(), range_.End());
}

void OpReplace::EndOfRange(const Controls& controls)
{
    host_.ShowInfo(edittexts::kFindEnd);
    // Searching from the start or in a step range begins again on the next press. Below the cursor
    // the range stays used up, so further presses report the end until ResetRange is called.
    if (controls.direction == SearchRange::kFromStart)
        range_.WholeProgram();
    else if (controls.direction == SearchRange::kThird)
        range_.ApplySteps(controls.startStep, controls.endStep);
}

// Rewrites by text instead of by operand fields: the offset in use refers to GetOperandText, so
// oldText must be the same normalised text that FindUse was given. With K4M1, offset 2, M1 and M25
// the operand becomes K4M25. Nothing in the program is touched before the new line has parsed.
bool OpReplace::Substitute(const Use& use, const std::string& oldText, const std::string& newText,
                           bool renumber, bool& cellsChanged)
{
    model::CUserPro& program = doc_.GetProgram();
    const model::InsSys& sys = doc_.GetInsSys();
    const auto index = static_cast<std::uint16_t>(use.line);
    const model::InsLine& current = *program.GetLine(index);
    // The line's text with the one use rewritten, parsed as typed entry
    // would parse it.
    std::string text = sys.GetInsValid(current.insIndex) == 1 ? sys.GetInsName(current.insIndex) + " " : "";
    const int operands =
        std::min<int>(sys.GetInsOperandCount(current.insIndex), model::InsLine::kMaxOperands);
    for (int p = 0; p < operands; ++p) {
        std::string operand = sys.GetOperandText(current.operands[static_cast<std::size_t>(p)]);
        if (p == use.operand)
            operand.replace(use.offset, oldText.size(), newText);
        if (!operand.empty())
            text += operand + " ";
    }
    model::InsLine edited;
    if (sys.ParseInsLine(text, edited, true) != model::inssys::LineResult::kParsed)
        return false;
    // The cells are compared before ReplaceLine, because current refers to the line inside the
    // program that is about to be replaced. cellsChanged is only ever set, not cleared, so
    // ReplaceAll can collect it over many lines.
    for (int p = 0; p < model::InsLine::kMaxOperands; ++p) {
        if (program.GetOperandCells(current, p) != program.GetOperandCells(edited, p))
            cellsChanged = true;
    }
    program.ReplaceLine(index, edited, renumber);
    return true;
}

void OpReplace::AfterReplacing(bool cellsChanged)
{
    doc_.GetCommandStates().SetModified(true);
    if (cellsChanged) {
        // The element takes more (or fewer) cells now: its rung is laid out
        // anew, the views keep their cursors.
        doc_.GetProgram().RebuildLadder();
        doc_.RefreshProgramViews();
    } else {
        doc_.SetInsListRepaintPending();
        doc_.SetLadderRepaintPending();
    }
}

int OpReplace::FindNext(const Controls& controls)
{
    int focus = kNoFocus;
    if (!CheckRange(controls, focus))
        return focus;
    model::InsOperand oldOp;
    if (doc_.GetInsSys().ParseOperandText(controls.oldDevice, oldOp) != OperandResult::kParsed) {
        host_.ShowInfo(edittexts::kBadOldOp);
        return kOldEdit;
    }
    const Use use = NextUse(doc_.GetInsSys().GetOperandText(oldOp));
    if (use.line < 0) {
        EndOfRange(controls);
        return kNoFocus;
    }
    // The whole line is passed, so a line with two uses of the device is shown once.
    range_.SetStart(use.line + 1);
    range_.SetCursorLine(use.line);
    view_.ShowFoundLine(use.line);
    return kNoFocus;
}

int OpReplace::Replace(const Controls& controls)
{
    int focus = kNoFocus;
    model::InsOperand oldOp;
    model::InsOperand newOp;
    if (!CheckRange(controls, focus) || !ParseBoth(controls, oldOp, newOp, focus) ||
        !PairAllowed(oldOp, newOp, focus))
        return focus;
    const model::InsSys& sys = doc_.GetInsSys();
    const std::string oldText = sys.GetOperandText(oldOp);
    const Use use = NextUse(oldText);
    if (use.line < 0) {
        EndOfRange(controls);
        return kNoFocus;
    }
    if (range_.Start() != use.line || skipNext_) {
        // The first press shows the match; the next one replaces it.
        range_.SetStart(use.line);
        range_.SetCursorLine(use.line);
        view_.ShowFoundLine(use.line);
        skipNext_ = false;
        return kNoFocus;
    }
    bool cellsChanged = false;
    if (Substitute(use, oldText, sys.GetOperandText(newOp), true, cellsChanged)) {
        AfterReplacing(cellsChanged);
    } else {
        // Start moves past the line that could not be rewritten. If the next line also holds a
        // use, Start would already equal its line and the next press would replace it unseen;
        // skipNext_ makes that press only show it.
        host_.ShowInfo(edittexts::kCannotReplace);
        range_.SetStart(range_.Start() + 1);
        skipNext_ = true;
    }
    range_.SetCursorLine(use.line);
    view_.ShowFoundLine(use.line);
    return kNoFocus;
}

int OpReplace::ReplaceAll(const Controls& controls)
{
    int focus = kNoFocus;
    model::InsOperand oldOp;
    model::InsOperand newOp;
    if (!CheckRange(controls, focus) || !ParseBoth(controls, oldOp, newOp, focus) ||
        !PairAllowed(oldOp, newOp, focus))
        return focus;
    // Earlier presses may have moved Start into the program. The reset makes the run cover all of
    // the chosen direction, and it happens even if the question is then answered with no.
    ResetRange(controls);
    const char* question = controls.direction == SearchRange::kFromCursor ? edittexts::kOpAllFromCursor
                           : controls.direction == SearchRange::kThird    ? edittexts::kOpAllRange
                                                                          : edittexts::kOpAllFromStart;
    if (!host_.AskYesNo(question))
        return kNoFocus;
    const model::InsSys& sys = doc_.GetInsSys();
    const std::string oldText = sys.GetOperandText(oldOp);
    const std::string newText = sys.GetOperandText(newOp);
    int count = 0;
    int firstReplaced = -1;
    bool cellsChanged = false;
    // Each pass either rewrites a use or moves Start on, and the loop ends when NextUse returns
    // line -1.
    for (Use use = NextUse(oldText); use.line >= 0; use = NextUse(oldText)) {
        range_.SetStart(use.line);
        range_.SetCursorLine(use.line);
        // The same line is searched again: a second use in a later operand
        // is replaced too.
        if (Substitute(use, oldText, newText, false, cellsChanged)) {
            ++count;
            if (firstReplaced < 0)
                firstReplaced = use.line;
        } else {
            // Without this step the same use would be found again on the next pass, without end.
            // Other uses in that line are left as they are.
            range_.SetStart(range_.Start() + 1);
        }
    }
    // Substitute was called with renumber false, so the steps are put right once here. Lines above
    // the first replaced one did not change and keep their numbers.
    if (firstReplaced >= 0)
        doc_.GetProgram().RenumberSteps(static_cast<std::uint16_t>(firstReplaced));
    if (controls.direction != SearchRange::kFromCursor)
        ResetRange(controls);
    if (range_.CursorLine() >= 0)
        view_.ShowFoundLine(range_.CursorLine());
    // The number counts uses, not lines: two operands rewritten in one line add 2. The project is
    // marked modified only when at least one was replaced.
    host_.ShowInfo(edittexts::WithNumber(edittexts::kReplacedCount, count));
    if (count > 0)
        AfterReplacing(cellsChanged);
    return kNoFocus;
}

} // namespace workbench

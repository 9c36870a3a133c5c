/*
 * Walks a ladder program's instruction list and collects structural errors, each with a code, a
 * line and a step. Run clears the old results, has GatherLines reduce each line to its class and
 * first operand number in lines_, then calls the selected checks. Except for the ladder check,
 * which goes by the ladder blocks, the checks scan lines_, so it must be filled for the current
 * program before they are called. They all report through Add, which stops taking errors once
 * errors_ holds kMaxErrors. The checks share no other results, so one can be left out without
 * affecting what another looks for.
 */
#include "model/ProgramCheck.h"

#include "model/InsSys.h"
#include "model/LadderModel.h"
#include "model/LadderRebuild.h"
#include "model/UserPro.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace model {

namespace {

using check::CheckError::kCallNesting;
using check::CheckError::kCommonReleasePlace;
using check::CheckError::kCommonSeriesPairs;
using check::CheckError::kCommonSeriesPlace;
using check::CheckError::kDoubleUse;
using check::CheckError::kInterruptLabelPlace;
using check::CheckError::kInterruptPairs;
using check::CheckError::kInterruptReturnPlace;
using check::CheckError::kLoopNesting;
using check::CheckError::kLoopPairs;
using check::CheckError::kMainEndTwice;
using check::CheckError::kNoLabel;
using check::CheckError::kStepEndPlace;
using check::CheckError::kStepPairs;
using check::CheckError::kStepStartPlace;
using check::CheckError::kSubReturnPlace;
using check::CheckError::kSubroutinePairs;
namespace InsClass = inssys::InsClass;

// Lies below every valid line index, so it also works in comparisons: CheckReturnAfter relies on
// "no return found" being smaller than any label line.
constexpr int kNoLine = -1;

// Texts of the check's own codes, from 192 on.
constexpr std::string_view kOwnTexts[] = {
    "\xb6\xfe\xd6\xd8\xcf\xdf\xc8\xa6\xb4\xed\xce\xf3",                         // 二重线圈错误
    "\xd6\xf7\xb3\xcc\xd0\xf2\xbd\xe1\xca\xf8\xd6\xd8\xb8\xb4\xd3\xa6\xd3\xc3", // 主程序结束重复应用
    "\xd6\xd0\xb6\xcf\xb1\xea\xc7\xa9\xce\xbb\xd6\xc3\xb2\xbb\xc1\xbc",         // 中断标签位置不良
    "\xd6\xd0\xb6\xcf\xb7\xb5\xbb\xd8\xce\xbb\xd6\xc3\xb2\xbb\xc1\xbc",         // 中断返回位置不良
    "\xd7\xd3\xb3\xcc\xd0\xf2\xb7\xb5\xbb\xd8\xce\xbb\xd6\xc3\xb2\xbb\xc1\xbc", // 子程序返回位置不良
    "\xb2\xbd\xd0\xf2\xb6\xaf\xd7\xf7\xbf\xaa\xca\xbc\xce\xbb\xd6\xc3\xb2\xbb\xc1\xbc", // 步序动作开始位置不良
    "\xb2\xbd\xd0\xf2\xb6\xaf\xd7\xf7\xbd\xe1\xca\xf8\xce\xbb\xd6\xc3\xb2\xbb\xc1\xbc", // 步序动作结束位置不良
    "\xb9\xab\xb9\xb2\xb4\xae\xc1\xaa\xb4\xa5\xb5\xe3\xc1\xac\xbd\xd3\xce\xbb\xd6\xc3\xb2\xbb\xc1"
    "\xbc", // 公共串联触点连接位置不良
    "\xb9\xab\xb9\xb2\xb4\xae\xc1\xaa\xb4\xa5\xb5\xe3\xbd\xe2\xb3\xfd\xce\xbb\xd6\xc3\xb2\xbb\xc1"
    "\xbc", // 公共串联触点解除位置不良
    "\xd1\xad\xbb\xb7\xd4\xcb\xcb\xe3\xc7\xb6\xcc\xd7\xb4\xce\xca\xfd\xb3\xac\xcf\xde", // 循环运算嵌套次数超限
    "\xd7\xd3\xb3\xcc\xd0\xf2\xc7\xb6\xcc\xd7\xb4\xce\xca\xfd\xb3\xac\xcf\xde", // 子程序嵌套次数超限
    "\xb9\xab\xb9\xb2\xb4\xae\xc1\xaa\xb4\xa5\xb5\xe3\xc6\xa5\xc5\xe4\xb2\xbb\xc1\xbc", // 公共串联触点匹配不良
    "\xd1\xad\xbb\xb7\xd4\xcb\xcb\xe3\xc6\xa5\xc5\xe4\xb2\xbb\xc1\xbc", // 循环运算匹配不良
    "\xd5\xd2\xb2\xbb\xb5\xbd\xd7\xd3\xb3\xcc\xd0\xf2\xb1\xea\xc7\xa9", // 找不到子程序标签
    "\xd7\xd3\xb3\xcc\xd0\xf2\xc6\xa5\xc5\xe4\xb2\xbb\xc1\xbc",         // 子程序匹配不良
    "\xd6\xd0\xb6\xcf\xc6\xa5\xc5\xe4\xb2\xbb\xc1\xbc",                 // 中断匹配不良
    "\xb2\xbd\xd0\xf2\xb6\xaf\xd7\xf7\xc6\xa5\xc5\xe4\xb2\xbb\xc1\xbc", // 步序动作匹配不良
};
constexpr std::string_view kUnknownText = "\xce\xb4\xd6\xaa\xd4\xad\xd2\xf2"; // 未知原因

} // namespace

ProgramCheck::ProgramCheck(CUserPro& program, const CLadderModel& ladder) : program_(program), ladder_(ladder)
{}

// Run does not call this, so the caller has to do it first and stop on false. With no document, or
// one already converted, there is nothing to drop and the answer is true without a question.
bool ProgramCheck::DropUnconvertedEdits(const std::function<bool()>& askDrop)
{
    UserProHost* document = program_.GetDocument();
    if (document == nullptr || document->IsConverted()) {
        return true;
    }
    // The question comes before the first change, so a refusal leaves ladder, command state and
    // undo buffer as they were.
    if (!askDrop()) {
        return false;
    }
    document->RevertUnconvertedLadder();
    document->SetCommandState(kRevertCommandState, 0);
    document->ClearUndoBuffer();
    return true;
}

// The order of the checks matters once the list fills up: 32 ladder errors leave no room for the
// later checks, and those then add nothing.
void ProgramCheck::Run(const check::CheckSwitches& switches)
{
    errors_.clear();
    // Must come before the checks. They index lines_ by instruction-list line, so facts left from
    // an earlier run would not match a program edited since.
    GatherLines();
    if (switches.ladder) {
        CheckLadder();
    }
    if (switches.doubleUse) {
        CheckDoubleUse();
    }
    if (switches.pairs) {
        CheckPairs();
    }
    if (switches.exclusion) {
        CheckExclusion();
    }
    if (switches.nesting) {
        CheckNesting();
    }
}

std::string_view ProgramCheck::GetErrorText(std::uint16_t code)
{
    if (code >= kDoubleUse && code <= kStepPairs) {
        // The table is indexed by the distance from kDoubleUse, so its order must follow the codes
        // without a gap: kLoopPairs is 204, and 204 - 192 = 12 picks the thirteenth text. A new
        // code needs its text at the same place, and the range test above must cover it.
        return kOwnTexts[code - kDoubleUse];
    }
    // Codes outside the own range are taken as ladder build results; an empty text from there
    // means the code is not known there either.
    const std::string_view ladderText = LadderRebuild::GetResultText(code);
    return ladderText.empty() ? kUnknownText : ladderText;
}

void ProgramCheck::GatherLines()
{
    const InsSys& sys = program_.Sys();
    const std::uint16_t count = program_.GetLineCount();
    // Resets every entry, so a line that cannot be fetched keeps class 0xFFFF and level 0 and
    // still holds its place. Index i in lines_ therefore stays the program's line i.
    lines_.assign(count, LineFacts{});
    for (std::uint16_t i = 0; i < count; ++i) {
        const InsLine* line = program_.GetLine(i);
        if (line == nullptr) {
            continue;
        }
        LineFacts& facts = lines_[i];
        // The instruction table decides the class; the class stored in the line counts only when
        // its instruction index lies outside the table.
        facts.classCode =
            line->insIndex < sys.GetInsCount() ? sys.GetInsClass(line->insIndex) : line->classCode;
        facts.level = line->operands[0].numbers[0];
    }
}

void ProgramCheck::Add(std::uint16_t code, int line)
{
    Add(code, line, line);
}

// The line and the step may come from different lines: a call chain that is too deep lists the
// starting call's line with the step of the call that is one too many.
void ProgramCheck::Add(std::uint16_t code, int line, int stepLine)
{
    // This is the real limit on the list. The Full() tests in the loops only end the work early,
    // and the closing loops of the pair checks have no such test and depend on this one.
    if (Full()) {
        return;
    }
    errors_.push_back(
        {code, static_cast<std::uint16_t>(line), program_.GetLineStep(static_cast<std::uint16_t>(stepLine))});
}

int ProgramCheck::FirstOfClass(std::uint16_t classCode) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].classCode == classCode) {
            return static_cast<int>(i);
        }
    }
    return kNoLine;
}

int ProgramCheck::LastOfClass(std::uint16_t classCode) const
{
    // The index is unsigned, so it is tested before it is decreased; a plain i >= 0 would always
    // hold and the loop would run past the front.
    for (std::size_t i = lines_.size(); i-- > 0;) {
        if (lines_[i].classCode == classCode) {
            return static_cast<int>(i);
        }
    }
    return kNoLine;
}

// --- ladder ---------------------------------------------------------------------

void ProgramCheck::CheckLadder()
{
    // The layout grid of a rebuild is large: made only when a block needs it.
    std::unique_ptr<LadderRebuild> rebuild;
    for (std::uint16_t b = 0; b < ladder_.GetBlockCount() && !Full(); ++b) {
        const RungBlock& block = ladder_.GetBlock(b);
        // Only blocks already marked as errors are built again, because the block keeps that state
        // but the check needs the result code and the line at fault.
        if (block.state != ladder::BlockState::kError) {
            continue;
        }
        if (rebuild == nullptr) {
            rebuild = std::make_unique<LadderRebuild>(program_);
        }
        // The built block goes into a scratch object that is thrown away; only the result code and
        // the line are used, and the ladder model stays unchanged.
        RungBlock scratch;
        std::uint16_t line = kNone;
        const std::uint16_t code = rebuild->BuildBlock(block.firstLine, block.lastLine, scratch, line);
        if (code != ladder::BuildResult::kBuilt) {
            // line starts as kNone, which is never below the 16-bit line count. When the build
            // names no line inside the program, the error goes to the first line of the block.
            Add(code, line < program_.GetLineCount() ? line : block.firstLine);
        }
    }
}

// --- double use --------------------------------------------------------------

void ProgramCheck::CheckDoubleUse()
{
    const InsSys& sys = program_.Sys();
    // The element type of an operand element as its operand kind names it.
    const auto elementOf = [&](const InsLine& line, int operand) -> std::uint16_t {
        // The operand kind is asked first; only when it gives kNone does the element type stored
        // in the line's own operand count.
        const std::uint16_t elem = sys.GetOpKindElem(line.opKinds[static_cast<std::size_t>(operand)], 0);
        return elem != kNone ? elem : line.operands[static_cast<std::size_t>(operand)].elems[0];
    };
    // Holds a key for each device or label seen so far. The first use goes in silently and each
    // later one is reported, so three coils on one device give two errors, at the second and the
    // third.
    std::unordered_set<std::uint32_t> used;
    used.reserve(lines_.size());
    for (std::uint16_t i = 0; i < lines_.size() && !Full(); ++i) {
        const InsLine* line = program_.GetLine(i);
        if (line == nullptr) {
            continue;
        }
        std::uint16_t elem = kNone;
        int operand = 0;
        switch (lines_[i].classCode) {
        case InsClass::kPointerLabel:
            elem = sys.GetOpKindElem(sys.GetOpKindType17(), 0);
            break;
        case InsClass::kInterruptLabel:
            elem = sys.GetOpKindElem(sys.GetOpKindType18(), 0);
            break;
        case InsClass::kCoil:
            elem = elementOf(*line, 0);
            // Without this mapping, an instruction with a set value and a plain coil on the same
            // timer or counter would get different element types, and the double use would go
            // unnoticed.
            if (sys.GetInsOperandCount(line->insIndex) > 1) {
                // A timer's or counter's set value names the device through
                // its contact element.
                const std::uint16_t devType = sys.GetOpKindDevType(line->opKinds[0]);
                if (devType == inssys::DevType::kTimerValue) {
                    elem = sys.GetOpKindElem(sys.GetOpKindType10(), 0);
                } else if (devType == inssys::DevType::kCounterValue) {
                    elem = sys.GetOpKindElem(sys.GetOpKindType13(), 0);
                }
            }
            break;
        case InsClass::kBox15:
        case InsClass::kBox17:
        case InsClass::kBox18:
            elem = elementOf(*line, 0);
            break;
        case InsClass::kMasterControl:
            // The device of this instruction is its second operand; the first is the level that
            // the pairs check reads.
            operand = 1;
            elem = elementOf(*line, 1);
            break;
        default:
            // Continues the line loop, not just the switch: classes not listed here never enter
            // the set.
            continue;
        }
        const auto number =
            static_cast<std::uint16_t>(line->operands[static_cast<std::size_t>(operand)].numbers[0]);
        // Element type in the upper half, number in the lower: type 3 with number 5 gives
        // 0x00030005. The number is cut to 16 bits first so that it cannot spill into the type.
        // insert returns false in second when the key was already there.
        if (!used.insert(static_cast<std::uint32_t>(elem) << 16 | number).second) {
            Add(kDoubleUse, i);
        }
    }
}

// --- pairs -------------------------------------------------------------------------

void ProgramCheck::CheckPairs()
{
    CheckCommonSeriesPairs();
    CheckLoopPairs();
    CheckLabelPairs();
    CheckInterruptPairs();
    CheckStepPairs();
}

void ProgramCheck::CheckCommonSeriesPairs()
{
    // Levels open as 0, 1, 2 ... and close innermost first. A ninth open
    // level has no place in the list of open levels: it is an error too.
    std::array<int, kCommonSeriesLevels> open{};
    int openCount = 0;
    for (int i = 0; i < static_cast<int>(lines_.size()) && !Full(); ++i) {
        const LineFacts& facts = lines_[static_cast<std::size_t>(i)];
        if (facts.classCode == InsClass::kMasterControl) {
            // The level must equal the number of levels open. After level 0, a connection with
            // level 2 is reported and not opened, so the count stays 1 and level 1 is still the
            // next one accepted.
            if (facts.level == openCount && openCount < kCommonSeriesLevels) {
                open[static_cast<std::size_t>(openCount++)] = i;
            } else {
                Add(kCommonSeriesPairs, i);
            }
        } else if (facts.classCode == InsClass::kMasterControlReset) {
            // Only the innermost level can be released. With 0 and 1 open, a release of 0 is
            // reported and closes nothing; a release of 1 and then of 0 closes both.
            if (openCount > 0 && facts.level == openCount - 1) {
                --openCount;
            } else {
                Add(kCommonSeriesPairs, i);
            }
        }
    }
    // What is still open at the end never got its release. These errors are added after the scan,
    // so they can follow errors of later lines.
    for (int level = 0; level < openCount; ++level) {
        Add(kCommonSeriesPairs, open[static_cast<std::size_t>(level)]);
    }
}

void ProgramCheck::CheckLoopPairs()
{
    std::vector<int> starts;
    for (int i = 0; i < static_cast<int>(lines_.size()) && !Full(); ++i) {
        const std::uint16_t cls = lines_[static_cast<std::size_t>(i)].classCode;
        if (cls == InsClass::kLoopStart) {
            starts.push_back(i);
        } else if (cls == InsClass::kLoopEnd) {
            if (starts.empty()) {
                Add(kLoopPairs, i);
            } else {
                starts.pop_back();
            }
        }
    }
    for (const int start : starts) {
        Add(kLoopPairs, start);
    }
}

void ProgramCheck::CheckLabelPairs()
{
    // All labels are collected before the first call or jump is judged, since a label may stand
    // after the line that uses it, as subroutines behind the main program end do.
    std::unordered_set<std::int32_t> labels;
    for (const LineFacts& facts : lines_) {
        if (facts.classCode == InsClass::kPointerLabel) {
            labels.insert(facts.level);
        }
    }
    for (int i = 0; i < static_cast<int>(lines_.size()) && !Full(); ++i) {
        const LineFacts& facts = lines_[static_cast<std::size_t>(i)];
        if ((facts.classCode == InsClass::kCall || facts.classCode == InsClass::kJump) &&
            !labels.contains(facts.level)) {
            Add(kNoLabel, i);
        }
    }
    CheckReturnAfter(InsClass::kPointerLabel, InsClass::kSubReturn, kSubroutinePairs);
}

void ProgramCheck::CheckInterruptPairs()
{
    CheckReturnAfter(InsClass::kInterruptLabel, InsClass::kInterruptReturn, kInterruptPairs);
}

// Every label after the main program end starts a subroutine or an interrupt
// that needs a return somewhere after it.
void ProgramCheck::CheckReturnAfter(std::uint16_t labelClass, std::uint16_t returnClass, std::uint16_t code)
{
    const int mainEnd = FirstOfClass(InsClass::kMainEnd);
    const int lastReturn = LastOfClass(returnClass);
    // Without a main program end there is no region after it, so no label is judged here.
    if (mainEnd == kNoLine) {
        return;
    }
    for (int i = mainEnd + 1; i < static_cast<int>(lines_.size()) && !Full(); ++i) {
        // Only the last return is compared, so one return can serve several labels. With the main
        // end at 10, labels at 12, 15 and 25 and the last return at 20, only 25 is reported. If
        // there is no return at all, lastReturn is -1 and every label after the main end is
        // reported.
        if (lines_[static_cast<std::size_t>(i)].classCode == labelClass && lastReturn <= i) {
            Add(code, i);
        }
    }
}

void ProgramCheck::CheckStepPairs()
{
    // The next step action end at or after each line, found in one pass.
    const int count = static_cast<int>(lines_.size());
    // The extra last entry stays kNoLine, so both the pass below and a start on the very last line
    // can read index i + 1 without a test.
    std::vector<int> nextEnd(static_cast<std::size_t>(count) + 1, kNoLine);
    for (int i = count - 1; i >= 0; --i) {
        nextEnd[static_cast<std::size_t>(i)] =
            lines_[static_cast<std::size_t>(i)].classCode == InsClass::kStepEnd
                ? i
                : nextEnd[static_cast<std::size_t>(i) + 1];
    }
    // An end that belongs to a start is skipped by the jump below, so an end met here has none.
    // With starts at 2 and 4 and ends at 6 and 7, the start at 2 jumps to 6, the loop goes on at
    // 7, and only 7 is reported.
    for (int i = 0; i < count && !Full(); ++i) {
        const std::uint16_t cls = lines_[static_cast<std::size_t>(i)].classCode;
        if (cls == InsClass::kStepEnd) {
            Add(kStepPairs, i);
        } else if (cls == InsClass::kStepStart) {
            const int end = nextEnd[static_cast<std::size_t>(i) + 1];
            if (end == kNoLine) {
                Add(kStepPairs, i);
            } else {
                // The starts between this one and its end are not looked at.
                i = end;
            }
        }
    }
}

// --- exclusion -------------------------------------------------------------------

void ProgramCheck::AddIfMisplaced(int line, std::span<const Misplaced> misplaced)
{
    // Gives at most one error per line and call. The region passes do not know of each other, so
    // an interrupt label inside a loop before the main program end is listed twice, once by each
    // pass.
    const std::uint16_t cls = lines_[static_cast<std::size_t>(line)].classCode;
    for (const Misplaced& m : misplaced) {
        if (m.classCode == cls) {
            Add(m.code, line);
            return;
        }
    }
}

void ProgramCheck::CheckExclusion()
{
    // These tables list what may not stand inside each region. None lists the classes that open or
    // close its own region, so those lines are never reported by their own pass.
    static constexpr Misplaced kInsideLoop[] = {{InsClass::kMasterControl, kCommonSeriesPlace},
                                                {InsClass::kMasterControlReset, kCommonReleasePlace},
                                                {InsClass::kStepStart, kStepStartPlace},
                                                {InsClass::kStepEnd, kStepEndPlace},
                                                {InsClass::kInterruptLabel, kInterruptLabelPlace},
                                                {InsClass::kInterruptReturn, kInterruptReturnPlace}};
    static constexpr Misplaced kInsideStepAction[] = {{InsClass::kMasterControl, kCommonSeriesPlace},
                                                      {InsClass::kMasterControlReset, kCommonReleasePlace},
                                                      {InsClass::kSubReturn, kSubReturnPlace},
                                                      {InsClass::kInterruptLabel, kInterruptLabelPlace},
                                                      {InsClass::kInterruptReturn, kInterruptReturnPlace}};
    static constexpr Misplaced kInsideCommonSeries[] = {{InsClass::kSubReturn, kSubReturnPlace},
                                                        {InsClass::kInterruptLabel, kInterruptLabelPlace},
                                                        {InsClass::kInterruptReturn, kInterruptReturnPlace}};

    CheckMainEndRegions();
    // Loops and common series contacts nest, so they are left at their
    // outermost end; a step action ends at the first end.
    CheckInsideRegion(InsClass::kLoopStart, InsClass::kLoopEnd, true, kInsideLoop);
    CheckInsideRegion(InsClass::kStepStart, InsClass::kStepEnd, false, kInsideStepAction);
    CheckInsideRegion(InsClass::kMasterControl, InsClass::kMasterControlReset, true, kInsideCommonSeries);
}

void ProgramCheck::CheckMainEndRegions()
{
    // Subroutines and interrupts belong after the main program end.
    static constexpr Misplaced kBeforeMainEnd[] = {{InsClass::kSubReturn, kSubReturnPlace},
                                                   {InsClass::kInterruptLabel, kInterruptLabelPlace},
                                                   {InsClass::kInterruptReturn, kInterruptReturnPlace}};
    // Step actions and common series contacts belong to the main program.
    static constexpr Misplaced kAfterMainEnd[] = {{InsClass::kStepStart, kStepStartPlace},
                                                  {InsClass::kStepEnd, kStepEndPlace},
                                                  {InsClass::kMasterControl, kCommonSeriesPlace},
                                                  {InsClass::kMasterControlReset, kCommonReleasePlace}};

    // Set at the first main program end and never cleared; a program without one is judged as main
    // program throughout.
    bool afterEnd = false;
    for (int i = 0; i < static_cast<int>(lines_.size()) && !Full(); ++i) {
        if (lines_[static_cast<std::size_t>(i)].classCode == InsClass::kMainEnd) {
            if (afterEnd) {
                Add(kMainEndTwice, i);
            }
            afterEnd = true;
        }
        // The two tables differ in length and so in type; naming the span on one side gives both
        // branches a common type.
        AddIfMisplaced(i, afterEnd ? std::span<const Misplaced>(kAfterMainEnd) : kBeforeMainEnd);
    }
}

void ProgramCheck::CheckInsideRegion(std::uint16_t openClass, std::uint16_t closeClass, bool nests,
                                     std::span<const Misplaced> misplaced)
{
    // The depth changes before the line that changes it is judged.
    int depth = 0;
    for (int i = 0; i < static_cast<int>(lines_.size()) && !Full(); ++i) {
        const std::uint16_t cls = lines_[static_cast<std::size_t>(i)].classCode;
        if (cls == openClass) {
            // Without nesting, a second start leaves the depth at 1, so starts at 2 and 3 with an
            // end at 5 leave the region at 5. With nesting, the same lines would still be at depth
            // 1 after 5.
            depth = nests ? depth + 1 : 1;
        } else if (cls == closeClass) {
            // The floor at 0 keeps a stray end from cancelling the next start. A region that is
            // never closed reaches to the end of the program.
            depth = nests ? std::max(depth - 1, 0) : 0;
        }
        if (depth > 0) {
            AddIfMisplaced(i, misplaced);
        }
    }
}

// --- nesting -----------------------------------------------------------------------

void ProgramCheck::CheckNesting()
{
    CheckLoopNesting();
    CheckCallNesting();
}

void ProgramCheck::CheckLoopNesting()
{
    int depth = 0;
    for (int i = 0; i < static_cast<int>(lines_.size()) && !Full(); ++i) {
        const std::uint16_t cls = lines_[static_cast<std::size_t>(i)].classCode;
        if (cls == InsClass::kLoopStart) {
            // Each start beyond the fifth open one is reported, so seven starts in a row give
            // errors at the sixth and the seventh. The depth is still counted there, so that the
            // matching ends bring it back correctly.
            if (++depth > kMaxLoopDepth) {
                Add(kLoopNesting, i);
            }
        } else if (cls == InsClass::kLoopEnd) {
            depth = std::max(depth - 1, 0);
        }
    }
}

// A call chain: a call, the calls in the called subroutine (from its label
// line to the next subroutine return), the calls in theirs, and so on. A
// starting call is too deep when a chain from it reaches a sixth call; the
// error names the first such call in the order a depth-first search meets
// them (each call's subroutine searched to the end before the next call).
//
// Searching every chain from every call takes time exponential in the depth
// when subroutines call each other. Instead, for each depth d = 1..5 and
// every line p, firstAt[p] holds the first call that lies d calls below the
// calls met from line p to the next return: with d = 1 that is the first
// call met itself; deeper, the first call met whose own subroutine has a
// call d - 1 below it. One backward pass per depth, so the whole search
// is linear in the program.
void ProgramCheck::CheckCallNesting()
{
    const int count = static_cast<int>(lines_.size());
    // try_emplace keeps the first line when a label number occurs again, so a call is always
    // followed to the first label with its number.
    std::unordered_map<std::int32_t, int> labelLine; // first label line of each number
    for (int i = 0; i < count; ++i) {
        const LineFacts& facts = lines_[static_cast<std::size_t>(i)];
        if (facts.classCode == InsClass::kPointerLabel) {
            labelLine.try_emplace(facts.level, i);
        }
    }
    const auto bodyOf = [&](int call) {
        const auto found = labelLine.find(lines_[static_cast<std::size_t>(call)].level);
        // A call to a missing label has no body and ends the chain here; reporting it is left to
        // CheckLabelPairs.
        return found == labelLine.end() ? kNoLine : found->second;
    };

    std::vector<int> firstAt(static_cast<std::size_t>(count), kNoLine);
    std::vector<int> deeper(static_cast<std::size_t>(count), kNoLine);
    // The number of passes is fixed, so subroutines that call themselves cannot make this run
    // forever. With a label at 10, a call to it at 11 and the return at 12, firstAt[10] is 11
    // after every pass, and the call at 11 is reported with its own step.
    for (int depth = 1; depth <= kMaxCallChain; ++depth) {
        int first = kNoLine;
        for (int p = count - 1; p >= 0; --p) {
            const std::uint16_t cls = lines_[static_cast<std::size_t>(p)].classCode;
            if (cls == InsClass::kSubReturn) {
                // The scan runs backwards, so the return is met before the body it ends; clearing
                // here keeps calls behind the return out of that body.
                first = kNoLine;
            } else if (cls == InsClass::kCall) {
                int found = p;
                if (depth > 1) {
                    const int body = bodyOf(p);
                    // Still the result of the previous pass, for chains one call shorter. This
                    // pass must therefore write to deeper and not into firstAt.
                    found = body == kNoLine ? kNoLine : firstAt[static_cast<std::size_t>(body)];
                }
                // An earlier call with a long enough chain replaces a later one, because the scan
                // goes towards the front. A call without such a chain leaves the later one in
                // place.
                if (found != kNoLine) {
                    first = found;
                }
            }
            deeper[static_cast<std::size_t>(p)] = first;
        }
        // Makes this pass the input of the next. The old values now in deeper do no harm, as each
        // pass writes every entry.
        firstAt.swap(deeper);
    }

    for (int i = 0; i < count && !Full(); ++i) {
        if (lines_[static_cast<std::size_t>(i)].classCode != InsClass::kCall) {
            continue;
        }
        const int body = bodyOf(i);
        // After the last pass, firstAt gives the fifth call counted from the calls in a body. The
        // starting call itself is the first of the chain, which makes that one the sixth.
        const int sixth = body == kNoLine ? kNoLine : firstAt[static_cast<std::size_t>(body)];
        if (sixth != kNoLine) {
            Add(kCallNesting, i, sixth);
        }
    }
}

} // namespace model

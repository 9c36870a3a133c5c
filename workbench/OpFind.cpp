/*
 * Searches a program for a device, one hit per press, by shrinking a SearchRange from the side the
 * search starts at. FindNext parses the text, searches what is left of the range, then moves the
 * bound past the hit and shows that line, so the next press goes on from there.
 */
#include "workbench/OpFind.h"

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/UserPro.h"
#include "workbench/EditTexts.h"
#include "workbench/FoundLineHost.h"
#include "workbench/WorkbenchHost.h"

namespace workbench {

OpFind::OpFind(const model::CUserPro& program, WorkbenchHost& host, FoundLineHost& view, int cursorLine)
    : program_(program), host_(host), view_(view), range_(program, cursorLine)
{}

void OpFind::ResetRange(const Controls& controls)
{
    range_.ResetForFind(controls.direction);
}

int OpFind::FindNext(const Controls& controls)
{
    model::InsOperand pattern;
    if (program_.Sys().ParseOperandText(controls.device, pattern) != model::inssys::OperandResult::kParsed) {
        host_.ShowInfo(edittexts::kBadOpInput);
        return kDeviceEdit;
    }
    const bool upwards = controls.direction == SearchRange::kThird;
    std::uint8_t position = 0;
    int hit = model::CUserPro::kNotFound;
    if (upwards && range_.End() >= 0)
        hit = program_.FindOperand(pattern, range_.End(), 0, position);
    else if (!upwards && range_.Start() <= range_.LineCount() - 1)
        hit = program_.FindOperand(pattern, range_.Start(), 1, position);
    if (hit == model::CUserPro::kNotFound) {
        host_.ShowInfo(edittexts::kFindEnd);
        if (controls.direction == SearchRange::kFromStart)
            range_.WholeProgram();
        return kNoFocus;
    }
    if (upwards)
        range_.SetEnd(hit - 1);
    else
        range_.SetStart(hit + 1);
    range_.SetCursorLine(hit);
    view_.ShowFoundLine(hit);
    return kNoFocus;
}

} // namespace workbench

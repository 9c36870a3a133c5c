/*
 * Searches the program for the line nearest to the search range's edge that matches any reading of
 * the typed text. FindNext parses each candidate, keeps the best hit, moves the range past it and
 * shows it in the view. ResetRange must run when the controls change, as the range otherwise
 * carries on from the last hit.
 */
#include "workbench/InsFind.h"

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/UserPro.h"
#include "workbench/EditTexts.h"
#include "workbench/FoundLineHost.h"
#include "workbench/InsSymbols.h"
#include "workbench/WorkbenchHost.h"

namespace workbench {

namespace {

namespace LineResult = model::inssys::LineResult;

std::string WithoutLeadingBlanks(const std::string& text)
{
    // Only spaces are skipped; a text of nothing but spaces becomes empty.
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace

InsFind::InsFind(const model::CUserPro& program, WorkbenchHost& host, FoundLineHost& view, int cursorLine)
    : program_(program), host_(host), view_(view), range_(program, cursorLine)
{}

void InsFind::ResetRange(const Controls& controls)
{
    range_.ResetForFind(controls.direction);
}

int InsFind::FindNext(const Controls& controls)
{
    const bool upwards = controls.direction == SearchRange::kThird;
    const int lineCount = range_.LineCount();
    const std::string text = WithoutLeadingBlanks(controls.text);
    int best = upwards ? 0 : lineCount - 1;
    bool parsed = false;
    bool found = false;
    for (const std::string& candidate : InsSymbols::Candidates(program_.Sys(), controls.symbol, text)) {
        model::InsLine pattern;
        // A partial line finds every line that begins with its operands.
        const std::uint8_t r = program_.Sys().ParseInsLine(candidate, pattern, false);
        // A candidate that does not parse is passed over silently; the user hears of it only if
        // none parses.
        if (r != LineResult::kParsed && r != LineResult::kEnd)
            continue;
        parsed = true;
        int hit = model::CUserPro::kNotFound;
        if (upwards && range_.End() >= 0)
            hit = program_.FindLine(pattern, range_.End(), 0);
        else if (!upwards && range_.Start() <= lineCount - 1)
            hit = program_.FindLine(pattern, range_.Start(), 1);
        if (hit == model::CUserPro::kNotFound)
            continue;
        if (!found || (upwards ? hit > best : hit < best))
            best = hit;
        found = true;
    }
    if (found) {
        // Stepping one line past the hit keeps the next press from finding it again.
        if (upwards)
            range_.SetEnd(best - 1);
        else
            range_.SetStart(best + 1);
        range_.SetCursorLine(best);
        view_.ShowFoundLine(best);
        return kNoFocus;
    }
    if (parsed) {
        host_.ShowInfo(edittexts::kFindEnd);
        // Only this direction starts over on the next press; the others stay exhausted until
        // ResetRange.
        if (controls.direction == SearchRange::kFromStart)
            range_.WholeProgram();
        return kNoFocus;
    }
    host_.ShowInfo(edittexts::kBadInsInput);
    return kTextEdit;
}

} // namespace workbench

/*
 * Carries out the find, replace and replace-all presses of the instruction replace dialog. Each
 * press first applies the step fields to the shared range_, then turns symbol and text into
 * candidate instructions, searches the range and acts on the earliest match. range_ lives on
 * between presses, so its start line decides where the next search begins. The int returned by a
 * press is the control that should get the focus, or kNoFocus.
 */
#include "workbench/InsReplace.h"

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/LadixDoc.h"
#include "model/UserPro.h"
#include "workbench/EditTexts.h"
#include "workbench/FoundLineHost.h"
#include "workbench/InsSymbols.h"
#include "workbench/WorkbenchHost.h"

namespace workbench {

namespace {

namespace LineReplace = model::LineReplace;

// Strips blanks only at the front; a text of nothing but blanks becomes empty.
std::string WithoutLeadingBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace

// Document, host and view are held by reference and must outlive this object.
InsReplace::InsReplace(model::CLadixDoc& doc, WorkbenchHost& host, FoundLineHost& view, int cursorLine)
    : doc_(doc), host_(host), view_(view), range_(doc.GetProgram(), cursorLine)
{}

InsReplace::~InsReplace() = default;

void InsReplace::ResetRange(const Controls& controls)
{
    range_.ResetForReplace(controls.direction, controls.startStep, controls.endStep);
}

// Writes focus only on failure, so callers set it beforehand and return it only when this gives
// false.
bool InsReplace::CheckRange(const Controls& controls, int& focus)
{
    if (!range_.ApplyEditedSteps(controls.direction, controls.startStep, controls.endStep)) {
        host_.ShowInfo(edittexts::kStartAfterEnd);
        focus = kStartStepEdit;
        return false;
    }
    return true;
}

// Only a whole instruction that has a ladder element can stand in or be
// replaced: not END, not a partial line.
bool InsReplace::Accepted(const std::string& candidate, model::InsLine& line) const
{
    const model::InsSys& sys = doc_.GetInsSys();
    // The order matters: insIndex is looked up only once the parse has succeeded.
    return sys.ParseInsLine(candidate, line, true) == model::inssys::LineResult::kParsed &&
           sys.GetInsElemKind(line.insIndex) != model::inssys::LadderKind::kNone;
}

// The first accepted candidate wins, so the order given by InsSymbols::Candidates decides. A
// contact symbol tries its load form before the series and parallel ones.
std::unique_ptr<model::InsLine> InsReplace::ParseNew(const Controls& controls) const
{
    const std::string text = WithoutLeadingBlanks(controls.newText);
    for (const std::string& candidate : InsSymbols::Candidates(doc_.GetInsSys(), controls.newSymbol, text)) {
        auto line = std::make_unique<model::InsLine>();
        if (Accepted(candidate, *line))
            return line;
    }
    return nullptr;
}

// Gives ReplaceAll one old line to check before it asks the user; the search itself uses
// SearchOld, which tries every candidate.
std::unique_ptr<model::InsLine> InsReplace::ParseFirstOld(const Controls& controls) const
{
    const std::string text = WithoutLeadingBlanks(controls.oldText);
    for (const std::string& candidate : InsSymbols::Candidates(doc_.GetInsSys(), controls.oldSymbol, text)) {
        auto line = std::make_unique<model::InsLine>();
        if (Accepted(candidate, *line))
            return line;
    }
    return nullptr;
}

InsReplace::Search InsReplace::SearchOld(const Controls& controls) const
{
    const model::CUserPro& program = doc_.GetProgram();
    const int lineCount = range_.LineCount();
    const std::string text = WithoutLeadingBlanks(controls.oldText);
    Search search;
    for (const std::string& candidate : InsSymbols::Candidates(doc_.GetInsSys(), controls.oldSymbol, text)) {
        auto pattern = std::make_unique<model::InsLine>();
        if (!Accepted(candidate, *pattern))
            continue;
        // Kept apart from best so that callers can tell an unusable text from a usable one without
        // a match.
        search.parsed = true;
        // After a hit on the last line the start lies one past the end: with 10 lines, a hit at 9
        // sets it to 10, and no search is made.
        if (range_.Start() <= lineCount - 1) {
            const int hit = program.FindLine(*pattern, range_.Start(), 1);
            // FindLine is not given the end of the range, so a hit beyond it is dropped here.
            if (hit != model::CUserPro::kNotFound && hit <= range_.End() &&
                (search.best < 0 || hit < search.best))
                search.best = hit;
        }
        // Set whenever parsed is set, which lets Replace dereference it after testing parsed
        // alone.
        search.lastPattern = std::move(pattern);
    }
    return search;
}

// Resetting the range lets the next press search it again from its beginning. A search from the
// cursor is left where it stopped.
void InsReplace::EndOfRange(const Controls& controls)
{
    host_.ShowInfo(edittexts::kFindEnd);
    if (controls.direction != SearchRange::kFromCursor)
        ResetRange(controls);
}

int InsReplace::FindNext(const Controls& controls)
{
    int focus = kNoFocus;
    if (!CheckRange(controls, focus))
        return focus;
    const Search search = SearchOld(controls);
    if (!search.parsed) {
        host_.ShowInfo(edittexts::kBadOldIns);
        return kOldEdit;
    }
    if (search.best < 0) {
        EndOfRange(controls);
        return kNoFocus;
    }
    // The next search starts below this hit, so repeated presses walk through the matches: a hit
    // at 7 continues from 8.
    range_.SetStart(search.best + 1);
    range_.SetCursorLine(search.best);
    view_.ShowFoundLine(search.best);
    return kNoFocus;
}

int InsReplace::Replace(const Controls& controls)
{
    int focus = kNoFocus;
    if (!CheckRange(controls, focus))
        return focus;
    std::unique_ptr<model::InsLine> newLine = ParseNew(controls);
    if (newLine == nullptr) {
        host_.ShowInfo(edittexts::kBadNewIns);
        return kNewEdit;
    }
    const Search search = SearchOld(controls);
    if (!search.parsed) {
        host_.ShowInfo(edittexts::kBadOldIns);
        return kOldEdit;
    }
    model::CUserPro& program = doc_.GetProgram();
    // Without a match the last parsed pattern stands in, so an unsuitable pair of instructions is
    // reported before the end of the range is.
    const model::InsLine& old =
        search.best >= 0 ? *program.GetLine(static_cast<std::uint16_t>(search.best)) : *search.lastPattern;
    switch (program.CheckLineReplace(old, *newLine)) {
    case LineReplace::kAllowed:
        break;
    case LineReplace::kFormMismatch:
        host_.ShowInfo(edittexts::kInsFormMismatch);
        return kOldEdit;
    case LineReplace::kOverCapacity:
        host_.ShowInfo(edittexts::kInsOverflow);
        return kNewEdit;
    default:
        host_.ShowInfo(edittexts::kInsSame);
        return kOldEdit;
    }
    if (search.best < 0) {
        EndOfRange(controls);
        return kNoFocus;
    }
    // With the start at 0 and a match at 7, the first press moves the start to 7; the second finds
    // 7 again, now equal to the start, and replaces it. A match already at the start is replaced
    // at once.
    if (range_.Start() == search.best) {
        program.ReplaceLine(static_cast<std::uint16_t>(search.best), *newLine, true);
        program.RebuildLadder();
        doc_.RefreshProgramViews();
        doc_.GetCommandStates().SetModified(true);
    } else {
        // The first press shows the match; the next one replaces it.
        range_.SetStart(search.best);
    }
    range_.SetCursorLine(search.best);
    view_.ShowFoundLine(search.best);
    return kNoFocus;
}

// Checks everything that can be refused up front, asks, then replaces match by match. Renumbering,
// ladder and views wait until the loop is done.
int InsReplace::ReplaceAll(const Controls& controls)
{
    int focus = kNoFocus;
    if (!CheckRange(controls, focus))
        return focus;
    std::unique_ptr<model::InsLine> newLine = ParseNew(controls);
    if (newLine == nullptr) {
        host_.ShowInfo(edittexts::kBadNewIns);
        return kNewEdit;
    }
    std::unique_ptr<model::InsLine> oldLine = ParseFirstOld(controls);
    if (oldLine == nullptr) {
        host_.ShowInfo(edittexts::kBadOldIns);
        return kOldEdit;
    }
    model::CUserPro& program = doc_.GetProgram();
    {
        // The check gets a copy, so newLine stays as parsed for the loop. Lack of capacity is not
        // refused here, because the loop tests it for each match.
        model::InsLine probe = *newLine;
        const std::uint8_t code = program.CheckLineReplace(*oldLine, probe);
        if (code == LineReplace::kFormMismatch || code == LineReplace::kSameText) {
            host_.ShowInfo(code == LineReplace::kFormMismatch ? edittexts::kInsFormMismatch
                                                              : edittexts::kInsSame);
            return kOldEdit;
        }
    }
    // Drops the progress of earlier presses, so the whole chosen range is covered. This holds even
    // if the user then answers no.
    ResetRange(controls);
    const char* question = controls.direction == SearchRange::kFromCursor ? edittexts::kInsAllFromCursor
                           : controls.direction == SearchRange::kThird    ? edittexts::kInsAllRange
                                                                          : edittexts::kInsAllFromStart;
    if (!host_.AskYesNo(question))
        return kNoFocus;
    int count = 0;
    int firstReplaced = -1;
    bool atCapacity = false;
    for (;;) {
        const Search search = SearchOld(controls);
        if (search.best < 0)
            break;
        // Each match gets the new line in its own connection form.
        model::InsLine replacement = *newLine;
        const std::uint8_t code =
            program.CheckLineReplace(*program.GetLine(static_cast<std::uint16_t>(search.best)), replacement);
        // Must come before the continue below: without it a passed-over match would be found again
        // forever.
        range_.SetStart(search.best + 1);
        if (code == LineReplace::kOverCapacity) {
            // Ends the loop but keeps the lines already replaced; the closing message then says
            // that capacity was reached.
            atCapacity = true;
            break;
        }
        // A match this line cannot take (another form, or already the new
        // text) is passed over and not counted.
        if (code != LineReplace::kAllowed)
            continue;
        range_.SetCursorLine(search.best);
        // The steps are not brought up to date here; RenumberSteps does that once after the loop.
        program.ReplaceLine(static_cast<std::uint16_t>(search.best), replacement, false);
        // Matches come in rising order, so the first one replaced is also the lowest. With 3, 7
        // and 12 found and 7 passed over, count is 2, renumbering starts at 3 and the cursor ends
        // on 12.
        if (firstReplaced < 0)
            firstReplaced = search.best;
        ++count;
    }
    if (controls.direction == SearchRange::kFromCursor)
        range_.BelowCursor();
    else
        ResetRange(controls);
    if (count > 0) {
        program.RenumberSteps(static_cast<std::uint16_t>(firstReplaced));
        program.RebuildLadder();
        doc_.RefreshProgramViews();
        if (range_.CursorLine() >= 0)
            view_.ShowFoundLine(range_.CursorLine());
    }
    host_.ShowInfo(edittexts::WithNumber(
        atCapacity ? edittexts::kReplacedToCapacity : edittexts::kReplacedCount, count));
    if (count > 0)
        doc_.GetCommandStates().SetModified(true);
    return kNoFocus;
}

} // namespace workbench

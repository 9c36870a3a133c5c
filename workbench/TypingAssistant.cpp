/*
 * Decides which popups accompany the text typed into an instruction input dialog. A text change
 * takes one of three paths: empty text hides everything, text without a blank goes to MatchPrefix
 * for the pick list, and text with a blank goes to ChooseFromMnemonic for the operand tip. The
 * results gather in popups_, which reaches the windows only when Show passes it to the UI. chosen_
 * carries the current definition from one event to the next, so that keys, caret moves and further
 * typing refer to the same one.
 */
#include "workbench/TypingAssistant.h"

#include "model/InsSys.h"
#include "model/None.h"
#include "platform/GbkText.h"
#include "workbench/InsInputTexts.h"

#include <algorithm>
#include <cstdio>

namespace workbench {

namespace {
// Pick-list entries the list shows at once (its height over an entry's).
constexpr int kVisibleEntries = 138 / TypingAssistant::kEntryHeight;
// Operand-kind texts one tip lists at most.
constexpr std::size_t kMaxKindTexts = 256;
} // namespace

TypingAssistant::TypingAssistant(const model::InsSys& sys, TypingAssistantHost& host, TypingAssistantUi& ui)
    : sys_(sys), host_(host), ui_(ui), chosen_(model::kNone)
{}

// --- text changes -----------------------------------------------------------------------

void TypingAssistant::OnTextChanged(const std::string& text, int caret)
{
    // The caret is later used as a byte index into this copy, so upper-casing must not change the
    // text's length.
    const std::string upper = platform::GbkToUpperAscii(text);
    if (upper.empty()) {
        chosen_ = model::kNone;
        HideAll();
        Show();
        return;
    }
    if (upper.find(' ') == std::string::npos) {
        // While the name is still being typed no earlier choice may stand; the first blank then
        // starts a fresh lookup.
        chosen_ = model::kNone;
        MatchPrefix(upper);
        Show();
        return;
    }
    ChooseFromMnemonic(upper, caret);
    Show();
}

void TypingAssistant::OnCaretMoved(const std::string& text, int caret)
{
    // The pick list depends on the text alone, so a caret move matters only to the operand tip.
    if (popups_.opTipShown) {
        OnTextChanged(text, caret);
    }
}

// Fills matches_ and popups_.names in parallel, in database order: entry i of one belongs to entry
// i of the other, which lets a selection index serve both. A definition is listed for each match,
// so a name shared by several appears several times.
void TypingAssistant::MatchPrefix(const std::string& upper)
{
    matches_.clear();
    for (std::uint16_t n = 0; n < sys_.GetInsCount() && matches_.size() < kMaxMatches; ++n) {
        const std::string& name = sys_.GetInsName(n);
        if (name.size() >= upper.size() && name.compare(0, upper.size(), upper) == 0) {
            matches_.push_back(n);
        }
    }
    if (matches_.empty()) {
        HideAll();
        return;
    }
    popups_.names.clear();
    for (const std::uint16_t n : matches_) {
        popups_.names.push_back(sys_.GetInsName(n));
    }
    popups_.selection = 0;
    popups_.firstVisible = 0;
    // The list's place, the selection and the first visible entry must be set before FillInsTip,
    // which puts the tip beside the selected row.
    PlaceList();
    FillInsTip(matches_[0]);
    popups_.listShown = true;
    popups_.insTipShown = true;
    popups_.opTipShown = false;
}

void TypingAssistant::ChooseFromMnemonic(const std::string& upper, int caret)
{
    const std::size_t blank = upper.find(' ');
    const std::string mnemonic = upper.substr(0, blank);
    if (mnemonic.empty()) {
        chosen_ = model::kNone;
        HideAll();
        return;
    }
    std::uint16_t d = model::kNone;
    // The standing choice goes before the first definition of that name. Without this, the
    // text-change run after Ctrl+F would fall back to the first one: if definitions 7 and 9 share
    // a name and 9 is chosen, d stays 9.
    if (chosen_ != model::kNone && sys_.GetInsName(chosen_) == mnemonic) {
        d = chosen_;
    } else {
        for (std::uint16_t n = 0; n < sys_.GetInsCount(); ++n) {
            if (sys_.GetInsName(n) == mnemonic) {
                d = n;
                break;
            }
        }
    }
    if (d == model::kNone) {
        chosen_ = model::kNone;
        HideAll();
        return;
    }
    if (chosen_ == model::kNone) {
        // A line typed or pasted in one go already has its operands: the
        // tip is offered only while the caret stands right after the blank.
        const std::size_t operands = upper.find_first_not_of(' ', blank);
        // For "LD X0" only caret 3 gets past this test; for "LD " with no operand yet, any caret
        // does. chosen_ stays empty on refusal, so the next text change tests again.
        if (operands != std::string::npos && caret != static_cast<int>(mnemonic.size()) + 1) {
            HideAll();
            return;
        }
        chosen_ = d;
        RebuildAlternatives();
    }
    // Reached with a difference only when the mnemonic was edited into another known name under a
    // standing choice. The choice is dropped here and the next text change looks the new name up.
    if (chosen_ != d) {
        chosen_ = model::kNone;
        HideAll();
        return;
    }
    FillOpTip(chosen_, OperandIndex(upper, caret));
    popups_.listShown = false;
    popups_.insTipShown = false;
    popups_.opTipShown = true;
}

// Counts the blank-separated words completed before the caret, after the mnemonic. In "MOV D0 D2"
// with two operands, caret 6 gives 0 and caret 7, past the second blank, gives 1; a caret at or
// before the first blank gives -1. The result can equal the operand count once a blank follows the
// last operand. Needs a valid chosen_ and a blank in the text.
int TypingAssistant::OperandIndex(const std::string& upper, int caret) const
{
    std::size_t blank = upper.find(' ');
    if (caret <= static_cast<int>(blank)) {
        return -1;
    }
    std::string rest = upper.substr(0, static_cast<std::size_t>(caret));
    int index = 0;
    for (int round = 0; round < sys_.GetInsOperandCount(chosen_); ++round) {
        rest.erase(0, blank + 1);
        // Runs of blanks count as one separator. If only blanks remain, the search gives npos, the
        // whole rest is erased and the loop ends.
        rest.erase(0, std::min(rest.find_first_not_of(' '), rest.size()));
        blank = rest.find(' ');
        if (blank == std::string::npos) {
            break;
        }
        ++index;
    }
    return index;
}

void TypingAssistant::RebuildAlternatives()
{
    alternatives_.clear();
    const std::string& name = sys_.GetInsName(chosen_);
    // chosen_ itself is among the entries unless the cap is reached before it; FillOpTip and
    // Ctrl+F both allow for its absence.
    for (std::uint16_t n = 0; n < sys_.GetInsCount() && alternatives_.size() < kMaxAlternatives; ++n) {
        if (sys_.GetInsName(n) == name) {
            alternatives_.push_back(n);
        }
    }
}

void TypingAssistant::ChooseSelected()
{
    // Checked against matches_, not names: a failed prefix search empties matches_ but leaves the
    // old names in place.
    if (popups_.selection >= 0 && static_cast<std::size_t>(popups_.selection) < matches_.size()) {
        chosen_ = matches_[static_cast<std::size_t>(popups_.selection)];
        RebuildAlternatives();
    }
}

// --- keys and list events -------------------------------------------------------------

bool TypingAssistant::OnKey(AssistKey key, bool leftCtrl)
{
    if (!popups_.listShown && !popups_.opTipShown) {
        return false;
    }
    switch (key) {
    case AssistKey::kEnter:
        if (popups_.listShown) {
            OnListChoose();
            return true;
        }
        // The line is complete: the input dialog's OK takes the key.
        HideAll();
        Show();
        host_.ReturnFocus();
        return false;
    case AssistKey::kEscape:
        HideAll();
        chosen_ = model::kNone;
        Show();
        host_.ReturnFocus();
        return true;
    case AssistKey::kUp:
    case AssistKey::kDown: {
        const int last = static_cast<int>(popups_.names.size()) - 1;
        const int step = key == AssistKey::kUp ? -1 : 1;
        popups_.selection = std::clamp(popups_.selection + step, 0, std::max(last, 0));
        // Scrolls just far enough to keep the selection in view. With 11 entries visible, moving
        // from entry 10 to 11 with the top at 0 clamps the top to 1, so entries 1 to 11 show.
        popups_.firstVisible =
            std::clamp(popups_.firstVisible, popups_.selection - kVisibleEntries + 1, popups_.selection);
        if (popups_.listShown) {
            FillInsTip(matches_[static_cast<std::size_t>(popups_.selection)]);
        }
        Show();
        host_.ReturnFocus();
        return true;
    }
    case AssistKey::kF:
        if (leftCtrl && popups_.opTipShown && alternatives_.size() > 1) {
            const auto at = std::find(alternatives_.begin(), alternatives_.end(), chosen_);
            // Steps round in a circle: after the last alternative, or when chosen_ is not listed,
            // the first one follows.
            const auto next =
                at == alternatives_.end() || at + 1 == alternatives_.end() ? alternatives_.begin() : at + 1;
            chosen_ = *next;
            host_.AlternativeChanged();
            return true;
        }
        return false;
    case AssistKey::kOther:
        return false;
    }
    return false;
}

void TypingAssistant::OnListSelect(int index)
{
    if (!popups_.listShown || index < 0 || static_cast<std::size_t>(index) >= matches_.size()) {
        return;
    }
    popups_.selection = index;
    // The list may have scrolled on its own, so its top entry is asked for before FillInsTip works
    // out the tip's row.
    popups_.firstVisible = ui_.FirstVisibleEntry();
    FillInsTip(matches_[static_cast<std::size_t>(index)]);
    Show();
    host_.ReturnFocus();
}

void TypingAssistant::OnListChoose()
{
    HideAll();
    // HideAll clears only the shown flags, so the selection is still there for this call and for
    // the GetChosenText that NameChosen leads to.
    ChooseSelected();
    Show();
    host_.NameChosen();
}

void TypingAssistant::OnListEscape()
{
    HideAll();
    Show();
    host_.ReturnFocus();
}

void TypingAssistant::OnTipFocused()
{
    host_.ReturnFocus();
}

std::string TypingAssistant::GetChosenText() const
{
    if (popups_.selection < 0 || static_cast<std::size_t>(popups_.selection) >= popups_.names.size()) {
        return {};
    }
    return popups_.names[static_cast<std::size_t>(popups_.selection)];
}

// --- tips -----------------------------------------------------------------------------

void TypingAssistant::SizeTip(AssistantTip& tip)
{
    std::size_t longest = 0;
    for (const std::string& line : tip.lines) {
        longest = std::max(longest, line.size());
    }
    // Width goes by bytes, so a two-byte GBK character counts as two: a longest line of 20 bytes
    // gives 120 pixels of text and a tip 132 wide.
    tip.textWidth = kCharWidth * static_cast<int>(longest);
    tip.place.width = tip.textWidth + 2 * kTipMargin;
    tip.place.height = kTipHeight;
}

void TypingAssistant::FillInsTip(std::uint16_t n)
{
    AssistantTip& tip = popups_.insTip;
    tip.lines[0] = texts::kTipOperandCount + std::to_string(sys_.GetInsOperandCount(n));
    tip.lines[1] = texts::kTipSteps + std::to_string(sys_.GetInsSteps(n));
    tip.lines[2] = std::string(texts::kTipDescription) + sys_.GetInsText2(n);
    tip.boldPosition = -1;
    SizeTip(tip);
    PlaceInsTip();
}

void TypingAssistant::FillOpTip(std::uint16_t n, int operand)
{
    AssistantTip& tip = popups_.opTip;
    const auto at = std::find(alternatives_.begin(), alternatives_.end(), n);
    // Counted from 1 for the reader, so the second of three shows "[2/3]"; 0 marks a definition
    // that is not among the alternatives.
    const int position = at == alternatives_.end() ? 0 : static_cast<int>(at - alternatives_.begin()) + 1;
    char counter[32];
    std::snprintf(counter, sizeof counter, "[%d/%d]", position, static_cast<int>(alternatives_.size()));
    tip.lines[0] = sys_.GetInsText2(n) + counter;

    const std::string& name = sys_.GetInsName(n);
    tip.lines[1] = name;
    for (int i = 0; i < sys_.GetInsOperandCount(n); ++i) {
        tip.lines[1] += "  OP" + std::to_string(i);
    }
    // Each operand entry takes five bytes, two blanks and "OP" with one digit. For "MOV  OP0  OP1"
    // and operand 1 this gives 3 + 5 + 2 = 10, the byte where "OP1" begins.
    tip.boldPosition = operand >= 0 ? static_cast<int>(name.size()) + 5 * operand + 2 : -1;
    tip.lines[2] = OperandKindsText(n, operand);
    SizeTip(tip);
    PlaceOpTip();
}

std::string TypingAssistant::OperandKindsText(std::uint16_t n, int operand) const
{
    const int count = sys_.GetInsOperandCount(n);
    if (count == 0 || operand < 0 || operand >= count) {
        return texts::kTipNoOperand;
    }
    const auto position = static_cast<std::uint8_t>(operand);
    // Index registers can stand after most devices; a kind naming a device
    // with its index register says nothing the plain kinds do not.
    std::vector<std::string> indexTexts;
    for (const std::uint16_t k : {sys_.GetIndexLowOpKind(), sys_.GetIndexHighOpKind()}) {
        // An empty text would be found inside every kind's text and so drop all kinds of two or
        // more elements.
        if (!sys_.GetOpKindElemText(k).empty()) {
            indexTexts.push_back(sys_.GetOpKindElemText(k));
        }
    }
    std::vector<std::string> listed;
    for (std::uint8_t a = 0; a < sys_.GetInsOpKindCount(n, position) && listed.size() < kMaxKindTexts; ++a) {
        const std::uint16_t k = sys_.GetInsOpKind(n, position, a);
        const std::string& text = sys_.GetOpKindElemText(k);
        // Only kinds of at least two elements can be dropped as indexed, so a single-element kind
        // stays even if its text contains an index register's. Repeated texts are left out too,
        // the first keeping its place.
        const bool indexed = sys_.GetOpKindElemCount(k) >= 2 &&
                             std::any_of(indexTexts.begin(), indexTexts.end(),
                                         [&](const auto& t) { return text.find(t) != std::string::npos; });
        if (indexed || std::find(listed.begin(), listed.end(), text) != listed.end()) {
            continue;
        }
        listed.push_back(text);
    }
    std::string line = texts::kTipArrow;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        line += (i == 0 ? "" : "  ") + listed[i];
    }
    return line;
}

// --- places -----------------------------------------------------------------------------

void TypingAssistant::Reposition(const ScreenRect& edit, const ScreenRect& dialog)
{
    const bool first = !placed_;
    // Copies, not references: the Place calls below overwrite these rectangles, and the old values
    // are needed to tell whether anything moved.
    const ScreenRect list = popups_.listPlace;
    const ScreenRect insTip = popups_.insTip.place;
    const ScreenRect opTip = popups_.opTip.place;
    edit_ = edit;
    dialog_ = dialog;
    placed_ = true;
    PlaceList();
    PlaceInsTip();
    PlaceOpTip();
    // The dialog tells its places on every tick: the popups are shown
    // again only when one of them moved.
    if (first || list != popups_.listPlace || insTip != popups_.insTip.place || opTip != popups_.opTip.place)
        Show();
}

ScreenRect TypingAssistant::PopupArea(const ScreenRect& dialog)
{
    // Both sides include the one-pixel gap. A dialog at y 300 with height 100 gives an area from y
    // 233 with height 67 + 100 + 139 = 306.
    const int above = kTipHeight + 1;
    const int below = AssistantPopups::kListHeight + 1;
    return {dialog.x, dialog.y - above, dialog.width, above + dialog.height + below};
}

void TypingAssistant::PlaceList()
{
    ScreenRect& list = popups_.listPlace;
    list.x = edit_.x;
    list.y = edit_.Bottom() + 1;
    // Without room below the edit box the list goes above it, again leaving a pixel free.
    if (list.y + list.height > ui_.ScreenHeight()) {
        list.y = edit_.y - list.height - 1;
    }
}

void TypingAssistant::PlaceInsTip()
{
    const ScreenRect& list = popups_.listPlace;
    // The tip follows the selected row: the fourth visible one puts it 2 + 36 pixels below the
    // list's top. A selection scrolled off above gives a negative row, and the tip then stays
    // level with the first.
    const int shown = popups_.selection - popups_.firstVisible;
    popups_.insTip.place.x = list.Right() + 1;
    popups_.insTip.place.y = list.y + 2 + (shown < 0 ? 0 : kEntryHeight * shown);
}

void TypingAssistant::PlaceOpTip()
{
    popups_.opTip.place.x = edit_.x;
    popups_.opTip.place.y = dialog_.y - popups_.opTip.place.height - 1;
}

// Changes the description only; the windows stay as they are until Show. Names, selection and
// chosen_ are kept, so callers that end a choice reset chosen_ themselves.
void TypingAssistant::HideAll()
{
    popups_.listShown = false;
    popups_.insTipShown = false;
    popups_.opTipShown = false;
}

void TypingAssistant::Show()
{
    // Keys typed before the dialog has told where its edit box stands would
    // open the popups at the screen's corner; they wait for that place.
    if (placed_)
        ui_.ShowPopups(popups_);
}

} // namespace workbench

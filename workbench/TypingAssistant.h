#pragma once
// The typing assistant of the instruction input dialogs, without its
// windows. For a partly typed mnemonic it offers the names that begin with
// it (the pick list, with a tip on the selected instruction); once a
// mnemonic and a blank are typed it shows the instruction's operands with the
// one under the caret in bold and the device kinds that position takes. Left
// Ctrl+F steps through the definitions that share the name.
//
// Texts are GBK; caret indexes count bytes of the edit text. The assistant
// tells its input dialog through TypingAssistantHost and shows its popups
// through TypingAssistantUi.

#include "workbench/TypingAssistantHost.h"
#include "workbench/TypingAssistantUi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace model {
class InsSys;
}

namespace workbench {

// The keys the assistant looks at; every other key is kOther.
enum class AssistKey : std::uint8_t {
    kEnter,
    kEscape,
    kUp,
    kDown,
    kF,
    kOther,
};

class TypingAssistant {
public:
    static constexpr std::size_t kMaxMatches = 512;
    // Definitions of one name the assistant steps through; a database with
    // more lists only the first ones.
    static constexpr std::size_t kMaxAlternatives = 34;
    static constexpr int kTipHeight = 66;
    static constexpr int kTipMargin = 6;    // text inset of a tip
    static constexpr int kCharWidth = 6;    // pixels a byte of tip text takes
    static constexpr int kEntryHeight = 12; // pixels of a pick-list entry

    TypingAssistant(const model::InsSys& sys, TypingAssistantHost& host, TypingAssistantUi& ui);
    TypingAssistant(const TypingAssistant&) = delete;
    TypingAssistant& operator=(const TypingAssistant&) = delete;

    // Every change of the edit text.
    void OnTextChanged(const std::string& text, int caret);
    // The caret moved: handled as a text change while the operand tip shows.
    void OnCaretMoved(const std::string& text, int caret);
    // A key-down of the input dialog; true when the assistant took it.
    bool OnKey(AssistKey key, bool leftCtrl);
    // Where the input dialog and its edit box stand on the screen, told
    // when it first stands there, when it moves and on every tick: places
    // every popup again when that changed. No popup shows before the
    // first call.
    void Reposition(const ScreenRect& edit, const ScreenRect& dialog);
    // The name of the pick list's selected entry.
    std::string GetChosenText() const;
    // The dialog with the room its popups take: the operand tip above it,
    // the pick list below it.
    static ScreenRect PopupArea(const ScreenRect& dialog);

    // --- the pick list's own events ---
    // The user selected an entry while the list shows.
    void OnListSelect(int index);
    // Double click or Enter in the list.
    void OnListChoose();
    // Escape in the list.
    void OnListEscape();
    // A tip window got the focus: it goes back to the edit box.
    void OnTipFocused();

    const AssistantPopups& Popups() const { return popups_; }
    // Definition index of the chosen instruction, 0xFFFF when none.
    std::uint16_t Chosen() const { return chosen_; }
    const std::vector<std::uint16_t>& Matches() const { return matches_; }
    const std::vector<std::uint16_t>& Alternatives() const { return alternatives_; }

private:
    void HideAll();
    void Show();
    void MatchPrefix(const std::string& upper);
    void ChooseFromMnemonic(const std::string& upper, int caret);
    void ChooseSelected();
    void RebuildAlternatives();
    int OperandIndex(const std::string& upper, int caret) const;
    void FillInsTip(std::uint16_t n);
    void FillOpTip(std::uint16_t n, int operand);
    std::string OperandKindsText(std::uint16_t n, int operand) const;
    void PlaceList();
    void PlaceInsTip();
    void PlaceOpTip();
    static void SizeTip(AssistantTip& tip);

    const model::InsSys& sys_;
    TypingAssistantHost& host_;
    TypingAssistantUi& ui_;
    AssistantPopups popups_;
    std::vector<std::uint16_t> matches_;
    std::uint16_t chosen_;
    std::vector<std::uint16_t> alternatives_;
    ScreenRect edit_;
    ScreenRect dialog_;
    bool placed_ = false; // edit_ and dialog_ are the dialog's
};

} // namespace workbench

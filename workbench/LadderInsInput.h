#pragma once
// The ladder's instruction input dialog without its window: the symbol list,
// the text the dialog opens with, its OK (the symbol's prefix, the box
// symbol's two tries and the answer to each parse result), the help library
// and the typing assistant it drives, and where the dialog opens.
//
// Texts are GBK. The window (LadderInsInputUi) keeps the edit box; the
// assistant's popups are shown through TypingAssistantUi.

#include "model/InsLine.h"
#include "workbench/HalvoLibrary.h"
#include "workbench/LadderInsInputUi.h"
#include "workbench/TypingAssistant.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace model {
class InsSys;
}

namespace workbench {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// Top-left corner of a dialog on the screen.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// Where a dialog opens below the cursor's element: x and y are the bottom
// left of the element in the view's client pixels (y already one below).
// Both input dialogs and step find open this way: kept on the screen, and
// above the cursor's row when below it would pass the view's bottom.
ScreenPoint PlaceBelowCursor(const ScreenRect& view, int x, int y, int rowHeight, ScreenSize dialog,
                             ScreenSize screen);

class LadderInsInput final : private TypingAssistantHost {
public:
    // The symbols of the list, in its order.
    static constexpr int kSymbolCount = 11;
    static constexpr int kBoxSymbol = 6;
    static const std::array<const char*, kSymbolCount> kSymbolTexts;

    enum class OkResult {
        kAccepted,  // the dialog ends with OK: TakeLine has the line
        kRefused,   // a message was shown; the dialog stays open
        kHelpShown, // the help library was shown; the dialog stays open
    };

    // Binds the help library (its failures told through the notices) and
    // makes the assistant.
    LadderInsInput(const model::InsSys& sys, HalvoNotices& notices, LadderInsInputUi& ui,
                   TypingAssistantUi& popups, std::uint8_t symbolKind, std::string initialText);
    ~LadderInsInput() override;
    LadderInsInput(const LadderInsInput&) = delete;
    LadderInsInput& operator=(const LadderInsInput&) = delete;

    // The list entry an element code selects: 0 (no symbol) for any code
    // without an entry.
    static int SymbolIndexOf(std::uint8_t symbolKind);
    int InitialSymbol() const { return SymbolIndexOf(symbolKind_); }
    const std::string& InitialText() const { return initialText_; }
    // The caret the edit box opens with: after a single typed character,
    // else the whole text selected (LadderInsInputUi::kSelectAll).
    int InitialCaret() const;

    // OK with the selected symbol and the edit text.
    OkResult Ok(int symbol, const std::string& text);
    // The help button.
    void Help();
    // The line of the accepted OK (the caller owns it); null otherwise.
    std::unique_ptr<model::InsLine> TakeLine() { return std::move(line_); }
    bool HelpAvailable() const { return halvo_.IsAvailable(); }

    // --- the typing assistant, driven by the window ---
    void TextChanged();
    // The 60 ms timer: the first tick at which the dialog shows opens the
    // assistant for a key typed in the view; then it follows the caret.
    void Tick(bool visible, bool editFocused);
    // A key-down; true when the assistant took it.
    bool Key(AssistKey key, bool leftCtrl) { return assistant_.OnKey(key, leftCtrl); }
    void Moved(const ScreenRect& edit, const ScreenRect& dialog) { assistant_.Reposition(edit, dialog); }
    TypingAssistant& Assistant() { return assistant_; }

private:
    void NameChosen() override;
    void ReturnFocus() override;
    void AlternativeChanged() override;
    std::string PrefixOf(int symbol) const;
    std::string ClassName(std::uint16_t classCode) const;
    // The help library for the text; true when it was there.
    bool RunHelp(const std::string& text);

    const model::InsSys& sys_;
    LadderInsInputUi& ui_;
    HalvoLibrary halvo_;
    TypingAssistant assistant_;
    std::uint8_t symbolKind_;
    std::string initialText_;
    std::unique_ptr<model::InsLine> line_;
    bool shown_ = false;
    int caret_ = 0;
};

} // namespace workbench

#pragma once
// The instruction-list input dialog without its window: the text it opens
// with and its caret, "确定" (the typed text parsed into a new line; a text
// that names no instruction opens the instruction help, whose answer becomes
// the text; a wrong device or END is refused and the dialog stays open), the
// help button, and the typing assistant it drives.
//
// The window is the same kind the ladder's input dialog has
// (LadderInsInputUi: edit box, caret, focus, messages); the assistant's
// popups are shown through TypingAssistantUi.

#include "workbench/HalvoLibrary.h"
#include "workbench/LadderInsInputUi.h"
#include "workbench/TypingAssistant.h"

#include <memory>
#include <string>

namespace model {
class InsSys;
struct InsLine;
} // namespace model

namespace workbench {

class InsListInput final : private TypingAssistantHost {
public:
    static constexpr int kEdit = 1016;
    static constexpr int kOkButton = 1;
    static constexpr int kHelpButton = 1013;

    enum class Outcome {
        kAccepted, // the dialog ends with OK; TakeLine gives the line
        kRefused,  // a message was shown; the focus is back in the edit
        kHelped,   // the help was shown; its answer is the text, the focus on OK
    };

    // Binds the help library (its failures told once per run through the
    // notices) and makes the assistant.
    InsListInput(const model::InsSys& sys, HalvoNotices& notices, LadderInsInputUi& ui,
                 TypingAssistantUi& popups, std::string initialText);
    ~InsListInput() override;
    InsListInput(const InsListInput&) = delete;
    InsListInput& operator=(const InsListInput&) = delete;

    const std::string& InitialText() const { return initialText_; }
    // After a single typed character the caret; else the whole text selected
    // (LadderInsInputUi::kSelectAll).
    int InitialCaret() const;

    Outcome Ok(const std::string& text);
    // The help button with the edit's text.
    Outcome Help();
    // The parsed line after kAccepted; null otherwise or once taken.
    std::unique_ptr<model::InsLine> TakeLine();
    bool HelpAvailable() const { return halvo_.IsAvailable(); }

    // --- the typing assistant, driven by the window ---
    void TextChanged();
    // The 60 ms timer: the first tick at which the dialog shows opens the
    // assistant for a key typed in the view; then it follows the caret.
    void Tick(bool visible, bool editFocused);
    bool Key(AssistKey key, bool leftCtrl) { return assistant_.OnKey(key, leftCtrl); }
    void Moved(const ScreenRect& edit, const ScreenRect& dialog) { assistant_.Reposition(edit, dialog); }
    TypingAssistant& Assistant() { return assistant_; }

private:
    void NameChosen() override;
    void ReturnFocus() override;
    void AlternativeChanged() override;
    bool RunHelp(const std::string& text);

    const model::InsSys& sys_;
    LadderInsInputUi& ui_;
    HalvoLibrary halvo_;
    TypingAssistant assistant_;
    std::string initialText_;
    std::unique_ptr<model::InsLine> line_;
    bool shown_ = false;
    int caret_ = 0;
};

} // namespace workbench

#pragma once
// What the typing assistant asks of the input dialog that owns it. The
// calls are made at once, in the order the assistant makes them, so the
// dialog has answered before the assistant goes on.

namespace workbench {

class TypingAssistantHost {
public:
    virtual ~TypingAssistantHost() = default;

    // A name was chosen from the pick list: the edit text becomes
    // TypingAssistant::GetChosenText, the caret goes to its end.
    virtual void NameChosen() = 0;
    // The focus goes back to the edit box, the caret where it last stood.
    virtual void ReturnFocus() = 0;
    // Another definition of the same name was chosen: the dialog runs its
    // text-change handling again.
    virtual void AlternativeChanged() = 0;
};

} // namespace workbench

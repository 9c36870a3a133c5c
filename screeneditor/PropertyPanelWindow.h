#pragma once
// What the property panel's model uses of its window: show the controls the
// model has placed (and the group's caption), push the model's values into
// the controls, select text in an edit, and the font dialog of the vector
// font. The wx view implements it; tests record the calls.

#include <optional>
#include <string>

namespace vyra {

// A state text the user finished editing in place: its row (0-7) and the
// text the list's cell took.
struct StateTextEdit {
    int row = 0;
    std::string text;
};

class PropertyPanelWindow {
public:
    virtual ~PropertyPanelWindow() = default;

    // The shown controls, their places or the caption changed.
    virtual void ShowLayout() = 0;
    // The model's texts, choices, checks, items and enabled states go into
    // the controls; no control reports a change while this runs.
    virtual void ShowFields() = 0;
    // Selects characters from..to of an edit; from == to puts the caret there.
    virtual void SelectText(int id, int from, int to) = 0;
    // The state-text list takes the focus with `row` current.
    virtual void FocusStateRow(int row) = 0;
    // The state-text list shows its first row: another element's texts
    // went in, and a list left scrolled down would hide the text the canvas
    // draws.
    virtual void ShowFirstStateRow() = 0;
    // Hands over, once, a state text finished in the state-text list and not
    // yet taken. endOpen: an in-place edit still open is ended first (the
    // user clicked elsewhere), so that its text is handed over too.
    virtual std::optional<StateTextEdit> TakeStateTextEdit(bool endOpen) = 0;
    // A state text is being typed in the state-text list's cell editor: the
    // arrow keys are the editor's until the edit ends, however it ends.
    virtual bool StateTextBeingEdited() const = 0;
    // The font dialog opened on a face and a character size in dots; the
    // chosen character height in pixels, or none when cancelled.
    virtual std::optional<int> ChooseVectorFont(const std::string& face, int charWidth, int charHeight) = 0;
};

} // namespace vyra

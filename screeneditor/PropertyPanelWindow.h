#pragma once
// What the property panel's model uses of its window: show the controls the
// model has placed (and the group's caption), push the model's values into
// the controls, select text in an edit, and the font dialog of the vector
// font. The wx view implements it; tests record the calls.

#include <optional>
#include <string>

namespace vyra {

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
    // The font dialog opened on a face and a character size in dots; the
    // chosen character height in pixels, or none when cancelled.
    virtual std::optional<int> ChooseVectorFont(const std::string& face, int charWidth, int charHeight) = 0;
};

} // namespace vyra

#pragma once
// The property panel's style picks of the current element: a user picture
// added to an information text, a lamp's two state styles, the style of a
// function key's display key and the display key itself. Each pick keeps
// the canvas's bitmap library in step with the records: the chosen style is
// loaded (a screen shows at most 100 different styles) and the one given up
// is dropped once nothing on the screen shows it.

#include "screeneditor/StyleChooser.h"

#include <string>

namespace vyra {

class CVyraDoc;

enum class StylePickResult {
    kChanged,
    kUnchanged,  // nothing chosen, or the style (key) already shown
    kStyleLimit, // a new style would make 101 on the screen; the message is shown
    kTextFull,   // the picture's tag does not fit whole into the 128-byte text
};

// An added picture: the text the panel shows afterwards.
struct BitmapTagPick {
    StylePickResult result = StylePickResult::kUnchanged;
    // The state row of a dynamic information element whose text changed (the
    // list shows it, takes the focus and makes the row current again); -1
    // for the static text field.
    int row = -1;
    std::string text;
};

// A lamp's state style: the style name its field shows afterwards.
struct LampStylePick {
    StylePickResult result = StylePickResult::kUnchanged;
    std::string name;
};

// A display key chosen in the key list: the key the list shows afterwards
// (the old one again when the pick was refused).
struct KeyPick {
    StylePickResult result = StylePickResult::kUnchanged;
    int key = 0;
};

class PanelStylePicks {
public:
    PanelStylePicks(CVyraDoc& doc, StyleChooser& chooser);

    // The state-text list lost the focus with `currentRow` current (-1
    // none: the row remembered before stays).
    void OnStateListKillFocus(int currentRow);
    // The state row a picture goes into; 0 until the list first had one.
    int RememberedRow() const { return row_; }

    // Every pick works on the document's current element and throws
    // std::logic_error when there is none or its kind has no such control.

    // "添加位图": a user style chosen in the dialog is appended as a picture
    // tag to the static text or to the remembered state text; refused while
    // the element uses the vector font (the button is disabled then).
    BitmapTagPick OnAddBitmap();
    // "状态0样式设定" (state 0) / "状态1样式设定" (state 1).
    LampStylePick OnLampStyle(int state);
    // "按键样式": the style of the element's display key, for every function
    // key of every screen on that key.
    StylePickResult OnKeyStyle();
    // The display key list: the element's key.
    KeyPick OnKeyChoice(int key);

private:
    const std::string& Record(const char* pick) const;
    // Loads the style unless the library holds it already; false (message
    // shown) when it would be the 101st.
    bool EnsureLoaded(StyleKind kind, int number);
    void DropIfUnused(StyleKind kind, int number);
    // The number of a name the dialog returned for `kind`.
    static int StyleNumber(StyleKind kind, const std::string& name);
    void Changed();

    CVyraDoc& doc_;
    StyleChooser& chooser_;
    int row_ = 0;
};

} // namespace vyra

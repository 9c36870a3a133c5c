#pragma once
// What the ladder's instruction input dialog logic (LadderInsInput) asks of
// its window: the edit box's text and caret, the focus, message boxes and
// notices.
// The wx dialog implements it; tests script it.

#include <string>

namespace workbench {

class LadderInsInputUi {
public:
    // Caret argument of FocusEdit that selects the whole text instead.
    static constexpr int kSelectAll = -1;
    // Caret argument of FocusEdit that leaves the caret, and any selection,
    // where they stood.
    static constexpr int kWhereItWas = -2;

    virtual ~LadderInsInputUi() = default;

    virtual std::string EditText() const = 0;
    // Character index of the caret in the edit text, in bytes of its GBK text.
    virtual int CaretIndex() const = 0;
    virtual void SetEditText(const std::string& text) = 0;
    // Focus to the edit box with the caret at the index (past the end: at
    // the end), the whole text selected, or the caret where it was.
    virtual void FocusEdit(int caret) = 0;
    virtual void FocusOkButton() = 0;
    // An information box with the caption "Ladix".
    virtual void ShowInfo(const std::string& text) = 0;
    // What the dialog tells as it opens (the help library's binding): the
    // user may be typing on into the dialog, so it must not take the keys.
    virtual void ShowNotice(const std::string& text) = 0;
};

} // namespace workbench

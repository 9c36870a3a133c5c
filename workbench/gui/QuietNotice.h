#pragma once
// A notice an input dialog gives as it opens (the help library is missing,
// say), while the user may be typing on into the dialog: it looks like the
// program's information box (the caption "Ladix", the information icon, the
// text and "确定") but takes no key. It shows without the focus, beside the
// dialog and clear of its typing assistant's popups, blocks nothing, and
// goes with its "确定" or with the dialog.

#include <string>

#include <wx/dialog.h>

class wxButton;

namespace workbench::gui {

class QuietNotice final : public wxDialog {
public:
    // Shows the text beside the dialog, which owns the notice. The dialog
    // runs modally by now: a window shown before its run began would be
    // disabled by it.
    static QuietNotice* ShowBeside(wxDialog& dialog, const std::string& gbkText);

    const std::string& Text() const { return text_; }
    wxButton& OkButton() { return *ok_; }

private:
    QuietNotice(wxWindow* owner, const std::string& gbkText);
    void Dismiss();
    // The modal dialog's hold on input covers the windows of its group:
    // a group of the notice's own keeps its button answering.
    void LeaveTheDialogsGroup();

    std::string text_;
    wxButton* ok_ = nullptr;
};

} // namespace workbench::gui

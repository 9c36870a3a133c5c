#pragma once
// The comment input dialog "注释输入": one edit with "确定" and "取消",
// opened at the cursor of a program view. Its logic is CommentInput's: the
// title, the first text and what OK stores or refuses.

#include "workbench/CommentInput.h"
#include "workbench/DialogAnchor.h"

#include <wx/dialog.h>

class wxTextCtrl;

namespace workbench {
class WorkbenchHost;
}

namespace workbench::gui {

class CCommentInputDlg : public wxDialog {
public:
    static constexpr int kEditId = 1066;

    CCommentInputDlg(wxWindow* parent, CommentInput& input, WorkbenchHost& host, const DialogAnchor& at);

    wxTextCtrl* Edit() const { return edit_; }
    // "确定": the dialog ends with OK when the text was stored.
    void Ok();

private:
    CommentInput& input_;
    WorkbenchHost& host_;
    wxTextCtrl* edit_ = nullptr;
};

} // namespace workbench::gui

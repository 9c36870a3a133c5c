#pragma once
// The parameter page "功能设置" of the functional-ladder sheet: it lends its
// client area to the plug-in's own parameter window and offers each of its
// key-downs to the plug-in first.

#include "tools/LadderBlockLink.h"

#include <wx/panel.h>

namespace tools::gui {

class CFuncLadderSetBDlg : public wxPanel {
public:
    CFuncLadderSetBDlg(wxWindow* parent, LadderBlockLink& link);

    // Runs once, when the page first comes forward: the plug-in learns the
    // page's client area and makes its window in it.
    void Start();
    bool IsStarted() const { return started_; }

private:
    LadderBlockLink& link_;
    bool started_ = false;
};

} // namespace tools::gui

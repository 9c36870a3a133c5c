#pragma once
// The document's hold on a modeless dialog: the document keeps this object,
// and destroying it destroys the dialog (unless wx already did, with the
// main window).

#include "model/ModelessWindow.h"

#include <wx/dialog.h>
#include <wx/weakref.h>

namespace workbench::gui {

class WxModelessWindow : public model::ModelessWindow {
public:
    explicit WxModelessWindow(wxDialog* dialog) : dialog_(dialog) {}
    ~WxModelessWindow() override
    {
        if (dialog_)
            dialog_->Destroy();
    }
    WxModelessWindow(const WxModelessWindow&) = delete;
    WxModelessWindow& operator=(const WxModelessWindow&) = delete;

    bool HasWindow() const override { return dialog_ != nullptr; }
    bool IsVisible() const override { return dialog_ != nullptr && dialog_->IsShown(); }
    wxDialog* Dialog() const { return dialog_; }

private:
    wxWeakRef<wxDialog> dialog_;
};

} // namespace workbench::gui

#pragma once
// The document's hold on a modeless wx window: the window may be closed and
// destroyed by the user or its parent at any time, so it is watched through
// a weak reference; dropping the hold destroys a window still there.

#include "model/ModelessWindow.h"

// wx's weak reference uses std::is_base_of without including its header.
#include <type_traits>

#include <wx/weakref.h>
#include <wx/window.h>

namespace tools::gui {

class WxModelessWindow : public model::ModelessWindow {
public:
    explicit WxModelessWindow(wxWindow* window) : window_(window) {}
    ~WxModelessWindow() override
    {
        if (window_)
            window_->Destroy();
    }
    WxModelessWindow(const WxModelessWindow&) = delete;
    WxModelessWindow& operator=(const WxModelessWindow&) = delete;

    bool HasWindow() const override { return window_.get() != nullptr; }
    bool IsVisible() const override { return window_ && window_->IsShown(); }
    wxWindow* Window() const { return window_.get(); }

private:
    wxWeakRef<wxWindow> window_;
};

} // namespace tools::gui

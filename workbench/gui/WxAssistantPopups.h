#pragma once
// The typing assistant's three popups for an input dialog: the pick list of
// instruction names and the two tips, shown where and as the assistant
// describes them. Events of the list go back to the assistant.

#include "workbench/TypingAssistantUi.h"

class wxListBox;
class wxPopupWindow;
class wxWindow;

namespace workbench {
class TypingAssistant;
}

namespace workbench::gui {

class WxAssistantPopups : public TypingAssistantUi {
public:
    explicit WxAssistantPopups(wxWindow* owner);
    ~WxAssistantPopups() override;
    WxAssistantPopups(const WxAssistantPopups&) = delete;
    WxAssistantPopups& operator=(const WxAssistantPopups&) = delete;

    // The assistant the list's events go to (made after the popups).
    void SetAssistant(TypingAssistant* assistant) { assistant_ = assistant; }
    bool ListShown() const;

    void ShowPopups(const AssistantPopups& popups) override;
    int FirstVisibleEntry() const override;
    int ScreenHeight() const override;

private:
    void ShowTip(wxPopupWindow* window, const AssistantTip& tip, bool shown);

    TypingAssistant* assistant_ = nullptr;
    wxPopupWindow* list_ = nullptr;
    wxListBox* names_ = nullptr;
    wxPopupWindow* insTip_ = nullptr;
    wxPopupWindow* opTip_ = nullptr;
    AssistantTip insTipText_;
    AssistantTip opTipText_;
};

} // namespace workbench::gui

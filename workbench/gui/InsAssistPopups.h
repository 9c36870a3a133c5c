#pragma once
// The typing assistant's three popups for an input dialog: the pick list
// (a list box), the instruction tip and the operand tip (drawn into a
// bitmap through a memory DC and shown as it is). They show what the
// assistant describes and hand the list's own events back to it.

#include "workbench/TypingAssistant.h"

#include <wx/bitmap.h>
#include <wx/popupwin.h>

class wxListBox;
class wxCommandEvent;
class wxKeyEvent;

namespace workbench::gui {

// One tip: three lines, the middle one partly bold.
class AssistTipPopup final : public wxPopupWindow {
public:
    explicit AssistTipPopup(wxWindow* parent);
    void ShowTip(const AssistantTip& tip);
    const wxBitmap& Picture() const { return picture_; }

private:
    void OnPaint(wxPaintEvent& event);
    wxBitmap picture_;
};

class InsAssistPopups final : public TypingAssistantUi {
public:
    explicit InsAssistPopups(wxWindow* dialog);
    ~InsAssistPopups() override;
    InsAssistPopups(const InsAssistPopups&) = delete;
    InsAssistPopups& operator=(const InsAssistPopups&) = delete;

    // The assistant the list's events go to.
    void Attach(TypingAssistant* assistant) { assistant_ = assistant; }

    void ShowPopups(const AssistantPopups& popups) override;
    int FirstVisibleEntry() const override;
    int ScreenHeight() const override;

    wxPopupWindow& ListPopup() { return *list_; }
    wxListBox& List() { return *listBox_; }
    AssistTipPopup& InsTip() { return *insTip_; }
    AssistTipPopup& OpTip() { return *opTip_; }

private:
    void OnSelect(wxCommandEvent& event);
    void OnChoose(wxCommandEvent& event);
    void OnListKey(wxKeyEvent& event);
    static void Place(wxPopupWindow& popup, const ScreenRect& place, bool shown);

    TypingAssistant* assistant_ = nullptr;
    wxPopupWindow* list_;
    wxListBox* listBox_;
    AssistTipPopup* insTip_;
    AssistTipPopup* opTip_;
    std::vector<std::string> names_;
};

} // namespace workbench::gui

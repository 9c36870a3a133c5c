#include "platform/wx/WxKeyboard.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace platform {

namespace {

// Whether the control is, or holds, the widget its window gives the keys to.
// The window's own record counts, not only the keyboard now: a button that
// opened a dialog gets the keys back only once that dialog has gone and the
// window is active again, which is later than the button's handler greys it.
bool HoldsKeyboard(wxWindow& control)
{
    for (const wxWindow* w = wxWindow::FindFocus(); w != nullptr; w = w->GetParent()) {
        if (w == &control)
            return true;
        if (w->IsTopLevel())
            break;
    }
#ifdef __WXGTK__
    wxWindow* top = wxGetTopLevelParent(&control);
    if (top == nullptr || top->GetHandle() == nullptr || control.GetHandle() == nullptr)
        return false;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top->GetHandle()));
    return focus != nullptr &&
           (focus == control.GetHandle() || gtk_widget_is_ancestor(focus, control.GetHandle()) != FALSE);
#else
    return false;
#endif
}

// The sibling after the control in Tab order, wrapping round, that can take
// the keyboard now.
wxWindow* NextToTakeKeyboard(wxWindow& control)
{
    wxWindow* parent = control.GetParent();
    if (parent == nullptr)
        return nullptr;
    const wxWindowList& children = parent->GetChildren();
    auto at = children.Find(&control);
    if (at == nullptr)
        return nullptr;
    for (auto node = at->GetNext();; node = node->GetNext()) {
        if (node == nullptr)
            node = children.GetFirst();
        wxWindow* w = node->GetData();
        if (w == &control)
            return nullptr;
        if (!w->IsTopLevel() && w->CanAcceptFocusFromKeyboard())
            return w;
    }
}

void MoveKeyboardOff(wxWindow& control)
{
    if (wxWindow* next = NextToTakeKeyboard(control)) {
        next->SetFocus();
        return;
    }
    // Nothing else here takes keys: the window itself holds them, so that
    // Escape still reaches the dialog.
    if (auto* dialog = dynamic_cast<wxDialog*>(wxGetTopLevelParent(&control))) {
        dialog->SetCanFocus(true);
        dialog->SetFocusIgnoringChildren();
    }
}

bool TakesEnterItself(const wxWindow* focus)
{
    if (focus == nullptr)
        return false;
    if (dynamic_cast<const wxButton*>(focus) != nullptr)
        return true;
    if (const auto* text = dynamic_cast<const wxTextCtrl*>(focus))
        return text->IsMultiLine() || text->HasFlag(wxTE_PROCESS_ENTER);
    return false;
}

wxButton* DefaultButton(wxDialog& dialog)
{
    if (auto* button = dynamic_cast<wxButton*>(dialog.GetDefaultItem()))
        return button;
    return dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
}

} // namespace

void EnableKeepingKeyboard(wxWindow& control, bool enable)
{
    if (!enable && control.IsEnabled() && HoldsKeyboard(control))
        MoveKeyboardOff(control);
    control.Enable(enable);
}

void EnterPressesDefault(wxDialog& dialog)
{
    dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers() ||
            TakesEnterItself(wxWindow::FindFocus())) {
            event.Skip();
            return;
        }
        wxButton* button = DefaultButton(dialog);
        if (button == nullptr) {
            event.Skip();
            return;
        }
        // A greyed default button leaves Enter without effect, as it would
        // on the button itself.
        if (!button->IsShownOnScreen() || !button->IsEnabled())
            return;
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    });
}

} // namespace platform

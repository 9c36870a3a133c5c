#include "platform/wx/WxKeyboard.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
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

wxButton* DefaultButton(wxDialog& dialog)
{
    if (auto* button = dynamic_cast<wxButton*>(dialog.GetDefaultItem()))
        return button;
    return dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
}

bool CanTakeKeyboard(const wxWindow* w)
{
    return w != nullptr && w->IsShownOnScreen() && w->CanAcceptFocusFromKeyboard();
}

// The next control in Tab order could be a text whose contents OK stores:
// a key typed on would go into it unseen. The keyboard goes where keys do
// no harm instead: the list the control acted on, else the default button
// (Enter there still confirms), else the dialog itself, which still hears
// Escape.
void MoveKeyboardOff(wxWindow& control, wxWindow* list)
{
    if (list != &control && CanTakeKeyboard(list)) {
        list->SetFocus();
        return;
    }
    auto* dialog = dynamic_cast<wxDialog*>(wxGetTopLevelParent(&control));
    if (dialog == nullptr)
        return;
    wxButton* button = DefaultButton(*dialog);
    if (button != &control && CanTakeKeyboard(button)) {
        button->SetFocus();
        return;
    }
    // The dialog takes the keyboard only for this once: a dialog that could
    // take it for good would keep it, as GTK never walks into the children
    // of a widget that takes the keyboard itself; Tab and Shift+Tab would
    // reach no control, not even after a click into one.
    dialog->SetCanFocus(true);
    dialog->SetFocusIgnoringChildren();
    dialog->SetCanFocus(false);
}

// The dialog itself holds the keyboard: every control that could take it
// was greyed.
bool DialogHoldsKeyboard(wxWindow& control)
{
    wxWindow* top = wxGetTopLevelParent(&control);
    return top != nullptr && top != &control && wxWindow::FindFocus() == top;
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

// The dialog's first control in Tab order takes the keyboard; of a group of
// radio buttons, the chosen one, where GTK takes the keyboard into a group.
void FocusFirstControl(wxDialog& dialog)
{
    for (wxWindow* child : dialog.GetChildren()) {
        if (child->IsTopLevel() || !child->CanAcceptFocusFromKeyboard())
            continue;
        if (auto* radio = dynamic_cast<wxRadioButton*>(child)) {
            for (wxRadioButton* r = radio->GetFirstInGroup(); r != nullptr; r = r->GetNextInGroup()) {
                if (r->GetValue() && r->CanAcceptFocusFromKeyboard()) {
                    child = r;
                    break;
                }
            }
        }
        child->SetFocus();
        return;
    }
}

} // namespace

void EnableKeepingKeyboard(wxWindow& control, bool enable, wxWindow* list)
{
    if (!enable && control.IsEnabled() && HoldsKeyboard(control))
        MoveKeyboardOff(control, list);
    const bool takesItBack = enable && !control.IsEnabled() && DialogHoldsKeyboard(control);
    control.Enable(enable);
    if (takesItBack && CanTakeKeyboard(&control))
        control.SetFocus();
}

void KeyboardStartsOnFirstControl(wxDialog& dialog)
{
    // Once shown: the toolkit gives a drop-down list the keyboard only
    // then, and has made its own choice by that time.
    dialog.Bind(wxEVT_SHOW, [&dialog](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            FocusFirstControl(dialog);
    });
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

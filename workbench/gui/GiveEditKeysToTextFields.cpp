#include "workbench/gui/GiveEditKeysToTextFields.h"

#include <wx/event.h>
#include <wx/textentry.h>
#include <wx/window.h>

namespace workbench::gui {

void GiveEditKeysToTextFields(wxWindow& window)
{
    // The key reaches the window's hook on its way up from the control that
    // has the keyboard, before the accelerators are looked up; taken here,
    // it goes no further.
    window.Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        event.Skip();
        auto* field = dynamic_cast<wxTextEntry*>(dynamic_cast<wxWindow*>(event.GetEventObject()));
        if (field == nullptr || event.GetModifiers() != wxMOD_CONTROL)
            return;
        switch (event.GetKeyCode()) {
        case 'A':
            field->SelectAll();
            break;
        case 'C':
            field->Copy();
            break;
        case 'V':
            field->Paste();
            break;
        case 'X':
            field->Cut();
            break;
        default:
            return;
        }
        event.Skip(false);
    });
}

} // namespace workbench::gui

/*
 * Maps wx key codes to the assistant's keys and keeps one flag between events: Down sets it when
 * the left Ctrl key is pressed, Up clears it.
 */
#include "workbench/gui/AssistKeyReader.h"

#include <wx/event.h>

namespace workbench::gui {

namespace {
// The left Ctrl key as GDK names it.
constexpr unsigned kLeftControlKeyval = 0xFFE3;

AssistKey AssistKeyOf(int code)
{
    switch (code) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        return AssistKey::kEnter;
    case WXK_ESCAPE:
        return AssistKey::kEscape;
    case WXK_UP:
        return AssistKey::kUp;
    case WXK_DOWN:
        return AssistKey::kDown;
    case 'F':
        return AssistKey::kF;
    default:
        return AssistKey::kOther;
    }
}
} // namespace

AssistKeyReader::Press AssistKeyReader::Down(const wxKeyEvent& event)
{
    if (event.GetRawKeyCode() == kLeftControlKeyval) {
        leftCtrl_ = true;
    }
    // Both must hold: the flag would stay set if the key-up went elsewhere, and ControlDown alone
    // is also true for the right Ctrl key.
    return {AssistKeyOf(event.GetKeyCode()), leftCtrl_ && event.ControlDown()};
}

void AssistKeyReader::Up(const wxKeyEvent& event)
{
    if (event.GetRawKeyCode() == kLeftControlKeyval) {
        leftCtrl_ = false;
    }
}

} // namespace workbench::gui

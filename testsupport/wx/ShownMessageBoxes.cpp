/*
 * Follows a message box from opening to closing. Enter keeps its text and sees that the polling
 * runs; Step types Return once the box has the keyboard or, past the limit, ends it through GTK.
 * Exit then counts it if the key was typed.
 */
#include "testsupport/wx/ShownMessageBoxes.h"

#include "testsupport/wx/UserInput.h"

#include <wx/msgdlg.h>

namespace testsupport {

int ShownMessageBoxes::Enter(wxDialog* dialog)
{
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    if (box == nullptr)
        return wxID_NONE;
    texts_.push_back(box->GetMessage());
    shown_ = dialog;
    pressed_ = false;
    shownAt_ = std::chrono::steady_clock::now();
    // The box runs a loop of its own: the key is typed from a timer there.
    if (!poll_)
        poll_ = std::make_unique<Poll>([this] {
            Step();
            return false;
        });
    // Any other value would end the box before it is shown.
    return wxID_NONE;
}

void ShownMessageBoxes::Exit(wxDialog* dialog)
{
    if (dialog != shown_)
        return;
    if (pressed_)
        ++answered_;
    shown_ = nullptr;
}

void ShownMessageBoxes::Step()
{
    if (shown_ == nullptr)
        return;
    if (!pressed_ && KeyboardOn(*shown_)) {
        keyboard_.TapKey(XKeyboard::kReturn);
        pressed_ = true;
        return;
    }
    if (std::chrono::steady_clock::now() - shownAt_ >
        WxTestApp::Limit(std::chrono::milliseconds(WxTestApp::kLeastLimitMs))) {
        // Cleared before the response, so that Exit does not count this box as answered.
        pressed_ = false;
        gtk_dialog_response(GTK_DIALOG(shown_->GetHandle()), GTK_RESPONSE_OK);
    }
}

} // namespace testsupport

#pragma once
// A message box answered as a user answers it, for the GUI tests: the box
// shows (the test's modal hook lets it), and once it has the display's
// keyboard Enter is pressed on it, so its default button answers. Works
// from a Poll, inside the box's own loop. Also a save over an existing file
// with such an answer.

#include "testsupport/wx/GtkFileChooser.h"
#include "testsupport/wx/Poll.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/WxTestApp.h"
#include "testsupport/wx/XKeyboard.h"

#include <chrono>
#include <functional>
#include <string>
#include <utility>

#include <gtk/gtk.h>

#include <wx/dialog.h>

namespace testsupport {

class EnterOnShownBox {
public:
    // `shown` gives the message box up now, null while none is. A box the
    // key did not reach is ended after the tests' wait (forced), so that
    // the run goes on.
    EnterOnShownBox(std::function<wxDialog*()> shown, XKeyboard& keyboard)
        : shown_(std::move(shown)), keyboard_(keyboard), poll_([this] { return Step(); })
    {}
    EnterOnShownBox(const EnterOnShownBox&) = delete;
    EnterOnShownBox& operator=(const EnterOnShownBox&) = delete;

    // The box came and went.
    bool Done() const { return poll_.Done(); }
    // Enter did not reach the box: it was ended without it.
    bool Forced() const { return forced_; }

private:
    bool Step()
    {
        wxDialog* box = shown_();
        if (box == nullptr)
            return pressed_ || forced_;
        if (shownAt_ == std::chrono::steady_clock::time_point())
            shownAt_ = std::chrono::steady_clock::now();
        if (!pressed_ && KeyboardOn(*box)) {
            keyboard_.TapKey(XKeyboard::kReturn);
            pressed_ = true;
        }
        if (std::chrono::steady_clock::now() - shownAt_ >
            WxTestApp::Limit(std::chrono::milliseconds(WxTestApp::kLeastLimitMs))) {
            gtk_dialog_response(GTK_DIALOG(box->GetHandle()), GTK_RESPONSE_CANCEL);
            forced_ = true;
        }
        return false;
    }

    std::function<wxDialog*()> shown_;
    XKeyboard& keyboard_;
    bool pressed_ = false;
    bool forced_ = false;
    std::chrono::steady_clock::time_point shownAt_;
    Poll poll_;
};

// What a user meets who saves under the name of a file that exists, in a
// running save dialog of the toolkit: the name typed, Enter, and the
// question that comes answered with Enter as well (`shownBox` gives it
// while it is up). A dialog still up after the answer is saved as
// <test output>/<screenshot>.png and left with Escape.
struct SaveOverSeen {
    bool asked = false;        // the question came and Enter answered it
    bool dialogStayed = false; // the save dialog was still up after the answer
};
inline SaveOverSeen SaveOverWithEnter(wxDialog& dialog, XKeyboard& keyboard, const std::string& name,
                                      std::function<wxDialog*()> shownBox, const std::string& screenshot)
{
    SaveOverSeen seen;
    if (!GtkFileChooser::TypeName(dialog, keyboard, name))
        return seen;
    EnterOnShownBox answer(std::move(shownBox), keyboard);
    keyboard.TapKey(XKeyboard::kReturn);
    seen.asked = WxTestApp::PumpUntil([&] { return answer.Done(); }) && !answer.Forced();
    WxTestApp::Pump(std::chrono::milliseconds(200));
    seen.dialogStayed = dialog.IsModal();
    if (seen.dialogStayed) {
        GtkFileChooser::Screenshot(dialog, screenshot);
        GtkFileChooser::Leave(dialog, keyboard);
    }
    return seen;
}

} // namespace testsupport

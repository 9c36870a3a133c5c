#pragma once
// Message boxes shown as they are to a user and answered with Return typed
// on the display's keyboard once the box has it, for the GUI tests of a
// start-up that tells the user something before the test's own code runs
// again. Registered for the object's life, which ends before the wx
// library does; the boxes' texts are kept. A box the key never reaches is
// closed when the wait limit runs out and counts as not answered.

#include "testsupport/wx/Poll.h"
#include "testsupport/wx/XKeyboard.h"

#include <chrono>
#include <memory>
#include <vector>

#include <wx/modalhook.h>
#include <wx/string.h>

class wxDialog;

namespace testsupport {

class ShownMessageBoxes : public wxModalDialogHook {
public:
    ShownMessageBoxes() { Register(); }
    ~ShownMessageBoxes() override { Unregister(); }
    ShownMessageBoxes(const ShownMessageBoxes&) = delete;
    ShownMessageBoxes& operator=(const ShownMessageBoxes&) = delete;

    // Whether the display's keyboard can be worked.
    bool Ready() const { return keyboard_.Ready(); }
    const std::vector<wxString>& Texts() const { return texts_; }
    // The boxes a Return ended.
    int Answered() const { return answered_; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    void Step();

    XKeyboard keyboard_;
    std::unique_ptr<Poll> poll_;
    wxDialog* shown_ = nullptr;
    bool pressed_ = false;
    std::chrono::steady_clock::time_point shownAt_;
    std::vector<wxString> texts_;
    int answered_ = 0;
};

} // namespace testsupport

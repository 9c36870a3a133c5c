#pragma once
// A script for the tests of the toolkit's file dialogs: every dialog but a
// message box shows and is worked from `whileShown` inside its own loop (see
// GtkFileChooser::WhenRunning); message boxes are answered from a list, No
// once it is empty, or shown as for a user, and their texts kept.
// Header-only: it needs the GBK helpers of platform_wx, which the tests of
// the programs link anyway.

#include "platform/wx/WxText.h"
#include "testsupport/wx/GtkFileChooser.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

namespace testsupport {

class FileDialogScript : public wxModalDialogHook {
public:
    std::function<void(wxDialog&)> whileShown;
    std::deque<int> answers;           // wxID_YES or wxID_NO, in order
    std::vector<std::string> messages; // the message boxes' texts (GBK)
    // This many of the next message boxes show as they do for a user, and
    // keys answer them; their texts are kept all the same.
    int boxesToShow = 0;
    // The message box up now that shows so, null when none is.
    wxDialog* shownBox = nullptr;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(platform::WxToGbk(box->GetMessage()));
            if (boxesToShow > 0) {
                --boxesToShow;
                shownBox = box;
                return wxID_NONE;
            }
            const int answer = answers.empty() ? wxID_NO : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer;
        }
        GtkFileChooser::WhenRunning(*dialog, [this, dialog] {
            if (whileShown)
                whileShown(*dialog);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == shownBox)
            shownBox = nullptr;
    }
};

} // namespace testsupport

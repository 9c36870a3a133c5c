// Modal dialogs as a user meets them, with real keys and clicks under a
// window manager: each test starts Ladix afresh, its start-up raise of the
// main window held back so that the test fires it at the moment it sets.
// The new-project dialog opens whole and quietly, and keeps the front and
// the keyboard when the raise comes while it runs. A line either input
// dialog refuses is mended where it was typed.

#include "model/LadixDoc.h"
#include "platform/wx/WxText.h"
#include "testsupport/StderrCapture.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/CommandTable.h"
#include "workbench/EditTexts.h"
#include "workbench/InsInputTexts.h"
#include "workbench/gui/InsListInsInputDlg.h"
#include "workbench/gui/InsListView.h"
#include "workbench/gui/LadderInsInputDlg.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/NewProDlg.h"
#include "workbench/gui/X11Windows.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <X11/Xlib.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;

constexpr auto kKeyInterval = 20ms;

class ModalDialogsGui : public guitest::FreshManagedLadixGuiTest {
protected:
    // Ctrl+N typed on the main window, made active first: the new-project
    // dialog runs as it does for a user. Once it is up with the keyboard,
    // whileUp runs, then the dialog's button is clicked. Whether the dialog
    // came up so.
    bool WorkTheNewProjectDialog(const std::function<void(wxDialog&)>& whileUp, int button)
    {
        // The keyboard stays where the program puts it, the project tree: a
        // focus asked for the frame itself, which a person cannot give it,
        // would stand in wx's answer to "where is the keyboard" for as long as
        // no control of the frame takes it, the dialog's time included.
        Frame()->Raise();
        if (!PumpUntil([] { return Frame()->IsActive(); }))
            return false;
        Pump(100ms);
        hook_->newProjectShows = true;
        bool shown = false;
        bool ended = false;
        hook_->whileShown = [&](wxDialog* dialog) {
            wxWindow* clicked = dialog->FindWindow(button);
            if (dynamic_cast<CNewProDlg*>(dialog) != nullptr && clicked != nullptr &&
                PumpUntil([&] { return dialog->IsActive() && clicked->IsShownOnScreen(); }, 3000ms)) {
                shown = true;
                Pump(200ms);
                whileUp(*dialog);
                testsupport::Click(*clicked);
                PumpUntil([&] { return !dialog->IsModal(); }, 3000ms);
            }
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
            ended = true;
        };
        keyboard_.Press(testsupport::XKeyboard::kControlL);
        keyboard_.Tap('n');
        keyboard_.Release(testsupport::XKeyboard::kControlL);
        PumpUntil([&] { return ended; });
        hook_->whileShown = {};
        return shown;
    }

    // A new project of two lines in the list view, its cursor on the
    // first: typed on a line, the text replaces it (the END line takes no
    // typing).
    static CInsListView* NewListProject()
    {
        if (NewProjectWithLines({"LD X1", "OUT Y1"}) == nullptr)
            return nullptr;
        Command(cmd::kInsListView);
        auto* view = guitest::FindViewWindow<CInsListView>(*Frame());
        if (view != nullptr)
            view->Editor().ShowLine(0);
        return view;
    }
};

// The new-project dialog, the first of its kind in the run, comes up
// whole: the toolkit learns the size of a window's frame from the window
// manager as such a window first shows, and the dialog's buttons are not
// first squeezed into the room the frame takes (GTK complains of each on
// standard error).
TEST_F(ModalDialogsGui, TheNewProjectDialogOpensWholeWithoutToolkitWarnings)
{
    testsupport::StderrCapture capture;
    wxSize client;
    wxSize least;
    const bool shown = WorkTheNewProjectDialog(
        [&](wxDialog& dialog) {
            client = dialog.GetClientSize();
            least = dialog.GetSizer()->GetMinSize();
            Screenshot(dialog, "new_project_dialog_first_opening");
        },
        wxID_CANCEL);
    Pump(100ms);
    const std::string written = capture.Stop();
    EXPECT_TRUE(shown);
    EXPECT_GE(client.x, least.x);
    EXPECT_GE(client.y, least.y);
    EXPECT_EQ(written.find("Gtk-"), std::string::npos) << written;
    EXPECT_EQ(Frame()->ActiveDoc(), nullptr) << "cancelled";
}

// A line the list's input dialog refuses stays in its edit box as typed,
// the caret where it was: once the message box is answered, one BackSpace
// takes off the last character, not the whole line.
TEST_F(ModalDialogsGui, AfterARefusedLineTheListsEditBoxKeepsItsCaret)
{
    constexpr unsigned long kBackSpace = 0xFF08;
    CInsListView* view = NewListProject();
    ASSERT_NE(view, nullptr);
    FocusOn(*view);
    hook_->messages.clear();
    std::string refused;
    std::string afterBackSpace;
    bool boxAnswered = false;
    bool ended = false;
    hook_->whileShown = [&](wxDialog* dialog) {
        auto* input = dynamic_cast<CInsListInsInputDlg*>(dialog);
        if (input == nullptr) {
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        wxTextCtrl& box = *input->Edit();
        const auto holdsTheKeyboard = [&] { return input->IsActive() && wxWindow::FindFocus() == &box; };
        // A number past the device's range: the line is refused.
        if (PumpUntil(holdsTheKeyboard, 3000ms)) {
            testsupport::XTypist("D M5000", kKeyInterval).Join();
            PumpUntil([&] { return platform::WxToGbk(box.GetValue()) == "LD M5000"; }, 3000ms);
            refused = platform::WxToGbk(box.GetValue());
            // The message box is answered by the script.
            keyboard_.TapKey(testsupport::XKeyboard::kReturn);
            if (PumpUntil([&] { return !hook_->messages.empty(); }, 3000ms)) {
                boxAnswered = PumpUntil(holdsTheKeyboard, 3000ms);
                keyboard_.TapKey(kBackSpace);
                PumpUntil([&] { return platform::WxToGbk(box.GetValue()) != refused; }, 3000ms);
                afterBackSpace = platform::WxToGbk(box.GetValue());
                keyboard_.TapKey(testsupport::XKeyboard::kReturn);
                PumpUntil([&] { return !input->IsModal(); }, 3000ms);
            }
        }
        if (input->IsModal())
            input->EndModal(wxID_CANCEL);
        ended = true;
    };
    keyboard_.Tap('L');
    PumpUntil([&] { return ended; });
    hook_->whileShown = {};
    EXPECT_EQ(refused, "LD M5000");
    EXPECT_EQ(hook_->messages, std::vector<std::string>{edittexts::kBadDeviceNumber});
    EXPECT_TRUE(boxAnswered);
    EXPECT_EQ(afterBackSpace, "LD M500");
    EXPECT_EQ(LineText(0), "LD M500 ");
}

// Each refusal of the ladder's input dialog leaves the line as typed, the
// caret where it was: once "确定" is clicked and the message box answered
// with Enter, one BackSpace takes off the last character, not the whole
// line.
TEST_F(ModalDialogsGui, AfterEachRefusalTheLaddersEditBoxKeepsItsCaret)
{
    constexpr unsigned long kBackSpace = 0xFF08;
    const struct {
        std::string typed;
        const char* message;
    } cases[] = {
        {"ld d0", texts::kBadDevice},
        {"ld m99999", texts::kBadDeviceNumber},
        {"end", texts::kNotEditable},
        {"anb", texts::kNoLadderForm},
    };
    ASSERT_NE(NewProjectWithLines({}), nullptr);
    auto* view = guitest::FindViewWindow<CLadixView>(*Frame());
    ASSERT_NE(view, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        FocusOn(*view);
        hook_->messages.clear();
        std::string refused;
        std::string afterBackSpace;
        bool boxAnswered = false;
        bool keyboardBack = false;
        bool ended = false;
        hook_->whileShown = [&](wxDialog* dialog) {
            auto* input = dynamic_cast<CLadderInsInputDlg*>(dialog);
            if (input == nullptr) {
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            wxTextCtrl& box = input->Edit();
            const auto text = [&] { return platform::WxToGbk(box.GetValue()); };
            if (PumpUntil([&] { return testsupport::KeyboardOn(box); }, 3000ms)) {
                testsupport::XTypist(c.typed.substr(1), kKeyInterval).Join();
                PumpUntil([&] { return text() == c.typed; }, 3000ms);
                refused = text();
                guitest::EnterOnTheShownBox answer(*hook_, keyboard_);
                // A click: Enter on a mnemonic alone would take the pick list's entry.
                testsupport::Click(*input->FindWindow(wxID_OK));
                boxAnswered = PumpUntil([&] { return answer.Done(); }) && !answer.Forced();
                keyboardBack = PumpUntil([&] { return testsupport::KeyboardOn(box); }, 3000ms);
                keyboard_.TapKey(kBackSpace);
                PumpUntil([&] { return text() != refused; }, 3000ms);
                afterBackSpace = text();
                if (c.typed == "ld m99999")
                    Screenshot(*input, "ladder-input-mended-after-a-refusal");
            }
            if (input->IsModal())
                input->EndModal(wxID_CANCEL);
            ended = true;
        };
        keyboard_.Tap(c.typed[0]);
        ASSERT_TRUE(PumpUntil([&] { return ended; }));
        hook_->whileShown = {};
        EXPECT_EQ(refused, c.typed);
        EXPECT_EQ(hook_->messages, std::vector<std::string>{c.message});
        EXPECT_TRUE(boxAnswered) << "Enter did not reach the message box";
        EXPECT_TRUE(keyboardBack);
        EXPECT_EQ(afterBackSpace, c.typed.substr(0, c.typed.size() - 1));
    }
    EXPECT_EQ(LineText(0), "END ");
}

// The windows the program asks the window manager to make active
// (_NET_ACTIVE_WINDOW), as the display's root window is told of them.
class ActivationRequests {
public:
    ActivationRequests()
    {
        if (windows_.IsOpen()) {
            request_ = XInternAtom(windows_.Handle(), "_NET_ACTIVE_WINDOW", False);
            XSelectInput(windows_.Handle(), windows_.Root(), SubstructureNotifyMask);
            XSync(windows_.Handle(), False);
        }
    }
    bool Ready() const { return windows_.IsOpen(); }
    gui::X11Windows& Windows() { return windows_; }
    // The windows asked for since the last call.
    std::vector<unsigned long> Take()
    {
        std::vector<unsigned long> asked;
        XSync(windows_.Handle(), False);
        while (XPending(windows_.Handle()) > 0) {
            XEvent event;
            XNextEvent(windows_.Handle(), &event);
            if (event.type == ClientMessage && event.xclient.message_type == request_)
                asked.push_back(event.xclient.window);
        }
        return asked;
    }

private:
    gui::X11Windows windows_;
    Atom request_ = 0;
};

// The raise after the start, coming while the new-project dialog runs,
// leaves that dialog in front with the keyboard: the main window is not
// asked to come forward, and "确定" clicked then makes the project.
TEST_F(ModalDialogsGui, TheRaiseLeavesARunningNewProjectDialogInFrontWithTheKeyboard)
{
    ActivationRequests requests;
    ASSERT_TRUE(requests.Ready());
    unsigned long dialogWindow = 0;
    std::vector<unsigned long> asked;
    bool stillActive = false;
    bool keyboardInTheMainWindow = true;
    const bool shown = WorkTheNewProjectDialog(
        [&](wxDialog& dialog) {
            dialogWindow = requests.Windows().Active();
            requests.Take();
            FireTheRaise();
            asked = requests.Take();
            stillActive = dialog.IsActive() && requests.Windows().Active() == dialogWindow;
            wxWindow* focus = wxWindow::FindFocus();
            keyboardInTheMainWindow = focus != nullptr && wxGetTopLevelParent(focus) == Frame();
        },
        wxID_OK);
    EXPECT_TRUE(shown);
    EXPECT_NE(dialogWindow, 0u);
    EXPECT_EQ(asked, std::vector<unsigned long>{});
    EXPECT_TRUE(stillActive);
    EXPECT_FALSE(keyboardInTheMainWindow);
    EXPECT_NE(Frame()->ActiveDoc(), nullptr);
}

} // namespace
} // namespace workbench::gui

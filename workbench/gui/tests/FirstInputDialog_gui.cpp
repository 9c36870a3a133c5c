// The first input dialog of a run, typed into as a quick typist types: each
// test starts Ladix afresh (so its dialog is the first of the run, the one
// that tells the missing help library), under a window manager, and types
// "LD X7" on the display's keyboard at 20 ms a key from a thread of its own,
// starting on the program view, so that the keys arrive while the dialog
// opens, or right after the Enter that makes a new project, before the
// new-project dialog has taken that Enter and before the project's view is
// there, or before the first tick of a view just made (the test holds the
// ticks back). Message boxes show as they do for a user: a box would take
// the keys. Every key lands in the edit box, Enter takes the line, and the
// notice shows beside the dialog without having taken a key; its "确定"
// answers a click while the dialog runs. Screenshots of each dialog with its
// notice go to the test output folder.
//
// The main window's raise after the start (the log-upload tool is on by
// default) comes at a moment the test sets instead of the machine's pace:
// before the first key, between two keys in the dialog, or after a start
// that opened a project from the command line. It brings the main window
// to the front with the keyboard on the program view, and leaves a running
// dialog and its keyboard alone.

#include "model/LadixDoc.h"
#include "model/tests/ParsedLines.h"
#include "platform/wx/WxText.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/CommandTable.h"
#include "workbench/EditTexts.h"
#include "workbench/gui/InsListInsInputDlg.h"
#include "workbench/gui/InsListView.h"
#include "workbench/gui/LadderInsInputDlg.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/NewProDlg.h"
#include "workbench/gui/QuietNotice.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <wx/button.h>
#include <wx/eventfilter.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;

constexpr char kTyped[] = "LD X7";
// Where the keys are split when something comes between them.
constexpr std::size_t kFirstKeys = 2;
constexpr auto kKeyInterval = 20ms;

// What comes, at a moment the test sets, while the keys are typed.
enum class Between {
    kNothing,
    kRaiseBeforeTheFirstKey, // on the program view, before the key that opens the dialog
    kRaiseBetweenKeys,       // in the dialog, after "LD"
    // In the dialog, after "LD": the main window, disabled by the dialog's
    // run, is given the focus, as any code may do; the toolkit keeps that
    // focus pending on a window that takes no key.
    kFocusGivenToTheMainWindowBetweenKeys,
};

// Holds back the ticks of every ladder view's timers while it lives, so
// that keys typed on a view just made come before its first tick, as on a
// machine busy elsewhere.
class LadderTicksHeld : public wxEventFilter {
public:
    LadderTicksHeld() { wxEvtHandler::AddFilter(this); }
    ~LadderTicksHeld() override { wxEvtHandler::RemoveFilter(this); }
    LadderTicksHeld(const LadderTicksHeld&) = delete;
    LadderTicksHeld& operator=(const LadderTicksHeld&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_TIMER &&
            dynamic_cast<CLadixView*>(static_cast<wxTimerEvent&>(event).GetTimer().GetOwner()) != nullptr)
            return Event_Ignore;
        return Event_Skip;
    }
};

// Where the keyboard is when the typing starts.
enum class Start {
    kOnTheView,        // the test gives the program view the keyboard
    kOnTheFocusedView, // the program gave the view the keyboard
    // Ctrl+N and Enter make a new project, and the keys come right after the
    // Enter, while the program is still busy with the new-project dialog's
    // answer: before the new project's view exists.
    kRightAfterTheNewProjectsOk,
};

class FirstInputDialogGui : public guitest::FreshManagedLadixGuiTest {
protected:
    // Set, the ladder views tick only once the first input dialog is shown.
    std::unique_ptr<LadderTicksHeld> ticksHeld_;

    // What the first dialog saw of the keys typed on the view.
    struct Seen {
        bool shown = false;
        bool ended = false;
        std::string text;               // the edit box once the typist was done
        std::string notice;             // the notice's text
        bool noticeTookTheFocus = true; // the notice had the focus at any time
        bool noticeClosedByClick = false;
        bool focusBackInTheEditBox = false; // after the click
        bool closedByEnter = false;
    };

    // Types kTyped on the keyboard from `start` (the view is null when the
    // typing makes the project), with `between` coming at its moment, and in
    // the first input dialog (of type Dialog, whose edit box `edit` gives)
    // checks what arrived, closes the notice with a click and presses Enter.
    template <class Dialog>
    Seen TypeIntoTheFirstDialog(wxWindow* view, const std::function<wxTextCtrl&(Dialog&)>& edit,
                                const std::string& screenshot, Between between = Between::kNothing,
                                Start start = Start::kOnTheView)
    {
        if (start == Start::kOnTheView)
            FocusOn(*view);
        if (between == Between::kRaiseBeforeTheFirstKey)
            FireTheRaise();
        const bool split = between == Between::kRaiseBetweenKeys ||
                           between == Between::kFocusGivenToTheMainWindowBetweenKeys;
        const std::string first = split ? std::string(kTyped, kFirstKeys) : std::string(kTyped);
        // From here a message box would take the keys as it does for a user.
        hook_->messages.clear();
        hook_->messagesShow = true;
        Seen seen;
        std::unique_ptr<testsupport::XTypist> typist;
        hook_->whileShown = [&](wxDialog* dialog) {
            if (dynamic_cast<CNewProDlg*>(dialog) != nullptr && start == Start::kRightAfterTheNewProjectsOk) {
                testsupport::Activate(*dialog);
                EXPECT_TRUE(PumpUntil([&] { return testsupport::KeyboardOnAList(*dialog); }));
                // Every key comes before the dialog takes the Enter, as on
                // a machine busy elsewhere.
                keyboard_.TapKey(testsupport::XKeyboard::kReturn);
                typist = std::make_unique<testsupport::XTypist>(first, kKeyInterval);
                typist->Join();
                return;
            }
            auto* input = dynamic_cast<Dialog*>(dialog);
            if (input == nullptr) {
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            seen.shown = true;
            ticksHeld_.reset();
            wxTextCtrl& box = edit(*input);
            seen.noticeTookTheFocus = false;
            const auto watch = [&] {
                QuietNotice* notice = guitest::NoticeOf(*input);
                wxWindow* focus = wxWindow::FindFocus();
                if (notice != nullptr && focus != nullptr && wxGetTopLevelParent(focus) == notice)
                    seen.noticeTookTheFocus = true;
            };
            if (split) {
                PumpUntil(
                    [&] {
                        watch();
                        return typist->Done() && platform::WxToGbk(box.GetValue()) == first;
                    },
                    3000ms);
                typist->Join();
                if (between == Between::kRaiseBetweenKeys) {
                    FireTheRaise();
                } else {
                    Frame()->SetFocus();
                    testsupport::WxTestApp::DispatchDisplayEvents();
                }
                typist = std::make_unique<testsupport::XTypist>(std::string(kTyped).substr(kFirstKeys),
                                                                kKeyInterval);
            }
            PumpUntil(
                [&] {
                    watch();
                    return typist->Done() && platform::WxToGbk(box.GetValue()) == kTyped;
                },
                3000ms);
            // The notice comes on the dialog's first tick.
            PumpUntil(
                [&] {
                    watch();
                    return guitest::NoticeOf(*input) != nullptr &&
                           guitest::NoticeOf(*input)->IsShownOnScreen();
                },
                3000ms);
            seen.text = platform::WxToGbk(box.GetValue());
            QuietNotice* notice = guitest::NoticeOf(*input);
            if (notice != nullptr) {
                seen.notice = notice->Text();
                ScreenshotTogether({input, notice}, screenshot);
                wxUIActionSimulator mouse;
                const wxRect ok = notice->OkButton().GetScreenRect();
                mouse.MouseMove(ok.x + ok.width / 2, ok.y + ok.height / 2);
                Pump(50ms);
                mouse.MouseClick();
                seen.noticeClosedByClick =
                    PumpUntil([&] { return guitest::NoticeOf(*input) == nullptr; }, 3000ms);
                seen.focusBackInTheEditBox =
                    PumpUntil([&] { return input->IsActive() && wxWindow::FindFocus() == &box; }, 3000ms);
            }
            if (seen.text == kTyped) {
                keyboard_.TapKey(testsupport::XKeyboard::kReturn);
                seen.closedByEnter = PumpUntil([&] { return !input->IsModal(); }, 3000ms);
            }
            if (input->IsModal())
                input->EndModal(wxID_CANCEL);
            seen.ended = true;
        };
        if (start == Start::kRightAfterTheNewProjectsOk) {
            hook_->newProjectShows = true;
            Frame()->Raise();
            EXPECT_TRUE(PumpUntil([] { return Frame()->IsActive(); }));
            keyboard_.Press(testsupport::XKeyboard::kControlL);
            keyboard_.Tap('n');
            keyboard_.Release(testsupport::XKeyboard::kControlL);
        } else {
            typist = std::make_unique<testsupport::XTypist>(first, kKeyInterval);
        }
        PumpUntil([&] { return seen.ended; });
        if (typist != nullptr)
            typist->Join();
        ticksHeld_.reset();
        Pump(100ms);
        hook_->whileShown = {};
        hook_->newProjectShows = false;
        return seen;
    }

    static void ExpectEveryKeyInTheDialog(const Seen& seen)
    {
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.text, kTyped);
        // No message box came up to take a key.
        EXPECT_EQ(hook_->messages, std::vector<std::string>{});
        EXPECT_EQ(seen.notice, edittexts::kNoHalvo);
        EXPECT_FALSE(seen.noticeTookTheFocus);
        EXPECT_TRUE(seen.noticeClosedByClick);
        EXPECT_TRUE(seen.focusBackInTheEditBox);
        EXPECT_TRUE(seen.closedByEnter);
    }

    // A new project in the ladder view, its cursor on the END row.
    static CLadixView* NewLadderProject()
    {
        Command(cmd::kNewProject);
        auto* view = guitest::FindViewWindow<CLadixView>(*Frame());
        if (view == nullptr || !PumpUntil([&] { return view->Editor().State().laidOut; }))
            return nullptr;
        return LineText(0) == "END " ? view : nullptr;
    }
    Seen TypeIntoTheLadder(CLadixView* view, const std::string& screenshot, Between between,
                           Start start = Start::kOnTheView)
    {
        return TypeIntoTheFirstDialog<CLadderInsInputDlg>(
            view, [](CLadderInsInputDlg& d) -> wxTextCtrl& { return d.Edit(); }, screenshot, between, start);
    }
    // A new project saved in `folder`, and Ladix ended: its path. Empty,
    // with Ladix still running, when it was not saved.
    static std::string SaveANewProjectAndEnd(const testsupport::TempFolder& folder)
    {
        const std::string path = folder.Path() + "/p1.ldx";
        if (NewLadderProject() == nullptr)
            return {};
        hook_->paths = {path};
        Command(cmd::kSaveProject);
        if (!std::filesystem::exists(path))
            return {};
        EndLadix();
        return path;
    }
    // Ladix started afresh with a new project saved in `folder` on its
    // command line (the ladder views' ticks held from the start when
    // `holdTicks`): the project's ladder view once it has the keyboard in
    // the active main window, null when it did not come to that.
    CLadixView* StartWithASavedProject(const testsupport::TempFolder& folder, bool holdTicks)
    {
        const std::string path = SaveANewProjectAndEnd(folder);
        if (path.empty())
            return nullptr;
        if (holdTicks)
            ticksHeld_ = std::make_unique<LadderTicksHeld>();
        StartLadix([] { Frame()->CancelRaise(); }, guitest::ProgramFiles::kCatalogOnly, {}, {path});
        if (Frame()->ActiveDoc() == nullptr || Frame()->ActiveDoc()->GetProjectPath() != path)
            return nullptr;
        auto* view = guitest::FindViewWindow<CLadixView>(*Frame());
        if (view == nullptr ||
            !PumpUntil([&] { return Frame()->IsActive() && wxWindow::FindFocus() == view; }))
            return nullptr;
        return view;
    }
    // The entry stands in the ladder's first cell.
    static void ExpectTheLineInTheFirstCell() { EXPECT_EQ(FirstCellText(), WrittenAs(kTyped)); }
};

struct Moment {
    Between between;
    const char* name;
};
void PrintTo(const Moment& moment, std::ostream* out)
{
    *out << moment.name;
}

class FirstInputDialogMoments : public FirstInputDialogGui, public ::testing::WithParamInterface<Moment> {};

TEST_P(FirstInputDialogMoments, EveryKeyTypedAsTheLaddersFirstDialogOpensLandsInItsEditBox)
{
    CLadixView* view = NewLadderProject();
    ASSERT_NE(view, nullptr);
    const Seen seen =
        TypeIntoTheLadder(view, std::string("first_ladder_input_") + GetParam().name, GetParam().between);
    ExpectEveryKeyInTheDialog(seen);
    ExpectTheLineInTheFirstCell();
}

TEST_P(FirstInputDialogMoments, EveryKeyTypedAsTheListsFirstDialogOpensLandsInItsEditBox)
{
    Command(cmd::kNewProject);
    model::CLadixDoc* doc = Frame()->ActiveDoc();
    ASSERT_NE(doc, nullptr);
    // Typed on a line, the text replaces it (the END line takes no typing).
    ASSERT_TRUE(
        doc->GetProgram().InsertLines(0, model::ParseLines(doc->GetInsSys(), {"LD X1", "OUT Y1"}), true));
    Command(cmd::kInsListView);
    auto* view = guitest::FindViewWindow<CInsListView>(*Frame());
    ASSERT_NE(view, nullptr);
    view->Editor().ShowLine(0);
    Pump(200ms);
    const Seen seen = TypeIntoTheFirstDialog<CInsListInsInputDlg>(
        view, [](CInsListInsInputDlg& d) -> wxTextCtrl& { return *d.Edit(); },
        std::string("first_list_input_") + GetParam().name, GetParam().between);
    ExpectEveryKeyInTheDialog(seen);
    EXPECT_EQ(LineText(0), WrittenAs(kTyped));
}

INSTANTIATE_TEST_SUITE_P(
    , FirstInputDialogMoments,
    ::testing::Values(Moment{Between::kNothing, "with_notice"},
                      Moment{Between::kRaiseBeforeTheFirstKey, "raise_before_the_first_key"},
                      Moment{Between::kRaiseBetweenKeys, "raise_between_keys"},
                      Moment{Between::kFocusGivenToTheMainWindowBetweenKeys,
                             "focus_left_on_the_main_window"}),
    [](const ::testing::TestParamInfo<Moment>& moment) { return std::string(moment.param.name); });

// Keys typed at once after the Enter that made a new project, while the
// program is still busy with the answer and no view is there to take them,
// reach the new project's ladder view once it is there: the first opens its
// input dialog and the others land in it.
TEST_F(FirstInputDialogGui, KeysTypedRightAfterTheNewProjectsOkOpenTheLaddersInputDialog)
{
    // With the link library installed, as a user's is: the new project's
    // notice of a missing one would take the keys.
    EndLadix();
    StartLadix([] { Frame()->CancelRaise(); }, guitest::ProgramFiles::kAll);
    ASSERT_EQ(Frame()->ActiveDoc(), nullptr);
    // The keys come before the new view's first tick.
    ticksHeld_ = std::make_unique<LadderTicksHeld>();
    const Seen seen = TypeIntoTheLadder(nullptr, "first_ladder_input_right_after_a_new_project",
                                        Between::kNothing, Start::kRightAfterTheNewProjectsOk);
    ASSERT_NE(Frame()->ActiveDoc(), nullptr);
    ExpectEveryKeyInTheDialog(seen);
    ExpectTheLineInTheFirstCell();
}

// Started with a project on its command line, Ladix opens it with the
// keyboard on its ladder view; the raise that follows keeps it there, and
// the keys typed then open the input dialog with them.
TEST_F(FirstInputDialogGui, KeysTypedAfterTheRaiseOfAStartWithAProjectOpenItsInputDialog)
{
    testsupport::TempFolder kept;
    CLadixView* view = StartWithASavedProject(kept, false);
    ASSERT_NE(view, nullptr) << "the open gives the ladder view the keyboard";
    ASSERT_TRUE(PumpUntil([&] { return view->Editor().State().laidOut; }));
    const Seen seen = TypeIntoTheLadder(view, "first_ladder_input_after_a_command_line_start",
                                        Between::kRaiseBeforeTheFirstKey, Start::kOnTheFocusedView);
    ExpectEveryKeyInTheDialog(seen);
    ExpectTheLineInTheFirstCell();
}

// Keys typed the moment Ladix is up with the project of its command line,
// before its ladder view's first tick, open the view's input dialog.
TEST_F(FirstInputDialogGui, KeysTypedAtOnceAfterAStartWithAProjectOpenItsInputDialog)
{
    testsupport::TempFolder kept;
    CLadixView* view = StartWithASavedProject(kept, true);
    ASSERT_NE(view, nullptr) << "the open gives the ladder view the keyboard";
    ASSERT_FALSE(view->Editor().State().laidOut) << "the view ticked before the keys";
    const Seen seen = TypeIntoTheLadder(view, "first_ladder_input_at_once_after_a_command_line_start",
                                        Between::kNothing, Start::kOnTheFocusedView);
    ExpectEveryKeyInTheDialog(seen);
    ExpectTheLineInTheFirstCell();
}

} // namespace
} // namespace workbench::gui

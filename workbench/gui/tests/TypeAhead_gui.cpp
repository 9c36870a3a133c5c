// Keys a quick typist sends on as a modal dialog's OK is taken reach the
// program view that gets the keyboard back, in the order typed, none lost
// and none twice. Enter and the first keys reach the dialog's window while
// it still runs. For a split burst the test then holds the program back the
// moment the dialog's run has ended, without letting it see any event,
// until the window manager has given the keyboard to the main window; the
// rest is typed then, so it reaches the main window behind the keys still
// waiting for the ended dialog. "L" on the view opens its input dialog,
// which must read "LD X7".
//
// Under a window manager, Ladix started afresh for each case with its link
// libraries, as a user's installation has them.

#include "model/LadixDoc.h"
#include "platform/wx/WxText.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/CommentRowSetDlg.h"
#include "workbench/gui/InsListInsInputDlg.h"
#include "workbench/gui/InsListView.h"
#include "workbench/gui/LadderInsInputDlg.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/NewProDlg.h"
#include "workbench/gui/ShowScaleDlg.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include <wx/textctrl.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;

constexpr char kTyped[] = "LD X7";
// The keys that reach the dialog's window; the others reach the main window.
constexpr std::size_t kFirstKeys = 2;
constexpr auto kKeyInterval = 20ms;

// The modal dialog ended with Enter, and how it is opened.
enum class Dialog {
    kNewProject,  // Ctrl+N typed on the view
    kZoom,        // 显示 → 放大/缩小
    kCommentRows, // 显示 → 注释行数
};
// The view that has the keyboard before the dialog and gets it back.
enum class View {
    kLadder,
    kList
};
// Where the display sends the typed keys.
enum class Burst {
    kSplit,          // "LD" to the dialog's window, " X7" to the main window
    kAllToTheDialog, // every key before the dialog takes the Enter
};

struct Handover {
    Dialog dialog;
    View view;
    Burst burst;
    const char* name;
};
void PrintTo(const Handover& handover, std::ostream* out)
{
    *out << handover.name;
}

class TypeAheadGui : public guitest::FreshManagedLadixGuiTest,
                     public ::testing::WithParamInterface<Handover> {
protected:
    void SetUp() override
    {
        StartLadix([] { Frame()->CancelRaise(); }, guitest::ProgramFiles::kAll);
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
    }

    // What the typist's keys did.
    struct Seen {
        bool dialogHadTheKeyboard = false;
        bool keyboardMovedToTheMainWindow = false;
        bool inputShown = false;
        std::string text; // the input dialog's edit box once every key was in
        bool closedByEnter = false;
        bool ended = false;
    };

    // Whether the display sends the keys to the top-level window now.
    bool KeysGoTo(wxWindow& topLevel)
    {
        GdkWindow* focus =
            gdk_x11_window_lookup_for_display(gdk_display_get_default(), keyboard_.FocusWindow());
        return focus != nullptr && topLevel.GetHandle() != nullptr &&
               focus == gtk_widget_get_window(topLevel.GetHandle());
    }

    // The view of the case, with the keyboard, in a new project (no change
    // to save); null when it could not be made so.
    wxWindow* StartOnTheView(View view)
    {
        if (view == View::kLadder) {
            Command(cmd::kNewProject);
            if (Frame()->ActiveDoc() == nullptr)
                return nullptr;
            Frame()->ActiveDoc()->GetCommandStates().SetModified(false);
            auto* ladder = guitest::FindViewWindow<CLadixView>(*Frame());
            if (ladder == nullptr || !PumpUntil([&] { return ladder->Editor().State().laidOut; }))
                return nullptr;
            FocusOn(*ladder);
            return ladder;
        }
        // Typed on a line, the text replaces it (the END line takes no typing).
        if (NewProjectWithLines({"LD X1", "OUT Y1"}) == nullptr)
            return nullptr;
        Frame()->ActiveDoc()->GetCommandStates().SetModified(false);
        Command(cmd::kInsListView);
        auto* list = guitest::FindViewWindow<CInsListView>(*Frame());
        if (list == nullptr)
            return nullptr;
        list->Editor().ShowLine(0);
        FocusOn(*list);
        return list;
    }

    static bool IsTheDialog(Dialog kind, wxDialog* dialog)
    {
        switch (kind) {
        case Dialog::kNewProject:
            return dynamic_cast<CNewProDlg*>(dialog) != nullptr;
        case Dialog::kZoom:
            return dynamic_cast<CShowScaleDlg*>(dialog) != nullptr;
        case Dialog::kCommentRows:
            return dynamic_cast<CCommentRowSetDlg*>(dialog) != nullptr;
        }
        return false;
    }
    static wxTextCtrl* EditBoxOf(wxDialog* dialog)
    {
        if (auto* ladder = dynamic_cast<CLadderInsInputDlg*>(dialog))
            return &ladder->Edit();
        if (auto* list = dynamic_cast<CInsListInsInputDlg*>(dialog))
            return list->Edit();
        return nullptr;
    }

    // Opens the dialog, presses Enter in it and types kTyped at once as
    // `burst` says; then reads the input dialog the keys opened, saves its
    // picture as `screenshot` and takes its line with Enter.
    Seen EndTheDialogAndTypeOn(Dialog kind, Burst burst, const std::string& screenshot)
    {
        const std::size_t toTheDialog = burst == Burst::kSplit ? kFirstKeys : std::string(kTyped).size();
        Seen seen;
        wxDialog* worked = nullptr;
        hook_->whileShown = [&](wxDialog* dialog) {
            if (IsTheDialog(kind, dialog)) {
                testsupport::Activate(*dialog);
                seen.dialogHadTheKeyboard =
                    PumpUntil([&] { return dialog->IsActive() && KeysGoTo(*dialog); }, 3000ms);
                if (!seen.dialogHadTheKeyboard) {
                    dialog->EndModal(wxID_CANCEL);
                    return;
                }
                Pump(100ms);
                worked = dialog;
                // Every one of these keys is with the display before the
                // dialog takes the Enter.
                keyboard_.TapKey(testsupport::XKeyboard::kReturn);
                testsupport::XTypist(std::string(kTyped, toTheDialog), kKeyInterval).Join();
                return;
            }
            wxTextCtrl* box = EditBoxOf(dialog);
            if (box == nullptr) {
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            seen.inputShown = true;
            PumpUntil([&] { return platform::WxToGbk(box->GetValue()) == kTyped; }, 3000ms);
            // Any key still on its way is in before the text is read.
            testsupport::WxTestApp::DispatchDisplayEvents();
            Pump(100ms);
            seen.text = platform::WxToGbk(box->GetValue());
            Screenshot(*dialog, screenshot);
            if (seen.text == kTyped) {
                keyboard_.TapKey(testsupport::XKeyboard::kReturn);
                seen.closedByEnter = PumpUntil([&] { return !dialog->IsModal(); }, 3000ms);
            }
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
            seen.ended = true;
        };
        // The program is held right after the dialog's run, seeing no event,
        // until the window manager has handed the keyboard to the main
        // window; the rest of the keys go there.
        hook_->whenEnded = [&](wxDialog* dialog) {
            if (dialog != worked || burst != Burst::kSplit)
                return;
            gdk_display_flush(gdk_display_get_default());
            const auto limit = std::chrono::steady_clock::now() + testsupport::WxTestApp::Limit(3000ms);
            while (!KeysGoTo(*Frame()) && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(5ms);
            seen.keyboardMovedToTheMainWindow = KeysGoTo(*Frame());
            testsupport::XTypist(std::string(kTyped).substr(kFirstKeys), kKeyInterval).Join();
        };
        if (kind == Dialog::kNewProject) {
            hook_->newProjectShows = true;
            keyboard_.Press(testsupport::XKeyboard::kControlL);
            keyboard_.Tap('n');
            keyboard_.Release(testsupport::XKeyboard::kControlL);
        } else {
            Command(kind == Dialog::kZoom ? cmd::kZoom : cmd::kCommentRows);
        }
        PumpUntil([&] { return seen.ended; });
        Pump(100ms);
        hook_->whileShown = {};
        hook_->whenEnded = {};
        hook_->newProjectShows = false;
        return seen;
    }
};

TEST_P(TypeAheadGui, KeysTypedAsTheDialogsOkIsTakenReachTheViewInTheOrderTyped)
{
    const Handover& handover = GetParam();
    ASSERT_NE(StartOnTheView(handover.view), nullptr);
    const Seen seen = EndTheDialogAndTypeOn(handover.dialog, handover.burst,
                                            std::string("type_ahead_after_") + handover.name);
    ASSERT_TRUE(seen.dialogHadTheKeyboard);
    if (handover.burst == Burst::kSplit) {
        ASSERT_TRUE(seen.keyboardMovedToTheMainWindow)
            << "the window manager gave the main window the keyboard";
    }
    ASSERT_TRUE(seen.inputShown) << "the first key opens the view's input dialog";
    EXPECT_EQ(seen.text, kTyped);
    EXPECT_TRUE(seen.closedByEnter);
    // The input dialog took the line: the ladder's first cell, or the
    // list's first line.
    EXPECT_EQ(handover.view == View::kLadder ? FirstCellText() : LineText(0), WrittenAs(kTyped));
}

INSTANTIATE_TEST_SUITE_P(
    , TypeAheadGui,
    ::testing::Values(Handover{Dialog::kNewProject, View::kLadder, Burst::kSplit, "new_project"},
                      Handover{Dialog::kZoom, View::kLadder, Burst::kSplit, "zoom_to_the_ladder"},
                      Handover{Dialog::kZoom, View::kList, Burst::kSplit, "zoom_to_the_list"},
                      Handover{Dialog::kCommentRows, View::kLadder, Burst::kSplit, "comment_rows"},
                      Handover{Dialog::kZoom, View::kLadder, Burst::kAllToTheDialog,
                               "zoom_every_key_before_its_ok"}),
    [](const ::testing::TestParamInfo<Handover>& handover) { return std::string(handover.param.name); });

} // namespace
} // namespace workbench::gui

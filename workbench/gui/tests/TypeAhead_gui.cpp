// Keys a quick typist sends on as a modal dialog's OK is taken reach the
// program view that gets the keyboard back, in the order typed, none lost
// and none twice. Enter and the first keys reach the dialog's window while
// it still runs. For a split burst the test then holds the program back the
// moment the dialog's run has ended, before the program has looked at the
// keys its dialog was sent, until the main window has the keyboard; the
// rest is typed then, so it reaches the main window while the keys of the
// ended dialog still wait. With the window manager held still across the
// dialog's end, the rest is typed once the dialog has left the screen,
// before the manager could do anything about it. "L" on the view opens its
// input dialog, which must read "LD X7".
//
// Message boxes are answered with a real Enter, and the keys after it are
// typed as the box takes the Enter, so that they are the box's: they must
// reach the window that gets the keyboard back.
//
// Under a window manager, Ladix started afresh for each case with its link
// libraries, as a user's installation has them.

#include "model/LadixDoc.h"
#include "platform/wx/WxText.h"
#include "testsupport/wx/Poll.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/CommandTable.h"
#include "workbench/EditTexts.h"
#include "workbench/gui/CommentRowSetDlg.h"
#include "workbench/gui/InsFindDlg.h"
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
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/Xlib.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;

constexpr char kTyped[] = "LD X7";
// The keys that reach the dialog's window; the others reach the main window.
constexpr std::size_t kFirstKeys = 2;
constexpr auto kKeyInterval = 20ms;
// The X key symbol of BackSpace.
constexpr unsigned long kBackSpace = 0xFF08;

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
    kManagerHeld,    // " X7" once the dialog has left the screen, the window manager held still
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

// Runs as a modal run ends. Registered after the main window's own hook,
// it runs before it: the keys the ended dialog was sent are still waiting.
class EndOfRun : public wxModalDialogHook {
public:
    std::function<void(wxDialog*)> whenEnding;

protected:
    int Enter(wxDialog*) override { return wxID_NONE; }
    void Exit(wxDialog* dialog) override
    {
        if (whenEnding)
            whenEnding(dialog);
    }
};

// Runs inside the toolkit's answer of a dialog (a message box's Enter), while
// the box is still on the screen with the keyboard: keys typed then are the
// box's, and the program sees them only once the box has ended.
class AtTheAnswer {
public:
    explicit AtTheAnswer(std::function<void(GtkWidget*)> act) : act_(std::move(act))
    {
        gpointer dialogClass = g_type_class_ref(GTK_TYPE_DIALOG);
        signal_ = g_signal_lookup("response", GTK_TYPE_DIALOG);
        hook_ = g_signal_add_emission_hook(signal_, 0, &AtTheAnswer::OnAnswer, this, nullptr);
        g_type_class_unref(dialogClass);
    }
    ~AtTheAnswer() { g_signal_remove_emission_hook(signal_, hook_); }
    AtTheAnswer(const AtTheAnswer&) = delete;
    AtTheAnswer& operator=(const AtTheAnswer&) = delete;

private:
    static gboolean OnAnswer(GSignalInvocationHint*, guint count, const GValue* params, gpointer self)
    {
        if (count > 0)
            static_cast<AtTheAnswer*>(self)->act_(GTK_WIDGET(g_value_get_object(&params[0])));
        return TRUE;
    }
    std::function<void(GtkWidget*)> act_;
    guint signal_ = 0;
    gulong hook_ = 0;
};

class TypeAheadFixture : public guitest::FreshManagedLadixGuiTest {
protected:
    void SetUp() override
    {
        StartLadix([] { Frame()->CancelRaise(); }, guitest::ProgramFiles::kAll);
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
        endOfRun_.Register();
        endOfRunRegistered_ = true;
    }
    void TearDown() override
    {
        if (endOfRunRegistered_)
            endOfRun_.Unregister();
        hook_->messagesShow = false;
        guitest::FreshManagedLadixGuiTest::TearDown();
    }

    // What the typist's keys did.
    struct Seen {
        bool dialogHadTheKeyboard = false;
        bool keyboardMovedToTheMainWindow = false;
        bool managerHeld = false;
        bool dialogLeftTheScreen = false;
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

    // Reads the input dialog the keys opened once every key is in, saves
    // its picture as `screenshot` and takes its line with Enter.
    void ReadTheInputDialog(wxDialog* dialog, Seen& seen, const std::string& screenshot)
    {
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
    }

    // Opens the dialog, presses Enter in it and types kTyped at once as
    // `burst` says; then reads the input dialog the keys opened.
    Seen EndTheDialogAndTypeOn(Dialog kind, Burst burst, const std::string& screenshot)
    {
        const std::size_t toTheDialog =
            burst == Burst::kAllToTheDialog ? std::string(kTyped).size() : kFirstKeys;
        const std::string rest = std::string(kTyped).substr(toTheDialog);
        Seen seen;
        wxDialog* worked = nullptr;
        std::unique_ptr<testsupport::HeldWindowManager> manager;
        hook_->whileShown = [&](wxDialog* dialog) {
            if (!IsTheDialog(kind, dialog)) {
                ReadTheInputDialog(dialog, seen, screenshot);
                return;
            }
            testsupport::Activate(*dialog);
            seen.dialogHadTheKeyboard =
                PumpUntil([&] { return dialog->IsActive() && KeysGoTo(*dialog); }, 3000ms);
            if (!seen.dialogHadTheKeyboard) {
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            Pump(100ms);
            worked = dialog;
            if (burst == Burst::kManagerHeld) {
                manager = std::make_unique<testsupport::HeldWindowManager>();
                seen.managerHeld = manager->Held();
            }
            // Every one of these keys is with the display before the
            // dialog takes the Enter.
            keyboard_.TapKey(testsupport::XKeyboard::kReturn);
            testsupport::XTypist(std::string(kTyped, toTheDialog), kKeyInterval).Join();
        };
        // Before the program looks at the keys its ended dialog was sent, the
        // rest of the keys are typed: for a split burst once the main window
        // has the keyboard, with the manager held once the dialog has left
        // the screen (the manager goes on after them).
        endOfRun_.whenEnding = [&](wxDialog* dialog) {
            if (dialog != worked || burst == Burst::kAllToTheDialog)
                return;
            gdk_display_flush(gdk_display_get_default());
            if (burst == Burst::kSplit) {
                // What the wait saw is kept: the window manager may still
                // move the focus between its frame and the window after it.
                const auto limit = std::chrono::steady_clock::now() + testsupport::WxTestApp::Limit(3000ms);
                while (!(seen.keyboardMovedToTheMainWindow = KeysGoTo(*Frame())) &&
                       std::chrono::steady_clock::now() < limit)
                    std::this_thread::sleep_for(5ms);
            } else {
                seen.dialogLeftTheScreen = !testsupport::WxTestApp::IsShownByTheDisplay(*dialog);
            }
            testsupport::XTypist(rest, kKeyInterval).Join();
            if (manager != nullptr)
                manager->Resume();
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
        endOfRun_.whenEnding = {};
        hook_->newProjectShows = false;
        return seen;
    }

    EndOfRun endOfRun_;
    bool endOfRunRegistered_ = false;
};

class TypeAheadGui : public TypeAheadFixture, public ::testing::WithParamInterface<Handover> {};

TEST_P(TypeAheadGui, KeysTypedAsTheDialogsOkIsTakenReachTheViewInTheOrderTyped)
{
    const Handover& handover = GetParam();
    ASSERT_NE(StartOnTheView(handover.view), nullptr);
    const Seen seen = EndTheDialogAndTypeOn(handover.dialog, handover.burst,
                                            std::string("type_ahead_after_") + handover.name);
    ASSERT_TRUE(seen.dialogHadTheKeyboard);
    if (handover.burst == Burst::kSplit) {
        ASSERT_TRUE(seen.keyboardMovedToTheMainWindow) << "the main window got the keyboard";
    }
    if (handover.burst == Burst::kManagerHeld) {
        ASSERT_TRUE(seen.managerHeld) << "the window manager was held still";
        ASSERT_TRUE(seen.dialogLeftTheScreen) << "the rest was typed once the dialog had left the screen";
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
    ::testing::Values(
        Handover{Dialog::kNewProject, View::kLadder, Burst::kSplit, "new_project"},
        Handover{Dialog::kZoom, View::kLadder, Burst::kSplit, "zoom_to_the_ladder"},
        Handover{Dialog::kZoom, View::kList, Burst::kSplit, "zoom_to_the_list"},
        Handover{Dialog::kCommentRows, View::kLadder, Burst::kSplit, "comment_rows"},
        Handover{Dialog::kZoom, View::kLadder, Burst::kAllToTheDialog, "zoom_every_key_before_its_ok"},
        Handover{Dialog::kNewProject, View::kLadder, Burst::kManagerHeld, "new_project_manager_held"},
        Handover{Dialog::kZoom, View::kList, Burst::kManagerHeld, "zoom_to_the_list_manager_held"},
        Handover{Dialog::kCommentRows, View::kLadder, Burst::kManagerHeld, "comment_rows_manager_held"}),
    [](const ::testing::TestParamInfo<Handover>& handover) { return std::string(handover.param.name); });

// The message box answered with Enter, and where the keys after it go.
enum class Box {
    kDeleteNops, // 删除空指令's question on the ladder view: the view opens its input dialog
    kFindEnd,    // "查找结束。" over the instruction find dialog: its text field
    kBadDevice,  // the device error over the ladder's input dialog: its edit box
};
struct BoxCase {
    Box box;
    const char* keys; // typed as the box takes the Enter; \r is Enter
    const char* name;
};
void PrintTo(const BoxCase& boxCase, std::ostream* out)
{
    *out << boxCase.name;
}

class TypeAheadBoxGui : public TypeAheadFixture, public ::testing::WithParamInterface<BoxCase> {
protected:
    // Keys as typed: '\r' is Return and '\b' BackSpace.
    void TypeKeys(const std::string& keys)
    {
        for (const char key : keys) {
            if (key == '\r')
                keyboard_.TapKey(testsupport::XKeyboard::kReturn);
            else if (key == '\b')
                keyboard_.TapKey(kBackSpace);
            else
                keyboard_.Tap(key);
        }
    }

    // From now on the message box shown is answered with Enter once it has
    // the keyboard, and the keys are typed as it takes the Enter.
    void AnswerTheBoxAndType(const std::string& keys)
    {
        hook_->messages.clear();
        hook_->messagesShow = true;
        boxPressed_ = false;
        keysTyped_ = false;
        answer_ = std::make_unique<testsupport::Poll>([this] {
            wxDialog* shown = hook_->shownBox;
            if (shown == nullptr)
                return false;
            // A box after the first one is ended, so that the run goes on;
            // its text fails the test.
            if (hook_->messages.size() > 1) {
                gtk_dialog_response(GTK_DIALOG(shown->GetHandle()), GTK_RESPONSE_OK);
                return false;
            }
            if (!boxPressed_ && testsupport::KeyboardOn(*shown)) {
                keyboard_.TapKey(testsupport::XKeyboard::kReturn);
                boxPressed_ = true;
            }
            return false;
        });
        atTheAnswer_ = std::make_unique<AtTheAnswer>([this, keys](GtkWidget* widget) {
            if (hook_->shownBox == nullptr || hook_->shownBox->GetHandle() != widget || keysTyped_)
                return;
            keysTyped_ = true;
            TypeKeys(keys);
        });
    }
    void StopAnswering()
    {
        answer_.reset();
        atTheAnswer_.reset();
        hook_->messagesShow = false;
    }

    bool boxPressed_ = false;
    bool keysTyped_ = false;
    std::unique_ptr<testsupport::Poll> answer_;
    std::unique_ptr<AtTheAnswer> atTheAnswer_;
};

TEST_P(TypeAheadBoxGui, KeysTypedAsAMessageBoxTakesItsEnterReachTheWindowThatGetsTheKeyboardBack)
{
    const BoxCase& boxCase = GetParam();
    const std::string screenshot = std::string("type_ahead_after_box_") + boxCase.name;
    Seen seen;
    std::string findText;
    bool findHasTheKeyboard = false;
    switch (boxCase.box) {
    case Box::kDeleteNops: {
        ASSERT_NE(StartOnTheView(View::kLadder), nullptr);
        hook_->whileShown = [&](wxDialog* dialog) { ReadTheInputDialog(dialog, seen, screenshot); };
        AnswerTheBoxAndType(boxCase.keys);
        Command(cmd::kDeleteNops);
        PumpUntil([&] { return seen.ended; });
        break;
    }
    case Box::kFindEnd: {
        ASSERT_NE(StartOnTheView(View::kList), nullptr);
        constexpr char kSought[] = "LD X2"; // not in the program
        hook_->whileShown = [&](wxDialog* dialog) {
            auto* find = dynamic_cast<CInsFindDlg*>(dialog);
            if (find == nullptr) {
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            testsupport::Activate(*find);
            if (PumpUntil([&] { return testsupport::KeyboardOn(*find->Text()); }, 3000ms)) {
                testsupport::XTypist(kSought, kKeyInterval).Join();
                PumpUntil([&] { return platform::WxToGbk(find->Text()->GetValue()) == kSought; }, 3000ms);
                AnswerTheBoxAndType(boxCase.keys);
                keyboard_.TapKey(testsupport::XKeyboard::kReturn);
                const std::string expected = std::string(kSought) + boxCase.keys;
                PumpUntil([&] { return platform::WxToGbk(find->Text()->GetValue()) == expected; }, 3000ms);
                testsupport::WxTestApp::DispatchDisplayEvents();
                Pump(100ms);
                findText = platform::WxToGbk(find->Text()->GetValue());
                // The box's parent is the main window; the keyboard comes
                // back to the dialog that ran it.
                findHasTheKeyboard = KeysGoTo(*find) && find->IsActive();
                Screenshot(*find, screenshot);
            }
            find->EndModal(wxID_CANCEL);
            seen.ended = true;
        };
        Command(cmd::kFindIns);
        PumpUntil([&] { return seen.ended; });
        break;
    }
    case Box::kBadDevice: {
        ASSERT_NE(StartOnTheView(View::kLadder), nullptr);
        hook_->whileShown = [&](wxDialog* dialog) {
            auto* input = dynamic_cast<CLadderInsInputDlg*>(dialog);
            if (input == nullptr) {
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            seen.inputShown = true;
            wxTextCtrl& box = input->Edit();
            if (PumpUntil([&] { return input->IsActive() && wxWindow::FindFocus() == &box; }, 3000ms)) {
                // A number past the device's range: the line is refused.
                testsupport::XTypist("D M5000", kKeyInterval).Join();
                PumpUntil([&] { return platform::WxToGbk(box.GetValue()) == "LD M5000"; }, 3000ms);
                AnswerTheBoxAndType(boxCase.keys);
                keyboard_.TapKey(testsupport::XKeyboard::kReturn);
                PumpUntil([&] { return !input->IsModal() || hook_->messages.size() > 1; }, 3000ms);
                seen.closedByEnter = !input->IsModal();
                seen.text = platform::WxToGbk(box.GetValue());
            }
            if (input->IsModal()) {
                Screenshot(*input, screenshot);
                input->EndModal(wxID_CANCEL);
            }
            seen.ended = true;
        };
        keyboard_.Tap('L');
        PumpUntil([&] { return seen.ended; });
        break;
    }
    }
    Pump(100ms);
    hook_->whileShown = {};
    const std::vector<std::string> messages = hook_->messages;
    StopAnswering();
    ASSERT_TRUE(boxPressed_) << "the message box got the keyboard";
    ASSERT_TRUE(keysTyped_) << "the keys were typed as the box took the Enter";
    ASSERT_EQ(messages.size(), 1u) << "one message box";
    switch (boxCase.box) {
    case Box::kDeleteNops:
        ASSERT_TRUE(seen.inputShown) << "the first key opens the view's input dialog";
        EXPECT_EQ(seen.text, kTyped);
        EXPECT_TRUE(seen.closedByEnter);
        EXPECT_EQ(FirstCellText(), WrittenAs(kTyped));
        break;
    case Box::kFindEnd:
        ASSERT_EQ(messages.front(), edittexts::kFindEnd);
        EXPECT_EQ(findText, std::string("LD X2") + boxCase.keys);
        EXPECT_TRUE(findHasTheKeyboard);
        break;
    case Box::kBadDevice:
        ASSERT_TRUE(seen.inputShown);
        ASSERT_EQ(messages.front(), edittexts::kBadDeviceNumber);
        // The refused line comes back with the caret where it was, and the
        // keys typed on mend its device.
        EXPECT_TRUE(seen.closedByEnter) << "the Enter typed after the box took the line";
        EXPECT_EQ(seen.text, kTyped);
        EXPECT_EQ(FirstCellText(), WrittenAs(kTyped));
        Screenshot(*Frame(), screenshot);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(, TypeAheadBoxGui,
                         ::testing::Values(BoxCase{Box::kDeleteNops, "LD X7", "delete_nops_question"},
                                           BoxCase{Box::kFindEnd, "7", "find_end"},
                                           BoxCase{Box::kBadDevice, "\b\b\b\b\bX7\r", "bad_device_number"}),
                         [](const ::testing::TestParamInfo<BoxCase>& boxCase) {
                             return std::string(boxCase.param.name);
                         });

} // namespace
} // namespace workbench::gui

// The first input dialog of a run, typed into as a quick typist types: each
// test starts Ladix afresh (so its dialog is the first of the run, the one
// that tells the missing help library), under a window manager, and types
// "LD X7" on the display's keyboard at 20 ms a key from a thread of its own,
// starting on the program view, so that the keys arrive while the dialog
// opens. Message boxes show as they do for a user: a box would take the
// keys. Every key lands in the edit box, Enter takes the line, and the
// notice shows beside the dialog without having taken a key; its "确定"
// answers a click while the dialog runs. Screenshots of each dialog with its
// notice go to the test output folder.

#include "model/LadixDoc.h"
#include "model/tests/ParsedLines.h"
#include "platform/wx/WxText.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/CommandTable.h"
#include "workbench/EditTexts.h"
#include "workbench/gui/InsListInsInputDlg.h"
#include "workbench/gui/InsListView.h"
#include "workbench/gui/LadderInsInputDlg.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/QuietNotice.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;

constexpr char kTyped[] = "LD X7";
constexpr auto kKeyInterval = 20ms;

class FirstInputDialogGui : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        windowManager_ = new testsupport::WindowManager;
        ASSERT_TRUE(windowManager_->Started()) << "openbox (.ci/packages.txt) is needed by this test";
    }
    static void TearDownTestSuite()
    {
        delete windowManager_;
        windowManager_ = nullptr;
    }
    // A fresh application for each test: its first input dialog is the
    // first of the run.
    void SetUp() override
    {
        StartLadix({});
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
    }
    void TearDown() override
    {
        hook_->whileShown = {};
        if (model::CLadixDoc* doc = Frame()->ActiveDoc())
            doc->GetCommandStates().SetModified(false);
        EndLadix();
    }

    // The program view, with the keyboard's focus, in a new project.
    static void FocusOn(wxWindow& view)
    {
        view.SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return Frame()->IsActive() && wxWindow::FindFocus() == &view; }));
        Pump(100ms);
    }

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

    // Types kTyped on the keyboard with the view focused, and in the first
    // input dialog (of type Dialog, whose edit box `edit` gives) checks what
    // arrived, closes the notice with a click and presses Enter.
    template <class Dialog>
    Seen TypeIntoTheFirstDialog(wxWindow& view, const std::function<wxTextCtrl&(Dialog&)>& edit,
                                const std::string& screenshot)
    {
        FocusOn(view);
        // From here a message box would take the keys as it does for a user.
        hook_->messages.clear();
        hook_->messagesShow = true;
        Seen seen;
        std::unique_ptr<testsupport::XTypist> typist;
        hook_->whileShown = [&](wxDialog* dialog) {
            auto* input = dynamic_cast<Dialog*>(dialog);
            if (input == nullptr) {
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            seen.shown = true;
            wxTextCtrl& box = edit(*input);
            seen.noticeTookTheFocus = false;
            const auto watch = [&] {
                QuietNotice* notice = guitest::NoticeOf(*input);
                wxWindow* focus = wxWindow::FindFocus();
                if (notice != nullptr && focus != nullptr && wxGetTopLevelParent(focus) == notice)
                    seen.noticeTookTheFocus = true;
            };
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
        typist = std::make_unique<testsupport::XTypist>(kTyped, kKeyInterval);
        PumpUntil([&] { return seen.ended; });
        typist->Join();
        Pump(100ms);
        hook_->whileShown = {};
        return seen;
    }

    static std::string LineText(int line)
    {
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        if (doc == nullptr || line >= doc->GetProgram().GetLineCount())
            return {};
        return doc->GetInsSys().BuildLineText(*doc->GetProgram().GetLine(static_cast<std::uint16_t>(line)));
    }
    static std::string Expected()
    {
        model::InsLine line;
        const model::InsSys& sys = Frame()->ActiveDoc()->GetInsSys();
        EXPECT_EQ(sys.ParseInsLine(kTyped, line, true), model::inssys::LineResult::kParsed);
        return sys.BuildLineText(line);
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

    static inline testsupport::WindowManager* windowManager_ = nullptr;
    testsupport::XKeyboard keyboard_;
};

TEST_F(FirstInputDialogGui, EveryKeyTypedAsTheLaddersFirstDialogOpensLandsInItsEditBox)
{
    Command(cmd::kNewProject);
    auto* view = guitest::FindViewWindow<CLadixView>(*Frame());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return view->Editor().State().laidOut; }));
    // The new project's cursor stands on its END row.
    ASSERT_EQ(LineText(0), "END ");
    const Seen seen = TypeIntoTheFirstDialog<CLadderInsInputDlg>(
        *view, [](CLadderInsInputDlg& d) -> wxTextCtrl& { return d.Edit(); },
        "first_ladder_input_with_notice");
    ExpectEveryKeyInTheDialog(seen);
    // The entry stands in the row's first cell.
    std::uint16_t at = 1;
    const model::LadderCell& cell = Frame()->ActiveDoc()->GetLadderModel().GetCell(0, model::kNone, 0, 1, at);
    ASSERT_NE(cell.line, nullptr);
    EXPECT_EQ(Frame()->ActiveDoc()->GetInsSys().BuildLineText(*cell.line), Expected());
}

TEST_F(FirstInputDialogGui, EveryKeyTypedAsTheListsFirstDialogOpensLandsInItsEditBox)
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
        *view, [](CInsListInsInputDlg& d) -> wxTextCtrl& { return *d.Edit(); },
        "first_list_input_with_notice");
    ExpectEveryKeyInTheDialog(seen);
    EXPECT_EQ(LineText(0), Expected());
}

} // namespace
} // namespace workbench::gui

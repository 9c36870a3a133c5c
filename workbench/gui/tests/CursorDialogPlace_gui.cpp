// Where the step find dialog opens under a window manager, which gives it a
// title bar and a frame: with the ladder's cursor on the last rows of the
// view, the dialog opens above the cursor row and leaves it to be read.
// The step find is the first dialog of this program, as it may be the first
// of a user's session: before any dialog has shown, the toolkit does not
// know how tall the window manager's title bar is. Pictures of the view
// with the dialog over it are saved.

#include "model/tests/ParsedLines.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/StepFindDlg.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;

class CursorDialogPlaceGui : public guitest::ManagedLadixGuiTest {
protected:
    void TearDown() override
    {
        hook_->whileShown = {};
        if (model::CLadixDoc* doc = Frame()->ActiveDoc())
            doc->GetCommandStates().SetModified(false);
    }

    // A new project whose ladder is longer than the view, with the view
    // given the keyboard by a click on its first row.
    static CLadixView* LongLadder()
    {
        model::CLadixDoc* doc = NewProjectOf(1, "LX1-32MR");
        if (doc == nullptr)
            return nullptr;
        std::vector<std::string> texts;
        for (int i = 0; i < 60; ++i) {
            texts.push_back("LD X" + std::to_string(i % 8));
            texts.push_back("OUT Y" + std::to_string(i % 8));
        }
        EXPECT_TRUE(doc->GetProgram().InsertLines(0, model::ParseLines(doc->GetInsSys(), texts), true));
        doc->RefreshLadderView(true);
        doc->GetCommandStates().SetModified(false);
        Pump(200ms);
        auto* view = guitest::FindViewWindow<CLadixView>(*Frame());
        if (view == nullptr)
            return nullptr;
        EXPECT_TRUE(PumpUntil([view] { return view->IsShownOnScreen() && Frame()->IsActive(); }));
        wxUIActionSimulator mouse;
        const wxRect r = view->GetScreenRect();
        mouse.MouseMove(r.x + 80, r.y + 20);
        Pump(50ms);
        mouse.MouseClick();
        EXPECT_TRUE(PumpUntil([view] { return wxWindow::FindFocus() == view; }));
        return view;
    }

    // A click on the view's last whole row puts the cursor there.
    static void CursorToTheLastRow(CLadixView& view)
    {
        const int rowHeight = view.Editor().PlaceOfCursor().rowHeight;
        ASSERT_GT(rowHeight, 0);
        const wxRect r = view.GetScreenRect();
        // The rows start below the header line; the one whose bottom is
        // the lowest inside the view.
        const int first = view.Editor().PlaceOfCursor().y - rowHeight;
        const int rows = (r.height - first) / rowHeight;
        wxUIActionSimulator mouse;
        mouse.MouseMove(r.x + 80, r.y + first + (rows - 1) * rowHeight + rowHeight / 2);
        Pump(50ms);
        mouse.MouseClick();
        ASSERT_TRUE(PumpUntil([&] {
            const CursorPlace place = view.Editor().PlaceOfCursor();
            return place.y + place.rowHeight > place.view.height;
        })) << "the cursor is not on the view's last row";
    }
};

TEST_F(CursorDialogPlaceGui, StepFindOnTheLastRowOpensAboveTheCursorRow)
{
    CLadixView* view = LongLadder();
    ASSERT_NE(view, nullptr);
    CursorToTheLastRow(*view);
    const CursorPlace place = view->Editor().PlaceOfCursor();
    // The cursor row on the screen: its bottom is one above place.y.
    const int rowTop = place.view.y + place.y - 1 - place.rowHeight;
    bool seen = false;
    wxRect client;
    hook_->whileShown = [&](wxDialog* dialog) {
        ASSERT_NE(dynamic_cast<CStepFindDlg*>(dialog), nullptr);
        seen = true;
        PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
        // Placed: the same place on the screen on two looks in a row.
        wxPoint last(-1, -1);
        PumpUntil([&] {
            const wxPoint now = dialog->ClientToScreen(wxPoint(0, 0));
            const bool same = now == last;
            last = now;
            Pump(100ms);
            return same;
        });
        client = wxRect(dialog->ClientToScreen(wxPoint(0, 0)), dialog->GetClientSize());
        wxRect both = dialog->GetScreenRect();
        both.Union(wxRect(place.view.x, rowTop - place.rowHeight, place.view.width, 3 * place.rowHeight));
        testsupport::WxTestApp::SaveImage(testsupport::WxTestApp::GrabScreen(both),
                                          "StepFind-above-last-row");
        dialog->EndModal(wxID_CANCEL);
    };
    Command(cmd::kFindStep);
    ASSERT_TRUE(seen);
    // Above the row, the row left to be read: at most a few pixels of its
    // top under the dialog's bottom edge.
    EXPECT_LT(client.y, rowTop);
    EXPECT_LE(client.GetBottom() + 1, rowTop + place.rowHeight / 4)
        << "the dialog's client area ends at " << client.GetBottom() + 1 << ", the cursor row spans "
        << rowTop << " to " << rowTop + place.rowHeight;
}

} // namespace
} // namespace workbench::gui

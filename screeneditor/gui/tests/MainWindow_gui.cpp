// Vyra's main window under a window manager, as a desktop shows it: the
// window stands with its frame in the middle of the screen, from its first
// showing on; and the element bar, dragged with the mouse out of its row
// and dropped onto the main toolbar's row, keeps all its tools in view.

#include "screeneditor/DisplayRecord.h"
#include "screeneditor/RecordListFile.h"
#include "screeneditor/gui/PanelSetDlg.h"
#include "screeneditor/gui/tests/VyraGuiHarness.h"
#include "testsupport/wx/GtkWidgets.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/aui/auibar.h>
#include <wx/display.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vyra::gui::guitest {
namespace {

class VyraMainWindow : public ManagedVyraGuiTest {
protected:
    static void SetUpTestSuite()
    {
        ManagedVyraGuiTest::SetUpTestSuite();
        // Where the window stands once the window manager has placed it,
        // before any test moves it.
        if (app_ != nullptr && testsupport::WxTestApp::WaitUntilPlaced(*Frame()))
            startFrame_ = FrameOnScreen();
    }

    // The window with the window manager's frame around it, as the display
    // shows it.
    static wxRect FrameOnScreen()
    {
        GdkRectangle r{};
        gdk_window_get_frame_extents(gtk_widget_get_window(Frame()->GetHandle()), &r);
        return wxRect(r.x, r.y, r.width, r.height);
    }
    static std::string RectText(const wxRect& r)
    {
        return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
               std::to_string(r.height);
    }

    static wxAuiPaneInfo& ElementPane() { return Frame()->Panes().GetPane(Frame()->ElementBar()); }
    static wxAuiPaneInfo& MainPane() { return Frame()->Panes().GetPane(Frame()->MainBar()); }
    // A drag with the left button from one point of the screen to another
    // as a hand makes it: quick steps, then slow ones before the release
    // (the toolkit takes a floating bar's quick moves for a passing drag,
    // and docks it only where it moved slowly).
    static void Drag(wxPoint from, wxPoint to)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(from);
        Pump(100ms);
        sim.MouseDown();
        Pump(100ms);
        const wxPoint near = to + wxPoint(8, 0);
        constexpr int kSteps = 10;
        for (int i = 1; i <= kSteps; ++i) {
            sim.MouseMove(from + (near - from) * i / kSteps);
            Pump(60ms);
        }
        for (int x = near.x - 2; x >= to.x; x -= 2) {
            sim.MouseMove(wxPoint(x, to.y));
            Pump(60ms);
        }
        Pump(100ms);
        sim.MouseUp();
        testsupport::WxTestApp::DispatchDisplayEvents();
        Pump(100ms);
    }
    // Runs the command of the panel settings dialog (a new project, or the
    // settings of the open one) and confirms the dialog with that display
    // model chosen.
    static void ChooseDisplay(int command, const std::string& display)
    {
        hook_->answers.push_back(wxID_NO); // the open project is not saved
        hook_->whileShown = [display](wxDialog& dialog) {
            wxChoice& list = *dynamic_cast<CPanelSetDlg&>(dialog).DisplayList();
            list.SetSelection(list.FindString(display));
            Press(dialog, wxID_OK);
        };
        Command(command);
        ASSERT_TRUE(PumpUntil([&] { return Editor().Ready() && Store().Display().name == display; }));
        hook_->whileShown = nullptr;
        hook_->answers.clear();
        Pump(50ms);
    }
    // The gripper at the element bar's left end, on the screen.
    static wxPoint ElementGripper()
    {
        wxAuiToolBar& bar = *Frame()->ElementBar();
        return bar.ClientToScreen(wxPoint(4, bar.GetClientSize().y / 2));
    }

    static inline wxRect startFrame_;
};

TEST_F(VyraMainWindow, TheWindowStandsWithItsFrameInTheMiddleOfTheScreen)
{
    ASSERT_NE(app_, nullptr);
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const auto expectCentred = [&](const char* when, const wxRect& frame) {
        SCOPED_TRACE(when);
        EXPECT_LE(std::abs((screen.width - frame.width) / 2 - frame.x), 1) << RectText(frame);
        EXPECT_LE(std::abs((screen.height - frame.height) / 2 - frame.y), 1) << RectText(frame);
    };
    expectCentred("started without a project", startFrame_);
    NewProject();
    ASSERT_TRUE(testsupport::WxTestApp::WaitUntilPlaced(*Frame()));
    expectCentred("a new project", FrameOnScreen());

    // The user drags the window by its title bar towards the top left
    // corner; hiding the element bar and showing it again through the menu
    // leaves it there.
    const wxRect centred = FrameOnScreen();
    int windowTop = 0;
    gdk_window_get_origin(gtk_widget_get_window(Frame()->GetHandle()), nullptr, &windowTop);
    ASSERT_GT(windowTop - centred.y, 4) << "the window has no title bar";
    const int titleBar = (centred.y + windowTop) / 2;
    Drag(wxPoint(centred.x + 120, titleBar), wxPoint(centred.x + 120 - 60, titleBar - 40));
    ASSERT_TRUE(PumpUntil([&] { return FrameOnScreen().GetTopLeft() != centred.GetTopLeft(); }))
        << "the drag did not move the window";
    ASSERT_TRUE(testsupport::WxTestApp::WaitUntilPlaced(*Frame()));
    const wxPoint placed = FrameOnScreen().GetTopLeft();
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "the element bar shown again" : "the element bar hidden");
        ASSERT_TRUE(testsupport::ChooseMenuItemWithClicks(*Frame()->GetMenuBar(),
                                                          CommandMenus::ToWxId(cmd::kElementBar)));
        ASSERT_TRUE(PumpUntil([&] { return ElementPane().IsShown() == shown; }))
            << "the menu did not toggle the bar";
        ASSERT_TRUE(testsupport::WxTestApp::WaitUntilPlaced(*Frame()));
        EXPECT_EQ(FrameOnScreen().x, placed.x) << RectText(FrameOnScreen());
        EXPECT_EQ(FrameOnScreen().y, placed.y) << RectText(FrameOnScreen());
    }
    // Back where it starts, for the other tests.
    Frame()->FitToView();
}

// The element bar is dragged by its gripper onto the main toolbar's row:
// out of its row, down over the canvas, where it floats, and then onto the
// middle of the main toolbar; or straight from its row to near the row's
// right end. In the window of the delivered display models the main
// toolbar's row has no room for it: it takes a row of its own, from the
// row's left. In the window of a wider model a user added (240 dots at 2.25
// pixels) it docks beside the main toolbar, and moves to a row of its own
// once a delivered model makes the window narrower again. Either way all its
// tools stay in view.
TEST_F(VyraMainWindow, TheElementBarDroppedOntoTheMainToolbarKeepsAllItsTools)
{
    ASSERT_NE(app_, nullptr);
    struct Case {
        const char* display;  // of the new project
        bool floatedFirst;    // else dragged straight from its row
        bool nearTheRightEnd; // dropped there, else onto the main toolbar's middle
        bool besideMainBar;   // where the drop docks it
        const char* narrowed; // the display model chosen afterwards, if any
        const char* shot;
    };
    const Case cases[] = {
        {"VC-192", true, false, false, nullptr, "vyra-element-bar-dropped-narrow-window"},
        {"VC-192", false, true, false, nullptr, "vyra-element-bar-dropped-at-the-right-end"},
        {"WIDE-240", true, false, true, "VC-192", "vyra-element-bar-dropped-wide-window-narrowed"},
    };
    const std::string library = Dir() + "screen.lib";
    std::vector<std::string> models;
    ASSERT_EQ(RecordListFile::Read(library, models), RecordListFile::Result::kOk);
    const std::vector<std::string> delivered = models;
    DisplayRecord wide;
    ASSERT_TRUE(wide.Decode(models.front()));
    wide.name = "WIDE-240";
    wide.ratioIndex = 0;
    wide.width = 240;
    models.push_back(wide.Encode());
    ASSERT_TRUE(RecordListFile::Write(library, models));
    wxAuiToolBar& bar = *Frame()->ElementBar();
    const int wholeWidth = bar.GetHintSize(wxAUI_DOCK_TOP).x;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        // The bar in the row it starts in.
        ElementPane().Dock().Top().Row(1).Position(0);
        ChooseDisplay(cmd::kNewProject, c.display);
        ASSERT_TRUE(testsupport::WxTestApp::WaitUntilPlaced(*Frame()));
        ASSERT_EQ(bar.GetSize().x, wholeWidth) << "the bar starts whole";

        if (c.floatedFirst) {
            // Out of its row by its gripper, down over the canvas: it floats.
            Drag(ElementGripper(), Canvas().GetScreenRect().GetBottomLeft() + wxPoint(40, -20));
            ASSERT_TRUE(PumpUntil([] { return ElementPane().IsFloating(); })) << "the bar did not float";
            ASSERT_TRUE(testsupport::WxTestApp::WaitUntilPlaced(bar));
        }
        // By its gripper onto the main toolbar's row.
        const wxRect mainBar = Frame()->MainBar()->GetScreenRect();
        const int rowEnd = Frame()->ClientToScreen(wxPoint(Frame()->GetClientSize().x, 0)).x;
        Drag(ElementGripper(), wxPoint(c.nearTheRightEnd ? rowEnd - 30 : mainBar.x + mainBar.width / 2,
                                       mainBar.y + mainBar.height / 2));
        ASSERT_TRUE(PumpUntil([] { return ElementPane().IsDocked(); })) << "the bar did not dock";
        EXPECT_EQ(ElementPane().dock_direction, wxAUI_DOCK_TOP) << "docked where it was dropped";
        EXPECT_EQ(ElementPane().dock_row == MainPane().dock_row, c.besideMainBar);
        if (!c.besideMainBar) {
            EXPECT_EQ(bar.GetPosition().x, Frame()->MainBar()->GetPosition().x)
                << "the bar does not start at its row's left";
        }
        if (c.narrowed != nullptr) {
            EXPECT_EQ(bar.GetSize().x, wholeWidth) << "the bar is cut in the wide window";
            Screenshot(*Frame(), "vyra-element-bar-beside-the-main-toolbar");
            ChooseDisplay(cmd::kPanelSettings, c.narrowed);
            ASSERT_TRUE(PumpUntil([] { return Store().Display().name == "VC-192"; }));
            EXPECT_NE(ElementPane().dock_row, MainPane().dock_row)
                << "the bar still shares the main toolbar's row";
        }
        Pump(200ms);
        Screenshot(*Frame(), c.shot);
        EXPECT_EQ(bar.GetSize().x, wholeWidth) << "the bar is cut";
    }
    // The bar back where it starts, and the delivered models, for the other
    // tests.
    ElementPane().Dock().Top().Row(1).Position(0);
    Frame()->FitToView();
    EXPECT_TRUE(RecordListFile::Write(library, delivered));
}

} // namespace
} // namespace vyra::gui::guitest

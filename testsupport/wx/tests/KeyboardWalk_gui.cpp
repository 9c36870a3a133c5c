// The walk of a window with the real Tab keys: it names the window's own
// controls (a drop-down list, a spin field, a grid, not the toolkit's parts
// inside them) in the order the keys visit them, counts a radio group as one
// stop, expects no visit to a control made for the mouse alone, tells a
// control that keeps Tab for itself from one nothing can leave, and the
// close box asks the window to close as a window manager does.

#include "testsupport/wx/KeyboardWalk.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/WxTestApp.h"
#include "testsupport/wx/XKeyboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace testsupport {
namespace {

using namespace std::chrono_literals;

const auto* const kWx = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment);

class KeyboardWalkGui : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(WindowManager::StartForSuite()) << WindowManager::kNeeded; }
    static void TearDownTestSuite() { WindowManager::EndForSuite(); }
    void SetUp() override { ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed"; }
    void TearDown() override
    {
        if (dialog_ != nullptr)
            dialog_->Destroy();
        WxTestApp::Pump(50ms);
    }

    // A dialog whose controls stand one below the other in the order made.
    wxDialog& NewDialog()
    {
        dialog_ = new wxDialog(nullptr, wxID_ANY, "walk");
        dialog_->SetSizer(new wxBoxSizer(wxVERTICAL));
        return *dialog_;
    }
    template <class Control>
    Control* Add(Control* control)
    {
        dialog_->GetSizer()->Add(control, 0, wxALL, 2);
        return control;
    }
    void Show()
    {
        dialog_->Fit();
        // A client size set outright shows the dialog whole at once, not
        // first squeezed into the room the window manager's frame takes.
        dialog_->SetClientSize(dialog_->GetClientSize());
        dialog_->Show();
    }

    XKeyboard keyboard_;
    wxDialog* dialog_ = nullptr;
};

TEST_F(KeyboardWalkGui, VisitsEveryControlInTabOrderAndBackByItsOwnName)
{
    wxDialog& dialog = NewDialog();
    auto* text = Add(new wxTextCtrl(&dialog, wxID_ANY, "text"));
    auto* list = Add(new wxChoice(&dialog, wxID_ANY));
    list->Append("one");
    list->Append("two");
    list->SetSelection(0);
    auto* spin = Add(new wxSpinCtrl(&dialog, wxID_ANY));
    auto* radio1 =
        Add(new wxRadioButton(&dialog, wxID_ANY, "r1", wxDefaultPosition, wxDefaultSize, wxRB_GROUP));
    auto* radio2 = Add(new wxRadioButton(&dialog, wxID_ANY, "r2"));
    Add(new wxRadioButton(&dialog, wxID_ANY, "r3"));
    radio2->SetValue(true);
    Add(new wxStaticText(&dialog, wxID_ANY, "label"));
    Add(new wxButton(&dialog, wxID_ANY, "greyed"))->Disable();
    Add(new wxButton(&dialog, wxID_ANY, "hidden"))->Hide();
    Add(new wxButton(&dialog, wxID_ANY, "mouse only"))->SetCanFocus(false);
    // A grid takes its size from its cells, which it has once made.
    auto* grid = new wxGrid(&dialog, wxID_ANY);
    grid->CreateGrid(2, 3);
    grid->SetTabBehaviour(wxGrid::Tab_Leave);
    Add(grid);
    // A panel is no stop of its own: the keys go to what it holds.
    auto* panel = Add(new wxPanel(&dialog));
    auto* inPanel = new wxTextCtrl(panel, wxID_ANY, "in a panel");
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(inPanel);
    panel->SetSizerAndFit(panelSizer);
    auto* ok = Add(new wxButton(&dialog, wxID_OK, "OK"));
    auto* cancel = Add(new wxButton(&dialog, wxID_CANCEL, "Cancel"));
    Show();
    text->SetFocus();

    const KeyboardWalk walk = WalkKeyboard(dialog, keyboard_);
    ASSERT_TRUE(walk.active) << "the dialog never had the keyboard";
    EXPECT_EQ(walk.first, text) << NameOf(walk.first);
    const std::vector<wxWindow*> expected = {text, list, spin, radio1, grid, inPanel, ok, cancel};
    EXPECT_EQ(walk.expected, expected) << NamesOf(walk.expected);
    const std::vector<wxWindow*> forward = {text, list, spin, radio2, grid, inPanel, ok, cancel};
    EXPECT_EQ(walk.forward, forward) << NamesOf(walk.forward);
    const std::vector<wxWindow*> backward = {text, cancel, ok, inPanel, grid, radio2, spin, list};
    EXPECT_EQ(walk.backward, backward) << NamesOf(walk.backward);
    EXPECT_TRUE(walk.Missed(walk.forward).empty()) << NamesOf(walk.Missed(walk.forward));
    EXPECT_EQ(walk.Missed({text, list, spin}), (std::vector<wxWindow*>{radio1, grid, inPanel, ok, cancel}));
    EXPECT_TRUE(walk.leftWithCtrlTab.empty()) << NamesOf(walk.leftWithCtrlTab);
    EXPECT_TRUE(walk.stuck.empty()) << NamesOf(walk.stuck);
    EXPECT_FALSE(walk.leftTheWindow);
    EXPECT_TRUE(walk.unmarked.empty()) << NamesOf(walk.unmarked);
    EXPECT_TRUE(walk.outOfPlace.empty()) << StepsOf(walk.outOfPlace);
    EXPECT_EQ(HoldingTheKeyboard(dialog), text) << "the keyboard ends where the walk came back round";
    WxTestApp::Screenshot(dialog, "KeyboardWalkDialog");
}

// A window that keeps Tab for its own cursor and lets Ctrl+Tab through, as
// a program's view does, and one that swallows every key.
class KeyWindow : public wxWindow {
public:
    KeyWindow(wxWindow* parent, bool lettingCtrlTabGo)
        : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(60, 20), wxWANTS_CHARS)
    {
        Bind(wxEVT_KEY_DOWN, [lettingCtrlTabGo](wxKeyEvent& event) {
            if (lettingCtrlTabGo && event.GetKeyCode() == WXK_TAB && event.ControlDown())
                event.Skip();
        });
        SetBackgroundColour(*wxBLUE);
    }
};

TEST_F(KeyboardWalkGui, NamesTheControlsThatKeepTabAndThoseNothingLeaves)
{
    wxDialog& dialog = NewDialog();
    auto* text = Add(new wxTextCtrl(&dialog, wxID_ANY, "text"));
    auto* view = Add(new KeyWindow(&dialog, true));
    auto* trap = Add(new KeyWindow(&dialog, false));
    auto* ok = Add(new wxButton(&dialog, wxID_OK, "OK"));
    Show();

    const KeyboardWalk walk = WalkKeyboard(dialog, keyboard_);
    ASSERT_TRUE(walk.active) << "the dialog never had the keyboard";
    EXPECT_EQ(walk.expected, (std::vector<wxWindow*>{text, view, trap, ok})) << NamesOf(walk.expected);
    EXPECT_EQ(walk.forward, (std::vector<wxWindow*>{text, view, trap})) << NamesOf(walk.forward);
    EXPECT_EQ(walk.leftWithCtrlTab, (std::vector<wxWindow*>{view})) << NamesOf(walk.leftWithCtrlTab);
    EXPECT_EQ(walk.stuck, (std::vector<wxWindow*>{trap})) << NamesOf(walk.stuck);
    EXPECT_EQ(walk.Missed(walk.forward), (std::vector<wxWindow*>{ok}));
}

// A window the program draws that takes the keyboard, white, framed in the
// colour given while it holds the keyboard (white: no frame).
class DrawnWindow : public wxWindow {
public:
    DrawnWindow(wxWindow* parent, const wxColour& mark)
        : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(60, 20))
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this, mark](wxPaintEvent&) {
            wxPaintDC dc(this);
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.SetPen(HasFocus() ? wxPen(mark) : *wxWHITE_PEN);
            dc.DrawRectangle(GetClientRect());
        });
        const auto repaint = [this](wxFocusEvent& event) {
            Refresh();
            event.Skip();
        };
        Bind(wxEVT_SET_FOCUS, repaint);
        Bind(wxEVT_KILL_FOCUS, repaint);
    }
};

// A mark a person sees at a glance marks a stop; none, or a frame a faint
// shade off the background (as a list brightening a frame it draws anyway),
// does not. The toolkit rings a check box just outside it.
TEST_F(KeyboardWalkGui, NamesTheStopsThatShowNothingOfTheKeyboard)
{
    wxDialog& dialog = NewDialog();
    auto* text = Add(new wxTextCtrl(&dialog, wxID_ANY, "text"));
    auto* marked = Add(new DrawnWindow(&dialog, *wxBLACK));
    auto* unmarked = Add(new DrawnWindow(&dialog, *wxWHITE));
    auto* faint = Add(new DrawnWindow(&dialog, wxColour(215, 215, 215)));
    auto* check = Add(new wxCheckBox(&dialog, wxID_ANY, "check"));
    auto* ok = Add(new wxButton(&dialog, wxID_OK, "OK"));
    Show();

    const KeyboardWalk walk = WalkKeyboard(dialog, keyboard_);
    ASSERT_TRUE(walk.active) << "the dialog never had the keyboard";
    EXPECT_EQ(walk.forward, (std::vector<wxWindow*>{text, marked, unmarked, faint, check, ok}))
        << NamesOf(walk.forward);
    EXPECT_EQ(walk.unmarked, (std::vector<wxWindow*>{unmarked, faint})) << NamesOf(walk.unmarked);
}

// The drawing of a window held back from the loop until the object goes,
// as on a machine too busy to draw before the walk looks: the loop draws
// nothing the keys change in the window, what the window is asked to draw
// at once (wxWindow::Update) is drawn still.
class LoopDrawingHeld {
public:
    explicit LoopDrawingHeld(wxTopLevelWindow& window)
        : window_(gtk_widget_get_window(window.GetHandle())),
          clock_(window_ != nullptr ? gdk_window_get_frame_clock(window_) : nullptr),
          held_(clock_ != nullptr &&
                g_signal_handlers_block_matched(clock_, kMatch, Paint(), 0, nullptr, nullptr, window_) > 0)
    {}
    ~LoopDrawingHeld()
    {
        if (held_)
            g_signal_handlers_unblock_matched(clock_, kMatch, Paint(), 0, nullptr, nullptr, window_);
    }
    LoopDrawingHeld(const LoopDrawingHeld&) = delete;
    LoopDrawingHeld& operator=(const LoopDrawingHeld&) = delete;
    bool Held() const { return held_; }

private:
    // The window draws on its frame clock's paint.
    static constexpr auto kMatch = static_cast<GSignalMatchType>(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA);
    static guint Paint() { return g_signal_lookup("paint", GDK_TYPE_FRAME_CLOCK); }

    GdkWindow* window_;
    GdkFrameClock* clock_;
    bool held_;
};

// Each stop is looked at as the window shows it once drawn after the key,
// however late the loop draws: here it draws nothing while the walk runs.
// The window opens with the keyboard on its list, as 窗口列表 does.
TEST_F(KeyboardWalkGui, LooksAtEachStopOnceDrawnHoweverLateTheLoopDraws)
{
    wxDialog& dialog = NewDialog();
    const wxString lines[] = {"one", "two"};
    auto* list = Add(new wxListBox(&dialog, wxID_ANY, wxDefaultPosition, wxSize(120, 60), 2, lines));
    auto* choice = Add(new wxChoice(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, lines));
    choice->SetSelection(0);
    auto* ok = Add(new wxButton(&dialog, wxID_OK, "OK"));
    list->SetFocus();
    Show();
    ASSERT_TRUE(WxTestApp::WaitUntilPlaced(dialog));

    const LoopDrawingHeld held(dialog);
    ASSERT_TRUE(held.Held()) << "the dialog's drawing could not be held";
    const KeyboardWalk walk = WalkKeyboard(dialog, keyboard_);
    ASSERT_TRUE(walk.active) << "the dialog never had the keyboard";
    EXPECT_EQ(walk.forward, (std::vector<wxWindow*>{list, choice, ok})) << NamesOf(walk.forward);
    EXPECT_TRUE(walk.unmarked.empty()) << NamesOf(walk.unmarked);
}

// Controls standing in a row and in a column, made in a mixed order: the
// walk names the steps that go back against where they stand, as long as
// more than the one step back of a round in order is among them.
TEST_F(KeyboardWalkGui, NamesTheStepsThatGoAgainstTheOrderTheControlsStandIn)
{
    struct Case {
        const char* name;
        int orient;
        std::vector<int> tabOrder; // indices of the controls, as made
        std::vector<std::pair<int, int>> outOfPlace;
    };
    const Case cases[] = {
        {"a row in order", wxHORIZONTAL, {0, 1, 2}, {}},
        {"a column in order", wxVERTICAL, {0, 1, 2}, {}},
        {"a row with its last two swapped", wxHORIZONTAL, {0, 2, 1}, {{2, 1}, {1, 0}}},
        {"a column with its last two swapped", wxVERTICAL, {0, 2, 1}, {{2, 1}, {1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxDialog& dialog = NewDialog();
        auto* sizer = new wxBoxSizer(c.orient);
        dialog.GetSizer()->Add(sizer);
        std::vector<wxWindow*> controls;
        for (const char* label : {"one", "two", "three"})
            sizer->Add(controls.emplace_back(new wxButton(&dialog, wxID_ANY, label)), 0, wxALL, 4);
        for (std::size_t i = 1; i < c.tabOrder.size(); ++i)
            controls[static_cast<std::size_t>(c.tabOrder[i])]->MoveAfterInTabOrder(
                controls[static_cast<std::size_t>(c.tabOrder[i - 1])]);
        Show();
        controls[0]->SetFocus();

        const KeyboardWalk walk = WalkKeyboard(dialog, keyboard_);
        ASSERT_TRUE(walk.active) << "the dialog never had the keyboard";
        std::vector<wxWindow*> order;
        for (int i : c.tabOrder)
            order.push_back(controls[static_cast<std::size_t>(i)]);
        EXPECT_EQ(walk.forward, order) << NamesOf(walk.forward);
        std::vector<std::pair<wxWindow*, wxWindow*>> back;
        for (const auto& [from, to] : c.outOfPlace)
            back.emplace_back(controls[static_cast<std::size_t>(from)],
                              controls[static_cast<std::size_t>(to)]);
        EXPECT_EQ(walk.outOfPlace, back) << StepsOf(walk.outOfPlace);
        dialog_->Destroy();
        dialog_ = nullptr;
        WxTestApp::Pump(50ms);
    }
}

// A frame whose every window was greyed and enabled again, as a window
// over it that held the program's other windows still (a print preview)
// does: the toolkit took the keyboard off its control, and the frame has
// the display's keyboard again with no control holding it.
TEST_F(KeyboardWalkGui, TellsWhetherTheKeyboardCameBackToAControl)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "back");
    auto* panel = new wxPanel(frame);
    auto* button = new wxButton(panel, wxID_ANY, "button");
    frame->SetClientSize(200, 100);
    frame->Show();
    ASSERT_TRUE(WxTestApp::WaitUntilPlaced(*frame));
    button->SetFocus();
    EXPECT_EQ(KeyboardBackInAControl(), button);
    {
        wxWindowDisabler greyed;
        WxTestApp::Pump(100ms);
    }
    EXPECT_EQ(KeyboardBackInAControl(), nullptr) << NameOf(HoldingTheKeyboard(*frame));
    frame->Destroy();
    WxTestApp::Pump(50ms);
}

TEST_F(KeyboardWalkGui, TheOneControlOfAWindowComesRoundToItself)
{
    wxDialog& dialog = NewDialog();
    auto* ok = Add(new wxButton(&dialog, wxID_OK, "OK"));
    Show();

    const KeyboardWalk walk = WalkKeyboard(dialog, keyboard_);
    ASSERT_TRUE(walk.active) << "the dialog never had the keyboard";
    EXPECT_EQ(walk.forward, (std::vector<wxWindow*>{ok})) << NamesOf(walk.forward);
    EXPECT_EQ(walk.backward, (std::vector<wxWindow*>{ok})) << NamesOf(walk.backward);
    EXPECT_TRUE(walk.stuck.empty()) << NamesOf(walk.stuck);
}

TEST_F(KeyboardWalkGui, TheCloseBoxAsksTheWindowToClose)
{
    wxDialog& dialog = NewDialog();
    Add(new wxButton(&dialog, wxID_OK, "OK"));
    int closeRequests = 0;
    dialog.Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        ++closeRequests;
        event.Veto();
    });
    Show();
    ASSERT_TRUE(WxTestApp::WaitUntilPlaced(dialog));
    PressCloseBox(dialog);
    EXPECT_TRUE(WxTestApp::PumpUntil([&] { return closeRequests == 1; }));
}

} // namespace
} // namespace testsupport

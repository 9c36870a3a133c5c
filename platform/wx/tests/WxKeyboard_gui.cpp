// The keyboard leaving a grid, with the real keys through the X server: a
// grid nobody types into is left with Tab and Shift+Tab at once, one with
// cells to type into keeps Tab for its cells up to the row's last one, and
// Ctrl+Tab leaves either at once; a dialog starts the keyboard on its first
// control, the chosen radio button of a group inside a panel too.

#include "platform/wx/WxKeyboard.h"
#include "testsupport/wx/KeyboardWalk.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/WxTestApp.h"
#include "testsupport/wx/XKeyboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace platform {
namespace {

using namespace std::chrono_literals;
using testsupport::NameOf;
using testsupport::NamesOf;
using testsupport::WxTestApp;
using testsupport::XKeyboard;

const auto* const kWx = ::testing::AddGlobalTestEnvironment(new testsupport::WxTestEnvironment);

wxGrid* NewGrid(wxWindow* parent, bool editable)
{
    auto* grid = new wxGrid(parent, wxID_ANY);
    grid->CreateGrid(3, 3);
    grid->EnableEditing(editable);
    TabLeavesGrid(*grid);
    return grid;
}

// A text, a grid that only shows rows, a grid to type into and a button, one
// below the other.
class TabLeavesGridGui : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
    }
    static void TearDownTestSuite() { testsupport::WindowManager::EndForSuite(); }
    void SetUp() override
    {
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed";
        dialog_ = new wxDialog(nullptr, wxID_ANY, "grids");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        text_ = new wxTextCtrl(dialog_, wxID_ANY, "text");
        shown_ = NewGrid(dialog_, false);
        typed_ = NewGrid(dialog_, true);
        ok_ = new wxButton(dialog_, wxID_OK, "OK");
        for (wxWindow* w : std::vector<wxWindow*>{text_, shown_, typed_, ok_})
            sizer->Add(w, 0, wxALL, 2);
        dialog_->SetSizerAndFit(sizer);
        dialog_->SetClientSize(dialog_->GetClientSize());
        dialog_->Show();
        ASSERT_TRUE(WxTestApp::WaitUntilPlaced(*dialog_));
    }
    void TearDown() override
    {
        dialog_->Destroy();
        WxTestApp::Pump(50ms);
    }

    // The key pressed (with Shift and Ctrl as asked) and its handlers run;
    // the control holding the keyboard after.
    wxWindow* Press(bool shift, bool control)
    {
        if (control)
            keyboard_.Press(XKeyboard::kControlL);
        if (shift)
            keyboard_.Press(XKeyboard::kShiftL);
        keyboard_.TapKey(XKeyboard::kTab);
        if (shift)
            keyboard_.Release(XKeyboard::kShiftL);
        if (control)
            keyboard_.Release(XKeyboard::kControlL);
        WxTestApp::DispatchDisplayEvents();
        WxTestApp::Pump(100ms);
        return testsupport::HoldingTheKeyboard(*dialog_);
    }
    // The keyboard on a cell of the grid, clicked. Each click goes to
    // another row than the one before, so that two are never a double click.
    void Enter(wxGrid& grid, int column)
    {
        row_ = (row_ + 1) % grid.GetNumberRows();
        testsupport::ClickCell(grid, row_, column);
        ASSERT_TRUE(WxTestApp::PumpUntil([&] {
            return testsupport::HoldingTheKeyboard(*dialog_) == &grid && grid.GetGridCursorCol() == column;
        }));
    }

    XKeyboard keyboard_;
    wxDialog* dialog_ = nullptr;
    wxTextCtrl* text_ = nullptr;
    wxGrid* shown_ = nullptr;
    wxGrid* typed_ = nullptr;
    wxButton* ok_ = nullptr;
    int row_ = 0;
};

TEST_F(TabLeavesGridGui, TabVisitsBothGridsAndLeavesThem)
{
    const testsupport::KeyboardWalk walk = testsupport::WalkKeyboard(*dialog_, keyboard_);
    ASSERT_TRUE(walk.active) << "the dialog never had the keyboard";
    EXPECT_EQ(walk.forward, (std::vector<wxWindow*>{text_, shown_, typed_, ok_})) << NamesOf(walk.forward);
    EXPECT_EQ(walk.backward, (std::vector<wxWindow*>{text_, ok_, typed_, shown_})) << NamesOf(walk.backward);
    EXPECT_TRUE(walk.leftWithCtrlTab.empty()) << NamesOf(walk.leftWithCtrlTab);
    EXPECT_TRUE(walk.stuck.empty()) << NamesOf(walk.stuck);
    WxTestApp::Screenshot(*dialog_, "TabLeavesGrid");
}

TEST_F(TabLeavesGridGui, EachKeyLeavesTheGridAsItsCellsAsk)
{
    enum class To {
        kStays,
        kText,
        kShownGrid,
        kTypedGrid,
        kOk
    };
    struct Case {
        const char* name;
        bool editable;
        bool shift;
        bool control;
        To to;      // where the keyboard goes
        int column; // the grid's cursor column after
    };
    const Case cases[] = {
        {"Tab in a grid that only shows rows", false, false, false, To::kTypedGrid, 0},
        {"Shift+Tab in a grid that only shows rows", false, true, false, To::kText, 0},
        {"Ctrl+Tab in a grid that only shows rows", false, false, true, To::kTypedGrid, 0},
        {"Tab in a grid to type into", true, false, false, To::kStays, 1},
        {"Ctrl+Tab in a grid to type into", true, false, true, To::kOk, 0},
        {"Ctrl+Shift+Tab in a grid to type into", true, true, true, To::kShownGrid, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxGrid& grid = c.editable ? *typed_ : *shown_;
        ASSERT_NO_FATAL_FAILURE(Enter(grid, 0));
        wxWindow* const targets[] = {&grid, text_, shown_, typed_, ok_};
        wxWindow* expected = targets[static_cast<int>(c.to)];
        wxWindow* now = Press(c.shift, c.control);
        EXPECT_EQ(now, expected) << NameOf(now);
        EXPECT_EQ(grid.GetGridCursorCol(), c.column);
    }
    // Past the last cell of its row, Tab leaves the grid to type into too.
    ASSERT_NO_FATAL_FAILURE(Enter(*typed_, 2));
    wxWindow* now = Press(false, false);
    EXPECT_EQ(now, ok_) << NameOf(now);
}

class FirstControlGui : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
    }
    static void TearDownTestSuite() { testsupport::WindowManager::EndForSuite(); }
};

// A dialog whose first controls, a group of radio buttons, sit inside a
// panel starts the keyboard on the chosen button, as Tab into the group
// does, not on the group's first one nor on a control after the panel that
// stands higher on the screen, nor on a control of a hidden panel before it.
TEST_F(FirstControlGui, TheKeyboardStartsOnTheChosenRadioButtonInsideAPanel)
{
    struct Case {
        const char* name;
        int panels;       // around the buttons, one inside the other
        bool hiddenFirst; // a hidden panel with a text field comes first
    };
    const Case cases[] = {
        {"in a panel", 1, false},
        {"in a panel inside a panel", 2, false},
        {"in a panel after a hidden one", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxDialog dialog(nullptr, wxID_ANY, "first control", wxDefaultPosition, wxSize(300, 200));
        if (c.hiddenFirst) {
            auto* hidden = new wxPanel(&dialog, wxID_ANY, wxPoint(10, 50), wxSize(280, 120));
            new wxTextCtrl(hidden, wxID_ANY, "hidden", wxPoint(10, 10));
            hidden->Hide();
        }
        wxWindow* inside = &dialog;
        wxPoint at(10, 50);
        for (int p = 0; p < c.panels; ++p) {
            inside = new wxPanel(inside, wxID_ANY, at, wxSize(280, 120));
            at = wxPoint(0, 0);
        }
        new wxRadioButton(inside, wxID_ANY, "one", at + wxPoint(10, 10), wxDefaultSize, wxRB_GROUP);
        auto* chosen = new wxRadioButton(inside, wxID_ANY, "two", at + wxPoint(10, 40));
        chosen->SetValue(true);
        new wxButton(&dialog, wxID_OK, "OK", wxPoint(10, 5));
        KeyboardStartsOnFirstControl(dialog);
        dialog.Show();
        ASSERT_TRUE(WxTestApp::WaitUntilPlaced(dialog));
        WxTestApp::Pump(100ms);
        wxWindow* holding = testsupport::HoldingTheKeyboard(dialog);
        EXPECT_EQ(holding, chosen) << "the keyboard started on " << NameOf(holding);
        dialog.Hide();
        WxTestApp::Pump(50ms);
    }
}

} // namespace
} // namespace platform

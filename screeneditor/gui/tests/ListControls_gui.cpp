// The report lists on a real window: columns from their spec, rows whole,
// and in-place editing of the state-text list's column 1 by mouse and keys.

#include "screeneditor/gui/CEditListCtrl.h"
#include "screeneditor/gui/CSortListCtrl.h"

#include "platform/wx/WxText.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/WxTestApp.h"
#include "testsupport/wx/XMouseButtons.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <tuple>

#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace vyra::gui {
namespace {

using namespace std::chrono_literals;

const auto* const kWx = ::testing::AddGlobalTestEnvironment(new testsupport::WxTestEnvironment);

TEST(CSortListCtrl, ColumnsAndRows)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "lists", wxDefaultPosition, wxSize(400, 300));
    auto* list = new CSortListCtrl(frame, 0);
    ASSERT_TRUE(list->SetColumns("\xd0\xf2\xba\xc5,40;\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6,145"));
    EXPECT_EQ(list->ColumnCount(), 2);
    EXPECT_EQ(list->GetColumnWidth(0), 40);
    EXPECT_EQ(list->GetColumnWidth(1), 145);
    EXPECT_EQ(list->AddRow({"  1", "one"}), 0);
    EXPECT_EQ(list->AddRow({"  2", "two"}), 1);
    list->SetRow(1, {"ignored", "TWO"});
    EXPECT_EQ(list->CellText(1, 0), "  2") << "column 0 keeps its text";
    EXPECT_EQ(list->CellText(1, 1), "TWO");
    EXPECT_THROW(list->AddRow({"only one"}), std::logic_error);
    EXPECT_FALSE(list->SetCellText(5, 1, "x"));
    frame->Show();
    testsupport::WxTestApp::Pump(100ms);
    wxRect first;
    wxRect second;
    ASSERT_TRUE(list->GetCellRect(0, 0, first));
    ASSERT_TRUE(list->GetCellRect(0, 1, second));
    EXPECT_LT(first.GetRight(), second.GetLeft()) << "column 0 ends where column 1 starts";
    EXPECT_FALSE(list->GetCellRect(0, 2, first));
    frame->Destroy();
    testsupport::WxTestApp::Pump(50ms);
}

// A list whose "system" colours the test sets; a colour change is announced
// to it as the toolkit announces one.
class RecolouredList : public CSortListCtrl {
public:
    using CSortListCtrl::CSortListCtrl;
    void ChangeColours(const wxColour& text, const wxColour& background)
    {
        colours_ = {text, background};
        wxSysColourChangedEvent event;
        event.SetEventObject(this);
        GetEventHandler()->ProcessEvent(event);
    }

protected:
    RowColours SystemColours() const override
    {
        return colours_ ? *colours_ : CSortListCtrl::SystemColours();
    }

private:
    std::optional<RowColours> colours_;
};

// The distinct colours down the list's window at x.
std::set<std::tuple<int, int, int>> ColoursDown(const wxImage& image, int x)
{
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < image.GetHeight(); ++y)
        colours.insert({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)});
    return colours;
}

std::tuple<int, int, int> Rgb(const wxColour& c)
{
    return {c.Red(), c.Green(), c.Blue()};
}

TEST(CSortListCtrl, RowsKeepTheColoursOfWhenTheyWereAdded)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "colours", wxDefaultPosition, wxSize(300, 200));
    auto* list = new RecolouredList(frame, wxLC_SINGLE_SEL);
    ASSERT_TRUE(list->SetColumns("a,60;b,120"));
    const wxColour yellow(255, 255, 160);
    const wxColour blue(160, 200, 255);
    const wxColour navy(0, 0, 128);

    list->AddRow({"0", "system"});
    list->ChangeColours(navy, yellow);
    list->AddRow({"1", "yellow"});
    list->ChangeColours(*wxBLACK, blue);
    list->AddRow({"2", "blue"});
    list->SetRow(1, {"", "still yellow"});

    struct Case {
        long row;
        wxColour text, background;
    };
    for (const Case& c : {Case{0, wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT),
                               wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)},
                          Case{1, navy, yellow}, Case{2, *wxBLACK, blue}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(list->ColoursOfRow(c.row).text, c.text);
        EXPECT_EQ(list->ColoursOfRow(c.row).background, c.background);
    }
    EXPECT_THROW(list->ColoursOfRow(3), std::out_of_range);

    frame->Show();
    testsupport::WxTestApp::Pump(200ms);
    wxRect first;
    wxRect second;
    ASSERT_TRUE(list->GetCellRect(1, 0, first));
    ASSERT_TRUE(list->GetCellRect(1, 1, second));
    // Right ends of both cells, past their short texts.
    const int xs[] = {first.GetRight() - 3, second.GetRight() - 3};
    for (int x : xs) {
        const auto shown = ColoursDown(testsupport::WxTestApp::Grab(*list), x);
        EXPECT_TRUE(shown.count(Rgb(yellow))) << "row 1 in its own background, x " << x;
        EXPECT_TRUE(shown.count(Rgb(blue))) << "row 2 in its own background, x " << x;
    }
    testsupport::WxTestApp::Screenshot(*frame, "vyra-sort-list-colours");

    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    testsupport::WxTestApp::Pump(100ms);
    for (int x : xs) {
        const auto shown = ColoursDown(testsupport::WxTestApp::Grab(*list), x);
        EXPECT_FALSE(shown.count(Rgb(yellow)))
            << "the selected row is drawn highlighted in every column, x " << x;
        EXPECT_TRUE(shown.count(Rgb(blue)));
    }
    frame->Destroy();
    testsupport::WxTestApp::Pump(50ms);
}

TEST(CEditListCtrl, SecondClickEditsColumnOneAndReportsTheChange)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "states", wxDefaultPosition, wxSize(400, 300));
    auto* list = new CEditListCtrl(frame);
    list->SetColumns("\xca\xfd\xd6\xb5,40;\xcf\xd4\xca\xbe\xc4\xda\xc8\xdd,277");
    for (int i = 0; i < 8; ++i)
        list->AddRow({std::to_string(i), ""});
    list->SetCellText(2, 1, "old");
    frame->Show();
    frame->Raise();
    testsupport::WxTestApp::Pump(200ms);
    wxRect cell;
    ASSERT_TRUE(list->GetCellRect(2, 1, cell));
    wxUIActionSimulator sim;
    sim.MouseMove(list->ClientToScreen(cell.GetPosition() + wxPoint(10, cell.height / 2)));
    testsupport::WxTestApp::Pump(50ms);
    sim.MouseClick();
    testsupport::WxTestApp::PumpUntil([&] { return list->GetCurrentRow() == 2; });
    EXPECT_FALSE(list->Editing()) << "the first click selects";
    EXPECT_EQ(list->GetCurrentRow(), 2);
    testsupport::WxTestApp::Pump(300ms); // the second click comes as a click of its own
    sim.MouseClick();
    ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return list->Editing(); }, 3000ms));
    list->Editor()->SetValue("new text");
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return !list->Editing(); }, 3000ms));
    EXPECT_TRUE(list->State().Changed());
    EXPECT_EQ(list->State().LastRow(), 2);
    EXPECT_EQ(list->State().KeptText(), "new text");
    EXPECT_EQ(list->CellText(2, 1), "new text");
    testsupport::WxTestApp::Screenshot(*frame, "vyra-state-text-list");
    frame->Destroy();
    testsupport::WxTestApp::Pump(50ms);
}

// A shown and raised frame with the state-text list's eight rows over another field
// that can take the keyboard.
struct StateListFrame {
    wxFrame* frame = nullptr;
    CEditListCtrl* list = nullptr;
    wxTextCtrl* other = nullptr;
};

// numbered: column 0 holds the row's number, else nothing.
StateListFrame ShowStateListFrame(bool numbered)
{
    StateListFrame f;
    f.frame = new wxFrame(nullptr, wxID_ANY, "states", wxDefaultPosition, wxSize(400, 300));
    f.list = new CEditListCtrl(f.frame);
    f.list->SetSize(0, 0, 400, 200);
    f.other = new wxTextCtrl(f.frame, wxID_ANY, "", wxPoint(0, 220), wxSize(200, 30));
    f.list->SetColumns("\xca\xfd\xd6\xb5,40;\xcf\xd4\xca\xbe\xc4\xda\xc8\xdd,277");
    for (int i = 0; i < 8; ++i)
        f.list->AddRow({numbered ? std::to_string(i) : std::string(), ""});
    f.frame->Show();
    f.frame->Raise();
    testsupport::WxTestApp::Pump(200ms);
    return f;
}

TEST(CEditListCtrl, LosingTheFocusDropsTheCurrentCellOnlyWithThePointerOutside)
{
    const StateListFrame shown = ShowStateListFrame(true);
    wxFrame* frame = shown.frame;
    CEditListCtrl* list = shown.list;
    wxTextCtrl* other = shown.other;
    wxRect cell;
    ASSERT_TRUE(list->GetCellRect(2, 1, cell));
    const wxPoint onCell = list->ClientToScreen(cell.GetPosition() + wxPoint(10, cell.height / 2));
    const wxPoint outside = other->ClientToScreen(wxPoint(10, 10));
    struct Case {
        const char* name;
        bool pointerInside;
        int rowAfter;
        bool heldAfter;
    };
    for (const Case& c : {Case{"pointer over the list keeps the cell", true, 2, true},
                          Case{"pointer elsewhere drops it", false, -1, false}}) {
        SCOPED_TRACE(c.name);
        wxUIActionSimulator sim;
        sim.MouseMove(onCell);
        testsupport::WxTestApp::Pump(50ms);
        sim.MouseClick();
        ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return list->GetCurrentRow() == 2; }, 3000ms));
        EXPECT_TRUE(list->State().FocusHeld());
        sim.MouseMove(c.pointerInside ? onCell : outside);
        testsupport::WxTestApp::Pump(50ms);
        // The focus moves by the keyboard's way, so that the pointer stays
        // where the case puts it.
        other->SetFocus();
        ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return other->HasFocus(); }, 3000ms));
        testsupport::WxTestApp::Pump(50ms);
        EXPECT_EQ(list->GetCurrentRow(), c.rowAfter);
        EXPECT_EQ(list->State().FocusHeld(), c.heldAfter);
    }
    testsupport::WxTestApp::Screenshot(*frame, "vyra-state-list-focus-lost");
    frame->Destroy();
    testsupport::WxTestApp::Pump(50ms);
}

// Whether a cell shows a highlight: most of its inside is not the row's own
// background. The rows hold no text, so an unmarked cell is its background
// through; the edges, where grid lines and a focus frame lie, are left out.
bool Highlighted(const wxImage& image, CEditListCtrl& list, long row, int column)
{
    wxRect cell;
    if (!list.GetCellRect(row, column, cell))
        return false;
    // Rows scrolled out of sight show nothing.
    cell.Intersect(wxRect(image.GetSize()));
    const wxColour background = list.ColoursOfRow(row).background;
    int plain = 0;
    int all = 0;
    for (int y = cell.GetTop() + 3; y <= cell.GetBottom() - 3; ++y) {
        for (int x = cell.GetLeft() + 7; x <= cell.GetRight() - 3; ++x) {
            ++all;
            plain += image.GetRed(x, y) == background.Red() && image.GetGreen(x, y) == background.Green() &&
                     image.GetBlue(x, y) == background.Blue();
        }
    }
    return all > 0 && plain * 2 < all;
}

// The cells that show a highlight, as "row,column".
std::set<std::string> HighlightedCells(CEditListCtrl& list)
{
    testsupport::WxTestApp::Pump(100ms);
    const wxImage image = testsupport::WxTestApp::Grab(list);
    std::set<std::string> cells;
    for (long row = 0; row < list.GetItemCount(); ++row) {
        for (int column = 0; column < 2; ++column) {
            if (Highlighted(image, list, row, column))
                cells.insert(std::to_string(row) + "," + std::to_string(column));
        }
    }
    return cells;
}

TEST(CEditListCtrl, OnlyTheCurrentCellOfColumnOneIsHighlightedAndOnlyWhileItIsCurrent)
{
    const StateListFrame shown = ShowStateListFrame(false);
    wxFrame* frame = shown.frame;
    CEditListCtrl* list = shown.list;
    wxTextCtrl* other = shown.other;
    const auto at = [&](long row, int column) {
        wxRect cell;
        EXPECT_TRUE(list->GetCellRect(row, column, cell));
        return list->ClientToScreen(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2));
    };
    wxUIActionSimulator sim;
    const auto click = [&](const wxPoint& where) {
        sim.MouseMove(where);
        testsupport::WxTestApp::Pump(50ms);
        sim.MouseClick();
    };
    using Cells = std::set<std::string>;

    // A cell selected and dropped again by a click elsewhere shows nothing.
    click(at(2, 1));
    ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return list->GetCurrentRow() == 2; }));
    click(other->ClientToScreen(wxPoint(10, 10)));
    ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return list->GetCurrentRow() < 0; }));
    EXPECT_EQ(HighlightedCells(*list), Cells{}) << "nothing is current";

    // The next click selects the cell again, visibly, the cell and not its
    // row; the one after opens its editor.
    click(at(2, 1));
    ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return list->GetCurrentRow() == 2; }));
    EXPECT_FALSE(list->Editing());
    EXPECT_EQ(HighlightedCells(*list), Cells{"2,1"}) << "the cell, not its row";
    testsupport::WxTestApp::Screenshot(*frame, "vyra-state-list-current-cell");
    testsupport::WxTestApp::Pump(300ms);
    sim.MouseClick();
    ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return list->Editing(); }));
    sim.Char(WXK_ESCAPE);
    ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return !list->Editing(); }));

    // A cell of column 0 is current without any highlight.
    click(at(5, 0));
    ASSERT_TRUE(testsupport::WxTestApp::PumpUntil(
        [&] { return list->GetCurrentRow() == 5 && list->State().CurrentColumn() == 0; }));
    EXPECT_EQ(HighlightedCells(*list), Cells{});
    frame->Destroy();
    testsupport::WxTestApp::Pump(50ms);
}

TEST(CEditListCtrl, AQuickSecondClickOpensOneEditorWhichTakesTheKeysInPlaceOfTheText)
{
    // A click selects the cell; a quick second click follows within the
    // toolkit's double-click time, so it comes as a press and a double
    // click.
    const StateListFrame shown = ShowStateListFrame(true);
    CEditListCtrl* list = shown.list;
    list->SetCellText(3, 1, "old");
    wxRect cell;
    ASSERT_TRUE(list->GetCellRect(3, 1, cell));
    wxUIActionSimulator sim;
    const auto counted = [list] {
        int boxes = 0;
        for (wxWindow* child : list->GetChildren())
            boxes += dynamic_cast<wxTextCtrl*>(child) != nullptr && child->IsShown();
        return boxes;
    };
    sim.MouseMove(list->ClientToScreen(cell.GetPosition() + wxPoint(20, cell.height / 2)));
    testsupport::WxTestApp::Pump(50ms);
    sim.MouseClick();
    ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return list->GetCurrentRow() == 3; }));
    testsupport::XMouseButtons().DoubleClick();
    ASSERT_TRUE(testsupport::WxTestApp::PumpUntil(
        [&] { return list->Editing() && wxWindow::FindFocus() == list->Editor(); }));
    testsupport::WxTestApp::Pump(200ms);
    EXPECT_EQ(counted(), 1) << "one edit box over the cell";
    sim.Text("new");
    EXPECT_TRUE(testsupport::WxTestApp::PumpUntil([&] {
        return list->Editor() != nullptr && list->Editor()->GetValue() == "new";
    })) << (list->Editor() != nullptr ? list->Editor()->GetValue() : wxString("(closed)"));
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return !list->Editing(); }));
    EXPECT_EQ(list->CellText(3, 1), "new");
    EXPECT_EQ(counted(), 0) << "no box is left behind";
    shown.frame->Destroy();
    testsupport::WxTestApp::Pump(50ms);
}

TEST(CEditListCtrl, KeysTypedRightAfterTheClickThatOpensTheEditorReachIt)
{
    // The keys follow the click at once, before the program has handled
    // the click, as a quick typist's do on a busy machine: they wait in the
    // display's queue behind the click.
    const StateListFrame shown = ShowStateListFrame(true);
    CEditListCtrl* list = shown.list;
    wxTextCtrl* other = shown.other;
    wxRect cell;
    ASSERT_TRUE(list->GetCellRect(3, 1, cell));
    const wxPoint onCell = list->ClientToScreen(cell.GetPosition() + wxPoint(20, cell.height / 2));
    wxUIActionSimulator sim;
    enum class Opening {
        kSecondClick, // a click selects the cell, a slow second click opens it
        kQuickDouble, // a click selects it, a double click follows
        kCurrentCell, // the cell is current from an edit that ended with Escape
    };
    struct Case {
        const char* name;
        Opening opening;
    };
    for (const Case& c :
         {Case{"second click", Opening::kSecondClick}, Case{"double click", Opening::kQuickDouble},
          Case{"click on the current cell", Opening::kCurrentCell}}) {
        SCOPED_TRACE(c.name);
        list->SetCellText(3, 1, "old");
        // Nothing is current: the keyboard is in the other field, the
        // pointer away from the list.
        sim.MouseMove(other->ClientToScreen(wxPoint(10, 10)));
        testsupport::WxTestApp::Pump(50ms);
        sim.MouseClick();
        ASSERT_TRUE(testsupport::WxTestApp::PumpUntil(
            [&] { return other->HasFocus() && list->GetCurrentRow() < 0 && !list->Editing(); }));
        sim.MouseMove(onCell);
        testsupport::WxTestApp::Pump(50ms);
        sim.MouseClick();
        ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return list->GetCurrentRow() == 3; }));
        if (c.opening == Opening::kCurrentCell) {
            testsupport::WxTestApp::Pump(300ms);
            sim.MouseClick();
            ASSERT_TRUE(testsupport::WxTestApp::PumpUntil(
                [&] { return list->Editing() && testsupport::KeyboardOn(*list->Editor()); }));
            sim.Char(WXK_ESCAPE);
            ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return !list->Editing(); }));
            ASSERT_EQ(list->GetCurrentRow(), 3) << "the pointer stayed over the list";
        }
        testsupport::WxTestApp::Pump(300ms);
        if (c.opening == Opening::kQuickDouble)
            testsupport::XMouseButtons().DoubleClick();
        else
            sim.MouseClick();
        sim.Text("new");
        testsupport::WxTestApp::DispatchDisplayEvents();
        ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return list->Editing(); }));
        testsupport::WxTestApp::DispatchDisplayEvents();
        EXPECT_EQ(platform::WxToGbk(list->Editor()->GetValue()), "new")
            << "the typed text stands in place of the cell's";
        sim.Char(WXK_RETURN);
        ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return !list->Editing(); }));
        EXPECT_EQ(list->CellText(3, 1), "new");
    }
    shown.frame->Destroy();
    testsupport::WxTestApp::Pump(50ms);
}

} // namespace
} // namespace vyra::gui

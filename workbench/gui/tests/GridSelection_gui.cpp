// What a user chooses in every grid and list of Ladix, with real clicks and
// keys under a window manager: a click, a click with Shift or with Ctrl, a
// drag, Down and Shift with Down, each from a row a plain click chose, and
// whether a frame marks the grid's cursor. A grid of one row at a time keeps
// one row whatever the user does; a grid of several rows spans and adds them
// as the toolkit does; in a grid of cells the cursor cell is the choice. In
// every one the arrow keys choose what a click on the row they reach would
// choose, and the window acts on the row it shows chosen. A click on a
// column's header, Ctrl+A and a drag along a row across the columns leave a
// grid of rows with whole rows chosen, one where one row at a time is.
// However the keyboard came in (a click, Tab, Shift+Tab, the window's own
// focus as it opens, the window's command that fills the grid), the arrows
// choose from the row of its cursor; where a window leaves the keyboard
// elsewhere as it opens or fills, its row says why and the walk checks it.
// Each window is saved as a screenshot with its cursor on a chosen row.

#include "model/LadixDoc.h"
#include "online/Monitor.h"
#include "online/VerifyCompare.h"
#include "online/gui/BatchResMonitorView.h"
#include "online/gui/ChangeResValueDlg.h"
#include "online/gui/ResMonitorView.h"
#include "online/gui/SimDisableInsDlg.h"
#include "online/gui/VerifyReportDlg.h"
#include "testsupport/wx/ShownCell.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/XKeyboard.h"
#include "tools/FuncLadderCatalogue.h"
#include "tools/gui/FuncLadderDlg.h"
#include "tools/gui/FuncLadderSetADlg.h"
#include "tools/gui/FuncLadderSetDlg.h"
#include "tools/gui/ProParaDlg.h"
#include "tools/gui/RecipeDlg.h"
#include "tools/gui/WxModelessWindow.h"
#include "tools/tests/RecipeTestData.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/CommentBlockDlg.h"
#include "workbench/gui/ProCheckDlg.h"
#include "workbench/gui/ResRemarkListView.h"
#include "workbench/gui/ResUsedListDlg.h"
#include "workbench/gui/WindowListDlg.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/OnlineRigHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/listbook.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;
namespace commentblock = model::commentblock;
using namespace std::chrono_literals;
using testsupport::WxTestApp;
using Rows = std::vector<int>;

// The toolkit's time between the two clicks of a double click, set short
// for the walk: each step starts with a click on the row the step before
// clicked last, and waits out this time first.
constexpr int kDoubleClickMs = 100;
// Longer than that time.
constexpr auto kDoubleClickTime = 200ms;

// Entries of each list the fixture fills: every row the walk reaches is one.
constexpr int kEntries = 6;

const std::string kPluginFolder = std::string(LADIX_TEST_DOUBLES_DIR) + "/ladderblock/dll/LadderBlock/";

wxPoint Middle(const wxRect& r)
{
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// How a grid or list lets the user choose.
enum class Choice {
    kOneRow,      // one whole row at a time
    kSeveralRows, // whole rows, several at once
    kCells,       // the cursor cell; whole rows only as the grid's own spans make them
    kColumnCells, // cells as above, but what the user spans keeps to one column
};

// The headers a grid shows around its cells; a list shows none.
enum class Headers {
    kNone,
    kColumns, // a header over each column, none beside the rows, so no corner
};

// A grid or a list box, as the walk clicks it and reads what it chose.
class Chooser {
public:
    virtual ~Chooser() = default;
    virtual wxWindow& Window() = 0;
    // The row's cell (a list box's row) on the screen.
    virtual wxRect RowOnScreen(int row) = 0;
    // The rows chosen whole, in order.
    virtual Rows Chosen() = 0;
    // The row of the cursor: the grid's cursor, the list's focused row.
    virtual int Cursor() = 0;
    virtual int RowCount() = 0;
    virtual bool HasKeyboard() = 0;
    // Whether a drag over rows chooses the rows it reaches.
    virtual bool DragChoosesRows() const { return true; }
};

class GridChooser final : public Chooser {
public:
    explicit GridChooser(wxGrid& grid, int column = 0) : grid_(grid), column_(column) {}
    wxWindow& Window() override { return grid_; }
    wxRect RowOnScreen(int row) override { return testsupport::CellOnScreen(grid_, row, column_); }
    Rows Chosen() override
    {
        Rows rows;
        for (const wxGridBlockCoords& block : grid_.GetSelectedRowBlocks()) {
            for (int row = block.GetTopRow(); row <= block.GetBottomRow(); ++row)
                rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    int Cursor() override { return grid_.GetGridCursorRow(); }
    int RowCount() override { return grid_.GetNumberRows(); }
    // Anywhere in the grid: Tab and Shift+Tab may leave it on the grid
    // itself or on another of its windows than the cells'.
    bool HasKeyboard() override { return testsupport::KeyboardOn(grid_); }

private:
    wxGrid& grid_;
    int column_;
};

class ListBoxChooser final : public Chooser {
public:
    explicit ListBoxChooser(wxListBox& list) : list_(list) {}
    wxWindow& Window() override { return list_; }
    wxRect RowOnScreen(int row) override
    {
        // The toolkit's list tells the row under a point only.
        wxRect found;
        const int x = list_.GetClientSize().x / 2;
        for (int y = 0; y < list_.GetClientSize().y; ++y) {
            if (list_.HitTest(wxPoint(x, y)) == row)
                found.Union(wxRect(x, y, 1, 1));
        }
        EXPECT_FALSE(found.IsEmpty()) << "row " << row << " is not in view";
        return wxRect(list_.ClientToScreen(found.GetTopLeft()), found.GetSize());
    }
    Rows Chosen() override
    {
        wxArrayInt chosen;
        list_.GetSelections(chosen);
        Rows rows(chosen.begin(), chosen.end());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    int Cursor() override
    {
        // GTK's list moves its cursor with the keys; its row is the one a
        // plain key chose last.
        const Rows rows = Chosen();
        return rows.size() == 1 ? rows.front() : -1;
    }
    int RowCount() override { return static_cast<int>(list_.GetCount()); }
    bool HasKeyboard() override { return testsupport::KeyboardOn(list_); }
    bool DragChoosesRows() const override { return false; }

private:
    wxListBox& list_;
};

class ListViewChooser final : public Chooser {
public:
    explicit ListViewChooser(wxListView& list) : list_(list) {}
    wxWindow& Window() override { return list_; }
    wxRect RowOnScreen(int row) override
    {
        wxRect item;
        EXPECT_TRUE(list_.GetItemRect(row, item)) << "no row " << row;
        return wxRect(list_.ClientToScreen(item.GetTopLeft()), item.GetSize());
    }
    Rows Chosen() override
    {
        Rows rows;
        for (long row = list_.GetFirstSelected(); row >= 0; row = list_.GetNextSelected(row))
            rows.push_back(static_cast<int>(row));
        return rows;
    }
    int Cursor() override { return static_cast<int>(list_.GetFocusedItem()); }
    int RowCount() override { return list_.GetItemCount(); }
    bool HasKeyboard() override { return testsupport::KeyboardOn(list_); }
    bool DragChoosesRows() const override { return false; }

private:
    wxListView& list_;
};

// A grid or list of the table: how the program lets the user choose in it
// and how its window is opened.
struct ChooserCase {
    const char* name;
    Choice choice;
    // A frame marks the grid's cursor cell (none for a list box).
    std::optional<bool> framed;
    // Opens the window through its command and runs the walk on it while
    // it is shown, then closes it. The walk is given the chooser and, when
    // the window keeps a choice of its own, the grid row it holds chosen
    // (-1 for none).
    std::function<void(const std::function<void(Chooser&, std::function<int()>)>&)> open;
    // The row each step starts from and the row a second click goes to,
    // both in view.
    int from = 1;
    int to = 4;
    // Every grid here heads its columns and none of its rows; a list heads
    // nothing.
    Headers headers = Headers::kColumns;
    // Why the window, as it opens, does not put the keyboard in the grid or
    // list; null where it does.
    const char* notAtOpening = nullptr;
    // The window's own command that fills the grid or list, given as a user
    // runs it on the open window (none: the window fills it as it opens).
    std::function<void(Chooser&)> fill;
    // Why the keyboard is not in the grid or list once it is filled; null
    // where `fill` leaves it there.
    const char* notAfterFill = nullptr;
};

// With the controller emulator on the link, so that the monitor views'
// commands fill their grids.
class GridSelectionGui : public guitest::OnlineLadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        StartOnline([](const std::string& dir) {
            // Six of each to choose among: blocks in the functional-ladder
            // list (with the plug-in their sheet binds), comment tables,
            // recipes in the library and fields in each recipe.
            fs::create_directories(dir + "relate");
            fs::create_directories(dir + "dll/LadderBlock");
            fs::copy_file(kPluginFolder + "Sample.so", dir + "dll/LadderBlock/Sample.so");
            std::vector<tools::LadderBlockEntry> blocks;
            std::vector<model::CommentBlockTable> tables;
            std::vector<tools::RecipePtr> recipes;
            for (int i = 0; i < kEntries; ++i) {
                const std::string n = std::to_string(i);
                blocks.push_back({"Timer " + n, "Sample.dll", "", {10}});
                model::CommentBlockTable table;
                table.name = "Table " + n;
                table.startChoice = commentblock::StartChoice::kFixed;
                table.elemCode = 20; // D
                table.fixedStart = static_cast<std::uint16_t>(100 * i);
                table.comments = {"c"};
                tables.push_back(table);
                std::vector<model::RecipeRecord::Field> fields;
                for (int f = 0; f < kEntries; ++f)
                    fields.push_back(
                        tools::testing::MakeField("f" + std::to_string(f), model::RecipeRecord::kWord, f));
                recipes.push_back(tools::testing::MakeRecipe("Recipe " + n, static_cast<std::uint16_t>(i),
                                                             static_cast<std::uint16_t>(100 * i), fields));
            }
            const auto catalogue = tools::FuncLadderCatalogue::Build(blocks);
            std::ofstream(dir + "relate/LadderBlock.lb", std::ios::binary)
                .write(reinterpret_cast<const char*>(catalogue.data()),
                       static_cast<std::streamsize>(catalogue.size()));
            const auto file = model::CommentBlockFile::Encode({{10, tables}});
            std::ofstream(dir + "relate/PLCCmt.prc", std::ios::binary)
                .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
            ASSERT_TRUE(tools::RecipeLibraryFile::Write(dir + "relate/PLC10.rcp", recipes));
        });
        g_object_set(gtk_settings_get_default(), "gtk-double-click-time", kDoubleClickMs, nullptr);
        model::CLadixDoc* doc = NewProjectOf(1, "LX1-32MR");
        ASSERT_NE(doc, nullptr);
        // Devices in the device monitor's first rows.
        auto* engine = dynamic_cast<online::CMonitor*>(&doc->GetMonitor());
        ASSERT_NE(engine, nullptr);
        const std::uint16_t d = doc->GetInsSys().FindElemByName("D");
        for (int i = 0; i < kEntries; ++i) {
            online::DeviceRow& row = engine->Row(static_cast<std::size_t>(i));
            row.deviceText = "D" + std::to_string(i);
            row.elemIndex = d;
            row.number = static_cast<std::uint16_t>(i);
        }
        engine->SetRowCount(kEntries);
        Frame()->SetSize(1200, 900);
        Pump(200ms);
    }
    void TearDown() override
    {
        hook_->whileShown = {};
        if (model::CLadixDoc* doc = Frame()->ActiveDoc())
            doc->GetCommandStates().SetModified(false);
    }

    static model::CLadixDoc& Doc() { return *Frame()->ActiveDoc(); }
    // The functional-ladder sheet while its window is open, else null.
    static tools::gui::CFuncLadderSetDlg* Sheet()
    {
        auto* hold = dynamic_cast<tools::gui::CFuncLadderSetDlg::Hold*>(Doc().GetFuncLadderSheet());
        return hold != nullptr ? hold->Sheet() : nullptr;
    }

    // Runs the walk on a modeless window the command opens, then hides it.
    template <class Dialog>
    static void OnModeless(int command, model::ModelessWindow* (model::CLadixDoc::*held)() const,
                           const std::function<void(Dialog&)>& walk)
    {
        Command(command);
        auto* window = dynamic_cast<tools::gui::WxModelessWindow*>((Doc().*held)());
        auto* dialog = window != nullptr ? dynamic_cast<Dialog*>(window->Window()) : nullptr;
        ASSERT_NE(dialog, nullptr) << "the command opened no window";
        ASSERT_TRUE(WxTestApp::WaitUntilPlaced(*dialog));
        walk(*dialog);
        dialog->Hide();
        Pump(100ms);
    }
    // Runs the walk on the modal dialog the command opens, then ends it.
    template <class Dialog>
    static void OnModal(int command, const std::function<void(Dialog&)>& walk)
    {
        OnModal<Dialog>([command] { Command(command); }, walk);
    }
    // The same for the modal dialog `open` opens.
    template <class Dialog>
    static void OnModal(const std::function<void()>& open, const std::function<void(Dialog&)>& walk)
    {
        bool shown = false;
        hook_->whileShown = [&](wxDialog* opened) {
            auto* dialog = dynamic_cast<Dialog*>(opened);
            if (dialog == nullptr && nested_) {
                nested_(opened);
                return;
            }
            if (dialog == nullptr) {
                ADD_FAILURE() << "another dialog opened";
                opened->EndModal(wxID_CANCEL);
                return;
            }
            shown = true;
            if (WxTestApp::WaitUntilPlaced(*dialog))
                walk(*dialog);
            else
                ADD_FAILURE() << "the dialog never stood still";
            dialog->EndModal(wxID_CANCEL);
        };
        open();
        EXPECT_TRUE(PumpUntil([&] { return shown; })) << "no dialog opened";
        hook_->whileShown = {};
        Pump(100ms);
    }
    // The sheet of the list's first block, chosen as the list opens and
    // taken with its button, once the display shows it where it stays;
    // null when it did not open.
    static tools::gui::CFuncLadderSetDlg* OpenSheet()
    {
        OnModeless<tools::gui::CFuncLadderDlg>(
            cmd::kFuncLadder, &model::CLadixDoc::GetFuncLadderDlg, [&](tools::gui::CFuncLadderDlg& list) {
                testsupport::Click(*list.FindWindow(tools::gui::CFuncLadderDlg::kTakeId));
                EXPECT_TRUE(PumpUntil([] { return Sheet() != nullptr; }));
            });
        tools::gui::CFuncLadderSetDlg* sheet = Sheet();
        if (sheet == nullptr || !PumpUntil([sheet] { return sheet->IsShownOnScreen(); }) ||
            !WxTestApp::WaitUntilPlaced(*sheet))
            return nullptr;
        return sheet;
    }
    // Opens the window list as a user does: the tab row's list button
    // clicked, and its last entry, "窗口(&W)...", chosen with the keys.
    static void OpenWindowListFromTheTabRow()
    {
        wxAuiTabCtrl* tabs = Frame()->Frames()->GetActiveTabCtrl();
        ASSERT_NE(tabs, nullptr);
        const wxRect button = guitest::TabRowListButton(*tabs);
        ASSERT_FALSE(button.IsEmpty()) << "no list button on the tab row";
        bool opened = false;
        // The list runs a loop of its own: the keys are pressed from inside it.
        const auto onOpen = [&opened](wxMenuEvent& event) {
            event.Skip();
            if (opened || event.GetMenu() == nullptr)
                return;
            opened = true;
            wxTheApp->CallAfter([] {
                wxUIActionSimulator sim;
                sim.Char(WXK_UP);
                sim.Char(WXK_RETURN);
            });
        };
        tabs->Bind(wxEVT_MENU_OPEN, onOpen);
        wxUIActionSimulator mouse;
        mouse.MouseMove(tabs->ClientToScreen(Middle(button)));
        Pump(30ms);
        mouse.MouseClick();
        EXPECT_TRUE(PumpUntil([&opened] { return opened; })) << "the tab row's list did not open";
        tabs->Unbind(wxEVT_MENU_OPEN, onOpen);
    }
    // Runs the walk on the project frame's view the command brings in.
    template <class View>
    static void OnView(int command, const std::function<void(View&)>& walk)
    {
        Command(command);
        View* view = guitest::FindViewWindow<View>(*Frame());
        ASSERT_NE(view, nullptr) << "the command brought in no view";
        ASSERT_TRUE(PumpUntil([view] { return view->IsShownOnScreen(); }));
        walk(*view);
    }

    // Clicks the middle of the row with the key held meanwhile (none: 0).
    void ClickRow(Chooser& chooser, int row, unsigned long held = 0)
    {
        testsupport::ClickHolding(Middle(chooser.RowOnScreen(row)), keyboard_, held);
    }
    // Presses the left button on the first row, moves down row by row to
    // the last and lets go there.
    static void Drag(Chooser& chooser, int first, int last)
    {
        std::vector<wxPoint> points;
        for (int row = first; row <= last; ++row)
            points.push_back(Middle(chooser.RowOnScreen(row)));
        testsupport::DragThrough(points);
    }
    void TapDown(bool shift)
    {
        testsupport::TapHolding(keyboard_, shift ? testsupport::XKeyboard::kShiftL : 0,
                                testsupport::XKeyboard::kDown);
    }
    // Takes the keyboard out of the grid or list to the control before it
    // with Shift+Tab and brings it back with Tab (`byTab`), or out to the
    // control after it with Tab and back with Shift+Tab. In a grid of cells
    // Tab goes from cell to cell first: it is pressed until the keys leave.
    void LeaveAndComeBack(Chooser& chooser, bool byTab)
    {
        const auto tab = [this](bool shift) {
            testsupport::TapHolding(keyboard_, shift ? testsupport::XKeyboard::kShiftL : 0,
                                    testsupport::XKeyboard::kTab);
        };
        for (int cell = 0; cell < 8 && chooser.HasKeyboard(); ++cell) {
            tab(byTab);
            Settle();
        }
        ASSERT_FALSE(chooser.HasKeyboard()) << "the keys did not leave";
        Settle();
        tab(!byTab);
    }
    // Waits until the input sent has been handled, and what it posted.
    static void Settle()
    {
        WxTestApp::DispatchDisplayEvents();
        Pump(150ms);
    }

    // Whether the grid draws a frame around its cursor cell: the cell's top
    // line of pixels, as the display shows it, holds another colour than
    // the cell's inside just below it. The cursor stands in the grid's last
    // column, whose right half the texts leave free.
    static bool CursorFramed(wxGrid& grid)
    {
        grid.GetGridWindow()->Refresh();
        grid.GetGridWindow()->Update();
        Pump(100ms);
        WxTestApp::DispatchDisplayEvents();
        wxWindow& window = *grid.GetGridWindow();
        const wxRect onScreen =
            testsupport::CellOnScreen(grid, grid.GetGridCursorRow(), grid.GetGridCursorCol());
        const wxRect cell(window.ScreenToClient(onScreen.GetTopLeft()), onScreen.GetSize());
        wxBitmap copy(cell.width, cell.height, 24);
        {
            wxClientDC client(&window);
            wxMemoryDC memory(copy);
            memory.Blit(0, 0, cell.width, cell.height, &client, cell.x, cell.y);
        }
        const wxImage shown = copy.ConvertToImage();
        constexpr int kInside = 3;
        int differing = 0;
        int looked = 0;
        for (int x = cell.width / 2; x < cell.width - kInside; ++x, ++looked) {
            if (shown.GetRed(x, 0) != shown.GetRed(x, kInside) ||
                shown.GetGreen(x, 0) != shown.GetGreen(x, kInside) ||
                shown.GetBlue(x, 0) != shown.GetBlue(x, kInside))
                ++differing;
        }
        return differing > looked / 2;
    }

    // What the grid or list shows chosen once a step's input is handled and
    // where its cursor is, then what the window holds chosen: `one` with one
    // row at a time, `several` with several rows; the cursor's row is
    // `stepCursor` (-1: any).
    static void ExpectChosen(const ChooserCase& c, Chooser& chooser, const std::function<int()>& held,
                             const Rows& one, const Rows& several, int stepCursor)
    {
        Settle();
        const bool rows = c.choice != Choice::kCells && c.choice != Choice::kColumnCells;
        const Rows expected = c.choice == Choice::kOneRow ? one : several;
        const Rows chosen = chooser.Chosen();
        EXPECT_EQ(chosen, rows ? expected : Rows{});
        const int cursor = c.choice == Choice::kOneRow ? expected.front() : stepCursor;
        if (cursor >= 0) {
            EXPECT_EQ(chooser.Cursor(), cursor);
        }
        // The window acts on the row it shows: the one chosen, or the
        // first of several.
        if (held) {
            // A window that follows the grid on a timer is given its
            // time, once the grid shows what it should.
            const int want = rows ? expected.front() : cursor;
            if (chosen == (rows ? expected : Rows{}))
                PumpUntil([&] { return held() == want; });
            EXPECT_EQ(held(), want) << "the row the window holds chosen";
        }
    }

    // The keys pressed once the keyboard is in the grid or list, each from
    // the row `at` of its cursor, and what each chooses.
    struct Key {
        const char* name;
        unsigned long held;
        unsigned long key;
        Rows one;
        Rows several;
        int cursor; // -1: any
    };
    static std::vector<Key> KeysFrom(int at)
    {
        const int above = std::max(at - 1, 0);
        return {
            {"down", 0, testsupport::XKeyboard::kDown, {at + 1}, {at + 1}, at + 1},
            {"up", 0, testsupport::XKeyboard::kUp, {above}, {above}, above},
            {"shift_down",
             testsupport::XKeyboard::kShiftL,
             testsupport::XKeyboard::kDown,
             {at + 1},
             {at, at + 1},
             -1},
        };
    }

    // The keyboard as the window puts it when it opens, with no click: where
    // it is in the grid or list, each key, pressed from the row of the
    // cursor in a window opened afresh, chooses the row it reaches; where
    // the window puts it elsewhere, it is not in the grid or list.
    void EnterAtOpening(const ChooserCase& c)
    {
        SCOPED_TRACE("entered by the window's own focus at opening");
        const std::size_t openings = c.notAtOpening != nullptr ? 1 : KeysFrom(0).size();
        opening_ = true;
        for (std::size_t k = 0; k < openings; ++k) {
            c.open([&](Chooser& chooser, const std::function<int()>& held) {
                Settle();
                if (c.notAtOpening != nullptr) {
                    EXPECT_FALSE(chooser.HasKeyboard())
                        << "the keyboard in it at opening, though " << c.notAtOpening;
                    return;
                }
                ASSERT_TRUE(PumpUntil([&] { return chooser.HasKeyboard(); }))
                    << "the keyboard not in it at opening";
                const int at = chooser.Cursor();
                ASSERT_GE(at, 0) << "no row under the cursor at opening";
                const Key key = KeysFrom(at)[k];
                SCOPED_TRACE(key.name);
                testsupport::TapHolding(keyboard_, key.held, key.key);
                ExpectChosen(c, chooser, held, key.one, key.several, key.cursor);
            });
        }
        opening_ = false;
    }

    // The walk over one grid or list: each step starts from a plain click
    // on the case's first row; what the grid or list shows chosen and where
    // its cursor is, then what the window holds chosen.
    void Walk(const ChooserCase& c, Chooser& chooser, const std::function<int()>& held)
    {
        const int from = c.from;
        const int to = c.to;
        Rows span;
        for (int row = from; row <= to; ++row)
            span.push_back(row);
        const bool rows = c.choice != Choice::kCells && c.choice != Choice::kColumnCells;
        const auto start = [&] {
            // Past the time in which a second click on the row would make a
            // double click, which opens what the row stands for.
            Pump(kDoubleClickTime);
            ClickRow(chooser, from);
            ASSERT_TRUE(PumpUntil([&] { return chooser.HasKeyboard() && chooser.Cursor() == from; }))
                << "a click did not give the row the keyboard";
            Settle();
        };
        // What the grid or list shows chosen once a step's input is
        // handled and where its cursor is, then what the window holds
        // chosen: `one` with one row at a time, `several` with several
        // rows; the cursor's row is `stepCursor` (-1: any).
        const auto expectChosen = [&](const Rows& one, const Rows& several, int stepCursor) {
            ExpectChosen(c, chooser, held, one, several, stepCursor);
        };
        struct Step {
            const char* name;
            std::function<void()> act;
            Rows one;     // chosen with one row at a time
            Rows several; // chosen with several rows
            int cursor;   // the cursor's row after it; -1: any
        };
        const Step steps[] = {
            {"click", [] {}, {from}, {from}, from},
            {"shift_click", [&] { ClickRow(chooser, to, testsupport::XKeyboard::kShiftL); }, {to}, span, -1},
            {"ctrl_click",
             [&] { ClickRow(chooser, to, testsupport::XKeyboard::kControlL); },
             {to},
             {from, to},
             -1},
            // A list box keeps the row pressed, as the toolkit's lists do.
            {"drag",
             [&] {
                 Pump(kDoubleClickTime);
                 Drag(chooser, from, to);
             },
             chooser.DragChoosesRows() ? Rows{to} : Rows{from}, chooser.DragChoosesRows() ? span : Rows{from},
             -1},
            {"down", [&] { TapDown(false); }, {from + 1}, {from + 1}, from + 1},
            {"shift_down", [&] { TapDown(true); }, {from + 1}, {from, from + 1}, -1},
        };
        for (const Step& step : steps) {
            if (!rows && std::string(step.name) != "click" && std::string(step.name) != "down")
                continue;
            SCOPED_TRACE(step.name);
            ASSERT_NO_FATAL_FAILURE(start());
            step.act();
            expectChosen(step.one, step.several, step.cursor);
            // No frame marks the cursor: the one cell the click or the
            // arrow reached, in the first column the walk clicks, is chosen.
            if (auto* grid = dynamic_cast<wxGrid*>(&chooser.Window());
                grid != nullptr && c.choice == Choice::kColumnCells) {
                EXPECT_EQ(ChosenCells(*grid), (std::vector<std::pair<int, int>>{{step.cursor, 0}}))
                    << "the cell the cursor landed on";
            }
        }
        ASSERT_NO_FATAL_FAILURE(WalkHeadersAndSpans(c, chooser, start, expectChosen));
        if (auto* grid = dynamic_cast<wxGrid*>(&chooser.Window()); grid != nullptr && c.framed) {
            // The cursor in the last column of a chosen row.
            GridChooser last(*grid, grid->GetNumberCols() - 1);
            ClickRow(last, from);
            Settle();
            EXPECT_EQ(CursorFramed(*grid), *c.framed) << "a frame around the cursor cell";
        }
        if (auto* grid = dynamic_cast<wxGrid*>(&chooser.Window());
            grid != nullptr && c.choice == Choice::kColumnCells) {
            ASSERT_NO_FATAL_FAILURE(SpanAcrossColumns(*grid, from, to));
        }
        // Each way the keyboard comes in: a click on the row, Tab from the
        // control before (left with Shift+Tab), Shift+Tab from the one
        // after (left with Tab), the window's own command that fills the
        // grid or list and leaves the keyboard there, and the window's own
        // focus as it opens (EnterAtOpening, on a window opened afresh).
        // However it came, the arrows choose the row they reach from the
        // row of the cursor: the row the click chose, or where the command
        // left it.
        enum class Way {
            kClick,
            kTab,
            kShiftTab,
            kAfterFill,
        };
        const std::pair<const char*, Way> entries[] = {
            {"click", Way::kClick},
            {"tab", Way::kTab},
            {"shift_tab", Way::kShiftTab},
            {"after a command that fills it", Way::kAfterFill},
        };
        for (const auto& [entry, way] : entries) {
            SCOPED_TRACE(std::string("entered by ") + entry);
            if (way == Way::kAfterFill && (!c.fill || c.notAfterFill != nullptr)) {
                // The command, where there is one, leaves the keyboard
                // elsewhere.
                if (c.fill) {
                    c.fill(chooser);
                    Settle();
                    EXPECT_FALSE(chooser.HasKeyboard()) << "the keyboard in it, though " << c.notAfterFill;
                }
                continue;
            }
            const std::vector<Key> keys = KeysFrom(from);
            for (std::size_t k = 0; k < keys.size(); ++k) {
                const Key& key = keys[k];
                SCOPED_TRACE(key.name);
                if (way == Way::kAfterFill) {
                    c.fill(chooser);
                    ASSERT_TRUE(PumpUntil([&] { return chooser.HasKeyboard(); }))
                        << "the keyboard not in it after the command";
                    Settle();
                    const int at = chooser.Cursor();
                    ASSERT_GE(at, 0) << "no row under the cursor after the command";
                    const Key fromThere = KeysFrom(at)[k];
                    testsupport::TapHolding(keyboard_, fromThere.held, fromThere.key);
                    expectChosen(fromThere.one, fromThere.several, fromThere.cursor);
                    continue;
                }
                ASSERT_NO_FATAL_FAILURE(start());
                if (way != Way::kClick) {
                    // Past the grid or list and back into it.
                    LeaveAndComeBack(chooser, way == Way::kTab);
                    ASSERT_TRUE(PumpUntil([&] { return chooser.HasKeyboard(); }))
                        << "the keys did not come back";
                    Settle();
                    // No frame marks the cursor: the cell the keys came
                    // back to is chosen, the first of the row by Tab, the
                    // last by Shift+Tab.
                    if (auto* grid = dynamic_cast<wxGrid*>(&chooser.Window());
                        grid != nullptr && c.choice == Choice::kColumnCells) {
                        const int column = way == Way::kTab ? 0 : grid->GetNumberCols() - 1;
                        EXPECT_EQ(ChosenCells(*grid), (std::vector<std::pair<int, int>>{{from, column}}))
                            << "the cell the keyboard came in on";
                    }
                }
                testsupport::TapHolding(keyboard_, key.held, key.key);
                expectChosen(key.one, key.several, key.cursor);
                // A plain arrow chooses the one cell it reaches, in the
                // column the keyboard came in on.
                if (auto* grid = dynamic_cast<wxGrid*>(&chooser.Window());
                    grid != nullptr && c.choice == Choice::kColumnCells && key.held == 0) {
                    const int column = way == Way::kShiftTab ? grid->GetNumberCols() - 1 : 0;
                    EXPECT_EQ(ChosenCells(*grid), (std::vector<std::pair<int, int>>{{key.cursor, column}}))
                        << "the cell the arrow reached";
                }
            }
        }
        Screenshot(*wxGetTopLevelParent(&chooser.Window()), std::string("GridSelection-") + c.name);
    }

    // The headers the grid shows, a click on a column's header, Ctrl+A and
    // a drag along another row across the columns, each from a row a plain
    // click chose. A grid or list of rows keeps whole rows: a header
    // chooses no column nor any row of its own and leaves the row chosen,
    // and a drag along a row chooses that row alone. Ctrl+A chooses every
    // row of a list of several rows, as the toolkit's lists do; the grids
    // have no command of their own behind it (the project frame's
    // select-all serves the program views and the comment list, and is off
    // while a monitor view is active), so it changes nothing there. In a
    // grid of cells a column's header chooses the column and a drag the
    // cells it reaches.
    void WalkHeadersAndSpans(const ChooserCase& c, Chooser& chooser, const std::function<void()>& start,
                             const std::function<void(const Rows&, const Rows&, int)>& expectChosen)
    {
        const int from = c.from;
        // The row dragged along: the case's second row, or the last in a
        // grid of fewer rows.
        const int to = std::min(c.to, chooser.RowCount() - 1);
        auto* grid = dynamic_cast<wxGrid*>(&chooser.Window());
        const bool rows = c.choice == Choice::kOneRow || c.choice == Choice::kSeveralRows;
        Rows all;
        for (int row = 0; row < chooser.RowCount(); ++row)
            all.push_back(row);
        using Cells = std::vector<std::pair<int, int>>;
        const int columns = grid != nullptr ? grid->GetNumberCols() : 1;
        const int column = std::min(1, columns - 1);
        const auto cellsOf = [&](const Rows& chosenRows, int first, int last) {
            Cells cells;
            for (const int row : chosenRows) {
                for (int col = first; col <= last; ++col)
                    cells.emplace_back(row, col);
            }
            return cells;
        };
        if (grid != nullptr) {
            // No grid shows a header beside its rows, nor so a corner
            // between the two headers to click.
            const auto shows = [](wxWindow& window) {
                return window.IsShownOnScreen() && window.GetSize().x > 0 && window.GetSize().y > 0;
            };
            EXPECT_FALSE(shows(*grid->GetGridCornerLabelWindow())) << "the corner shown";
            EXPECT_FALSE(shows(*grid->GetGridRowLabelWindow())) << "the rows' headers shown";
            EXPECT_EQ(shows(*grid->GetGridColLabelWindow()), c.headers == Headers::kColumns)
                << "the columns' headers shown";
        }
        struct Step {
            const char* name;
            std::function<void()> act;
            Rows one;     // chosen with one row at a time
            Rows several; // chosen with several rows
            Cells cells;  // chosen in a grid of cells
        };
        std::vector<Step> steps;
        if (grid != nullptr && c.headers == Headers::kColumns) {
            steps.push_back({"column_header",
                             [&] {
                                 wxWindow& labels = *grid->GetGridColLabelWindow();
                                 const wxRect cell = testsupport::CellOnScreen(*grid, from, column);
                                 testsupport::ClickHolding(
                                     {Middle(cell).x, labels.GetScreenRect().y + labels.GetSize().y / 2},
                                     keyboard_, 0);
                             },
                             {from},
                             {from},
                             cellsOf(all, column, column)});
        }
        // The comment list's select-all chooses every cell.
        steps.push_back({"ctrl_a",
                         [&] { testsupport::TapHolding(keyboard_, testsupport::XKeyboard::kControlL, 'a'); },
                         {from},
                         grid != nullptr ? Rows{from} : all,
                         c.choice == Choice::kColumnCells ? cellsOf(all, 0, columns - 1) : Cells{}});
        // Another row dragged along, from its last column to its first. The
        // comment list's spans across its columns have steps of their own.
        if (grid != nullptr && c.choice != Choice::kColumnCells) {
            steps.push_back({"drag_across",
                             [&] {
                                 Pump(kDoubleClickTime);
                                 // The grid takes a drag for one once the pointer has
                                 // moved a little with the button down.
                                 const wxPoint pressed =
                                     Middle(testsupport::CellOnScreen(*grid, to, columns - 1));
                                 std::vector<wxPoint> points{pressed, pressed - wxPoint(8, 0)};
                                 for (int col = columns - 2; col >= 0; --col)
                                     points.push_back(Middle(testsupport::CellOnScreen(*grid, to, col)));
                                 testsupport::DragThrough(points);
                             },
                             {to},
                             {to},
                             cellsOf({to}, 0, columns - 1)});
        }
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            ASSERT_NO_FATAL_FAILURE(start());
            step.act();
            if (rows) {
                const Rows& expected = c.choice == Choice::kOneRow ? step.one : step.several;
                // The cursor stays on the one row chosen.
                expectChosen(step.one, step.several, expected.size() == 1 ? expected.front() : -1);
                if (grid != nullptr) {
                    EXPECT_EQ(ChosenCells(*grid), cellsOf(expected, 0, columns - 1)) << "the cells lit";
                }
            } else {
                Settle();
                EXPECT_EQ(ChosenCells(*grid), step.cells) << "the cells lit";
            }
        }
    }

    // The cells the grid shows chosen, row by row.
    static std::vector<std::pair<int, int>> ChosenCells(wxGrid& grid)
    {
        std::vector<std::pair<int, int>> cells;
        for (int row = 0; row < grid.GetNumberRows(); ++row) {
            for (int col = 0; col < grid.GetNumberCols(); ++col) {
                if (grid.IsInSelection(row, col))
                    cells.emplace_back(row, col);
            }
        }
        return cells;
    }
    // From a cell of the grid's second column, a drag, a click with Shift
    // and Shift with Right into the third: each spans the rows it reaches
    // in the second column alone.
    void SpanAcrossColumns(wxGrid& grid, int from, int to)
    {
        GridChooser device(grid, 0);
        GridChooser first(grid, 1);
        GridChooser second(grid, 2);
        std::vector<std::pair<int, int>> column;
        for (int row = from; row <= to; ++row)
            column.emplace_back(row, 1);
        struct Step {
            const char* name;
            std::function<void()> act;
            std::vector<std::pair<int, int>> chosen;
        };
        const Step steps[] = {
            {"drag_across",
             [&] {
                 Pump(kDoubleClickTime);
                 testsupport::DragThrough({Middle(first.RowOnScreen(from)), Middle(second.RowOnScreen(from)),
                                           Middle(second.RowOnScreen((from + to) / 2)),
                                           Middle(second.RowOnScreen(to))});
             },
             column},
            {"shift_click_across", [&] { ClickRow(second, to, testsupport::XKeyboard::kShiftL); }, column},
            {"shift_right",
             [&] {
                 testsupport::TapHolding(keyboard_, testsupport::XKeyboard::kShiftL,
                                         testsupport::XKeyboard::kRight);
             },
             {{from, 1}}},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            // The device's cell first: a click on the cursor's own cell
            // would open its editor.
            Pump(kDoubleClickTime);
            ClickRow(device, from);
            Settle();
            Pump(kDoubleClickTime);
            ClickRow(first, from);
            ASSERT_TRUE(PumpUntil([&] { return first.HasKeyboard() && grid.GetGridCursorRow() == from; }));
            Settle();
            step.act();
            Settle();
            EXPECT_EQ(ChosenCells(grid), step.chosen);
            EXPECT_EQ(grid.GetGridCursorCol(), 1) << "the cursor's column";
        }
    }

    // The view's monitoring, where its command started it, stopped with
    // its button.
    static void StopMonitoring(wxWindow& view, int stopId)
    {
        wxWindow* stop = view.FindWindow(stopId);
        if (stop == nullptr || !stop->IsEnabled())
            return;
        Pump(kDoubleClickTime);
        testsupport::Click(*stop);
        EXPECT_TRUE(PumpUntil([stop] { return !stop->IsEnabled(); })) << "monitoring did not stop";
    }
    // Types the text over the field's own and presses Enter there, as a
    // user does: a click into it, Home and Shift+End.
    void TypeOver(wxTextCtrl& edit, const std::string& text)
    {
        Pump(kDoubleClickTime);
        testsupport::Click(edit);
        Settle();
        testsupport::TapHolding(keyboard_, 0, testsupport::XKeyboard::kHome);
        testsupport::TapHolding(keyboard_, testsupport::XKeyboard::kShiftL, testsupport::XKeyboard::kEnd);
        keyboard_.Type(text);
        testsupport::TapHolding(keyboard_, 0, testsupport::XKeyboard::kReturn);
        Settle();
    }
    // Clicks the button, which opens a modal dialog from inside the one the
    // walk runs on (`OnModal`), and ends that with Enter.
    static void ConfirmNested(wxWindow& button)
    {
        bool confirmed = false;
        nested_ = [&confirmed](wxDialog* dialog) {
            EXPECT_TRUE(WxTestApp::WaitUntilPlaced(*dialog));
            EXPECT_TRUE(testsupport::EnterEnds(*dialog)) << "Enter did not confirm " << dialog->GetTitle();
            confirmed = true;
        };
        Pump(kDoubleClickTime);
        testsupport::Click(button);
        EXPECT_TRUE(PumpUntil([&confirmed] { return confirmed; })) << "the button opened no dialog";
        nested_ = {};
        Settle();
    }

    // While a window is opened for a key pressed where its own focus puts
    // the keyboard: a row's open gives the walk its grid or list as the
    // window opens, and does nothing of its own after.
    static inline bool opening_ = false;
    // A dialog opened from inside the modal dialog a walk runs on.
    static inline std::function<void(wxDialog*)> nested_;
};

TEST_F(GridSelectionGui, EachGridAndListChoosesWhatItsClicksAndKeysReach)
{
    using Walker = std::function<void(Chooser&, std::function<int()>)>;
    const ChooserCase cases[] = {
        {"usage_list", Choice::kOneRow, false,
         [](const Walker& walk) {
             OnModeless<CResUsedListDlg>(cmd::kResUsedList, &model::CLadixDoc::GetResUsedListDlg,
                                         [&](CResUsedListDlg& dialog) {
                                             GridChooser grid(*dialog.Grid());
                                             walk(grid, {});
                                         });
         },
         1, 4, Headers::kColumns, "the window gives its device field the keyboard as it opens",
         [this](Chooser& chooser) {
             auto& dialog = dynamic_cast<CResUsedListDlg&>(*wxGetTopLevelParent(&chooser.Window()));
             TypeOver(*dialog.DeviceEdit(), "D1");
             EXPECT_EQ(dialog.Grid()->GetCellValue(0, 0), "D0") << "the device's element listed";
         },
         "the search gives the device field the keyboard back, for the next device"},
        {"comment_list", Choice::kColumnCells, false,
         [](const Walker& walk) {
             OnView<CResRemarkListView>(cmd::kCommentList, [&](CResRemarkListView& view) {
                 GridChooser grid(*view.Grid());
                 walk(grid, {});
             });
         },
         1, 4, Headers::kColumns, "the view gives its device field the keyboard as it opens",
         [this](Chooser&) {
             auto* view = guitest::FindViewWindow<CResRemarkListView>(*Frame());
             ASSERT_NE(view, nullptr);
             TypeOver(*view->DeviceEdit(), "D3");
             EXPECT_TRUE(view->Grid()->IsInSelection(3, 0)) << "the device's row not shown chosen";
         },
         "showing a device gives the device field the keyboard back, for the next device"},
        {"program_check", Choice::kSeveralRows, true,
         [](const Walker& walk) {
             OnModeless<CProCheckDlg>(cmd::kProgramCheck, &model::CLadixDoc::GetProCheckDlg,
                                      [&](CProCheckDlg& dialog) {
                                          GridChooser grid(*dialog.Grid());
                                          walk(grid, {});
                                      });
         },
         1, 4, Headers::kColumns, "the keyboard starts on the run button",
         // The check run with its button, which it takes from the user
         // while it runs: the keyboard goes on to the list.
         [](Chooser& chooser) {
             wxWindow* run = wxGetTopLevelParent(&chooser.Window())->FindWindow(wxID_OK);
             ASSERT_NE(run, nullptr);
             Pump(kDoubleClickTime);
             testsupport::Click(*run);
         }},
        {"comment_tables",
         Choice::kOneRow,
         true,
         [](const Walker& walk) {
             OnModal<CCommentBlockDlg>(cmd::kCommentBlocks, [&](CCommentBlockDlg& dialog) {
                 GridChooser grid(*dialog.Grid());
                 // Rows past the tables choose none.
                 walk(grid, [&dialog] {
                     const int table = dialog.Chooser().Selected();
                     return table >= 0 ? table : -1;
                 });
             });
         },
         1,
         4,
         Headers::kColumns,
         "the keyboard starts on the add button",
         {},
         "no command fills it: the tables are read from their file as it opens"},
        {"device_monitor", Choice::kSeveralRows, true,
         [](const Walker& walk) {
             OnView<online::CResMonitorView>(cmd::kDeviceMonitor, [&](online::CResMonitorView& view) {
                 GridChooser grid(*view.Grid());
                 walk(grid, [&view] { return static_cast<int>(view.Editor().CurrentRow()); });
                 StopMonitoring(view, online::CResMonitorView::kStopId);
             });
         },
         1, 4, Headers::kColumns, nullptr,
         // A device registered with its button: the dialog's name typed and
         // confirmed with Enter, and written in the row the view stood on.
         [this](Chooser&) {
             auto* view = guitest::FindViewWindow<online::CResMonitorView>(*Frame());
             ASSERT_NE(view, nullptr);
             bool confirmed = false;
             hook_->whileShown = [this, &confirmed](wxDialog* dialog) {
                 if (WxTestApp::WaitUntilPlaced(*dialog)) {
                     keyboard_.Type("M7");
                     EXPECT_TRUE(testsupport::EnterEnds(*dialog)) << "Enter did not register";
                 }
                 confirmed = true;
             };
             Pump(kDoubleClickTime);
             testsupport::Click(*view->FindWindow(online::CResMonitorView::kRegisterId));
             EXPECT_TRUE(PumpUntil([&confirmed] { return confirmed; })) << "the button opened no dialog";
             hook_->whileShown = {};
             const std::size_t next = view->Editor().CurrentRow();
             ASSERT_GT(next, 0u);
             EXPECT_EQ(dynamic_cast<online::CMonitor&>(Doc().GetMonitor()).Row(next - 1).deviceText, "M7")
                 << "no device registered";
         }},
        {"batch_monitor", Choice::kOneRow, false,
         [](const Walker& walk) {
             OnView<online::CBatchResMonitorView>(
                 cmd::kBatchMonitor, [&](online::CBatchResMonitorView& view) {
                     GridChooser grid(*view.Grid());
                     walk(grid, [&view] { return static_cast<int>(view.Editor().SelectedRow()); });
                     StopMonitoring(view, online::CBatchResMonitorView::kStopId);
                 });
         },
         1, 4, Headers::kColumns, "the view gives its device name field the keyboard as it opens",
         // A device typed into the name field and started with Enter: the
         // grid shows the devices from it on.
         [this](Chooser&) {
             auto* view = guitest::FindViewWindow<online::CBatchResMonitorView>(*Frame());
             ASSERT_NE(view, nullptr);
             TypeOver(*view->NameEdit(), "D2");
             EXPECT_TRUE(PumpUntil([view] {
                 return view->FindWindow(online::CBatchResMonitorView::kStopId)->IsEnabled();
             })) << "monitoring did not start";
         }},
        {"device_value_history", Choice::kSeveralRows, true,
         [](const Walker& walk) {
             Command(cmd::kLadderView);
             OnModal<online::CChangeResValueDlg>(cmd::kSetDevice, [&](online::CChangeResValueDlg& dialog) {
                 GridChooser grid(*dialog.Grid());
                 walk(grid, {});
             });
         },
         1, 4, Headers::kColumns, "the keyboard starts in the bit device field",
         // A bit device typed and forced on with Enter: the history's first
         // row shows it.
         [this](Chooser& chooser) {
             auto& dialog =
                 dynamic_cast<online::CChangeResValueDlg&>(*wxGetTopLevelParent(&chooser.Window()));
             auto* bit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(online::CChangeResValueDlg::kBitEditId));
             ASSERT_NE(bit, nullptr);
             TypeOver(*bit, "M0");
             EXPECT_TRUE(PumpUntil([&dialog] { return dialog.Grid()->GetCellValue(0, 0).StartsWith("M0"); }))
                 << "the force is not in the history";
         },
         "forcing and writing, which add to the history, give the keyboard back to the field typed in"},
        {"unsupported_lines",
         Choice::kOneRow,
         true,
         [](const Walker& walk) {
             // The simulator's answer, none here: the panel's command runs
             // the same dialog over what the simulator lists.
             auto* dialog = new online::CSimDisableInsDlg(Frame(), {}, Doc().GetProgram());
             dialog->Show();
             if (WxTestApp::WaitUntilPlaced(*dialog)) {
                 GridChooser grid(*dialog->Grid());
                 walk(grid, {});
             } else {
                 ADD_FAILURE() << "the dialog never stood still";
             }
             dialog->Destroy();
             Pump(100ms);
         },
         1,
         4,
         Headers::kColumns,
         nullptr,
         {},
         "no command fills it: it lists the simulator's answer as it opens"},
        {"functional_ladder_list",
         Choice::kSeveralRows,
         true,
         [](const Walker& walk) {
             // From the keyboard alone as the list opens: Tab until the list
             // has the keys, Down to the second block and Return for its
             // sheet.
             OnModeless<tools::gui::CFuncLadderDlg>(
                 cmd::kFuncLadder, &model::CLadixDoc::GetFuncLadderDlg,
                 [&](tools::gui::CFuncLadderDlg& dialog) {
                     GridChooser grid(*dialog.Grid());
                     wxUIActionSimulator keys;
                     for (int tabs = 0; tabs < 6 && !grid.HasKeyboard(); ++tabs) {
                         keys.Char(WXK_TAB);
                         Settle();
                     }
                     ASSERT_TRUE(grid.HasKeyboard()) << "Tab never reached the list";
                     EXPECT_EQ(grid.Chosen(), Rows{0});
                     keys.Char(WXK_DOWN);
                     Settle();
                     EXPECT_EQ(grid.Chosen(), Rows{1});
                     keys.Char(WXK_RETURN);
                     ASSERT_TRUE(PumpUntil([] { return Sheet() != nullptr; })) << "Return opened no sheet";
                     EXPECT_EQ(Sheet()->GetTitle(), "Timer 1");
                     Doc().GetFuncLadderSheet()->CloseSheet();
                 });
             Pump(100ms);
             OnModeless<tools::gui::CFuncLadderDlg>(
                 cmd::kFuncLadder, &model::CLadixDoc::GetFuncLadderDlg,
                 [&](tools::gui::CFuncLadderDlg& dialog) {
                     GridChooser grid(*dialog.Grid());
                     walk(grid, [&dialog] { return dialog.Catalogue().Selected(); });
                     if (opening_)
                         return;
                     // The keys reach every block: from the row the walk
                     // left chosen, Down and Enter open the next one's sheet.
                     ASSERT_EQ(dialog.Grid()->GetGridCursorRow(), 1);
                     wxUIActionSimulator keys;
                     keys.Char(WXK_DOWN);
                     keys.Char(WXK_RETURN);
                     ASSERT_TRUE(PumpUntil([] { return Sheet() != nullptr; })) << "Enter opened no sheet";
                     EXPECT_EQ(Sheet()->GetTitle(), "Timer 2");
                     Doc().GetFuncLadderSheet()->CloseSheet();
                 });
             Pump(100ms);
         },
         1,
         4,
         Headers::kColumns,
         "the keyboard starts on the button that takes the chosen block",
         {},
         "no command fills it: the blocks are read from the catalogue as it opens"},
        {"project_parameters_devices",
         Choice::kCells,
         true,
         [](const Walker& walk) {
             OnModal<tools::gui::CProParaDlg>(cmd::kProjectParameters, [&](tools::gui::CProParaDlg& dialog) {
                 if (opening_) {
                     GridChooser grid(*dialog.DeviceGrid());
                     walk(grid, {});
                     return;
                 }
                 dialog.Tabs()->SetSelection(1);
                 Pump(100ms);
                 GridChooser grid(*dialog.DeviceGrid());
                 walk(grid, {});
             });
         },
         1,
         4,
         Headers::kColumns,
         "the dialog opens on its first page, without the grid",
         {},
         "no command fills it: the project's values are shown as it opens"},
        {"project_parameters_instructions",
         Choice::kCells,
         true,
         [](const Walker& walk) {
             OnModal<tools::gui::CProParaDlg>(cmd::kProjectParameters, [&](tools::gui::CProParaDlg& dialog) {
                 if (opening_) {
                     GridChooser grid(*dialog.InstructionGrid());
                     walk(grid, {});
                     return;
                 }
                 dialog.Tabs()->SetSelection(2);
                 Pump(100ms);
                 GridChooser grid(*dialog.InstructionGrid());
                 walk(grid, {});
             });
         },
         1,
         4,
         Headers::kColumns,
         "the dialog opens on its first page, without the grid",
         {},
         "no command fills it: the project's values are shown as it opens"},
        {"recipes", Choice::kOneRow, true,
         [](const Walker& walk) {
             OnModal<tools::gui::CRecipeDlg>(cmd::kRecipe, [&](tools::gui::CRecipeDlg& dialog) {
                 GridChooser grid(*dialog.recipeGrid);
                 walk(grid, [&dialog] { return dialog.Editor().SelectedRecipe() - 1; });
             });
         },
         1, 4, Headers::kColumns, "the keyboard starts on the edit-recipe button",
         // The chosen recipe edited and confirmed: its row written again.
         [](Chooser& chooser) {
             ConfirmNested(
                 *dynamic_cast<tools::gui::CRecipeDlg&>(*wxGetTopLevelParent(&chooser.Window())).editRecipe);
         }},
        {"recipe_fields", Choice::kOneRow, true,
         [](const Walker& walk) {
             OnModal<tools::gui::CRecipeDlg>(cmd::kRecipe, [&](tools::gui::CRecipeDlg& dialog) {
                 if (opening_) {
                     GridChooser grid(*dialog.fieldGrid);
                     walk(grid, {});
                     return;
                 }
                 // A recipe of the library, clicked, shows its fields.
                 testsupport::ClickCell(*dialog.recipeGrid, 1, 0);
                 ASSERT_TRUE(PumpUntil([&dialog] { return dialog.Editor().SelectedRecipe() == 2; }));
                 Pump(kDoubleClickTime);
                 GridChooser grid(*dialog.fieldGrid);
                 walk(grid, [&dialog] { return dialog.Editor().SelectedField() - 1; });
             });
         },
         1, 4, Headers::kColumns, "the keyboard starts on the edit-recipe button",
         // The chosen field edited and confirmed: its row written again.
         [](Chooser& chooser) {
             ConfirmNested(
                 *dynamic_cast<tools::gui::CRecipeDlg&>(*wxGetTopLevelParent(&chooser.Window())).editField);
         }},
        {"functional_ladder_devices",
         Choice::kCells,
         true,
         [](const Walker& walk) {
             tools::gui::CFuncLadderSetDlg* sheet = OpenSheet();
             ASSERT_NE(sheet, nullptr) << "the block's sheet did not open";
             auto* devices = dynamic_cast<wxGrid*>(
                 sheet->LadderPage()->FindWindow(tools::gui::CFuncLadderSetADlg::kGridId));
             ASSERT_NE(devices, nullptr);
             GridChooser grid(*devices);
             walk(grid, {});
             Doc().GetFuncLadderSheet()->CloseSheet();
             Pump(100ms);
         },
         1,
         4,
         Headers::kColumns,
         "the keyboard starts on the ladder's preview",
         {},
         "no command fills it: the block's devices are shown as it opens"},
        // The sheet's bar of its two pages: the page chosen is the page shown.
        {"functional_ladder_pages",
         Choice::kOneRow,
         std::nullopt,
         [](const Walker& walk) {
             tools::gui::CFuncLadderSetDlg* sheet = OpenSheet();
             ASSERT_NE(sheet, nullptr) << "the block's sheet did not open";
             ListViewChooser bar(*sheet->Book()->GetListView());
             walk(bar, [sheet] { return sheet->Book()->GetSelection(); });
             Doc().GetFuncLadderSheet()->CloseSheet();
             Pump(100ms);
         },
         0,
         1,
         Headers::kNone,
         "the keyboard starts on the ladder's preview",
         {},
         "no command fills it: it holds the sheet's two pages"},
        {"verify_report",
         Choice::kOneRow,
         std::nullopt,
         [](const Walker& walk) {
             std::vector<online::VerifyMismatch> mismatches;
             for (int i = 0; i < kEntries; ++i) {
                 const std::string n = std::to_string(i);
                 mismatches.push_back({static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(2 * i),
                                       "LD X" + n + " ", "LD Y" + n + " "});
             }
             auto* report = new online::CVerifyReportDlg(Frame(), mismatches, [](std::uint16_t) {});
             report->Show();
             if (WxTestApp::WaitUntilPlaced(*report)) {
                 auto* list = dynamic_cast<wxListBox*>(report->FindWindow(online::CVerifyReportDlg::kListId));
                 auto* pc =
                     dynamic_cast<wxTextCtrl*>(report->FindWindow(online::CVerifyReportDlg::kPcTextId));
                 ListBoxChooser chooser(*list);
                 // The pair shown is the chosen entry's.
                 walk(chooser, [pc, mismatches] {
                     for (std::size_t i = 0; i < mismatches.size(); ++i) {
                         const std::string& text = mismatches[i].pcText;
                         if (platform::WxToGbk(pc->GetValue()) == text.substr(0, text.size() - 1))
                             return static_cast<int>(i);
                     }
                     return -1;
                 });
             } else {
                 ADD_FAILURE() << "the report never stood still";
             }
             report->Destroy();
             Pump(100ms);
         },
         1,
         4,
         Headers::kNone,
         nullptr,
         {},
         "no command fills it: it lists the mismatches as it opens"},
        {"window_list",
         Choice::kSeveralRows,
         std::nullopt,
         [](const Walker& walk) {
             // Frames enough to choose among.
             for (int view : {cmd::kInsListView, cmd::kCommentList, cmd::kDeviceMonitor, cmd::kBatchMonitor})
                 Command(view);
             OnModal<WindowListDlg>([] { OpenWindowListFromTheTabRow(); },
                                    [&](WindowListDlg& dialog) {
                                        ListBoxChooser list(*dialog.FrameList());
                                        walk(list, {});
                                    });
         },
         1,
         4,
         Headers::kNone,
         nullptr,
         {},
         "no command fills it: it lists the project's windows as it opens"},
    };
    for (const ChooserCase& c : cases) {
        SCOPED_TRACE(c.name);
        // First, while no walk has yet left the keyboard in a view.
        EnterAtOpening(c);
        c.open([&](Chooser& chooser, std::function<int()> held) { Walk(c, chooser, held); });
    }
}

} // namespace
} // namespace workbench::gui

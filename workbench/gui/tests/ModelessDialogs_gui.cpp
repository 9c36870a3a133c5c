// The document's modeless dialogs (the device usage list, the program
// check) under a window manager, as a user meets them: a message box the
// usage list opens, and the device find dialog opened with Ctrl+F from the
// main window while one of them is up, come in front of it, and a click on
// their button answers them. Pictures of the message box over the usage
// list and of the find dialog are saved.

#include "platform/wx/WxText.h"
#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/Poll.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/XKeyboard.h"
#include "tools/gui/WxModelessWindow.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/OpFindDlg.h"
#include "workbench/gui/ProCheckDlg.h"
#include "workbench/gui/ResUsedListDlg.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;

void ClickAt(const wxPoint& at)
{
    wxUIActionSimulator mouse;
    mouse.MouseMove(at);
    testsupport::WxTestApp::Pump(50ms);
    mouse.MouseClick();
}

wxPoint Middle(const wxRect& r)
{
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The window manager late to show what the program opens, as one on a
// machine busy elsewhere is: held from the start, it goes on once the
// window has been up for a set number of ticks (a poll's, 50 ms each),
// well after a click that did not wait for it. Not held when `busy` is
// false; never left held.
class LateManager {
public:
    LateManager(bool busy, std::function<bool()> up)
        : held_(busy ? std::make_unique<testsupport::HeldWindowManager>() : nullptr),
          release_([this, up = std::move(up)] {
              if (!Held() || !up() || ++ticksUp_ < kTicks)
                  return false;
              held_->Resume();
              return true;
          })
    {}
    bool Held() const { return held_ != nullptr && held_->Held(); }

private:
    static constexpr int kTicks = 10;
    std::unique_ptr<testsupport::HeldWindowManager> held_;
    int ticksUp_ = 0;
    testsupport::Poll release_;
};

class ModelessDialogsGui : public guitest::ManagedLadixGuiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
        ASSERT_NE(NewProjectOf(1, "LX1-32MR"), nullptr);
        Pump(200ms);
    }
    void TearDown() override
    {
        hook_->messagesShow = false;
        hook_->whileShown = {};
        if (model::CLadixDoc* doc = Frame()->ActiveDoc())
            doc->GetCommandStates().SetModified(false);
    }

    // The modeless dialog the command opens, once it is on the screen and
    // has the keyboard.
    static wxDialog* Open(int command)
    {
        Command(command);
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        model::ModelessWindow* held =
            command == cmd::kResUsedList ? doc->GetResUsedListDlg() : doc->GetProCheckDlg();
        auto* window = dynamic_cast<tools::gui::WxModelessWindow*>(held);
        if (window == nullptr)
            return nullptr;
        auto* dialog = dynamic_cast<wxDialog*>(window->Window());
        EXPECT_TRUE(PumpUntil([dialog] { return dialog->IsShownOnScreen() && dialog->IsActive(); }));
        testsupport::WxTestApp::DispatchDisplayEvents();
        Pump(100ms);
        return dialog;
    }

    testsupport::XKeyboard keyboard_;
};

TEST_F(ModelessDialogsGui, TheUsageListsRefusalComesInFrontAndItsOkAnswersAClick)
{
    // The window manager shows the box at once, and late, as a machine
    // busy elsewhere does.
    for (const bool managerBusy : {false, true}) {
        SCOPED_TRACE(managerBusy ? "window manager busy" : "window manager at once");
        ASSERT_NE(NewProjectOf(1, "LX1-32MR"), nullptr);
        Pump(200ms);
        auto* list = dynamic_cast<CResUsedListDlg*>(Open(cmd::kResUsedList));
        ASSERT_NE(list, nullptr);
        // A constant typed into the device field, and Enter.
        ClickAt(Middle(list->DeviceEdit()->GetScreenRect()));
        ASSERT_TRUE(PumpUntil([list] { return wxWindow::FindFocus() == list->DeviceEdit(); }));
        hook_->messages.clear();
        hook_->messagesShow = true;
        bool clicked = false;
        bool forced = false;
        wxRect box;
        wxRect lastBox;
        std::chrono::steady_clock::time_point shownAt;
        LateManager late(managerBusy, [&] { return hook_->shownBox != nullptr; });
        ASSERT_EQ(late.Held(), managerBusy);
        // While the box runs: once the window manager has placed it, a picture
        // of it over the list, then a click on its OK. A box the click did not
        // reach, or that never came on the screen, is ended after the wait
        // limit, so that the test goes on.
        testsupport::Poll answer([&] {
            wxDialog* shown = hook_->shownBox;
            if (shown == nullptr)
                return clicked || forced;
            const auto at = std::chrono::steady_clock::now();
            if (shownAt == std::chrono::steady_clock::time_point())
                shownAt = at;
            if (at - shownAt > testsupport::WxTestApp::Limit(20000ms)) {
                gtk_dialog_response(GTK_DIALOG(shown->GetHandle()), GTK_RESPONSE_OK);
                forced = true;
                return false;
            }
            if (clicked)
                return false;
            // On the screen as the display shows it: the toolkit counts the box
            // mapped as soon as it asks for it, and a click before the window
            // manager has put it there lands on the list.
            if (!testsupport::WxTestApp::IsShownByTheDisplay(*shown))
                return false;
            const wxRect now = testsupport::GtkScreenRect(shown->GetHandle());
            // Placed: the same place on two ticks in a row.
            const bool settled = now == lastBox && !now.IsEmpty();
            lastBox = now;
            if (!settled)
                return false;
            box = now;
            wxRect both = box;
            both.Union(list->GetScreenRect());
            testsupport::WxTestApp::SaveImage(testsupport::WxTestApp::GrabScreen(both),
                                              managerBusy ? "UsageList-refusal-in-front-manager-busy"
                                                          : "UsageList-refusal-in-front");
            GtkWidget* ok =
                gtk_dialog_get_widget_for_response(GTK_DIALOG(shown->GetHandle()), GTK_RESPONSE_OK);
            ClickAt(Middle(testsupport::GtkScreenRect(ok)));
            clicked = true;
            return false;
        });
        keyboard_.Tap('1');
        keyboard_.Tap('2');
        keyboard_.TapKey(testsupport::XKeyboard::kReturn);
        ASSERT_TRUE(PumpUntil([&] { return answer.Done(); }, 60000ms));
        EXPECT_FALSE(forced)
            << "the click on OK did not reach the box: it lay behind the list, or never came up";
        ASSERT_EQ(hook_->messages.size(), 1u);
        EXPECT_EQ(platform::GbkToWx(hook_->messages[0]), wxString::FromUTF8("元件输入有误。"));
        hook_->messagesShow = false;
        list->Hide();
    }
}

// The usage list chooses one device at a time: a click, a click with Shift
// or Ctrl, a drag and the arrow keys each leave one whole row chosen (Shift
// with an arrow moves it as the arrow alone does), and no frame marks the
// grid's cursor inside it.
TEST_F(ModelessDialogsGui, TheUsageListChoosesOneWholeRowAndDrawsNoFrameAroundTheCursor)
{
    auto* list = dynamic_cast<CResUsedListDlg*>(Open(cmd::kResUsedList));
    ASSERT_NE(list, nullptr);
    wxGrid* grid = list->Grid();
    ClickAt(Middle(list->DeviceEdit()->GetScreenRect()));
    ASSERT_TRUE(PumpUntil([list] { return wxWindow::FindFocus() == list->DeviceEdit(); }));
    for (char c : std::string("d100"))
        keyboard_.Tap(c);
    keyboard_.TapKey(testsupport::XKeyboard::kReturn);
    ASSERT_TRUE(PumpUntil([list] { return list->List().Row() == 101; }));
    Pump(200ms);

    // The rows chosen, as the grid holds them: whole rows, in blocks.
    const auto chosen = [grid] {
        std::vector<int> rows;
        for (const wxGridBlockCoords& block : grid->GetSelectedRowBlocks()) {
            for (int row = block.GetTopRow(); row <= block.GetBottomRow(); ++row)
                rows.push_back(row);
        }
        return rows;
    };
    // The screen rectangle of a cell of column 1 ("输入节点", empty).
    const auto cellRect = [grid](int row) {
        wxRect r = grid->CellToRect(row, 1);
        r.SetPosition(grid->GetGridWindow()->ClientToScreen(grid->CalcScrolledPosition(r.GetPosition())));
        return r;
    };
    // The device of row 95 chosen with a plain click; the steps go on from it.
    ClickAt(Middle(cellRect(95)));
    ASSERT_TRUE(PumpUntil([grid] { return grid->GetGridCursorRow() == 95; }));

    // A click on the row's cell with a key held, as a user chooses rows.
    const auto clickHolding = [&](unsigned long key, int row) {
        keyboard_.Press(key);
        ClickAt(Middle(cellRect(row)));
        Pump(100ms);
        keyboard_.Release(key);
    };
    constexpr unsigned long kDown = 0xFF54;
    struct Step {
        const char* name;
        std::function<void()> act;
        int row;
    };
    const Step steps[] = {
        {"shift_click", [&] { clickHolding(testsupport::XKeyboard::kShiftL, 102); }, 102},
        {"ctrl_click", [&] { clickHolding(testsupport::XKeyboard::kControlL, 97); }, 97},
        {"drag",
         [&] {
             wxUIActionSimulator mouse;
             mouse.MouseMove(Middle(cellRect(93)));
             Pump(50ms);
             mouse.MouseDown();
             for (int row = 94; row <= 99; ++row) {
                 Pump(50ms);
                 mouse.MouseMove(Middle(cellRect(row)));
             }
             Pump(200ms);
             EXPECT_EQ(chosen(), std::vector<int>{99}) << "while the button is held";
             mouse.MouseUp();
         },
         99},
        {"shift_down",
         [&] {
             keyboard_.Press(testsupport::XKeyboard::kShiftL);
             keyboard_.TapKey(kDown);
             keyboard_.TapKey(kDown);
             keyboard_.Release(testsupport::XKeyboard::kShiftL);
         },
         101},
        {"down", [&] { keyboard_.TapKey(kDown); }, 102},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        Pump(300ms);
        EXPECT_EQ(chosen(), std::vector<int>{step.row});
        EXPECT_EQ(grid->GetGridCursorRow(), step.row);
    }

    // The chosen cell as the grid shows it: one colour inside its lines.
    const int row = grid->GetGridCursorRow();
    ClickAt(Middle(cellRect(row)));
    Pump(300ms);
    const wxImage shown = testsupport::WxTestApp::Grab(*grid->GetGridWindow());
    testsupport::WxTestApp::Screenshot(*list, "UsageList-one-row-chosen");
    wxRect cell = grid->CellToRect(row, 1);
    cell.SetPosition(grid->CalcScrolledPosition(cell.GetPosition()));
    const int cx = cell.x + cell.width / 2;
    const int cy = cell.y + cell.height / 2;
    int framed = 0;
    // The grid lines are the cell's last column and row of pixels.
    for (int y = cell.y; y + 1 < cell.GetBottom() + 1; ++y) {
        for (int x = cell.x; x + 1 < cell.GetRight() + 1; ++x) {
            if (shown.GetRed(x, y) != shown.GetRed(cx, cy) ||
                shown.GetGreen(x, y) != shown.GetGreen(cx, cy) ||
                shown.GetBlue(x, y) != shown.GetBlue(cx, cy))
                ++framed;
        }
    }
    EXPECT_EQ(framed, 0) << "pixels of a frame inside the chosen cell";
    list->Hide();
}

// Ctrl+F on the program view while the modeless dialog is up: the find
// dialog comes in front of it and its "取消" takes a click.
TEST_F(ModelessDialogsGui, TheDeviceFindOpenedBesideAModelessDialogComesInFront)
{
    // The window manager shows the find dialog at once, and late, as a
    // machine busy elsewhere does.
    const struct {
        int command;
        bool managerBusy;
    } cases[] = {{cmd::kResUsedList, false}, {cmd::kProgramCheck, false}, {cmd::kResUsedList, true}};
    for (const auto& c : cases) {
        const int command = c.command;
        SCOPED_TRACE(std::to_string(command) + (c.managerBusy ? ", window manager busy" : ""));
        wxDialog* modeless = Open(command);
        ASSERT_NE(modeless, nullptr);
        // The main window gets the keyboard from a click on its program
        // view, beside the dialog.
        auto* view = guitest::FindViewWindow<CLadixView>(*Frame());
        ASSERT_NE(view, nullptr);
        const wxRect covered = modeless->GetScreenRect();
        const wxRect viewRect = view->GetScreenRect();
        ClickAt({viewRect.x + 40, std::max(viewRect.y + 40, covered.GetBottom() + 20)});
        ASSERT_TRUE(PumpUntil([] { return Frame()->IsActive(); }));
        bool closedByClick = false;
        bool ended = false;
        bool up = false;
        LateManager late(c.managerBusy, [&] { return up; });
        ASSERT_EQ(late.Held(), c.managerBusy);
        hook_->whileShown = [&](wxDialog* dialog) {
            up = true;
            EXPECT_NE(dynamic_cast<COpFindDlg*>(dialog), nullptr);
            // On the screen as the display shows it, and still: wx counts the
            // dialog shown as soon as it has asked for it, and a click before
            // the window manager has put it there lands beside it.
            EXPECT_TRUE(testsupport::WxTestApp::WaitUntilPlaced(*dialog)) << "the find dialog never came up";
            testsupport::WxTestApp::DispatchDisplayEvents();
            Pump(300ms);
            // What the user sees there, the dialog not raised for the picture.
            wxRect both = dialog->GetScreenRect();
            both.Union(covered);
            testsupport::WxTestApp::SaveImage(testsupport::WxTestApp::GrabScreen(both),
                                              std::string(command == cmd::kResUsedList
                                                              ? "DeviceFind-over-UsageList"
                                                              : "DeviceFind-over-ProgramCheck") +
                                                  (c.managerBusy ? "-manager-busy" : ""));
            ClickAt(Middle(dialog->FindWindow(wxID_CANCEL)->GetScreenRect()));
            closedByClick = PumpUntil([dialog] { return !dialog->IsModal(); });
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
            ended = true;
        };
        keyboard_.Press(testsupport::XKeyboard::kControlL);
        keyboard_.Tap('f');
        keyboard_.Release(testsupport::XKeyboard::kControlL);
        ASSERT_TRUE(PumpUntil([&] { return ended; }, 90000ms));
        hook_->whileShown = {};
        EXPECT_TRUE(closedByClick) << "the click on 取消 did not reach the find dialog: it lay behind";
        modeless->Hide();
        Pump(100ms);
    }
}

// A click on "执行" greys the button while the check runs; afterwards the
// keys still work the dialog: a typed key changes nothing and Escape closes
// it, after a first run and after a run again.
TEST_F(ModelessDialogsGui, EscapeClosesTheProgramCheckAfterItsRun)
{
    for (int runs : {1, 2}) {
        SCOPED_TRACE(runs);
        auto* check = dynamic_cast<CProCheckDlg*>(Open(cmd::kProgramCheck));
        ASSERT_NE(check, nullptr);
        wxWindow* execute = check->FindWindow(wxID_OK);
        ASSERT_NE(execute, nullptr);
        for (int run = 0; run < runs; ++run) {
            ClickAt(Middle(execute->GetScreenRect()));
            ASSERT_TRUE(PumpUntil([check] { return check->List().HasRun(); }));
            Pump(100ms);
        }
        const int rows = check->Grid()->GetNumberRows();
        keyboard_.Tap('q');
        Pump(100ms);
        EXPECT_TRUE(check->IsShown()) << "a typed key closed the dialog";
        EXPECT_EQ(check->Grid()->GetNumberRows(), rows) << "a typed key changed the results";
        keyboard_.TapKey(testsupport::XKeyboard::kEscape);
        EXPECT_TRUE(PumpUntil([check] { return !check->IsShown(); })) << "Escape went nowhere";
        check->Hide();
        Pump(100ms);
    }
}

} // namespace
} // namespace workbench::gui

// What a user chooses in every list of Vyra, with real clicks and keys under
// a window manager: a click, a click with Shift or with Ctrl, a drag, Down
// and Shift with Down, each from a row a plain click chose. A list of one
// row at a time keeps one row; the element list adds and spans rows with
// Ctrl and Shift; in the state-text and alarm lists the current cell is the
// choice. Down chooses the row below, as a click on it would, also when the
// keyboard came in with Tab or Shift+Tab, and the first Down into a list
// with no row chosen chooses the row it frames; except in the
// lists beside the canvas (screens, elements, state texts), where the arrow
// keys move the selected elements and the list keeps its rows. Each window is
// saved as a screenshot.

#include "screeneditor/AlarmSettingsRecord.h"
#include "screeneditor/ElementRecord.h"
#include "screeneditor/RecordListFile.h"
#include "screeneditor/StyleChooser.h"
#include "screeneditor/gui/AlarmSetDlg.h"
#include "screeneditor/gui/CEditListCtrl.h"
#include "screeneditor/gui/DeviceManageDlg.h"
#include "screeneditor/gui/DeviceParaDlg.h"
#include "screeneditor/gui/DisplayManageDlg.h"
#include "screeneditor/gui/DisplayParaDlg.h"
#include "screeneditor/gui/DownloadDlg.h"
#include "screeneditor/gui/ElementToolboxDlg.h"
#include "screeneditor/gui/PropertyPanelControls.h"
#include "screeneditor/gui/SelectStyleDlg.h"
#include "screeneditor/gui/StyleListCtrl.h"
#include "screeneditor/gui/SysLibSetDlg.h"
#include "screeneditor/gui/SysManageDlg.h"
#include "screeneditor/gui/tests/PropertyPanelGuiHarness.h"
#include "screeneditor/gui/tests/VyraGuiHarness.h"
#include "screeneditor/tests/SlmBuilder.h"
#include "testsupport/wx/XKeyboard.h"

#include "platform/ProfileFile.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/radiobut.h>
#include <wx/renderer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace vyra::gui::guitest {
namespace {

using Rows = std::vector<int>;
using testsupport::WxTestApp;

// Rows of each list the fixture fills: every row the walk reaches is one.
constexpr int kEntries = 6;

wxPoint Middle(const wxRect& r)
{
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// How a list lets the user choose.
enum class Choice {
    kOneRow,      // one whole row at a time
    kSeveralRows, // whole rows; Ctrl adds one, Shift spans
};

struct ListCase {
    const char* name;
    Choice choice;
    // The arrow keys move the selected elements: the list keeps its rows.
    bool keysMoveElements;
    // The row each step starts from and the row a second click goes to,
    // both in view.
    int from;
    int to;
    // Opens the list's window through its command and runs the walk on the
    // list while it is shown, then closes the window.
    std::function<void(const std::function<void(CSortListCtrl&)>&)> open;
};

class ListSelectionGui : public ManagedVyraGuiTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
        MakeProgramFolder();
        // Six devices and six display models in the managers, six internal
        // libraries, the library dialog's list in use.
        for (const char* library : {"device.lib", "screen.lib"}) {
            std::vector<std::string> records;
            ASSERT_EQ(RecordListFile::Read(Dir() + library, records), RecordListFile::Result::kOk);
            ASSERT_FALSE(records.empty());
            RecordListFile::Write(Dir() + library, std::vector<std::string>(kEntries, records.front()));
        }
        testing::SlmBuilder slm;
        slm.Count(kEntries);
        for (int i = 0; i < kEntries; ++i)
            slm.Library(i + 1, "Library " + std::to_string(i), 1).Group(1, 8, 16, {{0, "A"}});
        folder_->Write("Vyra.slm", slm.bytes);
        platform::ProfileWriteString(Dir() + "Vyra.INI", "SYSLIB", "USED", "1");
        StartVyra({});
        Pump(200ms);
        NewProject();
        // Six screens, the first showing six texts, and an alarm list of
        // five texts and its empty row.
        for (int i = 1; i < kEntries; ++i)
            Command(cmd::kNewScreen);
        SwitchToFirstScreen();
        AlarmSettingsRecord alarms;
        alarms.variablePosition = 2; // M
        alarms.startAddress = 100;
        for (int i = 0; i + 1 < kEntries; ++i)
            alarms.texts.push_back("ALARM " + std::to_string(i));
        Store().SetAlarmSettings(alarms.Encode());
        Doc().SetLimitedRights(0);
    }
    void SetUp() override
    {
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
        hook_->messages.clear();
        hook_->answers.clear();
    }
    void TearDown() override { hook_->whileShown = nullptr; }

    static void SwitchToFirstScreen()
    {
        ListRowSelect(*Frame()->View().ScreenList(), 0);
        ASSERT_TRUE(PumpUntil([] { return Store().CurrentScreen() == 1; }));
        std::vector<std::string> texts;
        for (int i = 0; i < kEntries; ++i)
            texts.push_back(Text(0, 12 * i, "T" + std::to_string(i)));
        Show(texts);
    }
    static void ListRowSelect(CSortListCtrl& list, long row)
    {
        list.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }

    // Runs the walk inside the dialog of type D the command opens; other
    // dialogs on the way are answered by `before`, which may press a button
    // that opens D.
    template <class D>
    static void InDialog(const std::function<void()>& command, const std::function<void(D&)>& walk,
                         const std::function<void(wxDialog&)>& before = {})
    {
        bool ran = false;
        hook_->whileShown = [&](wxDialog& dialog) {
            if (auto* d = dynamic_cast<D*>(&dialog)) {
                if (WxTestApp::WaitUntilPlaced(*d))
                    walk(*d);
                else
                    ADD_FAILURE() << "the dialog never stood still";
                ran = true;
                if (d->IsModal())
                    d->EndModal(wxID_CANCEL);
            } else if (before) {
                before(dialog);
            } else {
                ADD_FAILURE() << "an unexpected dialog";
                dialog.EndModal(wxID_CANCEL);
            }
        };
        command();
        EXPECT_TRUE(PumpUntil([&] { return ran; })) << "the list's dialog did not open";
        hook_->whileShown = nullptr;
        Pump(100ms);
    }

    // The row's first cell on the screen.
    static wxRect RowOnScreen(CSortListCtrl& list, int row)
    {
        wxRect cell;
        EXPECT_TRUE(list.GetCellRect(row, 0, cell)) << "no row " << row;
        return wxRect(list.ClientToScreen(cell.GetTopLeft()), cell.GetSize());
    }
    // The rows the list shows chosen: a report list's selected rows, an
    // editable list's current cell.
    static Rows Chosen(CSortListCtrl& list)
    {
        if (auto* edit = dynamic_cast<CEditListCtrl*>(&list)) {
            if (edit->State().Selected() && edit->GetCurrentRow() >= 0)
                return {edit->GetCurrentRow()};
            return {};
        }
        Rows rows;
        for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
             row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            rows.push_back(static_cast<int>(row));
        return rows;
    }
    static bool HasKeyboard(CSortListCtrl& list) { return testsupport::KeyboardOn(list); }

    void ClickRow(CSortListCtrl& list, int row, unsigned long held = 0)
    {
        // In the first column, a little in: an editable list opens no
        // editor there. Past a row's check box, which a click would tick.
        const wxRect cell = RowOnScreen(list, row);
        const int box = list.HasCheckBoxes() ? wxRendererNative::Get().GetCheckBoxSize(&list).x + 10 : 0;
        testsupport::ClickHolding(wxPoint(cell.x + 8 + box, cell.y + cell.height / 2), keyboard_, held);
    }
    static void Drag(CSortListCtrl& list, int first, int last)
    {
        std::vector<wxPoint> points;
        for (int row = first; row <= last; ++row)
            points.push_back(Middle(RowOnScreen(list, row)));
        testsupport::DragThrough(points);
    }
    void TapDown(bool shift)
    {
        testsupport::TapHolding(keyboard_, shift ? testsupport::XKeyboard::kShiftL : 0,
                                testsupport::XKeyboard::kDown);
    }
    static void Settle()
    {
        WxTestApp::DispatchDisplayEvents();
        Pump(150ms);
    }
    // The places of the current screen's elements, in dots.
    static std::vector<int> ElementRows()
    {
        std::vector<int> ys;
        for (int i = 1; i <= Store().ElementCount(); ++i) {
            ElementHead head;
            head.Decode(Store().Element(i));
            ys.push_back(head.y);
        }
        return ys;
    }

    void Walk(const ListCase& c, CSortListCtrl& list)
    {
        ASSERT_GT(list.GetItemCount(), c.to) << "too few rows to walk";
        if (!c.keysMoveElements) {
            ASSERT_NO_FATAL_FAILURE(FirstKeyFromTab(list));
        }
        const auto start = [&] {
            // Past the time in which a second click on the row would make a
            // double click, which opens what the row stands for.
            Pump(500ms);
            ClickRow(list, c.from);
            ASSERT_TRUE(PumpUntil([&] { return HasKeyboard(list) && Chosen(list) == Rows{c.from}; }))
                << "a click did not choose the row and give the list the keyboard";
            Settle();
        };
        Rows span;
        for (int row = c.from; row <= c.to; ++row)
            span.push_back(row);
        const Rows below = c.keysMoveElements ? Rows{c.from} : Rows{c.from + 1};
        struct Step {
            const char* name;
            std::function<void()> act;
            Rows one;
            Rows several;
        };
        const Step steps[] = {
            {"click", [] {}, {c.from}, {c.from}},
            {"shift_click", [&] { ClickRow(list, c.to, testsupport::XKeyboard::kShiftL); }, {c.to}, span},
            {"ctrl_click",
             [&] { ClickRow(list, c.to, testsupport::XKeyboard::kControlL); },
             {c.to},
             {c.from, c.to}},
            // A drag from a row carries the row, as the toolkit's lists do.
            {"drag",
             [&] {
                 Pump(500ms);
                 Drag(list, c.from, c.to);
             },
             {c.from},
             {c.from}},
            {"down", [&] { TapDown(false); }, below, below},
            {"shift_down", [&] { TapDown(true); }, below, below},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            ASSERT_NO_FATAL_FAILURE(start());
            const std::vector<int> placed = ElementRows();
            const bool selected = Store().SelectedCount() > 0;
            step.act();
            Settle();
            EXPECT_EQ(Chosen(list), c.choice == Choice::kOneRow ? step.one : step.several);
            const std::string name = step.name;
            if (c.keysMoveElements && selected && (name == "down" || name == "shift_down")) {
                // The keys moved the selected elements down instead.
                EXPECT_TRUE(PumpUntil([&] { return ElementRows() != placed; })) << "nothing moved";
            }
        }
        if (!c.keysMoveElements) {
            ASSERT_NO_FATAL_FAILURE(KeysAfterTab(c, list));
        }
        Screenshot(*wxGetTopLevelParent(&list), std::string("ListSelection-") + c.name);
    }

    void Tab(bool shift)
    {
        testsupport::TapHolding(keyboard_, shift ? testsupport::XKeyboard::kShiftL : 0,
                                testsupport::XKeyboard::kTab);
    }
    // As the window opens, Tab until the list has the keyboard, then Down:
    // with no row chosen yet (the alarm list: no current cell) it chooses
    // the row the list frames (the first when none is), else the row below
    // the one chosen.
    void FirstKeyFromTab(CSortListCtrl& list)
    {
        for (int tabs = 0; tabs < 16 && !HasKeyboard(list); ++tabs) {
            Tab(false);
            Settle();
        }
        ASSERT_TRUE(HasKeyboard(list)) << "Tab never reached the list";
        const Rows before = Chosen(list);
        const long framed = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
        TapDown(false);
        Settle();
        const Rows want =
            before.empty() ? Rows{static_cast<int>(std::max(framed, 0L))} : Rows{before.front() + 1};
        EXPECT_EQ(Chosen(list), want) << "the first Down after Tab";
    }
    // From a row a click chose, the keyboard leaves the list and comes back
    // with Tab or Shift+Tab; then Down, Up and Shift+Down each choose the
    // row they reach.
    void KeysAfterTab(const ListCase& c, CSortListCtrl& list)
    {
        const std::pair<const char*, bool> entries[] = {{"tab", true}, {"shift_tab", false}};
        struct Key {
            const char* name;
            unsigned long held;
            unsigned long key;
            int row;
        };
        const Key keys[] = {
            {"down", 0, testsupport::XKeyboard::kDown, c.from + 1},
            {"up", 0, testsupport::XKeyboard::kUp, std::max(c.from - 1, 0)},
            {"shift_down", testsupport::XKeyboard::kShiftL, testsupport::XKeyboard::kDown, c.from + 1},
        };
        for (const auto& [entry, byTab] : entries) {
            SCOPED_TRACE(std::string("entered by ") + entry);
            for (const Key& key : keys) {
                SCOPED_TRACE(key.name);
                Pump(500ms);
                ClickRow(list, c.from);
                ASSERT_TRUE(PumpUntil([&] { return HasKeyboard(list) && Chosen(list) == Rows{c.from}; }));
                Settle();
                // Out to the control before (after) it and back.
                Tab(byTab);
                ASSERT_TRUE(PumpUntil([&] { return !HasKeyboard(list); })) << "the keys did not leave";
                Settle();
                Tab(!byTab);
                ASSERT_TRUE(PumpUntil([&] { return HasKeyboard(list); })) << "the keys did not come back";
                Settle();
                testsupport::TapHolding(keyboard_, key.held, key.key);
                Settle();
                EXPECT_EQ(Chosen(list), Rows{key.row});
            }
        }
    }

    testsupport::XKeyboard keyboard_;
};

// Presses the manager's modify button on its first row, for the parameters
// dialog it opens.
void ModifyFirstRow(wxDialog& dialog, CSortListCtrl& list, int modifyId)
{
    list.SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    wxWindow* modify = dialog.FindWindow(modifyId);
    ASSERT_NE(modify, nullptr);
    ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([modify] { return modify->IsEnabled(); }));
    Press(dialog, modifyId);
    if (dialog.IsModal())
        dialog.EndModal(wxID_CANCEL);
}

TEST_F(ListSelectionGui, EachListChoosesWhatItsClicksAndKeysReach)
{
    using Walker = std::function<void(CSortListCtrl&)>;
    // Through "系统管理" with full rights to the manager of devices.
    const auto toDevices = [](wxDialog& dialog) {
        if (auto* manage = dynamic_cast<CSysManageDlg*>(&dialog)) {
            manage->DevicesButton()->SetValue(true);
            manage->PasswordField()->SetValue("qeltrop");
            Press(dialog, CSysManageDlg::kManageId);
        } else {
            ADD_FAILURE() << "an unexpected dialog";
            dialog.EndModal(wxID_CANCEL);
        }
    };
    const ListCase cases[] = {
        {"screen_list", Choice::kOneRow, true, 1, 4,
         [](const Walker& walk) {
             walk(*Frame()->View().ScreenList());
             SwitchToFirstScreen();
         }},
        {"element_list", Choice::kSeveralRows, true, 1, 4,
         [](const Walker& walk) {
             SwitchToFirstScreen();
             walk(*Frame()->View().ElementList());
         }},
        {"state_texts", Choice::kOneRow, true, 0, 1,
         [](const Walker& walk) {
             Show({Dynamic(0, 0, "A0")});
             CSortListCtrl& elements = *Frame()->View().ElementList();
             ListRowSelect(elements, 0);
             ASSERT_TRUE(PumpUntil([] { return Store().CurrentElement() == 1; }));
             CEditListCtrl& states = *Frame()->View().PanelControls().StateList();
             ASSERT_TRUE(PumpUntil([&states] { return states.IsShownOnScreen(); }));
             walk(states);
             SwitchToFirstScreen();
         }},
        {"device_manager", Choice::kOneRow, false, 1, 4,
         [&toDevices](const Walker& walk) {
             InDialog<CDeviceManageDlg>([] { Command(cmd::kSystemManagement); },
                                        [&](CDeviceManageDlg& manager) { walk(*manager.List()); }, toDevices);
         }},
        {"device_variables", Choice::kOneRow, false, 1, 4,
         [&toDevices](const Walker& walk) {
             InDialog<CDeviceParaDlg>([] { Command(cmd::kSystemManagement); },
                                      [&](CDeviceParaDlg& parameters) { walk(*parameters.List()); },
                                      [&toDevices](wxDialog& dialog) {
                                          if (auto* manager = dynamic_cast<CDeviceManageDlg*>(&dialog))
                                              ModifyFirstRow(dialog, *manager->List(),
                                                             CDeviceManageDlg::kModifyId);
                                          else
                                              toDevices(dialog);
                                      });
         }},
        {"display_manager", Choice::kOneRow, false, 1, 4,
         [](const Walker& walk) {
             InDialog<CDisplayManageDlg>([] { Command(cmd::kDisplayManager); },
                                         [&](CDisplayManageDlg& manager) { walk(*manager.List()); });
         }},
        {"display_keys", Choice::kOneRow, false, 1, 4,
         [](const Walker& walk) {
             InDialog<CDisplayParaDlg>([] { Command(cmd::kDisplayManager); },
                                       [&](CDisplayParaDlg& parameters) { walk(*parameters.KeyList()); },
                                       [](wxDialog& dialog) {
                                           auto* manager = dynamic_cast<CDisplayManageDlg*>(&dialog);
                                           ASSERT_NE(manager, nullptr);
                                           ModifyFirstRow(dialog, *manager->List(),
                                                          CDisplayManageDlg::kModifyId);
                                       });
         }},
        {"alarm_texts", Choice::kOneRow, false, 1, 4,
         [](const Walker& walk) {
             InDialog<CAlarmSetDlg>([] { Command(cmd::kAlarmList); },
                                    [&](CAlarmSetDlg& alarms) { walk(*alarms.List()); });
         }},
        {"toolbox_styles", Choice::kOneRow, false, 1, 4,
         [](const Walker& walk) {
             InDialog<CElementToolboxDlg>(
                 [] { Command(cmd::kElementToolbox); },
                 [&](CElementToolboxDlg& box) {
                     // The function-key styles, six in the seed library.
                     testsupport::Click(*box.KindButton(1));
                     ASSERT_TRUE(PumpUntil([&box] { return box.List()->GetItemCount() == kEntries; }));
                     walk(*box.List());
                 });
         }},
        {"style_choice", Choice::kOneRow, false, 1, 4,
         [](const Walker& walk) {
             InDialog<CSelectStyleDlg>([] { Frame()->Styles().ChooseStyle(StyleKind::kFunctionKey); },
                                       [&](CSelectStyleDlg& choice) { walk(*choice.List()); });
         }},
        {"internal_libraries", Choice::kOneRow, false, 1, 4,
         [](const Walker& walk) {
             InDialog<CSysLibSetDlg>([] { Command(cmd::kDownload); },
                                     [&](CSysLibSetDlg& libraries) { walk(*libraries.LibraryList()); },
                                     [](wxDialog& dialog) {
                                         // The compile and download dialog's button opens it.
                                         if (dynamic_cast<CDownloadDlg*>(&dialog) == nullptr) {
                                             ADD_FAILURE() << "an unexpected dialog";
                                             dialog.EndModal(wxID_CANCEL);
                                             return;
                                         }
                                         Press(dialog, CDownloadDlg::kLibraryButton);
                                         if (dialog.IsModal())
                                             Press(dialog, wxID_CANCEL);
                                     });
         }},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.open([&](CSortListCtrl& list) { Walk(c, list); });
    }
}

} // namespace
} // namespace vyra::gui::guitest

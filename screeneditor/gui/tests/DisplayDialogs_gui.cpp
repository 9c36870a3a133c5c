// The display manager with its parameters and key dialogs, and the alarm
// list, opened from their commands in the real main window and worked
// through their controls.

#include "screeneditor/AlarmSettingsRecord.h"
#include "screeneditor/DisplayRecord.h"
#include "screeneditor/DisplayTexts.h"
#include "screeneditor/RecordListFile.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/AlarmSetDlg.h"
#include "screeneditor/gui/CEditListCtrl.h"
#include "screeneditor/gui/DisplayKeyDlg.h"
#include "screeneditor/gui/DisplayManageDlg.h"
#include "screeneditor/gui/DisplayParaDlg.h"
#include "screeneditor/gui/ListRowSelection.h"
#include "screeneditor/gui/tests/VyraGuiHarness.h"
#include "screeneditor/tests/QueuedStyleChooser.h"
#include "screeneditor/tests/UnwritableFolder.h"
#include "testsupport/wx/XMouseButtons.h"
#include "testsupport/wx/XWheel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vyra::gui::guitest {
namespace {

namespace t = texts::display;

class DisplayDialogs : public VyraGuiTest {
protected:
    void SetUp() override
    {
        auto styles = std::make_unique<testing::QueuedStyleChooser>();
        styles_ = styles.get();
        Frame()->SetStyleChooser(std::move(styles));
        hook_->messages.clear();
        hook_->answers.clear();
        listBefore_ = ReadFile(Dir() + "screen.lib");
    }
    void TearDown() override
    {
        hook_->whileShown = nullptr;
        // Each test starts from the program's own list.
        std::ofstream(Dir() + "screen.lib", std::ios::binary | std::ios::trunc) << listBefore_;
    }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static std::vector<std::string> Models()
    {
        std::vector<std::string> records;
        EXPECT_EQ(RecordListFile::Read(Dir() + "screen.lib", records), RecordListFile::Result::kOk);
        return records;
    }
    static void Type(wxTextCtrl* field, const std::string& gbk) { field->SetValue(platform::GbkToWx(gbk)); }
    static void SelectRow(wxListCtrl& list, long row)
    {
        list.SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        Pump(250ms); // the dialogs follow the selection on their 100 ms timer
    }
    // Picks an entry of a drop-down list as the user does.
    static void Choose(wxChoice& list, int position)
    {
        list.SetSelection(position);
        wxCommandEvent event(wxEVT_CHOICE, list.GetId());
        event.SetEventObject(&list);
        event.SetInt(position);
        list.GetEventHandler()->ProcessEvent(event);
    }
    // Rests the pointer on a row.
    static void PointAtRow(CSortListCtrl& list, long row)
    {
        wxRect cell;
        ASSERT_TRUE(list.GetCellRect(row, 1, cell));
        wxUIActionSimulator().MouseMove(
            list.ClientToScreen(cell.GetPosition() + wxPoint(8, cell.height / 2)));
        Pump(50ms);
    }
    // A double click on a row, as the mouse gives it.
    static void DoubleClickRow(CSortListCtrl& list, long row)
    {
        PointAtRow(list, row);
        testsupport::XMouseButtons().DoubleClick();
        Pump(300ms);
    }

    testing::QueuedStyleChooser* styles_ = nullptr;
    std::string listBefore_;
};

TEST_F(DisplayDialogs, NewModelWithAKeyAndItsStyle)
{
    Doc().SetLimitedRights(0);
    const std::size_t modelsBefore = Models().size();
    styles_->answers = {"H0001", "H0002", "H0004"};
    std::vector<std::string> shots;
    int managerVisits = 0;
    hook_->whileShown = [&](wxDialog& dialog) {
        if (auto* manager = dynamic_cast<CDisplayManageDlg*>(&dialog)) {
            ++managerVisits;
            EXPECT_EQ(manager->List()->GetItemCount(), static_cast<int>(modelsBefore));
            EXPECT_TRUE(manager->AddButton()->IsEnabled());
            EXPECT_FALSE(manager->ModifyButton()->IsEnabled());
            shots.push_back(Screenshot(dialog, "vyra-display-manager"));
            Press(dialog, CDisplayManageDlg::kAddId);
            ASSERT_EQ(manager->List()->GetItemCount(), static_cast<int>(modelsBefore) + 1);
            EXPECT_EQ(manager->List()->CellText(static_cast<long>(modelsBefore), 1), " LCD9");
            EXPECT_TRUE(manager->DeleteButton()->IsEnabled());
            Press(dialog, wxID_CANCEL);
        } else if (auto* para = dynamic_cast<CDisplayParaDlg*>(&dialog)) {
            EXPECT_EQ(para->KeyList()->GetItemCount(), 2);
            Press(dialog, wxID_OK);
            EXPECT_EQ(hook_->messages.back(), t::kModelNameEmpty);
            Type(para->Field(CDisplayParaDlg::kNameId), "LCD9");
            Type(para->Field(CDisplayParaDlg::kWidthId), "300");
            EXPECT_EQ(para->Field(CDisplayParaDlg::kWidthId)->GetValue(), "256") << "kept in range";
            Type(para->Field(CDisplayParaDlg::kHeightId), "64");
            Type(para->Field(CDisplayParaDlg::kSpacingId), "4");
            Type(para->Field(CDisplayParaDlg::kStartId), "4000");
            Type(para->Field(CDisplayParaDlg::kEndId), "7fffe");
            EXPECT_EQ(para->Field(CDisplayParaDlg::kEndId)->GetValue(), "7fff");
            Choose(*para->RatioList(), 1);
            Press(dialog, CDisplayParaDlg::kAddKeyId);
            ASSERT_EQ(para->KeyList()->GetItemCount(), 3);
            EXPECT_EQ(para->KeyList()->CellText(2, 1), " F9");
            Press(dialog, wxID_OK);
            EXPECT_EQ(hook_->messages.back(), t::kKeyNeedsStyle);
            for (long row = 0; row < 3; ++row)
                DoubleClickRow(*para->KeyList(), row);
            EXPECT_EQ(para->KeyList()->CellText(2, 2), " H0004");
            shots.push_back(Screenshot(dialog, "vyra-display-parameters"));
            Press(dialog, wxID_OK);
        } else if (auto* key = dynamic_cast<CDisplayKeyDlg*>(&dialog)) {
            EXPECT_TRUE(key->SystemKeyBox()->IsEnabled());
            Press(dialog, wxID_OK);
            EXPECT_EQ(hook_->messages.back(), t::kKeyNameEmpty);
            Type(key->NameField(), "F9");
            shots.push_back(Screenshot(dialog, "vyra-display-key"));
            Press(dialog, wxID_OK);
        } else {
            ADD_FAILURE() << "unexpected dialog";
            Press(dialog, wxID_CANCEL);
        }
    };
    Command(cmd::kDisplayManager);
    ASSERT_TRUE(PumpUntil([&] { return shots.size() == 3; }));
    EXPECT_EQ(managerVisits, 1);
    EXPECT_EQ(styles_->asked, std::vector<StyleKind>(3, StyleKind::kFunctionKey));
    EXPECT_EQ(hook_->messages.back(), t::kRestartToApply);
    for (const auto& shot : shots)
        EXPECT_FALSE(shot.empty());

    const auto models = Models();
    ASSERT_EQ(models.size(), modelsBefore + 1);
    DisplayRecord added;
    ASSERT_TRUE(added.Decode(models.back()));
    EXPECT_EQ(added.name, "LCD9");
    EXPECT_EQ(added.ratioIndex, 1);
    EXPECT_EQ(added.width, 256);
    EXPECT_EQ(added.downloadStart, 0x4000);
    EXPECT_EQ(added.downloadEnd, 0x7fff);
    ASSERT_EQ(added.keys.size(), 3u);
    EXPECT_EQ(added.keys[2].Encode(), "1000402F9");
    EXPECT_EQ(added.keys[0].style, 1);
}

// A click on a button that greys the button itself leaves the keys working:
// Escape, pressed where the keyboard is, leaves the display parameters after
// a key's delete and the manager after a model's.
TEST_F(DisplayDialogs, EscapeStillLeavesOnceTheButtonClickedIsGreyed)
{
    Doc().SetLimitedRights(0);
    const std::size_t modelsBefore = Models().size();
    ASSERT_GT(modelsBefore, 1u);
    int paraDialogs = 0;
    bool managerLeft = false;
    bool paraLeft = false;
    hook_->whileShown = [&](wxDialog& dialog) {
        if (auto* manager = dynamic_cast<CDisplayManageDlg*>(&dialog)) {
            SelectRow(*manager->List(), 0);
            Click(*manager->ModifyButton());
            EXPECT_TRUE(PumpUntil([&] { return paraDialogs == 1; }));
            const int rows = manager->List()->GetItemCount();
            SelectRow(*manager->List(), rows - 1);
            Click(*manager->DeleteButton());
            ASSERT_TRUE(PumpUntil([&] { return manager->List()->GetItemCount() == rows - 1; }));
            EXPECT_FALSE(manager->DeleteButton()->IsEnabled());
            PressKey(WXK_ESCAPE);
            managerLeft = PumpUntil([&] { return !dialog.IsModal(); });
            if (!managerLeft)
                Press(dialog, wxID_CANCEL);
        } else if (auto* para = dynamic_cast<CDisplayParaDlg*>(&dialog)) {
            ++paraDialogs;
            const int keys = para->KeyList()->GetItemCount();
            SelectRow(*para->KeyList(), 2);
            wxWindow* deleteKey = para->FindWindow(CDisplayParaDlg::kDeleteKeyId);
            ASSERT_TRUE(deleteKey->IsEnabled());
            hook_->answers.push_back(wxID_YES);
            Click(*deleteKey);
            ASSERT_TRUE(PumpUntil([&] { return para->KeyList()->GetItemCount() == keys - 1; }));
            EXPECT_FALSE(deleteKey->IsEnabled());
            PressKey(WXK_ESCAPE);
            paraLeft = PumpUntil([&] { return !dialog.IsModal(); });
            if (!paraLeft)
                Press(dialog, wxID_CANCEL);
        }
    };
    Command(cmd::kDisplayManager);
    EXPECT_TRUE(paraLeft) << "Escape went nowhere after the key's delete";
    EXPECT_TRUE(managerLeft) << "Escape went nowhere after the model's delete";
    EXPECT_EQ(Models().size(), modelsBefore - 1);
}

// Enter on a row of the key list presses 确定 as anywhere else in the
// dialog; the style chooser stays for the double click.
TEST_F(DisplayDialogs, EnterOnAKeyRowConfirms)
{
    Doc().SetLimitedRights(0);
    styles_->answers = {"H0009"};
    bool ended = false;
    int returned = 0;
    hook_->whileShown = [&](wxDialog& dialog) {
        if (auto* manager = dynamic_cast<CDisplayManageDlg*>(&dialog)) {
            SelectRow(*manager->List(), 0);
            Press(dialog, CDisplayManageDlg::kModifyId);
            Press(dialog, wxID_CANCEL);
        } else if (auto* para = dynamic_cast<CDisplayParaDlg*>(&dialog)) {
            CSortListCtrl& keys = *para->KeyList();
            PointAtRow(keys, 2);
            wxUIActionSimulator().MouseClick();
            ASSERT_TRUE(PumpUntil([&] { return ListRowSelection::Selected(keys) == 2; }));
            PressKey(WXK_RETURN);
            ended = PumpUntil([&] { return !dialog.IsModal(); });
            returned = dialog.GetReturnCode();
            if (!ended)
                Press(dialog, wxID_CANCEL);
        }
    };
    Command(cmd::kDisplayManager);
    EXPECT_TRUE(ended);
    EXPECT_EQ(returned, wxID_OK);
    EXPECT_TRUE(styles_->asked.empty()) << "the style chooser opened";
}

TEST_F(DisplayDialogs, CancelChangesNothing)
{
    Doc().SetLimitedRights(0);
    const std::string before = ReadFile(Dir() + "screen.lib");
    hook_->whileShown = [&](wxDialog& dialog) {
        if (auto* manager = dynamic_cast<CDisplayManageDlg*>(&dialog)) {
            Press(dialog, CDisplayManageDlg::kAddId);
            SelectRow(*manager->List(), 0);
            ASSERT_TRUE(manager->ModifyButton()->IsEnabled());
            Press(dialog, CDisplayManageDlg::kModifyId);
            EXPECT_FALSE(manager->Manager().Changed()) << "Cancel, then OK without a change";
            Press(dialog, wxID_CANCEL);
        } else if (auto* para = dynamic_cast<CDisplayParaDlg*>(&dialog)) {
            if (para->Parameters().Name().empty()) {
                Type(para->Field(CDisplayParaDlg::kNameId), "GONE");
                Press(dialog, wxID_CANCEL);
            } else {
                Press(dialog, wxID_OK);
            }
        }
    };
    Command(cmd::kDisplayManager);
    EXPECT_TRUE(hook_->messages.empty()) << "no restart message without a change";
    EXPECT_EQ(ReadFile(Dir() + "screen.lib"), before);
}

TEST_F(DisplayDialogs, LimitedRightsOnlyTouchKeys)
{
    Doc().SetLimitedRights(1);
    const std::string before = ReadFile(Dir() + "screen.lib");
    std::string shot;
    hook_->whileShown = [&](wxDialog& dialog) {
        if (auto* manager = dynamic_cast<CDisplayManageDlg*>(&dialog)) {
            EXPECT_FALSE(manager->AddButton()->IsEnabled());
            SelectRow(*manager->List(), 0);
            EXPECT_TRUE(manager->ModifyButton()->IsEnabled());
            EXPECT_FALSE(manager->DeleteButton()->IsEnabled());
            Press(dialog, CDisplayManageDlg::kModifyId);
            Press(dialog, wxID_CANCEL);
        } else if (auto* para = dynamic_cast<CDisplayParaDlg*>(&dialog)) {
            EXPECT_FALSE(para->Field(CDisplayParaDlg::kNameId)->IsEnabled());
            EXPECT_FALSE(para->RatioList()->IsEnabled());
            EXPECT_TRUE(para->KeyList()->IsEnabled());
            SelectRow(*para->KeyList(), 0);
            EXPECT_FALSE(para->FindWindow(CDisplayParaDlg::kDeleteKeyId)->IsEnabled()) << "a system key";
            SelectRow(*para->KeyList(), 2);
            EXPECT_TRUE(para->FindWindow(CDisplayParaDlg::kDeleteKeyId)->IsEnabled()) << "an ordinary key";
            shot = Screenshot(dialog, "vyra-display-parameters-limited");
            Press(dialog, CDisplayParaDlg::kAddKeyId);
            Press(dialog, wxID_CANCEL);
        } else if (auto* key = dynamic_cast<CDisplayKeyDlg*>(&dialog)) {
            EXPECT_FALSE(key->SystemKeyBox()->IsEnabled());
            Press(dialog, wxID_CANCEL);
        }
    };
    Command(cmd::kDisplayManager);
    EXPECT_FALSE(shot.empty());
    EXPECT_EQ(ReadFile(Dir() + "screen.lib"), before);
}

TEST_F(DisplayDialogs, EveryWayOutLeavesAReadOnlyFolderAfterOneFileError)
{
    Doc().SetLimitedRights(0);
    const std::string before = ReadFile(Dir() + "screen.lib");
    const std::string fileError = std::string(texts::kFileError) + Dir() + "screen.lib";
    for (WayOut way : kWaysOut) {
        SCOPED_TRACE(WayOutName(way));
        hook_->messages.clear();
        bool shown = false;
        hook_->whileShown = [&](wxDialog& dialog) {
            auto* manager = dynamic_cast<CDisplayManageDlg*>(&dialog);
            if (manager == nullptr) {
                Press(dialog, wxID_CANCEL);
                return;
            }
            shown = true;
            SelectRow(*manager->List(), 0);
            Press(dialog, CDisplayManageDlg::kDeleteId);
            const int rows = manager->List()->GetItemCount();
            testing::UnwritableFolder readOnly(folder_->Path());
            LeaveBy(dialog, way);
            EXPECT_TRUE(PumpUntil([&] { return !hook_->messages.empty(); }));
            EXPECT_TRUE(dialog.IsModal()) << "the manager stays once with its table";
            EXPECT_EQ(manager->List()->GetItemCount(), rows);
            LeaveBy(dialog, way);
            EXPECT_TRUE(PumpUntil([&] { return !dialog.IsModal(); }, 3000ms))
                << "the second leave closes, the folder still read-only";
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL); // so that a failure above ends the run
        };
        Command(cmd::kDisplayManager);
        hook_->whileShown = nullptr;
        EXPECT_TRUE(shown);
        EXPECT_EQ(ReadFile(Dir() + "screen.lib"), before) << "the old list byte for byte";
        EXPECT_EQ(hook_->messages, std::vector<std::string>{fileError})
            << "the file error once, and no restart message: nothing was written";
    }
}

TEST_F(DisplayDialogs, AListThatCannotBeReadCanBeLeft)
{
    Doc().SetLimitedRights(0);
    std::filesystem::remove(Dir() + "screen.lib");
    bool shown = false;
    hook_->whileShown = [&](wxDialog& dialog) {
        auto& manager = dynamic_cast<CDisplayManageDlg&>(dialog);
        shown = true;
        EXPECT_EQ(manager.List()->GetItemCount(), 0);
        Press(dialog, wxID_CANCEL);
    };
    Command(cmd::kDisplayManager);
    EXPECT_TRUE(shown);
    EXPECT_EQ(hook_->messages,
              std::vector<std::string>{std::string(texts::kFileError) + Dir() + "screen.lib"})
        << "the file error, and neither the ask for a model nor the restart message";
    EXPECT_FALSE(std::filesystem::exists(Dir() + "screen.lib")) << "nothing written";
}

TEST_F(DisplayDialogs, AlarmListEditedInPlace)
{
    NewProject();
    ASSERT_TRUE(Enabled(cmd::kAlarmList));
    styles_->answers = {"U0002"};
    std::string shot;
    hook_->whileShown = [&](wxDialog& dialog) {
        auto& alarm = dynamic_cast<CAlarmSetDlg&>(dialog);
        // The seed device's bit variables: X (octal), Y, M.
        ASSERT_EQ(alarm.ResourceList()->GetCount(), 3u);
        Choose(*alarm.ResourceList(), 2);
        alarm.StartField()->SetValue("99999999999999999999");
        EXPECT_EQ(alarm.StartField()->GetValue(), "2999") << "the end of M, no wrap";
        alarm.StartField()->SetValue("100");
        CEditListCtrl& list = *alarm.List();
        ASSERT_EQ(list.GetItemCount(), 1) << "just the empty row";
        for (const char* text : {"ALARM A", "ALARM B"}) {
            const long row = list.GetItemCount() - 1;
            wxRect cell;
            ASSERT_TRUE(list.GetCellRect(row, 1, cell));
            wxUIActionSimulator sim;
            sim.MouseMove(list.ClientToScreen(cell.GetPosition() + wxPoint(10, cell.height / 2)));
            Pump(50ms);
            sim.MouseClick();
            Pump(300ms);
            sim.MouseClick();
            ASSERT_TRUE(PumpUntil([&] { return list.Editing(); }, 3000ms));
            list.Editor()->SetValue(text);
            sim.Char(WXK_RETURN);
            ASSERT_TRUE(PumpUntil([&] { return !list.Editing(); }, 3000ms));
            ASSERT_TRUE(PumpUntil([&] { return list.GetItemCount() == row + 2; }, 3000ms));
        }
        EXPECT_EQ(list.CellText(0, 0), "M100");
        EXPECT_EQ(list.CellText(1, 0), "M101");
        EXPECT_EQ(list.CellText(1, 1), "ALARM B");
        // The bitmap button takes the focus from the list on row 1.
        list.SetFocus();
        list.SetCurrentRow(1);
        dialog.FindWindow(CAlarmSetDlg::kAddBitmapId)->SetFocus();
        Pump(50ms);
        Press(dialog, CAlarmSetDlg::kAddBitmapId);
        EXPECT_EQ(list.CellText(1, 1), "ALARM B<i>U0002</i>");
        shot = Screenshot(dialog, "vyra-alarm-settings");
        Press(dialog, wxID_OK);
    };
    ASSERT_TRUE(Doc().WriteProjectTo(Dir() + "saved.vyra"));
    Doc().ForgetProjectPath();
    Command(cmd::kAlarmList);
    EXPECT_FALSE(shot.empty());
    EXPECT_EQ(styles_->asked, std::vector<StyleKind>{StyleKind::kUser});
    EXPECT_TRUE(Doc().Modified());
    AlarmSettingsRecord record;
    ASSERT_TRUE(record.Decode(Store().AlarmSettings()));
    EXPECT_EQ(record.variablePosition, 2);
    EXPECT_EQ(record.startAddress, 100);
    EXPECT_EQ(record.texts, (std::vector<std::string>{"ALARM A", "ALARM B<i>U0002</i>"}));

    // Cancel after a change leaves the record as it was.
    const std::string saved = Store().AlarmSettings();
    hook_->whileShown = [](wxDialog& dialog) {
        auto& alarm = dynamic_cast<CAlarmSetDlg&>(dialog);
        EXPECT_EQ(alarm.List()->GetItemCount(), 3);
        alarm.StartField()->SetValue("7");
        Press(dialog, wxID_CANCEL);
    };
    Command(cmd::kAlarmList);
    EXPECT_EQ(Store().AlarmSettings(), saved);
}

// The window has the keyboard, itself or through the child a list draws its
// rows in.
bool HasKeys(wxWindow& window)
{
    const wxWindow* focus = wxWindow::FindFocus();
    return focus != nullptr && (focus == &window || focus->GetParent() == &window);
}

// The row the list's keyboard is on; -1 none.
long KeyboardRow(wxListCtrl& list)
{
    return list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
}

// Opens the cell editor on a row of the alarm list with two slow clicks, as
// a user does, and waits until it has the keyboard.
void OpenCellEditor(CEditListCtrl& list, long row)
{
    wxRect cell;
    ASSERT_TRUE(list.GetCellRect(row, 1, cell));
    wxUIActionSimulator sim;
    sim.MouseMove(list.ClientToScreen(cell.GetPosition() + wxPoint(20, cell.height / 2)));
    testsupport::WxTestApp::Pump(50ms);
    sim.MouseClick();
    ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return list.GetCurrentRow() == row; }));
    testsupport::WxTestApp::Pump(300ms); // the second click comes as a click of its own
    sim.MouseClick();
    ASSERT_TRUE(testsupport::WxTestApp::PumpUntil(
        [&] { return list.Editing() && wxWindow::FindFocus() == list.Editor(); }));
}

// Types into the open cell editor and waits until the box shows `shown`.
void TypeInCell(CEditListCtrl& list, const char* typed, const std::string& shown)
{
    wxUIActionSimulator().Text(typed);
    EXPECT_TRUE(testsupport::WxTestApp::PumpUntil([&] {
        return list.Editor() != nullptr && platform::WxToGbk(list.Editor()->GetValue()) == shown;
    })) << (list.Editor() != nullptr ? platform::WxToGbk(list.Editor()->GetValue())
                                     : std::string("(closed)"));
}

// Runs `work` in the dialog and cancels it when the work stopped short with
// the dialog still open, so that a failure never leaves a modal loop behind.
std::function<void(wxDialog&)> ThenClosed(std::function<void(wxDialog&)> work)
{
    return [work](wxDialog& dialog) {
        work(dialog);
        if (dialog.IsModal())
            Press(dialog, wxID_CANCEL);
    };
}

TEST_F(DisplayDialogs, AlarmListKeysEndTheEditWhereItIsAndLeaveTheKeyboardOnTheList)
{
    // Two texts typed and ended with Return, the second typed over and
    // abandoned with Escape; a second Escape, with no edit open, cancels the
    // dialog.
    NewProject();
    bool stillOpen = false;
    bool cancelled = false;
    hook_->whileShown = ThenClosed([&](wxDialog& dialog) {
        auto& alarm = dynamic_cast<CAlarmSetDlg&>(dialog);
        CEditListCtrl& list = *alarm.List();
        wxUIActionSimulator sim;
        for (const char* text : {"HOT", "LOW"}) {
            SCOPED_TRACE(text);
            const long row = list.GetItemCount() - 1;
            OpenCellEditor(list, row);
            TypeInCell(list, text, text);
            sim.Char(WXK_RETURN);
            ASSERT_TRUE(PumpUntil([&] { return !list.Editing() && list.GetItemCount() == row + 2; }));
            EXPECT_EQ(list.CellText(row, 1), text);
            EXPECT_TRUE(PumpUntil([&] { return HasKeys(list) && KeyboardRow(list) == row; }))
                << "the keyboard stays on the edited row; it is on " << KeyboardRow(list);
        }
        // Down goes on from there, inside the list.
        sim.Char(WXK_DOWN);
        EXPECT_TRUE(PumpUntil([&] { return HasKeys(list) && KeyboardRow(list) == 2; }))
            << "the keyboard is on row " << KeyboardRow(list);

        OpenCellEditor(list, 1);
        TypeInCell(list, "X", "X"); // in place of the cell's text
        sim.Char(WXK_ESCAPE);
        ASSERT_TRUE(PumpUntil([&] { return !list.Editing(); }));
        Pump(300ms); // the dialog's tick takes a finished edit over
        stillOpen = dialog.IsModal();
        EXPECT_EQ(list.CellText(1, 1), "LOW") << "the cell keeps its text";
        EXPECT_EQ(list.GetItemCount(), 3);
        EXPECT_TRUE(PumpUntil([&] { return HasKeys(list); }));
        if (!stillOpen)
            return;
        Screenshot(dialog, "vyra-alarm-after-escape");
        sim.Char(WXK_ESCAPE);
        cancelled = PumpUntil([&] { return !dialog.IsModal(); });
    });
    Command(cmd::kAlarmList);
    EXPECT_TRUE(stillOpen) << "Escape in the cell's editor ends the edit only";
    EXPECT_TRUE(cancelled) << "Escape with no edit open cancels";
    EXPECT_EQ(Store().AlarmSettings(), "") << "Cancel keeps the record as it was";
}

TEST_F(DisplayDialogs, OkTakesTheTextOfAnEditStillOpen)
{
    // The press and the release on OK reach the dialog together, as from a
    // quick click.
    NewProject();
    hook_->whileShown = ThenClosed([&](wxDialog& dialog) {
        auto& alarm = dynamic_cast<CAlarmSetDlg&>(dialog);
        CEditListCtrl& list = *alarm.List();
        OpenCellEditor(list, 0);
        TypeInCell(list, "OPEN", "OPEN");
        const wxRect ok = dialog.FindWindow(wxID_OK)->GetScreenRect();
        wxUIActionSimulator sim;
        sim.MouseMove(ok.GetPosition() + wxPoint(ok.width / 2, ok.height / 2));
        Pump(50ms);
        sim.MouseClick();
        EXPECT_TRUE(PumpUntil([&] { return !dialog.IsModal(); })) << "OK closes the dialog";
    });
    Command(cmd::kAlarmList);
    AlarmSettingsRecord record;
    ASSERT_TRUE(record.Decode(Store().AlarmSettings())) << "OK wrote the record";
    EXPECT_EQ(record.texts, std::vector<std::string>{"OPEN"});
}

// Where the row's text cell stands on the screen; empty for no such row.
wxRect CellOnScreen(CEditListCtrl& list, long row)
{
    wxRect cell;
    if (!list.GetCellRect(row, 1, cell))
        return {};
    return {list.ClientToScreen(cell.GetPosition()), cell.GetSize()};
}

// Where the row stands on the screen: the top left of its text cell.
wxPoint RowOnScreen(CEditListCtrl& list, long row)
{
    const wxRect cell = CellOnScreen(list, row);
    EXPECT_FALSE(cell.IsEmpty()) << "no row " << row;
    return cell.GetPosition();
}

// Whether the whole row shows in the window the list draws its rows in.
bool RowShowsWhole(CEditListCtrl& list, long row)
{
    const wxRect cell = CellOnScreen(list, row);
    return !cell.IsEmpty() && list.GetTargetWindow()->GetScreenRect().Contains(cell);
}

// Presses Return where the keyboard is and tells whether that key, and
// nothing before it, pressed the dialog's 确定: the dialog is still open
// a while after the last step, 确定 is pressed once the key went down
// through the dialog, and the dialog ends with OK.
bool ReturnPressesOk(wxDialog& dialog)
{
    testsupport::WxTestApp::Pump(300ms);
    if (!dialog.IsModal())
        return false;
    bool keyDown = false;
    bool okAfterTheKey = false;
    // Handlers bound later run first: these see the key and the click
    // before the dialog's own handlers take them.
    const auto onKey = [&](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_RETURN)
            keyDown = true;
        event.Skip();
    };
    const auto onOk = [&](wxCommandEvent& event) {
        okAfterTheKey = keyDown;
        event.Skip();
    };
    dialog.Bind(wxEVT_CHAR_HOOK, onKey);
    dialog.Bind(wxEVT_BUTTON, onOk, wxID_OK);
    PressKey(WXK_RETURN);
    const bool ended = testsupport::WxTestApp::PumpUntil([&] { return !dialog.IsModal(); });
    dialog.Unbind(wxEVT_CHAR_HOOK, onKey);
    dialog.Unbind(wxEVT_BUTTON, onOk, wxID_OK);
    return ended && okAfterTheKey && dialog.GetReturnCode() == wxID_OK;
}

TEST_F(DisplayDialogs, ReturnInAScrolledAlarmListEndsAnEditInPlaceElseConfirms)
{
    // A list longer than its window, scrolled down with the keys to a row.
    // Return there, with no edit open, presses 确定; after an edit of the
    // row, Return ends the edit only, the row staying whole where it was on
    // the screen, and Return again presses 确定.
    NewProject();
    AlarmSettingsRecord stored;
    stored.variablePosition = 2;
    stored.startAddress = 100;
    for (int i = 0; i < 20; ++i)
        stored.texts.push_back("ALARM " + std::to_string(i));
    constexpr long kRow = 12;
    for (bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "after an edit" : "no edit");
        Store().SetAlarmSettings(stored.Encode());
        bool stayedForTheEdit = false;
        bool confirmed = false;
        hook_->whileShown = ThenClosed([&](wxDialog& dialog) {
            auto& alarm = dynamic_cast<CAlarmSetDlg&>(dialog);
            CEditListCtrl& list = *alarm.List();
            ASSERT_EQ(list.GetItemCount(), 21) << "the texts and the empty row";
            wxRect cell;
            ASSERT_TRUE(list.GetCellRect(0, 1, cell));
            testsupport::ClickAt(list, cell.GetPosition() + wxPoint(20, cell.height / 2));
            ASSERT_TRUE(PumpUntil([&] { return list.GetCurrentRow() == 0 && HasKeys(list); }));
            // Down past the row and back up: the row stands inside the
            // window, not at its edge, where the list would bring it anyway.
            for (long row = 0; row < kRow + 3; ++row)
                PressKey(WXK_DOWN);
            for (int up = 0; up < 3; ++up)
                PressKey(WXK_UP);
            ASSERT_TRUE(PumpUntil([&] { return list.GetCurrentRow() == kRow; }));
            Pump(100ms);
            ASSERT_GT(list.GetTopItem(), 0) << "the list scrolled";
            ASSERT_TRUE(RowShowsWhole(list, kRow));
            ASSERT_TRUE(RowShowsWhole(list, kRow + 1)) << "the row is not the window's last";
            if (edit) {
                const wxPoint before = RowOnScreen(list, kRow);
                // A click on the current cell opens its editor.
                ASSERT_TRUE(list.GetCellRect(kRow, 1, cell));
                testsupport::ClickAt(list, cell.GetPosition() + wxPoint(20, cell.height / 2));
                ASSERT_TRUE(
                    PumpUntil([&] { return list.Editing() && wxWindow::FindFocus() == list.Editor(); }));
                TypeInCell(list, "EDITED", "EDITED");
                PressKey(WXK_RETURN);
                ASSERT_TRUE(PumpUntil([&] {
                    return !list.Editing() && alarm.Settings().Texts().size() > kRow &&
                           alarm.Settings().Texts()[kRow] == "EDITED";
                }));
                Pump(300ms); // the list refilled on the dialog's tick
                stayedForTheEdit = dialog.IsModal();
                EXPECT_EQ(RowOnScreen(list, kRow), before) << "the edited row moved";
                EXPECT_TRUE(RowShowsWhole(list, kRow)) << "the edited row is cut";
                EXPECT_TRUE(HasKeys(list));
                Screenshot(dialog, "vyra-alarm-scrolled-after-return");
            }
            confirmed = ReturnPressesOk(dialog);
        });
        Command(cmd::kAlarmList);
        EXPECT_TRUE(confirmed) << (edit ? "Return after the edit" : "Return with no edit open")
                               << " did not press 确定, or something else did";
        AlarmSettingsRecord record;
        ASSERT_TRUE(record.Decode(Store().AlarmSettings()));
        ASSERT_EQ(record.texts.size(), stored.texts.size());
        if (edit) {
            EXPECT_TRUE(stayedForTheEdit) << "Return in the edit ended the dialog";
            EXPECT_EQ(record.texts[kRow], "EDITED");
        }
    }
}

// Each button that greys itself when clicked, in the display manager and in
// the display parameters, then a typed letter and Return: the keyboard
// waits on the list the button acted on, where the letter does no harm; in
// the parameters Return presses 确定 (which refuses a new key without a
// style), the fields as they were; in the manager, which has no 确定,
// Return leaves it open and Escape leaves it.
TEST_F(DisplayDialogs, AButtonThatGreysItselfLeavesTheKeyboardOnItsList)
{
    using Dialog = GreyingButton::Dialog;
    const GreyingButton cases[] = {
        {Dialog::kManager, CDisplayManageDlg::kDeleteId, false, "显示器管理: 删除"},
        {Dialog::kManager, CDisplayManageDlg::kAddId, true, "显示器管理: 添加 of the 100th model"},
        {Dialog::kParameters, CDisplayParaDlg::kDeleteKeyId, false, "显示器参数: 删除按键"},
        {Dialog::kParameters, CDisplayParaDlg::kAddKeyId, true, "显示器参数: 添加按键 of the 40th"},
    };
    Doc().SetLimitedRights(0);
    const std::vector<std::string> seed = Models();
    ASSERT_GT(seed.size(), 1u);
    // The first model one key short of full, its keys styled: the keys
    // added go first, so that the delete of the first row leaves the
    // model's own keys.
    DisplayRecord first;
    ASSERT_TRUE(first.Decode(seed.front()));
    while (first.keys.size() < DisplayRecord::kMaxKeys - 1) {
        DisplayKeyEntry key;
        key.style = 1;
        key.name = "K" + std::to_string(first.keys.size());
        first.keys.insert(first.keys.begin(), key);
    }
    for (const GreyingButton& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> models = seed;
        models.front() = first.Encode();
        if (c.dialog == Dialog::kManager && c.adds)
            models.resize(DisplayManager::kMaxRecords - 1, seed.back());
        ASSERT_TRUE(RecordListFile::Write(Dir() + "screen.lib", models));
        hook_->messages.clear();
        bool paraDone = false;
        bool confirmed = false;
        ReturnThenEscape managerKeys;
        hook_->whileShown = ThenClosed([&](wxDialog& dialog) {
            if (auto* manager = dynamic_cast<CDisplayManageDlg*>(&dialog)) {
                if (c.dialog == Dialog::kParameters) {
                    ClickFirstRow(*manager->List());
                    ASSERT_TRUE(PumpUntil([&] { return manager->ModifyButton()->IsEnabled(); }));
                    Click(*manager->ModifyButton());
                    EXPECT_TRUE(PumpUntil([&] { return paraDone; }));
                    return;
                }
                ClickAButtonThatGreysItself(dialog, *manager->List(), *manager->ModifyButton(), c.id,
                                            c.adds ? 1 : -1);
                managerKeys = PressReturnThenEscape(dialog);
            } else if (auto* key = dynamic_cast<CDisplayKeyDlg*>(&dialog)) {
                Type(key->NameField(), "F40");
                Press(dialog, wxID_OK);
            } else if (auto* para = dynamic_cast<CDisplayParaDlg*>(&dialog)) {
                CSortListCtrl& keys = *para->KeyList();
                if (c.dialog == Dialog::kManager) {
                    // The new model of the manager's add, its keys styled.
                    Type(para->Field(CDisplayParaDlg::kNameId), "LCD9");
                    styles_->answers = {"H0001", "H0002"};
                    for (long row = 0; row < keys.GetItemCount(); ++row)
                        DoubleClickRow(keys, row);
                    Press(dialog, wxID_OK);
                    return;
                }
                const wxString name = para->Field(CDisplayParaDlg::kNameId)->GetValue();
                if (!c.adds)
                    hook_->answers.push_back(wxID_YES); // a key's delete asks first
                ClickAButtonThatGreysItself(dialog, keys, *para->FindWindow(CDisplayParaDlg::kDeleteKeyId),
                                            c.id, c.adds ? 1 : -1);
                EXPECT_EQ(para->Field(CDisplayParaDlg::kNameId)->GetValue(), name) << "the letter went there";
                const std::size_t messages = hook_->messages.size();
                PressKey(WXK_RETURN);
                // 确定 closes, or refuses a key without a style with its message.
                confirmed = PumpUntil([&] {
                    return (!dialog.IsModal() && dialog.GetReturnCode() == wxID_OK) ||
                           (hook_->messages.size() > messages && hook_->messages.back() == t::kKeyNeedsStyle);
                });
                paraDone = true;
            }
        });
        Command(cmd::kDisplayManager);
        hook_->whileShown = nullptr;
        if (c.dialog == Dialog::kParameters) {
            EXPECT_TRUE(paraDone);
            EXPECT_TRUE(confirmed) << "Return did not press 确定"
                                   << (hook_->messages.empty() ? "" : "; " + hook_->messages.back());
        } else {
            EXPECT_TRUE(managerKeys.returnLeftItOpen) << "Return left the manager";
            EXPECT_TRUE(managerKeys.escapeLeftIt) << "Escape went nowhere";
        }
    }
}

std::string Where(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

TEST_F(DisplayDialogs, TheAlarmListsEditBoxStandsOverTheRowItEdits)
{
    // Two clicks on a row and a text typed, in a list at its top and in one
    // the wheel scrolled: the box stands over the row it edits, the row is
    // whole in the window, and Return stores the text in that row. The row
    // cut at the window's bottom edge is the one a user meets after every
    // sixth row typed. The list scrolls by whole rows, so no row is cut at
    // its top edge.
    enum class Place {
        kWhole,
        kCutAtTheBottom
    };
    struct Case {
        const char* name;
        int texts;
        bool scrolled;
        Place place;
    };
    const Case cases[] = {
        {"whole-row", 6, false, Place::kWhole},
        {"seventh-row-cut-at-the-bottom", 6, false, Place::kCutAtTheBottom},
        {"whole-row-scrolled", 20, true, Place::kWhole},
        {"row-cut-at-the-bottom-scrolled", 20, true, Place::kCutAtTheBottom},
    };
    NewProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlarmSettingsRecord stored;
        stored.variablePosition = 2;
        stored.startAddress = 100;
        for (int i = 0; i < c.texts; ++i)
            stored.texts.push_back("ALARM " + std::to_string(i));
        Store().SetAlarmSettings(stored.Encode());
        hook_->whileShown = ThenClosed([&](wxDialog& dialog) {
            auto& alarm = dynamic_cast<CAlarmSetDlg&>(dialog);
            CEditListCtrl& list = *alarm.List();
            ASSERT_EQ(list.GetItemCount(), c.texts + 1) << "the texts and the empty row";
            if (c.scrolled) {
                testsupport::XWheel wheel;
                ASSERT_TRUE(wheel.Ready());
                PointAtRow(list, 0);
                wheel.Click(testsupport::XWheel::Turn::kDown);
                ASSERT_TRUE(PumpUntil([&] { return list.GetTopItem() > 0; }));
            }
            long row = list.GetTopItem() + 1;
            if (c.place == Place::kCutAtTheBottom) {
                while (RowShowsWhole(list, row))
                    ++row;
            }
            ASSERT_LT(row, list.GetItemCount());
            ASSERT_EQ(RowShowsWhole(list, row), c.place == Place::kWhole);
            OpenCellEditor(list, row);
            TypeInCell(list, "EDITED", "EDITED");
            Pump(300ms);
            ASSERT_NE(list.Editor(), nullptr);
            const wxRect box = list.Editor()->GetScreenRect();
            const wxRect cell = CellOnScreen(list, row);
            EXPECT_EQ(Where(box), Where(cell)) << "the box against row " << row;
            EXPECT_TRUE(RowShowsWhole(list, row)) << "the edited row is cut";
            Screenshot(dialog, std::string("vyra-alarm-edit-box-") + c.name);
            PressKey(WXK_RETURN);
            EXPECT_TRUE(PumpUntil([&] {
                const auto& texts = alarm.Settings().Texts();
                return !list.Editing() && texts.size() > static_cast<std::size_t>(row) &&
                       texts[row] == "EDITED";
            })) << "the text is not in row "
                << row;
            EXPECT_EQ(list.CellText(row, 1), "EDITED");
        });
        Command(cmd::kAlarmList);
    }
}

} // namespace
} // namespace vyra::gui::guitest

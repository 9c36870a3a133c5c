// The device dialogs driven from their command in Vyra's main window: the
// system management dialog with its passwords, the device manager, the
// device parameters dialog and the two variable dialogs, filled through
// their controls' events; a device made there is then chosen for a new
// project.

#include "screeneditor/DeviceParameters.h"
#include "screeneditor/DeviceRecord.h"
#include "screeneditor/DeviceTexts.h"
#include "screeneditor/RecordListFile.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/BitVarDlg.h"
#include "screeneditor/gui/ByteVarDlg.h"
#include "screeneditor/gui/DeviceManageDlg.h"
#include "screeneditor/gui/DeviceParaDlg.h"
#include "screeneditor/gui/PanelSetDlg.h"
#include "screeneditor/gui/SysManageDlg.h"
#include "screeneditor/gui/tests/VyraGuiHarness.h"
#include "screeneditor/tests/UnwritableFolder.h"
#include "testsupport/StderrCapture.h"
#include "testsupport/wx/KeyboardWalk.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <crypt.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vyra::gui::guitest {
namespace {

namespace t = texts::devices;

// The password that opens the device manager while Vyra.INI configures no hash of another.
// InDeviceManager types it for nearly every test here, and NoFileHoldsAPassword searches the
// program's folder for it.
const char* const kFull = "qeltrop";
// A password the program recognises but refuses for the device manager: the message is
// kRightsTooLow rather than kWrongPassword, and the document's LimitedRights becomes 1.
const char* const kLimited = "804917";
// The exact record that ADeviceMadeThroughSystemManagementServesANewProject expects at the end of
// the library. It follows from the values typed in that test, so a changed input there needs a
// changed record here. The convention typed as "ab\n" stands at its end as "ab\r\n".
const std::string kNewDevice = "104PLC9021101M0a000000ff01002311D002a000003e70200ffff800000007fff0004ab\r\n";

// Reads in binary mode, so that comparisons of whole files are byte for byte, line ends included.
// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // The unnamed stream is destroyed at the end of the statement, which closes the file. The
    // bytes have therefore left the stream's buffer before the caller goes on to open a dialog
    // that reads them.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A control changed as the user changes it: the control's own event.
void Choose(wxChoice* list, int item)
{
    // SetSelection changes the list without sending an event, so the dialog would not notice. The
    // event is built by hand and processed at once; when Choose returns, the handler has already
    // updated the other fields.
    list->SetSelection(item);
    wxCommandEvent event(wxEVT_CHOICE, list->GetId());
    event.SetEventObject(list);
    event.SetInt(item);
    list->GetEventHandler()->ProcessEvent(event);
}

void Pick(wxRadioButton* button)
{
    // As with a choice list, SetValue on a radio button sends no event, so the button's event is
    // made and processed here.
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// Replaces the whole text in one step. SetValue does send the text event, so the dialog's input
// checks run, but they see the finished text and not one letter after another: a text such as
// "12a" is judged as a whole. The bytes are GBK, as in the device records.
void Type(wxTextCtrl* field, const std::string& gbk)
{
    field->SetValue(platform::GbkToWx(gbk));
}

// Converts back to GBK, so that the result can be compared directly with record bytes and with the
// program's texts.
std::string Shown(wxTextCtrl* field)
{
    return platform::WxToGbk(field->GetValue());
}

// Selects a row as a click does and lets the dialog's timer see it.
void SelectRow(CSortListCtrl* list, int row, wxButton* waitFor)
{
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // Pass a button that is grey until a row is selected. With a button already enabled the wait
    // ends at once and proves nothing about the selection.
    EXPECT_TRUE(testsupport::WxTestApp::PumpUntil([waitFor] { return waitFor->IsEnabled(); }));
}

// Keeps the device library and Vyra.INI as they were before a test and puts them back afterwards,
// so that a test may rewrite either file. The tests set hook_->whileShown, which gets each dialog
// as it is shown, and check the outcome once the command that opened the dialogs has returned.
class DeviceDialogs : public VyraGuiTest {
protected:
    void SetUp() override
    {
        libraryBefore_ = ReadFile(Library());
        iniBefore_ = ReadFile(Dir() + "Vyra.INI");
        // The tests compare counts and whole lists of messages, so nothing may be left over from
        // before.
        hook_->messages.clear();
        hook_->answers.clear();
    }
    void TearDown() override
    {
        // The hook refers to local variables of the test. An ASSERT can leave the test before it
        // clears the hook itself, and a dialog shown later would then use variables that are gone.
        hook_->whileShown = nullptr;
        WriteFile(Library(), libraryBefore_);
        WriteFile(Dir() + "Vyra.INI", iniBefore_);
    }
    // Lets lists and buttons show their state before the picture is taken.
    static std::string Shot(wxDialog& dialog, const std::string& name)
    {
        Pump(std::chrono::milliseconds(150));
        return Screenshot(dialog, name);
    }
    // Dir() ends with a separator; the file name is simply appended.
    static std::string Library() { return Dir() + "device.lib"; }
    // Reads the library with the program's own reader. A failed read is reported, but the test
    // goes on with whatever records came back, so a caller that uses front() depends on a library
    // with at least one device.
    static std::vector<std::string> Devices()
    {
        std::vector<std::string> records;
        EXPECT_EQ(RecordListFile::Read(Library(), records), RecordListFile::Result::kOk);
        return records;
    }
    // Opens the device manager through "系统管理" with full rights; `work`
    // then runs inside it and must close it.
    void InDeviceManager(const std::function<void(CDeviceManageDlg&)>& work,
                         const std::function<void(wxDialog&)>& others = {})
    {
        int managers = 0;
        // One hook serves the whole chain of nested dialogs. The system management dialog is
        // answered with the password, the manager it opens is handed to `work`, and a dialog that
        // `work` opens from there comes back into this same hook and goes to `others` while `work`
        // is still running.
        hook_->whileShown = [&](wxDialog& dialog) {
            if (auto* manage = dynamic_cast<CSysManageDlg*>(&dialog)) {
                Pick(manage->DevicesButton());
                Type(manage->PasswordField(), kFull);
                Press(dialog, CSysManageDlg::kManageId);
            } else if (auto* manager = dynamic_cast<CDeviceManageDlg*>(&dialog)) {
                ++managers;
                work(*manager);
                // A manager still modal here would keep its event loop running, and Command below
                // would not return.
                EXPECT_FALSE(manager->IsModal()) << "the work closes the manager";
            } else if (others) {
                others(dialog);
            } else {
                // A dialog nobody expected is cancelled as well as reported, because left open it
                // would block the run.
                ADD_FAILURE() << "an unexpected dialog";
                Press(dialog, wxID_CANCEL);
            }
        };
        Command(cmd::kSystemManagement);
        hook_->whileShown = nullptr;
        // Catches both a manager that did not open, in which case `work` and its checks would have
        // been skipped silently, and one that opened twice.
        EXPECT_EQ(managers, 1);
    }

    // Also what the tests compare the library with when they expect it to be unchanged.
    std::string libraryBefore_;
    std::string iniBefore_;
};

// Makes all four attempts in one showing of the dialog, since a refusal leaves it open, and then
// cancels. The hook counts the dialogs shown, so a manager opened by mistake would show up in the
// count.
TEST_F(DeviceDialogs, SystemManagementRefusesWrongPasswordsAndRights)
{
    EXPECT_TRUE(Enabled(cmd::kSystemManagement)) << "also without a project";
    std::string shot;
    int shown = 0;
    hook_->whileShown = [&](wxDialog& dialog) {
        ++shown;
        // The cast to a reference throws if the dialog is of another type, so a device manager
        // appearing here cannot pass unnoticed.
        auto& manage = dynamic_cast<CSysManageDlg&>(dialog);
        EXPECT_TRUE(manage.DisplaysButton()->GetValue()) << "displays first";
        EXPECT_TRUE(manage.PasswordField()->HasFlag(wxTE_PASSWORD));
        shot = Shot(dialog, "vyra-system-management");
        Pick(manage.DevicesButton());
        // A password with the message it must bring and the value LimitedRights must have
        // afterwards.
        struct Attempt {
            const char* password;
            const char* message;
            int rights;
        };
        // The wrong passwords are one with a character too many, an empty one and one in the other
        // letter case. The limited password comes last because it raises the rights to 1; the
        // three before it are checked against the 0 set before the command.
        for (const Attempt& a :
             {Attempt{"qeltrop1", t::kWrongPassword, 0}, Attempt{"", t::kWrongPassword, 0},
              Attempt{"QELTROP", t::kWrongPassword, 0}, Attempt{kLimited, t::kRightsTooLow, 1}}) {
            SCOPED_TRACE(a.password);
            Type(manage.PasswordField(), a.password);
            Press(dialog, CSysManageDlg::kManageId);
            ASSERT_FALSE(hook_->messages.empty());
            EXPECT_EQ(hook_->messages.back(), a.message);
            EXPECT_TRUE(manage.IsModal()) << "stays open";
            EXPECT_EQ(Doc().LimitedRights(), a.rights);
            long from = 0, to = 0;
            manage.PasswordField()->GetSelection(&from, &to);
            // After a refusal the next typing should replace the old password. For the attempt of
            // eight characters the selection must span 8; for the empty one both sides are 0.
            EXPECT_EQ(to - from, manage.PasswordField()->GetLastPosition()) << "the whole text selected";
        }
        Press(dialog, wxID_CANCEL);
    };
    // The rights are kept in the document and may still be set from an earlier test.
    Doc().SetLimitedRights(0);
    Command(cmd::kSystemManagement);
    EXPECT_EQ(shown, 1) << "no manager after 退出";
    // One message for each of the four attempts, and none for cancelling.
    EXPECT_EQ(hook_->messages.size(), 4u);
    EXPECT_FALSE(shot.empty());
}

// Puts the hash of a different password into the [MANAGE] section. Both passwords are then tried
// in the same dialog: the built-in one must be refused and the configured one must open the
// manager.
TEST_F(DeviceDialogs, AConfiguredHashReplacesTheBuiltInPassword)
{
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    // "$6$" selects SHA-512 crypt. With a null pointer for the random bytes the library fetches
    // its own, so salt and hash differ from run to run; the test therefore keeps the hash it
    // computed instead of expecting a fixed one.
    ASSERT_NE(crypt_gensalt_rn("$6$", 0, nullptr, 0, salt, sizeof salt), nullptr);
    // crypt_r needs its work area zeroed before the first use. Its result points into that area,
    // which is why it is copied into a string.
    crypt_data data{};
    const std::string hash = crypt_r("Other-1", salt, &data);
    WriteFile(Dir() + "Vyra.INI", iniBefore_ + "[MANAGE]\r\nFULL=" + hash + "\r\n");
    int managers = 0;
    hook_->whileShown = [&](wxDialog& dialog) {
        if (auto* manage = dynamic_cast<CSysManageDlg*>(&dialog)) {
            Pick(manage->DevicesButton());
            Type(manage->PasswordField(), kFull);
            Press(dialog, CSysManageDlg::kManageId);
            EXPECT_EQ(hook_->messages.back(), t::kWrongPassword) << "the old password no longer opens";
            Type(manage->PasswordField(), "Other-1");
            Press(dialog, CSysManageDlg::kManageId);
        } else {
            ++managers;
            EXPECT_NE(dynamic_cast<CDeviceManageDlg*>(&dialog), nullptr);
            Press(dialog, wxID_CANCEL);
        }
    };
    Command(cmd::kSystemManagement);
    EXPECT_EQ(managers, 1);
    // The configured password gives full rights, not the limited ones.
    EXPECT_EQ(Doc().LimitedRights(), 0);
    // The comparison covers the whole file, so neither the section added here nor the text before
    // it may be rewritten.
    EXPECT_EQ(ReadFile(Dir() + "Vyra.INI"), iniBefore_ + "[MANAGE]\r\nFULL=" + hash + "\r\n")
        << "the program never writes the keys";
}

// Follows one device all the way: two variables are entered in the variable dialogs, the
// parameters dialog joins them with a name and a convention, leaving the manager writes the record
// to the library, and a new project then takes its name and variables from it.
TEST_F(DeviceDialogs, ADeviceMadeThroughSystemManagementServesANewProject)
{
    const std::vector<std::string> before = Devices();
    ASSERT_FALSE(before.empty());
    // The manager's add button is grey at 100 devices, so there must be room for one more.
    ASSERT_LT(before.size(), 100u);
    // Fills whichever variable dialog is shown, trying refused input on the way. The values it
    // finally leaves in the fields go into kNewDevice.
    const auto variableDialog = [&](wxDialog& dialog) {
        auto& variable = dynamic_cast<CVariableDlg&>(dialog);
        if (dynamic_cast<CBitVarDlg*>(&dialog) != nullptr) {
            EXPECT_EQ(platform::WxToGbk(dialog.GetTitle()), t::kAddBitVariable);
            // The name holds two characters; a longer text is cut, so "MXY" leaves "MX".
            Type(variable.Field(VariableForm::Field::kName), "MXY");
            EXPECT_EQ(Shown(variable.Field(VariableForm::Field::kName)), "MX");
            Type(variable.Field(VariableForm::Field::kName), "M");
            // A wrong character is handled differently from excess length: the entire text is
            // refused and the field keeps what it held, here nothing.
            Type(variable.Field(VariableForm::Field::kStart), "12a");
            EXPECT_EQ(Shown(variable.Field(VariableForm::Field::kStart)), "") << "refused whole";
            Type(variable.Field(VariableForm::Field::kStart), "0");
            // Too long by one digit, so it is cut to four: "25555" leaves "2555".
            Type(variable.Field(VariableForm::Field::kEnd), "25555");
            EXPECT_EQ(Shown(variable.Field(VariableForm::Field::kEnd)), "2555");
            Type(variable.Field(VariableForm::Field::kEnd), "255");
            Type(variable.Field(VariableForm::Field::kCode), "100");
            Shot(dialog, "vyra-bit-variable");
            Press(dialog, wxID_OK);
            return;
        }
        EXPECT_EQ(platform::WxToGbk(dialog.GetTitle()), t::kAddByteVariable);
        EXPECT_EQ(Shown(variable.Field(VariableForm::Field::kMinimum)), "-128");
        Type(variable.Field(VariableForm::Field::kName), "D");
        // The dialog opens with the range of a signed byte, from -128. Size item 1 must replace
        // both limits with the signed 16-bit range, -32768 to 32767.
        Choose(variable.SizeList(), 1);
        EXPECT_EQ(Shown(variable.Field(VariableForm::Field::kMinimum)), "-32768");
        EXPECT_EQ(Shown(variable.Field(VariableForm::Field::kMaximum)), "32767");
        Type(variable.Field(VariableForm::Field::kStart), "0");
        Type(variable.Field(VariableForm::Field::kCode), "200");
        // The end address is still empty on purpose. OK must then bring a message and leave the
        // dialog open with its fields, so that the end can be filled in below.
        Press(dialog, wxID_OK);
        EXPECT_EQ(hook_->messages.back(), t::kEndEmpty);
        EXPECT_TRUE(dialog.IsModal());
        Type(variable.Field(VariableForm::Field::kEnd), "999");
        // The refused "-5" must leave 32767 standing; the stored variable is checked for that
        // maximum at the end of the test.
        Type(variable.Field(VariableForm::Field::kMaximum), "-5");
        EXPECT_EQ(Shown(variable.Field(VariableForm::Field::kMaximum)), "32767") << "no sign in the maximum";
        // Access item 1 greys the maximum and item 0 frees it again. The test returns to item 0
        // because the expected record was made with it.
        Choose(variable.AccessList(), 1);
        EXPECT_FALSE(variable.Field(VariableForm::Field::kMaximum)->IsEnabled());
        Choose(variable.AccessList(), 0);
        EXPECT_TRUE(variable.Field(VariableForm::Field::kMaximum)->IsEnabled());
        Shot(dialog, "vyra-byte-variable");
        Press(dialog, wxID_OK);
    };
    int variableDialogs = 0;
    // Makes the next variable dialog cancel, once: the hook clears it as it uses it.
    bool cancelNext = false;
    const auto others = [&](wxDialog& dialog) {
        if (auto* para = dynamic_cast<CDeviceParaDlg*>(&dialog)) {
            EXPECT_FALSE(para->ModifyButton()->IsEnabled());
            // A cancelled variable dialog adds nothing.
            cancelNext = true;
            // Press returns after the variable dialog it opened has closed, so the row count can
            // be checked directly. The three presses from here on are one cancelled bit variable,
            // one bit and one byte variable, which gives the three variable dialogs counted below.
            Press(dialog, CDeviceParaDlg::kAddBitId);
            EXPECT_EQ(para->List()->GetItemCount(), 0);
            Press(dialog, CDeviceParaDlg::kAddBitId);
            Press(dialog, CDeviceParaDlg::kAddByteId);
            // An ASSERT, because the cells of both rows are read next.
            ASSERT_EQ(para->List()->GetItemCount(), 2);
            // The byte variable is the second row, and its minimum stands in column 10. The
            // leading space belongs to the cell's text.
            EXPECT_EQ(para->List()->CellText(1, 10), " -32768");
            EXPECT_EQ(para->List()->CellText(0, 1), t::kRowBit);
            // The name is still empty, so OK must be refused while the two variables stay in the
            // list.
            Press(dialog, wxID_OK);
            EXPECT_EQ(hook_->messages.back(), t::kDeviceNameEmpty);
            EXPECT_TRUE(dialog.IsModal());
            Type(para->NameField(), "PLC9");
            Pick(para->SerialButton());
            Type(para->ConventionField(), "ab\n");
            Shot(dialog, "vyra-device-parameters");
            Press(dialog, wxID_OK);
            return;
        }
        ++variableDialogs;
        if (cancelNext) {
            cancelNext = false;
            Press(dialog, wxID_CANCEL);
            return;
        }
        variableDialog(dialog);
    };
    std::string managerShot;
    InDeviceManager(
        [&](CDeviceManageDlg& manager) {
            EXPECT_EQ(manager.List()->GetItemCount(), static_cast<int>(before.size()));
            EXPECT_FALSE(manager.ModifyButton()->IsEnabled());
            Press(manager, CDeviceManageDlg::kAddId);
            ASSERT_EQ(manager.List()->GetItemCount(), static_cast<int>(before.size()) + 1);
            // A new device goes to the end, so its row index equals the old number of devices. Its
            // row is also selected without any help from the test, as the enabled modify button
            // shows.
            EXPECT_EQ(manager.List()->CellText(static_cast<long>(before.size()), 1), " PLC9");
            EXPECT_TRUE(manager.ModifyButton()->IsEnabled());
            managerShot = Shot(manager, "vyra-device-manager");
            // The manager has no OK: leaving it is what writes the changed list, even with
            // wxID_CANCEL.
            Press(manager, wxID_CANCEL);
        },
        others);
    EXPECT_EQ(variableDialogs, 3);
    // The last message, given on leaving, because the library was changed.
    EXPECT_EQ(hook_->messages.back(), t::kRestartToApply);
    std::vector<std::string> expected = before;
    expected.push_back(kNewDevice);
    EXPECT_EQ(Devices(), expected);
    EXPECT_FALSE(managerShot.empty());

    // The new device is offered for a new project and becomes its device.
    const int index = static_cast<int>(before.size());
    // Queued before the command, since the command's question is answered from this list while the
    // command runs.
    hook_->answers.push_back(wxID_NO);
    hook_->whileShown = [index](wxDialog& dialog) {
        auto& panel = dynamic_cast<CPanelSetDlg&>(dialog);
        // The device must be offered in this same run, in spite of the message about a restart.
        ASSERT_EQ(static_cast<int>(panel.DeviceList()->GetCount()), index + 1);
        EXPECT_EQ(panel.DeviceList()->GetString(index), "PLC9");
        // Sends no event; the panel dialog has to read the selection when OK is pressed.
        panel.DeviceList()->SetSelection(index);
        Press(dialog, wxID_OK);
    };
    Command(cmd::kNewProject);
    // The project is not finished when the command returns. The document's and the store's values
    // may be read once the editor is ready and no new project is pending.
    ASSERT_TRUE(PumpUntil([] { return Editor().Ready() && !Doc().NewProjectPending(); }));
    hook_->whileShown = nullptr;
    EXPECT_EQ(Doc().DeviceIndex(), index);
    EXPECT_EQ(Store().DeviceName(), "PLC9");
    EXPECT_EQ(Store().VariableCount(), 2);
    // Index 1 is the byte variable, added after the bit variable.
    EXPECT_EQ(Store().Variables()[1].maximum, 32767);
}

// Opens the first device twice. The first time its name is changed and the dialog cancelled; the
// second time a variable and then the device are confirmed untouched. Neither may mark the manager
// as modified, so leaving it writes nothing.
TEST_F(DeviceDialogs, ModifyAndCancelChangeNothing)
{
    const std::string first = Devices().front();
    InDeviceManager(
        [&](CDeviceManageDlg& manager) {
            SelectRow(manager.List(), 0, manager.ModifyButton());
            Press(manager, CDeviceManageDlg::kModifyId); // cancelled below
            // The row is not selected again: the selection has to survive the cancelled dialog.
            Press(manager, CDeviceManageDlg::kModifyId); // OK without a change
            EXPECT_FALSE(manager.Manager().Modified());
            Press(manager, wxID_CANCEL);
        },
        [&, shown = 0](wxDialog& dialog) mutable {
            if (auto* variable = dynamic_cast<CVariableDlg*>(&dialog)) {
                // Opened on the stored variable, accepted as it was.
                const char* title = variable->Form().isByte ? t::kModifyByteTitle : t::kModifyBitTitle;
                EXPECT_EQ(platform::WxToGbk(dialog.GetTitle()), title);
                EXPECT_FALSE(Shown(variable->Field(VariableForm::Field::kName)).empty());
                Press(dialog, wxID_OK);
                return;
            }
            auto& para = dynamic_cast<CDeviceParaDlg&>(dialog);
            // The dialog has no record to hand back while it is merely open.
            EXPECT_EQ(para.Record(), "");
            EXPECT_EQ(Shown(para.NameField()), DeviceRecord::NameOf(first));
            EXPECT_EQ(para.List()->GetItemCount(), para.Parameters().Count());
            // The counter belongs to the lambda itself, and the same function object is called for
            // each dialog, so it keeps its value from the first opening to the second.
            if (shown++ == 0) {
                Type(para.NameField(), "changed");
                Press(dialog, wxID_CANCEL);
            } else {
                SelectRow(para.List(), 0, para.ModifyButton());
                // Taken before the variable dialog opens, to show that confirming it unchanged
                // puts the same text back into the row.
                const std::string row = para.List()->CellText(0, 2);
                Press(dialog, CDeviceParaDlg::kModifyId);
                EXPECT_EQ(para.List()->CellText(0, 2), row);
                Press(dialog, wxID_OK);
            }
        });
    EXPECT_TRUE(hook_->messages.empty()) << "left without a change: no message";
    EXPECT_EQ(ReadFile(Library()), libraryBefore_);
}

// For each way of leaving, deletes a device and leaves while the folder cannot be written. The
// first attempt must report the error and keep the manager open with its changed table; the second
// must close it without another message.
TEST_F(DeviceDialogs, EveryWayOutLeavesAReadOnlyFolderAfterOneFileError)
{
    const std::string fileError = std::string(texts::kFileError) + Library();
    for (WayOut way : kWaysOut) {
        SCOPED_TRACE(WayOutName(way));
        hook_->messages.clear();
        InDeviceManager([&](CDeviceManageDlg& manager) {
            const int rows = manager.List()->GetItemCount();
            SelectRow(manager.List(), 0, manager.DeleteButton());
            Press(manager, CDeviceManageDlg::kDeleteId);
            {
                // The folder is read-only just within this block, so the screenshot and the checks
                // that follow run with the folder as it was.
                vyra::testing::UnwritableFolder readOnly(folder_->Path());
                LeaveBy(manager, way);
                EXPECT_TRUE(PumpUntil([&] { return !hook_->messages.empty(); }));
            }
            // The failed write must not bring the deleted row back, or the user would lose the
            // change along with the file.
            EXPECT_TRUE(manager.IsModal()) << "the manager stays once with its table";
            EXPECT_EQ(manager.List()->GetItemCount(), rows - 1);
            if (way == WayOut::kButton) {
                Shot(manager, "vyra-device-manager-write-failed");
            }
            vyra::testing::UnwritableFolder stillReadOnly(folder_->Path());
            LeaveBy(manager, way);
            EXPECT_TRUE(PumpUntil([&] { return !manager.IsModal(); }, 3000ms))
                << "the second leave closes, the folder still read-only";
            if (manager.IsModal())
                manager.EndModal(wxID_CANCEL); // so that a failure above ends the run
        });
        // This also gives the next way out the same list to start from.
        EXPECT_EQ(ReadFile(Library()), libraryBefore_) << "the old file byte-identical";
        // Compares the whole list of messages, so a second file error or an added restart message
        // fails too.
        EXPECT_EQ(hook_->messages, std::vector<std::string>{fileError})
            << "the file error once, and no restart message: nothing was written";
    }
}

// A library that is readable but holds no device: each way out must be refused with
// kNeedOneDevice. All of them can be tried in one showing, because a refusal leaves the manager
// open.
TEST_F(DeviceDialogs, AnEmptyListIsNotLeftWithoutADevice)
{
    RecordListFile::Write(Library(), {});
    // Even a list without records is written in the library's own format, so these bytes are kept
    // for the comparison at the end.
    const std::string empty = ReadFile(Library());
    InDeviceManager([&](CDeviceManageDlg& manager) {
        EXPECT_EQ(manager.List()->GetItemCount(), 0);
        for (WayOut way : kWaysOut) {
            SCOPED_TRACE(WayOutName(way));
            hook_->messages.clear();
            LeaveBy(manager, way);
            EXPECT_TRUE(PumpUntil([&] { return !hook_->messages.empty(); }));
            EXPECT_EQ(hook_->messages, std::vector<std::string>{t::kNeedOneDevice});
            ASSERT_TRUE(manager.IsModal()) << "refused without a change";
        }
        // Only a new device opens the way out; the test ends the dialog
        // itself rather than make one.
        manager.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(ReadFile(Library()), empty);
}

// Unlike a valid empty list, a library that cannot be read does not hold the user back. The
// manager shows no rows, reports the file error as it opens and may be left at once, without
// overwriting the damaged file.
TEST_F(DeviceDialogs, AnUnreadableListCanBeLeftAndStaysAsItWas)
{
    // The length is given because the bytes contain zeros; without it the string would end after
    // its first byte.
    const std::string damaged = std::string("\x01\x00\x00\x00\x20PLC", 8);
    WriteFile(Library(), damaged);
    InDeviceManager([&](CDeviceManageDlg& manager) {
        EXPECT_EQ(hook_->messages.back(), std::string(texts::kFileError) + Library());
        EXPECT_EQ(manager.List()->GetItemCount(), 0);
        Press(manager, wxID_CANCEL);
    });
    // The one message is the error from opening; kNeedOneDevice must not follow it.
    EXPECT_EQ(hook_->messages.size(), 1u) << "left without a word";
    EXPECT_EQ(ReadFile(Library()), damaged);
}

TEST_F(DeviceDialogs, ManagersOfEverySizeListAddAndLeave)
{
    // Each list consists of copies of one real record, so the sizes differ and the contents do
    // not.
    const std::string sample = Devices().front();
    // An empty list cannot be left: AnEmptyListIsNotLeftWithoutADevice.
    for (int n : {1, 16, 40, 100}) {
        SCOPED_TRACE(n);
        RecordListFile::Write(Library(), std::vector<std::string>(static_cast<std::size_t>(n), sample));
        const std::string before = ReadFile(Library());
        hook_->messages.clear();
        InDeviceManager([&](CDeviceManageDlg& manager) {
            EXPECT_EQ(manager.List()->GetItemCount(), n);
            if (n > 0) {
                // Column 0 numbers the rows from 1 after a leading space: with 16 devices, row 15
                // shows " 16".
                EXPECT_EQ(manager.List()->CellText(n - 1, 0), " " + std::to_string(n));
            }
            // 100 devices are the most the manager takes, so the add button is grey at 100 and
            // enabled at 1, 16 and 40.
            EXPECT_EQ(manager.AddButton()->IsEnabled(), n < 100);
            if (n == 100) {
                SelectRow(manager.List(), 99, manager.DeleteButton());
                Press(manager, CDeviceManageDlg::kDeleteId);
                EXPECT_TRUE(manager.AddButton()->IsEnabled()) << "a delete frees a place";
                Shot(manager, "vyra-device-manager-100");
            }
            Press(manager, wxID_CANCEL);
        });
        if (n == 100) {
            // The delete leaves 99 of the 100 devices, and leaving the manager has written them.
            EXPECT_EQ(Devices().size(), 99u);
            EXPECT_EQ(hook_->messages.back(), t::kRestartToApply);
        } else {
            EXPECT_EQ(ReadFile(Library()), before) << "nothing changed, nothing written";
            EXPECT_TRUE(hook_->messages.empty());
        }
    }
}

// A device whose variable list lacks one of the most a device holds.
std::string DeviceOneVariableShortOfFull(const std::string& sample)
{
    DeviceParameters device(sample);
    EXPECT_GT(device.Count(), 0) << "the seed device has variables";
    // The list is filled with copies of the device's own first variable, which keeps the record
    // valid. Without a variable to copy, the loop is skipped and the failed expectation above
    // tells why.
    const std::string variable = device.Count() > 0 ? device.Variable(0) : std::string();
    while (device.Count() > 0 && device.Count() < DeviceParameters::kMaxVariables - 1)
        device.Add(variable);
    return device.BuildRecord();
}

// Fills a bit or byte variable dialog with a valid variable and confirms it.
void AcceptAVariable(wxDialog& dialog)
{
    auto& variable = dynamic_cast<CVariableDlg&>(dialog);
    // The form tells which of the two dialogs this is. A byte variable keeps the size, access and
    // limits it opened with.
    const bool isByte = variable.Form().isByte;
    Type(variable.Field(VariableForm::Field::kName), isByte ? "D" : "M");
    Type(variable.Field(VariableForm::Field::kStart), "0");
    Type(variable.Field(VariableForm::Field::kEnd), isByte ? "999" : "255");
    Type(variable.Field(VariableForm::Field::kCode), isByte ? "200" : "100");
    Press(dialog, wxID_OK);
}

// Escape, pressed where the keyboard is, leaves the dialog.
void ExpectEscapeLeaves(wxDialog& dialog)
{
    // The key goes to whatever has the keyboard and not to the dialog directly. If the keyboard
    // was left on a greyed button, nothing reacts and the wait below runs out.
    PressKey(WXK_ESCAPE);
    EXPECT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return !dialog.IsModal(); }))
        << "Escape went nowhere";
    if (dialog.IsModal())
        dialog.EndModal(wxID_CANCEL); // so that the run goes on
}

// A click on a button that greys the button itself leaves the keys working:
// the manager's and the parameters dialog's delete, and the add that fills
// the device's last variable place.
TEST_F(DeviceDialogs, EscapeStillLeavesOnceTheButtonClickedIsGreyed)
{
    std::vector<std::string> devices = Devices();
    // With one place free, a single added variable fills the device and greys the add buttons.
    devices.front() = DeviceOneVariableShortOfFull(devices.front());
    ASSERT_TRUE(RecordListFile::Write(Library(), devices));
    int paraDialogs = 0;
    InDeviceManager(
        [&](CDeviceManageDlg& manager) {
            // Two openings of the parameters dialog: the hook adds a variable in the first and
            // deletes one in the second, and leaves each with Escape.
            for (int opening = 0; opening < 2; ++opening) {
                SelectRow(manager.List(), 0, manager.ModifyButton());
                Click(*manager.ModifyButton());
                EXPECT_TRUE(PumpUntil([&] { return paraDialogs == opening + 1; }));
            }
            const int rows = manager.List()->GetItemCount();
            // The last row, so that the device prepared at the front is not the one deleted.
            SelectRow(manager.List(), rows - 1, manager.DeleteButton());
            Click(*manager.DeleteButton());
            ASSERT_TRUE(PumpUntil([&] { return manager.List()->GetItemCount() == rows - 1; }));
            EXPECT_FALSE(manager.DeleteButton()->IsEnabled());
            ExpectEscapeLeaves(manager);
        },
        [&](wxDialog& dialog) {
            if (dynamic_cast<CVariableDlg*>(&dialog) != nullptr) {
                AcceptAVariable(dialog);
                return;
            }
            auto& para = dynamic_cast<CDeviceParaDlg&>(dialog);
            const int rows = para.List()->GetItemCount();
            if (paraDialogs++ == 0) {
                SCOPED_TRACE("the add that fills the list");
                // Makes sure that the prepared record was really read; with more places free the
                // add button would stay enabled and the test would prove nothing.
                ASSERT_EQ(rows, DeviceParameters::kMaxVariables - 1);
                Click(*para.AddBitButton());
                // The click opens a variable dialog, which the hook confirms through
                // AcceptAVariable; the new row appears after that.
                ASSERT_TRUE(PumpUntil([&] { return para.List()->GetItemCount() == rows + 1; }));
                EXPECT_FALSE(para.AddBitButton()->IsEnabled());
            } else {
                SCOPED_TRACE("the delete of a variable");
                SelectRow(para.List(), 0, para.DeleteButton());
                Click(*para.DeleteButton());
                ASSERT_TRUE(PumpUntil([&] { return para.List()->GetItemCount() == rows - 1; }));
                EXPECT_FALSE(para.DeleteButton()->IsEnabled());
            }
            ExpectEscapeLeaves(dialog);
        });
    EXPECT_EQ(paraDialogs, 2);
    // Escape counts as an ordinary way out, so the deletion is stored.
    EXPECT_EQ(Devices().size(), devices.size() - 1) << "Escape left the manager with the device deleted";
}

// Enter presses 确定 of the device parameters and of a variable dialog, the
// keyboard on a drop-down list or a list row included; in the multi-line
// convention it starts a new line.
TEST_F(DeviceDialogs, EnterConfirmsUnlessTheControlTakesItItself)
{
    int paraDialogs = 0;
    int variableDialogs = 0;
    InDeviceManager(
        [&](CDeviceManageDlg& manager) {
            SelectRow(manager.List(), 0, manager.ModifyButton());
            Click(*manager.ModifyButton());
            EXPECT_TRUE(PumpUntil([&] { return paraDialogs == 1; }));
            Press(manager, wxID_CANCEL);
        },
        [&](wxDialog& dialog) {
            if (auto* variable = dynamic_cast<CVariableDlg*>(&dialog)) {
                ++variableDialogs;
                variable->AccessList()->SetFocus();
                Pump(50ms);
                EXPECT_TRUE(EnterEnds(dialog)) << "Enter on the access list";
                // Cancel would end the dialog too, so the return code is what shows that Enter
                // pressed 确定.
                EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
                return;
            }
            auto& para = dynamic_cast<CDeviceParaDlg&>(dialog);
            ++paraDialogs;
            const std::string before = Shown(para.ConventionField());
            // No window manager runs on this display: the dialog has the
            // keyboard only when it takes it for its first control as it
            // opens, and a click into it reaches no field otherwise.
            Click(*para.ConventionField());
            if (!PumpUntil([&] { return para.ConventionField()->HasFocus(); })) {
                ADD_FAILURE() << "the click left the keyboard on "
                              << testsupport::NameOf(wxWindow::FindFocus());
                para.EndModal(wxID_CANCEL); // so that the run goes on
                return;
            }
            PressKey(WXK_RETURN);
            // The line break counts as one character in the field, so the text must grow by
            // exactly one.
            EXPECT_TRUE(PumpUntil([&] { return Shown(para.ConventionField()).size() == before.size() + 1; }))
                << "a new line in the convention";
            EXPECT_TRUE(para.IsModal());

            SelectRow(para.List(), 0, para.ModifyButton());
            Click(*para.ModifyButton());
            EXPECT_TRUE(PumpUntil([&] { return variableDialogs == 1; }));
            // The keyboard is put on the list expressly: in the convention, Enter would start
            // another line instead of confirming.
            para.List()->SetFocus();
            Pump(50ms);
            EXPECT_TRUE(EnterEnds(dialog)) << "Enter on the variable list";
            EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
        });
    EXPECT_EQ(paraDialogs, 1);
    EXPECT_EQ(variableDialogs, 1);
    // Only the added line break can make the library differ, because the variable was confirmed
    // unchanged.
    EXPECT_NE(ReadFile(Library()), libraryBefore_) << "the device was stored with its longer convention";
}

// Each button that greys itself when clicked, in the device manager and
// in the device parameters, then a typed letter and Return: the keyboard
// waits on the list the button acted on, where the letter does no harm;
// in the parameters Return presses 确定 and the convention stays as it
// was; in the manager, which has no 确定, Return leaves it open and Escape
// leaves it.
TEST_F(DeviceDialogs, AButtonThatGreysItselfLeavesTheKeyboardOnItsList)
{
    using Dialog = GreyingButton::Dialog;
    // The flag says whether the button adds a row or deletes one. An add greys its button when it
    // fills the last place, so those cases need a nearly full list; a delete greys its button at
    // any length.
    const GreyingButton cases[] = {
        {Dialog::kManager, CDeviceManageDlg::kDeleteId, false, "通讯设备管理: 删除"},
        {Dialog::kManager, CDeviceManageDlg::kAddId, true, "通讯设备管理: 添加 of the 100th device"},
        {Dialog::kParameters, CDeviceParaDlg::kDeleteId, false, "通讯设备参数: 删除当前变量"},
        {Dialog::kParameters, CDeviceParaDlg::kAddBitId, true, "通讯设备参数: 添加位变量 of the 16th"},
        {Dialog::kParameters, CDeviceParaDlg::kAddByteId, true, "通讯设备参数: 添加字节变量 of the 16th"},
    };
    // Read once, before the loop: the cases change the library, and each builds its own list from
    // this seed.
    const std::vector<std::string> seed = Devices();
    ASSERT_FALSE(seed.empty());
    for (const GreyingButton& c : cases) {
        SCOPED_TRACE(c.name);
        // The first device one variable short of full; for the manager's
        // add, the list one device short of full.
        std::vector<std::string> devices = seed;
        devices.front() = DeviceOneVariableShortOfFull(seed.front());
        if (c.dialog == Dialog::kManager && c.adds)
            devices.resize(DeviceManager::kMaxDevices - 1, seed.front());
        // The list has to be in the file before the manager opens and reads it.
        ASSERT_TRUE(RecordListFile::Write(Library(), devices));
        bool paraDone = false;
        bool confirmed = false;
        ReturnThenEscape managerKeys;
        InDeviceManager(
            [&](CDeviceManageDlg& manager) {
                if (c.dialog == Dialog::kParameters) {
                    // A real click with the mouse, unlike SelectRow, so that the keyboard goes
                    // where a user's click would put it.
                    ClickFirstRow(*manager.List());
                    ASSERT_TRUE(PumpUntil([&] { return manager.ModifyButton()->IsEnabled(); }));
                    Click(*manager.ModifyButton());
                    EXPECT_TRUE(PumpUntil([&] { return paraDone; }));
                    Press(manager, wxID_CANCEL);
                    return;
                }
                // The last argument is the change in the number of rows: one more after an add,
                // one less after a delete.
                ClickAButtonThatGreysItself(manager, *manager.List(), *manager.ModifyButton(), c.id,
                                            c.adds ? 1 : -1);
                managerKeys = PressReturnThenEscape(manager);
            },
            [&](wxDialog& dialog) {
                if (dynamic_cast<CVariableDlg*>(&dialog) != nullptr) {
                    AcceptAVariable(dialog);
                    return;
                }
                auto& para = dynamic_cast<CDeviceParaDlg&>(dialog);
                // In the manager's cases this dialog appears for the add alone. It needs a name
                // and gets one variable of each kind before it is confirmed.
                if (c.dialog == Dialog::kManager) {
                    // The new device of the manager's add.
                    Type(para.NameField(), "NEW");
                    Press(dialog, CDeviceParaDlg::kAddBitId);
                    Press(dialog, CDeviceParaDlg::kAddByteId);
                    Press(dialog, wxID_OK);
                    return;
                }
                // Kept for two comparisons, after the typed letter and after Return, because the
                // convention is a field that would take either as text.
                const std::string convention = Shown(para.ConventionField());
                ClickAButtonThatGreysItself(dialog, *para.List(), *para.DeleteButton(), c.id,
                                            c.adds ? 1 : -1);
                EXPECT_EQ(Shown(para.ConventionField()), convention) << "the letter went into the convention";
                // Both parts are needed: the dialog must end, and it must end through 确定.
                confirmed = EnterEnds(dialog) && dialog.GetReturnCode() == wxID_OK;
                EXPECT_EQ(Shown(para.ConventionField()), convention) << "Return went into the convention";
                if (dialog.IsModal())
                    dialog.EndModal(wxID_CANCEL); // so that the run goes on
                // Set last; the manager's side waits for it before it leaves.
                paraDone = true;
            });
        if (c.dialog == Dialog::kParameters) {
            EXPECT_TRUE(confirmed) << "Return did not press 确定";
        } else {
            EXPECT_TRUE(managerKeys.returnLeftItOpen) << "Return left the manager";
            EXPECT_TRUE(managerKeys.escapeLeftIt) << "Escape went nowhere";
        }
    }
}

// The variable dialogs open without a complaint of the toolkit (a control
// narrower than the toolkit allows).
TEST_F(DeviceDialogs, VariableDialogsOpenWithoutToolkitMessages)
{
    int variableDialogs = 0;
    std::string written;
    InDeviceManager(
        [&](CDeviceManageDlg& manager) {
            Press(manager, CDeviceManageDlg::kAddId);
            Press(manager, wxID_CANCEL);
        },
        [&](wxDialog& dialog) {
            if (dynamic_cast<CVariableDlg*>(&dialog) != nullptr) {
                ++variableDialogs;
                Shot(dialog, variableDialogs == 1 ? "vyra-bit-variable-opened" : "vyra-byte-variable-opened");
                Press(dialog, wxID_CANCEL);
                return;
            }
            // The capture encloses just the two presses, each of which opens a variable dialog and
            // returns when it has closed. Other output of the program stays out of it.
            testsupport::StderrCapture capture;
            Press(dialog, CDeviceParaDlg::kAddBitId);
            Press(dialog, CDeviceParaDlg::kAddByteId);
            written = capture.Stop();
            Press(dialog, wxID_CANCEL);
        });
    EXPECT_EQ(variableDialogs, 2);
    // GTK writes its complaints to the standard error stream with a prefix such as "Gtk-WARNING"
    // or "Gtk-CRITICAL"; "Gtk-" finds both.
    EXPECT_EQ(written.find("Gtk-"), std::string::npos) << written;
}

// Last: nothing the program wrote while these tests typed passwords holds
// one of them.
TEST_F(DeviceDialogs, NoFileHoldsAPassword)
{
    namespace fs = std::filesystem;
    int files = 0;
    // Searches the subfolders too. It relies on the tests running in the order they are written
    // here: run alone or shuffled, it would look before the passwords have been typed.
    for (const auto& entry : fs::recursive_directory_iterator(Dir())) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        const std::string bytes = ReadFile(entry.path().string());
        EXPECT_EQ(bytes.find(kFull), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find(kLimited), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find("Other-1"), std::string::npos) << entry.path();
    }
    // Keeps an empty or wrong folder from passing as one without passwords.
    EXPECT_GT(files, 6);
}

} // namespace
} // namespace vyra::gui::guitest

// The project settings and recipe settings dialogs, opened from their menu
// commands in the running Vyra, filled through their controls' events and
// closed with OK and Cancel.

#include "screeneditor/ProjectSettingsRecord.h"
#include "screeneditor/gui/PanelRecipeDlg.h"
#include "screeneditor/gui/ProSetDlg.h"
#include "screeneditor/gui/tests/VyraGuiHarness.h"

#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace vyra::gui::guitest {
namespace {

using Field = ProjectSettingsForm::Field;
using RecipeField = PanelRecipeForm::Field;

// The seed library's first device, on which a new project starts: byte
// variables D (0..7999, two bytes per resource), SD (read-only), T (0..199,
// two bytes) and a one-byte variable 0..199 named by a GB2312 character.
const std::vector<std::string> kWritableBytes = {"D", "T", "\xbc\xc6"};

// The text comes back as GBK bytes, the encoding of the names in kWritableBytes, so it can be
// compared with them byte for byte.
std::string Value(wxTextCtrl* edit)
{
    return platform::WxToGbk(edit->GetValue());
}

// Chooses an entry as a click on the list does.
void Choose(wxChoice* list, int position)
{
    // SetSelection sends no event, so the list would show the entry without the dialog hearing of
    // it. The event is therefore built by hand, with the position in its int as a real choice
    // carries it.
    list->SetSelection(position);
    wxCommandEvent event(wxEVT_CHOICE, list->GetId());
    event.SetEventObject(list);
    event.SetInt(position);
    list->GetEventHandler()->ProcessEvent(event);
}

// Works like Choose: SetValue checks the button and sends nothing, so the event that the dialog
// reacts to has to follow by hand.
void Click(wxRadioButton* radio)
{
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->GetEventHandler()->ProcessEvent(event);
}

// Keeps the list's order, so comparing the result with a vector checks the count and the positions
// as well as the names. The positions matter because the stored records refer to links by them.
std::vector<std::string> Names(wxChoice* list)
{
    std::vector<std::string> names;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        names.push_back(platform::WxToGbk(list->GetString(i)));
    return names;
}

// Fixture for both dialogs. A test hands Run the steps to do inside the dialog, and the harness
// hook calls them while it is shown. Those steps must also close the dialog, and whatever they
// need afterwards has to be copied out to the test's locals.
class ProjectRecordDialogs : public VyraGuiTest {
protected:
    // The steps usually capture a test's locals by reference, so none may stay in the shared hook
    // once the test is over, even if Run was left before its own reset.
    void TearDown() override { hook_->whileShown = nullptr; }

    // Runs the command with `work` done inside the dialog it opens; false
    // when no dialog came up.
    static bool Run(int command, const std::function<void(wxDialog&)>& work)
    {
        // The count has to rise by exactly one, so a command that opens nothing gives false and so
        // does one that opens a second dialog. Refusal messages must not count here: the recipe
        // test gets three of them and still expects true.
        const int before = hook_->dialogsShown;
        hook_->whileShown = work;
        Command(command);
        hook_->whileShown = nullptr;
        return hook_->dialogsShown == before + 1;
    }
};

TEST_F(ProjectRecordDialogs, CommandsWaitForAProject)
{
    ASSERT_FALSE(Editor().Ready());
    EXPECT_FALSE(Enabled(cmd::kProjectSettings));
    EXPECT_FALSE(Enabled(cmd::kRecipeSettings));
    // The command is sent although it is disabled, and no dialog may come up. The Cancel is there
    // only to close one that does, so that a failure does not hang on an open dialog.
    EXPECT_FALSE(Run(cmd::kProjectSettings, [](wxDialog& d) { Press(d, wxID_CANCEL); }));
    NewProject();
    EXPECT_TRUE(Enabled(cmd::kProjectSettings));
    EXPECT_TRUE(Enabled(cmd::kRecipeSettings));
    // Each follows its own flag of the document's command states.
    Doc().Commands().Set(CmdState::kProjectSettings, false);
    EXPECT_FALSE(Enabled(cmd::kProjectSettings));
    EXPECT_TRUE(Enabled(cmd::kRecipeSettings));
    Doc().Commands().Set(CmdState::kProjectSettings, true);
    Doc().Commands().Set(CmdState::kRecipeSettings, false);
    EXPECT_FALSE(Enabled(cmd::kRecipeSettings));
    Doc().Commands().Set(CmdState::kRecipeSettings, true);
}

TEST_F(ProjectRecordDialogs, SettingsLaunchersAreOnTheProjectMenu)
{
    struct Item {
        int id;
        const char* label;
    };
    // GetItemLabel returns the label with its & mnemonic and the accelerator after the tab, so
    // both are part of what is compared.
    const Item items[] = {{cmd::kProjectSettings, "工程设定(&S)"},
                          {cmd::kRecipeSettings, "配方设定(&R)"},
                          {cmd::kAlarmList, "报警列表设定(&A)"},
                          {cmd::kSystemManagement, "系统管理(&M)\tCtrl+M"},
                          {cmd::kDownload, "工程下载(&L)"}};
    for (const Item& item : items) {
        SCOPED_TRACE(item.label);
        // The lookup goes by the wx id that the command maps to. It gives null when no menu of the
        // bar has the item, hence the ASSERT before the label is read.
        const wxMenuItem* menuItem = Frame()->GetMenuBar()->FindItem(CommandMenus::ToWxId(item.id));
        ASSERT_NE(menuItem, nullptr);
        EXPECT_EQ(menuItem->GetItemLabel(), wxString::FromUTF8(item.label));
    }
}

TEST_F(ProjectRecordDialogs, ProjectSettingsCorrectTypingAndStoreOnOk)
{
    NewProject();
    // With no record stored yet, the values checked first inside the dialog are the ones it shows
    // for an empty record.
    ASSERT_TRUE(Store().ProjectSettings().empty());
    std::string shot;
    ASSERT_TRUE(Run(cmd::kProjectSettings, [&shot](wxDialog& dialog) {
        auto& d = dynamic_cast<CProSetDlg&>(dialog);
        EXPECT_EQ(Value(d.Edit(Field::kStartScreen)), "1");
        EXPECT_EQ(Value(d.Edit(Field::kPassword)), "");
        EXPECT_EQ(d.SaverTimeList()->GetSelection(), 2);
        EXPECT_TRUE(d.BacklightButton()->GetValue());
        EXPECT_FALSE(d.ShowScreenButton()->IsEnabled());
        EXPECT_FALSE(d.Edit(Field::kSaverScreen)->IsShown());
        EXPECT_EQ(Names(d.PasswordLinkList()), kWritableBytes) << "the read-only SD is no link";
        EXPECT_EQ(Names(d.ScreenLinkList()), kWritableBytes);
        EXPECT_EQ(d.PasswordLinkList()->GetSelection(), 0);
        EXPECT_EQ(Value(d.Edit(Field::kPasswordAddress)), "0");
        shot = Screenshot(dialog, "vyra-project-settings");

        wxTextCtrl* start = d.Edit(Field::kStartScreen);
        // SetValue sends a text event, so the correction runs at once: 300 is over the limit and
        // becomes 255. The caret must end behind the third digit, or further typing would go in at
        // the wrong place.
        start->SetValue("300");
        EXPECT_EQ(Value(start), "255");
        EXPECT_EQ(start->GetInsertionPoint(), 3);
        wxTextCtrl* password = d.Edit(Field::kPassword);
        // The empty result fixes the order of the corrections: the text is cut to four digits,
        // 0000, and then the leading zeros go. Dropping the zeros first would leave 5.
        password->SetValue("00005");
        EXPECT_EQ(Value(password), "");
        // Typed key by key: the leading zeros go as they come, the fifth
        // digit is dropped.
        password->SetFocus();
        wxUIActionSimulator().Text("0098765");
        EXPECT_TRUE(PumpUntil([password] { return Value(password) == "9876"; }, 3000ms)) << Value(password);
        EXPECT_EQ(password->GetInsertionPoint(), 4);
        Choose(d.SaverTimeList(), 5);
        Choose(d.ScreenLinkList(), 1);
        wxTextCtrl* address = d.Edit(Field::kScreenAddress);
        EXPECT_EQ(Value(address), "0") << "T starts at 0";
        address->SetValue("500");
        EXPECT_EQ(Value(address), "199");
        Press(dialog, wxID_OK);
    }));
    EXPECT_FALSE(shot.empty());
    // ff start 255, 2694 password 9876, 05 one hour, 1 backlight off, 01, then
    // D at 0 and T at 199.
    EXPECT_EQ(Store().ProjectSettings(), "ff26940510100000100c7");
    EXPECT_TRUE(Doc().Modified());

    // Cancel keeps the record whatever was typed.
    ASSERT_TRUE(Doc().WriteProjectTo(Dir() + "saved.vyra"));
    Doc().ForgetProjectPath();
    ASSERT_TRUE(Run(cmd::kProjectSettings, [](wxDialog& dialog) {
        auto& d = dynamic_cast<CProSetDlg&>(dialog);
        // The reopened dialog has to read back what the first OK stored. The edits after these
        // checks exist only to be thrown away by Cancel.
        EXPECT_EQ(Value(d.Edit(Field::kStartScreen)), "255");
        EXPECT_EQ(Value(d.Edit(Field::kPassword)), "9876");
        EXPECT_EQ(d.ScreenLinkList()->GetSelection(), 1);
        EXPECT_EQ(Value(d.Edit(Field::kScreenAddress)), "199");
        d.Edit(Field::kStartScreen)->SetValue("7");
        Choose(d.PasswordLinkList(), 2);
        Press(dialog, wxID_CANCEL);
    }));
    // The record splits into ff 2694 05 1 01 0 0000 1 00c7. Each link is one digit for its
    // position, then four hex digits of address. T is 1 here because the position counts in the
    // list without SD.
    EXPECT_EQ(Store().ProjectSettings(), "ff26940510100000100c7");
    // The first OK had set this flag and the save cleared it, so false now shows that Cancel
    // changed nothing.
    EXPECT_FALSE(Doc().Modified());

    // OK without a change rewrites nothing.
    ASSERT_TRUE(Run(cmd::kProjectSettings, [](wxDialog& dialog) { Press(dialog, wxID_OK); }));
    EXPECT_FALSE(Doc().Modified());
}

TEST_F(ProjectRecordDialogs, ProjectSettingsSwitchTheSaverScreenOff)
{
    NewProject();
    ProjectSettingsRecord stored;
    stored.saverMode = ProjectSettingsForm::kShowScreen;
    stored.saverScreen = 3;
    // Stored directly, because on a new project the button for this mode is disabled, as the test
    // above checks, and the dialog could not be brought into this state.
    Store().SetProjectSettings(stored.Encode());
    ASSERT_TRUE(Run(cmd::kProjectSettings, [](wxDialog& dialog) {
        auto& d = dynamic_cast<CProSetDlg&>(dialog);
        EXPECT_TRUE(d.ShowScreenButton()->GetValue());
        EXPECT_TRUE(d.Edit(Field::kSaverScreen)->IsShown());
        EXPECT_EQ(Value(d.Edit(Field::kSaverScreen)), "3");
        Screenshot(dialog, "vyra-project-settings-saver-screen");
        Click(d.BacklightButton());
        EXPECT_FALSE(d.Edit(Field::kSaverScreen)->IsShown());
        Press(dialog, wxID_OK);
    }));
    ProjectSettingsRecord written;
    ASSERT_TRUE(written.Decode(Store().ProjectSettings()));
    EXPECT_EQ(written.saverMode, ProjectSettingsForm::kBacklightOff);
    // Switching to backlight off hides the screen number but does not reset it: the 3 is still
    // written.
    EXPECT_EQ(written.saverScreen, 3);
}

// The recipe settings open with the keyboard on a drop-down list: Enter
// right away presses 确定 rather than opening the list.
TEST_F(ProjectRecordDialogs, EnterRightAfterOpeningConfirmsTheRecipeSettings)
{
    NewProject();
    bool ended = false;
    int returned = 0;
    ASSERT_TRUE(Run(cmd::kRecipeSettings, [&](wxDialog& dialog) {
        // Simulated keys go to whichever window has the keyboard, so the dialog is activated and
        // its focus awaited before Enter is sent.
        Activate(dialog);
        EXPECT_TRUE(PumpUntil([&] { return testsupport::KeyboardOnAList(dialog); }))
            << "the keyboard starts on a list";
        ended = EnterEnds(dialog);
        // Read inside the steps, while the dialog is certain to exist. The initial 0 differs from
        // wxID_OK, so steps that never ran cannot pass for a confirmation.
        returned = dialog.GetReturnCode();
    }));
    EXPECT_TRUE(ended) << "Enter did not end the dialog";
    EXPECT_EQ(returned, wxID_OK);
    // A new project has no recipe record, so a non-empty one proves that OK stores the shown
    // values even when nothing was edited.
    EXPECT_FALSE(Store().PanelRecipe().empty()) << "确定 stored the recipe settings";
}

// Tabbed onto the saver-time list, Enter presses 确定 as anywhere else
// rather than opening the list, and what was typed is stored.
TEST_F(ProjectRecordDialogs, EnterOnTheSaverTimeListConfirmsTheProjectSettings)
{
    NewProject();
    bool ended = false;
    int returned = 0;
    ASSERT_TRUE(Run(cmd::kProjectSettings, [&](wxDialog& dialog) {
        auto& d = dynamic_cast<CProSetDlg&>(dialog);
        Activate(dialog);
        wxTextCtrl* password = d.Edit(Field::kPassword);
        testsupport::Click(*password);
        wxUIActionSimulator().Text("12");
        // The keys arrive through the event queue, so Tab is sent only after both digits are in
        // the field.
        EXPECT_TRUE(PumpUntil([password] { return Value(password) == "12"; })) << Value(password);
        PressKey(WXK_TAB);
        EXPECT_TRUE(PumpUntil([&] { return testsupport::KeyboardOn(*d.SaverTimeList()); }))
            << "Tab leads from the password to the saver time";
        Screenshot(dialog, "vyra-project-settings-keyboard-on-saver-time");
        ended = EnterEnds(dialog);
        returned = dialog.GetReturnCode();
    }));
    EXPECT_TRUE(ended) << "Enter did not end the dialog";
    EXPECT_EQ(returned, wxID_OK);
    ProjectSettingsRecord written;
    ASSERT_TRUE(written.Decode(Store().ProjectSettings())) << "确定 stored the project settings";
    EXPECT_EQ(written.password, 12);
}

// Each saver time, the longest "三十分钟" too, and each link shows whole.
TEST_F(ProjectRecordDialogs, ProjectSettingsShowEveryEntryWhole)
{
    NewProject();
    ASSERT_TRUE(Run(cmd::kProjectSettings, [](wxDialog& dialog) {
        auto& d = dynamic_cast<CProSetDlg&>(dialog);
        // Set without Choose, since only the drawing is examined and Cancel discards the
        // selection.
        d.SaverTimeList()->SetSelection(static_cast<int>(d.SaverTimeList()->GetCount()) - 1);
        Pump(100ms);
        ExpectListsShowWhole(dialog);
        Screenshot(dialog, "vyra-project-settings-longest-time");
        Press(dialog, wxID_CANCEL);
    }));
}

TEST_F(ProjectRecordDialogs, RecipeRefusesWhatDoesNotFitAndKeepsTheInput)
{
    NewProject();
    ASSERT_TRUE(Store().PanelRecipe().empty());
    std::string shot;
    std::vector<std::string> refusals;
    ASSERT_TRUE(Run(cmd::kRecipeSettings, [&](wxDialog& dialog) {
        auto& d = dynamic_cast<CPanelRecipeDlg&>(dialog);
        // This list includes SD and the target list does not, so the same variable has different
        // positions: T is 2 here and 1 among the targets.
        EXPECT_EQ(Names(d.LinkList()), (std::vector<std::string>{"D", "SD", "T", "\xbc\xc6"}))
            << "a read-only variable can be linked";
        EXPECT_EQ(Names(d.TargetList()), kWritableBytes) << "but is never the target";
        EXPECT_EQ(d.LinkList()->GetSelection(), 0);
        EXPECT_EQ(d.TargetList()->GetSelection(), 0);
        EXPECT_EQ(Value(d.Edit(RecipeField::kLength)), "0");
        shot = Screenshot(dialog, "vyra-recipe-settings");

        wxTextCtrl* length = d.Edit(RecipeField::kLength);
        // Presses OK with the given length and expects exactly one new message, the dialog still
        // open, and the length kept, focused and fully selected for retyping. An ASSERT in here
        // leaves only the lambda, so the test itself goes on.
        const auto refusedWith = [&](const char* typed, PanelRecipeForm::Check check) {
            SCOPED_TRACE(typed);
            length->SetValue(typed);
            const std::size_t shown = hook_->messages.size();
            Press(dialog, wxID_OK);
            ASSERT_EQ(hook_->messages.size(), shown + 1);
            EXPECT_EQ(hook_->messages.back(), PanelRecipeForm::Message(check));
            refusals.push_back(hook_->messages.back());
            EXPECT_TRUE(dialog.IsModal()) << "the dialog stays open";
            EXPECT_EQ(Value(length), typed) << "what was typed stays";
            EXPECT_EQ(wxWindow::FindFocus(), length);
            long from = -1;
            long to = -1;
            length->GetSelection(&from, &to);
            EXPECT_EQ(from, 0);
            EXPECT_EQ(to, length->GetLastPosition()) << "the whole length is selected";
        };
        // D takes two bytes per resource, so 7 bytes do not fill whole resources.
        refusedWith("7", PanelRecipeForm::Check::kLinkOddLength);
        Choose(d.LinkList(), 3); // the one-byte variable, 0..199
        d.Edit(RecipeField::kLinkStart)->SetValue("150");
        // At one byte each, 60 bytes from 150 reach 209, past the last address 199.
        refusedWith("60", PanelRecipeForm::Check::kLinkOutOfRange);
        Choose(d.TargetList(), 1); // T, 0..199 of two bytes
        d.Edit(RecipeField::kTargetStart)->SetValue("190");
        // The link now fits, 150 to 189, so the target is what fails: 40 bytes are 20 two-byte
        // resources, and from 190 they reach 209.
        refusedWith("40", PanelRecipeForm::Check::kTargetOutOfRange);
        EXPECT_TRUE(Store().PanelRecipe().empty()) << "nothing stored while refused";
        Screenshot(dialog, "vyra-recipe-settings-refused");
        // From 170 the 20 resources end at 189, inside T, so this OK is accepted.
        d.Edit(RecipeField::kTargetStart)->SetValue("170");
        Press(dialog, wxID_OK);
    }));
    EXPECT_FALSE(shot.empty());
    // Each refusal is recorded after the lambda's ASSERT, so three entries show that none of the
    // calls stopped early.
    EXPECT_EQ(refusals.size(), 3U);
    // 0028 forty bytes, 3 0096 from 150, 1 00aa from 170.
    EXPECT_EQ(Store().PanelRecipe(), "002830096100aa");
    EXPECT_TRUE(Doc().Modified());

    ASSERT_TRUE(Doc().WriteProjectTo(Dir() + "saved.vyra"));
    Doc().ForgetProjectPath();
    ASSERT_TRUE(Run(cmd::kRecipeSettings, [](wxDialog& dialog) {
        auto& d = dynamic_cast<CPanelRecipeDlg&>(dialog);
        EXPECT_EQ(Value(d.Edit(RecipeField::kLength)), "40");
        EXPECT_EQ(d.LinkList()->GetSelection(), 3);
        EXPECT_EQ(d.TargetList()->GetSelection(), 1);
        // Twenty digits exceed even a 64-bit integer, so the correction must cope with a number it
        // cannot convert and still end at the limit, 32767.
        d.Edit(RecipeField::kLength)->SetValue("99999999999999999999");
        EXPECT_EQ(Value(d.Edit(RecipeField::kLength)), "32767");
        Press(dialog, wxID_CANCEL);
    }));
    EXPECT_EQ(Store().PanelRecipe(), "002830096100aa");
    EXPECT_FALSE(Doc().Modified());
}

TEST_F(ProjectRecordDialogs, DeviceWithoutWritableByteVariablesLeavesBothRecords)
{
    NewProject();
    // Split as before, this is start screen 05, password 270f or 9999, and so on. The dialog must
    // show it and leave it alone.
    Store().SetProjectSettings("05270f0300a2000f101f4");
    Store().SetPanelRecipe("00142000a00096");
    // Marking every variable read-only leaves no writable byte variable to link to. Each one is
    // copied, changed and put back through SetVariable.
    for (int i = 0; i < Store().VariableCount(); ++i) {
        DeviceVariable v = Store().Variables()[static_cast<std::size_t>(i)];
        v.readOnly = 1;
        Store().SetVariable(i, v);
    }
    ASSERT_TRUE(Doc().WriteProjectTo(Dir() + "saved.vyra"));
    Doc().ForgetProjectPath();
    ASSERT_TRUE(Run(cmd::kProjectSettings, [](wxDialog& dialog) {
        auto& d = dynamic_cast<CProSetDlg&>(dialog);
        EXPECT_EQ(d.PasswordLinkList()->GetCount(), 0U);
        EXPECT_FALSE(d.PasswordLinkList()->IsEnabled());
        EXPECT_FALSE(d.ScreenLinkList()->IsEnabled());
        EXPECT_FALSE(d.Edit(Field::kScreenAddress)->IsEnabled());
        EXPECT_FALSE(d.Edit(Field::kStartScreen)->IsEnabled()) << "nothing would be stored";
        EXPECT_EQ(Value(d.Edit(Field::kStartScreen)), "5") << "the record is shown";
        Screenshot(dialog, "vyra-project-settings-no-links");
        // OK rather than Cancel, because the point is that even confirming stores nothing here.
        Press(dialog, wxID_OK);
    }));
    ASSERT_TRUE(Run(cmd::kRecipeSettings, [](wxDialog& dialog) {
        auto& d = dynamic_cast<CPanelRecipeDlg&>(dialog);
        // The link list is empty too, although read-only variables can normally be linked: with no
        // possible target, the dialog offers no links either.
        EXPECT_EQ(d.LinkList()->GetCount(), 0U);
        EXPECT_EQ(d.TargetList()->GetCount(), 0U);
        EXPECT_FALSE(d.Edit(RecipeField::kLength)->IsEnabled());
        Press(dialog, wxID_OK);
    }));
    EXPECT_EQ(Store().ProjectSettings(), "05270f0300a2000f101f4");
    EXPECT_EQ(Store().PanelRecipe(), "00142000a00096");
    EXPECT_FALSE(Doc().Modified());
}

} // namespace
} // namespace vyra::gui::guitest

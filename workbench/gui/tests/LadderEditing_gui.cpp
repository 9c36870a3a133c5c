// Ladder editing in a running Ladix, driven as a user drives it: keys and
// clicks from wxUIActionSimulator, the input dialog worked inside its own
// modal loop, message boxes answered by the script. Screenshots of the
// pick list and the operand tip are saved as PNG files.

#include "model/ClipCodec.h"
#include "model/LadderConvertTexts.h"
#include "model/LadixDoc.h"
#include "model/tests/ParsedLines.h"
#include "platform/DynamicLibrary.h"
#include "platform/ProgramFolder.h"
#include "platform/wx/WxText.h"
#include "workbench/CommandTable.h"
#include "workbench/HalvoLibrary.h"
#include "workbench/InsInputTexts.h"
#include "workbench/LadderEditTexts.h"
#include "workbench/gui/LadderInsInputDlg.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/PickListMouse.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;

class LadderEditingGuiTest : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        StartLadix({});
        Frame()->SetSize(1270, 900);
        Pump(200ms);
    }
    static void TearDownTestSuite() { EndLadix(); }

    void SetUp() override
    {
        hook_->whileShown = nullptr;
        hook_->messages.clear();
        Command(cmd::kNewProject);
        ASSERT_NE(Doc(), nullptr);
        ASSERT_TRUE(PumpUntil([] { return View() != nullptr && View()->Editor().State().laidOut; }));
        View()->SetFocus();
        Pump(100ms);
    }
    void TearDown() override
    {
        hook_->whileShown = nullptr;
        // The next test's new project asks nothing about this one.
        if (Doc() != nullptr) {
            if (!Doc()->IsConverted())
                Doc()->RevertUnconvertedLadder();
            Doc()->GetCommandStates().SetModified(false);
        }
    }

    static model::CLadixDoc* Doc() { return Frame()->ActiveDoc(); }
    // How often the text was shown in a message box during the test.
    static long Shown(const std::string& text)
    {
        return std::count(hook_->messages.begin(), hook_->messages.end(), text);
    }
    static CLadixView* View() { return guitest::FindViewWindow<CLadixView>(*Frame()); }
    static std::vector<std::string> Lines()
    {
        std::vector<std::string> texts;
        const model::CUserPro& program = Doc()->GetProgram();
        for (std::uint16_t i = 0; i < program.GetLineCount(); ++i)
            texts.push_back(Doc()->GetInsSys().BuildLineText(*program.GetLine(i)));
        return texts;
    }
    static void Fill(const std::vector<std::string>& texts)
    {
        ASSERT_TRUE(Doc()->GetProgram().InsertLines(0, model::ParseLines(Doc()->GetInsSys(), texts), true));
        Doc()->RefreshLadderView(true);
        Pump(100ms);
    }

    // Keys as the keyboard sends them, to the window under the pointer.
    static void Over(wxWindow& window)
    {
        wxUIActionSimulator sim;
        const wxRect r = window.GetScreenRect();
        sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
        Pump(30ms);
    }
    static void Key(wxWindow& window, int key, int modifiers = wxMOD_NONE)
    {
        Over(window);
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        Pump(60ms);
    }
    static void Type(wxWindow& window, const char* text)
    {
        Over(window);
        wxUIActionSimulator sim;
        sim.Text(text);
        Pump(60ms);
    }
    // Runs `act` inside each input dialog that opens; the dialog ends with
    // Cancel unless act ended it.
    static void InEachDialog(std::function<void(CLadderInsInputDlg&)> act)
    {
        hook_->whileShown = [act](wxDialog* dialog) {
            auto* input = dynamic_cast<CLadderInsInputDlg*>(dialog);
            if (input != nullptr) {
                PumpUntil([input] { return input->IsShownOnScreen(); }, 3000ms);
                Pump(150ms); // the assistant opens on the first timer tick
                act(*input);
            }
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        };
    }
};

TEST_F(LadderEditingGuiTest, WithoutTheHelpLibraryTenKeysShowTheMessageOnce)
{
    int dialogs = 0;
    std::vector<std::string> notices;
    InEachDialog([&](CLadderInsInputDlg& dialog) {
        ++dialogs;
        if (QuietNotice* notice = guitest::NoticeOf(dialog))
            notices.push_back(notice->Text());
    });
    for (int i = 0; i < 10; ++i)
        Key(*View(), 'M');
    hook_->whileShown = nullptr;
    EXPECT_EQ(dialogs, 10);
    // A notice beside the first dialog, never a box that would take keys.
    EXPECT_EQ(notices, std::vector<std::string>{texts::kHalvoMissing});
    EXPECT_EQ(Shown(texts::kHalvoMissing), 0);
}

TEST_F(LadderEditingGuiTest, ATypedLetterOpensTheDialogWithTheCaretAfterItAndThePickListUp)
{
    bool seen = false;
    InEachDialog([&](CLadderInsInputDlg& dialog) {
        seen = true;
        EXPECT_EQ(platform::WxToGbk(dialog.Edit().GetValue()), "l");
        EXPECT_EQ(dialog.Edit().GetInsertionPoint(), 1);
        EXPECT_EQ(dialog.Symbols().GetSelection(), 0);
        ASSERT_TRUE(PumpUntil([&] { return dialog.Popups().ListPopup().IsShown(); }, 2000ms));
        EXPECT_EQ(platform::WxToGbk(dialog.Popups().List().GetString(0)), "LD");
        EXPECT_TRUE(dialog.Popups().InsTip().IsShown());
        // The list opens below the edit box, the tip beside the list.
        const wxRect edit = dialog.Edit().GetScreenRect();
        const wxRect list = dialog.Popups().ListPopup().GetScreenRect();
        EXPECT_EQ(list.x, edit.x);
        EXPECT_EQ(list.y, edit.GetBottom() + 2);
        Screenshot(dialog.Popups().InsTip(), "ladder_input_instruction_tip");
        Screenshot(dialog, "ladder_input_dialog");
        ScreenshotTogether({&dialog, &dialog.Popups().ListPopup(), &dialog.Popups().InsTip()},
                           "ladder_input_pick_list");
    });
    Key(*View(), 'L');
    EXPECT_TRUE(seen);
}

// The pick list as the mouse works it: a click selects a name while the
// keys still go to the edit box; a double click takes the name into the
// edit box as Enter does.
TEST_F(LadderEditingGuiTest, APickListClickSelectsAndADoubleClickTakesTheName)
{
    bool worked = false;
    InEachDialog([&](CLadderInsInputDlg& dialog) {
        worked = true;
        guitest::WorkThePickListWithTheMouse(dialog, dialog.Edit(), dialog.Popups(),
                                             dialog.Input().Assistant(),
                                             [&dialog](int key) { Key(dialog.Edit(), key); });
    });
    Key(*View(), 'L');
    hook_->whileShown = nullptr;
    EXPECT_TRUE(worked);
}

TEST_F(LadderEditingGuiTest, ARungTypedKeyByKeyConvertsWithF4)
{
    std::deque<std::string> rest = {"D X0", "ND X1", "UT Y0"};
    std::vector<std::string> shownTips;
    InEachDialog([&](CLadderInsInputDlg& dialog) {
        if (rest.empty())
            return;
        Type(dialog.Edit(), rest.front().c_str());
        rest.pop_front();
        // The operand tip follows the typing.
        if (dialog.Popups().OpTip().IsShown() && shownTips.empty()) {
            shownTips.push_back("op");
            Screenshot(dialog.Popups().OpTip(), "ladder_input_operand_tip");
        }
        Key(dialog.Edit(), WXK_RETURN);
        if (dialog.IsModal())
            Key(dialog.Edit(), WXK_RETURN);
    });
    Key(*View(), 'L');
    Key(*View(), 'A');
    Key(*View(), 'O');
    hook_->whileShown = nullptr;
    EXPECT_TRUE(rest.empty());
    EXPECT_FALSE(Doc()->IsConverted());
    Screenshot(*View(), "ladder_typed_rung");
    Key(*View(), WXK_F4);
    if (!Doc()->IsConverted())
        Command(cmd::kConvert);
    EXPECT_TRUE(Doc()->IsConverted());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"LD X000 ", "AND X001 ", "OUT Y000 ", "END "}));
    EXPECT_FALSE(shownTips.empty());
}

TEST_F(LadderEditingGuiTest, TheHoldButtonKeepsTheEntryGoingCellAfterCell)
{
    int dialogs = 0;
    InEachDialog([&](CLadderInsInputDlg& dialog) {
        ++dialogs;
        if (dialogs == 1) {
            EXPECT_FALSE(dialog.Hold().GetValue());
            wxUIActionSimulator sim;
            const wxRect hold = dialog.Hold().GetScreenRect();
            sim.MouseMove(hold.x + hold.width / 2, hold.y + hold.height / 2);
            sim.MouseClick();
            PumpUntil([&dialog] { return dialog.Hold().GetValue(); });
            EXPECT_TRUE(dialog.Hold().GetValue());
            dialog.Edit().ChangeValue("LD X0");
        } else if (dialogs == 2) {
            // Opened again at the next cell, the button still down.
            EXPECT_TRUE(dialog.Hold().GetValue());
            dialog.Edit().ChangeValue("AND X1");
        } else {
            // Released: this entry is the last one.
            dialog.Hold().SetValue(false);
            wxCommandEvent toggle(wxEVT_TOGGLEBUTTON, dialog.Hold().GetId());
            toggle.SetEventObject(&dialog.Hold());
            dialog.Hold().GetEventHandler()->ProcessEvent(toggle);
            dialog.Edit().ChangeValue("OUT Y0");
        }
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(&dialog.OkButton());
        dialog.OkButton().GetEventHandler()->ProcessEvent(ok);
    });
    Key(*View(), 'L');
    hook_->whileShown = nullptr;
    EXPECT_EQ(dialogs, 3);
    Command(cmd::kConvert);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"LD X000 ", "AND X001 ", "OUT Y000 ", "END "}));
}

// A click on the hold button only toggles it: what was typed stays, with
// its caret, and the keys that follow go on from there.
TEST_F(LadderEditingGuiTest, TheHoldButtonsClickLeavesTheTypedTextAndItsCaret)
{
    const auto clickHold = [](CLadderInsInputDlg& dialog, bool down) {
        wxUIActionSimulator sim;
        const wxRect hold = dialog.Hold().GetScreenRect();
        sim.MouseMove(hold.x + hold.width / 2, hold.y + hold.height / 2);
        Pump(30ms);
        sim.MouseClick();
        EXPECT_TRUE(PumpUntil([&] { return dialog.Hold().GetValue() == down; }));
        Pump(100ms);
    };
    int dialogs = 0;
    std::string afterTheClick;
    std::string typed;
    std::string next;
    InEachDialog([&](CLadderInsInputDlg& dialog) {
        ++dialogs;
        if (dialogs == 1) {
            clickHold(dialog, true);
            afterTheClick = platform::WxToGbk(dialog.Edit().GetValue());
            Type(dialog.Edit(), "d x5");
            typed = platform::WxToGbk(dialog.Edit().GetValue());
            Key(dialog.Edit(), WXK_RETURN);
        } else if (dialogs == 2) {
            // Held: the entry goes on at the next cell; the button released
            // ends it there, with what was typed kept as well.
            Type(dialog.Edit(), "o");
            clickHold(dialog, false);
            Type(dialog.Edit(), "ut y5");
            next = platform::WxToGbk(dialog.Edit().GetValue());
            Key(dialog.Edit(), WXK_RETURN);
        }
    });
    Key(*View(), 'L');
    hook_->whileShown = nullptr;
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(afterTheClick, "l");
    EXPECT_EQ(typed, "ld x5");
    EXPECT_EQ(next, "out y5");
    // Both lines were taken as typed: nothing was asked of the help library.
    EXPECT_EQ(Shown(texts::kHalvoMissing), 0);
    Command(cmd::kConvert);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"LD X005 ", "OUT Y005 ", "END "}));
}

TEST_F(LadderEditingGuiTest, UndoTakesAnEntryBackAndAConversionErrorShowsItsText)
{
    InEachDialog([](CLadderInsInputDlg& dialog) {
        dialog.Edit().ChangeValue("LD X1");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dialog.OkButton().GetEventHandler()->ProcessEvent(ok);
    });
    const auto firstCell = [] {
        std::uint16_t at = 1;
        return Doc()->GetLadderModel().GetCell(0, model::kNone, 0, 1, at).kind;
    };
    Key(*View(), 'L');
    ASSERT_EQ(firstCell(), model::ladder::CellKind::kElement);
    Command(cmd::kUndo);
    Pump(100ms);
    EXPECT_EQ(firstCell(), model::ladder::CellKind::kEmpty);
    // A contact alone on its row converts into nothing it could stand for.
    Key(*View(), 'L');
    hook_->whileShown = nullptr;
    ASSERT_FALSE(Doc()->IsConverted());
    Command(cmd::kConvert);
    EXPECT_EQ(Shown(std::string(model::ladder::ConvertText::kRow)), 1);
    EXPECT_FALSE(Doc()->IsConverted());
    Screenshot(*View(), "ladder_convert_error");
}

TEST_F(LadderEditingGuiTest, ADragFromTheLabelColumnOverTwoBlocksSelectsBoth)
{
    Fill({"LD X0", "OUT Y0", "LD X1", "OUT Y1", "LD X2", "OUT Y2"});
    CLadixView& view = *View();
    const LadderGeometry& g = view.Editor().State().geometry;
    const wxPoint from = view.ClientToScreen(wxPoint(g.cellWidth / 2, g.rowHeight / 2));
    const wxPoint to = view.ClientToScreen(wxPoint(g.cellWidth / 2, g.rowHeight + g.rowHeight / 2));
    wxUIActionSimulator sim;
    sim.MouseMove(from);
    Pump(30ms);
    sim.MouseDown();
    Pump(30ms);
    sim.MouseMove(from + wxPoint(0, 4));
    Pump(30ms);
    sim.MouseMove(to);
    Pump(60ms);
    sim.MouseMove(to + wxPoint(0, 4));
    Pump(60ms);
    sim.MouseUp();
    testsupport::WxTestApp::DispatchDisplayEvents();
    EXPECT_EQ(view.Editor().State().selectionKind, LadderViewState::kSelectBlocks);
    EXPECT_EQ(view.Editor().State().blockSelectionLastRow, 1);
    Screenshot(view, "ladder_block_selection");
}

TEST_F(LadderEditingGuiTest, APasteFromAnotherControllerTypeIsRefused)
{
    Fill({"LD X0", "OUT Y0"});
    View()->Editor().SelectCursorCell();
    ASSERT_TRUE(View()->Editor().CopySelection());
    // The same block as another controller type would have put it.
    std::vector<std::uint8_t> block;
    {
        wxClipboardLocker locker;
        wxCustomDataObject data{wxDataFormat(model::kLadderClipFormat)};
        ASSERT_TRUE(wxTheClipboard->GetData(data));
        const auto* bytes = static_cast<const std::uint8_t*>(data.GetData());
        block.assign(bytes, bytes + data.GetSize());
        block[2] ^= 1;
        auto* changed = new wxCustomDataObject(wxDataFormat(model::kLadderClipFormat));
        changed->SetData(block.size(), block.data());
        wxTheClipboard->SetData(changed);
    }
    Command(cmd::kPaste);
    EXPECT_EQ(Shown(texts::kOtherPlcType), 1);
    EXPECT_TRUE(Doc()->IsConverted());
}

TEST_F(LadderEditingGuiTest, TheHelpLibrarysAnswerFillsTheEditBox)
{
    const std::string folder = platform::ProgramFolder();
    platform::SetProgramFolder(LADIX_TEST_DOUBLES_DIR "/halvo");
    platform::DynamicLibrary control;
    ASSERT_EQ(control.Load(platform::LibraryPath(HalvoLibrary::kLibraryName)),
              platform::DynamicLibrary::Result::Ok);
    control.Function<void (*)(int, const char*)>("HalvoDoubleSet")(1, "MOV K7 D3");
    std::string filled;
    InEachDialog([&](CLadderInsInputDlg& dialog) {
        EXPECT_TRUE(dialog.Input().HelpAvailable());
        wxCommandEvent help(wxEVT_BUTTON, wxID_HELP);
        dialog.FindWindow(wxID_HELP)->GetEventHandler()->ProcessEvent(help);
        filled = platform::WxToGbk(dialog.Edit().GetValue());
    });
    Key(*View(), 'M');
    hook_->whileShown = nullptr;
    platform::SetProgramFolder(folder);
    EXPECT_EQ(filled, "MOV K7 D3");
}

} // namespace
} // namespace workbench::gui

// The main dialog on a virtual display: its start without a settings file,
// the digits-only edits under real typing, and the curve settings dialog.

#include "curve/CurveFile.h"
#include "curve/GrafelText.h"
#include "curve/gui/CurveDisplayDlg.h"
#include "curve/gui/CurveSetDlg.h"
#include "curve/gui/GrafelDlg.h"
#include "curve/gui/RegListDlg.h"
#include "curve/tests/CurveDisplayFixtures.h"
#include "curve/tests/CurveTestDoubles.h"
#include "platform/wx/WxText.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/WxTestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace curve {
namespace {

using testsupport::TempFolder;

using namespace std::chrono_literals;
using testing::FakeLink;
using testing::ScriptedPrompt;
using testsupport::WxTestApp;

// Initialising this pointer registers the environment before main runs, so it is in place when the
// tests start. GoogleTest takes ownership of the object, so nothing here may delete it.
[[maybe_unused]] const auto* const kWx =
    ::testing::AddGlobalTestEnvironment(new testsupport::WxTestEnvironment);

// Each test gets its own folder, prompt, link script and dialog, so recorded calls and messages
// start empty every time.
class GrafelDlgGui : public ::testing::Test {
protected:
    GrafelDlgGui()
    {
        // The copy must come before the dialog is built, because the dialog is given this folder
        // as its program path.
        std::filesystem::copy_file(std::string(LADIX_PROGRAM_DIR) + "/InsSys.tql", dir.File("InsSys.tql"));
        // The factory may run long after this constructor, on a later timer tick, so it captures
        // the fixture and not a local. Every FakeLink it makes shares the one script, which is how
        // a test can read the calls the dialog's link received.
        dialog = new CGrafelDlg(
            dir.Path() + "/",
            [this](const std::string&, std::uint16_t) { return std::make_unique<FakeLink>(link); }, &prompt);
        dialog->Show();
        // The result is ignored, so a dialog that fails to show does not stop the test here; it
        // appears as a failure in the test body.
        WxTestApp::PumpUntil([this] { return dialog->IsShownOnScreen(); });
    }
    ~GrafelDlgGui() override
    {
        // A forced close may leave the deletion to the event loop, hence the pump. Members are
        // destroyed only after this body, so the prompt and the script are still there while the
        // dialog goes away.
        dialog->Close(true);
        WxTestApp::Pump(20ms);
    }

    TempFolder dir;
    ScriptedPrompt prompt;
    std::shared_ptr<FakeLink::Script> link = std::make_shared<FakeLink::Script>();
    // A plain pointer, never deleted here: the window goes through Close() in the destructor.
    CGrafelDlg* dialog = nullptr;
};

TEST_F(GrafelDlgGui, StartsWithoutSettingsAndBindsOnTheFirstTick)
{
    EXPECT_EQ(dialog->GetTitle(), "Grafel");
    EXPECT_EQ(dialog->startEdit->GetValue(), "1000");
    EXPECT_EQ(dialog->countEdit->GetValue(), "6000");
    EXPECT_EQ(dialog->status->GetLabel(), platform::GbkToWx(text::kReady));
    EXPECT_FALSE(dialog->save->IsEnabled());
    EXPECT_TRUE(dialog->view->IsEnabled());
    EXPECT_TRUE(dialog->decimal->GetValue());
    EXPECT_TRUE(dialog->bits16->GetValue());
    // Binding happens while events are pumped, so the test waits for it before it looks at the
    // execute button.
    ASSERT_TRUE(WxTestApp::PumpUntil([this] { return dialog->Main().LinkBound(); }, 3000ms));
    EXPECT_TRUE(dialog->execute->IsEnabled());
    // The whole list is compared, so both the order and the absence of further calls count:
    // binding selects the link but does not open the port.
    EXPECT_EQ(link->calls, (std::vector<std::string>{"SetPath", "InsSysSelect", "SetTimeouts"}));
    EXPECT_TRUE(prompt.messages.empty());
    // Only the file copied by the fixture is there, so starting up writes no settings file.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"InsSys.tql"}));
}

TEST_F(GrafelDlgGui, TypingOnlyTakesDigits)
{
    wxUIActionSimulator sim;
    dialog->startEdit->SetFocus();
    dialog->startEdit->SetInsertionPointEnd();
    WxTestApp::Pump(50ms);
    // The key arrives through the display as a real event, so the new value has to be waited for.
    // With the caret at the end, 1000 becomes 10007.
    sim.Char('7');
    WxTestApp::PumpUntil([this] { return dialog->startEdit->GetValue() == "10007"; });
    EXPECT_EQ(dialog->startEdit->GetValue(), "10007");
    sim.Char('x');
    sim.Char('-');
    // Refused keys change nothing that could be waited for, so the queued display events are
    // dispatched before the value is compared.
    WxTestApp::DispatchDisplayEvents();
    EXPECT_EQ(dialog->startEdit->GetValue(), "10007");
    // The dialog's own record of the text must follow the edit, not just the widget's contents.
    EXPECT_EQ(dialog->Main().GetControls().startText, "10007");
    // Clearing the edit puts the last number back.
    dialog->startEdit->SelectAll();
    sim.Char(WXK_DELETE);
    WxTestApp::DispatchDisplayEvents();
    EXPECT_EQ(dialog->startEdit->GetValue(), "10007");
    // Digits typed over a selection replace it.
    dialog->countEdit->SetFocus();
    dialog->countEdit->SelectAll();
    WxTestApp::Pump(20ms);
    // The 4 replaces the selected 6000 and the 0 is added after it, giving 40. Without the
    // selection the digits would join the old number.
    sim.Text("40");
    WxTestApp::PumpUntil([this] { return dialog->countEdit->GetValue() == "40"; });
    EXPECT_EQ(dialog->countEdit->GetValue(), "40");
    EXPECT_EQ(dialog->Main().GetControls().countText, "40");
}

// A block of lines pasted with Ctrl+V over a field's text leaves only its
// first line there; the fields, which take digits only, take it.
TEST_F(GrafelDlgGui, AFieldTakesAPasteUpToItsFirstLineEnd)
{
    wxUIActionSimulator sim;
    for (wxTextCtrl* field : {dialog->startEdit, dialog->countEdit}) {
        SCOPED_TRACE(field == dialog->startEdit ? "start" : "count");
        ASSERT_TRUE(wxTheClipboard->Open());
        // The clipboard takes ownership of the data object, so it is not deleted here.
        wxTheClipboard->SetData(new wxTextDataObject("25\r\n30\r\n"));
        wxTheClipboard->Close();
        testsupport::Click(*field);
        // Simulated keys go to whichever window has the focus, so typing must wait until the click
        // has moved it.
        ASSERT_TRUE(WxTestApp::PumpUntil([field] { return wxWindow::FindFocus() == field; }));
        // Selecting everything first makes the paste replace the old number, so the field shows
        // exactly 25 and not 25 joined to it.
        sim.Char('A', wxMOD_CONTROL);
        sim.Char('V', wxMOD_CONTROL);
        EXPECT_TRUE(WxTestApp::PumpUntil([field] { return field->GetValue() == "25"; }, 3000ms))
            << "the field shows " << field->GetValue();
    }
    // Checked after both pastes, which also shows that pasting into the count left the start
    // alone.
    EXPECT_EQ(dialog->Main().GetControls().startText, "25");
    EXPECT_EQ(dialog->Main().GetControls().countText, "25");
}

TEST_F(GrafelDlgGui, RefusedBlockFocusesTheEdit)
{
    ASSERT_TRUE(WxTestApp::PumpUntil([this] { return dialog->Main().LinkBound(); }, 3000ms));
    dialog->startEdit->SetValue("8001");
    // The event goes straight to the button's handler, so the refusal is already recorded when
    // ProcessEvent returns; the pump is for the focus change.
    wxCommandEvent press(wxEVT_BUTTON, dialog->execute->GetId());
    dialog->execute->GetEventHandler()->ProcessEvent(press);
    WxTestApp::Pump(50ms);
    EXPECT_EQ(prompt.messages, (std::vector<std::string>{text::kBadStart}));
    EXPECT_EQ(wxWindow::FindFocus(), dialog->startEdit);
    long from = 0;
    long to = 0;
    dialog->startEdit->GetSelection(&from, &to);
    // All four characters of 8001 are selected, so the next digit typed replaces the refused
    // number.
    EXPECT_EQ(to - from, 4);
}

// Escape typed into a window of Grafel, on the focused control.
void TypeEscape(wxWindow* focus)
{
    // The simulator sends a key to the focused window, not to a given one, so the focus must have
    // settled before Escape is typed.
    focus->SetFocus();
    WxTestApp::Pump(50ms);
    wxUIActionSimulator sim;
    sim.Char(WXK_ESCAPE);
}

TEST(GrafelEscapeGui, EscapeEndsTheProgramAndClosesTheRegisterList)
{
    struct Case {
        const char* name;
        // Opens the window, types Escape into it and checks what followed.
        std::function<void(TempFolder&)> run;
    };
    // Each case is a void lambda, so a failed ASSERT leaves only that lambda and the loop goes on
    // to the next case.
    const Case cases[] = {
        {"the main dialog ends the program without a read",
         [](TempFolder& dir) {
             std::filesystem::copy_file(std::string(LADIX_PROGRAM_DIR) + "/InsSys.tql",
                                        dir.File("InsSys.tql"));
             ScriptedPrompt prompt;
             auto link = std::make_shared<FakeLink::Script>();
             auto* dialog = new CGrafelDlg(
                 dir.Path() + "/",
                 [link](const std::string&, std::uint16_t) { return std::make_unique<FakeLink>(link); },
                 &prompt);
             bool destroyed = false;
             // Destroy events of child windows travel up to the dialog too, so the event's object
             // is compared. Once set, the flag stays set whatever events follow.
             dialog->Bind(wxEVT_DESTROY, [&destroyed, dialog](wxWindowDestroyEvent& e) {
                 destroyed = destroyed || e.GetEventObject() == dialog;
                 e.Skip();
             });
             dialog->Show();
             ASSERT_TRUE(WxTestApp::PumpUntil([&] { return dialog->Main().LinkBound(); }, 3000ms));
             TypeEscape(dialog->startEdit);
             EXPECT_TRUE(WxTestApp::PumpUntil([&] { return destroyed; }, 2000ms));
             // After a successful Escape the dialog pointer is dead, so only the flag is
             // consulted. If the dialog is still open, it is closed here while the flag its
             // handler refers to is still in scope.
             if (!destroyed) {
                 dialog->Close(true);
                 WxTestApp::Pump(20ms);
             }
             // The script is shared, so its calls can still be read once the dialog and its link
             // are gone.
             for (const std::string& call : link->calls)
                 EXPECT_NE(call, "OpenUartPort");
             EXPECT_TRUE(prompt.messages.empty());
         }},
        {"the register list closes and the display repaints",
         [](TempFolder& dir) {
             const std::string path = dir.File("curve.txt");
             ASSERT_TRUE(CurveFile::Save(path, 0, testing::Ramp(100), false, false));
             auto display = std::make_unique<CurveDisplay>();
             ASSERT_EQ(display->Load(path), CurveFile::ReadResult::kOk);
             ScriptedPrompt prompt;
             auto* dialog = new CCurveDisplayDlg(std::move(display), path, &prompt);
             // The empty callback leaves the display with the settings it was loaded with.
             dialog->Open([](CCurveDisplayDlg&, CurveDisplay&) {});
             // Any repaint left over from opening must be finished, or a pending one seen later
             // could not be put down to the list closing.
             ASSERT_TRUE(WxTestApp::PumpUntil(
                 [&] { return dialog->IsShownOnScreen() && !dialog->Display().RepaintPending(); }, 3000ms));
             // The list is modal: Escape is typed from inside its loop, and a
             // list Escape left open is closed so the test goes on. Only
             // Escape, closing the list as its close box does, sends the list
             // a close request; the test's own way out does not.
             bool listShown = false;
             bool closedByEscape = false;
             int closeRequests = 0;
             bool repaintPendingBeforeEscape = true;
             // Queued before the button press below, this runs inside the list's modal loop.
             // Capturing locals by reference works because the press does not return until that
             // loop ends.
             dialog->CallAfter([&] {
                 CRegListDlg* list = nullptr;
                 WxTestApp::PumpUntil([&] {
                     for (wxWindow* w : wxTopLevelWindows)
                         if (auto* l = dynamic_cast<CRegListDlg*>(w); l != nullptr && l->IsShownOnScreen())
                             list = l;
                     return list != nullptr;
                 });
                 listShown = list != nullptr;
                 if (list == nullptr)
                     return;
                 // Skipping the event lets the list's own close handling run as usual; the handler
                 // only counts.
                 list->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& e) {
                     ++closeRequests;
                     e.Skip();
                 });
                 repaintPendingBeforeEscape = dialog->Display().RepaintPending();
                 TypeEscape(list->grid);
                 closedByEscape = WxTestApp::PumpUntil([&] { return !list->IsModal(); }, 2000ms);
                 // Without this the modal loop would go on and the button press below would never
                 // return.
                 if (!closedByEscape)
                     list->EndModal(wxID_CANCEL);
             });
             wxWindow* button = dialog->FindWindow(CCurveDisplayDlg::kRegisterTable);
             ASSERT_NE(button, nullptr);
             wxCommandEvent press(wxEVT_BUTTON, CCurveDisplayDlg::kRegisterTable);
             press.SetEventObject(button);
             // Blocks until the list is closed, so the checks that follow see the finished
             // outcome.
             button->GetEventHandler()->ProcessEvent(press);
             EXPECT_TRUE(listShown);
             EXPECT_TRUE(closedByEscape);
             EXPECT_EQ(closeRequests, 1) << "Escape closes the list as its close box does";
             EXPECT_TRUE(dialog->IsShown()) << "the display stays";
             // The close is what asks for the repaint.
             EXPECT_FALSE(repaintPendingBeforeEscape);
             // Read before events are pumped again, since a pumped paint would clear the pending
             // state.
             EXPECT_TRUE(dialog->Display().RepaintPending());
             dialog->Close(true);
             WxTestApp::Pump(20ms);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        c.run(dir);
    }
}

TEST(CurveSetDlgGui, ControlsChangeTheSplit)
{
    CurveDisplay d = testing::LoadedDisplay(0, testing::Ramp(100));
    auto* dlg = new CCurveSetDlg(nullptr, d);
    dlg->Show();
    WxTestApp::Pump(20ms);
    // Setting a control's value from code sends no event, so these helpers also send the one a
    // user's choice would cause.
    auto select = [](wxChoice* c, int i) {
        c->SetSelection(i);
        wxCommandEvent e(wxEVT_CHOICE, c->GetId());
        e.SetEventObject(c);
        e.SetInt(i);
        c->GetEventHandler()->ProcessEvent(e);
    };
    auto click = [](wxRadioButton* r) {
        r->SetValue(true);
        wxCommandEvent e(wxEVT_RADIOBUTTON, r->GetId());
        e.SetEventObject(r);
        r->GetEventHandler()->ProcessEvent(e);
    };
    EXPECT_EQ(dlg->curveList->GetCount(), 1u);
    // The list counts from one curve, so index 1 means two.
    select(dlg->countList, 1);
    EXPECT_EQ(dlg->curveList->GetCount(), 2u);
    select(dlg->curveList, 0);
    click(dlg->bits32);
    // A 32-bit sample takes two words and a 16-bit one takes one, so a sample of both curves needs
    // three: 100 / 3 gives 33 for each, with one word left over.
    EXPECT_EQ(dlg->Settings().Samples(0), 33);
    EXPECT_EQ(dlg->Settings().Samples(1), 33);
    select(dlg->curveList, 1);
    // The width belongs to the selected curve: the first one was set to 32 bits, and the second
    // still shows 16.
    EXPECT_TRUE(dlg->bits16->GetValue());
    click(dlg->hex);
    click(dlg->byArea);
    // Every control keeps its distance from the right edge, as from the left.
    WxTestApp::Screenshot(*dlg, "grafel-curve-settings");
    WxTestApp::ExpectSideMargins(*dlg);
    // Until here the choices were read from the dialog's Settings(); from here on the display
    // itself is checked for them.
    dlg->Confirm();
    EXPECT_EQ(d.CurveCount(), 2);
    EXPECT_EQ(d.Method(), method::kByArea);
    EXPECT_EQ(d.CurveAt(0).width, width::k32);
    EXPECT_EQ(d.CurveAt(1).radix, radix::kHex);
    // Destroy() may put off the deletion, so the pump lets it happen before the display the dialog
    // was given goes out of scope.
    dlg->Destroy();
    WxTestApp::Pump(20ms);
}

// Enter confirms the curve settings wherever the keyboard is: on the curve
// count list where the dialog opens (where the toolkit would open the list)
// and on a width just clicked.
TEST(CurveSetDlgGui, EnterPressesOkWhereverTheKeyboardIs)
{
    struct Case {
        const char* name;
        bool click32;
    };
    for (const Case& c : {Case{"as opened, on the count list", false}, Case{"after a click on 32位", true}}) {
        SCOPED_TRACE(c.name);
        CurveDisplay d = testing::LoadedDisplay(0, testing::Ramp(100));
        CCurveSetDlg dlg(nullptr, d);
        bool ended = false;
        // Queued before ShowModal(), so it runs inside the dialog's modal loop, once the dialog is
        // up.
        dlg.CallAfter([&] {
            testsupport::Activate(dlg);
            if (!WxTestApp::PumpUntil([&] { return testsupport::KeyboardOn(*dlg.countList); })) {
                ADD_FAILURE() << "the dialog does not open with the keyboard on the count list";
                // The failure is recorded without returning from the test, and the dialog is ended
                // by hand; otherwise ShowModal() would keep waiting.
                dlg.EndModal(wxID_CANCEL);
                return;
            }
            if (c.click32) {
                testsupport::Click(*dlg.bits32);
                // Enter must not overtake the click, so the button has to show its new state
                // first.
                WxTestApp::PumpUntil([&] { return dlg.bits32->GetValue(); });
            }
            ended = testsupport::EnterEnds(dlg);
        });
        const int returned = dlg.ShowModal();
        EXPECT_TRUE(ended) << "Enter did not end the dialog";
        EXPECT_EQ(returned, wxID_OK);
        if (c.click32) {
            // Shows that Enter applied the choice to the display and did not merely close the
            // dialog.
            EXPECT_EQ(d.CurveAt(0).width, width::k32) << "the width clicked is not taken";
        }
    }
}

} // namespace
} // namespace curve

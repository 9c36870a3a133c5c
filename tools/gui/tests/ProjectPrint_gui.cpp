// Printing through wx on GTK: the print dialog driven by its events, a
// project printed by wxPrinter to a PDF file and read back with poppler's
// tools, and the print preview.

#include "platform/wx/WxText.h"
#include "testsupport/StderrCapture.h"
#include "testsupport/wx/ExportPrintJobsTo.h"
#include "testsupport/wx/ShownMessageBoxes.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/WxTestApp.h"
#include "testsupport/wx/XKeyboard.h"
#include "tools/ToolTexts.h"
#include "tools/gui/PageSetupDlg.h"
#include "tools/gui/ProPrintDlg.h"
#include "tools/gui/ProjectPrinter.h"
#include "tools/tests/PrintFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmndata.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace tools::gui {
namespace {

using testsupport::WxTestApp;
using tools::testing::PrintRig;

// Every kind of cell, every comment kind, rungs enough for several pages.
std::vector<std::string> CoverageProgram()
{
    // Twelve rounds of 24 instructions, 288 lines in all. The last rung of a round strings twelve
    // contacts together before its coil, beside short rungs with a single contact.
    std::vector<std::string> texts;
    for (int i = 0; i < 12; ++i) {
        // X and Y count in octal.
        const std::string n = std::to_string(i / 8 * 10 + i % 8);
        // For i = 7 the suffix n is 7, for i = 8 it is 8 / 8 * 10 + 0 = 10, and the last round has
        // 13, so the digits 8 and 9 never appear. A prefix digit goes in front: with n = 10, "OR
        // X1" becomes OR X110.
        for (const std::string& line : std::vector<std::string>{"LD X" + n,
                                                                "OR X1" + n,
                                                                "ANI X2" + n,
                                                                "ANDP X3" + n,
                                                                "ANDF X4" + n,
                                                                "INV",
                                                                "OUT Y" + n,
                                                                "LD M" + n,
                                                                "MOV K" + n + " D" + n,
                                                                "LD= D" + n + " K5",
                                                                "SET M1" + n,
                                                                "LD X5" + n,
                                                                "AND X0",
                                                                "AND X1",
                                                                "AND X2",
                                                                "AND X3",
                                                                "AND X4",
                                                                "AND X5",
                                                                "AND X6",
                                                                "AND X7",
                                                                "AND X10",
                                                                "AND X11",
                                                                "AND X12",
                                                                "OUT Y1" + n}) {
            texts.push_back(line);
        }
    }
    return texts;
}

// Gives the rig's program device comments, machine names, block comments and output comments, so
// that a print with all options on has something to show for them. The lines must already be in
// the program, because the second loop walks them.
void AddComments(PrintRig& rig)
{
    for (int i = 0; i < 12; ++i) {
        // The literal is in two pieces because a hex escape takes in all hex digits that follow
        // it: written as one, the last escape would run on into ABCDEF.
        rig.Comment("X", i,
                    "\xc6\xf4\xb6\xaf\xb0\xb4\xc5\xa5"
                    "ABCDEFGH"); // wraps onto a second line
        rig.Comments().SetMachineName("Y", i, "PUMP" + std::to_string(i));
        rig.Comments().SetMachineName("X", i, "SW" + std::to_string(i));
    }
    for (std::uint16_t i = 0; i < rig.Program().GetLineCount(); ++i) {
        // Only lines with a non-zero block mark get a block comment, and its text carries the line
        // index to tell the blocks apart.
        if (rig.Program().GetBlockMark(i) != 0) {
            rig.Program().GetLine(i)->SetBlockComment("\xb3\xcc\xd0\xf2\xbf\xe9 block " + std::to_string(i));
        }
        // Output comments go only to lines whose instruction has an element width of 24.
        if (rig.Program().Sys().GetInsElemWidth(rig.Program().GetLine(i)->insIndex) == 24) {
            rig.Program().GetLine(i)->SetOutputComment("\xca\xe4\xb3\xf6 out");
        }
    }
}

// Runs a shell command and returns what it wrote to standard output. The exit status is dropped
// and a pipe that cannot be opened gives an empty string, so a caller has to judge success by the
// output or by the files made.
std::string RunCommand(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    pclose(pipe);
    return output;
}

// Reads the page count out of the tool's text: the 6 skips "Pages:", and atoi passes over the
// blanks after it, so "Pages:   12" gives 12. Without that word, for instance when the command
// printed nothing, the result is -1, which no real page count equals.
int PdfPages(const std::string& pdf)
{
    const std::string info = RunCommand(std::string(LADIX_PDFINFO) + " '" + pdf + "'");
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The dark pixels' bounding box.
wxRect InkBox(const wxImage& image)
{
    // The box starts inside out, with left and top past the image and right and bottom at -1, so
    // the first dark pixel sets all four sides.
    int left = image.GetWidth();
    int top = image.GetHeight();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            // A pixel counts as ink only if all three channels are below 128; light grey edges of
            // smoothed text are passed over.
            if (image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 && image.GetBlue(x, y) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // With no dark pixel right is still -1 and the empty rectangle tells the caller so. Otherwise
    // both corner pixels belong to the rectangle.
    return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

// Holds what a print dialog works on: the project, the engine, the page setup and the margins. The
// dialog writes its results into these members, so the tests compare them after it has closed.
// Each test gets a new fixture object, while wx itself is started once for the suite.
class ProjectPrintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(WxTestApp::Start());
        // RenderPage loads PNG files, which wxImage can do only once the handlers are registered.
        wxInitAllImageHandlers();
    }
    static void TearDownTestSuite() { WxTestApp::End(); }

    PrintSource Source() const { return rig.Source(); }

    // Opens the dialog without a modal loop, so the test keeps control and can work it line by
    // line. Messages the dialog would show are collected in messages instead of opening a box. The
    // caller has to Destroy the dialog, also after it has been closed.
    CProPrintDlg* MakeDialog()
    {
        auto* dialog = new CProPrintDlg(
            nullptr, CProPrintDlg::Context{*rig.rig.doc, engine, setup, margins,
                                           [this](const std::string& text) { messages.push_back(text); }});
        dialog->Show();
        WxTestApp::Pump(std::chrono::milliseconds(100));
        return dialog;
    }
    // Hands the button event straight to the window's handler, with no pointer involved, so it
    // does not matter where the window lies on the screen.
    static void Click(wxWindow& window, int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(window.FindWindow(id));
        window.GetEventHandler()->ProcessEvent(event);
        WxTestApp::PumpOnce();
    }
    // Selecting a radio button from code sends no event, so the one a user's click would cause is
    // made by hand; otherwise the page would not update the controls that depend on it.
    static void Choose(wxWindow& window, int id)
    {
        auto* radio = dynamic_cast<wxRadioButton*>(window.FindWindow(id));
        ASSERT_NE(radio, nullptr);
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, id);
        event.SetEventObject(radio);
        event.SetInt(1);
        radio->GetEventHandler()->ProcessEvent(event);
    }
    // As with the radio buttons, SetValue alone stays silent, so the event follows with the new
    // state in its integer.
    static void Tick(wxWindow& window, int id, bool on)
    {
        auto* box = dynamic_cast<wxCheckBox*>(window.FindWindow(id));
        ASSERT_NE(box, nullptr);
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        event.SetInt(on ? 1 : 0);
        box->GetEventHandler()->ProcessEvent(event);
    }
    static void Type(wxTextCtrl& edit, const wxString& text)
    {
        edit.SetFocus();
        // Text is added at the end of what is there: after "12", typing "a" attempts "12a".
        edit.SetInsertionPointEnd();
        edit.WriteText(text);
        WxTestApp::PumpOnce();
    }

    PrintRig rig{CoverageProgram()};
    CPrintEngine engine;
    wxPageSetupDialogData setup;
    PageMargins margins;
    std::vector<std::string> messages;
};

// --- the dialog ----------------------------------------------------------------------------

TEST_F(ProjectPrintTest, TabsShowEachPageAndTheCloseButtonKeepsTheOptions)
{
    // The options are set before the dialog is made, because it is from the engine that the pages
    // take what they show.
    engine.ladder.deviceComments = 1;
    engine.insList.rangeMode = 1;
    engine.insList.startStep = "10";
    CProPrintDlg* dialog = MakeDialog();
    EXPECT_EQ(dialog->GetPageIndex(), 0) << "ladder printing opens the ladder tab";
    WxTestApp::Screenshot(*dialog, "print-dialog-ladder");
    WxTestApp::ExpectSideMargins(dialog->LadderPage());
    auto* device = dynamic_cast<wxCheckBox*>(dialog->LadderPage().FindWindow(print_id::kDeviceComments));
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->GetValue());

    // SetSelection sends the notebook's page events as a click on the tab does; ChangeSelection
    // would not.
    dialog->Tabs().SetSelection(1);
    WxTestApp::Pump(std::chrono::milliseconds(100));
    EXPECT_EQ(dialog->GetPageIndex(), 1);
    EXPECT_EQ(dialog->GetKind(), CPrintEngine::kPrintInsList);
    EXPECT_EQ(dialog->InsListPage().StartText(), "10");
    EXPECT_TRUE(dialog->InsListPage().StartEdit().IsEnabled());
    WxTestApp::Screenshot(*dialog, "print-dialog-list");
    WxTestApp::ExpectSideMargins(dialog->InsListPage());

    // Only the list page is changed here. The checks after closing also look at the ladder's
    // option, so a close that stored one page and spoiled the other would be noticed.
    Tick(dialog->InsListPage(), print_id::kOutputComments, true);
    Click(*dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetAction(), CProPrintDlg::Action::kNone);
    EXPECT_EQ(engine.printKind, CPrintEngine::kPrintInsList) << "the tab printed from opens next time";
    EXPECT_EQ(engine.insList.outputComments, 1);
    EXPECT_EQ(engine.ladder.deviceComments, 1);
    dialog->Destroy();

    // A second dialog on the same engine shows that the tab was remembered there and not in the
    // first dialog.
    CProPrintDlg* again = MakeDialog();
    EXPECT_EQ(again->GetPageIndex(), 1);
    again->Destroy();
}

TEST_F(ProjectPrintTest, EscapeClosesWithoutStoringTheCloseBoxStores)
{
    CProPrintDlg* dialog = MakeDialog();
    Tick(dialog->LadderPage(), print_id::kBlockComments, true);
    // Escape is sent as a char hook event, which a dialog sees before the focused control does.
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    dialog->GetEventHandler()->ProcessEvent(escape);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(engine.ladder.blockComments, 0);
    dialog->Destroy();

    dialog = MakeDialog();
    Tick(dialog->LadderPage(), print_id::kBlockComments, true);
    // Close sends the close event, as the window's close box does, and this way out keeps the
    // ticked option.
    dialog->Close();
    WxTestApp::PumpOnce();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(engine.ladder.blockComments, 1);
    dialog->Destroy();
}

// Enter in the dialog does what "关闭" does, wherever the keyboard is: the
// options are kept and the dialog closes.
TEST_F(ProjectPrintTest, EnterClosesAndKeepsTheOptions)
{
    // The mouse's left button clicked in the middle of the window, and keys
    // pressed with the pointer there.
    const auto click = [](wxWindow& window) {
        wxUIActionSimulator sim;
        sim.MouseMove(
            window.ClientToScreen(wxPoint(window.GetClientSize().x / 2, window.GetClientSize().y / 2)));
        WxTestApp::Pump(std::chrono::milliseconds(30));
        sim.MouseClick();
        WxTestApp::DispatchDisplayEvents();
    };
    // One way of leaving the keyboard somewhere in the dialog, together with the option that must
    // have reached the engine once Enter closed it.
    struct Case {
        const char* name;
        std::function<void(CProPrintDlg&)> act; // what the user does before Enter
        std::function<bool()> kept;             // the options the engine holds afterwards
    };
    const Case cases[] = {
        {"in a step edit",
         [&](CProPrintDlg& d) {
             // The step edits are disabled for the whole range, so the step range has to be chosen
             // before one can be clicked and typed into.
             Choose(d.LadderPage(), print_id::kStepRange);
             click(d.LadderPage().StartEdit());
             wxUIActionSimulator().Text("12");
             // Simulated keys come back through the display's event queue. Waiting for the text
             // makes sure Enter is not sent ahead of the digits.
             WxTestApp::PumpUntil([&d] { return d.LadderPage().StartText() == "12"; });
         },
         [&] { return engine.ladder.rangeMode == 1 && engine.ladder.startStep == "12"; }},
        {"on a check box",
         [&](CProPrintDlg& d) { click(*d.LadderPage().FindWindow(print_id::kDeviceComments)); },
         [&] { return engine.ladder.deviceComments == 1; }},
    };
    // The engine is not reset between the cases, so the second dialog opens with the step range
    // the first one stored. The second case checks deviceComments, which the first leaves alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProPrintDlg* dialog = MakeDialog();
        c.act(*dialog);
        // The key has no target window: it goes to whatever control has the focus, which is the
        // point of the test.
        wxUIActionSimulator().Char(WXK_RETURN);
        EXPECT_TRUE(WxTestApp::PumpUntil([dialog] { return !dialog->IsShown(); })) << "the dialog stays open";
        EXPECT_EQ(dialog->GetAction(), CProPrintDlg::Action::kNone);
        EXPECT_TRUE(c.kept());
        dialog->Destroy();
    }
}

TEST_F(ProjectPrintTest, StepEditsFollowTheRangeModeAndTakeDigitsOnly)
{
    CProPrintDlg* dialog = MakeDialog();
    ProPrintPage& page = dialog->LadderPage();
    EXPECT_FALSE(page.StartEdit().IsEnabled()) << "whole program: no step edits";
    // The step edits react to the radio button's event, so this goes through Choose and not
    // through a bare SetValue.
    Choose(page, print_id::kStepRange);
    EXPECT_TRUE(page.StartEdit().IsEnabled());
    EXPECT_TRUE(page.EndEdit().IsEnabled());

    Type(page.StartEdit(), "12");
    EXPECT_EQ(page.StartText(), "12");
    Type(page.StartEdit(), "a");
    EXPECT_EQ(page.StartText(), "12") << "a letter is refused";
    // The text goes in as one piece and is refused as one piece: the edit stays empty and does not
    // end up with "34".
    Type(page.EndEdit(), "3-4");
    EXPECT_EQ(page.EndText(), "");

    // The name modes follow "机器名".
    auto* beside = dynamic_cast<wxRadioButton*>(page.FindWindow(print_id::kNamesBeside));
    // The name modes are tried off, on and off again, so a mode left enabled after its check box
    // is cleared would be caught.
    ASSERT_NE(beside, nullptr);
    EXPECT_FALSE(beside->IsEnabled());
    Tick(page, print_id::kMachineNames, true);
    EXPECT_TRUE(beside->IsEnabled());
    Tick(page, print_id::kMachineNames, false);
    EXPECT_FALSE(beside->IsEnabled());
    Choose(page, print_id::kWholeRange);
    EXPECT_FALSE(page.StartEdit().IsEnabled());
    dialog->Destroy();
}

TEST_F(ProjectPrintTest, RangeMessagesKeepTheDialogOpen)
{
    const std::uint16_t used = rig.Program().GetUsedSteps();
    // With more than 100 steps in use, the starts 50 and 30 below lie inside the program and
    // cannot be refused for lying beyond it.
    ASSERT_GT(used, 100);
    struct Case {
        std::string start;
        std::string end;
        std::string message;
    };
    // A start equal to the number of used steps is already too far, since steps count from 0.
    // 65536 would become 0 if it were cut to 16 bits and would then pass as a start, so it checks
    // that the number is compared whole. In both of these cases the end is too large as well, but
    // it is the start that is reported.
    const Case cases[] = {
        {"", "5", PrintRange::Message(StepRangeResult::kStartEmpty)},
        {"5", "", PrintRange::Message(StepRangeResult::kEndEmpty)},
        {std::to_string(used), "70000", PrintRange::Message(StepRangeResult::kStartBeyondUsed)},
        {"65536", "70000", PrintRange::Message(StepRangeResult::kStartBeyondUsed)},
        {"50", "20", PrintRange::Message(StepRangeResult::kEndBeforeStart)},
    };
    CProPrintDlg* dialog = MakeDialog();
    ProPrintPage& page = dialog->LadderPage();
    Choose(page, print_id::kStepRange);
    // One dialog serves all cases, which works only because a refused range leaves it open.
    for (const Case& c : cases) {
        messages.clear();
        // ChangeValue replaces the whole text and sends no text event, so nothing is left over
        // from the case before.
        page.StartEdit().ChangeValue(c.start);
        page.EndEdit().ChangeValue(c.end);
        Click(*dialog, print_id::kPrint);
        ASSERT_EQ(messages.size(), 1u) << c.start << ".." << c.end;
        EXPECT_EQ(messages[0], c.message);
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(dialog->GetAction(), CProPrintDlg::Action::kNone);
    }
    // An end past the program is clipped and the range accepted.
    messages.clear();
    // Step 30 lies behind the first rung, so the first block must be above 0, while the end is cut
    // back to the last block.
    page.StartEdit().ChangeValue("30");
    page.EndEdit().ChangeValue("99999");
    Click(*dialog, print_id::kPreview);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(dialog->GetAction(), CProPrintDlg::Action::kPreview);
    EXPECT_EQ(dialog->GetKind(), CPrintEngine::kPrintLadder);
    EXPECT_GT(engine.firstBlock, 0);
    EXPECT_EQ(engine.lastBlock, rig.Ladder().GetBlockCount() - 1);
    EXPECT_EQ(engine.ladder.endStep, "99999") << "the texts stay as typed";
    dialog->Destroy();
}

// Lets the page setup show and works it from `whileShown`, inside its own
// loop; any other dialog is cancelled.
class PageSetupRun : public wxModalDialogHook {
public:
    // Must be set before the page setup opens, as Enter queues a call to it without looking
    // whether it is empty.
    std::function<void(PageSetupDlg&)> whileShown;
    int shown = 0;

protected:
    // Called by wx before a modal dialog is shown. wxID_NONE lets the dialog run as usual; any
    // other value becomes its result and it never appears, so an unexpected dialog cannot hold up
    // the test.
    int Enter(wxDialog* dialog) override
    {
        auto* setup = dynamic_cast<PageSetupDlg*>(dialog);
        if (setup == nullptr) {
            return wxID_CANCEL;
        }
        ++shown;
        // The dialog's loop is not running yet at this point. CallAfter queues the work until it
        // is, and the hook object has to live until then, because the lambda keeps its address.
        setup->CallAfter([this, setup] { whileShown(*setup); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// Clicks with the simulated pointer at a point given in the window's client coordinates. The
// window has to be on the screen and not covered there. The short pump lets the move arrive before
// the button goes down.
void ClickAt(wxWindow& window, wxPoint at)
{
    wxUIActionSimulator mouse;
    mouse.MouseMove(window.ClientToScreen(at));
    WxTestApp::Pump(std::chrono::milliseconds(30));
    mouse.MouseClick();
    WxTestApp::DispatchDisplayEvents();
}

// Half the client size in both directions gives the middle: a window of 80 x 30 is clicked at 40,
// 15.
void ClickMiddle(wxWindow& window)
{
    ClickAt(window, wxPoint(window.GetClientSize().x / 2, window.GetClientSize().y / 2));
}

// Types the text over a margin's box, as a user does: a click into it, Ctrl+A
// and the keys.
void TypeMargin(PageSetupDlg& setup, PageSetupDlg::Side side, const std::string& text,
                testsupport::XKeyboard& keys)
{
    wxSpinCtrlDouble& box = *setup.MarginBox(side);
    // A click 10 pixels from the left edge lands in the text and keeps clear of the spin buttons.
    ClickAt(box, wxPoint(10, box.GetClientSize().y / 2));
    // Keys go to the focused window, so nothing is typed before the box has the focus. A failed
    // ASSERT leaves only this helper; the calling test runs on with the failure recorded.
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return box.HasFocus(); }));
    keys.Press(testsupport::XKeyboard::kControlL);
    keys.Tap('a');
    // Control has to be up again before the text is typed, or the characters would arrive as
    // shortcuts. The first of them replaces the selected text.
    keys.Release(testsupport::XKeyboard::kControlL);
    for (const char c : text) {
        keys.Tap(c);
    }
    // The text is compared as typed, so the wait does not depend on when the box turns it into a
    // number.
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return box.GetTextValue() == text; }));
}

TEST_F(ProjectPrintTest, PageSetupShowsTheMarginsAndKeepsThemAboveTheLeast)
{
    // Margins are kept in tenths of a millimetre, so 55 is shown as 5.5. The right margin of 0 is
    // below the least and must be shown as 3.0.
    margins = PageMargins{55, 50, 0, 109};
    testsupport::XKeyboard keys;
    ASSERT_TRUE(keys.Ready()) << "the X server's test extension is needed by this test";
    PageSetupRun run;
    std::vector<double> shownMargins;
    std::vector<std::string> labels;
    // Runs inside the page setup's modal loop. What it finds is copied to vectors outside, so that
    // the checks can be made after the dialog has ended.
    run.whileShown = [&](PageSetupDlg& shown) {
        ASSERT_TRUE(WxTestApp::PumpUntil([&] { return shown.IsShownOnScreen(); }));
        WxTestApp::Screenshot(shown, "page-setup");
        for (const auto side :
             {PageSetupDlg::kLeft, PageSetupDlg::kTop, PageSetupDlg::kRight, PageSetupDlg::kBottom}) {
            shownMargins.push_back(shown.MarginBox(side)->GetValue());
        }
        // A std::function held by reference lets the lambda call itself, so the labels of nested
        // windows are collected too.
        const std::function<void(wxWindow&)> collect = [&](wxWindow& window) {
            for (wxWindow* child : window.GetChildren()) {
                labels.push_back(platform::WxToGbk(child->GetLabel()));
                collect(*child);
            }
        };
        collect(shown);
        // A margin typed over, one typed below the least margin.
        TypeMargin(shown, PageSetupDlg::kLeft, "12.5", keys);
        // 1 mm is below the least margin of 3 mm and must come back as 30 tenths.
        TypeMargin(shown, PageSetupDlg::kTop, "1", keys);
        ClickMiddle(*shown.FindWindow(PageSetupDlg::kLandscapeId));
        // OK ends the modal loop; without it the click that opened the page setup would never
        // return.
        ClickMiddle(*shown.FindWindow(wxID_OK));
    };
    run.Register();
    CProPrintDlg* dialog = MakeDialog();
    // The page setup runs its modal loop within this call, so when it returns whileShown has done
    // its work and the margins can be checked. The hook has to be registered before.
    ClickMiddle(*dialog->FindWindow(print_id::kPageSetup));
    run.Unregister();
    EXPECT_EQ(run.shown, 1);
    EXPECT_EQ(shownMargins, (std::vector<double>{5.5, 5.0, 3.0, 10.9}))
        << "tenths of a millimetre shown as millimetres, none below the least margin";
    for (const std::string& label : labels) {
        EXPECT_EQ(label.find("\xb4\xf2\xd3\xa1\xbb\xfa"), std::string::npos)
            << "no printer to choose: " << label;
    }
    EXPECT_EQ(margins.left, 125);
    EXPECT_EQ(margins.top, 30) << "a margin below the least is raised to it";
    EXPECT_EQ(margins.right, 30);
    EXPECT_EQ(margins.bottom, 109);
    EXPECT_EQ(setup.GetPrintData().GetOrientation(), wxLANDSCAPE) << "the paper chosen is the application's";
    EXPECT_TRUE(dialog->IsShown());
    dialog->Destroy();
}

// Enter presses 确定 of the page setup wherever the keyboard is: on the
// paper list where the dialog opens (where the toolkit would open the list)
// and in a margin just typed, whose value is then taken.
TEST_F(ProjectPrintTest, EnterInThePageSetupPressesOk)
{
    testsupport::XKeyboard keys;
    ASSERT_TRUE(keys.Ready()) << "the X server's test extension is needed by this test";
    struct Case {
        const char* name;
        bool typeMargin;
    };
    // The first case leaves the keyboard where the dialog put it; the second moves it into a
    // margin box, where the number just typed also has to be taken over.
    for (const Case& c : {Case{"as opened, on the paper list", false}, Case{"in a margin typed", true}}) {
        SCOPED_TRACE(c.name);
        // Set again for each case, since an accepted page setup writes to the fixture's margins.
        margins = PageMargins{50, 50, 50, 50};
        PageSetupRun run;
        bool ended = false;
        int returned = 0;
        run.whileShown = [&](PageSetupDlg& shown) {
            ASSERT_TRUE(WxTestApp::PumpUntil([&] { return shown.IsShownOnScreen(); }));
            testsupport::Activate(shown);
            wxWindow& paper = *shown.FindWindow(PageSetupDlg::kPaperId);
            if (!WxTestApp::PumpUntil([&] { return testsupport::KeyboardOn(paper); })) {
                ADD_FAILURE() << "the page setup does not open with the keyboard on the paper list";
                // A return alone would leave the modal loop running and the test hanging, so the
                // page setup is cancelled first. ended then stays false and the test fails further
                // down.
                shown.EndModal(wxID_CANCEL);
                return;
            }
            if (c.typeMargin)
                TypeMargin(shown, PageSetupDlg::kLeft, "12.5", keys);
            ended = testsupport::EnterEnds(shown);
            // The return code is copied out here, because the reference to the dialog is only good
            // within the callback.
            returned = shown.GetReturnCode();
        };
        run.Register();
        CProPrintDlg* dialog = MakeDialog();
        ClickMiddle(*dialog->FindWindow(print_id::kPageSetup));
        run.Unregister();
        EXPECT_TRUE(ended) << "Enter did not end the page setup";
        EXPECT_EQ(returned, wxID_OK);
        if (c.typeMargin) {
            EXPECT_EQ(margins.left, 125) << "the margin typed is not taken";
        }
        dialog->Destroy();
    }
}

// The margin boxes are as wide as the toolkit needs them: neither opening the
// page setup nor typing every margin makes it complain on standard error.
TEST_F(ProjectPrintTest, PageSetupOpensAndTakesTypedMarginsWithoutToolkitWarnings)
{
    testsupport::XKeyboard keys;
    ASSERT_TRUE(keys.Ready()) << "the X server's test extension is needed by this test";
    PageSetupRun run;
    run.whileShown = [&](PageSetupDlg& shown) {
        ASSERT_TRUE(WxTestApp::PumpUntil([&] { return shown.IsShownOnScreen(); }));
        for (const auto side :
             {PageSetupDlg::kLeft, PageSetupDlg::kRight, PageSetupDlg::kTop, PageSetupDlg::kBottom}) {
            TypeMargin(shown, side, "12.5", keys);
        }
        WxTestApp::Screenshot(shown, "page-setup-typed");
        ClickMiddle(*shown.FindWindow(wxID_OK));
    };
    run.Register();
    CProPrintDlg* dialog = MakeDialog();
    // The capture starts once the print dialog is up, so only what is written from the opening of
    // the page setup onwards is looked at.
    testsupport::StderrCapture capture;
    ClickMiddle(*dialog->FindWindow(print_id::kPageSetup));
    // Gives warnings that come late, after the page setup has closed, time to be written before
    // the capture stops.
    WxTestApp::Pump(std::chrono::milliseconds(100));
    const std::string written = capture.Stop();
    run.Unregister();
    EXPECT_EQ(run.shown, 1);
    for (const int margin : {margins.left, margins.top, margins.right, margins.bottom})
        EXPECT_EQ(margin, 125) << "every margin typed is taken";
    // Only text with the toolkit's "Gtk-" mark fails the test; other output on standard error is
    // let through, and the whole of it is shown on failure.
    EXPECT_EQ(written.find("Gtk-"), std::string::npos) << written;
    dialog->Destroy();
}

// --- printing and previewing ---------------------------------------------------------------------

class PrintedProject : public ProjectPrintTest {
protected:
    // Prepares a print of the whole program with the comment and name options on, on upright A4.
    // The later checks count on that paper: they take the page to be 210 mm wide.
    void SetUp() override
    {
        AddComments(rig);
        rig.WholeProgram(engine);
        engine.ladder.deviceComments = 1;
        engine.ladder.blockComments = 1;
        engine.ladder.outputComments = 1;
        engine.ladder.machineNames = 1;
        engine.ladder.machineNameMode = 1;
        engine.insList = {0, "", "", 1, 1, 1, 1};
        data.SetPaperId(wxPAPER_A4);
        data.SetOrientation(wxPORTRAIT);
    }
    // Runs even when an ASSERT has left the test early, so an export set there does not reach into
    // the next test.
    void TearDown() override { testsupport::ExportPrintJobsTo(""); }

    // Prints to a PDF in the build folder; its page count, or -1.
    int PrintToPdf(std::uint8_t kind, const std::string& name)
    {
        const std::string pdf = WxTestApp::OutputFile(name + ".pdf");
        // A file left by an earlier run would satisfy the check for existence, so it goes first.
        std::filesystem::remove(pdf);
        testsupport::ExportPrintJobsTo(pdf);
        EXPECT_TRUE(ProjectPrinter::Print(nullptr, engine, Source(), kind, data, margins, false));
        testsupport::ExportPrintJobsTo("");
        EXPECT_TRUE(std::filesystem::exists(pdf));
        return PdfPages(pdf);
    }
    // Page n of the PDF as a picture of 60 dots per inch.
    wxImage RenderPage(const std::string& name, int page)
    {
        const std::string pdf = WxTestApp::OutputFile(name + ".pdf");
        // The name has no extension because the tool adds .png to it, which is why the image is
        // loaded with the extension appended.
        const std::string png = WxTestApp::OutputFile(name + "-page" + std::to_string(page));
        // The first and the last page are the same number, so a single page is drawn. The paths
        // are quoted for the shell that runs the command.
        RunCommand(std::string(LADIX_PDFTOPPM) + " -r 60 -png -singlefile -f " + std::to_string(page) +
                   " -l " + std::to_string(page) + " '" + pdf + "' '" + png + "'");
        return wxImage(png + ".png");
    }
    // The page's ink stays inside the printable rectangle of the margins.
    void ExpectInkInsideMargins(const wxImage& image)
    {
        // A page that could not be drawn gives an image that is not valid, and measuring it would
        // make no sense.
        ASSERT_TRUE(image.IsOk());
        const wxRect ink = InkBox(image);
        ASSERT_FALSE(ink.IsEmpty()) << "the page shows nothing";
        const double perMm = image.GetWidth() / 210.0;
        // At 60 dots per inch A4 is about 496 pixels wide, or 2.36 per millimetre, so a margin of
        // 200 tenths comes to 47 pixels. The division by 10 drops tenths. The left margin stands
        // for all four sides, so tests calling this need equal margins.
        const int margin = static_cast<int>(margins.left / 10 * perMm);
        // One pixel of play on each side allows for rounding when the page is drawn small.
        EXPECT_GE(ink.GetLeft(), margin - 1);
        EXPECT_GE(ink.GetTop(), margin - 1);
        EXPECT_LE(ink.GetRight(), image.GetWidth() - margin + 1);
        EXPECT_LE(ink.GetBottom(), image.GetHeight() - margin + 1);
    }

    wxPrintData data;
};

TEST_F(PrintedProject, TheLadderPrintsToAPdfOfTheEnginesPageCount)
{
    const int pages = PrintToPdf(CPrintEngine::kPrintLadder, "print-ladder");
    ASSERT_GT(engine.PageCount(), 1);
    // The engine keeps one entry per ladder page, so the table and the count must agree, and the
    // PDF must agree with both.
    EXPECT_EQ(engine.LadderPages().size(), static_cast<std::size_t>(engine.PageCount()));
    EXPECT_EQ(pages, engine.PageCount());
    // Two pages are enough to see a first page and one that follows it; drawing them all would
    // only take longer.
    for (int page = 1; page <= std::min(pages, 2); ++page) {
        const wxImage image = RenderPage("print-ladder", page);
        ExpectInkInsideMargins(image);
        // The left power rail runs down the page at left + V.
        const double perPixel = image.GetWidth() / 2480.0; // the PDF's page at 300 dpi
        // Turns the rail's place from 300 dpi pixels into the picture's, rounded to the nearest.
        // At 496 pixels of width the factor is 0.2, so 259 becomes 51.8 and then 52.
        const int rail = static_cast<int>((engine.Ladder().column + 59) * perPixel + 0.5);
        int dark = 0;
        // Looks at the second quarter of the page's height only, where the rail should run without
        // a break.
        for (int y = image.GetHeight() / 4; y < image.GetHeight() / 2; ++y) {
            // The columns to either side are counted too, as rounding can put the thin line one
            // pixel off.
            for (int x = rail - 1; x <= rail + 1; ++x) {
                dark += image.GetRed(x, y) < 128 ? 1 : 0;
            }
        }
        // A picture 702 high has 176 rows in this stretch and needs more than 171 dark pixels, so
        // a few faint rows are forgiven but a gap in the rail is not.
        EXPECT_GT(dark, image.GetHeight() / 4 - 4) << "page " << page;
    }
}

// A job that cannot be written (here to a file in a folder that does not
// exist) is told in one box in the program's own words, not in wx's English
// note that names no reason.
TEST_F(PrintedProject, AJobThatCannotBeWrittenIsToldInTheProgramsWords)
{
    // The box takes the keyboard as a window manager gives it.
    const testsupport::WindowManager manager;
    ASSERT_TRUE(manager.Started()) << testsupport::WindowManager::kNeeded;
    // Has to exist before the job is printed, since it records and answers the boxes that come up
    // meanwhile.
    testsupport::ShownMessageBoxes boxes;
    if (!boxes.Ready())
        GTEST_SKIP() << "the display's keyboard cannot be worked";
    testsupport::ExportPrintJobsTo(WxTestApp::OutputFile("no-such-folder/print.pdf"));
    const bool printed =
        ProjectPrinter::Print(nullptr, engine, Source(), CPrintEngine::kPrintLadder, data, margins, false);
    // Leaves time for a second box to appear, so that it would be in the list compared below.
    WxTestApp::Pump(std::chrono::milliseconds(200));
    testsupport::ExportPrintJobsTo("");
    ASSERT_FALSE(printed) << "the job was written: nothing to tell";
    // The whole list is compared, so a second box fails the test as surely as a wrong text does.
    EXPECT_EQ(boxes.Texts(), std::vector<wxString>{platform::GbkToWx(tools::texts::kPrintFailed)});
}

TEST_F(PrintedProject, TheInstructionListPrintsToAPdfOfTheEnginesPageCount)
{
    const int pages = PrintToPdf(CPrintEngine::kPrintInsList, "print-list");
    // With a single page the comparison of the counts would prove little, so the program has to
    // fill more than one.
    ASSERT_GT(engine.PageCount(), 1);
    EXPECT_EQ(pages, engine.PageCount());
    ExpectInkInsideMargins(RenderPage("print-list", 1));
}

TEST_F(PrintedProject, WiderMarginsMoveTheInk)
{
    // Set before printing, because the margins are passed to the job and the ink check reads the
    // same member.
    margins = PageMargins{200, 200, 200, 200}; // 20 mm
    PrintToPdf(CPrintEngine::kPrintLadder, "print-ladder-margins");
    const wxImage image = RenderPage("print-ladder-margins", 1);
    ExpectInkInsideMargins(image);
    const double perMm = image.GetWidth() / 210.0;
    // Ink inside the margins could still start far to the right, so this sets the other limit.
    // 11.8 is the number of 300 dpi pixels in a millimetre, which turns the engine's unit into
    // millimetres and perMm then into picture pixels; 4 pixels more are allowed.
    EXPECT_LE(InkBox(image).GetLeft(), static_cast<int>(20 * perMm) + 4 + engine.Ladder().unit * perMm / 11.8)
        << "the step numbers start near the left margin";
}

TEST_F(PrintedProject, ThePreviewShowsTheSamePagesOneAtATime)
{
    // The same job is printed first, so that the preview's page count can be held against that of
    // a real PDF.
    const int printed = PrintToPdf(CPrintEngine::kPrintLadder, "print-ladder-for-preview");
    wxPrintPreview* preview =
        ProjectPrinter::Preview(nullptr, engine, Source(), CPrintEngine::kPrintLadder, data, margins);
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->GetFrame(), nullptr);
    wxFrame& frame = *preview->GetFrame();
    WxTestApp::Pump(std::chrono::milliseconds(300));
    EXPECT_EQ(preview->GetMaxPage(), printed);
    EXPECT_EQ(preview->GetMinPage(), 1);
    WxTestApp::Screenshot(frame, "print-preview-ladder");
    // Pages count from 1, so this is the second page, which the engine must be able to draw
    // without the first being drawn again.
    EXPECT_TRUE(preview->SetCurrentPage(2));
    WxTestApp::Pump(std::chrono::milliseconds(200));
    WxTestApp::Screenshot(frame, "print-preview-ladder-page2");

    // Another preview replaces this one.
    wxPrintPreview* list =
        ProjectPrinter::Preview(nullptr, engine, Source(), CPrintEngine::kPrintInsList, data, margins);
    ASSERT_NE(list, nullptr);
    WxTestApp::Pump(std::chrono::milliseconds(300));
    // Both previews work on the same engine, so by now its count is that of the instruction list.
    EXPECT_EQ(list->GetMaxPage(), engine.PageCount());
    WxTestApp::Screenshot(*list->GetFrame(), "print-preview-list");
    ProjectPrinter::ClosePreview();
    // Lets the closed frame be destroyed while the engine and the project it draws from still
    // exist.
    WxTestApp::Pump(std::chrono::milliseconds(100));
}

// The preview's own print button closes the preview first; the job prints
// once it is gone.
TEST_F(PrintedProject, ThePreviewsPrintButtonClosesThePreviewThenPrints)
{
    // Searches the top-level windows and does not use the frame's address, which may no longer be
    // valid once the preview has closed. A closed window can stay in the list until wx deletes it,
    // so one already being deleted does not count.
    const auto previewShown = [] {
        for (wxWindow* window : wxTopLevelWindows) {
            if (dynamic_cast<wxPreviewFrame*>(window) != nullptr && window->IsShown() &&
                !window->IsBeingDeleted())
                return true;
        }
        return false;
    };
    auto* owner = new wxFrame(nullptr, wxID_ANY, "owner", wxDefaultPosition, wxSize(400, 300));
    owner->Show();
    wxPrintPreview* preview =
        ProjectPrinter::Preview(owner, engine, Source(), CPrintEngine::kPrintLadder, data, margins);
    ASSERT_NE(preview, nullptr);
    wxFrame& frame = *preview->GetFrame();
    // A real click is aimed at a place on the screen, so the frame must have reached its final
    // position before the button is looked for.
    ASSERT_TRUE(WxTestApp::WaitUntilPlaced(frame));
    wxWindow* button = frame.FindWindow(wxID_PREVIEW_PRINT);
    ASSERT_NE(button, nullptr) << "the preview has no print button";

    const std::string pdf = WxTestApp::OutputFile("print-from-preview.pdf");
    std::filesystem::remove(pdf);
    int jobs = 0;
    bool shownAsItPrinted = false;
    // The callback runs as a job is exported and notes whether the preview is still up at that
    // moment; looking afterwards could not tell the order. It refers to local variables, so the
    // export is reset below before they go out of scope.
    testsupport::ExportPrintJobsTo(pdf, [&] {
        ++jobs;
        shownAsItPrinted = previewShown();
    });
    testsupport::Click(*button);
    // The job starts only after the preview has gone, which takes further events, so the test
    // pumps until the callback has counted one.
    ASSERT_TRUE(WxTestApp::PumpUntil([&jobs] { return jobs > 0; })) << "the button printed nothing";
    testsupport::ExportPrintJobsTo("");
    EXPECT_FALSE(shownAsItPrinted) << "the job printed while the preview was still open";
    EXPECT_TRUE(WxTestApp::PumpUntil([&] { return !previewShown(); }))
        << "the preview stayed open after printing";
    // Destroy only marks the frame for deletion; the pump that follows lets wx carry it out before
    // the test ends.
    owner->Destroy();
    WxTestApp::Pump(std::chrono::milliseconds(50));
}

} // namespace
} // namespace tools::gui

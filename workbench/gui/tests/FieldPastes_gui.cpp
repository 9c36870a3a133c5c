// Text pasted with the real Ctrl+V into the fields of Ladix's dialogs that
// take decimal digits only and put their last text back on any other:
// lines copied from a source that ends them with CR LF, a number longer
// than any step, and digits mixed with letters, copied in Ladix itself or
// in another program. Ladix lives on, the field shows what its rule keeps,
// the toolkit stays quiet, a key typed next lands where the paste left the
// caret, and the dialog is still open.

#include "testsupport/wx/FieldPasteRows.h"
#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/XKeyboard.h"
#include "tools/gui/ProPrintDlg.h"
#include "tools/gui/ProPrintPage.h"
#include "workbench/CommandTable.h"
#include "workbench/ScaleChoice.h"
#include "workbench/gui/InsReplaceDlg.h"
#include "workbench/gui/OpReplaceDlg.h"
#include "workbench/gui/ShowScaleDlg.h"
#include "workbench/gui/StepFindDlg.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/printdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;
using testsupport::FieldPaste;
using testsupport::XKeyboard;
using Place = testsupport::PastePlace;
using Copied = testsupport::PasteFrom;

// A digit field of a dialog opened from the main window's menu.
struct DigitField {
    const char* name;
    int command;
    std::function<wxTextCtrl*(wxDialog&)> field;
    // What the user does in the dialog first to make the field take keys.
    std::function<void(wxDialog&)> prepare;
    // "12" with "9a" pasted before it and 3 typed next: where the refused
    // paste leaves the caret is the field's own rule (before the text, as
    // the caret was; or one character before where the paste ended; or
    // where the paste ended, within the text put back).
    std::string refusedBeforeThenTyped;
};

// Clicks the radio button while the field is greyed and waits until the
// field takes keys. Once chosen, the button is left alone: a click on it
// moves the keyboard away and back, and a late one could come between the
// keys that place the caret and the paste.
std::function<void(wxDialog&)> Choosing(std::function<wxRadioButton*(wxDialog&)> radio,
                                        std::function<wxTextCtrl*(wxDialog&)> field)
{
    return [radio, field](wxDialog& dialog) {
        if (field(dialog)->IsEnabled())
            return;
        testsupport::Click(*radio(dialog));
        ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([&] { return field(dialog)->IsEnabled(); }))
            << "the field stays greyed";
    };
}

class LadixFieldPastes : public guitest::ManagedLadixGuiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
        if (Frame()->ActiveDoc() == nullptr || Frame()->ActiveDoc()->GetProgram().GetLineCount() != 3) {
            model::CLadixDoc* doc = NewProjectOf(1, "LX1-32MR");
            ASSERT_NE(doc, nullptr);
            ASSERT_TRUE(doc->GetProgram().InsertLines(
                0, model::ParseLines(doc->GetInsSys(), {"LD X0", "OUT Y0"}), true));
            doc->RefreshLadderView(true);
            doc->GetCommandStates().SetModified(false);
        }
        Frame()->Raise();
        ASSERT_TRUE(PumpUntil([] { return Frame()->IsActive(); }));
    }
    void TearDown() override
    {
        hook_->whileShown = {};
        if (model::CLadixDoc* doc = Frame()->ActiveDoc())
            doc->GetCommandStates().SetModified(false);
    }

    // Runs `inside` in the dialog of the command, opened through its menu
    // item; the dialog is cancelled afterwards. Whether it opened.
    bool InDialog(int command, const std::function<void(wxDialog&)>& inside)
    {
        bool ended = false;
        bool shown = false;
        hook_->whileShown = [&](wxDialog* dialog) {
            shown = true;
            if (testsupport::WxTestApp::WaitUntilPlaced(*dialog))
                inside(*dialog);
            else
                ADD_FAILURE() << "the dialog never stood still: " << dialog->GetClassInfo()->GetClassName();
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
            ended = true;
        };
        EXPECT_TRUE(
            testsupport::ChooseMenuItemWithClicks(*Frame()->GetMenuBar(), CMainFrame::WxIdOf(command)))
            << "the menu did not open";
        PumpUntil([&] { return ended; });
        hook_->whileShown = {};
        Pump(200ms);
        return shown;
    }

    XKeyboard keyboard_;
};

TEST_F(LadixFieldPastes, EachDigitFieldTakesAPasteAsItsRuleKeepsIt)
{
    // The printer is chosen once, as the print command asks before its
    // first dialog (the toolkit's own page setup).
    hook_->onOther = [](wxDialog& dialog) {
        return dynamic_cast<wxPageSetupDialogBase*>(&dialog) != nullptr ? wxID_OK : wxID_CANCEL;
    };
    Command(cmd::kPrintSetup);
    hook_->onOther = nullptr;

    const auto print = [](bool end) {
        return [end](wxDialog& dialog) {
            auto& page = dynamic_cast<tools::gui::CProPrintDlg&>(dialog).LadderPage();
            return end ? &page.EndEdit() : &page.StartEdit();
        };
    };
    const auto printRange = [](wxDialog& dialog) {
        return dynamic_cast<wxRadioButton*>(
            dynamic_cast<tools::gui::CProPrintDlg&>(dialog).LadderPage().FindWindow(
                tools::gui::print_id::kStepRange));
    };
    const auto zoom = [](wxDialog& dialog) {
        return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CShowScaleDlg::kEditId));
    };
    const auto opReplace = [](bool end) {
        return [end](wxDialog& dialog) {
            auto& replace = dynamic_cast<COpReplaceDlg&>(dialog);
            return end ? replace.EndStep() : replace.StartStep();
        };
    };
    const auto insReplace = [](bool end) {
        return [end](wxDialog& dialog) {
            auto& replace = dynamic_cast<CInsReplaceDlg&>(dialog);
            return end ? replace.EndStep() : replace.StartStep();
        };
    };
    // The third direction is the step range.
    const auto opRange = [](wxDialog& dialog) { return dynamic_cast<COpReplaceDlg&>(dialog).Direction(2); };
    const auto insRange = [](wxDialog& dialog) { return dynamic_cast<CInsReplaceDlg&>(dialog).Direction(2); };

    const DigitField fields[] = {
        {"显示比例 custom percent", cmd::kZoom, zoom,
         Choosing(
             [](wxDialog& dialog) {
                 return dynamic_cast<CShowScaleDlg&>(dialog).Radio(ScaleChoice::kCustom);
             },
             zoom),
         "132"},
        {"步号查找", cmd::kFindStep,
         [](wxDialog& dialog) { return &dynamic_cast<CStepFindDlg&>(dialog).Field(); }, nullptr, "312"},
        {"元件替换 start step", cmd::kReplaceDevice, opReplace(false), Choosing(opRange, opReplace(false)),
         "312"},
        {"元件替换 end step", cmd::kReplaceDevice, opReplace(true), Choosing(opRange, opReplace(true)),
         "312"},
        {"指令替换 start step", cmd::kReplaceIns, insReplace(false), Choosing(insRange, insReplace(false)),
         "312"},
        {"指令替换 end step", cmd::kReplaceIns, insReplace(true), Choosing(insRange, insReplace(true)),
         "312"},
        {"工程打印 start step", cmd::kPrint, print(false), Choosing(printRange, print(false)), "123"},
        {"工程打印 end step", cmd::kPrint, print(true), Choosing(printRange, print(true)), "123"},
    };

    struct Row {
        const char* name;
        FieldPaste paste;
    };
    const std::string longNumber = "1234567890123456789012345678901234567890";
    for (const DigitField& f : fields) {
        // Only the first line reaches a one-line field.
        const Row rows[] = {
            {"CR LF lines of text after the number",
             {"12", Place::kAtEnd, "L1 abc\r\nL2 def\r\n", "12", '3', "123"}},
            {"CR LF lines of digits over the number",
             {"5", Place::kOverAll, "12\r\n34\r\n", "12", '7', "127"}},
            {"a number past any step over the number",
             {"5", Place::kOverAll, longNumber, longNumber, '7', longNumber + "7"}},
            {"digits and a letter before the number",
             {"12", Place::kAtStart, "9a", "12", '3', f.refusedBeforeThenTyped}},
            {"digits and a letter after the number", {"12", Place::kAtEnd, "3a4", "12", '5', "125"}},
            {"digits before the number", {"12", Place::kAtStart, "90", "9012", '3', "90312"}},
        };
        SCOPED_TRACE(f.name);
        const bool opened = InDialog(f.command, [&](wxDialog& dialog) {
            for (const Row& row : rows) {
                for (const Copied from : {Copied::kElsewhere, Copied::kHere}) {
                    const std::string name =
                        std::string(f.name) + ": " + row.name +
                        (from == Copied::kHere ? ", copied in Ladix" : ", copied elsewhere");
                    SCOPED_TRACE(name);
                    FieldPaste paste = row.paste;
                    paste.from = from;
                    testsupport::PasteIntoField(
                        dialog, [&] { return f.field(dialog); }, paste, keyboard_,
                        "ladix field-paste " + name,
                        f.prepare ? std::function<void()>([&] { f.prepare(dialog); }) : nullptr);
                }
            }
        });
        EXPECT_TRUE(opened) << "the dialog did not open";
    }
}

} // namespace
} // namespace workbench::gui

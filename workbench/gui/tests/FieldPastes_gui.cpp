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
#include "workbench/gui/tests/DigitFieldPastes.h"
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
using testsupport::XKeyboard;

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
        ASSERT_NO_FATAL_FAILURE(KeepATwoLineProject());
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
    static bool InDialog(int command, const std::function<void(wxDialog&)>& inside)
    {
        return LadixGuiTest::InDialog(
            [command] {
                EXPECT_TRUE(testsupport::ChooseMenuItemWithClicks(*Frame()->GetMenuBar(),
                                                                  CMainFrame::WxIdOf(command)))
                    << "the menu did not open";
            },
            inside);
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

    for (const DigitField& f : fields) {
        SCOPED_TRACE(f.name);
        const bool opened = InDialog(f.command, [&](wxDialog& dialog) {
            guitest::PasteDigitFieldRows(
                dialog, f.name, [&] { return f.field(dialog); }, keyboard_, f.refusedBeforeThenTyped,
                f.prepare ? std::function<void()>([&] { f.prepare(dialog); }) : nullptr);
        });
        EXPECT_TRUE(opened) << "the dialog did not open";
    }
}

} // namespace
} // namespace workbench::gui

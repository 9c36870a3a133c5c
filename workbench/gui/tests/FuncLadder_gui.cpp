// The functional-ladder flow and the project parameter dialog in a running
// Ladix: the tools menu opens the list read from the program folder's
// catalogue, the chosen block's sheet binds the sample plug-in, its
// parameter page shows the plug-in's panel and hands key-downs to it, and
// the add puts the generated ladder into the program; the parameter dialog
// shows its three tabs and changes the capacity. Screenshots of each window
// go into the build folder's test-output/.

#include "model/LadixDoc.h"
#include "platform/DynamicLibrary.h"
#include "platform/ProgramFolder.h"
#include "platform/wx/WxText.h"
#include "tools/FuncLadderCatalogue.h"
#include "tools/ToolTexts.h"
#include "tools/gui/FuncLadderDlg.h"
#include "tools/gui/FuncLadderSetADlg.h"
#include "tools/gui/FuncLadderSetBDlg.h"
#include "tools/gui/FuncLadderSetDlg.h"
#include "tools/gui/ProParaDlg.h"
#include "tools/gui/WxModelessWindow.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/listbook.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

const std::string kPluginFolder = std::string(LADIX_TEST_DOUBLES_DIR) + "/ladderblock/dll/LadderBlock/";

class FuncLadderGuiTest : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        StartLadix({}, guitest::ProgramFiles::kCatalogOnly, [](const std::string& dir) {
            fs::create_directories(dir + "relate");
            fs::create_directories(dir + "dll/LadderBlock");
            fs::copy_file(kPluginFolder + "Sample.so", dir + "dll/LadderBlock/Sample.so");
            fs::copy_file(kPluginFolder + "SampleWrongAbi.so", dir + "dll/LadderBlock/SampleWrongAbi.so");
            const auto bytes = tools::FuncLadderCatalogue::Build(
                {{"Sample timer", "Sample.dll", "a timer started by a trigger", {10, 11, 12, 1}},
                 {"Elsewhere", "Other.dll", "", {99}},
                 {"Old build", "SampleWrongAbi.dll", "", {10, 11, 12, 1}}});
            std::ofstream(dir + "relate/LadderBlock.lb", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        });
        Command(cmd::kNewProject);
        ASSERT_TRUE(PumpUntil([] { return model::GetActiveLadixDoc() != nullptr; }));
    }
    static void TearDownTestSuite() { EndLadix(); }

    static model::CLadixDoc& Doc() { return *model::GetActiveLadixDoc(); }
    static void Click(wxWindow* window, int id)
    {
        wxWindow* button = window->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
        Pump(milliseconds(50));
    }
};

TEST_F(FuncLadderGuiTest, TheMenuOpensTheListTheSheetAndAddsTheBlock)
{
    ASSERT_TRUE(UpdateOf(cmd::kFuncLadder).GetEnabled());
    Command(cmd::kFuncLadder);
    auto* hold = dynamic_cast<tools::gui::WxModelessWindow*>(Doc().GetFuncLadderDlg());
    ASSERT_NE(hold, nullptr);
    auto* list = dynamic_cast<tools::gui::CFuncLadderDlg*>(hold->Window());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(PumpUntil([list] { return list->IsShown(); }));
    EXPECT_EQ(list->Grid()->GetNumberRows(), 11); // 12 rows with the header
    EXPECT_EQ(platform::WxToGbk(list->Grid()->GetCellValue(0, 0)), "Sample timer");
    EXPECT_EQ(list->Grid()->GetCellValue(1, 0), "Old build");
    EXPECT_EQ(list->Grid()->GetCellValue(2, 0), "");
    EXPECT_TRUE(list->TakeButton()->IsEnabled());
    Screenshot(*list, "funcladder-list");

    // An empty row disables the button within the choice timer's period.
    list->Grid()->SelectRow(4);
    ASSERT_TRUE(PumpUntil([list] { return !list->TakeButton()->IsEnabled(); }, milliseconds(1000)));
    list->Grid()->SelectRow(0);
    ASSERT_TRUE(PumpUntil([list] { return list->TakeButton()->IsEnabled(); }, milliseconds(1000)));

    Click(list, tools::gui::CFuncLadderDlg::kTakeId);
    EXPECT_FALSE(list->IsShown());
    auto* sheetHold = dynamic_cast<tools::gui::CFuncLadderSetDlg::Hold*>(Doc().GetFuncLadderSheet());
    ASSERT_NE(sheetHold, nullptr);
    tools::gui::CFuncLadderSetDlg* sheet = sheetHold->Sheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->IsLibraryLoaded());
    ASSERT_TRUE(PumpUntil([sheet] { return sheet->IsShown(); }));
    EXPECT_EQ(platform::WxToGbk(sheet->GetTitle()), "Sample timer");
    Pump(milliseconds(200)); // the preview's timer draws
    Screenshot(*sheet, "funcladder-page-ladder");
    Screenshot(*sheet->LadderPage()->Preview(), "funcladder-preview");

    // The parameter page shows the plug-in's panel of two fields.
    sheet->Book()->SetSelection(1);
    Pump(milliseconds(100));
    tools::gui::CFuncLadderSetBDlg* pageB = sheet->FunctionPage();
    ASSERT_TRUE(pageB->IsStarted());
    ASSERT_EQ(pageB->GetChildren().size(), 1u);
    wxTextCtrl* timerField = nullptr;
    for (wxWindow* child : pageB->GetChildren().front()->GetChildren())
        if (auto* field = dynamic_cast<wxTextCtrl*>(child); field != nullptr && timerField == nullptr)
            timerField = field;
    ASSERT_NE(timerField, nullptr);
    EXPECT_EQ(timerField->GetValue(), "T0");
    Screenshot(*sheet, "funcladder-page-function");

    // Key-downs in the page reach the plug-in first: F5 it takes, a letter
    // goes on into the field.
    platform::DynamicLibrary sample;
    ASSERT_EQ(sample.Load(Dir() + "dll/LadderBlock/Sample.so"), platform::DynamicLibrary::Result::Ok);
    const auto keyCount = sample.Function<std::int32_t (*)()>("SampleKeyCount");
    const auto lastKey = sample.Function<std::int32_t (*)()>("SampleLastKey");
    ASSERT_NE(keyCount, nullptr);
    const std::int32_t before = keyCount();
    timerField->SetFocus();
    timerField->SetInsertionPointEnd();
    Pump(milliseconds(100));
    wxUIActionSimulator keys;
    keys.Char(WXK_F5);
    keys.Char('1');
    ASSERT_TRUE(PumpUntil([&] { return keyCount() >= before + 2; }, milliseconds(3000)));
    EXPECT_EQ(lastKey(), '1');
    EXPECT_EQ(timerField->GetValue(), "T01");
    timerField->ChangeValue("T3");
    timerField->SetValue("T3"); // the plug-in takes the value from the change event

    // The add: confirmed, the lines go in front of END and the sheet closes.
    hook_->messages.clear();
    hook_->answers = {wxID_YES};
    Click(sheet, tools::gui::CFuncLadderSetDlg::kAddId);
    ASSERT_TRUE(PumpUntil([sheetHold] { return !sheetHold->HasWindow(); }));
    ASSERT_EQ(hook_->messages.size(), 1u);
    EXPECT_NE(hook_->messages[0].find("Sample timer"), std::string::npos);
    const model::CUserPro& program = Doc().GetProgram();
    const model::InsSys& sys = Doc().GetInsSys();
    std::vector<std::string> texts;
    for (std::uint16_t i = 0; i < program.GetLineCount(); ++i)
        texts.push_back(sys.BuildLineText(*program.GetLine(i)));
    EXPECT_EQ(texts, (std::vector<std::string>{"LDP M1 ", "OUT T3 K100 ", "FEND ", "LD M0 ", "MOV K100 D100 ",
                                               "END "}));
    EXPECT_EQ(Doc().GetCommentTable().GetComment("T", 3), "\xb6\xa8\xca\xb1\xc6\xf7");
    EXPECT_TRUE(Doc().GetCommandStates().IsModified());
    EXPECT_EQ(Frame()->GetActiveViewKind(), model::ViewKind::kLadder);
}

TEST_F(FuncLadderGuiTest, APluginThatDoesNotBindIsReportedAndItsSheetClosed)
{
    Command(cmd::kFuncLadder);
    auto* hold = dynamic_cast<tools::gui::WxModelessWindow*>(Doc().GetFuncLadderDlg());
    ASSERT_NE(hold, nullptr);
    auto* list = dynamic_cast<tools::gui::CFuncLadderDlg*>(hold->Window());
    ASSERT_NE(list, nullptr);
    list->Grid()->SelectRow(1);
    ASSERT_TRUE(PumpUntil([list] { return list->Catalogue().Selected() == 1; }, milliseconds(1000)));
    hook_->messages.clear();
    Click(list, tools::gui::CFuncLadderDlg::kTakeId);
    EXPECT_EQ(hook_->messages, std::vector<std::string>{tools::texts::kLibraryFailed});
    ASSERT_NE(Doc().GetFuncLadderSheet(), nullptr);
    ASSERT_TRUE(PumpUntil([] { return !model::GetActiveLadixDoc()->GetFuncLadderSheet()->HasWindow(); }));
    EXPECT_FALSE(Doc().GetFuncLadderSheet()->IsLibraryLoaded());
}

TEST_F(FuncLadderGuiTest, TheParameterDialogShowsItsTabsAndChangesTheCapacity)
{
    const std::uint16_t before = Doc().GetProgram().GetCapacity();
    ASSERT_NE(before, 16000);
    hook_->whileShown = [](wxDialog* dialog) {
        auto* para = dynamic_cast<tools::gui::CProParaDlg*>(dialog);
        if (para == nullptr) {
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        const char* const names[] = {"parameters-capacity", "parameters-devices", "parameters-instructions"};
        for (int tab = 0; tab < 3; ++tab) {
            para->Tabs()->SetSelection(tab);
            Pump(milliseconds(100));
            Screenshot(*para, names[tab]);
        }
        EXPECT_GE(para->DeviceGrid()->GetNumberRows(), 14);
        EXPECT_EQ(para->DeviceGrid()->GetCellBackgroundColour(para->DeviceGrid()->GetNumberRows() - 1, 0),
                  wxColour(192, 192, 192));
        para->Tabs()->SetSelection(0);
        para->CurrentCapacity()->SetSelection(3);
        para->DefaultCapacity()->SetSelection(1);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(para->FindWindow(wxID_OK));
        para->ProcessWindowEvent(ok);
    };
    Doc().GetCommandStates().SetModified(false);
    Command(cmd::kProjectParameters);
    ASSERT_TRUE(PumpUntil([] { return model::GetActiveLadixDoc()->GetProgram().GetCapacity() == 16000; }));
    hook_->whileShown = nullptr;
    EXPECT_TRUE(Doc().GetCommandStates().IsModified());
    std::ifstream ini(Dir() + "Ladix.INI");
    const std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("MEM=4000"), std::string::npos) << text;
}

} // namespace
} // namespace workbench::gui

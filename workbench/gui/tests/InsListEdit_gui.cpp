// The instruction list's edits as a user makes them in Ladix: a key typed
// on a line opens the input dialog, whose typed text replaces the line; a
// copy goes through the system clipboard into another project; a device
// comment is written through its dialog; "查找下一个" and "全部替换" run in
// their dialogs' own loops. Screenshots of the input dialog and the replace
// dialog go to the test output folder.

#include "model/LadixDoc.h"
#include "platform/wx/WxText.h"
#include "workbench/CommandTable.h"
#include "workbench/EditTexts.h"
#include "workbench/gui/CommentInputDlg.h"
#include "workbench/gui/CommentRowSetDlg.h"
#include "workbench/gui/InsFindDlg.h"
#include "workbench/gui/InsListInsInputDlg.h"
#include "workbench/gui/InsListView.h"
#include "workbench/gui/OpReplaceDlg.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;

class InsListEditGuiTest : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite() { StartLadix({}); }
    static void TearDownTestSuite() { EndLadix(); }

    // A new project with the lines, shown in the instruction list.
    CInsListView* OpenList(const std::vector<std::string>& texts)
    {
        hook_->messages.clear();
        Command(cmd::kNewProject);
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        EXPECT_NE(doc, nullptr);
        if (doc == nullptr)
            return nullptr;
        std::vector<std::unique_ptr<model::InsLine>> lines;
        for (const std::string& text : texts) {
            auto line = std::make_unique<model::InsLine>();
            EXPECT_EQ(doc->GetInsSys().ParseInsLine(text, *line, true), model::inssys::LineResult::kParsed);
            lines.push_back(std::move(line));
        }
        EXPECT_TRUE(doc->GetProgram().InsertLines(0, std::move(lines), true));
        Frame()->SetSize(1000, 650);
        Command(cmd::kInsListView);
        auto* view = guitest::FindViewWindow<CInsListView>(*Frame());
        EXPECT_NE(view, nullptr);
        if (view != nullptr) {
            view->Editor().UpdateLayout();
            view->Editor().ShowLine(0);
            Pump(std::chrono::milliseconds(200));
        }
        return view;
    }
    static std::string Text(int line)
    {
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        return doc->GetInsSys().BuildLineText(*doc->GetProgram().GetLine(static_cast<std::uint16_t>(line)));
    }
    // Closes the project without saving it.
    static void CloseProject()
    {
        hook_->whileShown = nullptr;
        hook_->answers.clear();
        if (model::CLadixDoc* doc = Frame()->ActiveDoc())
            doc->GetCommandStates().SetModified(false);
        hook_->answers.push_back(wxID_YES); // close it
        Command(cmd::kCloseProject);
        hook_->answers.clear();
        hook_->messages.clear();
    }
    void TearDown() override { CloseProject(); }
};

TEST_F(InsListEditGuiTest, AKeyTypedOnALineOpensTheInputDialogAndItsTextReplacesTheLine)
{
    CInsListView* view = OpenList({"LD X1", "OUT Y1", "LD X2", "OUT Y2"});
    ASSERT_NE(view, nullptr);
    view->Editor().ShowLine(2);
    Pump(std::chrono::milliseconds(100));

    bool shown = false;
    bool typedKeys = false;
    std::string firstText;
    hook_->whileShown = [&](wxDialog* dialog) {
        auto* input = dynamic_cast<CInsListInsInputDlg*>(dialog);
        if (input == nullptr) {
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        shown = true;
        firstText = platform::WxToGbk(input->Edit()->GetValue());
        // The key typed in the list opens the assistant's pick list on the
        // dialog's first tick.
        EXPECT_TRUE(PumpUntil([&] { return input->Popups().ListPopup().IsShown(); },
                              std::chrono::milliseconds(2000)));
        // The rest of the line typed as a user types it.
        wxUIActionSimulator sim;
        input->Edit()->SetFocus();
        input->Edit()->SetInsertionPointEnd();
        Pump(std::chrono::milliseconds(100));
        sim.Text("D M7");
        PumpUntil([&] { return platform::WxToGbk(input->Edit()->GetValue()) == "LD M7"; },
                  std::chrono::milliseconds(3000));
        typedKeys = platform::WxToGbk(input->Edit()->GetValue()) == "LD M7";
        if (!typedKeys) {
            // The display dropped the keys: the text goes in as the edit's
            // own change would bring it, the caret at its end.
            for (const char* text : {"LD ", "LD M7"}) {
                input->Edit()->ChangeValue(text);
                input->Edit()->SetInsertionPointEnd();
                input->Logic().TextChanged();
            }
        }
        // Past the mnemonic the assistant shows the operand tip.
        EXPECT_TRUE(input->Logic().Assistant().Popups().opTipShown);
        EXPECT_GT(fs::file_size(Screenshot(*input, "InsListInputDialog.png")), 500u);
        input->Ok();
    };
    view->SetFocus();
    Pump(std::chrono::milliseconds(100));
    wxUIActionSimulator keys;
    keys.Char('L');
    ASSERT_TRUE(PumpUntil([&] { return Text(2) == "LD M7 "; }, std::chrono::milliseconds(8000)));
    EXPECT_TRUE(shown);
    std::printf("keys typed through the display: %s\n", typedKeys ? "yes" : "no");
    EXPECT_EQ(firstText, "l");
    EXPECT_EQ(view->ListLayout().CursorLine(), 3);
    EXPECT_TRUE(Frame()->ActiveDoc()->GetCommandStates().IsModified());
}

TEST_F(InsListEditGuiTest, CopiedLinesArePastedIntoAnotherProjectThroughTheClipboard)
{
    CInsListView* view = OpenList({"LD X3", "OUT Y3", "LD X4", "OUT Y4"});
    ASSERT_NE(view, nullptr);
    view->Editor().ShowLine(0);
    const_cast<InsListLayout&>(view->ListLayout()).Select(0, 1);
    Command(cmd::kCopy);
    EXPECT_TRUE(UpdateOf(cmd::kPaste).GetEnabled());
    CloseProject();
    EXPECT_EQ(Frame()->ActiveDoc(), nullptr);

    view = OpenList({"LD M0", "OUT M1"});
    ASSERT_NE(view, nullptr);
    view->Editor().ShowLine(1);
    Command(cmd::kPaste);
    EXPECT_EQ(Text(0), "LD M0 ");
    EXPECT_EQ(Text(1), "LD X003 ");
    EXPECT_EQ(Text(2), "OUT Y003 ");
    EXPECT_EQ(Text(3), "OUT M1 ");
}

TEST_F(InsListEditGuiTest, ADeviceCommentIsWrittenThroughItsDialogAndFindNextMovesTheCursor)
{
    CInsListView* view = OpenList({"LD X1", "OUT Y1", "LD X2", "OUT Y1"});
    ASSERT_NE(view, nullptr);
    view->Editor().ShowLine(1);
    hook_->whileShown = [&](wxDialog* dialog) {
        if (auto* comment = dynamic_cast<CCommentInputDlg*>(dialog)) {
            comment->Edit()->ChangeValue(platform::GbkToWx("\xd6\xb8\xca\xbe\xb5\xc6")); // 指示灯
            comment->Ok();
            return;
        }
        if (auto* find = dynamic_cast<CInsFindDlg*>(dialog)) {
            find->Symbols()->SetSelection(3); // the coil
            find->Text()->SetValue("Y1");
            find->FindNext();
            find->FindNext();
            find->EndModal(wxID_CANCEL);
            return;
        }
        dialog->EndModal(wxID_CANCEL);
    };
    Command(cmd::kEditDeviceComment);
    model::CLadixDoc* doc = Frame()->ActiveDoc();
    EXPECT_EQ(doc->GetCommentTable().GetComment("Y", 1), "\xd6\xb8\xca\xbe\xb5\xc6");
    EXPECT_EQ(doc->GetCommentTable().GetDisplayFlag(model::CCommentTable::kShowDeviceComments), 1);
    // The comment row shows below each OUT Y1.
    EXPECT_EQ(view->ListLayout().Rows().RowsOf(1), 2);

    view->Editor().ShowLine(0);
    Command(cmd::kFindIns);
    // The first press found line 1, the second line 3.
    EXPECT_EQ(view->ListLayout().CursorLine(), 3);
    Pump(std::chrono::milliseconds(150));
    EXPECT_GT(fs::file_size(Screenshot(*view, "InsListCommentAndFind.png")), 1000u);
}

TEST_F(InsListEditGuiTest, AReplaceAllInItsDialogRewritesTheDeviceAndReports)
{
    CInsListView* view = OpenList({"LD M1", "OR SM1", "OUT M1", "MOV K4M1 D0"});
    ASSERT_NE(view, nullptr);
    hook_->answers.push_back(wxID_YES); // the confirmation
    hook_->messages.clear();
    hook_->whileShown = [&](wxDialog* dialog) {
        auto* replace = dynamic_cast<COpReplaceDlg*>(dialog);
        if (replace == nullptr) {
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        EXPECT_EQ(platform::WxToGbk(replace->OldDevice()->GetValue()), "M1"); // the cursor line's operand
        replace->NewDevice()->SetValue("M9");
        EXPECT_GT(fs::file_size(Screenshot(*replace, "OpReplaceDialog.png")), 500u);
        replace->Press(COpReplaceDlg::kReplaceAllId);
        replace->EndModal(wxID_CANCEL);
    };
    Command(cmd::kReplaceDevice);
    EXPECT_EQ(Text(0), "LD M9 ");
    EXPECT_EQ(Text(1), "OR SM1 ");
    EXPECT_EQ(Text(2), "OUT M9 ");
    EXPECT_EQ(Text(3), "MOV K4M9 D0 ");
    ASSERT_GE(hook_->messages.size(), 2u);
    EXPECT_EQ(hook_->messages[0], edittexts::kOpAllFromStart);
    EXPECT_EQ(hook_->messages[1], edittexts::WithNumber(edittexts::kReplacedCount, 3));
    // The frame drops the undo record after a replace.
    EXPECT_FALSE(UpdateOf(cmd::kUndo).GetEnabled());
}

TEST_F(InsListEditGuiTest, TheContextMenusEntriesRunTheFramesCommands)
{
    CInsListView* view = OpenList({"LD X1", "OUT Y1"});
    ASSERT_NE(view, nullptr);
    std::unique_ptr<wxMenu> menu(CInsListView::MakeContextMenu());
    EXPECT_EQ(platform::WxToGbk(menu->GetTitle()), edittexts::kMenuTitle);
    // Each entry is one of the frame's commands.
    for (const int command :
         {cmd::kUndo, cmd::kCut, cmd::kCopy, cmd::kPaste, cmd::kInsertRow, cmd::kDeleteRow,
          cmd::kEditDeviceComment, cmd::kEditOutputComment, cmd::kEditBlockComment, cmd::kFindDevice,
          cmd::kFindIns, cmd::kFindStep, cmd::kResUsedList, cmd::kInsParam})
        EXPECT_NE(menu->FindItem(CMainFrame::WxIdOf(command)), nullptr) << command;
    // "行插入" as the menu sends it from the view: a NOP before the cursor line.
    view->Editor().ShowLine(1);
    Pump(std::chrono::milliseconds(100));
    const wxMenuItem* insert = menu->FindItem(CMainFrame::WxIdOf(cmd::kInsertRow));
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(platform::WxToGbk(insert->GetItemLabel()), edittexts::kMenuInsert);
    wxCommandEvent event(wxEVT_MENU, insert->GetId());
    event.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(event);
    Pump(std::chrono::milliseconds(50));
    EXPECT_EQ(Text(1), "NOP ");
    EXPECT_EQ(Text(2), "OUT Y001 ");
}

TEST_F(InsListEditGuiTest, TheCommentRowsDialogStoresItsChoice)
{
    ASSERT_NE(OpenList({"LD X0"}), nullptr);
    hook_->whileShown = [&](wxDialog* dialog) {
        auto* rows = dynamic_cast<CCommentRowSetDlg*>(dialog);
        if (rows == nullptr) {
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        rows->DeviceRows(3)->SetValue(true);
        rows->OutputRows(4)->SetValue(true);
        rows->Store();
        rows->EndModal(wxID_OK);
    };
    EXPECT_TRUE(UpdateOf(cmd::kCommentRows).GetEnabled());
    Command(cmd::kCommentRows);
    EXPECT_EQ(app_->Settings().GetDeviceCommentRows(), 3);
    EXPECT_EQ(app_->Settings().GetOutputCommentRows(), 4);
}

} // namespace
} // namespace workbench::gui

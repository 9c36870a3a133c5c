// The comment tools, the device usage list and the program check as a user
// meets them in Ladix: the comment list view with a device typed and
// Enter, an in-place edit that the instruction list shows and a clear
// answered Yes; a ready-made comment table added at a start the user
// chose; the usage list of M10; the check of a faulty program whose error
// a double-click goes to. Each window is saved as a screenshot. The rows
// these grids select for the user stay readable while the keyboard is in
// the field beside the grid, and the usage list's narrow first column
// shows its longest devices whole.

#include "model/LadixDoc.h"
#include "platform/GbkText.h"
#include "testsupport/wx/ShownCell.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/XKeyboard.h"
#include "tools/gui/WxModelessWindow.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/CommentBlockDlg.h"
#include "workbench/gui/InsListView.h"
#include "workbench/gui/ProCheckDlg.h"
#include "workbench/gui/ResRemarkListView.h"
#include "workbench/gui/ResUsedListDlg.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;
namespace commentblock = model::commentblock;
using model::CommentBlockFile;
using model::CommentBlockTable;
using namespace std::chrono_literals;

std::string Gbk(const std::string& utf8)
{
    return platform::Utf8ToGbk(utf8).text;
}

class CommentToolsGuiTest : public guitest::LadixGuiTest {
protected:
    // The comment table file the auxiliary comment dialog reads, written
    // into the fresh program folder before Ladix starts.
    static void SetUpTestSuite()
    {
        // Under a window manager, as a user's desktop: the keyboard goes to
        // the window the user clicked.
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
        StartLadix({}, guitest::ProgramFiles::kCatalogOnly, [](const std::string& dir) {
            CommentBlockTable fixed;
            fixed.name = Gbk("模拟量通道");
            fixed.description = Gbk("模拟量输入通道");
            fixed.startChoice = commentblock::StartChoice::kFixed;
            fixed.elemCode = 20; // D
            fixed.fixedStart = 100;
            fixed.comments = {Gbk("通道1"), Gbk("通道2")};
            CommentBlockTable user;
            user.name = Gbk("电机控制");
            user.description = Gbk("电机启停");
            user.startChoice = commentblock::StartChoice::kUser;
            user.elemCode = 3; // M
            user.comments = {Gbk("启动"), "", Gbk("停止")};
            const auto bytes = CommentBlockFile::Encode({{10, {fixed, user}}});
            fs::create_directories(dir + "relate");
            std::ofstream(dir + "relate/PLCCmt.prc", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        });
    }
    static void TearDownTestSuite()
    {
        EndLadix();
        testsupport::WindowManager::EndForSuite();
    }

    // A new project with the program typed in.
    static model::CLadixDoc& NewProject(const std::vector<std::string>& texts)
    {
        // The project before is dropped without the save question.
        if (model::CLadixDoc* before = Frame()->ActiveDoc())
            before->GetCommandStates().SetModified(false);
        // Series 1, controller type LX1-32MR (10), chosen as the user does.
        hook_->onNewProject = [](CNewProDlg& dialog) {
            const auto& catalog = app_->Catalog();
            for (std::size_t i = 0; i < catalog.GetSeries().size(); ++i) {
                if (catalog.GetSeries()[i].code == 1) {
                    wxCommandEvent e(wxEVT_CHOICE, dialog.SeriesBox()->GetId());
                    e.SetInt(static_cast<int>(i));
                    dialog.SeriesBox()->GetEventHandler()->ProcessEvent(e);
                }
            }
            const auto& names = dialog.Selection().TypeNames();
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (names[i] == "LX1-32MR") {
                    wxCommandEvent e(wxEVT_CHOICE, dialog.TypeBox()->GetId());
                    e.SetInt(static_cast<int>(i));
                    dialog.TypeBox()->GetEventHandler()->ProcessEvent(e);
                }
            }
        };
        Command(cmd::kNewProject);
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        EXPECT_NE(doc, nullptr);
        EXPECT_EQ(doc->GetInsSys().GetPlcType(), 10);
        std::vector<std::unique_ptr<model::InsLine>> lines;
        for (const std::string& text : texts) {
            auto line = std::make_unique<model::InsLine>();
            EXPECT_EQ(doc->GetInsSys().ParseInsLine(text, *line, false), model::inssys::LineResult::kParsed);
            lines.push_back(std::move(line));
        }
        EXPECT_TRUE(doc->GetProgram().InsertLines(0, std::move(lines), true));
        doc->RefreshLadderView(true);
        doc->GetCommandStates().SetModified(false);
        Pump(100ms);
        return *doc;
    }
    // A real click in the middle of the window.
    static void ClickOn(wxWindow& window)
    {
        testsupport::Click(window);
        testsupport::WxTestApp::DispatchDisplayEvents();
        Pump(50ms);
    }
    // The text typed into the field on the display's keyboard, after a
    // click has given the field the keyboard and what it held was taken
    // back with the Backspace key.
    void TypeInto(wxTextCtrl& field, const std::string& text)
    {
        // The display's keys go where the X server has the keyboard, which
        // may come to the window after wx moved its focus. A window just
        // opened may still be moved into place by the window manager: the
        // user clicks once it stands where it stays.
        ASSERT_TRUE(testsupport::WxTestApp::WaitUntilPlaced(field)) << "the field's window never stood still";
        ClickOn(field);
        ASSERT_TRUE(PumpUntil([&field] {
            return wxWindow::FindFocus() == &field && testsupport::KeyboardOn(field);
        })) << "the field did not get the keyboard";
        constexpr unsigned long kEnd = 0xFF57;
        constexpr unsigned long kBackSpace = 0xFF08;
        keyboard_.TapKey(kEnd);
        for (std::size_t i = 0; i < field.GetValue().length(); ++i)
            keyboard_.TapKey(kBackSpace);
        ASSERT_TRUE(PumpUntil([&field] { return field.IsEmpty(); })) << field.GetValue();
        for (char c : text)
            keyboard_.Tap(c);
        ASSERT_TRUE(PumpUntil([&] { return field.GetValue() == text; })) << field.GetValue();
    }
    // The comment list with the device typed into its field and Enter.
    CResRemarkListView* ShowInCommentList(const std::string& device, int row)
    {
        Command(cmd::kCommentList);
        auto* view = guitest::FindViewWindow<CResRemarkListView>(*Frame());
        EXPECT_NE(view, nullptr);
        if (view == nullptr)
            return nullptr;
        TypeInto(*view->DeviceEdit(), device);
        keyboard_.TapKey(testsupport::XKeyboard::kReturn);
        wxGrid* grid = view->Grid();
        EXPECT_TRUE(PumpUntil([grid, row] { return grid->IsInSelection(row, 2); }));
        return view;
    }
    testsupport::XKeyboard keyboard_;
    // The usage list the command opens, once it is on the screen.
    static CResUsedListDlg* OpenUsageList()
    {
        Command(cmd::kResUsedList);
        auto* held = dynamic_cast<tools::gui::WxModelessWindow*>(Frame()->ActiveDoc()->GetResUsedListDlg());
        auto* usage = held != nullptr ? dynamic_cast<CResUsedListDlg*>(held->Window()) : nullptr;
        if (usage != nullptr) {
            EXPECT_TRUE(PumpUntil([usage] { return usage->IsShownOnScreen(); }));
        }
        return usage;
    }

    static void Click(wxWindow& window, int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(&window);
        window.GetEventHandler()->ProcessEvent(event);
        Pump(50ms);
    }
};

TEST_F(CommentToolsGuiTest, TheCommentListShowsATypedDeviceStoresAnEditAndClearsAll)
{
    model::CLadixDoc& doc = NewProject({"LD M10", "OUT Y0"});
    doc.GetCommentTable().SetDisplayFlag(model::CCommentTable::kShowDeviceComments, 1);
    Command(cmd::kInsListView);
    Command(cmd::kCommentList);
    auto* view = guitest::FindViewWindow<CResRemarkListView>(*Frame());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Frame()->GetActiveViewKind(), model::ViewKind::kCommentList);
    EXPECT_EQ(view->DeviceEdit()->GetValue(), "X000");

    // A device typed, and Enter.
    view->DeviceEdit()->SetValue("m10");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, view->DeviceEdit()->GetId());
    enter.SetEventObject(view->DeviceEdit());
    view->DeviceEdit()->GetEventHandler()->ProcessEvent(enter);
    Pump(100ms);
    EXPECT_EQ(view->DeviceEdit()->GetValue(), "M10");
    wxGrid* grid = view->Grid();
    EXPECT_EQ(grid->GetNumberRows(), 3000);
    EXPECT_EQ(grid->GetCellValue(10, 0), "M10");
    EXPECT_TRUE(grid->IsInSelection(10, 2));

    // The in-place editor of M10's comment, as the user types into it.
    grid->SetGridCursor(10, 1);
    grid->EnableCellEditControl();
    ASSERT_TRUE(grid->IsCellEditControlShown());
    wxGridCellEditor* cellEditor = grid->GetCellEditor(10, 1);
    auto* editor = dynamic_cast<wxTextCtrl*>(cellEditor->GetControl());
    cellEditor->DecRef();
    ASSERT_NE(editor, nullptr);
    editor->SetValue(platform::GbkToWx(Gbk("启动按钮")));
    grid->DisableCellEditControl();
    Pump(100ms);
    EXPECT_EQ(doc.GetCommentTable().GetComment("M", 10), Gbk("启动按钮"));
    EXPECT_TRUE(doc.GetCommandStates().IsModified());
    EXPECT_EQ(grid->GetCellValue(10, 1), platform::GbkToWx(Gbk("启动按钮")));

    // The instruction list shows the comment under its line.
    auto* list = guitest::FindViewWindow<CInsListView>(*Frame());
    ASSERT_NE(list, nullptr);
    bool shown = false;
    for (const auto& text : list->Editor().PlanRepaint().texts)
        shown = shown || text.text.find(Gbk("启动按钮")) != std::string::npos;
    EXPECT_TRUE(shown);

    Screenshot(*view, "CommentList-M10.png");

    // Clearing everything, answered Yes.
    hook_->messages.clear();
    hook_->answers = {wxID_YES};
    Click(*view, CResRemarkListView::kClearAllId);
    ASSERT_EQ(hook_->messages.size(), 1u);
    EXPECT_EQ(hook_->messages[0], Gbk("是否清除(全元件)所有的注释数据?"));
    EXPECT_EQ(doc.GetCommentTable().GetCommentCount(), 0u);
    EXPECT_EQ(grid->GetCellValue(10, 1), "");
}

// A comment cell copied with Ctrl+C in the grid pastes with Ctrl+V into the
// device field as the cell reads, and Enter there shows that device.
TEST_F(CommentToolsGuiTest, ACommentCellCopiedInTheGridPastesIntoTheDeviceFieldAsItReads)
{
    NewProject({"LD M10", "OUT Y0"});
    ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
    CResRemarkListView* view = ShowInCommentList("m10", 10);
    ASSERT_NE(view, nullptr);
    wxGrid* grid = view->Grid();

    // The comment "d5" typed into M10's cell.
    testsupport::ClickCell(*grid, 10, 1);
    ASSERT_TRUE(
        PumpUntil([grid] { return testsupport::KeyboardOn(*grid) && grid->GetGridCursorRow() == 10; }));
    for (const char c : std::string("d5"))
        keyboard_.Tap(c);
    keyboard_.TapKey(testsupport::XKeyboard::kReturn);
    ASSERT_TRUE(
        PumpUntil([grid] { return !grid->IsCellEditControlShown() && grid->GetCellValue(10, 1) == "d5"; }));

    // Ctrl+C on the cell, Ctrl+V over the whole of the field, Enter. The
    // cell is reached from another row: a click on the grid's current cell
    // opens its editor, and where Enter left the cursor is the grid's choice.
    testsupport::ClickCell(*grid, 12, 1);
    ASSERT_TRUE(PumpUntil([grid] { return grid->GetGridCursorRow() == 12; }));
    testsupport::ClickCell(*grid, 10, 1);
    ASSERT_TRUE(PumpUntil([grid] {
        return testsupport::KeyboardOn(*grid) && grid->GetGridCursorRow() == 10 &&
               !grid->IsCellEditControlShown();
    })) << "cursor at row "
        << grid->GetGridCursorRow() << ", editor shown " << grid->IsCellEditControlShown();
    const auto withControl = [this](char key) {
        keyboard_.Press(testsupport::XKeyboard::kControlL);
        keyboard_.Tap(key);
        keyboard_.Release(testsupport::XKeyboard::kControlL);
    };
    withControl('c');
    testsupport::WxTestApp::DispatchDisplayEvents();
    Pump(100ms);
    wxTextCtrl& field = *view->DeviceEdit();
    ClickOn(field);
    ASSERT_TRUE(PumpUntil([&field] { return testsupport::KeyboardOn(field); }));
    withControl('a');
    withControl('v');
    ASSERT_TRUE(PumpUntil([&field] { return field.GetValue().StartsWith("d5"); })) << field.GetValue();
    EXPECT_EQ(field.GetValue(), "d5");
    hook_->messages.clear();
    keyboard_.TapKey(testsupport::XKeyboard::kReturn);
    EXPECT_TRUE(PumpUntil([grid] { return grid->IsInSelection(5, 0); })) << "D5 is not shown";
    EXPECT_EQ(field.GetValue(), "D5");
    EXPECT_EQ(grid->GetCellValue(5, 0), "D5");
    EXPECT_TRUE(hook_->messages.empty()) << hook_->messages.front();
    Screenshot(*view, "CommentList-pasted-D5");
}

TEST_F(CommentToolsGuiTest, CommentsTypedAndClearedInTheListAreWhatTheSavedProjectKeeps)
{
    NewProject({"LD M10", "OUT Y0"});
    const std::string path = Dir() + "comments.ldx";
    Command(cmd::kCommentList);
    auto* view = guitest::FindViewWindow<CResRemarkListView>(*Frame());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Editor().ShowDevice("M10"));
    view->Grid()->SetCellValue(10, 1, platform::GbkToWx(Gbk("启动按钮")));
    view->Grid()->SetCellValue(11, 1, "stop");
    EXPECT_TRUE(UpdateOf(cmd::kSaveProject).GetEnabled());
    hook_->paths = {path};
    hook_->answers = {wxID_YES};
    Command(cmd::kSaveProject);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_FALSE(UpdateOf(cmd::kSaveProject).GetEnabled());

    // Clearing the shown element is a change the project must save.
    hook_->answers = {wxID_YES};
    Click(*view, CResRemarkListView::kClearShownId);
    EXPECT_TRUE(UpdateOf(cmd::kSaveProject).GetEnabled());
    view->Grid()->SetCellValue(12, 1, "kept");
    hook_->answers = {wxID_YES};
    Command(cmd::kSaveProject);
    EXPECT_FALSE(UpdateOf(cmd::kSaveProject).GetEnabled());

    Frame()->Commands().OpenProjectFile(path);
    Pump(100ms);
    model::CLadixDoc* reopened = Frame()->ActiveDoc();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetCommentTable().GetCommentCount(), 1u);
    EXPECT_EQ(reopened->GetCommentTable().GetComment("M", 12), "kept");
    Command(cmd::kCommentList);
    auto* again = guitest::FindViewWindow<CResRemarkListView>(*Frame());
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->Editor().ShowDevice("M10"));
    EXPECT_EQ(again->Grid()->GetCellValue(12, 1), "kept");
}

TEST_F(CommentToolsGuiTest, ACommentTableIsAddedAtTheStartTheUserChose)
{
    model::CLadixDoc& doc = NewProject({"LD M20", "OUT Y0"});
    bool seen = false;
    hook_->whileShown = [&seen](wxDialog* dialog) {
        auto* blocks = dynamic_cast<CCommentBlockDlg*>(dialog);
        ASSERT_NE(blocks, nullptr);
        seen = true;
        EXPECT_EQ(blocks->Grid()->GetNumberRows(), 11);
        EXPECT_EQ(blocks->Grid()->GetCellValue(0, 0), platform::GbkToWx(Gbk("模拟量通道")));
        EXPECT_FALSE(blocks->StartEdit()->IsEnabled());
        EXPECT_EQ(blocks->StartEdit()->GetValue(), "100");

        // The user's table, chosen in the grid.
        blocks->Grid()->SetGridCursor(1, 0);
        Pump(50ms);
        EXPECT_EQ(blocks->Chooser().Selected(), 1);
        EXPECT_TRUE(blocks->StartEdit()->IsEnabled());
        blocks->StartEdit()->SetValue("20");
        Screenshot(*blocks, "CommentBlocks.png");
        hook_->answers = {wxID_YES, wxID_OK};
        hook_->messages.clear();
        Click(*blocks, CCommentBlockDlg::kAddId);
        blocks->EndModal(wxID_CANCEL);
    };
    Command(cmd::kCommentBlocks);
    hook_->whileShown = nullptr;
    ASSERT_TRUE(seen);
    ASSERT_EQ(hook_->messages.size(), 2u);
    EXPECT_EQ(hook_->messages[1], Gbk("已成功添加。"));
    EXPECT_EQ(doc.GetCommentTable().GetComment("M", 20), Gbk("启动"));
    EXPECT_EQ(doc.GetCommentTable().GetComment("M", 21), "");
    EXPECT_EQ(doc.GetCommentTable().GetComment("M", 22), Gbk("停止"));
    EXPECT_TRUE(doc.GetCommandStates().IsModified());
}

TEST_F(CommentToolsGuiTest, TheUsageListOfM10MarksItsContactAndCoil)
{
    model::CLadixDoc& doc = NewProject({"LD M10", "OUT M10", "LD X0", "OUT Y0"});
    Command(cmd::kResUsedList);
    auto* held = dynamic_cast<tools::gui::WxModelessWindow*>(doc.GetResUsedListDlg());
    ASSERT_NE(held, nullptr);
    auto* dialog = dynamic_cast<CResUsedListDlg*>(held->Window());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(held->IsVisible());
    EXPECT_EQ(dialog->Grid()->GetNumberRows(), 20);

    dialog->DeviceEdit()->SetValue("m10");
    dialog->Execute();
    Pump(100ms);
    wxGrid* grid = dialog->Grid();
    EXPECT_EQ(dialog->DeviceEdit()->GetValue(), "M10");
    EXPECT_EQ(grid->GetNumberRows(), 3000);
    EXPECT_EQ(grid->GetCellValue(10, 0), "M10");
    EXPECT_EQ(grid->GetCellValue(10, 1), "EXIST");
    EXPECT_EQ(grid->GetCellValue(10, 2), "EXIST");
    EXPECT_EQ(grid->GetCellValue(10, 3), "2");
    EXPECT_TRUE(grid->IsInSelection(10, 0));
    EXPECT_TRUE(grid->IsVisible(10, 0));
    Screenshot(*dialog, "ResUsedList-M10.png");

    // Closing hides; asking again replaces the hidden dialog by a fresh one.
    Click(*dialog, wxID_CANCEL);
    EXPECT_FALSE(held->IsVisible());
    Command(cmd::kResUsedList);
    auto* again = dynamic_cast<tools::gui::WxModelessWindow*>(doc.GetResUsedListDlg());
    ASSERT_NE(again, nullptr);
    auto* fresh = dynamic_cast<CResUsedListDlg*>(again->Window());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->List().Count(), 0);
    fresh->Hide();
}

TEST_F(CommentToolsGuiTest, TheCheckOfAFaultyProgramListsItsErrorAndADoubleClickGoesThere)
{
    model::CLadixDoc& doc = NewProject({"LD X0", "OUT Y0", "LD X1", "OUT Y0"});
    Command(cmd::kProgramCheck);
    auto* held = dynamic_cast<tools::gui::WxModelessWindow*>(doc.GetProCheckDlg());
    ASSERT_NE(held, nullptr);
    auto* dialog = dynamic_cast<CProCheckDlg*>(held->Window());
    ASSERT_NE(dialog, nullptr);
    dialog->Execute();
    Pump(100ms);
    wxGrid* grid = dialog->Grid();
    EXPECT_EQ(grid->GetNumberRows(), 11);
    EXPECT_EQ(grid->GetCellValue(0, 1), "OUT");
    EXPECT_EQ(grid->GetCellValue(0, 2), platform::GbkToWx(Gbk("二重线圈错误")));
    EXPECT_EQ(grid->GetCellValue(1, 2), "");
    Screenshot(*dialog, "ProCheck-double-coil.png");

    const auto doubleClick = [grid](int row) {
        wxGridEvent event(grid->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, grid, row, 0);
        grid->GetEventHandler()->ProcessEvent(event);
        Pump(100ms);
    };
    // With the ladder in front, its cursor goes to the line: the ladder stays.
    Command(cmd::kLadderView);
    doubleClick(0);
    EXPECT_EQ(Frame()->GetActiveViewKind(), model::ViewKind::kLadder);
    EXPECT_EQ(guitest::FindViewWindow<CInsListView>(*Frame()), nullptr);
    // From the comment list, the instruction list comes to the front.
    Command(cmd::kCommentList);
    doubleClick(0);
    EXPECT_EQ(Frame()->GetActiveViewKind(), model::ViewKind::kInsList);
    dialog->Hide();
}

// The grids select a row for the user while the keyboard stays in the
// field beside them: the usage list after "执行", the comment list after
// "显示", the comment tables dialog's first table when it opens.
TEST_F(CommentToolsGuiTest, RowsSelectedForTheUserAreReadableWhileTheKeyboardIsInTheField)
{
    NewProject({"LD M10", "OUT M10"});
    ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";

    CResUsedListDlg* usage = OpenUsageList();
    ASSERT_NE(usage, nullptr);
    TypeInto(*usage->DeviceEdit(), "m10");
    ClickOn(*usage->FindWindow(wxID_OK));
    ASSERT_TRUE(PumpUntil([usage] { return usage->Grid()->IsInSelection(10, 0); }));
    EXPECT_EQ(wxWindow::FindFocus(), usage->DeviceEdit());
    EXPECT_GE(testsupport::ShowCell(*usage->Grid(), 10, 0).Contrast(), testsupport::kReadableContrast);
    Screenshot(*usage, "ResUsedList-selected-M10");
    usage->Hide();

    Command(cmd::kCommentList);
    auto* comments = guitest::FindViewWindow<CResRemarkListView>(*Frame());
    ASSERT_NE(comments, nullptr);
    TypeInto(*comments->DeviceEdit(), "m10");
    ClickOn(*comments->FindWindow(CResRemarkListView::kShowId));
    ASSERT_TRUE(PumpUntil([comments] { return comments->Grid()->IsInSelection(10, 0); }));
    EXPECT_NE(wxWindow::FindFocus(), comments->Grid()->GetGridWindow());
    EXPECT_GE(testsupport::ShowCell(*comments->Grid(), 10, 0).Contrast(), testsupport::kReadableContrast);
    Screenshot(*comments, "CommentList-selected-M10");

    double firstTable = 0;
    hook_->whileShown = [&firstTable](wxDialog* dialog) {
        auto* blocks = dynamic_cast<CCommentBlockDlg*>(dialog);
        ASSERT_NE(blocks, nullptr);
        PumpUntil([blocks] { return blocks->IsShownOnScreen(); });
        EXPECT_TRUE(blocks->Grid()->IsInSelection(0, 0));
        EXPECT_NE(wxWindow::FindFocus(), blocks->Grid()->GetGridWindow());
        firstTable = testsupport::ShowCell(*blocks->Grid(), 0, 0).Contrast();
        Screenshot(*blocks, "CommentBlocks-first-table");
        blocks->EndModal(wxID_CANCEL);
    };
    Command(cmd::kCommentBlocks);
    hook_->whileShown = nullptr;
    EXPECT_GE(firstTable, testsupport::kReadableContrast);
}

// The first column is 45 pixels wide: the longest device of a type of
// three-digit numbers fits whole in the list's own font.
TEST_F(CommentToolsGuiTest, TheUsageListShowsAThreeDigitSpecialRelayWhole)
{
    NewProject({"LD SM200", "OUT Y0"});
    ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
    CResUsedListDlg* usage = OpenUsageList();
    ASSERT_NE(usage, nullptr);
    TypeInto(*usage->DeviceEdit(), "sm200");
    keyboard_.TapKey(testsupport::XKeyboard::kReturn);
    wxGrid* grid = usage->Grid();
    ASSERT_TRUE(PumpUntil([grid] { return !grid->GetSelectedRows().empty(); }));
    const int row = grid->GetSelectedRows()[0];
    ASSERT_EQ(grid->GetCellValue(row, 0), "SM200");
    EXPECT_EQ(grid->GetCellValue(row, 3), "1");
    wxClientDC dc(grid->GetGridWindow());
    dc.SetFont(grid->GetCellFont(row, 0));
    // The renderer keeps a margin of a pixel or two at each side.
    EXPECT_LE(dc.GetTextExtent("SM200").x + 4, grid->GetColSize(0));
    EXPECT_LE(dc.GetTextExtent("SM200").y, grid->GetRowSize(row));
    Screenshot(*usage, "ResUsedList-SM200");
    usage->Hide();
}

// The cell as the display shows it, without the grid lines around it.
wxImage CellPicture(wxGrid& grid, int row, int col)
{
    testsupport::ShowCell(grid, row, col);
    const wxImage window = testsupport::WxTestApp::Grab(*grid.GetGridWindow());
    wxRect cell = grid.CellToRect(row, col);
    grid.CalcScrolledPosition(cell.x, cell.y, &cell.x, &cell.y);
    cell.Deflate(2); // not the grid lines
    return window.GetSubImage(cell);
}

// How many pixels of the cell's text show at least a quarter as dark as
// black over the cell's background: the ink of its strokes. Hairline strokes
// blend into the background and leave little.
int InkedPixels(wxGrid& grid, int row, int col)
{
    const wxImage shown = CellPicture(grid, row, col);
    const testsupport::ShownCell colours = testsupport::ColoursOf(shown);
    const int back = colours.background.Red() + colours.background.Green() + colours.background.Blue();
    int inked = 0;
    for (int y = 0; y < shown.GetHeight(); ++y) {
        for (int x = 0; x < shown.GetWidth(); ++x) {
            const int darker = back - shown.GetRed(x, y) - shown.GetGreen(x, y) - shown.GetBlue(x, y);
            inked += darker * 4 >= back ? 1 : 0;
        }
    }
    return inked;
}

// The devices of the usage list read without doubt: their letters and
// digits show in strokes of full weight, not in the hairlines in which "M3"
// reads like "M8".
TEST_F(CommentToolsGuiTest, TheUsageListsDevicesShowInStrokesOfFullWeight)
{
    NewProject({"LD M3", "OUT M8"});
    ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
    CResUsedListDlg* usage = OpenUsageList();
    ASSERT_NE(usage, nullptr);
    TypeInto(*usage->DeviceEdit(), "m10");
    ClickOn(*usage->FindWindow(wxID_OK));
    wxGrid* grid = usage->Grid();
    ASSERT_TRUE(PumpUntil([grid] { return grid->IsInSelection(10, 0); }));
    // A plain stroke of a 12-pixel letter or digit inks some twenty pixels.
    constexpr int kInkPerCharacter = 20;
    for (const int row : {3, 8}) {
        const wxString device = grid->GetCellValue(row, 0);
        SCOPED_TRACE(device.ToStdString());
        EXPECT_GE(InkedPixels(*grid, row, 0), kInkPerCharacter * static_cast<int>(device.length()));
    }
    Screenshot(*usage, "ResUsedList-M3-M8");
    usage->Hide();
}

// How many pixels of the upper half of the text show in the last few
// columns that hold any of it: the tall strokes of letters cut at the cell's
// edge show there, the dots of an ellipsis sit on the baseline below.
int InkAtTheTopOfTheTextsEnd(const wxImage& shown)
{
    const testsupport::ShownCell colours = testsupport::ColoursOf(shown);
    const int back = colours.background.Red() + colours.background.Green() + colours.background.Blue();
    const auto inked = [&shown, back](int x, int y) {
        const int sum = shown.GetRed(x, y) + shown.GetGreen(x, y) + shown.GetBlue(x, y);
        return std::abs(sum - back) * 4 >= 3 * 255;
    };
    int top = shown.GetHeight();
    int bottom = -1;
    int right = -1;
    for (int y = 0; y < shown.GetHeight(); ++y) {
        for (int x = 0; x < shown.GetWidth(); ++x) {
            if (inked(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                right = std::max(right, x);
            }
        }
    }
    if (right < 0)
        return 0;
    constexpr int kEndColumns = 6;
    int count = 0;
    for (int y = top; y < top + (bottom - top) / 2; ++y) {
        for (int x = std::max(right - kEndColumns + 1, 0); x <= right; ++x)
            count += inked(x, y) ? 1 : 0;
    }
    return count;
}

// A comment wider than its cell ends in an ellipsis, so the user sees that
// it goes on; the comment itself is kept whole.
TEST_F(CommentToolsGuiTest, ACommentWiderThanItsCellEndsInAnEllipsis)
{
    model::CLadixDoc& doc = NewProject({"LD M10", "OUT Y0"});
    ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
    CResRemarkListView* view = ShowInCommentList("m10", 10);
    ASSERT_NE(view, nullptr);
    wxGrid* grid = view->Grid();

    // Thirty capitals, the most the comment takes, typed into M10's cell.
    const std::string comment(30, 'M');
    testsupport::ClickCell(*grid, 10, 1);
    ASSERT_TRUE(
        PumpUntil([grid] { return testsupport::KeyboardOn(*grid) && grid->GetGridCursorRow() == 10; }));
    for (const char c : comment)
        keyboard_.Tap(c);
    keyboard_.TapKey(testsupport::XKeyboard::kReturn);
    ASSERT_TRUE(PumpUntil([grid] { return !grid->IsCellEditControlShown(); }));
    ASSERT_EQ(doc.GetCommentTable().GetComment("M", 10), comment);
    ASSERT_EQ(grid->GetCellValue(10, 1), comment);

    const wxImage shown = CellPicture(*grid, 10, 1);
    EXPECT_EQ(InkAtTheTopOfTheTextsEnd(shown), 0) << "the text is cut at the cell's edge, with no ellipsis";
    Screenshot(*view, "CommentList-long-comment");
}

} // namespace
} // namespace workbench::gui

// The functional-ladder flow and the project parameter dialog in a running
// Ladix: the tools menu opens the list read from the program folder's
// catalogue, its chosen row readable, the chosen block's sheet binds the
// sample plug-in, its parameter page shows the plug-in's panel and hands
// key-downs to it, and the add puts the generated ladder into the program;
// the sheet's buttons take a device still being typed in its grid, a
// refused entry is reported before its text is selected for typing over,
// and a click into the step after coming back to the ladder page keeps the
// keyboard there; the parameter dialog shows its three tabs and changes the
// capacity.
// Screenshots of each window go into the build folder's test-output/.

#include "model/LadixDoc.h"
#include "platform/ByteReader.h"
#include "platform/DynamicLibrary.h"
#include "platform/ProgramFolder.h"
#include "platform/wx/WxText.h"
#include "testsupport/ScopedCurrentFolder.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/GtkFileChooser.h"
#include "testsupport/wx/Poll.h"
#include "testsupport/wx/ShownCell.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/XKeyboard.h"
#include "tools/FuncLadderCatalogue.h"
#include "tools/LadderBlockFile.h"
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

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/eventfilter.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/listbook.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

const std::string kPluginFolder = std::string(LADIX_TEST_DOUBLES_DIR) + "/ladderblock/dll/LadderBlock/";

// Under a window manager, as a user's desktop runs the sheet: the keyboard
// goes to a message box while it is up and comes back to the sheet after.
class FuncLadderGuiTest : public guitest::ManagedLadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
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

    void TearDown() override
    {
        hook_->messagesShow = false;
        hook_->whileShown = {};
        hook_->answers.clear();
        hook_->paths.clear();
        CloseTheSheet();
    }

    // Closes the active project's sheet when its window is still there.
    static void CloseTheSheet()
    {
        if (model::CLadixDoc* doc = model::GetActiveLadixDoc()) {
            model::FuncLadderSheet* sheet = doc->GetFuncLadderSheet();
            if (sheet != nullptr && sheet->HasWindow())
                sheet->CloseSheet();
        }
        Pump(milliseconds(100));
    }

    // The list the menu opens, once the display shows it where it stays (a
    // click before then goes wherever the list is not yet); null when there
    // is none or it never showed.
    static tools::gui::CFuncLadderDlg* OpenList()
    {
        Command(cmd::kFuncLadder);
        auto* hold = dynamic_cast<tools::gui::WxModelessWindow*>(Doc().GetFuncLadderDlg());
        auto* list = hold != nullptr ? dynamic_cast<tools::gui::CFuncLadderDlg*>(hold->Window()) : nullptr;
        return list != nullptr && testsupport::WxTestApp::WaitUntilPlaced(*list) ? list : nullptr;
    }
    // The sample block's sheet, taken from the list the menu opens, on the
    // screen with the pointer on it; its file prompts take the script's
    // paths. Null when it did not open.
    static tools::gui::CFuncLadderSetDlg* OpenSheet()
    {
        tools::gui::CFuncLadderDlg* list = OpenList();
        if (list == nullptr)
            return nullptr;
        list->Grid()->SelectRow(0);
        if (!PumpUntil([list] { return list->Catalogue().Selected() == 0; }))
            return nullptr;
        Click(list, tools::gui::CFuncLadderDlg::kTakeId);
        auto* sheetHold = dynamic_cast<tools::gui::CFuncLadderSetDlg::Hold*>(Doc().GetFuncLadderSheet());
        tools::gui::CFuncLadderSetDlg* sheet = sheetHold != nullptr ? sheetHold->Sheet() : nullptr;
        if (sheet == nullptr || !testsupport::WxTestApp::WaitUntilPlaced(*sheet))
            return nullptr;
        sheet->SetPathPrompt([](bool) { return hook_->NextPath(); });
        testsupport::Activate(*sheet);
        testsupport::WxTestApp::DispatchDisplayEvents();
        Pump(milliseconds(100));
        return sheet;
    }
    static std::vector<std::string> ProgramTexts()
    {
        const model::CUserPro& program = Doc().GetProgram();
        const model::InsSys& sys = Doc().GetInsSys();
        std::vector<std::string> texts;
        for (std::uint16_t i = 0; i < program.GetLineCount(); ++i)
            texts.push_back(sys.BuildLineText(*program.GetLine(i)));
        return texts;
    }
    static wxGrid& DeviceGrid(tools::gui::CFuncLadderSetDlg& sheet)
    {
        return *dynamic_cast<wxGrid*>(
            sheet.LadderPage()->FindWindow(tools::gui::CFuncLadderSetADlg::kGridId));
    }
    static wxTextCtrl& StepEdit(tools::gui::CFuncLadderSetDlg& sheet)
    {
        return *dynamic_cast<wxTextCtrl*>(
            sheet.LadderPage()->FindWindow(tools::gui::CFuncLadderSetADlg::kInsertStepId));
    }
    static void ClickButton(tools::gui::CFuncLadderSetDlg& sheet, int id)
    {
        testsupport::Click(*sheet.FindWindow(id));
    }
    // A click on the page's entry in the sheet's page bar; true once the
    // page is forward.
    static bool ClickPage(tools::gui::CFuncLadderSetDlg& sheet, int page)
    {
        wxListView* bar = sheet.Book()->GetListView();
        wxRect item;
        bar->GetItemRect(page, item);
        testsupport::ClickAt(*bar, item.GetPosition() + wxPoint(item.width / 2, item.height / 2));
        return PumpUntil([&sheet, page] { return sheet.Book()->GetSelection() == page; });
    }
    // Whether the whole text of the edit is selected, so that a key types
    // over it.
    static bool AllSelected(wxTextCtrl& edit)
    {
        long from = 0;
        long to = 0;
        edit.GetSelection(&from, &to);
        return from == 0 && to == edit.GetLastPosition() && to > 0;
    }
    void Type(const std::string& text)
    {
        for (const char c : text)
            keyboard_.Tap(c);
    }
    // Ctrl+A: the edit with the keyboard selects its whole text.
    void SelectAllKeys()
    {
        keyboard_.Press(testsupport::XKeyboard::kControlL);
        keyboard_.Tap('a');
        keyboard_.Release(testsupport::XKeyboard::kControlL);
    }
    // Types the text over the start device of the grid's row as a user
    // does, a click on the cell and the keys, and leaves the cell's editor
    // open (no Enter); false when the editor did not come to hold the text.
    bool TypeIntoGrid(wxGrid& grid, int row, const std::string& text)
    {
        testsupport::ClickCell(grid, row, 1);
        // The window manager gives the sheet the keyboard a moment after the
        // click: keys typed before then go to the window that had it.
        if (!PumpUntil([&] {
                return grid.GetGridCursorRow() == row && grid.GetGridCursorCol() == 1 &&
                       testsupport::KeyboardOn(grid);
            }))
            return false;
        Type(text);
        return PumpUntil([&] {
            if (!grid.IsCellEditControlShown())
                return false;
            wxGridCellEditor* editor = grid.GetCellEditor(row, 1);
            auto* box = dynamic_cast<wxTextCtrl*>(editor->GetControl());
            const bool typed = box != nullptr && platform::WxToGbk(box->GetValue()) == text;
            editor->DecRef();
            return typed;
        });
    }
    testsupport::XKeyboard keyboard_;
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
    EXPECT_EQ(ProgramTexts(), (std::vector<std::string>{"LDP M1 ", "OUT T3 K100 ", "FEND ", "LD M0 ",
                                                        "MOV K100 D100 ", "END "}));
    EXPECT_EQ(Doc().GetCommentTable().GetComment("T", 3), "\xb6\xa8\xca\xb1\xc6\xf7");
    EXPECT_TRUE(Doc().GetCommandStates().IsModified());
    EXPECT_EQ(Frame()->GetActiveViewKind(), model::ViewKind::kLadder);
}

// The list opens with a block chosen and the keyboard on its button: the
// chosen row reads as clearly as the others.
TEST_F(FuncLadderGuiTest, TheListsChosenRowIsReadableWhileItsButtonHasTheKeyboard)
{
    tools::gui::CFuncLadderDlg* list = OpenList();
    ASSERT_NE(list, nullptr);
    wxGrid& grid = *list->Grid();
    const wxArrayInt rows = grid.GetSelectedRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(wxWindow::FindFocus(), grid.GetGridWindow());
    EXPECT_GE(testsupport::ShowCell(grid, rows[0], 0).Contrast(), testsupport::kReadableContrast);
    Screenshot(*list, "funcladder-list-chosen-row");
    list->Hide();
}

// "添加到工程设定" is the list's default button: a click on a block and
// Enter open that block's sheet; Enter on an empty row opens nothing and
// leaves the list as it was.
TEST_F(FuncLadderGuiTest, EnterAfterAClickOnABlockOpensItsSheet)
{
    ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
    const struct {
        int row;
        const char* sheet; // the title of the sheet that opens, null for none
        bool managerBusy;  // the window manager maps the list late, as on a busy machine
    } cases[] = {{0, "Sample timer", false}, {4, nullptr, false}, {0, "Sample timer", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + (c.managerBusy ? ", window manager busy" : ""));
        // Lets the manager go on at its set moment, whatever the test has done meanwhile.
        std::jthread resume;
        if (c.managerBusy) {
            ASSERT_TRUE(testsupport::WindowManager::Suite()->Pause());
            resume = std::jthread([] {
                std::this_thread::sleep_for(milliseconds(500));
                testsupport::WindowManager::Suite()->Resume();
            });
        }
        tools::gui::CFuncLadderDlg* list = OpenList();
        ASSERT_NE(list, nullptr);
        wxGrid& grid = *list->Grid();
        testsupport::ClickCell(grid, c.row, 0);
        ASSERT_TRUE(PumpUntil([&] { return testsupport::KeyboardOn(grid) && grid.IsInSelection(c.row, 0); }));
        keyboard_.TapKey(testsupport::XKeyboard::kReturn);
        if (c.sheet != nullptr) {
            const bool opened = PumpUntil([] {
                auto* sheet = dynamic_cast<tools::gui::CFuncLadderSetDlg::Hold*>(
                    model::GetActiveLadixDoc()->GetFuncLadderSheet());
                return sheet != nullptr && sheet->HasWindow() && sheet->Sheet()->IsShownOnScreen();
            });
            EXPECT_TRUE(opened) << "no sheet opened";
            auto* sheet = dynamic_cast<tools::gui::CFuncLadderSetDlg::Hold*>(Doc().GetFuncLadderSheet());
            if (opened) {
                EXPECT_EQ(platform::WxToGbk(sheet->Sheet()->GetTitle()), c.sheet);
                Screenshot(*sheet->Sheet(), "funcladder-sheet-opened-by-enter");
            }
            EXPECT_FALSE(list->IsShown());
            list->Hide();
            CloseTheSheet();
        } else {
            Pump(milliseconds(300));
            EXPECT_TRUE(list->IsShown());
            EXPECT_TRUE(grid.IsInSelection(c.row, 0)) << "the choice was lost";
            EXPECT_EQ(grid.GetGridCursorRow(), c.row);
            EXPECT_FALSE(list->TakeButton()->IsEnabled());
            EXPECT_TRUE(Doc().GetFuncLadderSheet() == nullptr || !Doc().GetFuncLadderSheet()->HasWindow());
            list->Hide();
        }
    }
}

// A start device typed over the grid's cell and left without Enter is what
// the buttons take: the add generates its line with it, the save stores it,
// and a faulty one is refused although the cell held a good one before.
TEST_F(FuncLadderGuiTest, TheButtonsTakeADeviceStillBeingTypedInTheGrid)
{
    ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
    using tools::gui::CFuncLadderSetDlg;
    const struct {
        int button;
        const char* typed;
        bool refused;
    } cases[] = {
        {CFuncLadderSetDlg::kAddId, "D300", false},
        {CFuncLadderSetDlg::kSaveId, "D300", false},
        {CFuncLadderSetDlg::kAddId, "Q5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button == CFuncLadderSetDlg::kAddId ? "add " : "save ") + c.typed);
        ASSERT_NE(NewProjectWithLines({}), nullptr);
        CFuncLadderSetDlg* sheet = OpenSheet();
        ASSERT_NE(sheet, nullptr);
        wxGrid& grid = DeviceGrid(*sheet);
        ASSERT_EQ(platform::WxToGbk(grid.GetCellValue(0, 1)), "D100");
        ASSERT_TRUE(TypeIntoGrid(grid, 0, c.typed));

        const std::string path = Dir() + "typed.DAT";
        fs::remove(path);
        hook_->messages.clear();
        hook_->answers = {wxID_YES};
        hook_->paths = {path};
        ClickButton(*sheet, c.button);
        if (c.refused) {
            ASSERT_TRUE(PumpUntil([] { return !hook_->messages.empty(); }));
            EXPECT_EQ(hook_->messages[0].rfind(tools::texts::kBadWordDevice, 0), 0u) << hook_->messages[0];
            EXPECT_EQ(hook_->messages.size(), 1u);
            EXPECT_TRUE(Doc().GetFuncLadderSheet()->HasWindow());
            EXPECT_EQ(ProgramTexts(), std::vector<std::string>{"END "});
        } else if (c.button == CFuncLadderSetDlg::kAddId) {
            ASSERT_TRUE(PumpUntil([] {
                return !model::GetActiveLadixDoc()->GetFuncLadderSheet()->HasWindow();
            })) << (hook_->messages.empty() ? "" : hook_->messages.back());
            EXPECT_EQ(hook_->messages.size(), 1u); // the confirmation
            const std::vector<std::string> texts = ProgramTexts();
            const auto move = std::find_if(texts.begin(), texts.end(), [](const std::string& text) {
                return text.rfind("MOV ", 0) == 0;
            });
            ASSERT_NE(move, texts.end());
            EXPECT_TRUE(move->ends_with(" D300 ")) << *move;
        } else {
            ASSERT_TRUE(PumpUntil([&] { return fs::exists(path); }))
                << (hook_->messages.empty() ? "" : hook_->messages.back());
            EXPECT_EQ(hook_->messages.size(), 0u);
            Pump(milliseconds(100));
            std::vector<std::uint8_t> bytes;
            ASSERT_TRUE(platform::ReadWholeFile(path, bytes));
            platform::ByteReader in(bytes);
            tools::LadderBlockFile file;
            ASSERT_EQ(file.Read(in, "Sample.dll"), tools::LadderBlockFile::ReadResult::kRead);
            EXPECT_EQ(file.record.word.start, "D300");
            EXPECT_EQ(platform::WxToGbk(grid.GetCellValue(0, 1)), "D300");
        }
        CloseTheSheet();
    }
}

// A refused device's row is selected for the user; once the keyboard moves
// on, into the step, the row still reads clearly.
TEST_F(FuncLadderGuiTest, ARefusedDevicesRowStaysReadableOnceTheKeyboardMovesOn)
{
    ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
    tools::gui::CFuncLadderSetDlg* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    wxGrid& grid = DeviceGrid(*sheet);
    ASSERT_TRUE(TypeIntoGrid(grid, 0, "Q5"));
    hook_->messages.clear();
    ClickButton(*sheet, tools::gui::CFuncLadderSetDlg::kAddId);
    ASSERT_TRUE(PumpUntil([] { return !hook_->messages.empty(); }));
    EXPECT_EQ(hook_->messages[0].rfind(tools::texts::kBadWordDevice, 0), 0u) << hook_->messages[0];
    ASSERT_TRUE(PumpUntil([&grid] { return grid.IsInSelection(0, 1); })) << "the refused row is not selected";

    wxTextCtrl& step = StepEdit(*sheet);
    testsupport::Click(step);
    ASSERT_TRUE(PumpUntil([&] { return testsupport::KeyboardOn(step); }));
    EXPECT_TRUE(grid.IsInSelection(0, 1));
    EXPECT_GE(testsupport::ShowCell(grid, 0, 1).Contrast(), testsupport::kReadableContrast);
    Screenshot(*sheet, "funcladder-refused-device-row");
}

// The lines a grid's window shows on the screen: those across its whole
// width (the rows' bottoms) and those down the cells' whole height (the
// columns' right edges), by their positions.
struct GridLines {
    std::vector<int> rows;
    std::vector<int> columns;
    wxSize size;
};

GridLines LinesOnScreen(wxGrid& grid)
{
    const wxImage shown = testsupport::WxTestApp::Grab(*grid.GetGridWindow());
    const wxColour line = grid.GetGridLineColour();
    const auto isLine = [&](int x, int y) {
        return shown.GetRed(x, y) == line.Red() && shown.GetGreen(x, y) == line.Green() &&
               shown.GetBlue(x, y) == line.Blue();
    };
    GridLines lines;
    lines.size = shown.GetSize();
    for (int y = 0; y < shown.GetHeight(); ++y) {
        int count = 0;
        for (int x = 0; x < shown.GetWidth(); ++x)
            count += isLine(x, y) ? 1 : 0;
        if (count * 10 >= shown.GetWidth() * 9)
            lines.rows.push_back(y);
    }
    const int cellsHeight = lines.rows.empty() ? shown.GetHeight() : lines.rows.back() + 1;
    for (int x = 0; x < shown.GetWidth(); ++x) {
        int count = 0;
        for (int y = 0; y < cellsHeight; ++y)
            count += isLine(x, y) ? 1 : 0;
        if (count * 10 >= cellsHeight * 9)
            lines.columns.push_back(x);
    }
    return lines;
}

// The three device rows share the grid's height, the last one ending at its
// bottom edge, and the last column reaches its right edge: as the sheet
// opens, and after the user made it larger.
TEST_F(FuncLadderGuiTest, TheDeviceGridsRowsAndLastColumnFillTheGrid)
{
    tools::gui::CFuncLadderSetDlg* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    wxGrid& grid = DeviceGrid(*sheet);
    const auto expectFilled = [&grid](const char* when) {
        SCOPED_TRACE(when);
        const GridLines lines = LinesOnScreen(grid);
        // Each row's line stands where a third of the height ends: the last
        // one is the grid's last line of pixels, nothing empty below it.
        const int height = lines.size.GetHeight();
        EXPECT_EQ(lines.rows.size(), 3u);
        for (std::size_t row = 0; row < lines.rows.size(); ++row)
            EXPECT_NEAR(lines.rows[row], static_cast<int>(row + 1) * height / 3 - 1, 1) << "row " << row;
        // The last column's line is the grid's last column of pixels.
        EXPECT_EQ(lines.columns.size(), 3u);
        EXPECT_EQ(lines.columns.empty() ? -1 : lines.columns.back(), lines.size.GetWidth() - 1);
    };
    expectFilled("opened");
    Screenshot(*sheet, "funcladder-device-grid");

    const wxSize before = grid.GetGridWindow()->GetClientSize();
    sheet->SetSize(sheet->GetSize() + wxSize(200, 160));
    ASSERT_TRUE(PumpUntil([&] {
        return grid.GetGridWindow()->GetClientSize().GetHeight() > before.GetHeight();
    })) << "the grid did not grow with the sheet";
    Pump(milliseconds(100));
    expectFilled("grown");
    Screenshot(*sheet, "funcladder-device-grid-grown");
}

// A step refused by the check: its message comes first; once it is closed
// the keyboard is on the step with its text selected, so the next key types
// over it. Also when the parameter page was forward at the check.
TEST_F(FuncLadderGuiTest, ARefusedStepIsReportedAndThenSelectedForTypingOver)
{
    ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
    for (const bool fromFunctionPage : {false, true}) {
        SCOPED_TRACE(fromFunctionPage ? "checked from the parameter page" : "checked on the ladder page");
        tools::gui::CFuncLadderSetDlg* sheet = OpenSheet();
        ASSERT_NE(sheet, nullptr);
        wxTextCtrl& step = StepEdit(*sheet);
        testsupport::Click(step);
        ASSERT_TRUE(PumpUntil([&] { return testsupport::KeyboardOn(step); }));
        SelectAllKeys();
        Type("1 2");
        ASSERT_TRUE(PumpUntil([&] { return step.GetValue() == "1 2"; })) << step.GetValue();
        if (fromFunctionPage) {
            ASSERT_TRUE(ClickPage(*sheet, 1));
        }

        hook_->messages.clear();
        bool keyboardOnStepUnderTheBox = false;
        auto answer = std::make_unique<guitest::EnterOnTheShownBox>(*hook_, keyboard_);
        testsupport::Poll watch([&] {
            if (hook_->shownBox != nullptr && testsupport::KeyboardOn(step))
                keyboardOnStepUnderTheBox = true;
            return answer->Done();
        });
        ClickButton(*sheet, tools::gui::CFuncLadderSetDlg::kAddId);
        ASSERT_TRUE(PumpUntil([&] { return answer->Done(); }));
        EXPECT_FALSE(answer->Forced()) << "Enter did not reach the message box";
        answer.reset();
        EXPECT_FALSE(keyboardOnStepUnderTheBox);
        EXPECT_EQ(hook_->messages, std::vector<std::string>{tools::texts::kBadInsertStep});
        EXPECT_EQ(sheet->Book()->GetSelection(), 0);

        EXPECT_TRUE(PumpUntil([&] { return testsupport::KeyboardOn(step) && AllSelected(step); }))
            << "keyboard on the step: " << testsupport::KeyboardOn(step);
        if (!fromFunctionPage)
            Screenshot(*sheet, "funcladder-refused-step-selected");
        keyboard_.Tap('7');
        PumpUntil([&] { return step.GetValue() != "1 2"; });
        testsupport::WxTestApp::DispatchDisplayEvents();
        EXPECT_EQ(step.GetValue(), "7");
        CloseTheSheet();
    }
}

// Back on the ladder page from the parameter page, the first click into the
// step takes the keyboard there and the keys typed go into it.
TEST_F(FuncLadderGuiTest, AClickIntoTheStepAfterComingBackToThePageKeepsTheKeyboard)
{
    ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
    tools::gui::CFuncLadderSetDlg* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(ClickPage(*sheet, 1));
    ASSERT_TRUE(ClickPage(*sheet, 0));
    Pump(milliseconds(200));
    wxTextCtrl& step = StepEdit(*sheet);
    testsupport::Click(step);
    EXPECT_TRUE(PumpUntil([&] { return testsupport::KeyboardOn(step); }));
    testsupport::WxTestApp::DispatchDisplayEvents();
    Pump(milliseconds(100));
    EXPECT_TRUE(testsupport::KeyboardOn(step)) << "the keyboard went on from the step";
    SelectAllKeys();
    Type("25");
    EXPECT_TRUE(PumpUntil([&] { return step.GetValue() == "25"; })) << step.GetValue();
}

// The sheet's file dialogs, the toolkit's own, list settings files whatever
// the case of their extension.
TEST_F(FuncLadderGuiTest, TheFileDialogsListSettingsFilesWhateverTheCaseOfTheirExtension)
{
    const std::string folder = Dir() + "settings/";
    fs::create_directories(folder);
    for (const char* name : {"A.DAT", "b.dat", "c.Dat", "d.txt", "e.dat.bak"})
        std::ofstream(folder + name) << "x";
    // The dialogs open in the current folder.
    struct Back {
        fs::path folder;
        ~Back() { fs::current_path(folder); }
    } const back{fs::current_path()};
    fs::current_path(folder);
    for (const int button :
         {tools::gui::CFuncLadderSetDlg::kLoadId, tools::gui::CFuncLadderSetDlg::kSaveId}) {
        SCOPED_TRACE(button == tools::gui::CFuncLadderSetDlg::kLoadId ? "load" : "save");
        tools::gui::CFuncLadderSetDlg* sheet = OpenSheet();
        ASSERT_NE(sheet, nullptr);
        sheet->SetPathPrompt({});
        std::vector<std::string> listed;
        bool ended = false;
        hook_->whileShown = [&](wxDialog* dialog) {
            testsupport::GtkFileChooser::WhenRunning(*dialog, [&, dialog] {
                // The folder is read in the background: the list fills in steps.
                PumpUntil([&] { return testsupport::GtkFileChooser::Listed(*dialog).size() >= 3; },
                          milliseconds(5000));
                Pump(milliseconds(300));
                listed = testsupport::GtkFileChooser::Listed(*dialog);
                dialog->EndModal(wxID_CANCEL);
                ended = true;
            });
        };
        ClickButton(*sheet, button);
        EXPECT_TRUE(PumpUntil([&] { return ended; }));
        hook_->whileShown = {};
        EXPECT_EQ(listed, (std::vector<std::string>{"A.DAT", "b.dat", "c.Dat"}));
        CloseTheSheet();
    }
}

// The window of each key the program takes, as the key goes down.
class KeysTaken : public wxEventFilter {
public:
    KeysTaken() { wxEvtHandler::AddFilter(this); }
    ~KeysTaken() override { wxEvtHandler::RemoveFilter(this); }
    KeysTaken(const KeysTaken&) = delete;
    KeysTaken& operator=(const KeysTaken&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_KEY_DOWN) {
            if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()))
                windows.push_back(wxGetTopLevelParent(window));
        }
        return Event_Skip;
    }

    std::vector<wxWindow*> windows;
};

// The sheet's file dialogs belong to it: once one is left with Escape, the
// keyboard is back on the sheet, and a letter typed goes to it, not to the
// main window (whose ladder view would open its input dialog).
TEST_F(FuncLadderGuiTest, AfterItsFileDialogTheKeyboardIsBackOnTheSheet)
{
    ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
    using tools::gui::CFuncLadderSetDlg;
    for (const int button : {CFuncLadderSetDlg::kLoadId, CFuncLadderSetDlg::kSaveId}) {
        SCOPED_TRACE(button == CFuncLadderSetDlg::kLoadId ? "load" : "save");
        CFuncLadderSetDlg* sheet = OpenSheet();
        ASSERT_NE(sheet, nullptr);
        sheet->SetPathPrompt({});
        bool left = false;
        hook_->whileShown = [&](wxDialog* dialog) {
            testsupport::GtkFileChooser::WhenRunning(*dialog, [&, dialog] {
                ASSERT_TRUE(PumpUntil([dialog] { return dialog->IsShownOnScreen(); }));
                left = testsupport::GtkFileChooser::Leave(*dialog, keyboard_);
            });
        };
        hook_->messages.clear();
        ClickButton(*sheet, button);
        EXPECT_TRUE(PumpUntil([&] { return left; })) << "no file dialog, or Escape did not reach it";
        hook_->whileShown = {};
        // The window manager hands the keyboard on once the dialog is gone.
        PumpUntil([&] { return sheet->IsActive() || Frame()->IsActive(); });
        Pump(milliseconds(200));
        testsupport::WxTestApp::DispatchDisplayEvents();
        KeysTaken keys;
        keyboard_.Tap('L');
        PumpUntil([&] { return !keys.windows.empty(); });
        Pump(milliseconds(200));
        ASSERT_FALSE(keys.windows.empty()) << "the key reached no window";
        if (button == CFuncLadderSetDlg::kLoadId)
            Screenshot(*sheet, "funcladder-sheet-after-its-load-dialog");
        EXPECT_EQ(keys.windows.front(), sheet)
            << "the key went to \"" << keys.windows.front()->GetLabel().utf8_string() << "\"";
        EXPECT_TRUE(hook_->messages.empty());
        CloseTheSheet();
    }
}

// The settings dialogs start by the settings file the sheet saved or
// loaded, else in the folder chosen last in them, else in the current
// folder.
TEST_F(FuncLadderGuiTest, TheFileDialogsStartByTheSettingsFileElseTheLastChosenFolderElseTheCurrentFolder)
{
    ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
    testsupport::TempFolder current;
    testsupport::TempFolder elsewhere;
    ASSERT_TRUE(fs::create_directory(elsewhere.File("a")));
    testsupport::ScopedCurrentFolder inCurrent(current.Path());
    // The folder the dialog of the button shows; then `typed` (a path to
    // save under) and Enter, or Escape.
    const auto startsIn = [&](tools::gui::CFuncLadderSetDlg& sheet, int button,
                              const std::string& typed = {}) {
        std::string folder;
        bool done = false;
        hook_->whileShown = [&](wxDialog* dialog) {
            testsupport::GtkFileChooser::WhenRunning(*dialog, [&, dialog] {
                done = true;
                ASSERT_TRUE(PumpUntil([dialog] { return dialog->IsShownOnScreen(); }));
                folder = testsupport::GtkFileChooser::ShownFolder(*dialog);
                ASSERT_TRUE(typed.empty() ? testsupport::GtkFileChooser::Leave(*dialog, keyboard_)
                                          : testsupport::GtkFileChooser::Accept(*dialog, keyboard_, typed));
            });
        };
        ClickButton(sheet, button);
        EXPECT_TRUE(PumpUntil([&] { return done; })) << "no file dialog";
        Pump(milliseconds(200));
        hook_->whileShown = {};
        return folder;
    };
    using tools::gui::CFuncLadderSetDlg;
    CFuncLadderSetDlg* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->SetPathPrompt({});
    EXPECT_EQ(startsIn(*sheet, CFuncLadderSetDlg::kLoadId), current.Path()) << "nothing chosen yet";
    EXPECT_EQ(startsIn(*sheet, CFuncLadderSetDlg::kSaveId, elsewhere.File("a/timer")), current.Path());
    ASSERT_TRUE(fs::exists(elsewhere.File("a/timer.DAT")));
    EXPECT_EQ(startsIn(*sheet, CFuncLadderSetDlg::kLoadId), elsewhere.File("a"))
        << "the sheet's settings file";
    CloseTheSheet();
    sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->SetPathPrompt({});
    EXPECT_EQ(startsIn(*sheet, CFuncLadderSetDlg::kSaveId), elsewhere.File("a"))
        << "a new sheet: the folder chosen last";
}

// A name typed with its extension as the save dialog opens replaces the
// "*.DAT" the dialog starts with: the settings file is written under that
// name once.
TEST_F(FuncLadderGuiTest, ASettingsFileNameTypedWithItsExtensionIsSavedWithItOnce)
{
    ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
    testsupport::TempFolder current;
    testsupport::ScopedCurrentFolder inCurrent(current.Path());
    tools::gui::CFuncLadderSetDlg* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->SetPathPrompt({});
    std::string inBox;
    bool done = false;
    hook_->whileShown = [&](wxDialog* dialog) {
        testsupport::GtkFileChooser::WhenRunning(*dialog, [&, dialog] {
            done = true;
            ASSERT_TRUE(PumpUntil([dialog] { return dialog->IsShownOnScreen(); }));
            ASSERT_TRUE(testsupport::GtkFileChooser::TypeAsItOpens(*dialog, keyboard_, "t5.DAT"))
                << testsupport::GtkFileChooser::TypedName(*dialog);
            inBox = testsupport::GtkFileChooser::TypedName(*dialog);
            keyboard_.TapKey(testsupport::XKeyboard::kReturn);
        });
    };
    ClickButton(*sheet, tools::gui::CFuncLadderSetDlg::kSaveId);
    EXPECT_TRUE(PumpUntil([&] { return done && !fs::is_empty(current.Path()); })) << "nothing was saved";
    Pump(milliseconds(200));
    hook_->whileShown = {};
    EXPECT_EQ(inBox, "t5.DAT");
    EXPECT_TRUE(fs::exists(current.File("t5.DAT")));
    EXPECT_FALSE(fs::exists(current.File("t5.DAT.DAT")));
    CloseTheSheet();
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

// The parameter dialog opens with the keyboard on its tabs, outside the
// pages: there Enter presses 确定 and ends the dialog, as it does anywhere
// but inside a page.
TEST_F(FuncLadderGuiTest, EnterOnTheParameterDialogsTabsPressesOk)
{
    bool shown = false;
    bool ended = false;
    int returned = 0;
    hook_->whileShown = [&](wxDialog* dialog) {
        auto* para = dynamic_cast<tools::gui::CProParaDlg*>(dialog);
        if (para == nullptr) {
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        shown = true;
        testsupport::Activate(*para);
        if (!PumpUntil([para] { return testsupport::KeyboardOn(*para->Tabs()); })) {
            ADD_FAILURE() << "the dialog does not open with the keyboard on its tabs";
            para->EndModal(wxID_CANCEL);
            return;
        }
        ended = testsupport::EnterEnds(*para);
        returned = para->GetReturnCode();
    };
    Command(cmd::kProjectParameters);
    hook_->whileShown = nullptr;
    ASSERT_TRUE(shown);
    EXPECT_TRUE(ended) << "Enter on the tabs did not end the dialog";
    EXPECT_EQ(returned, wxID_OK);
}

} // namespace
} // namespace workbench::gui

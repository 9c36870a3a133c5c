// The ladder view in a running Ladix: a coverage project (every instruction
// of the database, parallel branches, a rung wider than the window, labels,
// comments of every kind, a block in error) is saved, opened again and shown
// in the ladder view at several zoom steps, scrolled to its end and shrunk by
// another edit while a repaint is pending. The real event loop runs the
// view's paint timer; screenshots of the view are saved as PNG files.

#include "model/LadixDoc.h"
#include "model/tests/EveryInstruction.h"
#include "platform/wx/WxText.h"
#include "testsupport/wx/XMouseButtons.h"
#include "workbench/CommandTable.h"
#include "workbench/WorkbenchTexts.h"
#include "workbench/gui/ChildFrame.h"
#include "workbench/gui/FileView.h"
#include "workbench/gui/InsListInsInputDlg.h"
#include "workbench/gui/InsListView.h"
#include "workbench/gui/LadderInsInputDlg.h"
#include "workbench/gui/LadixApp.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"
#include "workbench/tests/RecordingLadderCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <set>
#include <thread>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;

// Every modal dialog is answered with OK (the new-project dialog keeps its
// preselection; the confirmation boxes say yes).
class LadixViewGuiTest : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        StartLadix({});
        hook_->onOther = [](wxDialog&) { return int(wxID_OK); };
        Frame()->SetSize(1270, 900); // the fourteen columns fit at 100 % on the test screen
        Pump(std::chrono::milliseconds(200));
    }
    static void TearDownTestSuite() { EndLadix(); }

    static CLadixView* View() { return guitest::FindViewWindow<CLadixView>(*Frame()); }

    // The lines of the coverage project, parsed over the project's database.
    static void FillCoverageProgram(model::CLadixDoc& doc)
    {
        const model::InsSys& sys = doc.GetInsSys();
        std::vector<std::string> texts = {"LD X0",  "OR X1",   "ANI X2",  "OUT Y0", // a parallel branch
                                          "LDI X3", "ANDP X4", "ANDF X5", "OUT M0"};
        texts.push_back("LD X6"); // a rung wider than the twelve columns
        for (int i = 7; i < 24; ++i)
            texts.push_back("AND X" + std::to_string(i));
        texts.push_back("OUT Y1");
        // The program's own END closes it.
        for (const std::string& text : model::EveryInstruction(sys))
            if (text.rfind("END", 0) != 0)
                texts.push_back(text);
        for (int i = 0; i < 1500; ++i) { // enough rows to scroll through
            texts.push_back("LD X" + std::to_string(i % 8));
            texts.push_back("OUT Y" + std::to_string(i % 8));
        }
        std::vector<std::unique_ptr<model::InsLine>> lines;
        for (const std::string& text : texts) {
            auto line = std::make_unique<model::InsLine>();
            const std::uint8_t result = sys.ParseInsLine(text, *line, true);
            if (result == 0 || result == 4)
                lines.push_back(std::move(line));
        }
        ASSERT_GT(lines.size(), 3000u);
        ASSERT_TRUE(doc.GetProgram().InsertLines(0, std::move(lines), true));
        doc.GetProgram().GetLine(0)->SetBlockComment("\xd6\xf7\xb1\xc3 main pump");             // 主泵
        doc.GetProgram().GetLine(3)->SetOutputComment("\xb1\xc3\xd4\xcb\xd0\xd0 pump running"); // 泵运行
        // The device of the first contact gets a comment, the second one a
        // machine name.
        std::vector<model::CCommentTable::Device> devices;
        std::vector<std::uint8_t> offsets;
        doc.GetCommentTable().GetLineDevices(*doc.GetProgram().GetLine(0), devices, offsets);
        doc.GetCommentTable().GetLineDevices(*doc.GetProgram().GetLine(1), devices, offsets);
        ASSERT_EQ(devices.size(), 2u);
        doc.GetCommentTable().SetComment(devices[0], "\xc6\xf4\xb6\xaf\xb0\xb4\xc5\xa5 start"); // 启动按钮
        doc.GetCommentTable().SetMachineName(devices[1].elemName, devices[1].number, "STOP");
    }

    static void Screenshot(const std::string& name)
    {
        CLadixView* view = View();
        ASSERT_NE(view, nullptr);
        EXPECT_GT(fs::file_size(LadixGuiTest::Screenshot(*view, name)), 2000u);
    }
};

// The scroll bar and the wheel as a user turns them, on a 16000-step
// project: the thumb dragged to the middle brings the middle rows into the
// window; the picture no longer stays on step 0.
TEST_F(LadixViewGuiTest, TheThumbAndTheWheelMoveTheRowsShown)
{
    Command(cmd::kNewProject);
    model::CLadixDoc* doc = Frame()->ActiveDoc();
    ASSERT_NE(doc, nullptr);
    model::CUserPro& program = doc->GetProgram();
    ASSERT_TRUE(program.SetCapacity(16000));
    // 3998 one-row blocks of two lines (four steps) and a timer block of
    // seven: with END, 16000 steps.
    std::vector<std::string> texts;
    for (int i = 0; i < 3998; ++i) {
        texts.push_back("LD X" + std::to_string(i % 8));
        texts.push_back("OUT Y" + std::to_string(i % 8));
    }
    texts.insert(texts.end(), {"LD X0", "OUT T0 K10"});
    std::vector<std::unique_ptr<model::InsLine>> lines;
    for (const std::string& text : texts) {
        auto line = std::make_unique<model::InsLine>();
        ASSERT_EQ(doc->GetInsSys().ParseInsLine(text, *line, true), model::inssys::LineResult::kParsed);
        lines.push_back(std::move(line));
    }
    ASSERT_TRUE(program.InsertLines(0, std::move(lines), true));
    ASSERT_EQ(program.GetUsedSteps(), 16000);
    const std::string path = Dir() + "steps16000.ldx";
    Frame()->SetPathPrompt([path](bool, const std::string&) -> std::optional<std::string> { return path; });
    Command(cmd::kSaveProject);
    ASSERT_TRUE(fs::exists(path));
    Frame()->Commands().OpenProjectFile(path);
    doc = Frame()->ActiveDoc();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetProgram().GetUsedSteps(), 16000);
    CLadixView* view = View();
    ASSERT_NE(view, nullptr);
    const LadderViewState& state = view->Editor().State();
    // The view's first tick lays it out.
    ASSERT_TRUE(PumpUntil([&state] { return state.laidOut; }));
    ASSERT_EQ(state.topRow, 0);

    // The step numbers the view paints now, read through a recording canvas.
    const auto paintedSteps = [&] {
        RecordingLadderCanvas canvas;
        EXPECT_TRUE(
            view->Editor().Paint(canvas, view->BackBuffer().GetWidth(), view->BackBuffer().GetHeight()));
        std::set<int> steps;
        for (const auto& call : canvas.Find(RecordingLadderCanvas::Op::kText, [](const auto& c) {
                 return c.align == LadderCanvas::Align::kRightCentred && !c.text.empty() &&
                        c.text.find_first_not_of("0123456789") == std::string::npos;
             }))
            steps.insert(std::stoi(call.text));
        return steps;
    };
    ASSERT_TRUE(paintedSteps().count(0));

    // The thumb dragged to the middle and let go, as GTK reports it.
    const int middle = (view->GetScrollRange(wxVERTICAL) - view->GetScrollThumb(wxVERTICAL)) / 2;
    for (const wxEventType type : {wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
        wxScrollWinEvent drag(type, middle, wxVERTICAL);
        drag.SetEventObject(view);
        view->GetEventHandler()->QueueEvent(drag.Clone());
    }
    Pump(std::chrono::milliseconds(300));
    const int rows = state.totalRows;
    EXPECT_NEAR(state.topRow, rows / 2, 1);
    EXPECT_EQ(view->GetScrollPos(wxVERTICAL), state.VerticalScrollPos(doc->GetLadderModel()));
    const std::set<int> steps = paintedSteps();
    ASSERT_FALSE(steps.empty());
    // One-row blocks of two lines: the top row's block starts the page.
    const int topStep = doc->GetProgram().GetLineStep(static_cast<std::uint16_t>(2 * state.topRow));
    EXPECT_EQ(*steps.begin(), topStep);
    EXPECT_NEAR(topStep, 8000, 8);
    EXPECT_LE(*steps.rbegin(), doc->GetProgram().GetLineStep(static_cast<std::uint16_t>(
                                   2 * std::min(state.topRow + state.visibleLines, rows - 1))));
    Screenshot("Ladix-ladder-thumb-middle.png");

    // A wheel notch towards the user: one row further down.
    const int top = state.topRow;
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    view->GetEventHandler()->QueueEvent(wheel.Clone());
    Pump(std::chrono::milliseconds(200));
    EXPECT_EQ(state.topRow, top + 1);
    EXPECT_EQ(*paintedSteps().begin(),
              doc->GetProgram().GetLineStep(static_cast<std::uint16_t>(2 * (top + 1))));

    // A click in the trough below the thumb: a page further down, by the
    // rows up to the last visible line, the cursor along.
    const std::uint16_t pageRows = doc->GetLadderModel().LineToRow(
        state.topRow, state.firstDisplayRow, state.firstDisplayBlock,
        static_cast<std::uint16_t>(state.visibleLines), static_cast<std::uint16_t>(state.geometry.rowLines));
    const int cursor = state.cursorRow;
    wxScrollWinEvent page(wxEVT_SCROLLWIN_PAGEDOWN, 0, wxVERTICAL);
    view->GetEventHandler()->QueueEvent(page.Clone());
    Pump(std::chrono::milliseconds(200));
    EXPECT_EQ(state.topRow, top + 1 + pageRows);
    EXPECT_EQ(state.cursorRow, cursor + pageRows);
    EXPECT_EQ(view->GetScrollPos(wxVERTICAL), state.VerticalScrollPos(doc->GetLadderModel()));
}

TEST_F(LadixViewGuiTest, ACoverageProjectIsShownScrolledAndZoomed)
{
    // Made, saved and opened again as a user would.
    Command(cmd::kNewProject);
    model::CLadixDoc* doc = Frame()->ActiveDoc();
    ASSERT_NE(doc, nullptr);
    FillCoverageProgram(*doc);
    const std::string path = Dir() + "coverage.ldx";
    Frame()->SetPathPrompt([path](bool, const std::string&) -> std::optional<std::string> { return path; });
    const std::uint16_t savedLines = doc->GetProgram().GetLineCount();
    ASSERT_LE(doc->GetProgram().GetUsedSteps(), doc->GetProgram().GetCapacity());
    Command(cmd::kSaveProject);
    ASSERT_TRUE(fs::exists(path));
    Frame()->Commands().OpenProjectFile(path);
    Pump(std::chrono::milliseconds(100));
    doc = Frame()->ActiveDoc();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetProjectPath(), path);
    ASSERT_EQ(doc->GetProgram().GetLineCount(), savedLines);

    // The project frame of the ladder kind hosts the view; the first tick
    // lays it out and paints.
    CLadixView* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(doc->CachedLadderView() == nullptr || doc->CachedLadderView() == &view->Editor(), true);
    for (int cmdId : {cmd::kShowDeviceComments, cmd::kShowOutputComments, cmd::kShowBlockComments})
        if (doc->GetCommentTable().GetDisplayFlag(cmdId == cmd::kShowDeviceComments   ? 2
                                                  : cmdId == cmd::kShowOutputComments ? 3
                                                                                      : 4) == 0)
            Command(cmdId);
    const LadderViewState& state = view->Editor().State();
    // A tick lays the view out with the comment rows shown.
    ASSERT_TRUE(PumpUntil([&] {
        return state.laidOut && state.geometry.rowLines == doc->GetLadderModel().GetRowLines() &&
               state.totalRows == doc->GetLadderModel().GetTotalRows();
    }));
    EXPECT_EQ(state.geometry.lineHeight, 22);
    EXPECT_EQ(state.geometry.rowLines, doc->GetLadderModel().GetRowLines());
    EXPECT_EQ(state.totalRows, doc->GetLadderModel().GetTotalRows());
    EXPECT_GT(state.totalRows, 1500);
    EXPECT_TRUE(view->BackBuffer().IsOk());
    EXPECT_EQ(state.clientWidth, view->GetClientSize().x);
    Screenshot("Ladix-ladder-100.png");

    // Zoom steps as the zoom dialog leaves them in the settings; the frame's
    // command then relays the views out.
    struct Step {
        std::uint8_t sel;
        std::uint8_t user;
        int lineHeight;
        const char* file;
    };
    for (const Step& step :
         {Step{4, 100, 11, "Ladix-ladder-50.png"}, Step{5, 130, 28, "Ladix-ladder-130.png"},
          Step{0, 100, 33, "Ladix-ladder-150.png"}, Step{2, 100, 22, nullptr}}) {
        SCOPED_TRACE(step.lineHeight);
        app_->Settings().SetScaleSel(step.sel);
        app_->Settings().SetScaleUser(step.user);
        doc->RefreshLadderView(false);
        Pump(std::chrono::milliseconds(150));
        EXPECT_EQ(view->Editor().State().geometry.lineHeight, step.lineHeight);
        EXPECT_EQ(view->Editor().State().visibleLines, view->GetClientSize().y / step.lineHeight);
        if (step.file != nullptr)
            Screenshot(step.file);
    }

    // Scrolled to the end: the END row at the top of the window.
    LadderViewState& mutableState = view->Editor().State();
    mutableState.topRow = static_cast<std::uint16_t>(mutableState.totalRows - 1);
    mutableState.cursorRow = mutableState.topRow;
    view->Editor().RefreshDisplayBlocks();
    mutableState.SelectCell(doc->GetLadderModel(), mutableState.cursorRow, mutableState.cursorColumn);
    Pump(std::chrono::milliseconds(150));
    ASSERT_FALSE(view->Editor().State().displayBlocks.empty());
    EXPECT_EQ(view->Editor().State().displayBlocks.back().index, doc->GetLadderModel().GetBlockCount() - 1);
    EXPECT_EQ(view->GetScrollPos(wxVERTICAL),
              view->Editor().State().VerticalScrollPos(doc->GetLadderModel()));
    Screenshot("Ladix-ladder-end.png");

    // Half way up.
    mutableState.topRow = static_cast<std::uint16_t>(mutableState.totalRows / 2);
    view->Editor().RefreshDisplayBlocks();
    Pump(std::chrono::milliseconds(150));
    Screenshot("Ladix-ladder-middle.png");

    // Another edit shrinks the program while the view shows its end and a
    // repaint is pending: the next tick paints what is left.
    mutableState.topRow = static_cast<std::uint16_t>(mutableState.totalRows - 1);
    view->Editor().RefreshDisplayBlocks();
    const std::uint16_t lines = doc->GetProgram().GetLineCount();
    ASSERT_TRUE(doc->GetProgram().DeleteLines(0, static_cast<std::uint16_t>(lines - 40), true));
    doc->SetLadderRepaintPending();
    const auto painted = [&] {
        const LadderViewState& now = view->Editor().State();
        return now.topRow < now.totalRows && now.totalRows == doc->GetLadderModel().GetTotalRows() &&
               std::all_of(now.displayBlocks.begin(), now.displayBlocks.end(), [&](const auto& entry) {
                   return entry.index < doc->GetLadderModel().GetBlockCount();
               });
    };
    PumpUntil(painted); // the next tick
    EXPECT_LT(view->Editor().State().topRow, view->Editor().State().totalRows);
    EXPECT_EQ(view->Editor().State().totalRows, doc->GetLadderModel().GetTotalRows());
    for (const auto& entry : view->Editor().State().displayBlocks)
        EXPECT_LT(entry.index, doc->GetLadderModel().GetBlockCount());
    Screenshot("Ladix-ladder-shrunk.png");
}

// A view chosen while it is already in front, by its key, its toolbar
// button or its entry in the project tree, keeps the keyboard: the next
// letter opens its input dialog with it. Chosen from the other view it
// takes the keyboard as well.
enum class ChosenBy {
    kKey,
    kToolbarButton,
    kTreeEntry
};
struct ViewChoice {
    const char* name;
    std::uint8_t from; // the view in front, holding the keyboard
    std::uint8_t to;
    ChosenBy by;
};
void PrintTo(const ViewChoice& choice, std::ostream* out)
{
    *out << choice.name;
}

class ChoosingAView : public LadixViewGuiTest, public ::testing::WithParamInterface<ViewChoice> {
protected:
    void TearDown() override
    {
        hook_->whileShown = {};
        if (model::CLadixDoc* doc = Frame()->ActiveDoc())
            doc->GetCommandStates().SetModified(false);
    }
    static wxWindow* ViewOf(std::uint8_t kind)
    {
        if (kind == model::ViewKind::kLadder)
            return guitest::FindViewWindow<CLadixView>(*Frame());
        return guitest::FindViewWindow<CInsListView>(*Frame());
    }
    static void PointAt(const wxRect& screen)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(screen.x + screen.width / 2, screen.y + screen.height / 2);
        Pump(std::chrono::milliseconds(50));
    }
    // Keys as the keyboard sends them, with the pointer over the main window.
    static void Key(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        Pump(std::chrono::milliseconds(100));
    }
    static void Choose(const ViewChoice& choice)
    {
        const bool ladder = choice.to == model::ViewKind::kLadder;
        switch (choice.by) {
        case ChosenBy::kKey:
            Key(ladder ? WXK_F1 : WXK_F2, wxMOD_CONTROL);
            break;
        case ChosenBy::kToolbarButton: {
            wxAuiToolBar* bar = Frame()->Toolbar(0);
            const wxRect tool =
                bar->GetToolRect(CMainFrame::WxIdOf(ladder ? cmd::kLadderView : cmd::kInsListView));
            ASSERT_FALSE(tool.IsEmpty());
            PointAt(wxRect(bar->ClientToScreen(tool.GetPosition()), tool.GetSize()));
            wxUIActionSimulator().MouseClick();
            Pump(std::chrono::milliseconds(100));
            break;
        }
        case ChosenBy::kTreeEntry: {
            wxTreeCtrl* tree = Frame()->TreePane()->Tree();
            const std::string wanted = ladder ? texts::kTreeLadder : texts::kTreeInsList;
            wxTreeItemIdValue cookie;
            wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie);
            while (item.IsOk() && platform::WxToGbk(tree->GetItemText(item)) != wanted)
                item = tree->GetNextChild(tree->GetRootItem(), cookie);
            ASSERT_TRUE(item.IsOk());
            wxRect box;
            ASSERT_TRUE(tree->GetBoundingRect(item, box, true));
            PointAt(wxRect(tree->ClientToScreen(box.GetPosition()), box.GetSize()));
            testsupport::XMouseButtons().DoubleClick();
            Pump(std::chrono::milliseconds(100));
            break;
        }
        }
    }
};

TEST_P(ChoosingAView, TheViewChosenTakesTheKeysThatFollow)
{
    const ViewChoice& choice = GetParam();
    // The END line takes no typing in the list.
    ASSERT_NE(NewProjectWithLines({"LD X1", "OUT Y1"}), nullptr);
    Command(cmd::kInsListView);
    Command(choice.from == model::ViewKind::kLadder ? cmd::kLadderView : cmd::kInsListView);
    wxWindow* from = ViewOf(choice.from);
    ASSERT_NE(from, nullptr);
    from->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == from; }));
    Pump(std::chrono::milliseconds(100));

    Choose(choice);
    ASSERT_EQ(Frame()->GetActiveViewKind(), choice.to);
    wxWindow* to = ViewOf(choice.to);
    ASSERT_NE(to, nullptr);
    std::string opened;
    hook_->whileShown = [&](wxDialog* dialog) {
        if (auto* ladder = dynamic_cast<CLadderInsInputDlg*>(dialog))
            opened = "ladder " + platform::WxToGbk(ladder->Edit().GetValue());
        else if (auto* list = dynamic_cast<CInsListInsInputDlg*>(dialog))
            opened = "list " + platform::WxToGbk(list->Edit()->GetValue());
        dialog->EndModal(wxID_CANCEL);
    };
    PointAt(to->GetScreenRect());
    Key('L');
    PumpUntil([&] { return !opened.empty(); }, std::chrono::milliseconds(2000));
    hook_->whileShown = {};
    EXPECT_EQ(opened, choice.to == model::ViewKind::kLadder ? "ladder l" : "list l");
    EXPECT_EQ(Frame()->Frames()->GetPageCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    , ChoosingAView,
    ::testing::Values(ViewChoice{"ladder_again_by_its_key", model::ViewKind::kLadder,
                                 model::ViewKind::kLadder, ChosenBy::kKey},
                      ViewChoice{"ladder_again_by_its_button", model::ViewKind::kLadder,
                                 model::ViewKind::kLadder, ChosenBy::kToolbarButton},
                      ViewChoice{"ladder_again_in_the_tree", model::ViewKind::kLadder,
                                 model::ViewKind::kLadder, ChosenBy::kTreeEntry},
                      ViewChoice{"list_again_by_its_key", model::ViewKind::kInsList,
                                 model::ViewKind::kInsList, ChosenBy::kKey},
                      ViewChoice{"list_again_by_its_button", model::ViewKind::kInsList,
                                 model::ViewKind::kInsList, ChosenBy::kToolbarButton},
                      ViewChoice{"list_again_in_the_tree", model::ViewKind::kInsList,
                                 model::ViewKind::kInsList, ChosenBy::kTreeEntry},
                      ViewChoice{"ladder_from_the_list_by_its_key", model::ViewKind::kInsList,
                                 model::ViewKind::kLadder, ChosenBy::kKey},
                      ViewChoice{"list_from_the_ladder_by_its_key", model::ViewKind::kLadder,
                                 model::ViewKind::kInsList, ChosenBy::kKey}),
    [](const ::testing::TestParamInfo<ViewChoice>& choice) { return std::string(choice.param.name); });

} // namespace
} // namespace workbench::gui

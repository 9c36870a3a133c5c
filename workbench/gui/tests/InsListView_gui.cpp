// The instruction-list view as a user meets it: a project whose program
// covers contacts, outputs, timers, data moves, labels and every kind of
// comment is shown in the list, zoomed through the zoom dialog, scrolled to
// its end by the scroll bar and back by the keys. The paint plan is also
// drawn into a memory bitmap and its marks are looked for where the layout
// puts them. Switching to the ladder and back shows both views at the zoom
// chosen in either. Screenshots go to the test output folder.

#include "model/CommandStateTable.h"
#include "model/LadixDoc.h"
#include "model/tests/ParsedLines.h"
#include "platform/ProgramFolder.h"
#include "platform/wx/WxText.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/CommandTable.h"
#include "workbench/InsListTexts.h"
#include "workbench/ScaleChoice.h"
#include "workbench/gui/InsListView.h"
#include "workbench/gui/LadixApp.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/NewProDlg.h"
#include "workbench/gui/ShowScaleDlg.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"
#include "workbench/tests/InsListProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include <wx/aui/auibook.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;
using workbench::testing::InsListProgram;

// The shared start-up, with the zoom dialog answered through a script.
class InsListViewGuiTest : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        StartLadix({});
        wxInitAllImageHandlers();
        hook_->onOther = [](wxDialog& dialog) {
            auto* zoom = dynamic_cast<CShowScaleDlg*>(&dialog);
            if (zoom == nullptr || !onZoom_)
                return int(wxID_CANCEL);
            onZoom_(*zoom);
            zoom->StoreChoice();
            return int(wxID_OK);
        };
    }
    static void TearDownTestSuite() { EndLadix(); }
    static bool Enabled(int id) { return UpdateOf(id).GetEnabled(); }
    // What the view's window shows.
    static void SaveView(wxWindow& view, const std::string& name)
    {
        EXPECT_GT(fs::file_size(Screenshot(view, name)), 1000u);
    }
    static void SaveLadder(CLadixView& view, const std::string& name) { SaveView(view, name); }

    // The text of the main frame's tab that holds the view.
    static std::string TabTitle(wxWindow& view)
    {
        for (wxWindow* page = &view; page->GetParent() != nullptr; page = page->GetParent()) {
            if (auto* book = dynamic_cast<wxAuiNotebook*>(page->GetParent()))
                return platform::WxToGbk(
                    book->GetPageText(static_cast<std::size_t>(book->GetPageIndex(page))));
        }
        return {};
    }

    static inline std::function<void(CShowScaleDlg&)> onZoom_;
};

// One pass of the coverage program: a block of each instruction family.
const std::vector<std::string> kCoverage = {
    "LD X0",     "AND X1", "OR M10",       "ANI M11",  "OUT Y0", "LDI X2",      "OUT T0 K100", "LD T0",
    "OUT C1 K5", "LD C1",  "SET M100",     "RST M100", "LDP X3", "MOV K100 D0", "MOV D0 D200", "MOV K4M0 D2",
    "P0",        "LD SM0", "ADD D0 D1 D2", "OUT S20",  "LDF X4", "INC D3",      "LD= D0 K10",  "CJ P1",
};

int Distance(const wxImage& image, int x, int y, std::int32_t bgr)
{
    return std::abs(image.GetRed(x, y) - (bgr & 0xFF)) +
           std::abs(image.GetGreen(x, y) - ((bgr >> 8) & 0xFF)) +
           std::abs(image.GetBlue(x, y) - ((bgr >> 16) & 0xFF));
}

// Pixels of the area nearer to the ink than to the ground: small text is
// smoothed, so its strokes rarely reach the ink colour itself.
std::size_t InkPixels(const wxImage& image, const wxRect& area, std::int32_t ink, std::int32_t ground)
{
    std::size_t count = 0;
    for (int y = std::max(area.y, 0); y < std::min(area.GetBottom() + 1, image.GetHeight()); ++y)
        for (int x = std::max(area.x, 0); x < std::min(area.GetRight() + 1, image.GetWidth()); ++x)
            if (Distance(image, x, y, ink) * 2 < Distance(image, x, y, ground))
                ++count;
    return count;
}

// Pixels of the area within a distance of the colour (0x00BBGGRR).
std::size_t TextPixels(const wxImage& image, const wxRect& area, std::int32_t bgr, int distance = 30)
{
    const int r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
    std::size_t count = 0;
    for (int y = std::max(area.y, 0); y < std::min(area.GetBottom() + 1, image.GetHeight()); ++y)
        for (int x = std::max(area.x, 0); x < std::min(area.GetRight() + 1, image.GetWidth()); ++x)
            if (std::abs(image.GetRed(x, y) - r) + std::abs(image.GetGreen(x, y) - g) +
                    std::abs(image.GetBlue(x, y) - b) <
                distance)
                ++count;
    return count;
}

TEST_F(InsListViewGuiTest, ThePaintPlanDrawsItsMarksWhereTheLayoutPutsThem)
{
    InsListProgram p({"LD X0", "MOV D1 D2", "OUT Y0", "LD X1", "OUT Y1", "END"});
    p.Comment("D", 1, "Setpoint");
    p.Comment("D", 2, "\xb3\xf6\xc1\xa6"); // 出力
    p.program->SetBlockMark(3, 1);
    p.program->GetLine(3)->SetBlockComment("Pump \xb1\xc3");
    p.program->GetLine(2)->SetOutputComment("Lamp");
    for (int flag : {2, 3, 4})
        p.comments.SetDisplayFlag(flag, 1);
    const InsListLayout::Colours colours{0x000000, 0xFF0000, 0xFFFFFF, 0x0000FF};
    for (const float zoom : {1.0f, 0.5f}) {
        SCOPED_TRACE(zoom);
        InsListLayout layout;
        layout.Relayout(*p.program, p.comments, zoom, 700, 300);
        layout.SetCursorLine(1);
        layout.ShowCursor();
        const auto plan = layout.Plan(*p.program, p.comments, colours);
        wxBitmap bitmap(layout.ScrollWidth(), 300 + layout.RowHeight());
        {
            wxMemoryDC dc(bitmap);
            CInsListView::DrawPlan(dc, plan, CInsListView::ListFont(plan.fontHeight, layout.CharWidth()));
        }
        const wxImage image = bitmap.ConvertToImage();
        // The view draws with its text cache, repaint after repaint: the
        // same pixels as the device context draws.
        TextLayoutCache texts;
        for (int repaint = 0; repaint < 2; ++repaint) {
            wxBitmap cachedBitmap(bitmap.GetWidth(), bitmap.GetHeight());
            {
                wxMemoryDC dc(cachedBitmap);
                CInsListView::DrawPlan(dc, plan, CInsListView::ListFont(plan.fontHeight, layout.CharWidth()),
                                       &texts);
            }
            const wxImage cached = cachedBitmap.ConvertToImage();
            EXPECT_EQ(std::memcmp(cached.GetData(), image.GetData(),
                                  static_cast<std::size_t>(image.GetWidth() * image.GetHeight() * 3)),
                      0)
                << "repaint " << repaint;
        }
        EXPECT_GT(texts.Size(), 0u);
        testsupport::WxTestApp::SaveImage(image, zoom == 1.0f ? "InsList-plan-100" : "InsList-plan-50");
        const int rh = layout.RowHeight();
        const int cw = layout.CharWidth();
        ASSERT_EQ(plan.texts.size(), 10u); // 7 rows of lines, 2 device rows, 1 output comment
        for (const auto& t : plan.texts) {
            // Every text leaves pixels of its colour inside its own cells.
            const wxRect cells(t.x, t.rowTop, static_cast<int>(t.text.size()) * cw, rh);
            const bool selected = t.rowTop >= rh && t.rowTop < 4 * rh;
            EXPECT_GT(InkPixels(image, cells, t.colour, selected ? colours.cursor : colours.background), 3u)
                << t.text;
        }
        // The cursor line (three rows) lies on the selection bar; the line
        // after it on the background, with no bar colour.
        const wxRect bar(1 + 2, rh + 2, 690, 3 * rh - 4);
        const wxRect after(1, 4 * rh + 1, 690, rh - 2);
        EXPECT_GT(TextPixels(image, bar, colours.cursor, 30),
                  static_cast<std::size_t>(bar.width * bar.height / 2));
        EXPECT_EQ(TextPixels(image, after, colours.cursor, 30), 0u);
        // The cursor frame is drawn in the background colour over the bar.
        EXPECT_EQ(TextPixels(image, wxRect(300, rh, 1, 1), colours.background), 1u);
        EXPECT_EQ(TextPixels(image, wxRect(300, rh + 3, 1, 1), colours.cursor), 1u);
        // The selected main row is drawn in NOT(text OR cursor).
        EXPECT_GT(InkPixels(image, wxRect(9 * cw, rh, 16 * cw, rh), 0x00FFFF, colours.cursor), 3u);
        // Rows past the end of the list stay background.
        EXPECT_EQ(InkPixels(image, wxRect(0, 9 * rh, 700, 300 - 9 * rh), colours.text, colours.background),
                  0u);
    }
}

TEST_F(InsListViewGuiTest, TheZoomDialogShowsAndStoresTheSettings)
{
    LadixSettings settings;
    settings.SetScaleSel(5);
    settings.SetScaleUser(120);
    {
        CShowScaleDlg dialog(Frame(), settings);
        EXPECT_TRUE(dialog.Radio(5)->GetValue());
        EXPECT_EQ(dialog.Edit()->GetValue(), "120");
        EXPECT_TRUE(dialog.Edit()->IsEnabled());
        // Letters and signs typed into the field are undone at once.
        dialog.Edit()->SetValue("12a");
        EXPECT_EQ(dialog.Edit()->GetValue(), "120");
        dialog.Edit()->SetValue("-3");
        EXPECT_EQ(dialog.Edit()->GetValue(), "120");
        dialog.Edit()->SetValue("");
        EXPECT_EQ(dialog.Edit()->GetValue(), "");
        dialog.Edit()->SetValue("149");
        dialog.StoreChoice();
        EXPECT_EQ(settings.GetScaleSel(), 5);
        EXPECT_EQ(settings.GetScaleUser(), 149);
    }
    settings.SetScaleSel(1);
    {
        CShowScaleDlg dialog(Frame(), settings);
        EXPECT_TRUE(dialog.Radio(1)->GetValue());
        EXPECT_FALSE(dialog.Edit()->IsEnabled());
        EXPECT_FALSE(dialog.Spin()->IsEnabled());
        wxCommandEvent click(wxEVT_RADIOBUTTON, CShowScaleDlg::kFirstRadioId + 3);
        click.SetEventObject(dialog.Radio(3));
        dialog.Radio(3)->GetEventHandler()->ProcessEvent(click);
        dialog.Edit()->SetValue("30"); // disabled for the user; stored clamped all the same
        dialog.StoreChoice();
        EXPECT_EQ(settings.GetScaleSel(), 3);
        EXPECT_EQ(settings.GetScaleUser(), 50);
    }
}

// The up-down arrows beside the custom percentage as a user works them:
// clicked with the pointer, and the arrow keys once they have the keyboard.
// Each click or key moves the value by one, up to 150 and down to 50.
TEST_F(InsListViewGuiTest, TheZoomDialogsArrowsStepTheCustomPercentageByOne)
{
    Command(cmd::kNewProject); // the command is a project's
    ASSERT_NE(Frame()->ActiveDoc(), nullptr);
    app_->Settings().SetScaleSel(5);
    app_->Settings().SetScaleUser(100);
    std::vector<std::string> seen; // the field after each step
    bool closed = false;
    hook_->whileShown = [&](wxDialog* dialog) {
        auto* zoom = dynamic_cast<CShowScaleDlg*>(dialog);
        if (zoom == nullptr) {
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        ASSERT_TRUE(PumpUntil([zoom] { return zoom->Spin()->IsShownOnScreen(); }));
        Pump(std::chrono::milliseconds(100));
        wxUIActionSimulator sim;
        const wxRect spin = zoom->Spin()->GetScreenRect();
        const auto value = [zoom] { return platform::WxToGbk(zoom->Edit()->GetValue()); };
        // One step: the field changes, or (at a limit) nothing happens.
        const auto step = [&](const std::function<void()>& act, const std::string& expected) {
            act();
            testsupport::WxTestApp::DispatchDisplayEvents();
            PumpUntil([&] { return value() == expected; }, std::chrono::milliseconds(1000));
            Pump(std::chrono::milliseconds(100)); // a step the other way would come now
            seen.push_back(value());
        };
        // A click on the upper arrow.
        const auto clickUp = [&sim, spin] {
            sim.MouseMove(spin.x + spin.width / 2, spin.y + spin.height / 4);
            sim.MouseClick();
        };
        const auto key = [](unsigned long keysym) {
            return [keysym] {
                testsupport::XKeyboard keyboard;
                keyboard.TapKey(keysym);
            };
        };
        constexpr unsigned long kUp = 0xFF52, kDown = 0xFF54;
        for (const char* expected : {"101", "102", "103"})
            step(clickUp, expected);
        // In the field the arrow keys step the value too.
        const wxRect edit = zoom->Edit()->GetScreenRect();
        sim.MouseMove(edit.x + edit.width / 2, edit.y + edit.height / 2);
        sim.MouseClick();
        PumpUntil([zoom] { return wxWindow::FindFocus() == zoom->Edit(); });
        step(key(kUp), "104");
        step(key(kDown), "103");
        // A step leaves the field's text selected: typing replaces it. Near
        // the top, the arrows stop at 150.
        sim.Text("149");
        PumpUntil([&] { return value() == "149"; });
        for (const char* expected : {"150", "150"})
            step(clickUp, expected);
        const wxRect ok = zoom->FindWindow(wxID_OK)->GetScreenRect();
        sim.MouseMove(ok.x + ok.width / 2, ok.y + ok.height / 2);
        sim.MouseClick();
        closed = PumpUntil([zoom] { return !zoom->IsModal(); });
    };
    Command(cmd::kZoom);
    hook_->whileShown = nullptr;
    EXPECT_EQ(seen, (std::vector<std::string>{"101", "102", "103", "104", "103", "150", "150"}));
    EXPECT_TRUE(closed);
    EXPECT_EQ(app_->Settings().GetScaleSel(), 5);
    EXPECT_EQ(app_->Settings().GetScaleUser(), 150);
    app_->Settings().SetScaleSel(2);
}

// A drag held low in the list scrolls on as soon as the cursor line, with
// all its rows, would reach past the bottom: for lines of three rows (two
// device comments each) that is two rows sooner than at the last row.
TEST_F(InsListViewGuiTest, ADragHeldAboveTheLastRowScrollsWhenTheCursorLineReachesTheBottom)
{
    Command(cmd::kNewProject);
    model::CLadixDoc* doc = Frame()->ActiveDoc();
    ASSERT_NE(doc, nullptr);
    std::vector<std::string> texts(60, "MOV D1 D2");
    ASSERT_TRUE(doc->GetProgram().InsertLines(0, model::ParseLines(doc->GetInsSys(), texts), true));
    std::vector<model::CCommentTable::Device> devices;
    std::vector<std::uint8_t> offsets;
    doc->GetCommentTable().GetLineDevices(*doc->GetProgram().GetLine(0), devices, offsets);
    ASSERT_EQ(devices.size(), 2u);
    doc->GetCommentTable().SetComment(devices[0], "Setpoint");
    doc->GetCommentTable().SetComment(devices[1], "Output");
    doc->GetCommentTable().SetDisplayFlag(model::CCommentTable::kShowDeviceComments, 1);
    Command(cmd::kInsListView);
    auto* view = guitest::FindViewWindow<CInsListView>(*Frame());
    ASSERT_NE(view, nullptr);
    doc->RefreshInsListView(true);
    Pump(std::chrono::milliseconds(200));
    const InsListLayout& layout = view->ListLayout();
    ASSERT_EQ(layout.Rows().RowsOf(0), 3);
    ASSERT_EQ(layout.TopLine(), 0);
    const int rh = layout.RowHeight();
    // Two rows above the bottom: inside the last three rows, above the last.
    const int y = layout.ClientHeight() - rh - rh / 2;
    const wxPoint at = view->GetScreenPosition();
    wxUIActionSimulator sim;
    sim.MouseMove(at.x + 60, at.y + rh / 2);
    sim.MouseDown();
    Pump(std::chrono::milliseconds(50));
    // The pointer held there, trembling by a pixel as a hand's does.
    for (int i = 0; i < 30 && layout.TopLine() == 0; ++i) {
        sim.MouseMove(at.x + 60, at.y + y - i % 2);
        Pump(std::chrono::milliseconds(120));
    }
    sim.MouseUp();
    Pump(std::chrono::milliseconds(50));
    EXPECT_GT(layout.TopLine(), 0);
    EXPECT_EQ(layout.SelectionAnchor(), 0);
    EXPECT_GT(layout.CursorLine(), layout.TopLine());
    doc->GetCommentTable().SetDisplayFlag(model::CCommentTable::kShowDeviceComments, 0);
    doc->GetCommandStates().SetModified(false);
}

TEST_F(InsListViewGuiTest, ACoverageProjectIsReadZoomedAndScrolledToItsEnd)
{
    Command(cmd::kNewProject);
    model::CLadixDoc* doc = Frame()->ActiveDoc();
    ASSERT_NE(doc, nullptr);
    model::CUserPro& program = doc->GetProgram();
    ASSERT_TRUE(program.SetCapacity(16000));
    std::vector<std::unique_ptr<model::InsLine>> lines;
    for (int pass = 0; lines.size() + kCoverage.size() < 3000; ++pass) {
        for (const std::string& text : kCoverage) {
            auto line = std::make_unique<model::InsLine>();
            std::string t = text;
            if (t == "P0")
                t = "P" + std::to_string(pass % 64);
            ASSERT_EQ(doc->GetInsSys().ParseInsLine(t, *line, false), model::inssys::LineResult::kParsed)
                << t;
            lines.push_back(std::move(line));
        }
    }
    ASSERT_TRUE(program.InsertLines(0, std::move(lines), false));
    const int count = program.GetLineCount();
    for (int i = 0; i < count; i += static_cast<int>(kCoverage.size())) {
        program.SetBlockMark(static_cast<std::uint16_t>(i), 1);
        program.GetLine(static_cast<std::uint16_t>(i))
            ->SetBlockComment("\xbf\xd8\xd6\xc6\xbf\xe9 " + std::to_string(i));
        if (i + 4 < count)
            program.GetLine(static_cast<std::uint16_t>(i + 4))->SetOutputComment("\xd6\xb8\xca\xbe\xb5\xc6");
    }
    auto& comments = doc->GetCommentTable();
    comments.SetComment({"X", 0, 0}, "\xc6\xf4\xb6\xaf");
    comments.SetComment({"D", 0, 0}, "\xc9\xe8\xb6\xa8\xd6\xb5");
    comments.SetComment({"D", 200, 0}, "Output value");
    comments.SetMachineName("Y", 0, "LAMP");
    for (int flag = 0; flag < 5; ++flag)
        comments.SetDisplayFlag(flag, flag == 1 ? 0 : 1);

    Frame()->SetSize(1100, 700);
    EXPECT_TRUE(Enabled(cmd::kInsListView));
    Command(cmd::kInsListView);
    auto* view = guitest::FindViewWindow<CInsListView>(*Frame());
    ASSERT_NE(view, nullptr);
    // The view is laid out once the toolkit has given it the frame's size.
    PumpUntil(
        [&] { return view->ListLayout().LineCount() == count && view->ListLayout().RowsPerPage() > 10; });
    EXPECT_EQ(view->ListLayout().LineCount(), count);
    EXPECT_FLOAT_EQ(view->ListLayout().Zoom(), 1.0f);
    EXPECT_GT(view->ListLayout().RowsPerPage(), 10);
    // Moves, the list's edits, step find and the device value are served.
    EXPECT_TRUE(Enabled(32987));
    EXPECT_TRUE(Enabled(57634));
    EXPECT_TRUE(Enabled(32816));
    EXPECT_TRUE(Enabled(cmd::kFindStep));
    EXPECT_TRUE(Enabled(cmd::kSetDevice));
    SaveView(*view, "InsList-100-top.png");

    // The zoom dialog chooses 50 %: both settings and the view follow.
    onZoom_ = [](CShowScaleDlg& dialog) { dialog.Choose(4); };
    Command(cmd::kZoom);
    Pump(std::chrono::milliseconds(200));
    EXPECT_EQ(app_->Settings().GetScaleSel(), 4);
    EXPECT_FLOAT_EQ(ScaleChoice::ZoomOf(app_->Settings()), 0.5f);
    EXPECT_FLOAT_EQ(view->ListLayout().Zoom(), 0.5f);
    EXPECT_EQ(view->ListLayout().RowHeight(), 11);
    SaveView(*view, "InsList-50-top.png");

    // The scroll bar's bottom puts the last line at the top of the page.
    wxScrollWinEvent bottom(wxEVT_SCROLLWIN_BOTTOM, 0, wxVERTICAL);
    view->GetEventHandler()->QueueEvent(bottom.Clone());
    Pump(std::chrono::milliseconds(200));
    EXPECT_EQ(view->ListLayout().TopLine(), count - 1);
    EXPECT_EQ(view->GetScrollPos(wxVERTICAL), view->ListLayout().VScrollPosition());
    // Back up a page with the key, then show the page at the custom zoom.
    wxKeyEvent pageUp(wxEVT_KEY_DOWN);
    pageUp.m_keyCode = WXK_PAGEUP;
    view->GetEventHandler()->QueueEvent(pageUp.Clone());
    Pump(std::chrono::milliseconds(200));
    EXPECT_LT(view->ListLayout().TopLine(), count - 1);
    EXPECT_EQ(view->ListLayout().LastVisibleLine(), count - 1);
    SaveView(*view, "InsList-50-end.png");

    onZoom_ = [](CShowScaleDlg& dialog) {
        dialog.Choose(5);
        dialog.Edit()->SetValue("130");
    };
    Command(cmd::kZoom);
    Pump(std::chrono::milliseconds(200));
    EXPECT_FLOAT_EQ(view->ListLayout().Zoom(), 1.3f);
    EXPECT_EQ(view->ListLayout().RowHeight(), 28);
    EXPECT_GE(view->ListLayout().CursorLine(),
              view->ListLayout().TopLine()); // the relayout keeps the cursor in view
    SaveView(*view, "InsList-130-end.png");

    // A press on the third row picks the line drawn there.
    const int row = 2 * view->ListLayout().RowHeight() + 3;
    const int expected = view->ListLayout().LineAt(row);
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.m_x = 50;
    press.m_y = row;
    view->GetEventHandler()->ProcessEvent(press);
    wxMouseEvent release(wxEVT_LEFT_UP);
    view->GetEventHandler()->ProcessEvent(release);
    Pump(std::chrono::milliseconds(150));
    EXPECT_EQ(view->ListLayout().CursorLine(), expected);

    // The whole window for the record.
    SaveView(*Frame(), "InsList-main-window");

    // Back to the ladder and again to the list: the zoom chosen in one view
    // reaches the other, shown or not. Hiding the machine names here lays
    // out only the list; the ladder takes its rows of one line less when it
    // is shown again.
    program.RebuildLadder();
    doc->RefreshLadderView(false); // as an edit leaves it
    Pump(std::chrono::milliseconds(150));
    const std::uint8_t namedRowLines = doc->GetLadderModel().GetRowLines();
    Command(cmd::kShowMachineNames);
    Pump(std::chrono::milliseconds(150));
    EXPECT_EQ(doc->GetCommentTable().GetDisplayFlag(0), 0);
    ASSERT_EQ(doc->GetLadderModel().GetRowLines(), namedRowLines - 1);
    Command(cmd::kLadderView);
    Pump(std::chrono::milliseconds(300));
    EXPECT_EQ(Frame()->GetActiveViewKind(), model::ViewKind::kLadder);
    auto* ladder = guitest::FindViewWindow<CLadixView>(*Frame());
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(ladder->Editor().State().geometry.lineHeight, 28);
    EXPECT_EQ(ladder->Editor().State().geometry.cellWidth, 114);
    EXPECT_EQ(ladder->Editor().State().geometry.rowLines, namedRowLines - 1);
    EXPECT_EQ(ladder->Editor().State().geometry.rowHeight, (namedRowLines - 1) * 28);
    EXPECT_EQ(ladder->Editor().State().totalRows, doc->GetLadderModel().GetTotalRows());
    EXPECT_GT(ladder->Editor().State().totalRows, 100);
    SaveLadder(*ladder, "Switch-ladder-130.png");
    // The tabs tell the two project frames apart by their views' titles.
    EXPECT_EQ(TabTitle(*ladder), "\xcc\xdd\xd0\xce\xcd\xbc"); // 梯形图
    EXPECT_EQ(TabTitle(*view), "\xd6\xb8\xc1\xee\xb1\xed");   // 指令表

    onZoom_ = [](CShowScaleDlg& dialog) { dialog.Choose(3); };
    Command(cmd::kZoom);
    Pump(std::chrono::milliseconds(200));
    EXPECT_EQ(ladder->Editor().State().geometry.lineHeight, 16);
    EXPECT_EQ(ladder->Editor().State().geometry.cellWidth, 66);
    SaveLadder(*ladder, "Switch-ladder-75.png");

    Command(cmd::kInsListView);
    Pump(std::chrono::milliseconds(300));
    EXPECT_EQ(Frame()->GetActiveViewKind(), model::ViewKind::kInsList);
    EXPECT_FLOAT_EQ(view->ListLayout().Zoom(), 0.75f);
    EXPECT_EQ(view->ListLayout().RowHeight(), 16);
    EXPECT_EQ(view->ListLayout().CharWidth(), 6);
    EXPECT_GE(view->ListLayout().CursorLine(), view->ListLayout().TopLine());
    SaveView(*view, "Switch-list-75.png");

    // Zoom back to 100 % for whoever runs next in this folder.
    onZoom_ = [](CShowScaleDlg& dialog) { dialog.Choose(2); };
    Command(cmd::kZoom);
    EXPECT_EQ(app_->Settings().GetScaleSel(), 2);
}

} // namespace
} // namespace workbench::gui

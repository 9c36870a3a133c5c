// The curve display on a virtual display: the back buffer's pixels at the
// computed points, the selected curve on top, the dotted auxiliary lines, a
// slider dragged with the mouse, a register toggled in the list by a
// double-click, the list selecting no cell whatever clicks and keys do, and
// a screenshot of the whole dialog.

#include "curve/CurveSettings.h"
#include "curve/GrafelText.h"
#include "curve/gui/CurveDisplayDlg.h"
#include "curve/gui/RegListDlg.h"
#include "curve/tests/CurveDisplayFixtures.h"
#include "curve/tests/CurveTestDoubles.h"
#include "platform/wx/WxText.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/ShownCell.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/WxTestApp.h"
#include "testsupport/wx/XKeyboard.h"
#include "testsupport/wx/XMouseButtons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

namespace curve {
namespace {

using testsupport::TempFolder;

using namespace std::chrono_literals;
using testing::ScriptedPrompt;
using testsupport::WxTestApp;

[[maybe_unused]] const auto* const kWx =
    ::testing::AddGlobalTestEnvironment(new testsupport::WxTestEnvironment);

// Sine waves of different periods, one per curve by area.
std::vector<std::uint16_t> Waves(int perCurve, int curves)
{
    std::vector<std::uint16_t> words;
    for (int k = 0; k < curves; ++k) {
        for (int i = 0; i < perCurve; ++i) {
            const double v = 1000.0 * std::sin(i * (k + 1) * 6.2831853 / perCurve);
            words.push_back(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v))));
        }
    }
    return words;
}

class CurveDisplayDlgGui : public ::testing::Test {
protected:
    // Opens a display of `words` split by area into `widths.size()` curves.
    void Open(const std::vector<std::uint16_t>& words, const std::vector<std::uint8_t>& widths)
    {
        const std::string path = dir.File("curve.txt");
        ASSERT_TRUE(CurveFile::Save(path, 0, words, false, false));
        auto display = std::make_unique<CurveDisplay>();
        ASSERT_EQ(display->Load(path), CurveFile::ReadResult::kOk);
        dialog = new CCurveDisplayDlg(std::move(display), path, &prompt);
        dialog->Open([&widths](CCurveDisplayDlg&, CurveDisplay& d) {
            CurveSettings s(d);
            s.SetCurveCount(static_cast<int>(widths.size()));
            s.SetMethod(method::kByArea);
            for (std::size_t k = 0; k < widths.size(); ++k) {
                s.SelectCurve(static_cast<int>(k));
                s.SetWidth(widths[k]);
            }
            s.Apply(d);
        });
        ASSERT_TRUE(WxTestApp::PumpUntil(
            [this] { return dialog->IsShownOnScreen() && !dialog->Display().RepaintPending(); }));
        WxTestApp::Pump(100ms);
    }

    ~CurveDisplayDlgGui() override
    {
        if (dialog != nullptr) {
            dialog->Close(true);
            WxTestApp::Pump(20ms);
        }
    }

    wxImage BackBuffer() const { return dialog->BackBuffer().ConvertToImage(); }

    static Rgb Pixel(const wxImage& image, int x, int y)
    {
        return Rgb{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    }

    // The point of the dialog's client area at (x, y) of a child window, on
    // the screen.
    static wxPoint OnScreen(wxWindow* w, int x, int y) { return w->ClientToScreen(wxPoint(x, y)); }

    TempFolder dir;
    ScriptedPrompt prompt;
    CCurveDisplayDlg* dialog = nullptr;
};

TEST_F(CurveDisplayDlgGui, CurvesArePaintedAtTheirPoints)
{
    Open(Waves(400, 4), {width::k16, width::k16, width::k16, width::k16});
    const CurveDisplay& d = dialog->Display();
    EXPECT_EQ(dialog->GetTitle(), "Grafel - " + dir.File("curve.txt"));
    ASSERT_EQ(dialog->BackBuffer().GetWidth(), d.PlotWidth() + 2);
    ASSERT_EQ(dialog->BackBuffer().GetHeight(), d.PlotHeight() + 2);
    const wxImage image = BackBuffer();
    for (int k = 0; k < 4; ++k) {
        const std::vector<PlotPoint> points = d.CurvePoints(k);
        ASSERT_EQ(points.size(), 400u);
        int hits = 0;
        for (const PlotPoint& p : points) {
            hits += Pixel(image, p.x, p.y) == d.CurveAt(k).colour ? 1 : 0;
        }
        // Each point is a vertex of the polyline; only where the lines of a
        // neighbour band touch may a vertex be painted over.
        EXPECT_GE(hits, 396) << "curve " << k;
    }
    // Black where no curve passes: curve A starts at 0, the middle of its
    // band, so the top of the band above its first points is empty.
    EXPECT_EQ(Pixel(image, 2, 2), (Rgb{0, 0, 0}));
    const int h = d.CurveAt(0).bandHeight;
    EXPECT_EQ(d.CurvePoints(0).front().y, 1 + h - 1000 * h / 2000);
}

TEST_F(CurveDisplayDlgGui, SelectedCurveLiesOnTopAndLinesAreDotted)
{
    // Three equal curves in one band: every point is painted by all three.
    std::vector<std::uint16_t> words;
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 50; ++i) {
            words.push_back(static_cast<std::uint16_t>(i * i));
        }
    }
    Open(words, {width::k16, width::k16, width::k16});
    CurveDisplay& d = dialog->Display();
    for (int k = 0; k < kMaxCurves; ++k) {
        d.SetBand(k, 10, 200);
    }
    auto colourAtPoints = [&](int k) {
        dialog->Redraw();
        const wxImage image = BackBuffer();
        int matching = 0;
        for (const PlotPoint& p : d.CurvePoints(0)) {
            matching += Pixel(image, p.x, p.y) == d.CurveAt(k).colour ? 1 : 0;
        }
        return matching;
    };
    EXPECT_EQ(colourAtPoints(0), 50); // A selected: drawn again last
    d.SelectCurve(1);
    EXPECT_EQ(colourAtPoints(1), 50);
    d.SelectCurve(2);
    EXPECT_EQ(colourAtPoints(2), 50);

    // Move the lines in from the edges; each column is dotted white.
    for (int i = 0; i < 40; ++i) {
        d.LeftLineRight();
        d.RightLineLeft();
    }
    dialog->Redraw();
    const wxImage image = BackBuffer();
    for (int x : {d.LeftLine(), d.RightLine()}) {
        int white = 0;
        int other = 0;
        for (int y = 0; y < 10; ++y) { // above the band: only the line
            (Pixel(image, x, y) == Rgb{255, 255, 255} ? white : other)++;
        }
        EXPECT_GE(white, 4) << x;
        EXPECT_GE(other, 4) << x;
        EXPECT_EQ(Pixel(image, x + 1, 3), (Rgb{0, 0, 0}));
    }
}

TEST_F(CurveDisplayDlgGui, DraggingTheAreaSliderChangesTheRange)
{
    Open(Waves(400, 1), {width::k16});
    CurveDisplay& d = dialog->Display();
    wxPanel* area = dialog->SliderPanel(slider::kArea);
    const CRangeSlider& s = d.Slider(slider::kArea);
    const Rect thumb = s.LowerThumb();
    const wxPoint from = OnScreen(area, thumb.left + 4, (thumb.top + thumb.bottom) / 2);
    wxUIActionSimulator sim;
    sim.MouseMove(from);
    WxTestApp::Pump(30ms);
    sim.MouseDown();
    WxTestApp::Pump(30ms);
    sim.MouseMove(from + wxPoint(30, 0));
    WxTestApp::Pump(30ms);
    sim.MouseMove(from + wxPoint(60, 0));
    WxTestApp::Pump(30ms);
    sim.MouseUp();
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return !d.Dragging(); }, 2000ms));
    const int travel = s.BarRect().Width() - 2 * s.ThumbWidth();
    EXPECT_EQ(d.CurveAt(0).rangeStart, 399 * 60 / travel);
    EXPECT_EQ(s.GetLower(), d.CurveAt(0).rangeStart);
    EXPECT_EQ(d.CurveAt(0).rangeEnd, 399);
    WxTestApp::PumpUntil([&] { return !d.RepaintPending(); }, 2000ms);
    // The plot now starts at the new range start.
    EXPECT_EQ(d.CurvePoints(0).front().x, 1);
    EXPECT_EQ(d.CurvePoints(0).size(), 400u - d.CurveAt(0).rangeStart);
}

TEST_F(CurveDisplayDlgGui, DoubleClickInTheListTogglesARegister)
{
    Open(Waves(100, 1), {width::k16});
    CurveDisplay& d = dialog->Display();
    prompt.answers = {true, false};
    auto* list = new CRegListDlg(dialog, d, prompt, nullptr);
    list->Show();
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return list->IsShownOnScreen(); }));
    WxTestApp::Pump(100ms);
    // Row 2, column 4 of the list (grid cell 1, 3): D13.
    wxGrid* grid = list->grid;
    const wxRect cell = grid->CellToRect(1, 3);
    const wxPoint inWindow = grid->CalcScrolledPosition(cell.GetPosition()) + wxPoint(5, cell.height / 2);
    wxUIActionSimulator sim;
    sim.MouseMove(grid->GetGridWindow()->ClientToScreen(inWindow));
    WxTestApp::Pump(30ms);
    testsupport::XMouseButtons().DoubleClick();
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return !prompt.questions.empty(); }, 3000ms));
    EXPECT_EQ(prompt.questions[0], text::kAskExclude);
    EXPECT_EQ(d.Registers().inCurve[13], 0);
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 3), *wxBLACK);
    EXPECT_EQ(grid->GetCellTextColour(1, 3), *wxWHITE);
    // The second question is answered No: nothing changes.
    sim.MouseMove(grid->GetGridWindow()->ClientToScreen(inWindow + wxPoint(0, 3 * cell.height)));
    WxTestApp::Pump(1000ms); // past the double-click time
    sim.MouseMove(grid->GetGridWindow()->ClientToScreen(inWindow));
    WxTestApp::Pump(30ms);
    testsupport::XMouseButtons().DoubleClick();
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return prompt.questions.size() == 2; }, 3000ms));
    EXPECT_EQ(prompt.questions[1], text::kAskInclude);
    EXPECT_EQ(d.Registers().inCurve[13], 0);
    list->Destroy();
    WxTestApp::Pump(30ms);
}

// The register list selects nothing: a click, a click with Shift or Ctrl, a
// drag, the arrow keys with and without Shift, Ctrl+A and a click on the
// corner or a header each leave every cell unselected, as the grid shows it.
TEST_F(CurveDisplayDlgGui, TheRegisterListSelectsNoCellWhateverTheUserDoes)
{
    testsupport::XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    Open(Waves(100, 1), {width::k16});
    auto* list = new CRegListDlg(dialog, dialog->Display(), prompt, nullptr);
    list->Show();
    ASSERT_TRUE(WxTestApp::WaitUntilPlaced(*list));
    wxGrid* grid = list->grid;
    const auto click = [&](int row, int col, unsigned long held) {
        testsupport::ClickHolding(testsupport::CellOnScreen(*grid, row, col).GetPosition() + wxPoint(5, 5),
                                  keyboard, held);
    };
    const auto keys = [&](unsigned long held, unsigned long key) {
        testsupport::TapHolding(keyboard, held, key);
    };
    constexpr unsigned long kShift = testsupport::XKeyboard::kShiftL;
    constexpr unsigned long kCtrl = testsupport::XKeyboard::kControlL;
    struct Step {
        const char* name;
        std::function<void()> act;
        // Where the step leaves the grid's cursor, which shows that a plain
        // click or key reached the grid (a step that never reached it
        // selects nothing either); with Shift, which would span cells, the
        // cursor stays.
        std::optional<wxGridCellCoords> cursor;
    };
    const Step steps[] = {
        {"click", [&] { click(4, 5, 0); }, wxGridCellCoords(4, 5)},
        {"shift_click", [&] { click(4, 5, kShift); }, wxGridCellCoords(1, 1)},
        {"ctrl_click", [&] { click(4, 5, kCtrl); }, wxGridCellCoords(4, 5)},
        {"drag",
         [&] {
             std::vector<wxPoint> points;
             for (int cell = 1; cell <= 4; ++cell)
                 points.push_back(testsupport::CellOnScreen(*grid, cell, cell).GetPosition() + wxPoint(5, 5));
             testsupport::DragThrough(points);
         },
         wxGridCellCoords(1, 1)},
        {"down", [&] { keys(0, testsupport::XKeyboard::kDown); }, wxGridCellCoords(2, 1)},
        {"shift_down", [&] { keys(kShift, testsupport::XKeyboard::kDown); }, wxGridCellCoords(1, 1)},
        {"shift_right", [&] { keys(kShift, testsupport::XKeyboard::kRight); }, wxGridCellCoords(1, 1)},
        {"ctrl_a", [&] { keys(kCtrl, 'a'); }, wxGridCellCoords(1, 1)},
        // The headers: the corner, a row's and a column's. Where the
        // toolkit puts the cursor after a header click is its own affair.
        {"corner", [&] { testsupport::Click(*grid->GetGridCornerLabelWindow()); }, std::nullopt},
        {"row_header", [&] { testsupport::Click(*grid->GetGridRowLabelWindow()); }, std::nullopt},
        {"column_header", [&] { testsupport::Click(*grid->GetGridColLabelWindow()); }, std::nullopt},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Past the time in which two clicks make a double click, which
        // toggles the register.
        WxTestApp::Pump(600ms);
        click(1, 1, 0);
        ASSERT_TRUE(WxTestApp::PumpUntil([&] {
            return testsupport::KeyboardOn(*grid->GetGridWindow()) &&
                   grid->GetGridCursorCoords() == wxGridCellCoords(1, 1);
        }));
        WxTestApp::Pump(600ms);
        step.act();
        WxTestApp::DispatchDisplayEvents();
        WxTestApp::Pump(150ms);
        if (step.cursor) {
            EXPECT_EQ(grid->GetGridCursorRow(), step.cursor->GetRow()) << "the step did not reach the grid";
            EXPECT_EQ(grid->GetGridCursorCol(), step.cursor->GetCol()) << "the step did not reach the grid";
        }
        EXPECT_FALSE(grid->IsSelection());
        EXPECT_TRUE(grid->GetSelectedRowBlocks().empty() && grid->GetSelectedColBlocks().empty() &&
                    grid->GetSelectionBlockTopLeft().empty() && grid->GetSelectedCells().empty());
    }
    WxTestApp::Screenshot(*list, "RegList-nothing-selected");
    list->Destroy();
    WxTestApp::Pump(30ms);
}

TEST_F(CurveDisplayDlgGui, ScreenshotOfTheDisplay)
{
    Open(Waves(2000, 4), {width::k16, width::k16, width::k16, width::k16});
    CurveDisplay& d = dialog->Display();
    // Through the controls, as a user would: curve B, lines moved in, the
    // range narrowed by one sample at each end.
    auto press = [this](int id) {
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(dialog->Button(id));
        dialog->Button(id)->GetEventHandler()->ProcessEvent(e);
    };
    for (int i = 0; i < 60; ++i) {
        press(CCurveDisplayDlg::kLeftLineRight);
        press(CCurveDisplayDlg::kRightLineLeft);
    }
    press(CCurveDisplayDlg::kStartForward);
    press(CCurveDisplayDlg::kEndBack);
    dialog->CurveList()->SetSelection(1);
    wxCommandEvent choose(wxEVT_CHOICE, dialog->CurveList()->GetId());
    choose.SetEventObject(dialog->CurveList());
    choose.SetInt(1);
    dialog->CurveList()->GetEventHandler()->ProcessEvent(choose);
    EXPECT_EQ(d.Selected(), 1);
    EXPECT_EQ(dialog->ValueText(0)->GetLabel(), platform::GbkToWx(text::kCurveB));
    dialog->Redraw();
    const wxImage image = WxTestApp::Grab(*dialog);
    EXPECT_FALSE(WxTestApp::IsBlank(image));
    const std::string file = WxTestApp::SaveImage(image, "grafel-curve-display");
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    // The plot in the shot is the back buffer.
    const wxPoint plot = dialog->Plot()->GetPosition();
    const PlotPoint p = d.CurvePoints(1)[1000];
    EXPECT_EQ(Pixel(image, plot.x + p.x, plot.y + p.y), d.CurveAt(1).colour);
}

} // namespace
} // namespace curve

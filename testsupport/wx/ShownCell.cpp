#include "testsupport/wx/ShownCell.h"

#include "testsupport/wx/WxTestApp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/toplevel.h>

namespace testsupport {

namespace {

// The relative luminance of a colour, 0 black to 1 white.
double Luminance(const wxColour& colour)
{
    const auto channel = [](unsigned char c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.Red()) + 0.7152 * channel(colour.Green()) +
           0.0722 * channel(colour.Blue());
}

// The share of a cell's text pixels, one in so many, that are its strokes'
// core rather than their blended edges.
constexpr int kCoreShare = 10;

} // namespace

double ShownCell::Contrast() const
{
    const double a = Luminance(background);
    const double b = Luminance(text);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

ShownCell ColoursOf(const wxImage& picture)
{
    std::map<std::tuple<unsigned char, unsigned char, unsigned char>, int> counts;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x)
            ++counts[{picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)}];
    }
    const auto colourOf = [](const auto& rgb) {
        return wxColour(std::get<0>(rgb), std::get<1>(rgb), std::get<2>(rgb));
    };
    ShownCell result;
    int most = 0;
    for (const auto& [rgb, count] : counts) {
        if (count > most) {
            most = count;
            result.background = colourOf(rgb);
        }
    }
    // The text is what its strokes show, not the farthest pixel: a speck (a
    // dot of a frame, a stray mark) would make faint text pass. The glyphs'
    // edges blend into the background in many shades, and hinting gives a
    // stem's edge a shade of its own, so the commonest colour of all is an
    // edge's as often as the strokes'. The pixels that are not background
    // are ranked by how far their brightness lies from it; the farthest
    // tenth of them is the strokes' core, and the core's commonest colour is
    // the text's.
    const double back = Luminance(result.background);
    std::vector<std::pair<double, wxColour>> ranked;
    for (const auto& [rgb, count] : counts) {
        const wxColour colour = colourOf(rgb);
        if (colour != result.background)
            ranked.insert(ranked.end(), static_cast<std::size_t>(count),
                          {std::abs(Luminance(colour) - back), colour});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    ranked.resize(ranked.empty() ? 0 : ranked.size() / kCoreShare + 1);
    std::map<std::tuple<unsigned char, unsigned char, unsigned char>, int> core;
    result.text = result.background;
    int commonest = 0;
    for (const auto& entry : ranked) {
        const wxColour& colour = entry.second;
        const int count = ++core[{colour.Red(), colour.Green(), colour.Blue()}];
        if (count > commonest) {
            commonest = count;
            result.text = colour;
        }
    }
    return result;
}

wxRect CellOnScreen(wxGrid& grid, int row, int col)
{
    wxRect cell = grid.CellToRect(row, col);
    grid.CalcScrolledPosition(cell.x, cell.y, &cell.x, &cell.y);
    cell.Intersect(wxRect(grid.GetGridWindow()->GetClientSize()));
    return wxRect(grid.GetGridWindow()->ClientToScreen(cell.GetTopLeft()), cell.GetSize());
}

ShownCell ShowCell(wxGrid& grid, int row, int col)
{
    wxWindow& window = *grid.GetGridWindow();
    int paints = 0;
    const auto counted = [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    };
    window.Bind(wxEVT_PAINT, counted);
    window.Refresh();
    window.Update();
    const bool painted = WxTestApp::PumpUntil([&paints] { return paints > 0; });
    window.Unbind(wxEVT_PAINT, counted);
    EXPECT_TRUE(painted) << "the grid did not paint";
    // The toolkit hands the frame to the display after the paint handler.
    WxTestApp::Pump(std::chrono::milliseconds(50));
    WxTestApp::DispatchDisplayEvents();

    // The windows that own the grid's window stand below it; any other one
    // may lie over the cell.
    const wxRect onScreen = CellOnScreen(grid, row, col);
    for (const wxWindow* other : wxTopLevelWindows) {
        bool owner = false;
        for (const wxWindow* w = &window; w != nullptr && !owner; w = w->GetParent())
            owner = w == other;
        if (!owner && other->IsShown()) {
            EXPECT_FALSE(other->GetScreenRect().Intersects(onScreen))
                << "another window lies over the cell: " << wxString(other->GetClassInfo()->GetClassName())
                << " \"" << other->GetLabel().utf8_str() << "\" at " << other->GetScreenRect().GetX() << ","
                << other->GetScreenRect().GetY() << " " << other->GetScreenRect().GetWidth() << "x"
                << other->GetScreenRect().GetHeight();
        }
    }
    // What the display shows of the grid's window, not a picture of the
    // whole screen: a grab of the screen may come from before the last paint.
    wxRect cell(window.ScreenToClient(onScreen.GetTopLeft()), onScreen.GetSize());
    cell.Deflate(3); // not the grid lines nor the cursor's frame
    wxBitmap copy(std::max(cell.width, 1), std::max(cell.height, 1), 24);
    {
        wxClientDC client(&window);
        wxMemoryDC memory(copy);
        memory.Blit(0, 0, cell.width, cell.height, &client, cell.x, cell.y);
    }
    return ColoursOf(copy.ConvertToImage());
}

void MoveAside(wxWindow& window, const wxRect& area)
{
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxSize size = window.GetSize();
    const int left = screen.GetLeft();
    const int right = screen.GetRight() - size.x + 1;
    const int top = screen.GetTop();
    const int bottom = screen.GetBottom() - size.y + 1;
    for (const wxPoint at :
         {wxPoint(right, bottom), wxPoint(right, top), wxPoint(left, bottom), wxPoint(left, top)}) {
        if (!wxRect(at, size).Intersects(area)) {
            window.Move(at);
            EXPECT_TRUE(WxTestApp::PumpUntil([&window, at] { return window.GetScreenPosition() == at; }))
                << "the window did not move aside";
            return;
        }
    }
    ADD_FAILURE() << "no corner of the display leaves the area in view";
}

} // namespace testsupport

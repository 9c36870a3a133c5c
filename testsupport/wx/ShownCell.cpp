#include "testsupport/wx/ShownCell.h"

#include "testsupport/wx/WxTestApp.h"

#include <chrono>
#include <cmath>
#include <map>
#include <tuple>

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

} // namespace

double ShownCell::Contrast() const
{
    const double a = Luminance(background);
    const double b = Luminance(text);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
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
            EXPECT_FALSE(other->GetScreenRect().Intersects(onScreen)) << "another window lies over the cell";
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
    const wxImage shown = copy.ConvertToImage();
    std::map<std::tuple<unsigned char, unsigned char, unsigned char>, int> counts;
    for (int y = 0; y < shown.GetHeight(); ++y) {
        for (int x = 0; x < shown.GetWidth(); ++x)
            ++counts[{shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y)}];
    }
    ShownCell result;
    int most = 0;
    for (const auto& [rgb, count] : counts) {
        if (count > most) {
            most = count;
            result.background = wxColour(std::get<0>(rgb), std::get<1>(rgb), std::get<2>(rgb));
        }
    }
    result.text = result.background;
    const double back = Luminance(result.background);
    for (const auto& entry : counts) {
        const wxColour colour(std::get<0>(entry.first), std::get<1>(entry.first), std::get<2>(entry.first));
        if (std::abs(Luminance(colour) - back) > std::abs(Luminance(result.text) - back))
            result.text = colour;
    }
    return result;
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

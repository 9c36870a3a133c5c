// The canvas cursors drawn from their SVG sources: each one loads with its
// hot spot on the drawn point, and a sheet of all of them is saved for a
// person to look at.

#include "screeneditor/gui/CanvasCursors.h"

#include "testsupport/wx/WxTestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

namespace vyra::gui {
namespace {

const auto* const kWx = ::testing::AddGlobalTestEnvironment(new testsupport::WxTestEnvironment);

constexpr int kZoom = 3;
constexpr int kCell = CanvasCursors::kSize * kZoom + 8;

struct Rgb {
    unsigned char r, g, b;
};

// Lays a picture over a plain background, scaled up pixel for pixel.
void Compose(wxImage& sheet, const wxImage& picture, int left, int top, Rgb background)
{
    for (int y = 0; y < picture.GetHeight() * kZoom; ++y) {
        for (int x = 0; x < picture.GetWidth() * kZoom; ++x) {
            const int px = x / kZoom;
            const int py = y / kZoom;
            const int a = picture.HasAlpha() ? picture.GetAlpha(px, py) : 255;
            const auto mix = [a](int fg, int bg) {
                return static_cast<unsigned char>((fg * a + bg * (255 - a)) / 255);
            };
            sheet.SetRGB(left + x, top + y, mix(picture.GetRed(px, py), background.r),
                         mix(picture.GetGreen(px, py), background.g),
                         mix(picture.GetBlue(px, py), background.b));
        }
    }
}

int OpaquePixels(const wxImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            count += picture.GetAlpha(x, y) > 128 ? 1 : 0;
    return count;
}

TEST(CanvasCursors, EachCursorLoadsWithItsHotSpotOnTheDrawnPoint)
{
    const CanvasCursors cursors;
    std::set<std::vector<unsigned char>> distinct;
    for (int mode = 0; mode < CanvasCursors::kCount; ++mode) {
        SCOPED_TRACE(CanvasCursors::SourceName(mode));
        const wxCursor& cursor = cursors.Cursor(mode);
        ASSERT_TRUE(cursor.IsOk());
        const wxPoint hot = CanvasCursors::HotSpot(mode);
        const wxImage& picture = cursors.Picture(mode);
        // The cursor is made from the picture with its hot spot; GTK on X
        // cannot always report a cursor's hot spot back.
        EXPECT_EQ(wxPoint(picture.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X),
                          picture.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y)),
                  hot);
        if (cursor.GetHotSpot() != wxDefaultPosition) {
            EXPECT_EQ(cursor.GetHotSpot(), hot);
        }

        ASSERT_EQ(picture.GetSize(), wxSize(CanvasCursors::kSize, CanvasCursors::kSize));
        ASSERT_TRUE(picture.HasAlpha()) << "the canvas shows around the cursor";
        const int opaque = OpaquePixels(picture);
        EXPECT_GT(opaque, 40) << "the cursor is drawn";
        EXPECT_LT(opaque, CanvasCursors::kSize * CanvasCursors::kSize / 2) << "the canvas stays visible";
        // The point the cursor acts at is on its drawing, so that it shows
        // where the click lands.
        EXPECT_GT(picture.GetAlpha(hot.x, hot.y), 200);
        const unsigned char* rgb = picture.GetData();
        const unsigned char* alpha = picture.GetAlpha();
        std::vector<unsigned char> pixels(rgb, rgb + 3 * CanvasCursors::kSize * CanvasCursors::kSize);
        pixels.insert(pixels.end(), alpha, alpha + CanvasCursors::kSize * CanvasCursors::kSize);
        distinct.insert(pixels);
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(CanvasCursors::kCount))
        << "every mode has its own picture";
    EXPECT_THROW(cursors.Cursor(CanvasCursors::kCount), std::out_of_range);
    EXPECT_THROW(cursors.Cursor(-1), std::out_of_range);
}

TEST(CanvasCursors, SheetOfAllCursorsOverLightAndDarkCanvas)
{
    const CanvasCursors cursors;
    wxImage sheet(kCell * CanvasCursors::kCount, 2 * kCell);
    const Rgb light{255, 255, 255};
    const Rgb dark{40, 40, 40};
    for (int y = 0; y < sheet.GetHeight(); ++y)
        for (int x = 0; x < sheet.GetWidth(); ++x)
            sheet.SetRGB(x, y, 160, 160, 160);
    for (int mode = 0; mode < CanvasCursors::kCount; ++mode) {
        const int left = mode * kCell + 4;
        Compose(sheet, cursors.Picture(mode), left, 4, light);
        Compose(sheet, cursors.Picture(mode), left, kCell + 4, dark);
        // The hot spot, marked in red on the light row.
        const wxPoint hot = CanvasCursors::HotSpot(mode);
        for (int dy = 0; dy < kZoom; ++dy)
            for (int dx = 0; dx < kZoom; ++dx)
                sheet.SetRGB(left + hot.x * kZoom + dx, 4 + hot.y * kZoom + dy, 255, 0, 0);
    }
    EXPECT_FALSE(testsupport::WxTestApp::IsBlank(sheet));
    const std::string path = testsupport::WxTestApp::SaveImage(sheet, "vyra-canvas-cursors");
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

} // namespace
} // namespace vyra::gui

// The contrast the grid tests read from a cell: the text's colour is the one
// its strokes have, so a speck of another colour does not make faint text
// pass, and a grid that draws its selected row in wx's own colours while the
// keyboard is elsewhere (white on a light grey) is found hard to read.

#include "platform/wx/WxSelectionRenderer.h"
#include "testsupport/wx/ShownCell.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/WxTestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace testsupport {
namespace {

const auto* const kWx = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment);

// A cell's picture: a background, a bar of "text" whose strokes have one
// colour and whose edges blend into the background, and specks.
struct Picture {
    wxColour background;
    wxColour stroke;
    std::vector<std::pair<wxPoint, wxColour>> specks;
};

wxImage Draw(const Picture& p)
{
    wxImage image(40, 16);
    image.SetRGB(wxRect(0, 0, 40, 16), p.background.Red(), p.background.Green(), p.background.Blue());
    // Strokes: three letters' worth of vertical bars.
    for (int x = 4; x < 34; x += 3)
        image.SetRGB(wxRect(x, 3, 1, 10), p.stroke.Red(), p.stroke.Green(), p.stroke.Blue());
    // Their edges, halfway between stroke and background, a few of each.
    const auto mid = [&](int a, int b, int share) {
        return static_cast<unsigned char>(a + (b - a) * share / 4);
    };
    for (int share = 1; share < 4; ++share) {
        image.SetRGB(wxRect(5 + share * 6, 13, 2, 1), mid(p.background.Red(), p.stroke.Red(), share),
                     mid(p.background.Green(), p.stroke.Green(), share),
                     mid(p.background.Blue(), p.stroke.Blue(), share));
    }
    for (const auto& [at, colour] : p.specks)
        image.SetRGB(at.x, at.y, colour.Red(), colour.Green(), colour.Blue());
    return image;
}

std::string Html(const wxColour& colour)
{
    return colour.GetAsString(wxC2S_HTML_SYNTAX).ToStdString();
}

TEST(ShownCellColours, TheTextIsTheColourOfItsStrokesNotOfAStrayPixel)
{
    struct Case {
        const char* name;
        Picture picture;
        bool readable;
    };
    const wxColour grey(192, 189, 185); // the theme's shadow, as wx greys an unfocused selection
    const Case cases[] = {
        {"white on grey with a black speck", {grey, *wxWHITE, {{wxPoint(1, 1), *wxBLACK}}}, false},
        {"white on grey with dark specks in a corner",
         {grey, *wxWHITE, {{wxPoint(0, 15), *wxBLACK}, {wxPoint(1, 15), wxColour(20, 20, 20)}}},
         false},
        {"light grey on white with a black speck",
         {*wxWHITE, wxColour(200, 200, 200), {{wxPoint(38, 1), *wxBLACK}}},
         false},
        {"black on white with a white speck", {*wxWHITE, *wxBLACK, {{wxPoint(1, 1), *wxWHITE}}}, true},
        {"white on blue", {wxColour(53, 132, 228), *wxWHITE, {}}, true},
        {"yellow on black", {*wxBLACK, *wxYELLOW, {}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShownCell shown = ColoursOf(Draw(c.picture));
        EXPECT_EQ(Html(shown.background), Html(c.picture.background));
        EXPECT_EQ(Html(shown.text), Html(c.picture.stroke));
        EXPECT_EQ(shown.Contrast() >= kReadableContrast, c.readable) << shown.Contrast();
    }
}

// A grid beside an edit field that holds the keyboard, its first row
// selected, as the grids of the suite stand while the user types a device.
class SelectedRowBesideAField : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(40, 40), wxSize(360, 240));
        field_ = new wxTextCtrl(frame_, wxID_ANY, "M10");
        grid_ = new wxGrid(frame_, wxID_ANY);
        grid_->CreateGrid(4, 2);
        grid_->SetRowLabelSize(0);
        for (int row = 0; row < 4; ++row)
            grid_->SetCellValue(row, 0, wxString::Format("M%d", row * 10));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(field_, 0, wxEXPAND | wxALL, 4);
        sizer->Add(grid_, 1, wxEXPAND | wxALL, 4);
        frame_->SetSizer(sizer);
        frame_->Show();
        ASSERT_TRUE(WxTestApp::PumpUntil([this] { return frame_->IsShownOnScreen(); }));
        Activate(*frame_);
    }
    void TearDown() override
    {
        frame_->Destroy();
        WxTestApp::Pump(std::chrono::milliseconds(50));
    }

    // Selects the first row, as a search does, puts the keyboard into the
    // field with a click there, and reads the selected cell.
    ShownCell SelectedCellWhileTyping()
    {
        grid_->SelectRow(0);
        Click(*field_);
        EXPECT_TRUE(WxTestApp::PumpUntil([this] { return KeyboardOn(*field_); }));
        EXPECT_TRUE(grid_->IsInSelection(0, 0));
        return ShowCell(*grid_, 0, 0);
    }

    wxFrame* frame_ = nullptr;
    wxTextCtrl* field_ = nullptr;
    wxGrid* grid_ = nullptr;
};

TEST_F(SelectedRowBesideAField, WxsOwnColoursAreFoundHardToRead)
{
    const ShownCell shown = SelectedCellWhileTyping();
    WxTestApp::Screenshot(*frame_, "ShownCell-wx-selection");
    EXPECT_LT(shown.Contrast(), kReadableContrast)
        << "background " << Html(shown.background) << ", text " << Html(shown.text);
}

TEST_F(SelectedRowBesideAField, TheSuitesSelectionColoursAreFoundReadable)
{
    platform::UseSelectionRenderer(*grid_);
    const ShownCell shown = SelectedCellWhileTyping();
    WxTestApp::Screenshot(*frame_, "ShownCell-suite-selection");
    EXPECT_GE(shown.Contrast(), kReadableContrast)
        << "background " << Html(shown.background) << ", text " << Html(shown.text);
}

} // namespace
} // namespace testsupport

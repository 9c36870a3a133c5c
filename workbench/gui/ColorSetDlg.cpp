/*
 * Edits a working copy of the seven colours and shows it as swatches painted straight onto the
 * dialog. The constructor copies the colours out of the settings, ChooseColour and
 * UseStandardColours change only the copy, and Accept writes it back. One index, 0 to 6, ties
 * everything together: it is the settings' Color value, the place in the working copy and in
 * kSwatches, and the offset of the button and frame ids.
 */
#include "workbench/gui/ColorSetDlg.h"

#include "platform/wx/WxText.h"
#include "workbench/gui/StoredColour.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/dcclient.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace workbench::gui {

namespace {

constexpr char kTitle[] = "\xcf\xd4\xca\xbe\xc9\xab\xc9\xe8\xd6\xc3"; // 显示色设置
constexpr char kNormal[] = "\xcd\xa8\xb3\xa3\xd7\xb4\xcc\xac";        // 通常状态
constexpr char kWatch[] = "\xca\xfd\xbe\xdd\xbc\xe0\xca\xd3";         // 数据监视
constexpr char kNoTrans[] =
    "\xcc\xdd\xd0\xce\xcd\xbc\xce\xb4\xd7\xaa\xbb\xbb\xb2\xbf\xb7\xd6"; // 梯形图未转换部分
constexpr char kError[] = "\xcc\xdd\xd0\xce\xcd\xbc\xb3\xf6\xb4\xed\xb2\xbf\xb7\xd6"; // 梯形图出错部分
constexpr char kStandard[] = "\xb1\xea\xd7\xbc\xc9\xe8\xd6\xc3";                      // 标准设置
constexpr char kText[] = "\xd7\xd6\xb7\xfb";                                          // 字符
constexpr char kCursor[] = "\xb9\xe2\xb1\xea";                                        // 光标
constexpr char kBackground[] = "\xb1\xb3\xbe\xb0";                                    // 背景
constexpr char kComment[] = "\xd7\xa2\xca\xcd";                                       // 注释
constexpr char kOk[] = "\xc8\xb7\xb6\xa8";                                            // 确定
constexpr char kCancel[] = "\xc8\xa1\xcf\xfb";                                        // 取消

// The group boxes, each around its colours' swatches and buttons.
struct Group {
    const char* title;
    int x, y, width, height;
};
constexpr Group kGroups[] = {
    {kText, 8, 8, 170, 96},         // normal and monitored text
    {kCursor, 178, 8, 172, 56},     // the cursor
    {kComment, 178, 72, 172, 56},   // comments
    {kBackground, 8, 116, 170, 132} // normal, unconverted and faulty background
};

} // namespace

CColorSetDlg::CColorSetDlg(wxWindow* parent, LadixSettings& settings, ColourChooser chooser)
    : wxDialog(parent, 335, platform::GbkToWx(kTitle), wxDefaultPosition, wxDefaultSize), settings_(settings),
      chooser_(std::move(chooser))
{
    // Copied before any control exists; from here on the settings are not read again, so Cancel
    // has nothing to undo.
    for (int i = 0; i < 7; ++i)
        colours_[static_cast<std::size_t>(i)] = settings_.GetColor(static_cast<LadixSettings::Color>(i));
    // An empty function means that the caller gave no chooser, so the toolkit's modal one is used.
    // It captures this and must not outlive the dialog.
    if (!chooser_) {
        chooser_ = [this](std::int32_t current) -> std::optional<std::int32_t> {
            wxColourData data;
            data.SetColour(ColourFromStored(current));
            wxColourDialog dialog(this, &data);
            if (dialog.ShowModal() != wxID_OK)
                return std::nullopt;
            return StoredFromColour(dialog.GetColourData().GetColour());
        };
    }
    // The groups first, so the buttons and frames inside them stay on top.
    for (const Group& g : kGroups)
        new wxStaticBox(this, wxID_ANY, platform::GbkToWx(g.title), wxPoint(g.x, g.y),
                        wxSize(g.width, g.height));
    // Buttons beside their swatches, in the colours' order (1046..1052),
    // and a frame around each swatch (1054..1060).
    const char* labels[] = {kNormal, kWatch, kNormal, kNormal, kNoTrans, kError, kNormal};
    // The labels follow the colour index, not the position on screen: four buttons read the same,
    // and only the group box around them tells them apart. Index 2 is the cursor's colour, with
    // button 1048 and frame 1056.
    for (int i = 0; i < 7; ++i) {
        const wxRect r = SwatchRect(static_cast<std::size_t>(i));
        // Placed from the swatch: for index 0 the swatch covers x 20 to 39 and starts at y 30, so
        // the button starts at (47, 28). Being 24 high against 20, it stands out by 2 above and
        // below.
        auto* button = new wxButton(this, 1046 + i, platform::GbkToWx(labels[i]),
                                    wxPoint(r.GetRight() + 8, r.y - 2), wxSize(120, 24));
        button->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { ChooseColour(i); });
        wxRect frame = r;
        // Grows the rectangle by 2 on each side, from 20x20 to 24x24, so that the border runs
        // outside the painted colour.
        frame.Inflate(2);
        new wxStaticText(this, 1054 + i, wxString(), frame.GetPosition(), frame.GetSize(),
                         wxBORDER_SIMPLE | wxST_NO_AUTORESIZE);
    }
    auto* standard =
        new wxButton(this, 1053, platform::GbkToWx(kStandard), wxPoint(188, 216), wxSize(120, 24));
    standard->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { UseStandardColours(); });
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(kOk), wxPoint(188, 262), wxSize(76, 28));
    // The event is not skipped, so wxDialog's own OK handling does not run as well; the colours
    // must be stored before EndModal lets the caller continue.
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        Accept();
        EndModal(wxID_OK);
    });
    new wxButton(this, wxID_CANCEL, platform::GbkToWx(kCancel), wxPoint(272, 262), wxSize(76, 28));
    SetClientSize(wxSize(358, 302));
    Bind(wxEVT_PAINT, &CColorSetDlg::OnPaint, this);
}

wxRect CColorSetDlg::SwatchRect(std::size_t index)
{
    const Swatch& s = kSwatches[index];
    // wxRect counts both corner points as inside, while right and bottom in the table are
    // exclusive. Left 20 and right 40 give the corners 20 and 39, hence a width of 20. The index
    // is not checked.
    return wxRect(wxPoint(s.left, s.top), wxPoint(s.right - 1, s.bottom - 1));
}

void CColorSetDlg::ChooseColour(int index)
{
    const auto chosen = chooser_(colours_[static_cast<std::size_t>(index)]);
    // A cancelled chooser leaves the colour as it was and repaints nothing.
    if (!chosen)
        return;
    colours_[static_cast<std::size_t>(index)] = *chosen;
    RefreshRect(SwatchRect(static_cast<std::size_t>(index)));
}

void CColorSetDlg::UseStandardColours()
{
    // Replaces the working copy only; Cancel still keeps the user's former colours.
    colours_ = LadixSettings::kStandardColors;
    Refresh();
}

void CColorSetDlg::Accept()
{
    // Writes all seven, changed or not.
    for (int i = 0; i < 7; ++i)
        settings_.SetColor(static_cast<LadixSettings::Color>(i), colours_[static_cast<std::size_t>(i)]);
}

void CColorSetDlg::OnPaint(wxPaintEvent&)
{
    // A paint handler has to create a wxPaintDC even if it draws little, or the toolkit may keep
    // asking for a repaint.
    wxPaintDC dc(this);
    for (std::size_t i = 0; i < kSwatches.size(); ++i) {
        // The pen outlines the rectangle, so it gets the fill's colour; otherwise each swatch
        // would show a differently coloured edge.
        dc.SetPen(wxPen(ColourFromStored(colours_[i])));
        dc.SetBrush(wxBrush(ColourFromStored(colours_[i])));
        dc.DrawRectangle(SwatchRect(i));
    }
}

} // namespace workbench::gui

/*
 * Lays out the plot window and turns its events into calls on the CurveDisplay. Buttons, the curve
 * list and slider drags change the display first, and ShowState() then reads the texts, the hide
 * box and the sliders back from it, so the controls keep no state of their own to fall out of
 * step. The plot takes a slower path: the timer looks for a pending repaint, Redraw() fills the
 * bitmap, and the paint handler only copies it. Open() has to run after construction, since
 * nothing is plotted until the curves are built.
 */
#include "curve/gui/CurveDisplayDlg.h"

#include "curve/GrafelText.h"
#include "curve/gui/CurveSetDlg.h"
#include "curve/gui/RangeSliderPainter.h"
#include "curve/gui/RegListDlg.h"
#include "curve/gui/WxPrompt.h"
#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace curve {

using platform::GbkToWx;

namespace {

constexpr int kTimerId = 1;
constexpr int kTimerPeriodMs = 60;

wxColour ToWx(Rgb c)
{
    return wxColour(c.r, c.g, c.b);
}

Rgb FaceColour()
{
    const wxColour c = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    return Rgb{c.Red(), c.Green(), c.Blue()};
}

} // namespace

// A prompt passed in is not owned and must outlive the dialog; with none, the dialog makes its
// own. BuildControls() has to come before the sizes are read, because the display's plot and
// slider geometry is taken from the controls as laid out.
CCurveDisplayDlg::CCurveDisplayDlg(std::unique_ptr<CurveDisplay> display, const std::string& path,
                                   Prompt* prompt)
    : wxDialog(nullptr, wxID_ANY, GbkToWx(text::kDisplayCaption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX),
      display_(std::move(display)), timer_(this, kTimerId)
{
    if (prompt == nullptr) {
        ownPrompt_ = std::make_unique<WxPrompt>(this);
        prompt = ownPrompt_.get();
    }
    prompt_ = prompt;
    BuildControls();
    // The plot is the plot control's client area less its frame.
    const wxSize plot = plot_->GetClientSize();
    // One pixel of frame on each side: a client area of 642 x 540 makes a plot of 640 x 538, while
    // the bitmap keeps the full 642 x 540.
    display_->SetPlotSize(plot.x - 2, plot.y - 2);
    back_.Create(plot.x, plot.y, 24);
    for (int s = 0; s < slider::kCount; ++s) {
        const wxSize size = sliders_[static_cast<std::size_t>(s)]->GetClientSize();
        display_->SetSliderControl(s, size.x, size.y, FaceColour());
    }
    SetTitle("Grafel - " + platform::PathToWx(path));
    Bind(wxEVT_TIMER, &CCurveDisplayDlg::OnTimer, this, kTimerId);
    Bind(wxEVT_CLOSE_WINDOW, &CCurveDisplayDlg::OnClose, this);
    timer_.Start(kTimerPeriodMs);
}

CCurveDisplayDlg::~CCurveDisplayDlg()
{
    timer_.Stop();
}

// Null when no child has the id or when that child is not a button.
wxButton* CCurveDisplayDlg::Button(int id) const
{
    return dynamic_cast<wxButton*>(FindWindow(id));
}

// Puts the plot on the left and the three groups on the right. The local helpers capture by
// reference and are used only during this call; the event handlers outlive it, so they capture
// this and copies of the ids and pointers they need.
void CCurveDisplayDlg::BuildControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    plot_ =
        new wxPanel(this, 1076, wxDefaultPosition, ConvertDialogToPixels(wxSize(320, 270)), wxBORDER_NONE);
    // Keeps the system from erasing the background before each paint; the bitmap covers the whole
    // client area, so erasing would only flicker.
    plot_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    plot_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(plot_);
        dc.DrawBitmap(back_, 0, 0);
        // The keyboard starts on the plot: its frame shows where keys go.
        platform::DrawKeyboardFrame(*plot_, dc);
    });
    platform::FramesTheKeyboard(*plot_);
    top->Add(plot_, 0, wxALL, 8);

    auto* side = new wxBoxSizer(wxVERTICAL);
    const wxSize sliderSize = ConvertDialogToPixels(wxSize(100, 12));
    auto button = [this](wxWindow* parent, int id, const char* label, bool narrow = false) {
        auto* b = new wxButton(parent, id, GbkToWx(label), wxDefaultPosition, wxDefaultSize,
                               narrow ? wxBU_EXACTFIT : 0);
        // The id is copied into the handler, and OnButton() decides by it what to do.
        b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnButton(id); });
        return b;
    };
    auto sliderPanel = [&](wxWindow* parent, int which, int id) {
        auto* p = new wxPanel(parent, id, wxDefaultPosition, sliderSize, wxBORDER_NONE);
        // For the mouse: the "<" ">" buttons beside move its ends from the
        // keyboard, so Tab passes it by.
        p->SetCanFocus(false);
        p->SetBackgroundStyle(wxBG_STYLE_PAINT);
        p->Bind(wxEVT_PAINT, [this, p, which](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(p);
            dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
            dc.Clear();
            PaintRangeSlider(dc, display_->Slider(which));
        });
        p->Bind(wxEVT_LEFT_DOWN, &CCurveDisplayDlg::OnSliderMouseDown, this);
        p->Bind(wxEVT_MOTION, &CCurveDisplayDlg::OnSliderMouseMove, this);
        p->Bind(wxEVT_LEFT_UP, &CCurveDisplayDlg::OnSliderMouseUp, this);
        // The system can take the capture away in the middle of a drag. wxWidgets expects a window
        // that captures the mouse to handle this, and the drag ends without a release because the
        // capture is already gone.
        p->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { EndSliderDrag(); });
        // Stored by slider index, so that entry i here, point i in SliderPoints() and slider i of
        // the display are the same slider.
        sliders_[static_cast<std::size_t>(which)] = p;
        return p;
    };
    auto arrows = [&](wxWindow* parent, int back, int forward) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(button(parent, back, "<", true));
        row->Add(button(parent, forward, ">", true), 0, wxRIGHT, 6);
        return row;
    };
    // The "<" ">" pairs of the two ends of a range.
    auto twoPairs = [&](wxWindow* parent, int firstBack, int firstForward, int secondBack,
                        int secondForward) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(arrows(parent, firstBack, firstForward));
        row->Add(arrows(parent, secondBack, secondForward));
        return row;
    };
    auto labelled = [&](wxWindow* parent, const char* label, wxWindow* control) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(parent, wxID_ANY, GbkToWx(label)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        row->Add(control, 0, wxALIGN_CENTER_VERTICAL);
        return row;
    };

    auto* view = new wxStaticBoxSizer(wxVERTICAL, this, GbkToWx(text::kViewGroup));
    wxWindow* viewBox = view->GetStaticBox();
    auto* viewButtons = new wxBoxSizer(wxHORIZONTAL);
    viewButtons->Add(button(viewBox, kCurveSettings, text::kCurveSettings), 0, wxRIGHT, 4);
    viewButtons->Add(button(viewBox, kRegisterTable, text::kRegisterTable), 0, wxRIGHT, 4);
    viewButtons->Add(button(viewBox, kReset, text::kResetViews));
    view->Add(viewButtons, 0, wxALL, 4);
    view->Add(labelled(viewBox, text::kLineLabel, sliderPanel(viewBox, slider::kLines, 1084)), 0, wxALL, 4);
    view->Add(twoPairs(viewBox, kLeftLineLeft, kLeftLineRight, kRightLineLeft, kRightLineRight), 0, wxALL, 4);
    side->Add(view, 0, wxEXPAND | wxBOTTOM, 6);

    auto* curve = new wxStaticBoxSizer(wxVERTICAL, this, GbkToWx(text::kCurveGroup));
    wxWindow* curveBox = curve->GetStaticBox();
    curveList_ = new wxChoice(curveBox, 1054);
    // The selection decides whose colour, texts and sliders are shown, so all of them are
    // refreshed after it changes.
    curveList_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        display_->SelectCurve(curveList_->GetSelection());
        swatch_->Refresh();
        ShowState();
    });
    swatch_ = new wxPanel(curveBox, 1075, wxDefaultPosition, ConvertDialogToPixels(wxSize(20, 10)),
                          wxBORDER_SIMPLE);
    // A click chooses the colour; no key does: Tab passes it by.
    swatch_->SetCanFocus(false);
    swatch_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(swatch_);
        const Rgb c = display_->CurveAt(display_->Selected()).colour;
        dc.SetBackground(wxBrush(ToWx(c)));
        dc.Clear();
    });
    swatch_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
        const Rgb now = display_->CurveAt(display_->Selected()).colour;
        // An empty answer means no colour was chosen and leaves the curve as it is.
        if (const std::optional<Rgb> chosen = prompt_->ChooseColour(now)) {
            display_->SetColour(*chosen);
        }
        swatch_->Refresh();
    });
    hide_ = new wxCheckBox(curveBox, 1074, GbkToWx(text::kHide));
    hide_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { display_->SetHidden(hide_->GetValue()); });
    auto* choice = new wxBoxSizer(wxHORIZONTAL);
    choice->Add(labelled(curveBox, text::kCurveLabel, curveList_), 0, wxRIGHT, 8);
    choice->Add(labelled(curveBox, text::kColourLabel, swatch_), 0, wxRIGHT, 8);
    choice->Add(hide_, 0, wxALIGN_CENTER_VERTICAL);
    curve->Add(choice, 0, wxALL, 4);
    curve->Add(labelled(curveBox, text::kAreaLabel, sliderPanel(curveBox, slider::kArea, 1085)), 0, wxALL, 4);
    auto* areaArrows = new wxBoxSizer(wxHORIZONTAL);
    areaArrows->Add(arrows(curveBox, kStartBack, kStartForward));
    areaArrows->Add(button(curveBox, kLineArea, text::kLineArea), 0, wxRIGHT, 6);
    areaArrows->Add(arrows(curveBox, kEndBack, kEndForward));
    curve->Add(areaArrows, 0, wxALL, 4);
    curve->Add(labelled(curveBox, text::kAmplitudeLabel, sliderPanel(curveBox, slider::kAmplitude, 1086)), 0,
               wxALL, 4);
    curve->Add(twoPairs(curveBox, kTopUp, kTopDown, kBottomUp, kBottomDown), 0, wxALL, 4);
    side->Add(curve, 0, wxEXPAND | wxBOTTOM, 6);

    auto* data = new wxStaticBoxSizer(wxVERTICAL, this, GbkToWx(text::kDataTextGroup));
    wxWindow* dataBox = data->GetStaticBox();
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        // The ids run from 1077 to 1082, right below kLineArea at 1083, so a seventh text would
        // collide with that button. The fixed width without autoresize keeps the layout still
        // while the values change.
        texts_[i] = new wxStaticText(dataBox, 1077 + static_cast<int>(i), wxEmptyString, wxDefaultPosition,
                                     wxSize(ConvertDialogToPixels(wxSize(130, 8)).x, -1), wxST_NO_AUTORESIZE);
        data->Add(texts_[i], 0, wxALL, 2);
    }
    texts_[0]->SetLabel(GbkToWx(text::kCurveA));
    side->Add(data, 0, wxEXPAND);

    top->Add(side, 0, wxTOP | wxRIGHT | wxBOTTOM, 8);
    // Lays the controls out at once, which gives the panels the client sizes the constructor reads
    // next.
    SetSizerAndFit(top);
}

// Has the signature of Configure, so it can be handed to Open(). The dialog's result is dropped
// and nothing is rebuilt here, as Open() builds the curves after either answer.
void CCurveDisplayDlg::RunCurveSettings(CCurveDisplayDlg& dialog, CurveDisplay& display)
{
    CCurveSetDlg settings(&dialog, display);
    settings.ShowModal();
}

// The settings must be in place before the curves are built, and the curves before Rebuilt() reads
// their number and values. The timer already runs while a modal configure waits; the Built() test
// in OnTimer() keeps it from drawing too early.
void CCurveDisplayDlg::Open(const Configure& configure)
{
    configure(*this, *display_);
    Show();
    display_->BuildCurves();
    Rebuilt();
}

// Follows every BuildCurves() in this dialog, because the number of curves may have changed.
// Setting the selection from code sends no choice event, so the list's handler does not run.
void CCurveDisplayDlg::Rebuilt()
{
    curveList_->Clear();
    for (int k = 0; k < display_->CurveCount(); ++k) {
        curveList_->Append(GbkToWx(CurveName(k)));
    }
    curveList_->SetSelection(display_->Selected());
    swatch_->Refresh();
    ShowState();
}

void CCurveDisplayDlg::ShowState()
{
    const ValueTexts t = display_->ShowValueText(display_->Selected());
    // In the order of texts_: entry i goes to the label with id 1077 + i, so both must change
    // together.
    const std::string* values[] = {&t.name, &t.minimum, &t.maximum, &t.left, &t.right, &t.density};
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        texts_[i]->SetLabel(GbkToWx(*values[i]));
    }
    // SetValue() sends no checkbox event, so showing the state does not call SetHidden() in
    // return.
    hide_->SetValue(display_->HideCheck());
    RefreshSliders();
}

void CCurveDisplayDlg::RefreshSliders()
{
    for (wxPanel* p : sliders_) {
        p->Refresh(false);
    }
}

// The cases that break have changed the display and share the ShowState() at the end. The two that
// open a dialog return early because they refresh what they need themselves, and an unknown id
// does nothing.
void CCurveDisplayDlg::OnButton(int id)
{
    CurveDisplay& d = *display_;
    switch (id) {
    case kLeftLineLeft:
        d.LeftLineLeft();
        break;
    case kLeftLineRight:
        d.LeftLineRight();
        break;
    case kRightLineLeft:
        d.RightLineLeft();
        break;
    case kRightLineRight:
        d.RightLineRight();
        break;
    case kStartBack:
        d.RangeStartBack();
        break;
    case kStartForward:
        d.RangeStartForward();
        break;
    case kEndBack:
        d.RangeEndBack();
        break;
    case kEndForward:
        d.RangeEndForward();
        break;
    case kTopUp:
        d.BandTopUp();
        break;
    case kTopDown:
        d.BandTopDown();
        break;
    case kBottomUp:
        d.BandBottomUp();
        break;
    case kBottomDown:
        d.BandBottomDown();
        break;
    case kLineArea:
        // False means the step could not be done; the user is told, and the state is shown again
        // all the same.
        if (!d.LineArea()) {
            prompt_->Message(text::kLinesNeeded);
        }
        break;
    case kReset:
        d.ResetAll();
        break;
    case kCurveSettings: {
        CCurveSetDlg settings(this, d);
        // Only OK rebuilds; after Cancel the curves and the views stay as they are.
        if (settings.ShowModal() == wxID_OK) {
            d.BuildCurves();
            Rebuilt();
        }
        return;
    }
    case kRegisterTable: {
        // The list calls this back while it is still open, for changes that must show at once. The
        // request after ShowModal() covers the remaining ones when it closes.
        CRegListDlg list(this, d, *prompt_, [this] {
            display_->RequestRepaint();
            ShowState();
        });
        list.ShowModal();
        d.RequestRepaint();
        return;
    }
    default:
        return;
    }
    ShowState();
}

// Draws to whatever device it is given and reads only the display, so it does not depend on the
// dialog or its bitmap. The curves come first and the two vertical lines last, which keeps the
// lines visible on top of them.
void CCurveDisplayDlg::DrawPlot(wxDC& dc, const CurveDisplay& display)
{
    // Pixel lines as the plot has always had them: no smoothing, so every
    // point of a curve has exactly its colour.
    if (wxGraphicsContext* gc = dc.GetGraphicsContext()) {
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
    }
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    // A curve later in the order covers the earlier ones where they cross.
    for (int k : display.DrawOrder()) {
        const std::vector<PlotPoint> points = display.CurvePoints(k);
        // A line needs two points; a curve with fewer draws nothing.
        if (points.size() < 2) {
            continue;
        }
        std::vector<wxPoint> line(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            line[i] = wxPoint(points[i].x, points[i].y);
        }
        dc.SetPen(wxPen(ToWx(display.CurveAt(k).colour), 1));
        dc.DrawLines(static_cast<int>(line.size()), line.data());
    }
    wxPen dotted(*wxWHITE, 1, wxPENSTYLE_DOT);
    dotted.SetCap(wxCAP_PROJECTING);
    dc.SetPen(dotted);
    // The height of the bitmap, frame included. DrawLine() leaves out its end point, so a plot
    // height of 538 gives 540 and the line fills rows 0 to 539.
    const int bottom = display.PlotHeight() + 2;
    dc.DrawLine(display.LeftLine(), 0, display.LeftLine(), bottom);
    dc.DrawLine(display.RightLine(), 0, display.RightLine(), bottom);
}

void CCurveDisplayDlg::Redraw()
{
    {
        // The block ends the memory DC before the refresh: a bitmap still selected into one must
        // not be drawn by the paint handler.
        wxMemoryDC dc(back_);
        DrawPlot(dc, *display_);
    }
    // Tells the display that the pending repaint is done; it comes after the drawing, which shows
    // the state up to this point.
    display_->Repainted();
    plot_->Refresh(false);
}

// Several changes within one 60 ms period cost a single redraw, and a tick with nothing pending
// costs only the test.
void CCurveDisplayDlg::OnTimer(wxTimerEvent&)
{
    if (display_->RepaintPending() && display_->Built()) {
        Redraw();
    }
}

// A mouse event gives its position relative to the panel it came from, but the display wants it
// relative to all three sliders. Going through screen coordinates gives that: (30, 5) in one panel
// is (30, -95) in a panel placed 100 pixels below it. Points outside a panel are therefore normal.
std::array<PlotPoint, slider::kCount> CCurveDisplayDlg::SliderPoints(wxWindow* from, wxPoint at) const
{
    const wxPoint screen = from->ClientToScreen(at);
    std::array<PlotPoint, slider::kCount> points{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const wxPoint p = sliders_[i]->ScreenToClient(screen);
        points[i] = {p.x, p.y};
    }
    return points;
}

void CCurveDisplayDlg::OnSliderMouseDown(wxMouseEvent& event)
{
    auto* from = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (from == nullptr || !display_->Built()) {
        return;
    }
    // The mouse is captured only when the display accepts the press as a drag, so moves keep
    // arriving when the pointer leaves the panel. capture_ marks the drag for the move and release
    // handlers.
    if (display_->BeginDrag(SliderPoints(from, event.GetPosition()))) {
        from->CaptureMouse();
        capture_ = from;
        plot_->SetFocus();
    }
}

void CCurveDisplayDlg::OnSliderMouseMove(wxMouseEvent& event)
{
    auto* from = dynamic_cast<wxWindow*>(event.GetEventObject());
    // Moves without a drag begun here are ignored, even with the button down.
    if (from == nullptr || capture_ == nullptr || !event.LeftIsDown()) {
        return;
    }
    const std::array<PlotPoint, slider::kCount> points = SliderPoints(from, event.GetPosition());
    // Only the x positions count once a drag runs, so the pointer may stray up or down. A negative
    // result means there is nothing new to show.
    const int moved = display_->Drag({points[0].x, points[1].x, points[2].x});
    if (moved >= 0) {
        ShowState();
    }
}

// The common end for a release and for a lost capture. It also runs on a release that no drag
// preceded, so EndDrag() has to accept that.
void CCurveDisplayDlg::EndSliderDrag()
{
    capture_ = nullptr;
    display_->EndDrag();
}

void CCurveDisplayDlg::OnSliderMouseUp(wxMouseEvent&)
{
    // ReleaseMouse() may be called only by the window that holds the capture, hence the test
    // before it.
    if (capture_ != nullptr && capture_->HasCapture()) {
        capture_->ReleaseMouse();
    }
    EndSliderDrag();
}

// Destroy() deletes the dialog, so it must have been created with new and no pointer to it may be
// used after closing. The timer stops first so that no tick comes in between.
void CCurveDisplayDlg::OnClose(wxCloseEvent&)
{
    timer_.Stop();
    Destroy();
}

} // namespace curve

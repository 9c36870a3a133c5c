#pragma once
// "曲线显示": one curve file plotted as up to four curves. Modeless and
// without a parent; it deletes itself when closed. Its controls forward to
// the CurveDisplay it owns, which holds every rule; the dialog draws the plot
// into a (W+2) x (H+2) back buffer on a 60 ms timer when something changed,
// and paints the three sliders through a memory bitmap.

#include "curve/CurveDisplay.h"
#include "curve/Prompt.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/timer.h>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxPanel;
class wxStaticText;
class wxDC;

namespace curve {

class CCurveDisplayDlg : public wxDialog {
public:
    // Asks the user how to split the registers into curves; the dialog
    // builds its curves afterwards whatever the answer.
    using Configure = std::function<void(CCurveDisplayDlg& dialog, CurveDisplay& display)>;

    // Created hidden; Open() sets it up and shows it.
    CCurveDisplayDlg(std::unique_ptr<CurveDisplay> display, const std::string& path,
                     Prompt* prompt = nullptr);
    ~CCurveDisplayDlg() override;

    void Open(const Configure& configure);
    // The curve settings dialog, modal.
    static void RunCurveSettings(CCurveDisplayDlg& dialog, CurveDisplay& display);

    // Draws the plot into the back buffer now and shows it.
    void Redraw();
    static void DrawPlot(wxDC& dc, const CurveDisplay& display);

    CurveDisplay& Display() { return *display_; }
    const wxBitmap& BackBuffer() const { return back_; }
    wxPanel* Plot() const { return plot_; }
    wxPanel* SliderPanel(int which) const { return sliders_.at(static_cast<std::size_t>(which)); }
    wxStaticText* ValueText(int i) const { return texts_.at(static_cast<std::size_t>(i)); }
    wxChoice* CurveList() const { return curveList_; }
    wxButton* Button(int id) const;

    // Control ids.
    enum : int {
        kCurveSettings = 1060,
        kRegisterTable = 1034,
        kReset = 1061,
        kLeftLineLeft = 1062,
        kLeftLineRight = 1063,
        kRightLineLeft = 1064,
        kRightLineRight = 1065,
        kStartBack = 1066,
        kStartForward = 1067,
        kEndBack = 1068,
        kEndForward = 1069,
        kTopUp = 1070,
        kTopDown = 1071,
        kBottomUp = 1072,
        kBottomDown = 1073,
        kLineArea = 1083,
    };

private:
    void BuildControls();
    void Rebuilt();
    void ShowState();
    void RefreshSliders();
    void OnButton(int id);
    void OnTimer(wxTimerEvent& event);
    void OnSliderMouseDown(wxMouseEvent& event);
    void OnSliderMouseMove(wxMouseEvent& event);
    void OnSliderMouseUp(wxMouseEvent& event);
    void EndSliderDrag();
    std::array<PlotPoint, slider::kCount> SliderPoints(wxWindow* from, wxPoint at) const;
    void OnClose(wxCloseEvent& event);

    std::unique_ptr<CurveDisplay> display_;
    std::unique_ptr<Prompt> ownPrompt_;
    Prompt* prompt_ = nullptr;
    wxPanel* plot_ = nullptr;
    wxBitmap back_;
    std::array<wxPanel*, slider::kCount> sliders_{};
    wxChoice* curveList_ = nullptr;
    wxPanel* swatch_ = nullptr;
    wxCheckBox* hide_ = nullptr;
    std::array<wxStaticText*, 6> texts_{};
    wxTimer timer_;
    wxWindow* capture_ = nullptr;
};

} // namespace curve

#pragma once
// The data and algorithms of one curve display: the registers of one curve
// file turned into up to four curves (A to D, one band above the other), the
// shown sample range, each curve's band, minimum and maximum, the two
// auxiliary lines with the values under them, and the three range sliders.
// The display dialog (curve/gui/CurveDisplayDlg) only forwards its controls
// and the mouse here and paints what this class computes.
//
// A curve that got no sample (a small block split into several curves) has
// an empty range: it stays listed, but it is never drawn or searched, its
// minimum and maximum texts are empty, and the buttons and drags leave it
// alone.

#include "curve/CurveFile.h"
#include "curve/RangeSlider.h"
#include "curve/RegisterTable.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace curve {

inline constexpr int kMaxCurves = 4;
inline constexpr int kNoSample = -1;

namespace radix {
inline constexpr std::uint8_t kDecimal = 0;
inline constexpr std::uint8_t kHex = 1;
} // namespace radix

namespace width {
inline constexpr std::uint8_t k16 = 0;
inline constexpr std::uint8_t k32 = 1;
} // namespace width

namespace method {
inline constexpr std::uint8_t kPointByPoint = 0;
inline constexpr std::uint8_t kByArea = 1;
} // namespace method

struct CurveSample {
    std::int32_t value = 0; // a 16-bit curve uses the low 16 bits
    std::uint16_t reg = 0;  // D number of the (low) register
};

struct Curve {
    std::uint8_t radix = radix::kDecimal;
    std::uint8_t width = width::k16;
    Rgb colour;
    std::uint16_t sampleCount = 0;
    std::uint16_t rangeStart = 0;
    std::uint16_t rangeEnd = 0;
    std::uint16_t windowStart = 0;
    std::uint16_t windowEnd = 0;
    std::uint16_t bandTop = 0;
    std::uint16_t bandHeight = 0;
    int maxIndex = kNoSample; // kNoSample before the first search found one
    int minIndex = kNoSample;
    float density = 0.0F; // samples per pixel
    bool hidden = false;
    std::vector<CurveSample> samples;

    bool Empty() const { return sampleCount == 0; }
};

struct PlotPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PlotPoint&) const = default;
};

// The texts of the "曲线数据" group for one curve (GBK).
struct ValueTexts {
    std::string name;
    std::string minimum;
    std::string maximum;
    std::string left;
    std::string right;
    std::string density;
};

namespace slider {
inline constexpr int kLines = 0;
inline constexpr int kArea = 1;
inline constexpr int kAmplitude = 2;
inline constexpr int kCount = 3;
} // namespace slider

class CurveDisplay {
public:
    CurveDisplay();

    // Reads a curve file into the register table (every register back in
    // the curves) and sets the defaults: one curve of the file's radix and
    // width over the whole block.
    CurveFile::ReadResult Load(const std::string& path);
    CurveFile::ReadResult LoadText(std::string_view text);
    const CurveFile& File() const { return file_; }

    // Plot area less its frame; call before BuildCurves.
    void SetPlotSize(int plotWidth, int plotHeight);
    int PlotWidth() const { return w_; }
    int PlotHeight() const { return h_; }
    // Client size of a slider's control and the face colour it is painted on.
    void SetSliderControl(int which, int width, int height, Rgb face);

    // Registers to samples by the sampling method, then every view back to
    // its start for curve A. From the first build on the display has curves
    // to paint and drag.
    void BuildCurves();
    bool Built() const { return built_; }
    void ResetViews();
    void FindMinMax(int k);
    void UpdateDensity(int k);
    // The sample of curve k drawn within 5 pixels of x, kNoSample when none.
    int SampleAtPixel(int k, int x) const;
    ValueTexts ShowValueText(int k) const;
    // The points of curve k's polyline, empty when it is not drawn.
    std::vector<PlotPoint> CurvePoints(int k) const;
    // Curves in drawing order: A to D, then the selected one again on top.
    std::vector<int> DrawOrder() const;

    // Controls.
    void LeftLineLeft();
    void LeftLineRight();
    void RightLineLeft();
    void RightLineRight();
    void RangeStartBack();
    void RangeStartForward();
    void RangeEndBack();
    void RangeEndForward();
    void BandTopUp();
    void BandTopDown();
    void BandBottomUp();
    void BandBottomDown();
    // Zoom to the samples under the auxiliary lines; false (nothing changed)
    // when a line has no sample of the selected curve near it.
    bool LineArea();
    void SelectCurve(int k);
    void SetHidden(bool hidden);
    void SetColour(Rgb colour);
    void ResetAll();

    // Mouse, in each slider control's own coordinates; Drag answers the
    // slider whose values changed, or -1.
    bool BeginDrag(const std::array<PlotPoint, slider::kCount>& points);
    int Drag(const std::array<int, slider::kCount>& xs);
    void EndDrag();
    bool Dragging() const;

    // A sample of curve k as a number: 16-bit curves signed for decimal,
    // unsigned for hexadecimal; 32-bit likewise.
    std::int64_t SampleValue(int k, int i) const;
    bool SampleInCurve(int k, int i) const;

    // The block read from the file: its registers, its first and last D
    // number, its radix and width.
    const RegisterTable& Registers() const { return registers_; }
    std::uint16_t FirstRegister() const { return firstRegister_; }
    std::uint16_t LastRegister() const { return lastRegister_; }
    int RegisterCount() const { return lastRegister_ - firstRegister_ + 1; }
    bool FileHex() const { return fileHex_; }
    bool File32() const { return file32_; }
    // The register list takes a register out of every curve using it, or
    // puts it back.
    void SetInCurve(std::size_t reg, bool in);

    const std::array<Curve, kMaxCurves>& Curves() const { return curves_; }
    const Curve& CurveAt(int k) const { return curves_.at(static_cast<std::size_t>(k)); }
    int CurveCount() const { return curveCount_; }
    std::uint8_t Method() const { return method_; }
    // The curve settings' "确定": the curve count (1..4) and the sampling
    // method, and one curve's width, radix and number of samples.
    // BuildCurves makes the samples.
    void SetLayout(int curveCount, std::uint8_t samplingMethod);
    void SetCurveFormat(int k, std::uint8_t curveWidth, std::uint8_t curveRadix, std::uint16_t sampleCount);
    // Samples made elsewhere for curve k (a benchmark needs more than one
    // block holds); ResetViews brings the views to them.
    void SetSamples(int k, std::vector<CurveSample> samples);
    // Curve k's band, as the amplitude slider sets the selected curve's; it
    // stays within the plot height (std::out_of_range otherwise).
    void SetBand(int k, int top, int height);

    int LeftLine() const { return leftLine_; }
    int RightLine() const { return rightLine_; }
    int Selected() const { return selected_; }
    bool HideCheck() const { return hideCheck_; }

    // Set by every change the plot shows; the dialog's timer repaints and
    // clears it, so a burst of changes costs one repaint.
    bool RepaintPending() const { return repaint_; }
    void RequestRepaint() { repaint_ = true; }
    void Repainted() { repaint_ = false; }

    const CRangeSlider& Slider(int which) const { return sliders_.at(static_cast<std::size_t>(which)); }
    CRangeSlider& Slider(int which) { return sliders_.at(static_cast<std::size_t>(which)); }

    void SetupLineSlider();
    void SetupAreaSlider(int k);
    void SetupAmplitudeSlider(int k);

private:
    struct SliderControl {
        int width = 0;
        int height = 0;
        Rgb face;
    };

    void ApplyDefaults();
    void PrepareSlider(int which, int lo, int hi, int lower, int upper);
    void LinesToEdges();
    bool Drawable(int k) const;
    Curve& Current() { return curves_.at(static_cast<std::size_t>(selected_)); }
    void SetRange(int k, int start, int end);
    // One sample back (-1) or forward (1) at the start or the end of every
    // curve's range.
    void StepRanges(int startStep, int endStep);

    CurveFile file_;
    RegisterTable registers_;
    std::array<Curve, kMaxCurves> curves_;
    bool fileHex_ = false;
    bool file32_ = false;
    std::uint8_t method_ = method::kPointByPoint;
    int curveCount_ = 1;
    std::uint16_t firstRegister_ = 0;
    std::uint16_t lastRegister_ = 0;
    int leftLine_ = 0;
    int rightLine_ = 0;
    int selected_ = 0;
    bool hideCheck_ = false;
    bool repaint_ = false;
    bool built_ = false;
    int w_ = 0;
    int h_ = 0;
    std::array<CRangeSlider, slider::kCount> sliders_;
    std::array<SliderControl, slider::kCount> controls_;
};

// "曲线A" to "曲线D".
std::string CurveName(int k);

} // namespace curve

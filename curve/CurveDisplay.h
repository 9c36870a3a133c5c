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
    // its start for curve A.
    void BuildCurves();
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

    // State the dialogs read and write.
    RegisterTable registers;
    std::array<Curve, kMaxCurves> curves;
    bool fileHex = false;
    bool file32 = false;
    std::uint8_t samplingMethod = method::kPointByPoint;
    int curveCount = 1;
    std::uint16_t firstRegister = 0;
    std::uint16_t lastRegister = 0;
    int leftLine = 0;
    int rightLine = 0;
    int selected = 0;
    bool hideCheck = false;
    bool repaint = false;
    bool loaded = false;

    int RegisterCount() const { return lastRegister - firstRegister + 1; }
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
    Curve& Selected() { return curves.at(static_cast<std::size_t>(selected)); }
    void SetRange(int k, int start, int end);
    // One sample back (-1) or forward (1) at the start or the end of every
    // curve's range.
    void StepRanges(int startStep, int endStep);

    CurveFile file_;
    int w_ = 0;
    int h_ = 0;
    std::array<CRangeSlider, slider::kCount> sliders_;
    std::array<SliderControl, slider::kCount> controls_;
};

// "曲线A" to "曲线D".
std::string CurveName(int k);

} // namespace curve

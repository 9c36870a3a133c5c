/*
 * Turns a block of registers into curves and keeps samples, ranges, bands, lines and sliders in
 * step as buttons and drags change them. A load fills the register table and defaults, layout and
 * format calls adjust them, and BuildCurves makes the samples and resets the views, so plot size
 * and slider controls must be set before it. Later range changes go through SetRange, which renews
 * the extremes and density that drawing, texts and line picking rely on. The sliders hold copies
 * of ranges, bands and lines, so code that changes one side must update the other.
 */
#include "curve/CurveDisplay.h"

#include "curve/GrafelText.h"
#include "curve/TextFormat.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace curve {

namespace {

constexpr std::array<Rgb, kMaxCurves> kCurveColours = {Rgb{255, 255, 0}, Rgb{255, 255, 255}, Rgb{0, 0, 255},
                                                       Rgb{255, 0, 0}};
// A line finds a sample only this many pixels away from its x.
constexpr int kPickPixels = 5;
constexpr int kSliderBarHeight = 14;
constexpr int kThumbWidth = 9;
constexpr int kThumbHeight = 18;

} // namespace

std::string CurveName(int k)
{
    static constexpr std::array<const char*, kMaxCurves> kNames = {text::kCurveA, text::kCurveB,
                                                                   text::kCurveC, text::kCurveD};
    // A k outside 0 to 3 throws; a negative k becomes a huge index in the cast and is caught too.
    return kNames.at(static_cast<std::size_t>(k));
}

CurveDisplay::CurveDisplay()
{
    for (std::size_t k = 0; k < curves_.size(); ++k) {
        curves_[k].colour = kCurveColours[k];
    }
}

CurveFile::ReadResult CurveDisplay::Load(const std::string& path)
{
    // The table is replaced before the file is read, so after a failed load the old registers are
    // gone while the old curve settings and samples remain.
    registers_ = RegisterTable{};
    const CurveFile::ReadResult result = file_.Load(path, registers_);
    if (result == CurveFile::ReadResult::kOk) {
        ApplyDefaults();
    }
    return result;
}

CurveFile::ReadResult CurveDisplay::LoadText(std::string_view text)
{
    registers_ = RegisterTable{};
    const CurveFile::ReadResult result = file_.Parse(text, registers_);
    if (result == CurveFile::ReadResult::kOk) {
        ApplyDefaults();
    }
    return result;
}

// Sets the layout only; the samples of an earlier build stay until BuildCurves replaces them. The
// block bounds must be stored before RegisterCount is called.
void CurveDisplay::ApplyDefaults()
{
    const CurveHead& head = file_.Head();
    fileHex_ = head.hex;
    file32_ = head.wide;
    firstRegister_ = head.start;
    lastRegister_ = static_cast<std::uint16_t>(head.start + head.count - 1);
    curveCount_ = 1;
    method_ = method::kPointByPoint;
    for (Curve& c : curves_) {
        c.radix = fileHex_ ? radix::kHex : radix::kDecimal;
        c.width = file32_ ? width::k32 : width::k16;
        c.hidden = false;
    }
    const int n = RegisterCount();
    // A 32-bit sample takes two registers: a block of 61 gives 30 samples and the odd last
    // register is left over.
    curves_[0].sampleCount = static_cast<std::uint16_t>(file32_ ? n / 2 : n);
}

// SampleInCurve reads this flag on each call, so points and line texts follow it at once, while
// the stored extremes wait for the next FindMinMax.
void CurveDisplay::SetInCurve(std::size_t reg, bool in)
{
    registers_.inCurve.at(reg) = in ? 1 : 0;
}

void CurveDisplay::SetLayout(int curveCount, std::uint8_t samplingMethod)
{
    if (curveCount < 1 || curveCount > kMaxCurves) {
        throw std::out_of_range("CurveDisplay::SetLayout: curve count");
    }
    curveCount_ = curveCount;
    // The method is not checked: BuildCurves treats every value other than kPointByPoint as by
    // area.
    method_ = samplingMethod;
}

// Changes the count without touching the samples, so BuildCurves must run before the samples are
// read again.
void CurveDisplay::SetCurveFormat(int k, std::uint8_t curveWidth, std::uint8_t curveRadix,
                                  std::uint16_t sampleCount)
{
    Curve& c = curves_.at(static_cast<std::size_t>(k));
    c.width = curveWidth;
    c.radix = curveRadix;
    c.sampleCount = sampleCount;
}

void CurveDisplay::SetSamples(int k, std::vector<CurveSample> samples)
{
    // sampleCount has 16 bits; a longer vector would be counted wrongly after the cast.
    if (samples.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw std::length_error("CurveDisplay::SetSamples: more samples than a curve counts");
    }
    Curve& c = curves_.at(static_cast<std::size_t>(k));
    // The size has to be read before the move empties the vector.
    c.sampleCount = static_cast<std::uint16_t>(samples.size());
    c.samples = std::move(samples);
}

void CurveDisplay::SetBand(int k, int top, int height)
{
    if (top < 0 || height < 0 || top + height > h_) {
        throw std::out_of_range("CurveDisplay::SetBand: band outside the plot");
    }
    Curve& c = curves_.at(static_cast<std::size_t>(k));
    c.bandTop = static_cast<std::uint16_t>(top);
    c.bandHeight = static_cast<std::uint16_t>(height);
}

void CurveDisplay::SetPlotSize(int plotWidth, int plotHeight)
{
    // UpdateDensity divides by the width, so a width of 0 must not get in.
    if (plotWidth < 1 || plotHeight < 1) {
        throw std::logic_error("CurveDisplay::SetPlotSize: empty plot");
    }
    w_ = plotWidth;
    h_ = plotHeight;
    leftLine_ = 0;
    // The last sample of a range is drawn at x = w_ + 1, so the right line starts on it.
    rightLine_ = w_ + 1;
}

// Only stores the values; they reach the slider the next time PrepareSlider runs for it.
void CurveDisplay::SetSliderControl(int which, int width, int height, Rgb face)
{
    controls_.at(static_cast<std::size_t>(which)) = {width, height, face};
}

void CurveDisplay::BuildCurves()
{
    const int s = firstRegister_;
    const int m = curveCount_;
    auto regWidth = [&](int k) { return curves_[static_cast<std::size_t>(k)].width == width::k32 ? 2 : 1; };
    // The stride is the number of registers one sample of every curve takes together, which
    // separates two samples of the same curve in point-by-point order.
    int stride = 0;
    for (int k = 0; k < m; ++k) {
        stride += regWidth(k);
    }
    int offset = 0; // o(k) point by point, the running offset by area
    for (int k = 0; k < m; ++k) {
        Curve& c = curves_[static_cast<std::size_t>(k)];
        const int w = regWidth(k);
        c.samples.assign(c.sampleCount, CurveSample{});
        for (int j = 0; j < c.sampleCount; ++j) {
            // From register 100, with A 16-bit and B 32-bit, point by point has stride 3: A reads
            // 100, 103, 106 and B reads 101, 104, 107. By area with 10 samples in A, A reads 100
            // to 109 and B starts at 110 in steps of 2.
            const int reg = method_ == method::kPointByPoint ? s + offset + j * stride : s + offset + j * w;
            std::int32_t value = registers_.value.at(static_cast<std::size_t>(reg));
            if (w == 2) {
                // The low word comes first: 1 followed by 2 gives 1 + 2 * 65536 = 131073. Unsigned
                // arithmetic keeps a set top bit from overflowing a signed type.
                value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                                  65536u *
                                                      registers_.value.at(static_cast<std::size_t>(reg) + 1));
            }
            c.samples[static_cast<std::size_t>(j)] = {value, static_cast<std::uint16_t>(reg)};
        }
        // Point by point, the next curve starts right after this one's first sample; by area,
        // after its last.
        offset += method_ == method::kPointByPoint ? w : w * c.sampleCount;
        // The extremes found before referred to the old samples.
        c.maxIndex = c.minIndex = kNoSample;
    }
    selected_ = 0;
    // Ranges and bands must be final before the slider setups below copy them.
    ResetViews();
    hideCheck_ = curves_[0].hidden;
    LinesToEdges();
    SetupAreaSlider(0);
    SetupAmplitudeSlider(0);
    built_ = true;
    repaint_ = true;
}

void CurveDisplay::ResetViews()
{
    const int m = curveCount_;
    for (int k = 0; k < m; ++k) {
        Curve& c = curves_[static_cast<std::size_t>(k)];
        // Without the test, an empty curve's last index would wrap from -1 to 65535.
        const std::uint16_t last = c.Empty() ? 0 : static_cast<std::uint16_t>(c.sampleCount - 1);
        c.rangeStart = c.windowStart = 0;
        c.rangeEnd = c.windowEnd = last;
        // Bands share the height by integer division: 301 pixels over 4 curves give 75 each, with
        // tops at 0, 75, 150 and 225, and one row left at the bottom.
        c.bandHeight = static_cast<std::uint16_t>(h_ / m);
        c.bandTop = static_cast<std::uint16_t>(k * c.bandHeight);
        c.hidden = false;
        // Both calls read the range set above, so they come after it.
        FindMinMax(k);
        UpdateDensity(k);
    }
}

bool CurveDisplay::SampleInCurve(int k, int i) const
{
    const Curve& c = curves_.at(static_cast<std::size_t>(k));
    const std::size_t reg = c.samples.at(static_cast<std::size_t>(i)).reg;
    if (c.width == width::k32) {
        // A 32-bit sample counts only while both of its registers are in. The bound is tested
        // first because the operator[] lookups do not check it.
        return reg + 1 < kRegisterCount && registers_.inCurve[reg] != 0 && registers_.inCurve[reg + 1] != 0;
    }
    return registers_.inCurve.at(reg) != 0;
}

// The 64-bit result holds both readings of a word: 0xFFFE is 65534 in hexadecimal and -2 in
// decimal, and 0xFFFFFFFF is 4294967295 or -1.
std::int64_t CurveDisplay::SampleValue(int k, int i) const
{
    const Curve& c = curves_.at(static_cast<std::size_t>(k));
    const auto v = static_cast<std::uint32_t>(c.samples.at(static_cast<std::size_t>(i)).value);
    const bool hex = c.radix == radix::kHex;
    if (c.width == width::k32) {
        return hex ? std::int64_t{v} : std::int64_t{static_cast<std::int32_t>(v)};
    }
    const auto low = static_cast<std::uint16_t>(v & 0xFFFF);
    return hex ? std::int64_t{low} : std::int64_t{static_cast<std::int16_t>(low)};
}

// Scans the shown range and skips samples taken out of the curve. Callers must have set a valid
// range first.
void CurveDisplay::FindMinMax(int k)
{
    Curve& c = curves_.at(static_cast<std::size_t>(k));
    if (c.Empty()) {
        return;
    }
    int maxIndex = kNoSample;
    int minIndex = kNoSample;
    std::int64_t maxValue = 0;
    std::int64_t minValue = 0;
    for (int i = c.rangeStart; i <= c.rangeEnd; ++i) {
        if (!SampleInCurve(k, i)) {
            continue;
        }
        const std::int64_t v = SampleValue(k, i);
        // The first sample found seeds both extremes, so the zeros above never compete with real
        // values.
        if (maxIndex == kNoSample) {
            maxIndex = minIndex = i;
            maxValue = minValue = v;
            continue;
        }
        // Strictly greater or smaller: the first occurrence wins.
        if (v > maxValue) {
            maxValue = v;
            maxIndex = i;
        }
        if (v < minValue) {
            minValue = v;
            minIndex = i;
        }
    }
    // When the whole range is taken out, the earlier extremes stay. Both indexes are written
    // together, so testing one for kNoSample covers both.
    if (maxIndex != kNoSample) {
        c.maxIndex = maxIndex;
        c.minIndex = minIndex;
    }
}

void CurveDisplay::UpdateDensity(int k)
{
    Curve& c = curves_.at(static_cast<std::size_t>(k));
    // Counts the steps between samples, not the samples: 401 samples over 400 pixels give 1.0, and
    // a single sample gives 0.
    c.density = c.Empty() ? 0.0F : static_cast<float>(c.rangeEnd - c.rangeStart) / static_cast<float>(w_);
}

int CurveDisplay::SampleAtPixel(int k, int x) const
{
    if (k < 0 || k >= curveCount_) {
        return kNoSample;
    }
    const Curve& c = curves_[static_cast<std::size_t>(k)];
    // A range of one sample has density 0: no pixel stands for a sample.
    if (c.Empty() || c.density <= 0.0F) {
        return kNoSample;
    }
    // Truncation picks the sample at or left of x, and back is the pixel that sample stands for.
    // With density 0.125, x = 44 gives sample 5 at pixel 40, close enough; x = 47 also gives 5,
    // but 7 pixels away, so nothing is found.
    const int i = static_cast<int>(static_cast<float>(x) * c.density);
    const int back = static_cast<int>(static_cast<float>(i) / c.density);
    if (back < x - kPickPixels || back > x + kPickPixels) {
        return kNoSample;
    }
    const int candidate = i + c.rangeStart;
    // The right line may lie past the last sample, so the index is checked before SampleInCurve
    // uses it.
    if (candidate >= c.sampleCount || !SampleInCurve(k, candidate)) {
        return kNoSample;
    }
    return candidate;
}

// Builds the texts from the stored extremes and the samples under the two lines, picking each
// format by the curve's width and radix.
ValueTexts CurveDisplay::ShowValueText(int k) const
{
    const Curve& c = curves_.at(static_cast<std::size_t>(k));
    const bool hex = c.radix == radix::kHex;
    const bool wide = c.width == width::k32;
    // Formats by [width][radix].
    auto pick = [&](const char* d16, const char* h16, const char* d32, const char* h32) {
        return wide ? (hex ? h32 : d32) : (hex ? h16 : d16);
    };
    auto valueText = [&](const char* format, int i) {
        // SampleValue has already applied width and sign, so the value fits the 32-bit argument
        // passed for either radix.
        const std::int64_t v = SampleValue(k, i);
        const int reg = c.samples[static_cast<std::size_t>(i)].reg;
        if (hex) {
            return FormatText(format, static_cast<unsigned>(v), reg);
        }
        return FormatText(format, static_cast<int>(v), reg);
    };
    ValueTexts t;
    t.name = CurveName(k);
    if (!c.Empty() && c.minIndex != kNoSample) {
        t.minimum =
            valueText(pick(text::kMinDec16, text::kMinHex16, text::kMinDec32, text::kMinHex32), c.minIndex);
        t.maximum =
            valueText(pick(text::kMaxDec16, text::kMaxHex16, text::kMaxDec32, text::kMaxHex32), c.maxIndex);
    }
    // An empty or unused curve yields kNoSample here, so valueText is not called for it.
    const int left = SampleAtPixel(k, leftLine_);
    const int right = SampleAtPixel(k, rightLine_);
    t.left =
        left == kNoSample
            ? std::string(text::kLeftNone)
            : valueText(pick(text::kLeftDec16, text::kLeftHex16, text::kLeftDec32, text::kLeftHex32), left);
    t.right =
        right == kNoSample
            ? std::string(text::kRightNone)
            : valueText(pick(text::kRightDec16, text::kRightHex16, text::kRightDec32, text::kRightHex32),
                        right);
    t.density = FormatText(text::kDensityFormat, static_cast<double>(c.density));
    return t;
}

bool CurveDisplay::Drawable(int k) const
{
    const Curve& c = curves_.at(static_cast<std::size_t>(k));
    // A range of one sample is refused because CurvePoints divides by the distance between its
    // ends.
    return k < curveCount_ && !c.Empty() && !c.hidden && c.rangeStart != c.rangeEnd &&
           c.maxIndex != kNoSample;
}

std::vector<PlotPoint> CurveDisplay::CurvePoints(int k) const
{
    std::vector<PlotPoint> points;
    if (!Drawable(k)) {
        return points;
    }
    const Curve& c = curves_[static_cast<std::size_t>(k)];
    const int s = c.rangeStart;
    const int e = c.rangeEnd;
    const std::int64_t t = c.bandTop;
    const std::int64_t h = c.bandHeight;
    const std::int64_t maxValue = SampleValue(k, c.maxIndex);
    const std::int64_t minValue = SampleValue(k, c.minIndex);
    points.reserve(static_cast<std::size_t>(e - s + 1));
    for (int i = s; i <= e; ++i) {
        if (!SampleInCurve(k, i)) {
            continue; // the line joins its neighbours
        }
        // The first sample lands on x = 1 and the last on w_ + 1.
        const int x = static_cast<int>(static_cast<float>(w_ * (i - s)) / static_cast<float>(e - s)) + 1;
        std::int64_t y = 0;
        // Equal values never replace the first one found, so a flat curve has the same index
        // twice; it runs through the middle of its band, and the division by zero is avoided.
        if (c.maxIndex == c.minIndex) {
            y = t + 1 + h / 2;
        } else {
            // The maximum lies at the top of the band, the minimum at the bottom. With top 100,
            // height 50 and values from 0 to 200, a value of 50 gives 100 + 1 + 50 - 12 = 139. The
            // 64-bit product cannot overflow.
            y = t + 1 + h - (SampleValue(k, i) - minValue) * h / (maxValue - minValue);
        }
        points.push_back({x, static_cast<int>(y)});
    }
    return points;
}

std::vector<int> CurveDisplay::DrawOrder() const
{
    std::vector<int> order;
    for (int k = 0; k < curveCount_; ++k) {
        order.push_back(k);
    }
    // The last curve is on top already: with 3 curves, selecting 0 gives 0, 1, 2, 0, while
    // selecting 2 gives 0, 1, 2.
    if (selected_ != curveCount_ - 1) {
        order.push_back(selected_);
    }
    return order;
}

// Loads one slider completely: lo and hi bound its travel, lower and upper are the current values.
void CurveDisplay::PrepareSlider(int which, int lo, int hi, int lower, int upper)
{
    CRangeSlider& s = Slider(which);
    const SliderControl& control = controls_.at(static_cast<std::size_t>(which));
    s.SetBkColor(control.face);
    s.SetRange(lo, hi);
    s.SetUpper(upper);
    s.SetLower(lower);
    s.SetMinGap(0);
    // Centres the bar vertically: a control 40 pixels high puts it at 13.
    s.SetRect(0, (control.height - kSliderBarHeight) / 2, control.width, kSliderBarHeight);
    s.SetThumbWidth(kThumbWidth);
    s.SetThumbHeight(kThumbHeight);
    s.SetVisible(true);
}

void CurveDisplay::SetupLineSlider()
{
    // The present lines become the limits as well as the values, so LinesToEdges moves them
    // outwards before calling this.
    PrepareSlider(slider::kLines, leftLine_, rightLine_, leftLine_, rightLine_);
}

void CurveDisplay::SetupAreaSlider(int k)
{
    const Curve& c = curves_.at(static_cast<std::size_t>(k));
    // The window limits the travel and the range gives the thumbs, so zooming in leaves room to
    // widen again.
    PrepareSlider(slider::kArea, c.windowStart, c.windowEnd, c.rangeStart, c.rangeEnd);
}

void CurveDisplay::SetupAmplitudeSlider(int k)
{
    const Curve& c = curves_.at(static_cast<std::size_t>(k));
    // The lower thumb stands for the band's top edge and the upper thumb for its bottom edge,
    // counted downwards from the top of the plot.
    PrepareSlider(slider::kAmplitude, 0, h_, c.bandTop, c.bandTop + c.bandHeight);
}

void CurveDisplay::LinesToEdges()
{
    leftLine_ = 0;
    rightLine_ = w_ + 1;
    SetupLineSlider();
}

void CurveDisplay::LeftLineLeft()
{
    if (leftLine_ > 0) {
        --leftLine_;
        Slider(slider::kLines).SetLower(leftLine_);
    }
    repaint_ = true;
}

void CurveDisplay::LeftLineRight()
{
    // The lines may meet but not cross, which keeps the left sample at or before the right one in
    // LineArea.
    if (leftLine_ < rightLine_) {
        ++leftLine_;
        Slider(slider::kLines).SetLower(leftLine_);
    }
    repaint_ = true;
}

void CurveDisplay::RightLineLeft()
{
    if (leftLine_ < rightLine_) {
        --rightLine_;
        Slider(slider::kLines).SetUpper(rightLine_);
    }
    repaint_ = true;
}

void CurveDisplay::RightLineRight()
{
    if (rightLine_ < w_ + 1) {
        ++rightLine_;
        Slider(slider::kLines).SetUpper(rightLine_);
    }
    repaint_ = true;
}

// The one place where a range changes after a reset. Callers pass indexes already within the
// window, with start not beyond end.
void CurveDisplay::SetRange(int k, int start, int end)
{
    Curve& c = curves_[static_cast<std::size_t>(k)];
    c.rangeStart = static_cast<std::uint16_t>(start);
    c.rangeEnd = static_cast<std::uint16_t>(end);
    FindMinMax(k);
    UpdateDensity(k);
}

// Exactly one of the steps is expected to be nonzero, as it selects which limit is tested. Each
// curve is judged by its own window, so a short curve may stop while others move on.
void CurveDisplay::StepRanges(int startStep, int endStep)
{
    for (int k = 0; k < curveCount_; ++k) {
        const Curve& c = curves_[static_cast<std::size_t>(k)];
        // Each end stays within its window and never passes the other end.
        const bool movable = !c.Empty() && (startStep < 0   ? c.rangeStart > c.windowStart
                                            : startStep > 0 ? c.rangeStart < c.rangeEnd
                                            : endStep < 0   ? c.rangeEnd > c.rangeStart
                                                            : c.rangeEnd < c.windowEnd);
        if (movable) {
            SetRange(k, c.rangeStart + startStep, c.rangeEnd + endStep);
        }
    }
    // The slider shows the selected curve, even when that curve was the one that could not move.
    if (startStep != 0) {
        Slider(slider::kArea).SetLower(Current().rangeStart);
    } else {
        Slider(slider::kArea).SetUpper(Current().rangeEnd);
    }
    repaint_ = true;
}

void CurveDisplay::RangeStartBack()
{
    StepRanges(-1, 0);
}

void CurveDisplay::RangeStartForward()
{
    StepRanges(1, 0);
}

void CurveDisplay::RangeEndBack()
{
    StepRanges(0, -1);
}

void CurveDisplay::RangeEndForward()
{
    StepRanges(0, 1);
}

// Top and height change together so that the bottom edge stays put; the top does not move up from
// 1 or 0.
void CurveDisplay::BandTopUp()
{
    Curve& c = Current();
    if (!c.Empty() && c.bandTop > 1) {
        --c.bandTop;
        ++c.bandHeight;
        Slider(slider::kAmplitude).SetLower(c.bandTop);
    }
    repaint_ = true;
}

void CurveDisplay::BandTopDown()
{
    Curve& c = Current();
    // A height of 0 stops the step, since the unsigned field would otherwise wrap to 65535.
    if (!c.Empty() && c.bandHeight != 0) {
        ++c.bandTop;
        --c.bandHeight;
        Slider(slider::kAmplitude).SetLower(c.bandTop);
    }
    repaint_ = true;
}

void CurveDisplay::BandBottomUp()
{
    Curve& c = Current();
    if (!c.Empty() && c.bandHeight != 0) {
        --c.bandHeight;
        Slider(slider::kAmplitude).SetUpper(c.bandTop + c.bandHeight);
    }
    repaint_ = true;
}

void CurveDisplay::BandBottomDown()
{
    Curve& c = Current();
    // The bottom edge may reach the plot height but not pass it.
    if (!c.Empty() && c.bandTop + c.bandHeight < h_) {
        ++c.bandHeight;
        Slider(slider::kAmplitude).SetUpper(c.bandTop + c.bandHeight);
    }
    repaint_ = true;
}

bool CurveDisplay::LineArea()
{
    // Both samples are picked before any range changes, because SetRange alters the density that
    // the picking depends on.
    const int a = SampleAtPixel(selected_, leftLine_);
    const int b = SampleAtPixel(selected_, rightLine_);
    if (a == kNoSample || b == kNoSample) {
        return false;
    }
    for (int k = 0; k < curveCount_; ++k) {
        const Curve& c = curves_[static_cast<std::size_t>(k)];
        if (!c.Empty()) {
            // The selected curve's indexes apply to all curves, cut to each window: samples 30 to
            // 80 become 30 to 49 in a curve of 50 samples.
            SetRange(k, std::clamp<int>(a, c.windowStart, c.windowEnd),
                     std::clamp<int>(b, c.windowStart, c.windowEnd));
        }
    }
    SetupAreaSlider(selected_);
    // The chosen samples now fill the plot width, so the lines return to its edges.
    LinesToEdges();
    repaint_ = true;
    return true;
}

void CurveDisplay::SelectCurve(int k)
{
    if (k < 0 || k >= curveCount_) {
        throw std::out_of_range("CurveDisplay::SelectCurve");
    }
    selected_ = k;
    hideCheck_ = Current().hidden;
    // These two sliders describe one curve and must be reloaded; the line slider is shared by all
    // curves and keeps its position.
    SetupAreaSlider(k);
    SetupAmplitudeSlider(k);
    repaint_ = true;
}

void CurveDisplay::SetHidden(bool hidden)
{
    hideCheck_ = hidden;
    Current().hidden = hidden;
    repaint_ = true;
}

void CurveDisplay::SetColour(Rgb colour)
{
    Current().colour = colour;
    repaint_ = true;
}

// Unlike BuildCurves, this keeps the samples and the selection. Colours survive both.
void CurveDisplay::ResetAll()
{
    ResetViews();
    hideCheck_ = false;
    LinesToEdges();
    SetupAreaSlider(selected_);
    SetupAmplitudeSlider(selected_);
    repaint_ = true;
}

// The first slider that accepts its point takes the drag, so the later ones are not asked.
bool CurveDisplay::BeginDrag(const std::array<PlotPoint, slider::kCount>& points)
{
    for (int which = 0; which < slider::kCount; ++which) {
        const PlotPoint& p = points[static_cast<std::size_t>(which)];
        if (Slider(which).BeginDrag(p.x, p.y)) {
            return true;
        }
    }
    return false;
}

int CurveDisplay::Drag(const std::array<int, slider::kCount>& xs)
{
    for (int which = 0; which < slider::kCount; ++which) {
        CRangeSlider& s = Slider(which);
        // A slider whose values did not change is passed over; the first one that did is handled
        // and ends the call.
        if (!s.Drag(xs[static_cast<std::size_t>(which)])) {
            continue;
        }
        if (which == slider::kLines) {
            leftLine_ = s.GetLower();
            rightLine_ = s.GetUpper();
        } else if (which == slider::kArea) {
            if (!Current().Empty()) {
                for (int k = 0; k < curveCount_; ++k) {
                    const Curve& c = curves_[static_cast<std::size_t>(k)];
                    if (!c.Empty()) {
                        // The slider's limits come from the selected curve, so other curves need
                        // clamping to their own windows.
                        SetRange(k, std::clamp<int>(s.GetLower(), c.windowStart, c.windowEnd),
                                 std::clamp<int>(s.GetUpper(), c.windowStart, c.windowEnd));
                    }
                }
            }
        } else if (!Current().Empty()) {
            // Thumbs at 30 and 90 give a top of 30 and a height of 60.
            SetBand(selected_, s.GetLower(), s.GetUpper() - s.GetLower());
        }
        repaint_ = true;
        return which;
    }
    return -1;
}

void CurveDisplay::EndDrag()
{
    // Which slider took the drag is not recorded here, so all of them are released.
    for (CRangeSlider& s : sliders_) {
        s.EndDrag();
    }
}

bool CurveDisplay::Dragging() const
{
    return std::any_of(sliders_.begin(), sliders_.end(),
                       [](const CRangeSlider& s) { return s.IsDragging(); });
}

} // namespace curve

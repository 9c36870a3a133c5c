/*
 * Redraws the whole canvas from the document on each call, keeping no picture of the screen
 * between calls. Paint lays down the white ground and the grid, then takes the current screen's
 * element records in store order, decodes each one and hands it to the drawing method of its kind.
 * The placement outline, the selection frames and the rubber band come last, on top of the
 * elements. Records hold positions and sizes in panel dots; the display scale turns them into
 * canvas pixels, truncated at each step. Text and values go through the glyph cache, and pictures
 * are looked up by name in the document's bitmap library.
 */
#include "screeneditor/CanvasPainter.h"

#include "screeneditor/ElementRecord.h"

#include <algorithm>
#include <cstdio>

namespace vyra {

namespace {

// Must equal CanvasEditor::kNoTool. CanvasEditor.h includes this class's header, so the value is
// repeated here instead of being taken from there.
constexpr int kNoTool = 7;

// Cuts toward zero instead of rounding, so 7.9 becomes 7. Positions and sizes are cut separately,
// so sums of scaled parts can fall a pixel short of a scaled sum.
int Trunc(float v)
{
    return static_cast<int>(v);
}

bool IsLeadByte(char c)
{
    // The cast matters where char is signed: a GBK lead byte would compare as a negative number
    // there and never reach 0x81.
    return static_cast<unsigned char>(c) >= 0x81;
}

} // namespace

// What the drawing methods share about one element. It holds references, so it is only good for
// the loop pass in Paint that builds it.
struct CanvasPainter::Context {
    const CVyraDoc& doc;
    VyraCanvas& canvas;
    const std::string& record;
    // Canvas pixels per panel dot.
    float s;
    // In panel dots, not scaled; DrawText rounds widths to it before scaling.
    int spacing;
    int x;  // element left in pixels
    int y;  // element top in pixels
    int ew; // element width and height in pixels
    int eh;
};

// Turns a library bitmap into one ink flag per pixel. The library packs eight columns to a byte
// with the leftmost in the highest bit, and a cleared bit is ink: a byte 0x7F inks only the first
// of its eight columns. Rows start rowBytes apart, which may be more than the width needs.
MonoPicture CanvasPainter::PictureOf(const CBitmapLibrary::BitmapEntry& entry)
{
    MonoPicture picture;
    picture.width = static_cast<int>(entry.width);
    picture.height = static_cast<int>(entry.height);
    picture.ink.assign(static_cast<std::size_t>(picture.width * picture.height), 0);
    for (int row = 0; row < picture.height; ++row) {
        for (int col = 0; col < picture.width; ++col) {
            const std::uint8_t byte =
                entry
                    .bits[static_cast<std::size_t>(row) * entry.rowBytes + static_cast<std::size_t>(col / 8)];
            if (((byte >> (7 - col % 8)) & 1) == 0)
                picture.ink[static_cast<std::size_t>(row * picture.width + col)] = 1;
        }
    }
    return picture;
}

void CanvasPainter::DrawGrid(const DisplayModel& display, VyraCanvas& canvas)
{
    // The grid pitch is two spacings: spacing 8 at scale 1.5 gives a dot every 24 pixels.
    const int g = Trunc(static_cast<float>(display.spacing) * display.scale * 2.0f);
    // A tiny scale or a zero spacing truncates the pitch to 0, which would divide by zero below.
    if (g <= 0)
        return;
    // One less than the whole pitches that fit keeps dots off the far edge: 100 pixels at pitch 16
    // give 5 columns, the last at 80.
    const int columns = canvas.Width() / g - 1;
    const int rows = canvas.Height() / g - 1;
    for (int i = 1; i <= columns; ++i) {
        for (int j = 1; j <= rows; ++j)
            canvas.FillRect(i * g - 1, j * g - 1, i * g + 1, j * g + 1, kGrey);
    }
}

// Elements are numbered from 1, and a later one covers an earlier one where they overlap.
void CanvasPainter::Paint(const CVyraDoc& doc, const CanvasMarks& marks, VyraCanvas& canvas)
{
    const CScreenStore& store = doc.Store();
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height(), kWhite);
    if (marks.grid)
        DrawGrid(store.Display(), canvas);
    const float s = store.Display().scale;
    for (int i = 1; i <= store.ElementCount(); ++i) {
        const std::string& record = store.Element(i);
        const CVyraDoc::Rect r = doc.GetElementRect(record);
        // Clears the element's area first, so neither the grid nor an earlier element shows
        // through the parts its own drawing leaves untouched.
        canvas.FillRect(r.left, r.top, r.right, r.bottom, kWhite);
        ElementHead head;
        head.Decode(record);
        const Context c{doc,
                        canvas,
                        record,
                        s,
                        store.Display().spacing,
                        Trunc(static_cast<float>(head.x) * s),
                        Trunc(static_cast<float>(head.y) * s),
                        Trunc(doc.GetElementWidth(record)),
                        Trunc(doc.GetElementHeight(record))};
        switch (ElementKindOf(record)) {
        case ElementKind::kStaticText: {
            StaticTextRecord text;
            text.Decode(record);
            // DrawText returns early on an empty text; a single space still gives a reversed
            // element its black box.
            DrawText(c, text.text.empty() ? std::string_view(" ") : std::string_view(text.text), false);
            break;
        }
        case ElementKind::kDynamicText: {
            DynamicTextRecord states;
            states.Decode(record);
            // The canvas shows the first state that has a text. With every state empty, only the
            // cleared area remains.
            const auto shown = std::find_if(states.states.begin(), states.states.end(),
                                            [](const std::string& t) { return !t.empty(); });
            if (shown != states.states.end())
                DrawText(c, *shown, true);
            break;
        }
        case ElementKind::kDataDisplay:
            DrawDataDisplay(c);
            break;
        case ElementKind::kFunctionKey:
            DrawFunctionKey(c);
            break;
        case ElementKind::kLamp:
            DrawLamp(c);
            break;
        case ElementKind::kBarGraph:
            DrawBarGraph(c);
            break;
        case ElementKind::kTrendGraph:
            DrawTrendGraph(c);
            break;
        }
    }
    // The preview rectangle counts only while one of the seven element tools, 0 to 6, is armed.
    if (marks.activeTool >= 0 && marks.activeTool < kNoTool)
        canvas.DottedFrame(marks.preview.left, marks.preview.top, marks.preview.right, marks.preview.bottom);
    // Marks come after every element, so a later element never hides one.
    for (int i = 1; i <= store.ElementCount(); ++i) {
        const std::string& record = store.Element(i);
        // The record's first character is the selection flag; '1' means selected.
        if (!record.starts_with('1'))
            continue;
        const CVyraDoc::Rect r = doc.GetElementRect(record);
        // The solid white frame goes first, giving the dotted one an even ground where the element
        // itself is black.
        canvas.FrameRect(r.left, r.top, r.right, r.bottom, kWhite, 1);
        canvas.DottedFrame(r.left, r.top, r.right, r.bottom);
    }
    if (marks.banding) {
        // The band's corners come in drag order, so dragging up or left has right below left or
        // bottom below top; sorting them gives a proper rectangle either way.
        const auto [l, rgt] = std::minmax(marks.band.left, marks.band.right);
        const auto [t, b] = std::minmax(marks.band.top, marks.band.bottom);
        canvas.DottedFrame(l, t, rgt, b);
    }
}

// --- Texts ---------------------------------------------------------------------

void CanvasPainter::DrawRun(const Context& c, std::string_view run, int px, int boxWidth)
{
    TextFont font;
    font.Decode(c.record);
    const int cw = Trunc(static_cast<float>(font.charWidth) * c.s);
    const int ch = Trunc(static_cast<float>(font.charHeight) * c.s);
    // Characters stand on the element's bottom edge, while the reverse box below spans its full
    // height.
    const int ty = c.y + c.eh - ch;
    // Any of the three low attribute bits turns the run white on black.
    const bool reverse = (font.attribute & 7) != 0;
    // The box is filled once and the white glyphs go over it without a ground of their own. A
    // normal run has no box, so each glyph brings its white ground instead.
    if (reverse)
        c.canvas.FillRect(px, c.y, px + boxWidth, c.y + c.eh, kBlack);
    const Colour white = kWhite;
    for (std::size_t i = 0; i < run.size();) {
        // A GBK pair is one glyph two cells wide, so a run always advances by its byte count times
        // the cell width, which DrawText counts on when it places what follows. A lead byte with
        // nothing after it is drawn as a single byte.
        const std::size_t n = (IsLeadByte(run[i]) && i + 1 < run.size()) ? 2 : 1;
        const int cell = static_cast<int>(n) * cw;
        const MonoPicture& glyph = glyphs_.Get(font.face, cell, ch, run.substr(i, n));
        if (reverse)
            c.canvas.Glyph(glyph, px, ty, kWhite, nullptr);
        else
            c.canvas.Glyph(glyph, px, ty, kBlack, &white);
        px += cell;
        i += n;
    }
}

// Splits the text at its picture tags and moves px along piece by piece. "AB<i>U0001</i>C" draws
// the run "AB", then the picture named "U0001", then goes on with "C". The U belongs to the name,
// so the search looks for it but the cut keeps it.
void CanvasPainter::DrawText(const Context& c, std::string_view text, bool dynamicText)
{
    TextFont font;
    font.Decode(c.record);
    const int cw = Trunc(static_cast<float>(font.charWidth) * c.s);
    const bool reverse = (font.attribute & 7) != 0;
    int px = c.x;
    std::string_view p = text;
    for (;;) {
        const std::size_t a = p.find("<i>U");
        const std::size_t b = p.find("</i>");
        if (a == std::string_view::npos || b == std::string_view::npos)
            break;
        // A closing tag before any opening one ends a run drawn as text.
        const std::string_view run = a < b ? p.substr(0, a) : p.substr(0, b + 4);
        if (!run.empty()) {
            DrawRun(c, run, px, static_cast<int>(run.size()) * cw);
            px += static_cast<int>(run.size()) * cw;
        }
        if (a < b) {
            const std::string name(p.substr(a + 3, b - a - 3));
            const int index = c.doc.Bitmaps().Find(name);
            if (index < 0) {
                // A picture the library lacks leaves a gap of 16 dots, so the text after it stays
                // apart from the text before.
                px = Trunc(static_cast<float>(px) + 16.0f * c.s);
            } else {
                const int bw = static_cast<int>(c.doc.Bitmaps().GetWidth(static_cast<std::size_t>(index)));
                DrawStyle(c, name, px, reverse);
                // The advance after a picture is rounded up to a whole number of spacings, in dots
                // before scaling: a picture 20 wide with spacing 8 takes 24. The picture itself
                // keeps its own width.
                const int d = c.spacing;
                if (d > 0 && bw % d != 0)
                    px = Trunc(static_cast<float>(bw + d - bw % d) * c.s + static_cast<float>(px));
                else
                    px = Trunc(static_cast<float>(bw) * c.s + static_cast<float>(px));
            }
        }
        p = p.substr(b + 4);
    }
    if (p.empty())
        return;
    // The box width shows only in reverse runs. It is the run's own width by default, the
    // element's width for static text in a vector font, and for dynamic text in a vector font the
    // whole text's byte count times the character width, rounded up to the spacing: 5 bytes of 10
    // dots with spacing 8 give 56.
    int box = static_cast<int>(p.size()) * cw;
    if (font.Vector() && !dynamicText) {
        box = c.ew;
    } else if (font.Vector()) {
        int dots = static_cast<int>(text.size()) * font.charWidth;
        if (c.spacing > 0 && dots % c.spacing != 0)
            dots += c.spacing - dots % c.spacing;
        box = Trunc(static_cast<float>(dots) * c.s);
    }
    DrawRun(c, p, px, box);
}

// --- Pictures -------------------------------------------------------------------

bool CanvasPainter::DrawStyle(const Context& c, const std::string& name, int x, bool invert, int* drawnWidth,
                              int* drawnHeight)
{
    // Pictures stand on the element's bottom edge like the text. When the name is not found
    // nothing is drawn and the two size outputs stay as they were; DrawLamp uses the false result
    // to try another picture.
    const CBitmapLibrary& library = c.doc.Bitmaps();
    const int index = library.Find(name);
    if (index < 0)
        return false;
    const auto& entry = library.GetBitmap(static_cast<std::size_t>(index));
    const int w = Trunc(static_cast<float>(entry.width) * c.s);
    const int h = Trunc(static_cast<float>(entry.height) * c.s);
    c.canvas.Picture(PictureOf(entry), x, c.y + c.eh - h, w, h,
                     invert ? VyraCanvas::Blit::kInvert : VyraCanvas::Blit::kCopy);
    if (drawnWidth != nullptr)
        *drawnWidth = w;
    if (drawnHeight != nullptr)
        *drawnHeight = h;
    return true;
}

// The key number picks an entry of the display's style table, and that entry names the picture: 12
// becomes "H0012". A key or style out of range leaves the area blank.
void CanvasPainter::DrawFunctionKey(const Context& c)
{
    FunctionKeyRecord key;
    key.Decode(c.record);
    const auto& styles = c.doc.Store().Display().keyStyles;
    if (key.key < 0 || static_cast<std::size_t>(key.key) >= styles.size())
        return;
    const int n = styles[static_cast<std::size_t>(key.key)];
    // Keeps the number to four digits, so the name always fits its buffer.
    if (n < 0 || n >= 10000)
        return;
    char name[8];
    std::snprintf(name, sizeof name, "H%04d", n);
    // Character 15 decides how the key is drawn: '0' as it is, '1' greyed, anything else not at
    // all.
    const char shown = c.record.size() > 15 ? c.record[15] : '\0';
    if (shown != '0' && shown != '1')
        return;
    int w = 0;
    int h = 0;
    if (!DrawStyle(c, name, c.x, false, &w, &h) || shown == '0')
        return;
    // An invisible key shows greyed: every second pixel row and column white.
    const int top = c.y + c.eh - h;
    c.canvas.Line(c.x, top, c.x + w, top, kWhite, 1);
    c.canvas.Line(c.x + w, top, c.x + w, top + h, kWhite, 1);
    c.canvas.Line(c.x + w, top + h, c.x, top + h, kWhite, 1);
    // Halving drops the odd pixel: a width of 9 gets lines at 0, 2, 4 and 6, with the frame drawn
    // above closing the right side.
    for (int i = 0; i < w / 2; ++i)
        c.canvas.Line(c.x + 2 * i, top, c.x + 2 * i, top + h, kWhite, 1);
    for (int j = 0; j < h / 2; ++j)
        c.canvas.Line(c.x, top + 2 * j, c.x + w, top + 2 * j, kWhite, 1);
}

// Shows the off picture, or the on picture when the library has no off one.
void CanvasPainter::DrawLamp(const Context& c)
{
    LampRecord lamp;
    lamp.Decode(c.record);
    if (!DrawStyle(c, "L" + lamp.offStyle, c.x, false))
        DrawStyle(c, "L" + lamp.onStyle, c.x, false);
}

// --- Values and graphs ---------------------------------------------------------

void CanvasPainter::DrawDataDisplay(const Context& c)
{
    // Draws a sample value: a sign cell, the digits 1, 2, 3 and so on, and the decimal point laid
    // over them. Unlike text runs, it hangs from the element's top edge.
    DataDisplayRecord data;
    data.Decode(c.record);
    const int cw = Trunc(static_cast<float>(data.font.charWidth) * c.s);
    const int ch = Trunc(static_cast<float>(data.font.charHeight) * c.s);
    const int d = data.digits;
    const int p = data.decimals;
    const bool decimal = data.radix == 0;
    std::string digits = std::string("1234567890").substr(0, static_cast<std::size_t>(std::clamp(d, 0, 10)));
    // With every digit a decimal, a leading zero goes before the point: 3 digits and 3 decimals
    // read 0.123.
    if (p != 0 && decimal && p == d)
        digits = "0" + digits;
    const Colour white = kWhite;
    auto draw = [&](std::string_view text, int x, bool opaque) {
        for (char character : text) {
            c.canvas.Glyph(glyphs_.Get(data.font.face, cw, ch, std::string_view(&character, 1)), x, c.y,
                           kBlack, opaque ? &white : nullptr);
            x += cw;
        }
    };
    draw(decimal && data.signedValue ? "-" : " ", c.x, true);
    // The digits start a ninth of a cell closer to the sign than a full cell would put them.
    draw(digits, c.x + cw - cw / 9, true);
    if (p != 0 && decimal) {
        // Counts the cells before the point, sign included: 5 digits with 2 decimals give 4. The
        // point has no cell of its own; it is drawn three eighths of a cell back from there,
        // without a ground so that it doesn't wipe the digits beside it.
        const int cells = p == d ? d - p + 2 : d - p + 1;
        draw(".", cells * cw + c.x - cw * 3 / 8, false);
    }
}

void CanvasPainter::DrawBarGraph(const Context& c)
{
    BarGraphRecord graph;
    graph.Decode(c.record);
    const int x = c.x;
    const int y = c.y;
    const int w = Trunc(static_cast<float>(graph.width) * c.s);
    const int h = Trunc(static_cast<float>(graph.height) * c.s);
    VyraCanvas& k = c.canvas;
    k.FillRect(x, y, x + w, y + h, kWhite);
    // Directions 0 and 1 are upright with the scale at the left; the others lie flat with the
    // scale underneath.
    const bool vertical = graph.direction == 0 || graph.direction == 1;
    if (!vertical) {
        k.FrameRect(x + 1, y + 1, x + w, y + h - 6, kBlack, 2);
        // The division is on whole numbers before the conversion, so 50 pixels give ticks 12
        // apart; the last tick is placed from the far edge and takes up the remainder.
        const float q = static_cast<float>(w / 4);
        k.Line(x + 1, y + h - 6, x + 1, y + h - 1, kBlack, 2);
        k.Line(Trunc(static_cast<float>(x) + q), y + h - 6, Trunc(static_cast<float>(x) + q), y + h - 3,
               kBlack, 2);
        k.Line(Trunc(static_cast<float>(x) + 2 * q), y + h - 6, Trunc(static_cast<float>(x) + 2 * q),
               y + h - 1, kBlack, 2);
        k.Line(Trunc(static_cast<float>(x) + 3 * q), y + h - 6, Trunc(static_cast<float>(x) + 3 * q),
               y + h - 3, kBlack, 2);
        k.Line(x + w - 1, y + h - 6, x + w - 1, y + h - 1, kBlack, 2);
        // The bar is a fixed third of the length, not a value. Direction 3 fills from the left,
        // the other flat one from the right.
        const float t = static_cast<float>(w / 3);
        if (graph.direction == 3)
            k.FillRect(x + 1, y + 1, Trunc(t + static_cast<float>(x)), y + h - 6, kBlack);
        else
            k.FillRect(Trunc(static_cast<float>(x + w) - t), y + 1, x + w, y + h - 6, kBlack);
        return;
    }
    k.FrameRect(x + 6, y + 1, x + w, y + h, kBlack, 2);
    const float q = static_cast<float>(h / 4);
    k.Line(x, y + 1, x + 4, y + 1, kBlack, 2);
    k.Line(x + 2, Trunc(static_cast<float>(y) + q), x + 4, Trunc(static_cast<float>(y) + q), kBlack, 2);
    k.Line(x, Trunc(static_cast<float>(y) + 2 * q), x + 4, Trunc(static_cast<float>(y) + 2 * q), kBlack, 2);
    k.Line(x + 2, Trunc(static_cast<float>(y) + 3 * q), x + 4, Trunc(static_cast<float>(y) + 3 * q), kBlack,
           2);
    k.Line(x, y + h - 1, x + 4, y + h - 1, kBlack, 2);
    const float t = static_cast<float>(h / 3);
    // Direction 1 hangs the bar from the top; direction 0 stands it on the bottom.
    if (graph.direction == 1)
        k.FillRect(x + 6, y + 1, x + w, Trunc(static_cast<float>(y) + t), kBlack);
    else
        k.FillRect(x + 6, Trunc(static_cast<float>(y + h) - t), x + w, y + h, kBlack);
}

void CanvasPainter::DrawTrendGraph(const Context& c)
{
    // Only the width and height are used from this record.
    BarGraphRecord graph;
    graph.Decode(c.record);
    const int x = c.x;
    const int y = c.y;
    const int w = Trunc(static_cast<float>(graph.width) * c.s);
    const int h = Trunc(static_cast<float>(graph.height) * c.s);
    VyraCanvas& k = c.canvas;
    k.FillRect(x, y, x + w, y + h, kWhite);
    k.Line(x, y + 6, x + 6, y, kBlack, 2);
    k.Line(x + 6, y, x + 6, y + h - 6, kBlack, 2);
    k.Line(x + 6, y + h - 6, x + w - 1, y + h - 6, kBlack, 2);
    k.Line(x + w - 1, y + h - 6, x + w - 6, y + h - 1, kBlack, 2);
    const float v = static_cast<float>((h - 5) / 4);
    const auto at = [](int base, float offset) { return Trunc(static_cast<float>(base) + offset); };
    k.Line(x + 2, at(y, v), x + 4, at(y, v), kBlack, 2);
    k.Line(x, at(y, 2 * v), x + 4, at(y, 2 * v), kBlack, 2);
    k.Line(x + 2, at(y, 3 * v), x + 4, at(y, 3 * v), kBlack, 2);
    k.Line(x, y + h - 6, x + 4, y + h - 6, kBlack, 2);
    // The sample curve zigzags between two thirds and one third of the height in three strokes: at
    // 65 pixels high it runs through 40, 20, 40 and 20 below the top. The last stroke ends at the
    // right edge itself, so the division's remainder leaves no gap.
    const float bx = static_cast<float>((w - 5) / 3);
    const float by = static_cast<float>((h - 5) / 3);
    k.Line(x + 5, at(y, 2 * by), at(x + 5, bx), at(y, by), kBlack, 2);
    k.Line(at(x + 5, bx), at(y, by), at(x + 5, 2 * bx), at(y, 2 * by), kBlack, 2);
    k.Line(at(x + 5, 2 * bx), at(y, 2 * by), x + w - 1, at(y, by), kBlack, 2);
}

} // namespace vyra

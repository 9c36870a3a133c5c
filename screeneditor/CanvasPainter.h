#pragma once
// One paint pass of the canvas: the white background, the grid, every
// element of the current screen in record order (later ones cover earlier
// ones), the placement outline of an armed tool, the selection marks on top
// of everything and the rubber band. Elements are drawn as the panel shows
// them, enlarged by the display scale: texts in character cells from the
// panel's glyphs, pictures from the screen's bitmap library, graphs as fixed
// samples in their frames.

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/CanvasGlyphs.h"
#include "screeneditor/VyraCanvas.h"

#include <string>
#include <string_view>

namespace vyra {

// What the view adds to the screen's elements.
struct CanvasMarks {
    bool grid = true;
    int activeTool = 7; // 0-6 a tool is armed
    CVyraDoc::Rect preview;
    bool banding = false;
    CVyraDoc::Rect band; // corners in any order
};

class CanvasPainter {
public:
    explicit CanvasPainter(CanvasGlyphs& glyphs) : glyphs_(glyphs) {}

    void Paint(const CVyraDoc& doc, const CanvasMarks& marks, VyraCanvas& canvas);
    // Grey 2 x 2 points every two minimum spacings, none on the border; a
    // spacing that makes the step 0 draws nothing.
    static void DrawGrid(const DisplayModel& display, VyraCanvas& canvas);
    // The picture of a bitmap library entry: clear bits are ink.
    static MonoPicture PictureOf(const CBitmapLibrary::BitmapEntry& entry);

private:
    struct Context;

    void DrawText(const Context& c, std::string_view text, bool dynamicText);
    void DrawRun(const Context& c, std::string_view run, int px, int boxWidth);
    void DrawDataDisplay(const Context& c);
    void DrawFunctionKey(const Context& c);
    void DrawLamp(const Context& c);
    static void DrawBarGraph(const Context& c);
    static void DrawTrendGraph(const Context& c);
    // Stretches a library picture bottom-aligned into the element at x;
    // false when the library does not hold it.
    static bool DrawStyle(const Context& c, const std::string& name, int x, bool invert,
                          int* drawnWidth = nullptr, int* drawnHeight = nullptr);

    CanvasGlyphs& glyphs_;
};

} // namespace vyra

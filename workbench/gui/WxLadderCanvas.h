#pragma once
// The ladder painter's surface over a wx device context (the view's back
// buffer). Texts use the fixed-pitch Mono face of WenQuanYi Zen Hei at the
// painter's pixel heights; a font is made once per height and kept, since
// making one per text would cost more than the whole rest of a repaint.
// Given the view's text cache, texts keep their layouts between repaints.
// Lines are stroked on the context's cairo surface directly when it has
// one, as the context would stroke them, without the path object and the
// scratch surface it makes for every line.

#include "workbench/LadderCanvas.h"
#include "workbench/gui/TextLayoutCache.h"

#include <map>

#include <wx/dc.h>
#include <wx/font.h>

namespace workbench::gui {

class WxLadderCanvas final : public LadderCanvas {
public:
    static constexpr const char* kFaceName = "WenQuanYi Zen Hei Mono";

    // texts, when given, outlives the canvas and serves only canvases on
    // the same view.
    explicit WxLadderCanvas(wxDC& dc, TextLayoutCache* texts = nullptr);

    void Line(int x0, int y0, int x1, int y1, std::int32_t colour, int width) override;
    void FillRect(int left, int top, int right, int bottom, std::int32_t colour) override;
    void FrameRect(int left, int top, int right, int bottom, std::int32_t colour) override;
    void HalfEllipse(int left, int top, int right, int bottom, bool leftHalf, std::int32_t colour) override;
    void Text(const std::string& gbk, int left, int top, int right, int bottom, Align align,
              std::int32_t colour, int fontHeight) override;
    void Glyph(const std::string& gbk, int x, int y, std::int32_t colour, int fontHeight) override;

private:
    struct FontInfo {
        wxFont font;
        int charWidth = 0; // of a single-byte character
        int charHeight = 0;
    };
    const FontInfo& UseFont(int height, std::int32_t colour);
    void UsePen(std::int32_t colour, int width);
    void DrawText(const std::string& gbk, int fontHeight, const FontInfo& font, std::int32_t colour, int x,
                  int y);

    wxDC& dc_;
    TextLayoutCache* texts_ = nullptr; // null when texts are drawn through dc_
    cairo_t* cairo_ = nullptr;         // the back buffer's cairo context; null when lines go through dc_
    std::map<int, FontInfo> fonts_;
    int currentFont_ = -1;
    std::int32_t penColour_ = -1;
    int penWidth_ = -1;
};

} // namespace workbench::gui

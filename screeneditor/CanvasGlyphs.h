#pragma once
// Character pictures for the canvas's text runs, drawn by the panel's glyph
// rasterizer and kept by face, cell size and character, so a repaint draws
// each character once.

#include "screeneditor/GlyphRasterizer.h"
#include "screeneditor/VyraCanvas.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace vyra {

class CanvasGlyphs {
public:
    CanvasGlyphs();
    ~CanvasGlyphs();
    CanvasGlyphs(const CanvasGlyphs&) = delete;
    CanvasGlyphs& operator=(const CanvasGlyphs&) = delete;

    // One character (one byte, or a GBK pair) in a cell of width x height
    // pixels.
    const MonoPicture& Get(int face, int width, int height, std::string_view character);
    std::size_t CachedCount() const { return cache_.size(); }
    void Clear() { cache_.clear(); }

private:
    class NoStyles;
    std::unique_ptr<NoStyles> source_;
    std::unique_ptr<CGlyphRasterizer> rasterizer_;
    std::map<std::tuple<int, int, int, std::string>, MonoPicture> cache_;
};

} // namespace vyra

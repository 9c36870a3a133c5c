#include "screeneditor/CanvasGlyphs.h"

#include <vector>

namespace vyra {

// Text runs never name style pictures or vector slices: those are drawn
// from the bitmap library.
class CanvasGlyphs::NoStyles : public GlyphSource {
public:
    std::string StyleEntry(int, int) const override { return {}; }
    bool StyleSize(int, int, int&, int&) const override { return false; }
    bool FindVectorSlice(std::string_view, VectorSliceSource&) const override { return false; }
};

CanvasGlyphs::CanvasGlyphs()
    : source_(std::make_unique<NoStyles>()), rasterizer_(std::make_unique<CGlyphRasterizer>(*source_, 1))
{}

CanvasGlyphs::~CanvasGlyphs() = default;

const MonoPicture& CanvasGlyphs::Get(int face, int width, int height, std::string_view character)
{
    auto key = std::make_tuple(face, width, height, std::string(character));
    if (auto found = cache_.find(key); found != cache_.end())
        return found->second;
    MonoPicture picture;
    picture.width = width > 0 ? width : 0;
    picture.height = height > 0 ? height : 0;
    picture.ink.assign(static_cast<std::size_t>(picture.width * picture.height), 0);
    if (picture.width > 0 && picture.height > 0) {
        std::vector<std::uint8_t> dots(static_cast<std::size_t>(rasterizer_->MatrixBytes(width, height)));
        rasterizer_->TextToDots(character, face, width, height, dots);
        // Bands of eight rows from the top, one byte per column; bit n is
        // row 8 x band + n.
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const std::size_t at = static_cast<std::size_t>((y / 8) * width + x);
                if ((dots[at] >> (y % 8)) & 1)
                    picture.ink[static_cast<std::size_t>(y * picture.width + x)] = 1;
            }
        }
    }
    return cache_.emplace(std::move(key), std::move(picture)).first->second;
}

} // namespace vyra

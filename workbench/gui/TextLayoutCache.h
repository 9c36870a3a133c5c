#pragma once
// Texts of a view kept laid out between repaints. A wx device context lays
// a text out twice for every DrawText (once to draw it, once more to
// measure it for its bounding box) and throws both layouts away; a view
// draws the same few hundred device texts, step numbers and comment
// characters on every timer tick, so shaping them dominated a repaint.
//
// Under wxGTK the back buffer's context draws through cairo and Pango: the
// cache keeps one Pango layout per font and text and shows it on the
// context's cairo surface, which is exactly what wx's own DrawText does
// with a fresh layout. Where the context has no cairo surface, texts are
// drawn through the device context as before.
//
// Only the GUI thread uses a cache.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>

// Declared as cairo and Pango declare them; their headers stay in the .cpp.
typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace workbench::gui {

class TextLayoutCache {
public:
    // Layouts kept at most; past that the cache starts afresh, which a
    // scroll through a long program reaches only every few thousand
    // distinct step numbers.
    static constexpr std::size_t kMaxLayouts = 4096;

    TextLayoutCache();
    ~TextLayoutCache();
    TextLayoutCache(const TextLayoutCache&) = delete;
    TextLayoutCache& operator=(const TextLayoutCache&) = delete;

    // Starts a repaint on dc. False when dc does not draw through cairo:
    // then Draw draws nothing and callers draw through dc.
    bool Begin(wxDC& dc);
    // Draws a GBK text in font (told apart from the repaint's other fonts
    // by fontKey) with its top-left corner at (x, y), as dc.DrawText with
    // a transparent background would. False when nothing was drawn.
    bool Draw(int fontKey, const wxFont& font, std::string_view gbk, int x, int y, const wxColour& colour);

    std::size_t Size() const { return layouts_.size(); }

private:
    struct Key {
        int font = 0;
        std::string text;
        bool operator==(const Key& other) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            return std::hash<std::string>()(key.text) * 31u + static_cast<std::size_t>(key.font);
        }
    };
    PangoLayout* LayoutOf(int fontKey, const wxFont& font, std::string_view gbk);
    void Clear();

    PangoContext* context_ = nullptr; // shared by the layouts
    cairo_t* cairo_ = nullptr;        // of the repaint under way
    std::unordered_map<Key, PangoLayout*, KeyHash> layouts_;
};

} // namespace workbench::gui

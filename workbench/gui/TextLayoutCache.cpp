/*
 * Draws texts by looking up a finished Pango layout under the font key and the GBK bytes, and lays
 * a text out only on a miss. Begin must come first in each repaint: it fetches the cairo context
 * that Draw paints on and brings the shared Pango context up to date. The map owns one reference
 * to each layout, which Clear releases.
 */
#include "workbench/gui/TextLayoutCache.h"

#include "platform/wx/WxText.h"

#include <pango/pangocairo.h>

#include <wx/fontutil.h>
#include <wx/graphics.h>

namespace workbench::gui {

TextLayoutCache::TextLayoutCache() = default;

TextLayoutCache::~TextLayoutCache()
{
    Clear();
    if (context_ != nullptr) {
        g_object_unref(context_);
    }
}

void TextLayoutCache::Clear()
{
    for (auto& entry : layouts_) {
        g_object_unref(entry.second);
    }
    layouts_.clear();
}

bool TextLayoutCache::Begin(wxDC& dc)
{
    // After a failed Begin this stays null, so Draw refuses instead of painting on the context of
    // an earlier repaint.
    cairo_ = nullptr;
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (gc == nullptr || gc->GetRenderer() == nullptr || gc->GetRenderer()->GetName() != "cairo") {
        return false;
    }
    auto* cairo = static_cast<cairo_t*>(gc->GetNativeContext());
    if (cairo == nullptr) {
        return false;
    }
    if (context_ == nullptr) {
        context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
        if (context_ == nullptr) {
            return false;
        }
    }
    // Takes the surface's font options and transformation; when they are
    // those of the last repaint the kept layouts stay valid.
    pango_cairo_update_context(cairo, context_);
    cairo_ = cairo;
    return true;
}

PangoLayout* TextLayoutCache::LayoutOf(int fontKey, const wxFont& font, std::string_view gbk)
{
    // The font itself is not compared: a fontKey reused for a changed font would go on showing the
    // old font's layouts.
    Key key{fontKey, std::string(gbk)};
    const auto found = layouts_.find(key);
    if (found != layouts_.end()) {
        return found->second;
    }
    const wxNativeFontInfo* info = font.GetNativeFontInfo();
    if (info == nullptr || info->description == nullptr) {
        return nullptr;
    }
    const wxString text = platform::GbkToWx(gbk);
    const wxScopedCharBuffer utf8 = text.utf8_str(); // may point into text
    if (utf8.length() == 0) {
        return nullptr;
    }
    // Clearing comes before the new layout is stored: at 4096 entries all go, and the map restarts
    // with this one.
    if (layouts_.size() >= kMaxLayouts) {
        Clear();
    }
    PangoLayout* layout = pango_layout_new(context_);
    if (layout == nullptr) {
        return nullptr;
    }
    pango_layout_set_font_description(layout, info->description);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
    layouts_.emplace(std::move(key), layout);
    return layout;
}

bool TextLayoutCache::Draw(int fontKey, const wxFont& font, std::string_view gbk, int x, int y,
                           const wxColour& colour)
{
    if (cairo_ == nullptr || gbk.empty() || font.GetUnderlined() || font.GetStrikethrough()) {
        return false;
    }
    PangoLayout* layout = LayoutOf(fontKey, font, gbk);
    if (layout == nullptr) {
        return false;
    }
    // The colour is set at each draw and is no part of the key, so one layout serves a text in
    // every colour.
    cairo_set_source_rgb(cairo_, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0);
    cairo_move_to(cairo_, x, y);
    pango_cairo_show_layout(cairo_, layout);
    return true;
}

} // namespace workbench::gui

#include "workbench/gui/TextLayoutCache.h"

#include "platform/wx/GtkFunction.h"
#include "platform/wx/WxText.h"

#include <wx/fontutil.h>
#include <wx/graphics.h>

namespace workbench::gui {

namespace {

// The few Pango, cairo and GObject entry points the cache calls; every
// object is opaque to it.
struct Native {
    using FontMapDefault = void* (*)();
    using CreateContext = void* (*)(void*);
    using UpdateContext = void (*)(void*, void*);
    using LayoutNew = void* (*)(void*);
    using SetFontDescription = void (*)(void*, const void*);
    using SetText = void (*)(void*, const char*, int);
    using ShowLayout = void (*)(void*, void*);
    using MoveTo = void (*)(void*, double, double);
    using SetSourceRgb = void (*)(void*, double, double, double);
    using Unref = void (*)(void*);

    FontMapDefault fontMapDefault = platform::GtkFunction<FontMapDefault>("pango_cairo_font_map_get_default");
    CreateContext createContext = platform::GtkFunction<CreateContext>("pango_font_map_create_context");
    UpdateContext updateContext = platform::GtkFunction<UpdateContext>("pango_cairo_update_context");
    LayoutNew layoutNew = platform::GtkFunction<LayoutNew>("pango_layout_new");
    SetFontDescription setFontDescription =
        platform::GtkFunction<SetFontDescription>("pango_layout_set_font_description");
    SetText setText = platform::GtkFunction<SetText>("pango_layout_set_text");
    ShowLayout showLayout = platform::GtkFunction<ShowLayout>("pango_cairo_show_layout");
    MoveTo moveTo = platform::GtkFunction<MoveTo>("cairo_move_to");
    SetSourceRgb setSourceRgb = platform::GtkFunction<SetSourceRgb>("cairo_set_source_rgb");
    Unref unref = platform::GtkFunction<Unref>("g_object_unref");

    bool Complete() const
    {
        return fontMapDefault != nullptr && createContext != nullptr && updateContext != nullptr &&
               layoutNew != nullptr && setFontDescription != nullptr && setText != nullptr &&
               showLayout != nullptr && moveTo != nullptr && setSourceRgb != nullptr && unref != nullptr;
    }
};

const Native* NativeFunctions()
{
    static const Native native;
    return native.Complete() ? &native : nullptr;
}

} // namespace

TextLayoutCache::TextLayoutCache() = default;

TextLayoutCache::~TextLayoutCache()
{
    Clear();
    if (context_ != nullptr) {
        NativeFunctions()->unref(context_);
    }
}

void TextLayoutCache::Clear()
{
    const Native* native = NativeFunctions();
    for (auto& entry : layouts_) {
        native->unref(entry.second);
    }
    layouts_.clear();
}

bool TextLayoutCache::Begin(wxDC& dc)
{
    cairo_ = nullptr;
    const Native* native = NativeFunctions();
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (native == nullptr || gc == nullptr || gc->GetRenderer() == nullptr ||
        gc->GetRenderer()->GetName() != "cairo") {
        return false;
    }
    void* cairo = gc->GetNativeContext();
    if (cairo == nullptr) {
        return false;
    }
    if (context_ == nullptr) {
        context_ = native->createContext(native->fontMapDefault());
        if (context_ == nullptr) {
            return false;
        }
    }
    // Takes the surface's font options and transformation; when they are
    // those of the last repaint the kept layouts stay valid.
    native->updateContext(cairo, context_);
    cairo_ = cairo;
    return true;
}

void* TextLayoutCache::LayoutOf(int fontKey, const wxFont& font, std::string_view gbk)
{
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
    if (layouts_.size() >= kMaxLayouts) {
        Clear();
    }
    const Native* native = NativeFunctions();
    void* layout = native->layoutNew(context_);
    if (layout == nullptr) {
        return nullptr;
    }
    native->setFontDescription(layout, info->description);
    native->setText(layout, utf8.data(), static_cast<int>(utf8.length()));
    layouts_.emplace(std::move(key), layout);
    return layout;
}

bool TextLayoutCache::Draw(int fontKey, const wxFont& font, std::string_view gbk, int x, int y,
                           const wxColour& colour)
{
    if (cairo_ == nullptr || gbk.empty() || font.GetUnderlined() || font.GetStrikethrough()) {
        return false;
    }
    void* layout = LayoutOf(fontKey, font, gbk);
    if (layout == nullptr) {
        return false;
    }
    const Native* native = NativeFunctions();
    native->setSourceRgb(cairo_, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0);
    native->moveTo(cairo_, x, y);
    native->showLayout(cairo_, layout);
    return true;
}

} // namespace workbench::gui

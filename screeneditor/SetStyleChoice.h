#pragma once
// The set-style dialog's state: it adds a style (an empty exchange text on
// entry) or changes one (the entry to change), takes a BMP file as the new
// picture and hands back the exchange text: the new entry when a file was
// taken, otherwise the text it was given.

#include "screeneditor/BmpConverter.h"
#include "screeneditor/StylePreview.h"

#include <string>

namespace vyra {

class SetStyleChoice {
public:
    // The preview's pane in the set-style dialog.
    static constexpr int kPaneLeft = 40;
    static constexpr int kPaneTop = 25;

    explicit SetStyleChoice(std::string exchange);

    bool Adding() const { return original_.empty(); }
    // "添加样式" or "更改样式" (GBK).
    const char* Title() const;
    // OK has something to hand back: the old picture or a new one.
    bool OkEnabled() const { return !Adding() || newPicture_; }
    StylePreview& Preview() { return preview_; }
    const StylePreview& Preview() const { return preview_; }

    // Converts the BMP file at `path`; on success it becomes the picture and
    // `beep` tells whether the system's beep is due. On failure the picture
    // stays as it was; BmpConverter::Message names the reason.
    BmpConverter::Result TakeFile(const std::string& path, bool& beep);
    // The exchange text after OK.
    std::string Finish() const;
    // The exchange text after Cancel: the one given.
    const std::string& Original() const { return original_; }

private:
    std::string original_;
    StyleEntry picture_;
    bool newPicture_ = false;
    StylePreview preview_{kPaneLeft, kPaneTop};
};

} // namespace vyra

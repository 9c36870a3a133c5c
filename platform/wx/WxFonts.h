#pragma once
// The faces that stand in for the Windows fonts the system names, chosen in
// one place so that every window of the suite reads alike.

#include <wx/font.h>

namespace platform {

class WxFonts {
public:
    // The stand-in for "宋体" on the screen. The Debian Song face (AR PL
    // SungtiL GB) draws Latin letters and digits as hairline serifs, which
    // at the grids' 12 pixels show faint and a pixel thin: "M3" reads like
    // "M8". WenQuanYi Zen Hei draws them, and the Chinese texts, in plain
    // strokes of full weight, narrow enough for the lists' device columns.
    static constexpr const char* kSongFace = "WenQuanYi Zen Hei";

    // "宋体" of the height in pixels, normal weight.
    static wxFont Song(int pixelHeight);
};

} // namespace platform

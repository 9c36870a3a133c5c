#include "platform/wx/WxFonts.h"

namespace platform {

wxFont WxFonts::Song(int pixelHeight)
{
    return wxFont(wxFontInfo(wxSize(0, pixelHeight)).FaceName(kSongFace));
}

} // namespace platform

/*
 * Holds one style edit from opening to OK. A non-empty exchange text is previewed at once,
 * TakeFile swaps in a converted picture, and Finish encodes that picture or, with no file taken,
 * returns the original text unchanged.
 */
#include "screeneditor/SetStyleChoice.h"

#include "screeneditor/StyleTexts.h"

namespace vyra {

SetStyleChoice::SetStyleChoice(std::string exchange) : original_(std::move(exchange))
{
    if (!Adding())
        preview_.ShowEntry(original_);
}

const char* SetStyleChoice::Title() const
{
    return Adding() ? texts::kAddStyle : texts::kChangeStyle;
}

BmpConverter::Result SetStyleChoice::TakeFile(const std::string& path, bool& beep)
{
    BmpConverter::Picture converted;
    const BmpConverter::Result result = BmpConverter::ReadBmpFile(path, converted);
    beep = false;
    // Leaving before a member is set keeps a picture taken earlier, together with its preview.
    if (result != BmpConverter::Result::kOk)
        return result;
    beep = converted.beep;
    picture_ = std::move(converted.style);
    newPicture_ = true;
    preview_.Show(picture_);
    return result;
}

std::string SetStyleChoice::Finish() const
{
    return newPicture_ ? picture_.Encode() : original_;
}

} // namespace vyra

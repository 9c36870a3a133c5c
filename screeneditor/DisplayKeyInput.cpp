/*
 * Takes the key dialog's input through its filters and hands back a key ready for the model's
 * table.
 */
#include "screeneditor/DisplayKeyInput.h"

#include "screeneditor/DisplayParameters.h"
#include "screeneditor/DisplayTexts.h"

namespace vyra {

void DisplayKeyInput::TypeName(std::string_view typed)
{
    name_ = DisplayParameters::CutName(typed);
}

void DisplayKeyInput::SetSystemKey(bool systemKey)
{
    systemKey_ = systemKey && !limited_;
}

const char* DisplayKeyInput::Check() const
{
    return name_.empty() ? texts::display::kKeyNameEmpty : nullptr;
}

DisplayKeyEntry DisplayKeyInput::Key() const
{
    // 9999 stands for no style, so DisplayParameters::Check refuses the model until SetKeyStyle
    // replaces it.
    return DisplayKeyEntry{systemKey_, 9999, name_};
}

} // namespace vyra

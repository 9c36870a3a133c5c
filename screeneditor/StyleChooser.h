#pragma once
// The style selection dialog as the property panel and the settings dialogs
// use it: pick one style of a kind, or nothing. The program shows the
// dialog; tests answer with a fake.

#include <string>

namespace vyra {

// Style kinds of the three libraries: lamp.lib, funckey.lib, user.lib.
enum class StyleKind {
    kLamp = 0,
    kFunctionKey = 1,
    kUser = 2
};

class StyleChooser {
public:
    virtual ~StyleChooser() = default;
    // The chosen style's name ("L", "H" or "U" and four digits); empty when
    // the user cancelled, closed the dialog or chose no row.
    virtual std::string ChooseStyle(StyleKind kind) = 0;
};

} // namespace vyra

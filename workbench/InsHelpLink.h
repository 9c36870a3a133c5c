#pragma once
// The outside instruction-help library as the input dialogs use it: its help
// for a typed text, and the instruction text the user chose there. The
// typing assistant's binding of the library implements it.

#include <string>

namespace workbench {

class InsHelpLink {
public:
    virtual ~InsHelpLink() = default;
    // Shows the help for the text; returns when the user is done with it.
    virtual void Open(const std::string& text) = 0;
    // The text the user chose in the help.
    virtual std::string ChosenText() = 0;
};

} // namespace workbench

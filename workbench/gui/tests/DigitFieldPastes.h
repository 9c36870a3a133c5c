#pragma once
// The pastes every digit field of Ladix is tried with, each copied in
// another program and in Ladix itself: lines copied with CR LF ends, a
// number longer than any step, digits mixed with letters.

#include "testsupport/wx/FieldPasteRows.h"
#include "testsupport/wx/XKeyboard.h"

#include <functional>
#include <string>

#include <wx/textctrl.h>

namespace workbench::gui::guitest {

// The rows for one field of `window`. A refused paste before the number
// leaves the caret where the field's rule puts it: the key typed next ends
// up as in afterRefusedBefore. `prepare` runs before each paste.
inline void PasteDigitFieldRows(wxWindow& window, const std::string& fieldName,
                                const std::function<wxTextCtrl*()>& field, testsupport::XKeyboard& keyboard,
                                const std::string& afterRefusedBefore,
                                const std::function<void()>& prepare = nullptr)
{
    using testsupport::FieldPaste;
    using Place = testsupport::PastePlace;
    using Copied = testsupport::PasteFrom;
    struct Row {
        const char* name;
        FieldPaste paste;
    };
    const std::string longNumber = "1234567890123456789012345678901234567890";
    // Only the first line reaches a one-line field.
    const Row rows[] = {
        {"CR LF lines of text after the number",
         {"12", Place::kAtEnd, "L1 abc\r\nL2 def\r\n", "12", '3', "123"}},
        {"CR LF lines of digits over the number", {"5", Place::kOverAll, "12\r\n34\r\n", "12", '7', "127"}},
        {"a number past any step over the number",
         {"5", Place::kOverAll, longNumber, longNumber, '7', longNumber + "7"}},
        {"digits and a letter before the number",
         {"12", Place::kAtStart, "9a", "12", '3', afterRefusedBefore}},
        {"digits and a letter after the number", {"12", Place::kAtEnd, "3a4", "12", '5', "125"}},
        {"digits before the number", {"12", Place::kAtStart, "90", "9012", '3', "90312"}},
    };
    for (const Row& row : rows) {
        for (const Copied from : {Copied::kElsewhere, Copied::kHere}) {
            const std::string name = fieldName + ": " + row.name +
                                     (from == Copied::kHere ? ", copied in Ladix" : ", copied elsewhere");
            SCOPED_TRACE(name);
            FieldPaste paste = row.paste;
            paste.from = from;
            testsupport::PasteIntoField(window, field, paste, keyboard, "ladix field-paste " + name, prepare);
        }
    }
}

} // namespace workbench::gui::guitest

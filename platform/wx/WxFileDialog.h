#pragma once
// The toolkit's file dialogs as the programs use them. GTK matches a filter
// pattern in its own case only, so the patterns given here list a file
// whatever the case of its extension ("A.LDX" beside "b.ldx"). A save
// dialog asks about replacing the file the program will really write: a
// name typed without its extension gets the extension first, so the
// question is about "plan.vyra", not about the "plan" that was typed.
//
// A dialog starts where the user is likely to want it: in the folder of the
// file the window works on, else in the folder last chosen in a dialog of
// the same purpose during the run, else in the current folder. The dialogs
// of one purpose are those for one kind of file in a program (Ladix's
// project open and save dialogs, say): a folder chosen in one of them is
// where the others start. A folder that is gone meanwhile is passed over.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <wx/string.h>

class wxWindow;

namespace platform {

// "*.ldx" becomes "*.[lL][dD][xX]": every letter matches either case.
wxString AnyCasePattern(std::string_view pattern);
// The wildcard of one kind of file, "description|pattern" with the pattern
// in any case; the description shows the pattern as given.
wxString FileWildcard(std::string_view description, std::string_view pattern);

// Where a dialog starts, and what it remembers.
struct FileDialogPlace {
    // Names the dialogs that share the folder last chosen; one name per
    // kind of file in a program.
    std::string purpose;
    // The file the window works on (its project, its settings file) as the
    // file system spells it; empty when it has none.
    std::string fileInUse;
};

// An open dialog (style adds wxFD_FILE_MUST_EXIST and the like); the path
// chosen, or nothing when cancelled. Texts are GBK; the default name is a
// file name as the file system spells it.
std::optional<std::string> AskFileToOpen(wxWindow* parent, const std::string& gbkTitle,
                                         const FileDialogPlace& place, const std::string& defaultName,
                                         const wxString& wildcard, long style = 0);

// The path a program writes for the path chosen in its save dialog.
using WrittenPath = std::function<std::string(const std::string& chosen)>;

// A save dialog; the path that will be written, or nothing when cancelled.
// When that file exists the user is asked, over the dialog, whether to
// replace it; No keeps the dialog up for another name.
std::optional<std::string> AskFileToSave(wxWindow* parent, const std::string& gbkTitle,
                                         const FileDialogPlace& place, const std::string& defaultName,
                                         const wxString& wildcard, const WrittenPath& written);

} // namespace platform

// Grafel: reads a block of data registers from the controller, keeps it as a
// curve file and plots it. It runs from the TOOLS folder below the main
// program's folder and takes its settings, database and link libraries from
// that folder above its own.

#include "curve/LoadedGeneralLink.h"
#include "curve/gui/GrafelDlg.h"
#include "platform/ProgramFolder.h"

#include <wx/app.h>

namespace curve {

// The folder above the program's own, with a trailing '/'.
std::string RootFolder();

std::string RootFolder()
{
    std::string folder = platform::ProgramFolder(); // absolute, ends with '/'
    if (folder.size() > 1)
        folder.pop_back();
    return folder.substr(0, folder.find_last_of('/') + 1);
}

class CGrafelApp : public wxApp {
public:
    bool OnInit() override
    {
        // The settings, database and link libraries are found from the
        // program folder; without it the program stops rather than look in
        // the current folder.
        if (!platform::RequireProgramFolder("Grafel"))
            return false;
        auto* dialog = new CGrafelDlg(RootFolder(), &BindGeneralLink);
        SetTopWindow(dialog);
        dialog->Show();
        return true;
    }
};

} // namespace curve

wxIMPLEMENT_APP(curve::CGrafelApp);

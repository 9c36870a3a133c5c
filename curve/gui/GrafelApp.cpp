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
    std::string folder = platform::ProgramFolder(); // ends with '/'
    folder.pop_back();
    const std::size_t slash = folder.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : folder.substr(0, slash + 1);
}

class CGrafelApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* dialog = new CGrafelDlg(RootFolder(), &BindGeneralLink);
        SetTopWindow(dialog);
        dialog->Show();
        return true;
    }
};

} // namespace curve

wxIMPLEMENT_APP(curve::CGrafelApp);

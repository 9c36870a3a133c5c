// Vyra: the screen editor for character-display operator panels.
#include "screeneditor/gui/VyraApp.h"

wxIMPLEMENT_APP_NO_MAIN(vyra::gui::CVyraApp);

int main(int argc, char** argv)
{
    const int code = wxEntry(argc, argv);
    // A missing library file ends the program with code 1.
    return vyra::gui::CVyraApp::StartFailed() ? 1 : code;
}

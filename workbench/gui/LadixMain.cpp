// Ladix: the ladder and instruction-list programming program.
#include "workbench/gui/LadixApp.h"

wxIMPLEMENT_APP(workbench::gui::CLadixApp);

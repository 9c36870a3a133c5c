#pragma once
// The style selection dialog, as the program's style chooser.

#include "screeneditor/StyleChooser.h"

#include <memory>

namespace vyra::gui {

class CMainFrame;

// The chooser the main frame hands to the property panel and the settings
// dialogs: each call runs the selection dialog modally over the frame.
std::unique_ptr<StyleChooser> MakeDialogStyleChooser(CMainFrame& frame);

} // namespace vyra::gui

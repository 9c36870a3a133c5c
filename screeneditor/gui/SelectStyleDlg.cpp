#include "screeneditor/gui/SelectStyleDlg.h"

namespace vyra::gui {

namespace {

// Until the selection dialog exists no style can be picked.
class NoStyleChooser : public StyleChooser {
public:
    std::string ChooseStyle(StyleKind) override { return {}; }
};

} // namespace

std::unique_ptr<StyleChooser> MakeDialogStyleChooser(CMainFrame&)
{
    return std::make_unique<NoStyleChooser>();
}

} // namespace vyra::gui

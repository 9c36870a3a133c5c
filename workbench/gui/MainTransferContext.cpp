#include "workbench/gui/MainTransferContext.h"

#include "model/LadixDoc.h"

namespace workbench::gui {

online::LinkPortSettings MainTransferContext::GetLinkPortSettings() const
{
    return host_.Settings().GetLinkPortSettings();
}

online::TransferDefaults MainTransferContext::GetTransferDefaults() const
{
    const LadixSettings& s = host_.Settings();
    return {s.GetInsSysCode(), s.GetPlcType(), s.GetDefaultCapacity()};
}

void MainTransferContext::ShowInsListLine(std::uint16_t line)
{
    host_.SwitchView(Window::kInsListView);
    // The line goes to the top of the page with the cursor on it.
    if (model::InsListViewOps* view = views_.FindInsListView())
        view->SetViewPosition({line, line});
}

model::CLadixDoc* MainTransferContext::ActiveDocument()
{
    return model::GetActiveLadixDoc();
}

} // namespace workbench::gui

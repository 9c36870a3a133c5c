#include "workbench/gui/MainTransferContext.h"

#include "model/LadixDoc.h"

namespace workbench::gui {

online::LinkPortSettings MainTransferContext::GetLinkPortSettings() const
{
    return online::LinkPortSettingsOf(host_.Settings());
}

online::TransferDefaults MainTransferContext::GetTransferDefaults() const
{
    const LadixSettings& s = host_.Settings();
    return {s.GetInsSysCode(), s.GetPlcType(), s.GetDefaultCapacity()};
}

model::CLadixDoc* MainTransferContext::ActiveDocument()
{
    return model::GetActiveLadixDoc();
}

} // namespace workbench::gui

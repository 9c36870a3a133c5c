#include "workbench/gui/FuncLadderWindows.h"

#include "model/LadixDoc.h"
#include "tools/gui/ProParaDlg.h"
#include "workbench/LadixSettings.h"
#include "workbench/gui/LadixApp.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/WindowRegistry.h"

namespace workbench::gui {

void FuncLadderWindows::Register(WindowRegistry& registry)
{
    // The list is modeless and kept by the document (ShowFuncLadderDlg makes
    // it through the frame's project tools); the entry says this build has
    // it, and running it shows the active project's list.
    registry.AddDialog(Window::kFuncLadder, [](const WindowContext&) {
        if (model::CLadixDoc* doc = model::GetActiveLadixDoc())
            doc->ShowFuncLadderDlg();
        return false;
    });
    registry.AddDialog(Window::kProjectParameters, [](const WindowContext& context) {
        model::CLadixDoc* doc = model::GetActiveLadixDoc();
        if (doc == nullptr)
            return false;
        LadixSettings& settings = context.app.Settings();
        tools::gui::CProParaDlg dialog(&context.frame, *doc, settings.GetDefaultCapacity(),
                                       [&settings](std::uint16_t capacity) {
                                           settings.SetDefaultCapacity(capacity);
                                           settings.SaveIni(LadixSettings::GroupPlc);
                                       });
        return dialog.ShowModal() == wxID_OK;
    });
}

} // namespace workbench::gui

#include "workbench/gui/RecipeWindows.h"

#include "model/LadixDoc.h"
#include "tools/DocumentRecipeHost.h"
#include "tools/RecipeLinkBinding.h"
#include "tools/gui/RecipeDlg.h"
#include "workbench/gui/LadixApp.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/WindowRegistry.h"

namespace workbench::gui {

void RecipeWindows::Register(WindowRegistry& registry)
{
    registry.AddDialog(Window::kRecipe, [](const WindowContext& context) {
        model::CLadixDoc* doc = model::GetActiveLadixDoc();
        if (!doc)
            return false;
        const LadixSettings& settings = context.app.Settings();
        tools::DocumentRecipeHost host(*doc);
        // The recipe library owns the port for the dialog's whole life.
        tools::RecipeLinkBinding link;
        const bool bound = link.Bind(doc->GetInsSys().GetSysCode(), settings.GetLinkPortSettings(),
                                     settings.GetCommTimeout());
        tools::gui::CRecipeDlg dialog(&context.frame, host, bound ? &link : nullptr);
        dialog.Start();
        dialog.ShowModal();
        // The library lets go of the port, and of the transfer buffer the
        // dialog owns, before the dialog goes.
        link.Release();
        return true;
    });
}

} // namespace workbench::gui

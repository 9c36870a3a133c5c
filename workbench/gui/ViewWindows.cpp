/*
 * Gives the registry a factory for the instruction-list view and one that runs the zoom dialog
 * modally over the main frame.
 */
#include "workbench/gui/ViewWindows.h"

#include "workbench/gui/InsListView.h"
#include "workbench/gui/LadixApp.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/ShowScaleDlg.h"
#include "workbench/gui/WindowRegistry.h"

namespace workbench::gui {

void ViewWindows::Register(WindowRegistry& registry)
{
    // AddView and AddDialog throw for a kind already present, so Register can run only once per
    // registry.
    registry.AddView(
        Window::kInsListView,
        [](wxWindow* parent, model::CLadixDoc& doc, const LadixSettings& settings,
           WorkbenchHost& host) -> wxWindow* { return new CInsListView(parent, doc, settings, host); });
    registry.AddDialog(Window::kZoom, [](const WindowContext& context) {
        CShowScaleDlg dialog(&context.frame, context.app.Settings());
        return dialog.ShowModal() == wxID_OK;
    });
}

} // namespace workbench::gui

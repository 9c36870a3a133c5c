/*
 * Runs the project print dialog on the active document and starts the job chosen in it. The
 * factory given to the registry needs both a document and a print engine. Once the modal dialog
 * has returned an action, StartJob shows the matching view and hands the document's models, the
 * settings and the page setup to ProjectPrinter.
 */
#include "workbench/gui/PrintWindows.h"

#include "model/CommandStateTable.h"
#include "model/LadixDoc.h"
#include "tools/PrintEngine.h"
#include "tools/gui/ProPrintDlg.h"
#include "tools/gui/ProjectPrinter.h"
#include "workbench/gui/LadixApp.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/WindowRegistry.h"

#include <wx/cmndata.h>

namespace workbench::gui {

namespace {

// Prints or previews from the view of that program form, as the print
// command of that view would.
void StartJob(const WindowContext& context, model::CLadixDoc& doc, tools::CPrintEngine& engine,
              std::uint8_t kind, bool preview)
{
    // Any kind other than kPrintLadder is treated as the instruction list, so a further kind would
    // need its own case here.
    const bool ladder = kind == tools::CPrintEngine::kPrintLadder;
    const std::uint8_t wanted = ladder ? model::ViewKind::kLadder : model::ViewKind::kInsList;
    if (context.frame.GetActiveViewKind() != wanted) {
        context.frame.SwitchView(ladder ? Window::kLadderView : Window::kInsListView);
    }
    LadixSettings& settings = context.app.Settings();
    // Filled by position: the order must follow the fields of PrintSource.
    const tools::PrintSource source{doc.GetLadderModel(),
                                    doc.GetProgram(),
                                    doc.GetInsSys(),
                                    doc.GetCommentTable(),
                                    settings.GetDeviceCommentRows(),
                                    settings.GetOutputCommentRows()};
    wxPrintData& data = context.app.PageSetup().GetPrintData();
    if (preview) {
        tools::gui::ProjectPrinter::Preview(&context.frame, engine, source, kind, data,
                                            context.app.PrintMargins());
    } else {
        tools::gui::ProjectPrinter::Print(&context.frame, engine, source, kind, data,
                                          context.app.PrintMargins(), true);
    }
}

} // namespace

void PrintWindows::Register(WindowRegistry& registry)
{
    registry.AddDialog(Window::kProjectPrint, [](const WindowContext& context) {
        model::CLadixDoc* doc = model::GetActiveLadixDoc();
        // The cast gives null for a missing engine as well as for one of another type, so the
        // single test below also covers the case of no document.
        auto* engine = doc != nullptr ? dynamic_cast<tools::CPrintEngine*>(doc->GetPrintEngine()) : nullptr;
        if (engine == nullptr) {
            return false;
        }
        // The callback may hold context by reference because the dialog is a local that ends
        // before the factory returns.
        tools::gui::CProPrintDlg dialog(
            &context.frame, tools::gui::CProPrintDlg::Context{
                                *doc, *engine, context.app.PageSetup(), context.app.PrintMargins(),
                                [&context](const std::string& text) { context.frame.ShowInfo(text); }});
        dialog.ShowModal();
        using Action = tools::gui::CProPrintDlg::Action;
        if (dialog.GetAction() != Action::kNone) {
            StartJob(context, *doc, *engine, dialog.GetKind(), dialog.GetAction() == Action::kPreview);
        }
        // True means the dialog was shown, even when it was left with kNone and no job started.
        return true;
    });
}

} // namespace workbench::gui

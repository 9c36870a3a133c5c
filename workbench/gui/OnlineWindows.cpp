/*
 * Fills the window registry with factories for the dialogs and monitor views that work with the
 * controller. Each factory runs when its window is wanted, takes the frame, settings or document
 * from its arguments, and builds a fresh window or hands the work to the main frame. A dialog
 * factory returns whether its work was done, and a view factory returns the new window or null.
 * Read and verify share one helper that differs only in the transfer mode, and both monitor views
 * share one template.
 */
#include "workbench/gui/OnlineWindows.h"

#include "model/LadixDoc.h"
#include "online/CommProgress.h"
#include "online/Monitor.h"
#include "online/gui/BatchResMonitorView.h"
#include "online/gui/ChangeResValueDlg.h"
#include "online/gui/CommProgressDlg.h"
#include "online/gui/PLCDownlaodSetDlg.h"
#include "online/gui/ResMonitorView.h"
#include "online/gui/SimDisableInsDlg.h"
#include "workbench/gui/CommSetDlg.h"
#include "workbench/gui/LadixApp.h"
#include "workbench/gui/LadixDocument.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/MainPlcWriteHost.h"
#include "workbench/gui/MainTransferContext.h"
#include "workbench/gui/WindowRegistry.h"

namespace workbench::gui {

namespace {

// The program read and verify run in the communication progress dialog,
// which reports to the main frame.
bool RunPlcTransfer(const WindowContext& context, online::CommProgress::Mode mode)
{
    MainTransferContext transfer(context.frame, context.frame);
    online::CCommProgressDlg dialog(&context.frame, transfer);
    // The result is kept first because the focus goes back to the main window whether the transfer
    // succeeded or not.
    const bool done = dialog.DoTransfer(mode) == wxID_OK;
    context.frame.FocusMainWindow();
    return done;
}

online::CMonitor* MonitorOf(model::CLadixDoc& doc)
{
    // Casting the address gives null when the document's monitor is of another class, where
    // casting the reference would throw. Callers test for that null.
    return dynamic_cast<online::CMonitor*>(&doc.GetMonitor());
}

// The device monitor views of the open project, over its engine.
template <class View>
wxWindow* MakeMonitorView(wxWindow* parent, model::CLadixDoc& doc, WorkbenchHost& host)
{
    auto* frame = dynamic_cast<CMainFrame*>(&host);
    online::CMonitor* monitor = MonitorOf(doc);
    // The view needs the main frame, the engine and the open project's document, so without any
    // one of them no window is created.
    if (frame == nullptr || monitor == nullptr || frame->MonitorDocument() == nullptr)
        return nullptr;
    typename View::Hooks hooks;
    hooks.openDeviceValue = [frame](std::uint16_t elem, std::uint16_t number) {
        frame->OpenDeviceValue(elem, number);
    };
    // The view starts with empty hooks because closeFrame must capture the view's own pointer,
    // which exists only after construction. SetHooks then hands over both callbacks at once.
    auto* view = new View(parent, *monitor, *frame->MonitorDocument(), {});
    hooks.closeFrame = [frame, view] { frame->CloseFrameOf(view); };
    view->SetHooks(std::move(hooks));
    return view;
}

} // namespace

void OnlineWindows::Register(WindowRegistry& registry)
{
    registry.AddDialog(Window::kPlcWrite, [](const WindowContext& context) {
        model::CLadixDoc* doc = context.frame.ActiveDoc();
        if (doc == nullptr)
            return false;
        // The host stands outside the inner block because both the settings dialog and the later
        // Execute use it.
        MainPlcWriteHost host(context.frame);
        std::optional<online::PlcWriteSettings::Request> request;
        {
            // The block destroys the settings dialog before the write starts. Only the request is
            // carried out of it, and an empty one means there is nothing to write.
            online::CPLCDownlaodSetDlg dialog(&context.frame, *doc, host);
            request = dialog.RunModal();
        }
        if (!request)
            return false;
        online::PlcWriteSettings::Execute(*doc, host, *request);
        return true;
    });
    registry.AddDialog(Window::kSimUnsupported, [](const WindowContext& context) {
        model::CLadixDoc* doc = context.frame.ActiveDoc();
        online::CMonitor* monitor = doc != nullptr ? MonitorOf(*doc) : nullptr;
        if (monitor == nullptr)
            return false;
        // The dialog belongs to the window that asked for it, or to the main frame when the
        // context names none.
        wxWindow* owner = context.owner != nullptr ? context.owner : &context.frame;
        online::CSimDisableInsDlg dialog(owner, monitor->GetSimUnsupportedLines(), doc->GetProgram());
        dialog.ShowModal();
        return true;
    });
    // The run and stop commands reach the dialog through the frame's
    // RunStopDialog; run on its own, it switches the controller to RUN.
    registry.AddDialog(Window::kRunStop, [](const WindowContext& context) {
        return context.frame.RunStopDialog(true).code == runstop::kRunDone;
    });
    registry.AddDialog(Window::kDeviceValue, [](const WindowContext& context) {
        // OpenDeviceValue returns nothing, so this factory reports true however the dialog ends.
        context.frame.OpenDeviceValue(online::kNone, 0);
        return true;
    });
    registry.AddView(Window::kDeviceMonitorView,
                     [](wxWindow* parent, model::CLadixDoc& doc, const LadixSettings&, WorkbenchHost& host) {
                         return MakeMonitorView<online::CResMonitorView>(parent, doc, host);
                     });
    registry.AddView(Window::kBatchMonitorView,
                     [](wxWindow* parent, model::CLadixDoc& doc, const LadixSettings&, WorkbenchHost& host) {
                         return MakeMonitorView<online::CBatchResMonitorView>(parent, doc, host);
                     });
    registry.AddDialog(Window::kPlcRead, [](const WindowContext& context) {
        return RunPlcTransfer(context, online::CommProgress::Mode::kRead);
    });
    registry.AddDialog(Window::kPlcVerify, [](const WindowContext& context) {
        return RunPlcTransfer(context, online::CommProgress::Mode::kVerify);
    });
    registry.AddDialog(Window::kCommSettings, [](const WindowContext& context) {
        CCommSetDlg dialog(&context.frame, context.app.Settings(), context.dtu);
        return dialog.ShowModal() == wxID_OK;
    });
}

} // namespace workbench::gui

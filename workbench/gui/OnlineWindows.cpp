#include "workbench/gui/OnlineWindows.h"

#include "online/CommProgress.h"
#include "online/gui/CommProgressDlg.h"
#include "workbench/gui/CommSetDlg.h"
#include "workbench/gui/LadixApp.h"
#include "workbench/gui/MainFrame.h"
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
    const bool done = dialog.DoTransfer(mode) == wxID_OK;
    context.frame.FocusMainWindow();
    return done;
}

} // namespace

void OnlineWindows::Register(WindowRegistry& registry)
{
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

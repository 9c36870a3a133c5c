#include "workbench/gui/CommentWindows.h"

#include "tools/gui/WxModelessWindow.h"
#include "workbench/gui/CommentBlockDlg.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/ProCheckDlg.h"
#include "workbench/gui/ResRemarkListView.h"
#include "workbench/gui/ResUsedListDlg.h"
#include "workbench/gui/WindowRegistry.h"

namespace workbench::gui {

namespace {

// The document's modeless dialogs, centred and shown. They belong to the
// main window: a dialog of nobody's would be kept above every window of
// the program, the message boxes and dialogs it opens itself included,
// which would then wait hidden behind it for an answer.
std::unique_ptr<model::ModelessWindow> Shown(wxDialog* dialog)
{
    dialog->CentreOnScreen();
    dialog->Show();
    return std::make_unique<tools::gui::WxModelessWindow>(dialog);
}

} // namespace

void CommentWindows::Register(WindowRegistry& registry)
{
    registry.AddView(
        Window::kCommentListView,
        [](wxWindow* parent, model::CLadixDoc& doc, const LadixSettings&, WorkbenchHost& host) -> wxWindow* {
            return new CResRemarkListView(parent, doc, host);
        });
    registry.AddDialog(Window::kCommentBlocks, [](const WindowContext& context) {
        model::CLadixDoc* doc = context.frame.ActiveDoc();
        if (doc == nullptr)
            return false;
        CCommentBlockDlg dialog(&context.frame, *doc, context.frame);
        return dialog.ShowModal() == wxID_OK;
    });
    registry.AddModeless(Window::kResUsedList, [](const WindowContext& context, model::CLadixDoc& doc) {
        return Shown(new CResUsedListDlg(&context.frame, doc, context.frame));
    });
    registry.AddModeless(Window::kProgramCheck, [](const WindowContext& context, model::CLadixDoc& doc) {
        return Shown(new CProCheckDlg(&context.frame, doc, context.frame, context.frame));
    });
}

} // namespace workbench::gui

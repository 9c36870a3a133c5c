/*
 * Runs each editing dialog as a local object over the view and returns its result once the modal
 * run ends. Anchors arrive with a cursor place, and the view's screen rectangle is added before a
 * dialog is placed by them. The device value window is different: it is passed on to the main
 * frame. The clipboard methods open the clipboard for the length of one call and move blocks as
 * raw bytes under one custom format.
 */
#include "workbench/gui/WxEditDialogs.h"

#include "model/ClipCodec.h"
#include "model/InsLine.h"
#include "model/LadixDoc.h"
#include "workbench/HalvoLibrary.h"
#include "workbench/WorkbenchHost.h"
#include "workbench/gui/CommentInputDlg.h"
#include "workbench/gui/InsFindDlg.h"
#include "workbench/gui/InsListInsInputDlg.h"
#include "workbench/gui/InsReplaceDlg.h"
#include "workbench/gui/LadixApp.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/OpFindDlg.h"
#include "workbench/gui/OpReplaceDlg.h"
#include "workbench/gui/StepFindDlg.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace workbench::gui {

const char* WxEditDialogs::ClipFormatName()
{
    return model::kInsListClipFormat;
}

HalvoNotices& WxEditDialogs::Notices()
{
    // Both input dialogs tell the help library's failures once per run, so
    // they share the application's notices; a test's plain application
    // object has none, and the run's own stand in.
    static HalvoNotices runNotices;
    auto* app = dynamic_cast<CLadixApp*>(wxTheApp);
    return app != nullptr ? app->GetHalvoNotices() : runNotices;
}

WxEditDialogs::WxEditDialogs(wxWindow& view, model::CLadixDoc& doc, WorkbenchHost& host)
    : view_(view), doc_(doc), host_(host)
{}

DialogAnchor WxEditDialogs::OnScreen(const DialogAnchor& at) const
{
    // The copy keeps the cursor fields of the caller's anchor; only the four edges are replaced.
    DialogAnchor placed = at;
    const wxRect view = view_.GetScreenRect();
    placed.left = view.x;
    placed.top = view.y;
    // GetRight and GetBottom name the last pixel inside: a view at x 100 with width 400 has its
    // right edge at 499.
    placed.right = view.GetRight();
    placed.bottom = view.GetBottom();
    return placed;
}

std::unique_ptr<model::InsLine> WxEditDialogs::RunLineInput(const DialogAnchor& at,
                                                            const std::string& initialText)
{
    CInsListInsInputDlg dialog(&view_, doc_.GetInsSys(), Notices(), host_, OnScreen(at), initialText);
    return dialog.Run();
}

int WxEditDialogs::RunStepFind(const DialogAnchor& at)
{
    const wxRect view = view_.GetScreenRect();
    // This dialog takes the view as position and size, not as the inclusive edges OnScreen fills
    // in.
    CStepFindDlg dialog(&view_,
                        CursorPlace{{view.x, view.y, view.width, view.height}, at.x, at.y, at.rowHeight});
    return dialog.DoModalAt();
}

bool WxEditDialogs::RunCommentInput(const DialogAnchor& at, CommentInput& input)
{
    CCommentInputDlg dialog(&view_, input, host_, OnScreen(at));
    return dialog.ShowModal() == wxID_OK;
}

void WxEditDialogs::RunInsFind(InsFind& find)
{
    CInsFindDlg dialog(&view_, find);
    dialog.ShowModal();
}

void WxEditDialogs::RunInsReplace(InsReplace& replace)
{
    CInsReplaceDlg dialog(&view_, replace);
    dialog.ShowModal();
}

void WxEditDialogs::RunOpFind(OpFind& find, const std::string& preset)
{
    COpFindDlg dialog(&view_, find, preset);
    dialog.ShowModal();
}

void WxEditDialogs::RunOpReplace(OpReplace& replace, const std::string& preset)
{
    COpReplaceDlg dialog(&view_, replace, preset);
    dialog.ShowModal();
}

bool WxEditDialogs::OpenDeviceValue(std::uint16_t elemIndex, std::uint16_t number)
{
    // The dialog lives in the document's monitor engine, which the main
    // frame runs for the monitor views as for the program views.
    auto* frame = dynamic_cast<CMainFrame*>(&host_);
    // The cast gives null when the host is not the main frame. In that case, or when the window
    // kind is not registered, nothing opens and the caller gets false.
    if (frame == nullptr || !host_.Has(Window::kDeviceValue))
        return false;
    frame->OpenDeviceValue(elemIndex, number);
    // True means that the request was passed to the frame; it says nothing of how the window
    // ended.
    return true;
}

bool WxEditDialogs::PutInsListBlock(std::span<const std::uint8_t> block)
{
    // The locker opens the clipboard and closes it on every way out; it tests false when the
    // clipboard could not be opened.
    wxClipboardLocker lock;
    if (!lock)
        return false;
    // Made with new because the clipboard takes ownership in SetData; it must be neither deleted
    // here nor made on the stack.
    auto* data = new wxCustomDataObject(wxDataFormat(ClipFormatName()));
    data->SetData(block.size(), block.data());
    return wxTheClipboard->SetData(data);
}

std::optional<std::vector<std::uint8_t>> WxEditDialogs::GetInsListBlock()
{
    wxClipboardLocker lock;
    // The lock is tested first, since the clipboard can be queried only while open. Another format
    // on it gives no block, not an empty one.
    if (!lock || !wxTheClipboard->IsSupported(wxDataFormat(ClipFormatName())))
        return std::nullopt;
    const wxDataFormat format(ClipFormatName());
    wxCustomDataObject data(format);
    if (!wxTheClipboard->GetData(data))
        return std::nullopt;
    const auto* bytes = static_cast<const std::uint8_t*>(data.GetData());
    // The bytes are copied out because the data object and its buffer end with this call.
    return std::vector<std::uint8_t>(bytes, bytes + data.GetSize());
}

bool WxEditDialogs::HasInsListBlock() const
{
    wxClipboardLocker lock;
    // The locker offers only operator!, so the double negation turns it into a bool.
    return !!lock && wxTheClipboard->IsSupported(wxDataFormat(ClipFormatName()));
}

} // namespace workbench::gui

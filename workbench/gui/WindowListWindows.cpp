#include "workbench/gui/WindowListWindows.h"

#include "platform/wx/WxText.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/ChildFrame.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/WindowListDlg.h"
#include "workbench/gui/WindowRegistry.h"

#include <wx/aui/auibook.h>

namespace workbench::gui {

namespace {

// The main frame's project frames as the window list sees them: a frame is
// activated as a click on its tab activates it, closed as its tab's close
// button closes it, and saved by the save command.
class MainFrameWindows : public WindowListHost {
public:
    explicit MainFrameWindows(CMainFrame& frame) : frame_(frame) {}

    std::vector<Frame> ListFrames() const override
    {
        wxAuiNotebook& tabs = *frame_.Frames();
        std::vector<Frame> frames;
        for (std::size_t i = 0; i < tabs.GetPageCount(); ++i) {
            if (const auto* child = dynamic_cast<const CChildFrame*>(tabs.GetPage(i))) {
                frames.push_back({child->GetViewKind(), platform::WxToGbk(tabs.GetPageText(i)),
                                  static_cast<int>(i) == tabs.GetSelection()});
            }
        }
        return frames;
    }
    void ActivateFrame(std::uint8_t viewKind) override
    {
        if (CChildFrame* child = frame_.FrameOfKind(viewKind)) {
            frame_.Frames()->SetSelection(static_cast<std::size_t>(frame_.Frames()->GetPageIndex(child)));
            child->SetFocus();
        }
    }
    void CloseFrame(std::uint8_t viewKind) override
    {
        frame_.CloseProjectFrame(frame_.FrameOfKind(viewKind));
    }
    bool CanSave() const override { return frame_.Commands().Update(cmd::kSaveProject).enabled; }
    void Save() override { frame_.Commands().Execute(cmd::kSaveProject); }

private:
    CMainFrame& frame_;
};

} // namespace

void WindowListWindows::Register(WindowRegistry& registry)
{
    registry.AddDialog(Window::kWindowList, [](const WindowContext& context) {
        MainFrameWindows frames(context.frame);
        WindowListDlg dialog(&context.frame, frames);
        return dialog.ShowModal() == wxID_OK;
    });
}

} // namespace workbench::gui

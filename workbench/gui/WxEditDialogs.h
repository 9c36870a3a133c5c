#pragma once
// The program views' dialogs and the instruction list's clipboard: each
// dialog made over the editor's logic object, run modally and placed at the
// view's cursor, and the "INSLIST_FORMAT" block kept on the system
// clipboard. The ladder view uses the dialogs only.

#include "workbench/InsListEditUi.h"

class wxWindow;

namespace model {
class CLadixDoc;
}

namespace workbench {
class HalvoNotices;
class WorkbenchHost;
} // namespace workbench

namespace workbench::gui {

class WxEditDialogs : public InsListEditUi {
public:
    // The clipboard format of instruction-list blocks.
    static const char* ClipFormatName();
    // What the help library's binding told in this run (once per run), for
    // the ladder's and the list's input dialogs alike.
    static HalvoNotices& Notices();

    WxEditDialogs(wxWindow& view, model::CLadixDoc& doc, WorkbenchHost& host);

    std::unique_ptr<model::InsLine> RunLineInput(const DialogAnchor& at,
                                                 const std::string& initialText) override;
    int RunStepFind(const DialogAnchor& at) override;
    bool RunCommentInput(const DialogAnchor& at, CommentInput& input) override;
    void RunInsFind(InsFind& find) override;
    void RunInsReplace(InsReplace& replace) override;
    void RunOpFind(OpFind& find, const std::string& preset) override;
    void RunOpReplace(OpReplace& replace, const std::string& preset) override;
    bool OpenDeviceValue(std::uint16_t elemIndex, std::uint16_t number) override;
    bool PutInsListBlock(std::span<const std::uint8_t> block) override;
    std::optional<std::vector<std::uint8_t>> GetInsListBlock() override;
    bool HasInsListBlock() const override;

private:
    // The anchor with the view's window on the screen filled in.
    DialogAnchor OnScreen(const DialogAnchor& at) const;

    wxWindow& view_;
    model::CLadixDoc& doc_;
    WorkbenchHost& host_;
};

} // namespace workbench::gui

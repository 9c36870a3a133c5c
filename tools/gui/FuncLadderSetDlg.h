#pragma once
// The functional-ladder sheet of one block: binds the block's plug-in, shows
// the ladder settings page and the plug-in's parameter page in a list book,
// saves and loads the block's settings file and adds the generated ladder to
// the project. Modeless; closing destroys the window, the document keeps
// the hold on it.

#include "tools/FuncLadderSetup.h"
#include "tools/FuncLadderSetupUi.h"
#include "tools/LadderBlockLibrary.h"

#include "model/ProjectTools.h"

#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class wxButton;
class wxCheckBox;
class wxListbook;

namespace tools::gui {

class CFuncLadderSetADlg;
class CFuncLadderSetBDlg;

class CFuncLadderSetDlg : public wxDialog, public FuncLadderSetupUi {
public:
    // What the sheet uses of the frames around it.
    struct Host {
        std::function<void()> revertGate;  // the frame's gate for unconverted edits
        std::function<void()> deviceQuery; // the device usage list
        std::function<model::LadderViewOps*()> showLadderView;
    };
    // Asks for a settings file to save (true) or load (false); empty when
    // cancelled. The file dialogs by default; tests set a script.
    using PathPrompt = std::function<std::optional<std::string>(bool save)>;

    static constexpr int kDeviceQueryId = 1000;
    static constexpr int kSaveId = 1001;
    static constexpr int kLoadId = 1002;
    static constexpr int kAddId = 1003;
    static constexpr int kCommentsId = 1004;
    static constexpr int kCloseId = 1005;
    static constexpr int kBarWidth = 100;

    CFuncLadderSetDlg(wxWindow* parent, model::CLadixDoc& doc, const std::string& blockName,
                      const std::string& libraryFile, const std::string& libraryPath, Host host);
    ~CFuncLadderSetDlg() override;

    bool IsLibraryLoaded() const { return setup_ != nullptr; }
    void SetPathPrompt(PathPrompt prompt) { prompt_ = std::move(prompt); }
    wxListbook* Book() const { return book_; }
    CFuncLadderSetADlg* LadderPage() const { return pageA_; }
    CFuncLadderSetBDlg* FunctionPage() const { return pageB_; }
    FuncLadderSetup* Setup() const { return setup_.get(); }

    // --- FuncLadderSetupUi
    void ShowInfo(const std::string& text, const std::string& caption) override;
    bool AskYesNo(const std::string& text) override;
    bool IsPageActive(Page page) const override;
    void ActivatePage(Page page) override;
    void FocusLadderField(int field) override;
    void RunRevertGate() override { host_.revertGate(); }
    model::LadderViewOps* ShowLadderView() override { return host_.showLadderView(); }
    void CloseSheet() override;

    // The document's hold on a sheet.
    class Hold : public model::FuncLadderSheet {
    public:
        explicit Hold(CFuncLadderSetDlg* sheet) : sheet_(sheet), loaded_(sheet->IsLibraryLoaded()) {}
        ~Hold() override;
        bool HasWindow() const override { return sheet_.get() != nullptr; }
        bool IsVisible() const override { return sheet_ && sheet_->IsShown(); }
        bool IsLibraryLoaded() const override { return loaded_; }
        void Hide() override;
        void CloseSheet() override;
        CFuncLadderSetDlg* Sheet() const { return sheet_.get(); }

    private:
        wxWeakRef<CFuncLadderSetDlg> sheet_;
        bool loaded_;
    };

private:
    void BuildPages();
    void BuildButtons();
    void OnPageChanged();
    void OnSave();
    void OnLoad();
    std::optional<std::string> AskPath(bool save);

    LadderBlockLibrary library_;
    std::unique_ptr<FuncLadderSetup> setup_;
    Host host_;
    PathPrompt prompt_;
    // The settings file saved or loaded last, where the file dialogs start.
    std::string settingsFile_;
    wxListbook* book_ = nullptr;
    CFuncLadderSetADlg* pageA_ = nullptr;
    CFuncLadderSetBDlg* pageB_ = nullptr;
    wxCheckBox* comments_ = nullptr;
};

} // namespace tools::gui

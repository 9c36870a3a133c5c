#pragma once
// The prompt of the running program: wx message boxes captioned "提示" with
// the information icon, the native file choosers and the colour chooser.
// After a file chooser closes the owner window gets the focus back.

#include "curve/Prompt.h"

class wxFileDialog;
class wxWindow;

namespace curve {

class WxPrompt : public Prompt {
public:
    explicit WxPrompt(wxWindow* owner = nullptr) : owner_(owner) {}
    void SetOwner(wxWindow* owner) { owner_ = owner; }

    void Message(const std::string& text) override;
    bool Ask(const std::string& text) override;
    std::optional<std::string> ChooseSaveFile(const std::string& defaultName) override;
    std::optional<std::string> ChooseOpenFile() override;
    std::optional<Rgb> ChooseColour(Rgb initial) override;

private:
    // The chosen path, none on Cancel; the owner gets the focus back.
    std::optional<std::string> RunFileDialog(wxFileDialog& dialog);
    void RestoreFocus();

    wxWindow* owner_ = nullptr;
};

} // namespace curve

#pragma once
// The prompt of the running program: wx message boxes captioned "提示" with
// the information icon, the shared file dialogs and the colour chooser.
// After a file chooser closes the owner window gets the focus back.

#include "curve/Prompt.h"

class wxWindow;

namespace curve {

class WxPrompt : public Prompt {
public:
    explicit WxPrompt(wxWindow* owner = nullptr) : owner_(owner) {}
    void SetOwner(wxWindow* owner) { owner_ = owner; }

    void Message(const std::string& text) override;
    bool Ask(const std::string& text) override;
    std::optional<std::string> ChooseSaveFile(const std::string& defaultName,
                                              const std::string& fileInUse) override;
    std::optional<std::string> ChooseOpenFile(const std::string& fileInUse) override;
    std::optional<Rgb> ChooseColour(Rgb initial) override;

private:
    // After a file dialog the owner gets the focus back.
    void RestoreFocus();

    wxWindow* owner_ = nullptr;
};

} // namespace curve

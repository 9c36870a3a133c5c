#pragma once
// What the functional-ladder sheet's core uses of its window and of the
// frames around it; the wx sheet implements it, tests script it.

#include <string>

namespace model {
class LadderViewOps;
}

namespace tools {

class FuncLadderSetupUi {
public:
    enum class Page : int {
        kLadder = 0,
        kFunction = 1
    };

    virtual ~FuncLadderSetupUi() = default;
    // An information box with the caption given (GBK texts).
    virtual void ShowInfo(const std::string& text, const std::string& caption) = 0;
    // A Yes/No question with the caption "Ladix"; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    virtual bool IsPageActive(Page page) const = 0;
    // Brings the page forward (starting it the first time).
    virtual void ActivatePage(Page page) = 0;
    // Puts the focus on the faulty entry of the ladder page.
    virtual void FocusLadderField(int field) = 0;
    // The frame's gate that offers to drop unconverted ladder edits.
    virtual void RunRevertGate() = 0;
    // The ladder view, switched in.
    virtual model::LadderViewOps* ShowLadderView() = 0;
    virtual void CloseSheet() = 0;
};

} // namespace tools

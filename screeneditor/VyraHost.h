#pragma once
// What Vyra's project commands use of the main window: message boxes with
// the caption "Vyra", the file dialogs, the dialogs they run, the title and
// the status bar. The wx frame implements it; tests script it, so every
// flow runs without a window.

#include <optional>
#include <string>

namespace vyra {

enum class Answer {
    kYes,
    kNo,
    kCancel
};

class VyraHost {
public:
    virtual ~VyraHost() = default;

    // GBK texts; the box carries "Vyra" and the warning icon.
    virtual Answer AskYesNoCancel(const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& text) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // The file dialogs; nothing when cancelled.
    virtual std::optional<std::string> AskOpenPath() = 0;
    virtual std::optional<std::string> AskSavePath(const std::string& title) = 0;
    // The panel settings dialog, modal; true when it ended with OK (it has
    // applied its choices then).
    virtual bool RunPanelSettings() = 0;
    virtual void RunCopyScreen() = 0;
    virtual void ShowTitle(const std::string& text) = 0;
    // The display and device model panes, the canvas position off.
    virtual void ShowModels() = 0;
    // The recent list changed: its menu follows.
    virtual void RecentChanged() = 0;
};

} // namespace vyra

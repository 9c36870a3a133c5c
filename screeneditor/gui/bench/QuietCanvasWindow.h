#pragma once
// A canvas window that shows nothing, for benchmarks that time the editor
// and the painting without the lists and panes around them.

#include "screeneditor/CanvasWindow.h"

#include <string>
#include <vector>

namespace vyra::bench {

class QuietCanvasWindow : public CanvasWindow {
public:
    void ShowScreenRows(const std::vector<ListRow>&, int) override {}
    void ShowScreenRow(int, const ListRow&) override {}
    void ShowElementRows(const std::vector<ListRow>&, const std::vector<bool>&) override {}
    void SelectElementRows(const std::vector<bool>&) override {}
    void ShowPanel(int) override {}
    void EnableScreenButtons(bool, bool) override {}
    void UpdateLayout(int, int) override {}
    void ShowCanvasPosition(int, int) override {}
    void ShowMessage(const std::string&) override {}
    void ShowFileError(const std::string&) override {}
    void ShowWriteError(const std::string&, int) override {}
    void OpenElementMenu() override {}
    bool RightButtonHeld() const override { return false; }
};

} // namespace vyra::bench

#pragma once
// A window for the document's tests: keeps what the document asked it to
// show, so a test can check panel texts, list contents and messages.

#include "screeneditor/IVyraView.h"

#include <map>
#include <string>
#include <vector>

namespace vyra {

class RecordingView : public IVyraView {
public:
    int PanelKind() const override { return kind; }
    void ShowPropertyPanel(int, int newKind) override
    {
        kind = newKind;
        ++panelSwitches;
    }
    void SetActiveTool(int t) override { tool = t; }
    void FillElementList() override { ++elementListFills; }
    void FillScreenList() override { ++screenListFills; }
    void MarkCanvas() override { ++canvasMarks; }
    void SetPlacementOutlines(const OutlineSizes& s) override { outlines = s; }
    void SetPanelText(int control, const std::string& text) override { texts[control] = text; }
    void SetPanelChoice(int control, int value) override { choices[control] = value; }
    int PanelChoice(int control) const override
    {
        const auto it = choices.find(control);
        return it == choices.end() ? 0 : it->second;
    }
    void FillPanelList(int control, const std::vector<std::string>& items) override
    {
        lists[control] = items;
    }
    void EnablePanelControl(int control, bool enable) override { enabled[control] = enable; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowFileError(const std::string& path) override { fileErrors.push_back(path); }

    int kind = panel::kNone;
    int tool = -1;
    int panelSwitches = 0;
    int elementListFills = 0;
    int screenListFills = 0;
    int canvasMarks = 0;
    OutlineSizes outlines{};
    std::map<int, std::string> texts;
    std::map<int, int> choices;
    std::map<int, std::vector<std::string>> lists;
    std::map<int, bool> enabled;
    std::vector<std::string> messages;
    std::vector<std::string> fileErrors;
};

} // namespace vyra

#pragma once
// The ladder editor's dialogs, clipboard and mouse capture, scripted: the
// input dialog answers with the next text of a queue (parsed as its OK
// would) or is cancelled when the queue is empty, step find with the next
// step, and the clipboard is one block the test can read and replace.

#include "model/InsSys.h"
#include "workbench/LadderEditWindow.h"
#include "workbench/LadderInsInput.h"

#include <deque>
#include <string>
#include <vector>

namespace workbench::testing {

class ScriptedLadderWindow : public LadderEditWindow {
public:
    struct InputCall {
        std::uint8_t symbolKind;
        CursorPlace place;
        std::string text;
    };

    explicit ScriptedLadderWindow(const model::InsSys& sys) : sys_(sys) {}

    std::unique_ptr<model::InsLine> RunInsInput(std::uint8_t symbolKind, const CursorPlace& place,
                                                const std::string& text) override
    {
        inputs.push_back({symbolKind, place, text});
        if (answers.empty())
            return nullptr;
        const std::string typed = answers.front();
        answers.pop_front();
        // The dialog's OK with the symbol the editor asked for.
        struct NoUi : LadderInsInputUi, TypingAssistantUi {
            std::string EditText() const override { return {}; }
            int CaretIndex() const override { return 0; }
            void SetEditText(const std::string&) override {}
            void FocusEdit(int) override {}
            void FocusOkButton() override {}
            void ShowInfo(const std::string& t) override { shown.push_back(t); }
            void ShowNotice(const std::string& t) override { shown.push_back(t); }
            void ShowPopups(const AssistantPopups&) override {}
            int FirstVisibleEntry() const override { return 0; }
            int ScreenHeight() const override { return 768; }
            std::vector<std::string> shown;
        } ui;
        LadderInsInput input(sys_, notices_, ui, ui, symbolKind, text);
        if (input.Ok(LadderInsInput::SymbolIndexOf(symbolKind), typed) != LadderInsInput::OkResult::kAccepted)
            return nullptr;
        return input.TakeLine();
    }
    int RunStepFind(const CursorPlace& place) override
    {
        stepPlaces.push_back(place);
        if (steps.empty())
            return kCancelled;
        const int step = steps.front();
        steps.pop_front();
        return step;
    }
    bool ContinuousEntry() const override { return continuous; }
    ScreenRect ViewOnScreen() const override { return view; }
    std::vector<std::uint8_t> ReadLadderClip() override { return clip; }
    bool WriteLadderClip(const std::vector<std::uint8_t>& block) override
    {
        clip = block;
        return true;
    }
    void CaptureMouse(bool capture) override { captured = capture; }
    void StartDragTimer() override { ++dragTimers; }

    std::deque<std::string> answers;
    std::deque<int> steps;
    std::vector<InputCall> inputs;
    std::vector<CursorPlace> stepPlaces;
    std::vector<std::uint8_t> clip;
    bool continuous = false;
    bool captured = false;
    int dragTimers = 0;
    ScreenRect view{100, 80, 1000, 600};

private:
    const model::InsSys& sys_;
    HalvoNotices notices_;
};

} // namespace workbench::testing

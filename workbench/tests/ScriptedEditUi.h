#pragma once
// The list editor's dialogs and clipboard as a test scripts them: the line
// input dialog answers with the next scripted text (parsed as the dialog
// would) or a cancel, the step find dialog with the next scripted step,
// the comment dialog types the next scripted texts
// until one is stored or the script says cancel, the find and replace
// dialogs run the test's own presses, and the clipboard is a byte block.

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "workbench/CommentInput.h"
#include "workbench/InsListEditUi.h"
#include "workbench/WorkbenchHost.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace workbench::testing {

class ScriptedEditUi : public InsListEditUi {
public:
    explicit ScriptedEditUi(WorkbenchHost& host) : host_(host) {}

    const model::InsSys* sys = nullptr;
    // Answers of the line input dialog: a text, or nothing for a cancel.
    std::deque<std::optional<std::string>> lineAnswers;
    std::vector<std::string> lineInitialTexts;
    std::vector<DialogAnchor> anchors;
    // Texts typed into the comment dialog, one per press of OK; nothing
    // presses cancel.
    std::deque<std::optional<std::string>> commentTyping;
    std::vector<std::string> commentTitles;
    std::vector<std::string> commentInitialTexts;
    std::function<void(InsFind&)> insFind;
    std::function<void(InsReplace&)> insReplace;
    std::function<void(OpFind&, const std::string&)> opFind;
    std::function<void(OpReplace&, const std::string&)> opReplace;
    std::optional<std::vector<std::uint8_t>> clipboard;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> deviceValueCalls;
    // Answers of the step find dialog: a step, or -1 for a cancel.
    std::deque<int> stepAnswers;

    std::unique_ptr<model::InsLine> RunLineInput(const DialogAnchor& at,
                                                 const std::string& initialText) override
    {
        anchors.push_back(at);
        lineInitialTexts.push_back(initialText);
        if (lineAnswers.empty() || !lineAnswers.front()) {
            if (!lineAnswers.empty())
                lineAnswers.pop_front();
            return nullptr;
        }
        auto line = std::make_unique<model::InsLine>();
        const std::uint8_t r = sys->ParseInsLine(*lineAnswers.front(), *line, true);
        lineAnswers.pop_front();
        return r == model::inssys::LineResult::kParsed ? std::move(line) : nullptr;
    }
    int RunStepFind(const DialogAnchor& at) override
    {
        anchors.push_back(at);
        if (stepAnswers.empty())
            return -1;
        const int step = stepAnswers.front();
        stepAnswers.pop_front();
        return step;
    }
    bool RunCommentInput(const DialogAnchor& at, CommentInput& input) override
    {
        anchors.push_back(at);
        commentTitles.push_back(input.Title());
        commentInitialTexts.push_back(input.InitialText());
        while (!commentTyping.empty()) {
            const std::optional<std::string> text = commentTyping.front();
            commentTyping.pop_front();
            if (!text)
                return false;
            if (input.Accept(*text, host_))
                return true;
        }
        return false;
    }
    void RunInsFind(InsFind& find) override
    {
        if (insFind)
            insFind(find);
    }
    void RunInsReplace(InsReplace& replace) override
    {
        if (insReplace)
            insReplace(replace);
    }
    void RunOpFind(OpFind& find, const std::string& preset) override
    {
        if (opFind)
            opFind(find, preset);
    }
    void RunOpReplace(OpReplace& replace, const std::string& preset) override
    {
        if (opReplace)
            opReplace(replace, preset);
    }
    bool OpenDeviceValue(std::uint16_t elemIndex, std::uint16_t number) override
    {
        deviceValueCalls.emplace_back(elemIndex, number);
        return true;
    }
    bool PutInsListBlock(std::span<const std::uint8_t> block) override
    {
        clipboard.emplace(block.begin(), block.end());
        return true;
    }
    std::optional<std::vector<std::uint8_t>> GetInsListBlock() override { return clipboard; }
    bool HasInsListBlock() const override { return clipboard.has_value(); }

private:
    WorkbenchHost& host_;
};

} // namespace workbench::testing

#pragma once
// What the ladder editing benchmarks share: the editors' test document
// with a ladder editor attached, its windows answering nothing but the
// clipboard (kept in memory) and the input dialog (a parsed line, as its
// OK gives it).

#include "model/LadixDoc.h"
#include "model/tests/LadixDocFakes.h"
#include "workbench/LadderEditWindow.h"
#include "workbench/LadderEditor.h"
#include "workbench/tests/EditorTestRig.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace workbench::bench {

// The clipboard in memory; the input dialog answers with `answer` parsed.
class MemoryEditWindow : public LadderEditWindow {
public:
    explicit MemoryEditWindow(const model::InsSys& sys) : sys_(sys) {}
    std::unique_ptr<model::InsLine> RunInsInput(std::uint8_t, const CursorPlace&, const std::string&) override
    {
        auto line = std::make_unique<model::InsLine>();
        if (sys_.ParseInsLine(answer, *line, true) != 0)
            return nullptr;
        return line;
    }
    int RunStepFind(const CursorPlace&) override { return kCancelled; }
    bool ContinuousEntry() const override { return false; }
    ScreenRect ViewOnScreen() const override { return {}; }
    std::vector<std::uint8_t> ReadLadderClip() override { return *clip; }
    bool WriteLadderClip(const std::vector<std::uint8_t>& block) override
    {
        *clip = block;
        return true;
    }
    void CaptureMouse(bool) override {}
    void StartDragTimer() override {}

    std::string answer = "LD X0";
    std::shared_ptr<std::vector<std::uint8_t>> clip = std::make_shared<std::vector<std::uint8_t>>();

private:
    const model::InsSys& sys_;
};

// The lines of a program of varied rungs that reaches `steps` steps with
// its END.
inline std::vector<std::unique_ptr<model::InsLine>> Rungs(const model::InsSys& sys, int steps)
{
    std::vector<std::unique_ptr<model::InsLine>> lines;
    int used = 1; // END
    for (int rung = 0;; ++rung) {
        const std::string n = std::to_string(rung % 8);
        std::vector<std::string> texts;
        switch (rung % 3) {
        case 0:
            texts = {"LD X" + n, "AND X1", "ANI X2", "OUT Y" + n};
            break;
        case 1:
            texts = {"LD X" + n, "OR X3", "OUT M" + n};
            break;
        default:
            texts = {"LD M" + n, "MOV K" + n + " D" + n};
            break;
        }
        std::vector<std::unique_ptr<model::InsLine>> rungLines;
        int rungSteps = 0;
        for (const std::string& text : texts) {
            auto line = std::make_unique<model::InsLine>();
            if (sys.ParseInsLine(text, *line, true) != 0) {
                std::fprintf(stderr, "\"%s\" does not parse\n", text.c_str());
                std::abort();
            }
            rungSteps += sys.GetInsSteps(line->insIndex);
            rungLines.push_back(std::move(line));
        }
        if (used + rungSteps > steps)
            break;
        used += rungSteps;
        for (auto& line : rungLines)
            lines.push_back(std::move(line));
    }
    return lines;
}

// A new project of `steps` steps with its ladder editor laid out in a
// client area of 1400 x 900. The document's windows are the model's fakes;
// the editor is not one of them, so the document never relays out the
// editor behind the benchmark's back.
class LadderBenchDoc : public testing::EditorDocument<model::FakeDocUi> {
public:
    explicit LadderBenchDoc(int steps)
    {
        window.client = {1400, 900};
        if (doc->NewProject(1, 10) != model::CLadixDoc::NewResult::kCreated) {
            std::fprintf(stderr, "no project: is InsSys.tql built?\n");
            std::abort();
        }
        if (steps > 1 && !doc->GetProgram().InsertLines(0, Rungs(doc->GetInsSys(), steps), true)) {
            std::fprintf(stderr, "the program does not fit\n");
            std::abort();
        }
        editor = std::make_unique<LadderEditor>(*doc, host.settings, host, window);
        edit = std::make_unique<MemoryEditWindow>(doc->GetInsSys());
        editor->AttachEditWindow(edit.get());
        editor->Tick(true);
    }

    testing::RecordingEditorWindow window;
    std::unique_ptr<LadderEditor> editor;
    std::unique_ptr<MemoryEditWindow> edit;
};

} // namespace workbench::bench

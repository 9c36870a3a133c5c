#pragma once
// What the ladder editing benchmarks share: a project document over the
// model's fakes with a ladder editor attached, its windows answering
// nothing but the clipboard (kept in memory) and the input dialog (a
// parsed line, as its OK gives it).

#include "model/LadixDoc.h"
#include "model/tests/LadixDocFakes.h"
#include "platform/ProgramFolder.h"
#include "workbench/EditorWindow.h"
#include "workbench/LadderEditWindow.h"
#include "workbench/LadderEditor.h"
#include "workbench/LadixSettings.h"
#include "workbench/WorkbenchHost.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace workbench::bench {

class QuietHost : public WorkbenchHost {
public:
    LadixSettings settings;
    void ShowInfo(const std::string& text) override { std::fprintf(stderr, "message: %s\n", text.c_str()); }
    bool AskYesNo(const std::string&) override { return true; }
    Answer AskYesNoCancel(const std::string&) override { return Answer::kYes; }
    bool Has(Window) const override { return true; }
    bool RunModal(Window) override { return true; }
    void SwitchView(Window) override {}
    std::uint8_t GetActiveViewKind() const override { return model::ViewKind::kLadder; }
    std::optional<std::pair<std::uint16_t, std::uint16_t>> RunNewProjectDialog(std::uint16_t,
                                                                               std::uint16_t) override
    {
        return std::nullopt;
    }
    std::optional<std::string> AskOpenPath() override { return std::nullopt; }
    model::CLadixDoc* CreateDocument() override { return nullptr; }
    void CloseAllDocuments() override {}
    void AddRecentFile(const std::string&) override {}
    void WaitMs(int) override {}
    void ArmRunStopTimer() override {}
    std::uint8_t RunStopDialog(bool) override { return 0; }
    void LaunchTool(int) override {}
    void QuitApplication() override {}
    LadixSettings& Settings() override { return settings; }
};

class SizedWindow : public EditorWindow {
public:
    ClientSize ClientArea() const override { return {1400, 900}; }
    void ShowScrollBar(ScrollBarKind, const ScrollBar&) override {}
    void SizeBackBuffer(int, int) override {}
};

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

// A new 16000-step project with its ladder editor laid out.
class LadderBenchDoc {
public:
    explicit LadderBenchDoc(int steps)
    {
        platform::SetProgramFolder(LADIX_PROGRAM_DIR);
        app.defaultCapacity = 16000;
        host.settings.SetScaleSel(2);
        doc = std::make_unique<model::CLadixDoc>(app, ui, tools, [this](model::CLadixDoc&) {
            return std::make_unique<model::FakeMonitorEngine>(log);
        });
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

    std::shared_ptr<model::CallLog> log = std::make_shared<model::CallLog>();
    model::FakeDocApp app;
    model::FakeDocUi ui{log};
    model::FakeTools tools{log};
    QuietHost host;
    SizedWindow window;
    std::unique_ptr<model::CLadixDoc> doc;
    std::unique_ptr<LadderEditor> editor;
    std::unique_ptr<MemoryEditWindow> edit;
};

} // namespace workbench::bench

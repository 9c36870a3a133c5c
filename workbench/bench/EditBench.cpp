// Speed of the instruction list's find, replace and typed entry on a
// 16000-step program, each beside its floor:
// - "查找下一个" that finds nothing, with the box symbol's four candidates,
//   beside one walk over the lines' instruction indexes;
// - instruction and device replace-all with 1000 and 5000 matches, beside
//   one FindLine or FindOperand pass over the program (the time per match
//   is the difference over the match count);
// - typed entry from the dialog's OK to the repaint's plan of the page.

#include "model/LadixDoc.h"
#include "model/tests/LadixDocFakes.h"
#include "platform/ProgramFolder.h"
#include "workbench/EditorWindow.h"
#include "workbench/InsFind.h"
#include "workbench/InsListEditUi.h"
#include "workbench/InsListEditor.h"
#include "workbench/InsReplace.h"
#include "workbench/InsSymbols.h"
#include "workbench/LadixSettings.h"
#include "workbench/OpReplace.h"
#include "workbench/WorkbenchHost.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace workbench {
namespace {

// Questions answer yes; messages and windows are not shown.
class QuietHost : public WorkbenchHost {
public:
    LadixSettings settings;
    void ShowInfo(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return true; }
    Answer AskYesNoCancel(const std::string&) override { return Answer::kYes; }
    bool Has(Window) const override { return false; }
    bool RunModal(Window) override { return false; }
    void SwitchView(Window) override {}
    std::uint8_t GetActiveViewKind() const override { return model::ViewKind::kInsList; }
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
    runstop::Outcome RunStopDialog(bool) override { return {}; }
    void LaunchTool(int) override {}
    void QuitApplication() override {}
    LadixSettings& Settings() override { return settings; }
};

class NoCursor : public FoundLineHost {
public:
    void ShowFoundLine(int) override {}
};

class Window : public EditorWindow {
public:
    ClientSize ClientArea() const override { return {1200, 900}; }
    void ShowScrollBar(ScrollBarKind, const ScrollBar&) override {}
    void SizeBackBuffer(int, int) override {}
};

// The typed entry's dialog answers at once with the line to put in.
class AnsweringUi : public InsListEditUi {
public:
    const model::InsSys* sys = nullptr;
    std::string answer;
    std::unique_ptr<model::InsLine> RunLineInput(const DialogAnchor&, const std::string&) override
    {
        auto line = std::make_unique<model::InsLine>();
        sys->ParseInsLine(answer, *line, true);
        return line;
    }
    int RunStepFind(const DialogAnchor&) override { return -1; }
    bool RunCommentInput(const DialogAnchor&, CommentInput&) override { return false; }
    void RunInsFind(InsFind&) override {}
    void RunInsReplace(InsReplace&) override {}
    void RunOpFind(OpFind&, const std::string&) override {}
    void RunOpReplace(OpReplace&, const std::string&) override {}
    bool OpenDeviceValue(std::uint16_t, std::uint16_t) override { return false; }
    bool PutInsListBlock(std::span<const std::uint8_t>) override { return true; }
    std::optional<std::vector<std::uint8_t>> GetInsListBlock() override { return std::nullopt; }
    bool HasInsListBlock() const override { return false; }
};

// A 16000-step project: 7999 two-step lines and END; `matches` of them
// are "AND M1", spread evenly, the rest contacts and coils on X and Y.
struct Project {
    std::shared_ptr<model::CallLog> log = std::make_shared<model::CallLog>();
    model::FakeDocApp app;
    model::FakeDocUi ui{log};
    model::FakeTools tools{log};
    std::unique_ptr<model::CLadixDoc> doc;

    explicit Project(int matches)
    {
        platform::SetProgramFolder(LADIX_PROGRAM_DIR);
        app.defaultCapacity = 16000;
        doc = std::make_unique<model::CLadixDoc>(app, ui, tools, [this](model::CLadixDoc&) {
            return std::make_unique<model::FakeMonitorEngine>(log);
        });
        if (doc->NewProject(1, 10) != model::CLadixDoc::NewResult::kCreated)
            throw std::runtime_error("no database");
        const model::InsSys& sys = doc->GetInsSys();
        constexpr int kLines = 7999;
        std::vector<std::unique_ptr<model::InsLine>> lines;
        int made = 0;
        for (int i = 0; i < kLines; ++i) {
            std::string text = i % 2 == 0 ? "LD X" + std::to_string(i % 8) : "OUT Y" + std::to_string(i % 8);
            // The matches spread evenly over the program.
            if (made<matches&& static_cast<long>(i + 1) * matches / kLines> made) {
                text = "AND M1";
                ++made;
            }
            auto line = std::make_unique<model::InsLine>();
            if (sys.ParseInsLine(text, *line, true) != model::inssys::LineResult::kParsed)
                throw std::runtime_error("not a line: " + text);
            lines.push_back(std::move(line));
        }
        if (made != matches || !doc->GetProgram().InsertLines(0, std::move(lines), true))
            throw std::runtime_error("lines not made");
    }
};

void BM_FindNextWithoutMatch(benchmark::State& state)
{
    Project project(0);
    QuietHost host;
    NoCursor cursor;
    InsFind find(project.doc->GetProgram(), host, cursor, 0);
    const InsFind::Controls controls{InsSymbols::kBox, "= D9 K77", SearchRange::kFromStart};
    for (auto _ : state)
        benchmark::DoNotOptimize(find.FindNext(controls));
}
BENCHMARK(BM_FindNextWithoutMatch)->Unit(benchmark::kMillisecond);

// The floor: one walk over the lines comparing instruction indexes.
void BM_FindNextFloor(benchmark::State& state)
{
    Project project(0);
    const model::CUserPro& program = project.doc->GetProgram();
    for (auto _ : state) {
        int hits = 0;
        for (std::uint16_t i = 0; i < program.GetLineCount(); ++i)
            hits += program.GetLine(i)->insIndex == 0xFFFE ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_FindNextFloor)->Unit(benchmark::kMillisecond);

// Each run replaces every match and the next one puts them back: the same
// work every time, on the same program.
void BM_InsReplaceAll(benchmark::State& state)
{
    Project project(static_cast<int>(state.range(0)));
    QuietHost host;
    NoCursor cursor;
    bool forth = true;
    for (auto _ : state) {
        InsReplace replace(*project.doc, host, cursor, 0);
        const InsReplace::Controls controls{InsSymbols::kNone, forth ? "AND M1" : "AND M2", InsSymbols::kNone,
                                            forth ? "AND M2" : "AND M1"};
        benchmark::DoNotOptimize(replace.ReplaceAll(controls));
        forth = !forth;
    }
    state.counters["matches"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_InsReplaceAll)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_FindLinePass(benchmark::State& state)
{
    Project project(0);
    model::InsLine pattern;
    project.doc->GetInsSys().ParseInsLine("AND M1", pattern, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(project.doc->GetProgram().FindLine(pattern, 0, 1));
}
BENCHMARK(BM_FindLinePass)->Unit(benchmark::kMillisecond);

void BM_OpReplaceAll(benchmark::State& state)
{
    Project project(static_cast<int>(state.range(0)));
    QuietHost host;
    NoCursor cursor;
    bool forth = true;
    for (auto _ : state) {
        OpReplace replace(*project.doc, host, cursor, 0);
        const OpReplace::Controls controls{forth ? "M1" : "M2", forth ? "M2" : "M1", SearchRange::kFromStart};
        benchmark::DoNotOptimize(replace.ReplaceAll(controls));
        forth = !forth;
    }
    state.counters["matches"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_OpReplaceAll)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_FindOperandPass(benchmark::State& state)
{
    Project project(0);
    model::InsOperand pattern;
    project.doc->GetInsSys().ParseOperandText("M1", pattern);
    std::uint8_t position = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(project.doc->GetProgram().FindOperand(pattern, 0, 1, position));
}
BENCHMARK(BM_FindOperandPass)->Unit(benchmark::kMillisecond);

// OK of the input dialog to the plan of the repainted page, on a line in
// the middle of the program.
void BM_TypedEntry(benchmark::State& state)
{
    Project project(0);
    QuietHost host;
    Window window;
    AnsweringUi ui;
    ui.sys = &project.doc->GetInsSys();
    InsListEditor editor(*project.doc, host.settings, host, window, ui);
    editor.UpdateLayout();
    bool forth = true;
    for (auto _ : state) {
        state.PauseTiming();
        editor.ShowLine(4000);
        project.doc->TakeInsListRepaintPending();
        ui.answer = forth ? "LD M5" : "LD X0";
        forth = !forth;
        state.ResumeTiming();
        editor.TypeKey('L', {});
        benchmark::DoNotOptimize(editor.PlanRepaint());
    }
}
BENCHMARK(BM_TypedEntry)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace workbench

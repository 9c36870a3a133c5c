// The device usage list and the comment list on a large project, each
// beside its floor. The usage list searches D on a 16000-step program that
// uses the data registers throughout, from "执行" until the grid has
// painted; its floor is the usage scan alone. The comment list shows D
// with 8000 device comments until the grid has painted; its floor is one
// pass over the comment entries building the texts of their cells. Run
// under xvfb-run; the goal of both is under 100 ms.

#include "model/LadixDoc.h"
#include "model/tests/LadixDocFakes.h"
#include "platform/ProgramFolder.h"
#include "workbench/CommentListEditor.h"
#include "workbench/DeviceUsageList.h"
#include "workbench/gui/ResRemarkListView.h"
#include "workbench/gui/ResUsedListDlg.h"
#include "workbench/tests/EditorTestRig.h"

#include "testsupport/wx/WxTestApp.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <stdexcept>

namespace workbench::gui {
namespace {

void StartToolkit()
{
    static const bool started = testsupport::WxTestApp::Start(nullptr, "CommentToolsBench");
    if (!started)
        throw std::runtime_error("no display");
}

// A 16000-step project of contacts and data moves over D0..D7999, with a
// comment on every data register.
struct Project {
    std::shared_ptr<model::CallLog> log = std::make_shared<model::CallLog>();
    model::FakeDocApp app;
    model::FakeDocUi ui{log};
    model::FakeTools tools{log};
    testing::RecordingHost host;
    std::unique_ptr<model::CLadixDoc> doc;

    Project()
    {
        platform::SetProgramFolder(LADIX_PROGRAM_DIR);
        app.defaultCapacity = 16000;
        doc = std::make_unique<model::CLadixDoc>(app, ui, tools, [this](model::CLadixDoc&) {
            return std::make_unique<model::FakeMonitorEngine>(log);
        });
        if (doc->NewProject(1, 10) != model::CLadixDoc::NewResult::kCreated)
            throw std::runtime_error("no database");
        std::vector<std::unique_ptr<model::InsLine>> lines;
        for (int i = 0; lines.size() < 3198; ++i) {
            for (const std::string& text :
                 {"LD X" + std::to_string(i % 8),
                  "MOV D" + std::to_string(i * 5 % 8000) + " D" + std::to_string((i * 5 + 2500) % 8000)}) {
                auto line = std::make_unique<model::InsLine>();
                if (doc->GetInsSys().ParseInsLine(text, *line, false) != model::inssys::LineResult::kParsed)
                    throw std::runtime_error("does not parse: " + text);
                lines.push_back(std::move(line));
            }
        }
        if (!doc->GetProgram().InsertLines(0, std::move(lines), true))
            throw std::runtime_error("the program does not fit");
        const std::uint8_t radix = doc->GetInsSys().GetElemRadix(doc->GetInsSys().FindElemByName("D"));
        for (int n = 0; n < 8000; ++n)
            doc->GetCommentTable().SetComment({"D", n, radix}, "Register " + std::to_string(n));
    }
};

Project& TheProject()
{
    StartToolkit();
    static Project* project = new Project;
    return *project;
}

// Paints what the grid shows now, as the first paint after a change does.
void PaintGrid(wxGrid& grid)
{
    grid.GetGridWindow()->Refresh();
    grid.GetGridWindow()->Update();
    grid.GetGridColLabelWindow()->Update();
}

void BM_UsageListExecute(benchmark::State& state)
{
    Project& project = TheProject();
    auto* dialog = new CResUsedListDlg(nullptr, *project.doc, project.host);
    dialog->Show();
    wxYield();
    dialog->DeviceEdit()->ChangeValue("D100");
    for (auto _ : state) {
        dialog->Execute();
        PaintGrid(*dialog->Grid());
    }
    if (dialog->List().Count() != 8000 || dialog->Grid()->GetCellValue(101 - 1, 3) == "0")
        state.SkipWithError("the list is not the one searched");
    dialog->Destroy();
    wxYield();
}
BENCHMARK(BM_UsageListExecute)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_UsageScanFloor(benchmark::State& state)
{
    Project& project = TheProject();
    std::vector<model::DeviceUsage> usage(8000);
    for (auto _ : state) {
        for (std::size_t i = 0; i < usage.size(); ++i)
            usage[i] = {0, static_cast<std::int32_t>(i), 0, 0, 0};
        project.doc->CollectDeviceUsage("D", 0, usage);
        benchmark::DoNotOptimize(usage.data());
    }
    if (usage[100].useCount == 0)
        state.SkipWithError("D100 is used but not counted");
}
BENCHMARK(BM_UsageScanFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CommentListShowD(benchmark::State& state)
{
    Project& project = TheProject();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(900, 700));
    auto* view = new CResRemarkListView(frame, *project.doc, project.host);
    frame->Show();
    wxYield();
    bool second = false;
    for (auto _ : state) {
        // Between M and D, so every pass builds the whole list of D again.
        state.PauseTiming();
        view->Editor().ShowDevice("M0");
        state.ResumeTiming();
        view->Editor().ShowDevice(second ? "D7000" : "D10");
        PaintGrid(*view->Grid());
        second = !second;
    }
    if (view->Editor().DeviceCount() != 8000 || view->Grid()->GetCellValue(10, 1) != "Register 10")
        state.SkipWithError("the list is not D with its comments");
    frame->Destroy();
    wxYield();
}
BENCHMARK(BM_CommentListShowD)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CommentCellTextsFloor(benchmark::State& state)
{
    Project& project = TheProject();
    const model::CCommentTable& table = project.doc->GetCommentTable();
    std::vector<std::string> devices(8000);
    std::vector<std::string> comments(8000);
    for (auto _ : state) {
        for (std::size_t i = 0; i < table.GetCommentCount(); ++i) {
            const model::CCommentTable::CommentEntry& e = table.GetCommentEntry(i);
            if (e.elemName != "D" || e.number >= 8000)
                continue;
            devices[e.number] = e.elemName + std::to_string(e.number);
            comments[e.number] = e.text;
        }
        benchmark::DoNotOptimize(devices.data());
        benchmark::DoNotOptimize(comments.data());
    }
    if (comments[10] != "Register 10")
        state.SkipWithError("the floor did not build the texts");
}
BENCHMARK(BM_CommentCellTextsFloor)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace workbench::gui

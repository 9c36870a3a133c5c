// Printing a 16000-step program, each figure beside its floor:
// - paginating the ladder and the instruction list (goal < 20 ms); floor: a
//   plain walk adding up the same row and line heights;
// - a print preview up to its first page shown (goal < 500 ms); floor: that
//   page drawn into a memory bitmap of the preview's size;
// - a full print of the ladder to a PDF file through wxPrinter and GTK
//   (goal <= 3 x the floor); floor: every page drawn into a bitmap of 150 dpi.
//
// Draws through wx: run under xvfb-run.

#include "model/CommentTable.h"
#include "model/LadderRebuild.h"
#include "model/tests/ShippedInsSys.h"
#include "tools/PrintEngine.h"
#include "tools/gui/ProjectPrinter.h"
#include "tools/gui/ProjectPrintout.h"
#include "tools/gui/WxPrintCanvas.h"

#include "testsupport/wx/ExportPrintJobsTo.h"
#include "testsupport/wx/WxTestApp.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/print.h>

namespace tools::gui {
namespace {

// A4 at 300 dpi, as GTK's PDF export reports it.
constexpr PrinterPage kA4{2480, 3508, 210, 297};

// Starts wx on the first call only, through the static's initialiser, so a benchmark can call it
// at its top whatever order they run in. The pagination benchmarks do without it.
void InitWx()
{
    [[maybe_unused]] static const bool started = testsupport::WxTestApp::Start(nullptr, "PrintBench");
}

// Gives the ladder model its program and its display flags. program stays null until BenchProgram
// has inserted the lines, and only flag 4 is answered with true.
class BenchHost : public model::LadderModelHost {
public:
    const model::CUserPro* program = nullptr;
    const model::CUserPro* GetUserPro() const override { return program; }
    bool GetCommentDisplayFlag(int flag) const override { return flag == 4; }
};

// Varied rungs up to 16000 steps, with device comments, machine names and
// block comments on every twentieth block.
struct BenchProgram {
    // Builds the program in a fixed order: load the instruction database, parse the rungs with it,
    // insert the lines, attach the comments, then build the ladder blocks from the finished
    // program. ladder and comments are given pointers to members of this object, so it must stay
    // where it was built.
    BenchProgram() : program(sys)
    {
        if (model::shipped::Load(sys, model::shipped::kControllerTypes[0]) !=
            model::inssys::LoadResult::kLoaded) {
            std::fprintf(stderr, "the shipped database did not load\n");
            std::abort();
        }
        std::vector<std::unique_ptr<model::InsLine>> parsed;
        int steps = 0;
        // The loop has no condition of its own; the step limit further down ends it.
        for (int rung = 0;; ++rung) {
            // Numbers stay within 0 to 7, which are valid digits for X and Y devices, as those
            // count in octal.
            const std::string n = std::to_string(rung % 8);
            std::vector<std::string> texts;
            switch (rung % 4) {
            case 0:
                texts = {"LD X" + n, "AND X1", "ANI X2", "OUT Y" + n};
                break;
            case 1:
                texts = {"LD X" + n, "OR X3", "ANDP X4", "OUT M" + n, "OUT Y1"};
                break;
            case 2:
                texts = {"LD M" + n, "MOV K" + n + " D" + n};
                break;
            default:
                texts = {"LDI X" + n, "OUT Y2"};
                break;
            }
            std::vector<std::unique_ptr<model::InsLine>> rungLines;
            int rungSteps = 0;
            for (const std::string& text : texts) {
                auto line = std::make_unique<model::InsLine>();
                const std::uint8_t result = sys.ParseInsLine(text, *line, true);
                // Results 0 and 4 are both accepted; any other stops the run and names the text,
                // since a shorter program would make the figures meaningless.
                if (result != 0 && result != 4) {
                    std::fprintf(stderr, "\"%s\" does not parse (%d)\n", text.c_str(), result);
                    std::abort();
                }
                rungSteps += sys.GetInsSteps(line->insIndex);
                rungLines.push_back(std::move(line));
            }
            // The limit is tested before the rung is added, so a rung goes in whole or not at all:
            // at 15985 steps a rung of 6 would make 15991 and is dropped.
            if (steps + rungSteps > 15990) {
                break;
            }
            steps += rungSteps;
            for (auto& line : rungLines) {
                parsed.push_back(std::move(line));
            }
        }
        program.InsertLines(0, std::move(parsed), false);
        for (std::uint16_t i = 0; i + 1 < program.GetLineCount(); i = static_cast<std::uint16_t>(i + 60)) {
            program.GetLine(i)->SetBlockComment("Rung group " + std::to_string(i));
        }
        host.program = &program;
        ladder.Reset(&host);
        comments.Reset(&sys, &program);
        for (int i = 0; i < 8; ++i) {
            model::CCommentTable::Device device;
            device.elemName = "X";
            device.number = i;
            comments.SetComment(device, "\xc6\xf4\xb6\xaf input " + std::to_string(i));
            comments.SetMachineName("Y", i, "LAMP" + std::to_string(i));
        }
        // BuildBlocks fills the ladder from the lines, so it has to follow InsertLines, and
        // Options can read the block count only afterwards.
        model::LadderRebuild rebuild(program);
        rebuild.BuildBlocks(ladder);
        usedSteps = steps;
    }

    PrintSource Source() const { return PrintSource{ladder, program, sys, comments, 3, 4}; }
    // Selects the whole program by index, the last index being the count minus one, and turns the
    // comment and name options on so that they take part in the measured work.
    void Options(CPrintEngine& engine) const
    {
        engine.firstBlock = 0;
        engine.lastBlock = static_cast<std::uint16_t>(ladder.GetBlockCount() - 1);
        engine.firstLine = 0;
        engine.lastLine = static_cast<std::uint16_t>(program.GetLineCount() - 1);
        engine.ladder.deviceComments = 1;
        engine.ladder.blockComments = 1;
        engine.ladder.outputComments = 1;
        engine.ladder.machineNames = 1;
        engine.ladder.machineNameMode = 1;
        engine.insList = {0, "", "", 1, 1, 1, 1};
    }

    // program is constructed from sys, and members are constructed in the order they are declared,
    // so sys must stay ahead of it.
    model::InsSys sys;
    model::CUserPro program;
    BenchHost host;
    model::CLadderModel ladder;
    model::CCommentTable comments;
    int usedSteps = 0;
};

// Built on the first call and shared by the benchmarks. They fetch it before their timed loop, so
// the parsing and building are not measured.
BenchProgram& Program()
{
    static BenchProgram program;
    return program;
}

const PageRect& A4Rect()
{
    static const PageRect rect = CPrintEngine::GetPageRect(kA4, PageMargins{});
    return rect;
}

// --- pagination -----------------------------------------------------------------------------

void BM_PaginateLadder(benchmark::State& state)
{
    BenchProgram& p = Program();
    CPrintEngine engine;
    p.Options(engine);
    int pages = 0;
    for (auto _ : state) {
        // One engine is reused, so an iteration paginates again from the start and returns the
        // page count.
        pages = engine.BeginLadderPrinting(p.Source(), A4Rect());
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["steps"] = p.usedSteps;
}
BENCHMARK(BM_PaginateLadder)->Unit(benchmark::kMillisecond);

// Floor: every row's height added up, with the block comments looked up the
// same way, no page table.
void BM_PaginateLadderFloor(benchmark::State& state)
{
    BenchProgram& p = Program();
    for (auto _ : state) {
        long long total = 0;
        for (std::uint16_t b = 0; b < p.ladder.GetBlockCount(); ++b) {
            // A block of 3 rows with a comment adds 3 * 189 + 27 = 594.
            total += p.ladder.GetBlock(b).rowCount * 189;
            total += p.ladder.GetBlockComment(b).empty() ? 0 : 27;
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PaginateLadderFloor)->Unit(benchmark::kMillisecond);

void BM_PaginateInsList(benchmark::State& state)
{
    BenchProgram& p = Program();
    CPrintEngine engine;
    p.Options(engine);
    int pages = 0;
    for (auto _ : state) {
        pages = engine.BeginInsListPrinting(p.Source(), A4Rect());
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PaginateInsList)->Unit(benchmark::kMillisecond);

// Floor: every line's commentable devices and their comments looked up once.
void BM_PaginateInsListFloor(benchmark::State& state)
{
    BenchProgram& p = Program();
    // Both vectors live outside the loop and are only cleared, so their storage is reused and
    // allocation hardly weighs on the floor.
    std::vector<model::CCommentTable::Device> devices;
    std::vector<std::uint8_t> offsets;
    for (auto _ : state) {
        long long total = 0;
        for (std::uint16_t i = 0; i < p.program.GetLineCount(); ++i) {
            devices.clear();
            offsets.clear();
            p.comments.GetLineDevices(*p.program.GetLine(i), devices, offsets);
            for (const auto& d : devices) {
                // Counting the comments found makes the total depend on the lookups, which keeps
                // them from being optimised away.
                total += p.comments.GetComment(d.elemName, d.number).empty() ? 0 : 1;
            }
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PaginateInsListFloor)->Unit(benchmark::kMillisecond);

// --- preview ----------------------------------------------------------------------------------

// The preview frame made, shown and painted with its first page.
void BM_PreviewFirstPage(benchmark::State& state)
{
    InitWx();
    BenchProgram& p = Program();
    CPrintEngine engine;
    p.Options(engine);
    wxPrintData data;
    data.SetPaperId(wxPAPER_A4);
    for (auto _ : state) {
        wxPrintPreview* preview = ProjectPrinter::Preview(nullptr, engine, p.Source(),
                                                          CPrintEngine::kPrintLadder, data, PageMargins{});
        if (preview == nullptr) {
            state.SkipWithError("no preview");
            break;
        }
        // Update paints the frame at once. Without it the first page could be painted after the
        // timer has been paused.
        preview->GetFrame()->Update();
        // Closing the preview and destroying its frame stay out of the measured time, and are
        // finished before the next iteration opens another.
        state.PauseTiming();
        ProjectPrinter::ClosePreview();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle(); // destroys the closed frame
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewFirstPage)->Unit(benchmark::kMillisecond)->Iterations(10);

// Floor: the first page drawn into a memory bitmap of a preview page's size
// (A4 at 70 % of a 96 dpi screen), scaled as the preview scales it.
void BM_PreviewFirstPageFloor(benchmark::State& state)
{
    InitWx();
    BenchProgram& p = Program();
    CPrintEngine engine;
    p.Options(engine);
    // The pages are laid out once before the loop, so the floor holds the drawing alone.
    engine.BeginLadderPrinting(p.Source(), A4Rect());
    // Integer arithmetic rounds down: 794 * 7 / 10 is 555 and 1123 * 7 / 10 is 786.
    const int width = 794 * 7 / 10;
    const int height = 1123 * 7 / 10;
    for (auto _ : state) {
        wxBitmap bitmap(width, height, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        // The engine keeps drawing in 300 dpi page pixels; the scale of about 555 / 2480 = 0.224
        // shrinks them to the bitmap.
        dc.SetUserScale(static_cast<double>(width) / kA4.widthPixels,
                        static_cast<double>(height) / kA4.heightPixels);
        WxPrintCanvas canvas(dc);
        engine.PrintLadderPage(p.Source(), canvas, 1);
    }
}
BENCHMARK(BM_PreviewFirstPageFloor)->Unit(benchmark::kMillisecond);

// --- full print ----------------------------------------------------------------------------------

void BM_PrintLadderToPdf(benchmark::State& state)
{
    InitWx();
    BenchProgram& p = Program();
    CPrintEngine engine;
    p.Options(engine);
    wxPrintData data;
    data.SetPaperId(wxPAPER_A4);
    const std::string pdf = (std::filesystem::temp_directory_path() / "ladix-print-bench.pdf").string();
    // The export is set once before the loop, so all iterations write to the same path and the
    // size read below is that of the last job.
    testsupport::ExportPrintJobsTo(pdf);
    for (auto _ : state) {
        if (!ProjectPrinter::Print(nullptr, engine, p.Source(), CPrintEngine::kPrintLadder, data,
                                   PageMargins{}, false)) {
            state.SkipWithError("the print failed");
            break;
        }
    }
    // This function never paginates by itself: the count is what Print left in the engine.
    state.counters["pages"] = engine.PageCount();
    state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
    std::filesystem::remove(pdf);
    testsupport::ExportPrintJobsTo("");
}
BENCHMARK(BM_PrintLadderToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

// Floor: every page drawn into a bitmap of 150 dpi.
void BM_PrintLadderToPdfFloor(benchmark::State& state)
{
    InitWx();
    BenchProgram& p = Program();
    CPrintEngine engine;
    p.Options(engine);
    const int pages = engine.BeginLadderPrinting(p.Source(), A4Rect());
    // Half of 2480 x 3508 is 1240 x 1754, which goes with the user scale of 0.5 below. One bitmap
    // serves all pages, so its allocation is not timed.
    wxBitmap bitmap(kA4.widthPixels / 2, kA4.heightPixels / 2, 24);
    for (auto _ : state) {
        for (int page = 1; page <= pages; ++page) {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            // The bitmap still holds the page drawn before, so it is cleared first.
            dc.Clear();
            dc.SetUserScale(0.5, 0.5);
            WxPrintCanvas canvas(dc);
            engine.PrintLadderPage(p.Source(), canvas, page);
        }
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PrintLadderToPdfFloor)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace tools::gui

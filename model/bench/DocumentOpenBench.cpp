// Opening a 16000-step project as a user does: in a fresh process, the file
// is read into the project image and the document turns it into a working
// model (decode, ladder rebuild, comment and recipe side files). Beside it
// the floor: a fresh process that reads the same three files (project,
// comment and recipe side files) and walks their records. Saving the same
// project (three files, atomically) is measured in process.
//
// Three shapes of project (the benchmark argument): rungs of contacts and
// coils with a few comments, the same steps as NOPs, and rungs with many
// comments (2000 device comments, 1000 output and 500 block comments, 500
// machine names: a comment file of 289 KB).
//
// Each open runs in a child started from this program (the environment
// variable LADIX_OPEN_CHILD names the task), which reports its time and its
// peak memory through its standard output.
//
// BM_OpenPhases takes the open apart: in a fresh process it does the steps
// the document's open does one after the other (document set-up, database
// load, record decode, ladder rebuild, comment side file) and reports each
// one's wall time, processor time and page faults, to show where an open
// spends its time.

#include "model/CommentTable.h"
#include "model/InsSys.h"
#include "model/LadderModel.h"
#include "model/LadderModelHost.h"
#include "model/LadderRebuild.h"
#include "model/LadixDoc.h"
#include "model/LadixDocTexts.h"
#include "model/ProgramImageLayout.h"
#include "model/RecipeRecord.h"
#include "model/UserPro.h"
#include "model/bench/ProcessUsage.h"
#include "model/tests/LadixDocFakes.h"
#include "platform/ByteOrder.h"
#include "platform/ByteReader.h"
#include "platform/ProgramFolder.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace model {

namespace {

enum class Shape {
    kRungs,
    kNops,
    kComments
};

Shape ShapeOf(const benchmark::State& state)
{
    switch (state.range(0)) {
    case 0:
        return Shape::kRungs;
    case 1:
        return Shape::kNops;
    default:
        return Shape::kComments;
    }
}

std::string BenchFolder()
{
    // Made on first use, removed with everything in it at exit.
    static const testsupport::TempFolder folder;
    return folder.Path();
}

std::string ProjectPath(Shape shape)
{
    switch (shape) {
    case Shape::kRungs:
        return BenchFolder() + "/rungs.ldx";
    case Shape::kNops:
        return BenchFolder() + "/nops.ldx";
    case Shape::kComments:
        break;
    }
    return BenchFolder() + "/comments.ldx";
}

// A document with faked windows over the shipped database. The application
// (its settings) is there before a project is opened; the document, which
// holds the project image, is made by the open.
struct BenchDocument {
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    FakeDocApp app;
    FakeDocUi ui{log};
    FakeTools tools{log};
    std::unique_ptr<CLadixDoc> doc;

    explicit BenchDocument(const std::string& folder, bool makeDocument = true)
    {
        app.logPath = folder + "/Ladix.LOG";
        if (makeDocument) {
            MakeDocument();
        }
    }
    void MakeDocument()
    {
        doc = std::make_unique<CLadixDoc>(
            app, ui, tools, [this](CLadixDoc&) { return std::make_unique<FakeMonitorEngine>(log); });
    }
};

// GBK texts of the comment-heavy shape: "电机速度设定值", "输出", "程序块说明".
constexpr char kMotorSpeedSetting[] = "\xB5\xE7\xBB\xFA\xCB\xD9\xB6\xC8\xC9\xE8\xB6\xA8\xD6\xB5";
constexpr char kOutput[] = "\xCA\xE4\xB3\xF6";
constexpr char kBlockNote[] = "\xB3\xCC\xD0\xF2\xBF\xE9\xCB\xB5\xC3\xF7";

// Comments of the comment-heavy shape: output comments on evenly spread
// output lines, block comments on evenly spread rung starts, device comments
// and machine names with texts longer than a short string holds in place.
void AddManyComments(CLadixDoc& doc, const std::vector<std::unique_ptr<InsLine>>& lines,
                     std::size_t rungLength)
{
    constexpr std::size_t kOutputComments = 1000;
    constexpr std::size_t kBlockComments = 500;
    const std::size_t rungs = lines.size() / rungLength;
    if (rungs < kOutputComments || rungs < kBlockComments) {
        std::abort();
    }
    for (std::size_t n = 0; n < kOutputComments; ++n) {
        const std::size_t rung = n * (rungs / kOutputComments);
        lines[rung * rungLength + rungLength - 1]->SetOutputComment(
            std::string(kOutput) + " " + kMotorSpeedSetting + " " + std::to_string(n));
    }
    for (std::size_t n = 0; n < kBlockComments; ++n) {
        const std::size_t rung = n * (rungs / kBlockComments);
        std::string text;
        for (int repeat = 0; repeat < 6; ++repeat) {
            text += kBlockNote;
        }
        lines[rung * rungLength]->SetBlockComment(text + " " + std::to_string(n));
    }
    CCommentTable& comments = doc.GetCommentTable();
    for (int d = 0; d < 1000; ++d) {
        const std::string text = std::string(kMotorSpeedSetting) + " " + std::to_string(d);
        comments.SetComment({"D", d, 2}, text);
        comments.SetComment({"M", d, 2}, text);
    }
    for (int d = 0; d < 500; ++d) {
        comments.SetMachineName("D", d, std::string(kMotorSpeedSetting, 8) + std::to_string(d));
    }
}

// Writes the project once: 16000 steps (rungs of contacts and coils, or
// NOPs), a recipe of 100 fields, and for the rungs and NOPs shapes a device
// comment and a machine name for 1000 devices and a block comment every 50
// lines; the comment-heavy shape has its own comments (AddManyComments).
void MakeProject(Shape shape)
{
    platform::SetProgramFolder(LADIX_PROGRAM_DIR);
    BenchDocument b(BenchFolder());
    if (b.doc->NewProject(1, 10) != CLadixDoc::NewResult::kCreated) {
        std::abort();
    }
    CUserPro& program = b.doc->GetProgram();
    program.SetCapacity(16000);
    const InsSys& sys = b.doc->GetInsSys();
    const std::vector<std::string> rung = {"LD X0", "AND M100", "OR Y7", "ANI X1", "OUT Y7"};
    std::vector<std::unique_ptr<InsLine>> lines;
    unsigned steps = 1; // END
    for (std::size_t i = 0;; ++i) {
        auto line = std::make_unique<InsLine>();
        std::string text = shape == Shape::kNops ? "NOP" : rung[i % rung.size()];
        if (shape != Shape::kNops && i % rung.size() == 0) {
            text = "LD X" + std::to_string((i / rung.size()) % 8);
        }
        sys.ParseInsLine(text, *line, true);
        if (steps + sys.GetInsSteps(line->insIndex) > 16000) {
            break;
        }
        steps += sys.GetInsSteps(line->insIndex);
        if (shape != Shape::kComments && i % 50 == 0) {
            line->SetBlockComment("block " + std::to_string(i));
        }
        lines.push_back(std::move(line));
    }
    if (shape == Shape::kComments) {
        AddManyComments(*b.doc, lines, rung.size());
    }
    while (steps < 16000) {
        auto nop = std::make_unique<InsLine>();
        sys.ParseInsLine("NOP", *nop, true);
        lines.push_back(std::move(nop));
        ++steps;
    }
    program.InsertLines(0, std::move(lines), true);
    if (shape != Shape::kComments) {
        for (int d = 0; d < 1000; ++d) {
            b.doc->GetCommentTable().SetComment({"D", d, 2}, "\xCB\xD9\xB6\xC8 " + std::to_string(d));
            b.doc->GetCommentTable().SetMachineName("M", d, "m" + std::to_string(d));
        }
    }
    RecipeRecord& recipe = b.doc->GetRecipe();
    recipe.fieldCount = 100;
    for (std::size_t f = 0; f < 100; ++f) {
        recipe.fields[f].name = "field " + std::to_string(f);
    }
    b.ui.saveAnswers.push_back(ProjectPath(shape));
    if (b.doc->SaveProject(false) != CLadixDoc::SaveResult::kSaved) {
        std::abort();
    }
}

using bench::MinorFaults;
using bench::PeakKib;

// --- the child ----------------------------------------------------------------------

// Reads the file into the image as the open command does: the head, then the
// records up to the capacity.
bool ReadProjectFile(const std::string& path, std::span<std::uint8_t> image)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    const std::size_t read = std::fread(image.data(), 1, image.size(), file);
    std::fclose(file);
    return read >= CUserPro::kHeaderSize;
}

// A side file read the plainest way: whole, into fresh memory.
std::vector<std::uint8_t> ReadSideFile(const std::string& projectPath, const char* extension)
{
    std::string path = projectPath;
    path.replace(path.size() - 4, 4, extension);
    std::vector<std::uint8_t> bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return bytes;
    }
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    }
    std::rewind(file);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

// The plainest walk of the comment file: each of its four sections' entry
// keys. Layout: a 64-byte head, then per section a count with 14 filler
// bytes and the entries (48 bytes each, 256 for block comments).
long WalkCommentFile(std::span<const std::uint8_t> bytes)
{
    constexpr std::array<std::size_t, 4> kEntryBytes = {48, 48, 48, 256};
    long check = 0;
    std::size_t at = 64;
    for (const std::size_t entryBytes : kEntryBytes) {
        if (at + 16 > bytes.size()) {
            return check;
        }
        const std::size_t count = platform::LoadU16LE(bytes, at);
        at += 16;
        for (std::size_t e = 0; e < count && at + entryBytes <= bytes.size(); ++e, at += entryBytes) {
            check += platform::LoadU16LE(bytes, at);
        }
    }
    return check;
}

// The plainest walk of the recipe file: each field's value type.
long WalkRecipeFile(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < RecipeRecord::kFileHeadBytes) {
        return 0;
    }
    long check = 0;
    const std::size_t count = platform::LoadU16LE(bytes, RecipeRecord::kFileHeadBytes - 2);
    for (std::size_t f = 0; f < count; ++f) {
        const std::size_t at = RecipeRecord::kFileHeadBytes + f * RecipeRecord::kFieldEntryBytes;
        if (at + RecipeRecord::kFieldEntryBytes > bytes.size()) {
            break;
        }
        check += bytes[at + RecipeRecord::kNameBytes + 2];
    }
    return check;
}

int RunChild(const std::string& task, const std::string& path)
{
    platform::SetProgramFolder(LADIX_PROGRAM_DIR);
    // The floor starts with its image buffer allocated; the document makes
    // its own as part of the open.
    std::vector<std::uint8_t> floorImage;
    std::unique_ptr<BenchDocument> b;
    if (task == "floor") {
        floorImage.resize(CUserPro::kImageSize);
    } else {
        b = std::make_unique<BenchDocument>(std::filesystem::path(path).parent_path().string(), false);
    }
    const long faultsBefore = MinorFaults();
    const double cpuBefore = bench::CpuMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    long check = 0;
    if (task == "floor") {
        std::vector<std::uint8_t>& image = floorImage;
        if (!ReadProjectFile(path, image)) {
            return 1;
        }
        // The plainest walk: every record's code, then the side files'
        // entries.
        const std::size_t capacity = platform::LoadU16BE(image, 9);
        for (std::size_t r = 0; r < capacity; ++r) {
            check += platform::LoadU16BE(image, CUserPro::kHeaderSize + r * CUserPro::kRecordSize);
        }
        check += WalkCommentFile(ReadSideFile(path, texts::kCommentExtension));
        check += WalkRecipeFile(ReadSideFile(path, texts::kRecipeExtension));
    } else {
        b->MakeDocument();
        if (!ReadProjectFile(path, b->doc->GetProjectImage())) {
            return 1;
        }
        b->doc->InitNewDocument();
        b->doc->SetProjectPath(path);
        if (b->doc->LoadProjectImage() != CLadixDoc::LoadResult::kReady) {
            return 1;
        }
        check = b->doc->GetProgram().GetLineCount() + b->doc->GetLadderModel().GetBlockCount() +
                static_cast<long>(b->doc->GetCommentTable().GetCommentCount());
    }
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    const long faults = MinorFaults() - faultsBefore;
    const double cpu = (bench::CpuMilliseconds() - cpuBefore) / 1000.0;
    std::printf("%lld %ld %ld %ld %.6f\n", static_cast<long long>(ns.count()), PeakKib(), check, faults, cpu);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// One step of the open taken apart: wall and processor milliseconds, minor
// page faults.
struct PhaseCost {
    double ms = 0;
    double cpuMs = 0;
    long faults = 0;
};

template <typename Step>
PhaseCost Measure(Step&& step)
{
    const long faults = MinorFaults();
    const double cpu = bench::CpuMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    step();
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - start).count(), bench::CpuMilliseconds() - cpu,
            MinorFaults() - faults};
}

struct ProgramHost : LadderModelHost {
    const CUserPro* program = nullptr;
    const CUserPro* GetUserPro() const override { return program; }
};

// The open's steps one by one, in the order the document does them; prints
// the cost of each (set-up, database, decode, rebuild, comments).
int RunPhases(const std::string& path)
{
    platform::SetProgramFolder(LADIX_PROGRAM_DIR);
    auto b = std::make_unique<BenchDocument>(std::filesystem::path(path).parent_path().string(), false);
    bool ok = true;
    const PhaseCost setUp = Measure([&] {
        b->MakeDocument();
        ok = ReadProjectFile(path, b->doc->GetProjectImage());
        b->doc->InitNewDocument();
        b->doc->SetProjectPath(path);
    });
    const std::span<std::uint8_t> image = b->doc->GetProjectImage();
    image::Head head;
    platform::ByteReader in(image);
    ok = ok && head.Read(in);
    InsSys sys;
    const PhaseCost database =
        Measure([&] { ok = ok && sys.Load(head.series, head.plcType) == inssys::LoadResult::kLoaded; });
    CUserPro program(sys);
    const PhaseCost decode =
        Measure([&] { ok = ok && program.DecodeProgram(image) == DecodeResult::kDecoded; });
    ProgramHost host;
    host.program = &program;
    CLadderModel ladder;
    const PhaseCost rebuild = Measure([&] {
        ladder.Reset(&host);
        LadderRebuild build(program);
        ok = ok && build.BuildBlocks(ladder) == BlocksResult::kBuilt;
    });
    CCommentTable comments;
    const PhaseCost commentFile = Measure([&] {
        comments.Reset(&sys, &program);
        std::string side = path;
        side.replace(side.size() - 4, 4, texts::kCommentExtension);
        ok = ok && comments.ReadFile(side) == CCommentTable::kReadOk;
    });
    if (!ok) {
        return 1;
    }
    for (const PhaseCost& p : {setUp, database, decode, rebuild, commentFile}) {
        std::printf("%.6f %.6f %ld ", p.ms, p.cpuMs, p.faults);
    }
    std::printf("%ld\n", PeakKib());
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// Runs before the benchmark library's main: a child does its one task and
// ends.
const int kChild = [] {
    const char* task = std::getenv("LADIX_OPEN_CHILD");
    const char* path = std::getenv("LADIX_OPEN_PATH");
    if (task != nullptr && path != nullptr) {
        std::fflush(stdout);
        if (std::string(task) == "phases") {
            std::_Exit(RunPhases(path));
        }
        std::_Exit(RunChild(task, path));
    }
    return 0;
}();

struct ChildResult {
    double seconds = 0;
    long peakKib = 0;
    long faults = 0;       // minor page faults during the timed work
    double cpuSeconds = 0; // processor time of the timed work
};

// Runs this program as a child doing `task` on `path`; returns what the child
// printed. A child that fails ends the benchmark.
std::string RunChildOutput(const std::string& task, const std::string& path)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        std::abort();
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> env = {"LADIX_OPEN_CHILD=" + task, "LADIX_OPEN_PATH=" + path};
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, envp.data()) != 0) {
        std::abort();
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string out;
    char buffer[256];
    ssize_t n = 0;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::abort();
    }
    return out;
}

ChildResult RunInFreshProcess(const std::string& task, const std::string& path)
{
    const std::string out = RunChildOutput(task, path);
    long long ns = 0;
    ChildResult result;
    long check = 0;
    if (std::sscanf(out.c_str(), "%lld %ld %ld %ld %lf", &ns, &result.peakKib, &check, &result.faults,
                    &result.cpuSeconds) != 5) {
        std::abort();
    }
    result.seconds = static_cast<double>(ns) * 1e-9;
    return result;
}

void OpenInFreshProcess(benchmark::State& state, const std::string& task)
{
    const Shape shape = ShapeOf(state);
    if (!std::filesystem::exists(ProjectPath(shape))) {
        MakeProject(shape);
    }
    long peak = 0;
    double faults = 0;
    double cpu = 0;
    for (auto _ : state) {
        const ChildResult r = RunInFreshProcess(task, ProjectPath(shape));
        state.SetIterationTime(r.seconds);
        peak = std::max(peak, r.peakKib);
        faults += static_cast<double>(r.faults);
        cpu += r.cpuSeconds;
    }
    state.counters["child_peak_rss_kib"] = static_cast<double>(peak);
    state.counters["page_faults"] = faults / static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpu * 1000.0 / static_cast<double>(state.iterations());
}

void BM_OpenProject(benchmark::State& state)
{
    OpenInFreshProcess(state, "open");
}

void BM_OpenFloorRecordWalk(benchmark::State& state)
{
    OpenInFreshProcess(state, "floor");
}

// The open taken apart (RunPhases), each step's wall and processor time and
// page faults averaged over fresh processes.
void BM_OpenPhases(benchmark::State& state)
{
    const Shape shape = ShapeOf(state);
    if (!std::filesystem::exists(ProjectPath(shape))) {
        MakeProject(shape);
    }
    static constexpr const char* kPhases[] = {"setup", "database", "decode", "rebuild", "comments"};
    constexpr std::size_t kCount = std::size(kPhases);
    std::array<PhaseCost, kCount> sum{};
    long peak = 0;
    for (auto _ : state) {
        const std::string out = RunChildOutput("phases", ProjectPath(shape));
        std::istringstream in(out);
        double total = 0;
        for (PhaseCost& p : sum) {
            PhaseCost c;
            if (!(in >> c.ms >> c.cpuMs >> c.faults)) {
                std::abort();
            }
            p.ms += c.ms;
            p.cpuMs += c.cpuMs;
            p.faults += c.faults;
            total += c.ms;
        }
        long childPeak = 0;
        in >> childPeak;
        peak = std::max(peak, childPeak);
        state.SetIterationTime(total / 1000.0);
    }
    const auto n = static_cast<double>(state.iterations());
    for (std::size_t i = 0; i < kCount; ++i) {
        const std::string name = kPhases[i];
        state.counters[name + "_ms"] = sum[i].ms / n;
        state.counters[name + "_cpu_ms"] = sum[i].cpuMs / n;
        state.counters[name + "_faults"] = static_cast<double>(sum[i].faults) / n;
    }
    state.counters["child_peak_rss_kib"] = static_cast<double>(peak);
}

void BM_SaveProject(benchmark::State& state)
{
    const Shape shape = ShapeOf(state);
    if (!std::filesystem::exists(ProjectPath(shape))) {
        MakeProject(shape);
    }
    platform::SetProgramFolder(LADIX_PROGRAM_DIR);
    BenchDocument b(BenchFolder());
    const std::string path = ProjectPath(shape);
    ReadProjectFile(path, b.doc->GetProjectImage());
    b.doc->SetProjectPath(path);
    if (b.doc->LoadProjectImage() != CLadixDoc::LoadResult::kReady) {
        std::abort();
    }
    const std::string target = BenchFolder() + "/saved.ldx";
    b.ui.saveAnswers.push_back(target);
    for (auto _ : state) {
        const CLadixDoc::SaveResult result = b.doc->SaveProject(b.ui.saveAnswers.empty() ? false : true);
        benchmark::DoNotOptimize(result);
    }
    state.counters["peak_rss_kib"] = static_cast<double>(PeakKib());
}

// Every benchmark runs on each shape, named by its number.
void EveryShape(benchmark::internal::Benchmark* b)
{
    b->DenseRange(0, static_cast<int>(Shape::kComments))->ArgName("shape");
}

BENCHMARK(BM_OpenProject)->Apply(EveryShape)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFloorRecordWalk)->Apply(EveryShape)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPhases)->Apply(EveryShape)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveProject)->Apply(EveryShape)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace model

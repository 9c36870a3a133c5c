// Opening a 16000-step project as a user does: every measurement starts the
// open timer as a fresh process (OpenProjectTimer), so that the memory the
// program touches is new to the process as it is when a project is opened.
// Three shapes: 15999 NOPs and END (the most records a project holds), rungs
// of one load and one coil, and a mix of the usual rungs. The floor is the
// plainest work over the same records in the same process: one walk reading
// every record's instruction code.
//
// Reported per shape (means over the runs, peak over the runs): decode_ms,
// open_ms (read, decode, rebuild and comments), floor_ms and their ratios to
// the floor, decode_faults and open_faults (minor page faults: pages of fresh
// memory mapped on first touch), open_cpu_ms (the processor time of the open:
// on a busy machine the wall time also holds waits for a processor),
// peak_rss_kib (the child's own peak).

#include "model/CommentTable.h"
#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/UserPro.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace model {

namespace {

constexpr std::uint16_t kSeries = 1;
constexpr std::uint16_t kPlcType = 10;

enum class Shape {
    kNops,
    kLoadOut,
    kMixed
};

const std::vector<std::string>& RungOf(Shape shape, std::size_t n)
{
    static const std::vector<std::string> nop = {"NOP"};
    static const std::vector<std::string> loadOut = {"LD X0", "OUT Y0"};
    static const std::vector<std::vector<std::string>> mixed = {
        {"LD X0", "AND X1", "OR M10", "ANI M11", "OUT Y0"},
        {"LD X2", "MPS", "AND X3", "OUT Y1", "MRD", "AND= D5 K10", "OUT Y2", "MPP", "MOV K10 D0"},
        {"LD X4", "OR X5", "LD X6", "OR X7", "ANB", "OUT T5 K100"},
        {"LDP X10", "SET M9"},
        {"LD SM0", "DMOV K100000 D10", "MOV K-300 D100"},
    };
    switch (shape) {
    case Shape::kNops:
        return nop;
    case Shape::kLoadOut:
        return loadOut;
    default:
        return mixed[n % mixed.size()];
    }
}

const char* NameOf(Shape shape)
{
    switch (shape) {
    case Shape::kNops:
        return "nops";
    case Shape::kLoadOut:
        return "ld_out";
    default:
        return "mixed";
    }
}

std::string DataFolder()
{
    const std::string folder = LADIX_OPEN_BENCH_DIR;
    std::filesystem::create_directories(folder);
    return folder;
}

// Writes the program file of one shape (head and records up to END, as the
// project file keeps them) and returns its path.
std::string WriteProgram(const InsSys& sys, Shape shape)
{
    CUserPro program(sys);
    program.SetCapacity(16000);
    std::vector<std::unique_ptr<InsLine>> lines;
    unsigned steps = 0;
    for (std::size_t r = 0;; ++r) {
        std::vector<std::unique_ptr<InsLine>> rung;
        unsigned rungSteps = 0;
        for (const std::string& text : RungOf(shape, r)) {
            auto line = std::make_unique<InsLine>();
            if (sys.ParseInsLine(text, *line, true) != 0) {
                throw std::runtime_error("the database does not take " + text);
            }
            rungSteps += sys.GetInsSteps(line->insIndex);
            rung.push_back(std::move(line));
        }
        if (steps + rungSteps > 15999) {
            break;
        }
        steps += rungSteps;
        for (auto& line : rung) {
            lines.push_back(std::move(line));
        }
    }
    for (; steps < 15999; ++steps) { // one-step NOPs up to the step before END
        auto nop = std::make_unique<InsLine>();
        sys.ParseInsLine("NOP", *nop, true);
        lines.push_back(std::move(nop));
    }
    auto end = std::make_unique<InsLine>();
    sys.ParseInsLine("END", *end, true);
    lines.push_back(std::move(end));
    const std::size_t count = lines.size();
    program.InsertLines(0, std::move(lines), false);

    std::vector<std::uint8_t> image(CUserPro::kImageSize, 0xFF);
    if (!program.EncodeProgram(image)) {
        throw std::runtime_error("the program does not encode");
    }
    const std::string path = DataFolder() + "/" + NameOf(shape) + ".img";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(CUserPro::kHeaderSize + CUserPro::kRecordSize * count));
    return path;
}

// A comment file with a few hundred device comments.
std::string WriteComments(const InsSys& sys)
{
    CUserPro program(sys);
    CCommentTable comments;
    comments.Reset(&sys, &program);
    for (std::int32_t n = 0; n < 200; ++n) {
        comments.SetComment({"M", n, 2}, "comment M" + std::to_string(n));
        comments.SetComment({"D", n, 2}, "comment D" + std::to_string(n));
    }
    const std::string path = DataFolder() + "/project.cmt";
    if (!comments.WriteFile(path)) {
        throw std::runtime_error("the comment file is not written");
    }
    return path;
}

struct Files {
    std::map<Shape, std::string> programs;
    std::string comments;
};

const Files& TestFiles()
{
    static const Files files = [] {
        InsSys sys;
        sys.SetProgramDir(LADIX_PROGRAM_DIR);
        if (sys.Load(kSeries, kPlcType) != inssys::LoadResult::kLoaded) {
            throw std::runtime_error("the shipped database does not load");
        }
        Files f;
        for (Shape shape : {Shape::kNops, Shape::kLoadOut, Shape::kMixed}) {
            f.programs[shape] = WriteProgram(sys, shape);
        }
        f.comments = WriteComments(sys);
        return f;
    }();
    return files;
}

// Runs the open timer once and returns its name=value pairs.
std::map<std::string, double> OpenOnce(const std::string& program, const std::string& comments)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        throw std::runtime_error("no pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string series = std::to_string(kSeries);
    const std::string type = std::to_string(kPlcType);
    std::vector<std::string> args = {LADIX_OPEN_TIMER, LADIX_PROGRAM_DIR, series, type, program, comments};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, LADIX_OPEN_TIMER, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        throw std::runtime_error("the open timer does not start");
    }
    std::string output;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the project does not open: " + output);
    }
    std::map<std::string, double> values;
    std::istringstream in(output);
    for (std::string pair; in >> pair;) {
        const std::size_t eq = pair.find('=');
        if (eq != std::string::npos) {
            values[pair.substr(0, eq)] = std::stod(pair.substr(eq + 1));
        }
    }
    return values;
}

void BM_OpenProject(benchmark::State& state, Shape shape)
{
    const Files& files = TestFiles();
    double decode = 0;
    double open = 0;
    double floor = 0;
    double rss = 0;
    double decodeFaults = 0;
    double cpu = 0;
    double openFaults = 0;
    std::map<std::string, double> last;
    for (auto _ : state) {
        last = OpenOnce(files.programs.at(shape), files.comments);
        const double opened = last["read_ms"] + last["decode_ms"] + last["rebuild_ms"] + last["comments_ms"];
        decode += last["decode_ms"];
        open += opened;
        floor += last["walk_ms"];
        rss = std::max(rss, last["peak_rss_kib"]);
        decodeFaults += last["decode_faults"];
        cpu += last["open_cpu_ms"];
        openFaults +=
            last["read_faults"] + last["decode_faults"] + last["rebuild_faults"] + last["comments_faults"];
        state.SetIterationTime(opened / 1000.0);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["decode_ms"] = decode / runs;
    state.counters["open_ms"] = open / runs;
    state.counters["floor_ms"] = floor / runs;
    state.counters["decode_per_floor"] = floor > 0 ? decode / floor : 0;
    state.counters["open_per_floor"] = floor > 0 ? open / floor : 0;
    state.counters["peak_rss_kib"] = rss;
    state.counters["decode_faults"] = decodeFaults / runs;
    state.counters["open_cpu_ms"] = cpu / runs;
    state.counters["open_faults"] = openFaults / runs;
    state.counters["lines"] = last["lines"];
    state.counters["blocks"] = last["blocks"];
}

BENCHMARK_CAPTURE(BM_OpenProject, nops, Shape::kNops)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenProject, ld_out, Shape::kLoadOut)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenProject, mixed, Shape::kMixed)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace model

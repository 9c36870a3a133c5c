// Start-up of Ladix with a 16000-step project, beside the floor: an empty wx
// frame started the same way (bench/tool/StartupEmptyFrame.cpp), one after
// the other in the same run. Each start is a fresh process timed by the
// start-up probe (workbench/gui/StartupProbe.h) from just before it is
// spawned to the first paint of the project's ladder view (of the empty
// frame's one window), where it ends.
//
// Reported (medians over the runs): ladix_ms, empty_ms and ratio
// (ladix_ms / empty_ms); empty_nogl_ms and ratio_nogl, against the empty
// frame started with the toolkit setting Ladix makes for itself
// (GDK_GL=disable); <program>_cpu_ms, the processor time to the first paint
// (on a busy machine the wall time also holds the waits for a processor); <program>_peak_mib (the process's own peak resident memory,
// VmHWM) and <program>_maxrss_mib (the kernel's ru_maxrss of the child, a
// cross-check); for every phase a program marks on its way (Ladix: app,
// init, catalog, frame, shown, opened, laid_out) the wall and processor time
// since the start and the resident memory then, <program>_<phase>_ms,
// _cpu_ms and _mib, which say what the difference is made of.
//
// Needs a display: run under `xvfb-run -a -s "-screen 0 1600x1000x24"`. The
// programs get a home folder of their own, so the recent list of the user's
// is not touched; Ladix writes its settings and log into the program folder
// as any start does. LADIX_STARTUP_PROJECT_COPY=<folder> also copies the
// project there (big.ldx, big.cmt), to start Ladix on it by hand;
// LADIX_STARTUP_LADIX=<program> times another build of Ladix in its place.

#include "model/CommentTable.h"
#include "model/InsLine.h"
#include "model/UserPro.h"
#include "model/tests/ShippedInsSys.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace workbench::gui {
namespace {

constexpr int kRuns = 11;
// A start that has not painted by then has failed (a message box waiting
// for an answer, no display).
constexpr int kStartTimeoutMs = 30000;
constexpr model::shipped::ControllerType kType = model::shipped::kControllerTypes[0];

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The usual rungs of a program, repeated up to 15999 steps and END, with a
// few hundred device comments beside it: the project a user opens.
class BenchProject {
public:
    BenchProject()
    {
        model::InsSys sys;
        if (model::shipped::Load(sys, kType) != model::inssys::LoadResult::kLoaded)
            throw std::runtime_error("the shipped database does not load");
        model::CUserPro program(sys);
        program.SetCapacity(16000);
        static const std::vector<std::vector<std::string>> rungs = {
            {"LD X0", "AND X1", "OR M10", "ANI M11", "OUT Y0"},
            {"LD X2", "MPS", "AND X3", "OUT Y1", "MRD", "AND= D5 K10", "OUT Y2", "MPP", "MOV K10 D0"},
            {"LD X4", "OR X5", "LD X6", "OR X7", "ANB", "OUT T5 K100"},
            {"LDP X10", "SET M9"},
            {"LD SM0", "DMOV K100000 D10", "MOV K-300 D100"},
        };
        std::vector<std::unique_ptr<model::InsLine>> lines;
        unsigned steps = 0;
        for (std::size_t r = 0;; ++r) {
            std::vector<std::unique_ptr<model::InsLine>> rung;
            unsigned rungSteps = 0;
            for (const std::string& text : rungs[r % rungs.size()]) {
                rung.push_back(Parse(sys, text));
                rungSteps += sys.GetInsSteps(rung.back()->insIndex);
            }
            if (steps + rungSteps > 15999)
                break;
            steps += rungSteps;
            for (auto& line : rung)
                lines.push_back(std::move(line));
        }
        for (; steps < 15999; ++steps)
            lines.push_back(Parse(sys, "NOP"));
        lines.push_back(Parse(sys, "END"));
        const std::size_t count = lines.size();
        if (!program.InsertLines(0, std::move(lines), false))
            throw std::runtime_error("the program does not take the lines");
        std::vector<std::uint8_t> image(model::CUserPro::kImageSize, 0xFF);
        if (!program.EncodeProgram(image))
            throw std::runtime_error("the program does not encode");
        image.resize(model::CUserPro::kHeaderSize + model::CUserPro::kRecordSize * count);
        folder_.Write("big.ldx", image);

        model::CCommentTable comments;
        comments.Reset(&sys, &program);
        for (std::int32_t n = 0; n < 200; ++n) {
            comments.SetComment({"M", n, 2}, "comment M" + std::to_string(n));
            comments.SetComment({"D", n, 2}, "comment D" + std::to_string(n));
        }
        if (!comments.WriteFile(folder_.File("big.cmt")))
            throw std::runtime_error("the comment file is not written");
        // To start Ladix on the same project by hand (under a profiler).
        if (const char* copy = std::getenv("LADIX_STARTUP_PROJECT_COPY")) {
            for (const char* name : {"big.ldx", "big.cmt"})
                std::filesystem::copy_file(folder_.File(name), std::string(copy) + "/" + name,
                                           std::filesystem::copy_options::overwrite_existing);
        }
    }

    std::string Path() const { return folder_.File("big.ldx"); }
    std::string Home() const { return folder_.Path(); }

private:
    static std::unique_ptr<model::InsLine> Parse(const model::InsSys& sys, const std::string& text)
    {
        auto line = std::make_unique<model::InsLine>();
        const std::uint8_t result = sys.ParseInsLine(text, *line, true);
        if (result != model::inssys::LineResult::kParsed && result != model::inssys::LineResult::kEnd)
            throw std::runtime_error("the database does not take " + text);
        return line;
    }

    testsupport::TempFolder folder_;
};

struct Phase {
    double ms = 0;
    double cpuMs = 0;
    double rssKib = 0;
};

struct Start {
    double paintedMs = 0;
    double cpuMs = 0;
    double peakKib = 0;
    double maxRssKib = 0;
    std::map<std::string, Phase> phases;
};

// The environment of a timed start: the caller's, with the probe's start
// time and a home folder of the benchmark's own.
std::vector<std::string> StartEnvironment(const std::string& home, long long startNs,
                                          const std::string& extra)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("LADIX_STARTUP_PROBE=", 0) != 0 && entry.rfind("HOME=", 0) != 0 &&
            entry.rfind("XDG_CONFIG_HOME=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("HOME=" + home);
    env.push_back("XDG_CONFIG_HOME=" + home + "/.config");
    env.push_back("LADIX_STARTUP_PROBE=" + std::to_string(startNs));
    if (!extra.empty())
        env.push_back(extra);
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& t : texts)
        pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

// What a start printed until it ended (or the timeout, which kills it).
std::string ReadUntilExit(int fd, pid_t child)
{
    std::string output;
    const long long deadline = MonotonicNs() + static_cast<long long>(kStartTimeoutMs) * 1000000LL;
    char buffer[1024];
    while (true) {
        const long long left = (deadline - MonotonicNs()) / 1000000LL;
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) == 0) {
            ::kill(child, SIGKILL);
            break;
        }
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    return output;
}

Start StartOnce(std::vector<std::string> args, const std::string& home, const std::string& extraEnv = {})
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // The toolkit's own messages are not the benchmark's.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = Pointers(args);
    const long long startNs = MonotonicNs();
    std::vector<std::string> envTexts = StartEnvironment(home, startNs, extraEnv);
    std::vector<char*> envp = Pointers(envTexts);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        throw std::runtime_error("cannot start " + args[0]);
    }
    const std::string output = ReadUntilExit(fds[0], child);
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);

    Start start;
    start.maxRssKib = static_cast<double>(usage.ru_maxrss);
    bool painted = false;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        char name[64] = {};
        double ms = 0;
        double cpu = 0;
        long kib = 0;
        if (std::sscanf(line.c_str(), "phase=%63s ms=%lf cpu_ms=%lf rss_kib=%ld", name, &ms, &cpu, &kib) ==
            4) {
            start.phases[name] = {ms, cpu, static_cast<double>(kib)};
        } else if (std::sscanf(line.c_str(), "painted ms=%lf cpu_ms=%lf peak_rss_kib=%ld", &ms, &cpu, &kib) ==
                   3) {
            start.paintedMs = ms;
            start.cpuMs = cpu;
            start.peakKib = static_cast<double>(kib);
            painted = true;
        }
    }
    if (!painted || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(args[0] + " did not paint its first frame: " + output);
    return start;
}

template <typename Field>
double MedianOf(const std::vector<Start>& starts, Field field)
{
    std::vector<double> values;
    for (const Start& s : starts)
        values.push_back(field(s));
    return Median(values);
}

// Sets the counters of one program's starts; returns the median time to the
// first paint.
double Report(benchmark::State& state, const std::string& program, const std::vector<Start>& starts)
{
    constexpr double kKibPerMib = 1024;
    const double ms = MedianOf(starts, [](const Start& s) { return s.paintedMs; });
    state.counters[program + "_ms"] = ms;
    state.counters[program + "_cpu_ms"] = MedianOf(starts, [](const Start& s) { return s.cpuMs; });
    state.counters[program + "_peak_mib"] =
        MedianOf(starts, [](const Start& s) { return s.peakKib; }) / kKibPerMib;
    state.counters[program + "_maxrss_mib"] =
        MedianOf(starts, [](const Start& s) { return s.maxRssKib; }) / kKibPerMib;
    if (starts.empty())
        return ms;
    for (const auto& entry : starts.front().phases) {
        const std::string& phase = entry.first;
        const auto at = [&phase](const Start& s) {
            const auto it = s.phases.find(phase);
            return it == s.phases.end() ? Phase{} : it->second;
        };
        const std::string prefix = program + "_" + phase;
        state.counters[prefix + "_ms"] = MedianOf(starts, [&](const Start& s) { return at(s).ms; });
        state.counters[prefix + "_cpu_ms"] = MedianOf(starts, [&](const Start& s) { return at(s).cpuMs; });
        state.counters[prefix + "_mib"] =
            MedianOf(starts, [&](const Start& s) { return at(s).rssKib; }) / kKibPerMib;
    }
    return ms;
}

void BM_StartUpBesideEmptyFrame(benchmark::State& state)
{
    const BenchProject project;
    const char* other = std::getenv("LADIX_STARTUP_LADIX");
    const std::string program = other != nullptr ? other : std::string(LADIX_PROGRAM_DIR) + "/Ladix";
    const std::vector<std::string> ladix = {program, project.Path()};
    const std::vector<std::string> empty = {LADIX_EMPTY_FRAME};
    // The empty frame twice: as it is, and with the toolkit setting Ladix
    // makes for itself at start-up (no GL driver opened for visuals), so
    // that the toolkit's share and Ladix's own can be told apart.
    const std::string sameToolkit = "GDK_GL=disable";
    // One start of each, not counted: the files the programs read are in the
    // page cache for every counted start alike.
    StartOnce(ladix, project.Home());
    StartOnce(empty, project.Home());

    std::vector<Start> ladixStarts;
    std::vector<Start> emptyStarts;
    std::vector<Start> sameStarts;
    std::size_t n = 0;
    for (auto _ : state) {
        // The order turns each time, so a drift of the machine's speed weighs
        // on all alike.
        for (std::size_t k = 0; k < 3; ++k) {
            switch ((n + k) % 3) {
            case 0:
                ladixStarts.push_back(StartOnce(ladix, project.Home()));
                break;
            case 1:
                emptyStarts.push_back(StartOnce(empty, project.Home()));
                break;
            default:
                sameStarts.push_back(StartOnce(empty, project.Home(), sameToolkit));
                break;
            }
        }
        ++n;
        state.SetIterationTime(ladixStarts.back().paintedMs / 1000.0);
    }

    const double ladixMs = Report(state, "ladix", ladixStarts);
    const double emptyMs = Report(state, "empty", emptyStarts);
    const double sameMs = Report(state, "empty_nogl", sameStarts);
    state.counters["ratio"] = emptyMs > 0 ? ladixMs / emptyMs : 0;
    state.counters["ratio_nogl"] = sameMs > 0 ? ladixMs / sameMs : 0;
}
BENCHMARK(BM_StartUpBesideEmptyFrame)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace workbench::gui

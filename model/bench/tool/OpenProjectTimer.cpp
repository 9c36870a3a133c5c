// Opens one project the way the program does when a user opens it, in a
// process of its own so that nothing is warm: reads the program file into the
// project image, decodes the records into the instruction list, rebuilds the
// ladder and reads the comment side file. Beside it, the plainest work over
// the same records: one walk that reads every record's instruction code.
//
// Usage: OpenProjectTimer <database folder> <series> <controller type>
//                         <program file> <comment file>
// Prints one line of name=value pairs (times in milliseconds); exit status 0
// when the project opened.

#include "model/CommentTable.h"
#include "model/InsSys.h"
#include "model/LadderModel.h"
#include "model/LadderModelHost.h"
#include "model/LadderRebuild.h"
#include "model/UserPro.h"
#include "model/bench/ProcessUsage.h"
#include "platform/ByteOrder.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct ProgramHost : model::LadderModelHost {
    const model::CUserPro* program = nullptr;
    const model::CUserPro* GetUserPro() const override { return program; }
};

using model::bench::CpuMilliseconds;
using model::bench::MinorFaults;
using model::bench::PeakKib;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s <database folder> <series> <type> <program file> <comment file>\n",
                     argv[0]);
        return 2;
    }
    model::InsSys sys;
    sys.SetProgramDir(argv[1]);
    const auto series = static_cast<std::uint16_t>(std::strtoul(argv[2], nullptr, 10));
    const auto type = static_cast<std::uint16_t>(std::strtoul(argv[3], nullptr, 10));
    const Clock::time_point loadStart = Clock::now();
    if (sys.Load(series, type) != model::inssys::LoadResult::kLoaded) {
        std::fprintf(stderr, "the database does not load\n");
        return 1;
    }
    // The application holds the image buffer from start-up on.
    std::vector<std::uint8_t> image(model::CUserPro::kImageSize, 0xFF);

    const long readFaults = MinorFaults();
    const double cpuStart = CpuMilliseconds();
    const Clock::time_point readStart = Clock::now();
    std::FILE* file = std::fopen(argv[4], "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "the program file does not open\n");
        return 1;
    }
    const std::size_t bytes = std::fread(image.data(), 1, image.size(), file);
    std::fclose(file);
    const Clock::time_point walkStart = Clock::now();

    // The floor: every record visited once, its code read.
    unsigned long codes = 0;
    std::size_t records = 0;
    for (std::size_t at = model::CUserPro::kHeaderSize; at + model::CUserPro::kRecordSize <= bytes;
         at += model::CUserPro::kRecordSize) {
        codes += platform::LoadU16BE(image, at);
        ++records;
    }
    const long decodeFaults = MinorFaults();
    const Clock::time_point decodeStart = Clock::now();

    model::CUserPro program(sys);
    const model::DecodeResult decoded = program.DecodeProgram(image);
    const Clock::time_point rebuildStart = Clock::now();
    const long rebuildFaults = MinorFaults();

    ProgramHost host;
    host.program = &program;
    model::CLadderModel ladder;
    ladder.Reset(&host);
    model::LadderRebuild rebuild(program);
    const model::BlocksResult built = rebuild.BuildBlocks(ladder);
    const Clock::time_point commentStart = Clock::now();
    const long commentFaults = MinorFaults();

    model::CCommentTable comments;
    comments.Reset(&sys, &program);
    const int read = comments.ReadFile(argv[5]);
    const Clock::time_point done = Clock::now();
    const long doneFaults = MinorFaults();
    const double cpuDone = CpuMilliseconds();

    std::printf("load_db_ms=%.4f read_ms=%.4f walk_ms=%.4f decode_ms=%.4f rebuild_ms=%.4f comments_ms=%.4f "
                "open_cpu_ms=%.4f read_faults=%ld decode_faults=%ld rebuild_faults=%ld comments_faults=%ld "
                "records=%zu code_sum=%lu lines=%u blocks=%u peak_rss_kib=%ld\n",
                Milliseconds(loadStart, readStart), Milliseconds(readStart, walkStart),
                Milliseconds(walkStart, decodeStart), Milliseconds(decodeStart, rebuildStart),
                Milliseconds(rebuildStart, commentStart), Milliseconds(commentStart, done),
                cpuDone - cpuStart, decodeFaults - readFaults, rebuildFaults - decodeFaults,
                commentFaults - rebuildFaults, doneFaults - commentFaults, records, codes,
                static_cast<unsigned>(program.GetLineCount()), static_cast<unsigned>(ladder.GetBlockCount()),
                PeakKib());
    return decoded == model::DecodeResult::kDecoded && built == model::BlocksResult::kBuilt &&
                   read == model::CCommentTable::kReadOk
               ? 0
               : 1;
}

// Build step: reads the comment table source, checks it against the
// instruction-system database already in the program folder and writes
// "relate/PLCCmt.prc" there. A source that breaks a rule is refused with a
// message and exit status 1, and nothing is written.

#include "data/PlcCmtSource.h"
#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <comment table source> <program folder>\n", argv[0]);
        return 2;
    }
    const std::string sourcePath = argv[1];
    const std::string programDir = argv[2];
    std::vector<std::uint8_t> raw;
    std::vector<std::uint8_t> database;
    if (!platform::ReadWholeFile(sourcePath, raw)) {
        std::fprintf(stderr, "%s: cannot be read\n", sourcePath.c_str());
        return 1;
    }
    if (!platform::ReadWholeFile(programDir + "/InsSys.tql", database)) {
        std::fprintf(stderr, "%s/InsSys.tql: cannot be read\n", programDir.c_str());
        return 1;
    }
    data::PlcCmtSource source;
    std::string error;
    if (!source.Parse(std::string(raw.begin(), raw.end()), error) || !source.Check(database, error)) {
        std::fprintf(stderr, "%s:%s\n", sourcePath.c_str(), error.c_str());
        return 1;
    }
    const std::string path = programDir + "/" + model::commentblock::kRelativePath;
    if (!platform::WriteFileAtomically(path, source.BuildFile())) {
        std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
        return 1;
    }
    return 0;
}

// Build step: reads the series source, checks it and writes "InsSys.tql"
// into the program folder and "InsSys<series>.tp" into its relate/ folder.
// Inconsistent data is refused with a message and exit status 1, and no
// output file is touched.

#include "data/InsSysSource.h"
#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <series source> <program folder>\n", argv[0]);
        return 2;
    }
    const std::string sourcePath = argv[1];
    const std::string programDir = argv[2];

    std::vector<std::uint8_t> raw;
    if (!platform::ReadWholeFile(sourcePath, raw)) {
        std::fprintf(stderr, "%s: cannot be read\n", sourcePath.c_str());
        return 1;
    }
    data::InsSysSource source;
    std::string error;
    if (!source.Parse(std::string(raw.begin(), raw.end()), error) || !source.Check(error)) {
        std::fprintf(stderr, "%s:%s\n", sourcePath.c_str(), error.c_str());
        return 1;
    }

    const std::string tqlPath = programDir + "/InsSys.tql";
    if (!platform::WriteFileAtomically(tqlPath, source.BuildTql())) {
        std::fprintf(stderr, "%s: cannot be written\n", tqlPath.c_str());
        return 1;
    }
    for (const auto& s : source.GetSeries()) {
        const std::string tpPath = programDir + "/relate/InsSys" + std::to_string(s.code) + ".tp";
        if (!platform::WriteFileAtomically(tpPath, source.BuildTp(s.code))) {
            std::fprintf(stderr, "%s: cannot be written\n", tpPath.c_str());
            return 1;
        }
    }
    return 0;
}

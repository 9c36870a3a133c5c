// Build step: reads the screen editor's seed source, checks it and writes
// its library files into the program folder. A source that breaks a rule is
// refused with a message and exit status 1, and no file is touched.

#include "data/VyraSeedSource.h"

#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <seed source> <program folder>\n", argv[0]);
        return 2;
    }
    const std::string sourcePath = argv[1];
    const std::string programDir = argv[2];
    std::vector<std::uint8_t> raw;
    if (!platform::ReadWholeFile(sourcePath, raw)) {
        std::fprintf(stderr, "%s: cannot be read\n", sourcePath.c_str());
        return 1;
    }
    data::VyraSeedSource source;
    std::string error;
    if (!source.Parse(std::string(raw.begin(), raw.end()), error) || !source.Check(error)) {
        std::fprintf(stderr, "%s:%s\n", sourcePath.c_str(), error.c_str());
        return 1;
    }
    for (const auto& [name, bytes] : source.BuildFiles()) {
        const std::string path = programDir + "/" + name;
        if (!platform::WriteFileAtomically(path, bytes)) {
            std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

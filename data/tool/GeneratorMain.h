#pragma once
// The shape every build step of the authored data shares: read the source
// named on the command line, check it, and write each output file into the
// program folder. A source that breaks a rule is refused with a message and
// exit status 1 before any file is written; each file is written atomically.

#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace data {

// Output files by their path below the program folder.
using GeneratedFiles = std::map<std::string, std::vector<std::uint8_t>>;

// Source has Parse(text, error) and Check(error); build turns a checked
// source into its files.
template <class Source, class Build>
int RunGenerator(int argc, char** argv, const char* sourceKind, Build build)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <%s> <program folder>\n", argv[0], sourceKind);
        return 2;
    }
    const std::string sourcePath = argv[1];
    const std::string programDir = argv[2];
    std::vector<std::uint8_t> raw;
    if (!platform::ReadWholeFile(sourcePath, raw)) {
        std::fprintf(stderr, "%s: cannot be read\n", sourcePath.c_str());
        return 1;
    }
    Source source;
    std::string error;
    if (!source.Parse(std::string(raw.begin(), raw.end()), error) || !source.Check(error)) {
        std::fprintf(stderr, "%s:%s\n", sourcePath.c_str(), error.c_str());
        return 1;
    }
    for (const auto& [name, bytes] : GeneratedFiles(build(source))) {
        const std::string path = programDir + "/" + name;
        if (!platform::WriteFileAtomically(path, bytes)) {
            std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace data

// Writes the program folder's empty functional-ladder catalogue: the
// signature and no entries, so the list opens empty until blocks are
// installed. Usage: GenLadderBlockCatalogue <output path>

#include "tools/FuncLadderCatalogue.h"

#include "platform/AtomicFileWriter.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output path>\n", argv[0]);
        return 2;
    }
    if (!platform::WriteFileAtomically(argv[1], tools::FuncLadderCatalogue::Build({}))) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}

// Build step: reads the screen editor's seed source, checks it and writes
// its library files into the program folder.

#include "data/VyraSeedSource.h"
#include "data/tool/GeneratorMain.h"

int main(int argc, char** argv)
{
    return data::RunGenerator<data::VyraSeedSource>(
        argc, argv, "seed source", [](const data::VyraSeedSource& source) { return source.BuildFiles(); });
}

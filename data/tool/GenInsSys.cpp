// Build step: reads the series source, checks it and writes "InsSys.tql"
// into the program folder and "InsSys<series>.tp" into its relate/ folder.

#include "data/InsSysSource.h"
#include "data/tool/GeneratorMain.h"

int main(int argc, char** argv)
{
    return data::RunGenerator<data::InsSysSource>(
        argc, argv, "series source", [](const data::InsSysSource& source) {
            data::GeneratedFiles files;
            files["InsSys.tql"] = source.BuildTql();
            for (const auto& s : source.GetSeries())
                files["relate/InsSys" + std::to_string(s.code) + ".tp"] = source.BuildTp(s.code);
            return files;
        });
}

// The project Ladix opens from its command line: options are passed over.

#include "workbench/CommandLine.h"

#include <gtest/gtest.h>

namespace workbench {
namespace {

TEST(CommandLineTest, OptionsNameNoProject)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string project;
    };
    const Case cases[] = {
        {{}, ""},
        {{"p.ldx"}, "p.ldx"},
        {{"--help"}, ""},
        {{"-h", "--version"}, ""},
        {{"--help", "/home/u/p.ldx"}, "/home/u/p.ldx"},
        {{"a.ldx", "b.ldx"}, "a.ldx"},
        {{""}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLine::ProjectPath(c.arguments), c.project) << ::testing::PrintToString(c.arguments);
}

} // namespace
} // namespace workbench

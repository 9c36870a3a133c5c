#pragma once
// What Ladix takes from its command line: the project to open. An argument
// that begins with '-' is an option (Ladix has none it acts on, so "--help"
// or a desktop's own switch are passed over); the first other argument names
// the project. A command line of options only opens nothing.

#include <string>
#include <vector>

namespace workbench {

struct CommandLine {
    // arguments: the command line after the program's name. Empty when no
    // argument names a project.
    static std::string ProjectPath(const std::vector<std::string>& arguments);
};

} // namespace workbench

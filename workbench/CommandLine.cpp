/*
 * Scans the arguments in order and stops at the first project name, ignoring later ones.
 */
#include "workbench/CommandLine.h"

namespace workbench {

std::string CommandLine::ProjectPath(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        // The empty test comes first because front() is undefined on an empty string.
        if (!argument.empty() && argument.front() != '-')
            return argument;
    }
    return {};
}

} // namespace workbench

#pragma once
// The project file name rules of open, drop and save: a project is a file
// whose name (without its folder) has at least six characters and ends in
// ".vyra" in any case. Paths have no length limit.

#include <string>
#include <string_view>

namespace vyra {

bool IsProjectFileName(std::string_view path);
// The path a save writes: ".vyra" is appended unless the name already ends
// in it (in any case) and is longer than the extension.
std::string WithProjectExtension(std::string path);

} // namespace vyra

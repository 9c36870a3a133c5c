/*
 * Tells a project file by its name alone and completes the path a save writes, both with one
 * suffix test on the part after the last slash.
 */
#include "screeneditor/ProjectFileName.h"

#include <cctype>

namespace vyra {

namespace {

constexpr std::string_view kExtension = ".vyra";

std::string_view FileName(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool EndsWithExtension(std::string_view name)
{
    if (name.size() < kExtension.size())
        return false;
    const std::string_view tail = name.substr(name.size() - kExtension.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(tail[i])) != kExtension[i])
            return false;
    }
    return true;
}

} // namespace

bool IsProjectFileName(std::string_view path)
{
    const std::string_view name = FileName(path);
    // A bare ".vyra" fails here: it is all extension with no name before it.
    return name.size() > kExtension.size() && EndsWithExtension(name);
}

std::string WithProjectExtension(std::string path)
{
    // This views the path's own buffer, so it must not be read after the append below.
    const std::string_view name = FileName(path);
    if (name.size() <= kExtension.size() || !EndsWithExtension(name))
        path += kExtension;
    return path;
}

} // namespace vyra

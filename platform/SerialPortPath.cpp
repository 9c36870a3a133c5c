/*
 * Turns a port number into a device path by returning the first of three sources that applies; it
 * does not open the device.
 */
#include "platform/SerialPortPath.h"

#include <cstdlib>
#include <sys/stat.h>

namespace platform {

std::string SerialPortPath(int port, const std::string& programFolder)
{
    if (port <= 0)
        return {};
    const std::string name = "COM" + std::to_string(port);
    if (const char* mapped = std::getenv(name.c_str()); mapped != nullptr && *mapped != '\0')
        return mapped;
    if (!programFolder.empty()) {
        std::string link = programFolder;
        if (link.back() != '/')
            link += '/';
        link += "ports/" + name;
        struct stat st {};
        // lstat looks at the link itself, so a link whose device is absent is still returned.
        if (::lstat(link.c_str(), &st) == 0)
            return link;
    }
    return "/dev/ttyS" + std::to_string(port - 1);
}

} // namespace platform

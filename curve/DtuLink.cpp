/*
 * Turns Windows library names into paths under the root folder and gets a port number from the
 * loaded library.
 */
#include "curve/DtuLink.h"

#include "platform/ProgramFolder.h"

namespace curve {

std::string RootLibraryPath(const std::string& rootFolder, const std::string& windowsName)
{
    std::string name = platform::NativeRelativePath(windowsName);
    const std::string dll = ".dll";
    // The match is case-sensitive; a name with another ending keeps it.
    if (name.size() >= dll.size() && name.compare(name.size() - dll.size(), dll.size(), dll) == 0) {
        name.replace(name.size() - dll.size(), dll.size(), ".so");
    }
    return rootFolder + name;
}

std::uint8_t DtuLink::Link(const std::string& rootFolder, std::uint32_t address, std::uint16_t port)
{
    if (library_.Load(RootLibraryPath(rootFolder, kLibraryName), {kExportName}) !=
        platform::DynamicLibrary::Result::Ok) {
        return kNoPort;
    }
    const auto link = library_.Function<LinkDtuModuleFn>(kExportName);
    // The answer is cut to 16 bits before the range test, so 65535 becomes -1 and yields kNoPort.
    const auto result = static_cast<std::int16_t>(link(address, port));
    return result >= 1 && result <= 255 ? static_cast<std::uint8_t>(result) : kNoPort;
}

} // namespace curve

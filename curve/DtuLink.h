#pragma once
// The outside network-link library "dll/Dtu.so": one export,
// LinkDtuModule(address, port), which makes a virtual serial port for the
// data-transfer unit at that address and answers its COM number. Nothing of
// it is reported: a missing library or export, or a call that fails, leaves
// the port at 255, which the port opening later refuses with its own
// message.

#include "platform/DynamicLibrary.h"

#include <cstdint>
#include <string>

extern "C" {
using LinkDtuModuleFn = int (*)(std::uint32_t address, std::uint16_t port);
}

namespace curve {

class DtuLink {
public:
    static constexpr const char* kLibraryName = "dll\\Dtu.dll";
    static constexpr const char* kExportName = "LinkDtuModule";
    static constexpr std::uint8_t kNoPort = 255;

    // Loads the library from rootFolder and asks it for the unit's port;
    // the COM number 1..255, or kNoPort.
    std::uint8_t Link(const std::string& rootFolder, std::uint32_t address, std::uint16_t port);
    void Release() { library_.Unload(); }
    bool Loaded() const { return library_.IsLoaded(); }

private:
    platform::DynamicLibrary library_;
};

// rootFolder + a Windows library name ("dll\Serlo11.dll" ->
// "<root>dll/Serlo11.so").
std::string RootLibraryPath(const std::string& rootFolder, const std::string& windowsName);

} // namespace curve

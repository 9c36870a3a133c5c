#pragma once
// The outside network-link library "dll/Dtu.so" as Ladix uses it: its one
// export LinkDtuModule(address, port) makes a virtual serial port for the
// data-transfer unit at that IPv4 address and answers its COM number (1 to
// 255) or a negative reason. The virtual port becomes the network link's
// port in the settings; a refusal is told to the user with its reason.

#include "platform/DynamicLibrary.h"
#include "workbench/LadixSettings.h"

#include <cstdint>
#include <functional>
#include <string>

namespace workbench {

class DtuModule {
public:
    static constexpr const char* kLibraryName = "dll\\Dtu.dll";
    static constexpr const char* kExportName = "LinkDtuModule";

    using ShowInfo = std::function<void(const std::string&)>;

    // Links the unit at address:port. The library is (re)loaded and asked
    // only when it is not loaded yet or the address or port changed; the
    // answer's port goes into the settings, a refusal or a library that
    // cannot be used is shown. The address and port are stored in every case.
    void Link(LadixSettings& settings, std::uint32_t address, std::uint16_t port, const ShowInfo& show);
    // Frees the library (the serial link type needs none).
    void Free() { library_.Unload(); }
    bool IsLoaded() const { return library_.IsLoaded(); }

    // The message of a negative answer; empty for an answer without one.
    static std::string RefusalText(int result);

private:
    platform::DynamicLibrary library_;
};

} // namespace workbench

#pragma once
// A link library bound for as long as its serial port is in use: loaded by
// absolute path, its port exports (OpenUartPort, CloseUartPort, SetTimeouts,
// GetCommStatus) and the exports its user names bound together, its port
// opened with the link settings and given the time-out. Binding is all or
// nothing, with one way back: a library that is missing, lacks an export or
// cannot open its port is freed again, every export it bound is null and no
// port is left to close, so the next bind starts clean. The program-transfer,
// run/stop and recipe bindings are built on it; each adds its own exports
// and whatever it calls after the time-out.
//
//     api::SetPathFn setPath = nullptr;
//     seriallink::LinkLibraryBinding link;
//     if (link.Bind(path, {{"SetPath", setPath}}, port, timeoutMs))
//         setPath(folder);

#include "platform/DynamicLibrary.h"
#include "platform/SerialPortSettings.h"
#include "seriallink/LinkApi.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace seriallink {

// One export a binding's user needs: its name and the function pointer that
// holds it while the library is bound (null otherwise).
class LinkExport {
public:
    template <class Fn>
    requires std::is_pointer_v<Fn> && std::is_function_v<std::remove_pointer_t<Fn>>
    LinkExport(const char* name, Fn& slot) : name_(name), slot_(&slot), assign_(&Assign<Fn>)
    {}

    const char* Name() const { return name_; }
    // Points the slot at the symbol (null clears it).
    void Set(void* symbol) const { assign_(slot_, symbol); }

private:
    template <class Fn>
    static void Assign(void* slot, void* symbol)
    {
        Fn fn = nullptr;
        static_assert(sizeof fn == sizeof symbol);
        if (symbol != nullptr)
            std::memcpy(&fn, &symbol, sizeof fn);
        *static_cast<Fn*>(slot) = fn;
    }

    const char* name_;
    void* slot_;
    void (*assign_)(void* slot, void* symbol);
};

class LinkLibraryBinding {
public:
    LinkLibraryBinding() = default;
    ~LinkLibraryBinding() { Release(); }
    LinkLibraryBinding(const LinkLibraryBinding&) = delete;
    LinkLibraryBinding& operator=(const LinkLibraryBinding&) = delete;

    // Releases any bound library, then loads the one at absolutePath with
    // the port exports and `exports`, opens the port and sets the time-out.
    // False, with nothing bound, when the library could not be loaded, an
    // export is missing or the port did not open. The slots of `exports`
    // must outlive the binding.
    bool Bind(const std::string& absolutePath, std::initializer_list<LinkExport> exports,
              const platform::SerialPortSettings& port, std::int32_t timeoutMs);
    bool IsBound() const { return library_.IsLoaded(); }
    // The library's status byte; a programming error when none is bound.
    std::uint8_t GetCommStatus() const;
    // Closes the port (once); the library stays loaded.
    void ClosePort();
    // Closes the port when still open and frees the library; nothing when
    // none is bound.
    void Release();

private:
    bool BindExports();
    void Unbind();

    platform::DynamicLibrary library_;
    // The user's exports and the port's own, nulled when the library goes.
    std::vector<LinkExport> exports_;
    api::OpenUartPortFn openUartPort_ = nullptr;
    api::CloseUartPortFn closeUartPort_ = nullptr;
    api::SetTimeoutsFn setTimeouts_ = nullptr;
    api::GetCommStatusFn getCommStatus_ = nullptr;
    bool portOpen_ = false;
};

} // namespace seriallink

#pragma once
// GTK and GObject functions looked up in the running process. wxGTK has
// loaded those libraries already; looking the few functions the programs call
// itself up by name keeps GTK's development headers out of the build. Under
// another wx port the functions are simply not there.

#include <cstring>

#include <dlfcn.h>

namespace platform {

// The function of that name as a pointer of type Fn, nullptr when the
// process has no such function.
template <class Fn>
Fn GtkFunction(const char* name)
{
    void* p = ::dlsym(RTLD_DEFAULT, name);
    Fn fn = nullptr;
    static_assert(sizeof fn == sizeof p);
    std::memcpy(&fn, &p, sizeof fn);
    return fn;
}

} // namespace platform

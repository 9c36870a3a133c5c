#pragma once
// A shared library loaded at run time (the Windows LoadLibrary /
// GetProcAddress / FreeLibrary pattern). Libraries are loaded by absolute
// path only, never through a search path, so a library of the same name
// elsewhere can never be picked up. Every export a feature needs is looked up
// before the feature uses any of them; the missing ones are reported by name.

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DynamicLibrary {
public:
    enum class Result {
        Ok,
        NotAbsolute,   // the path does not start with '/': refused, nothing loaded
        OpenFailed,    // dlopen failed; Error() holds the loader's text
        MissingExport, // loaded, but MissingExports() names exports it lacks
    };

    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Loads the library (unloading any earlier one first).
    Result Load(const std::string& absolutePath);
    // Load, then Require. On MissingExport the library stays loaded; the
    // caller decides whether to Unload.
    Result Load(const std::string& absolutePath, std::initializer_list<const char*> requiredExports);
    // Looks up every name; true when all exist. The missing ones, in the
    // order given, are in MissingExports() afterwards.
    bool Require(std::initializer_list<const char*> exports);
    void Unload();

    bool IsLoaded() const { return handle_ != nullptr; }
    const std::string& Path() const { return path_; }
    const std::string& Error() const { return error_; }
    const std::vector<std::string>& MissingExports() const { return missing_; }

    // The address of an export, nullptr when it is missing or nothing is loaded.
    void* Symbol(const char* name) const;
    // The export as a function pointer of type Fn (for example
    // `int (*)(int)`), nullptr when missing.
    template <class Fn>
    Fn Function(const char* name) const
    {
        void* p = Symbol(name);
        Fn fn = nullptr;
        static_assert(sizeof fn == sizeof p);
        std::memcpy(&fn, &p, sizeof fn);
        return fn;
    }

private:
    void* handle_ = nullptr;
    std::string path_;
    std::string error_;
    std::vector<std::string> missing_;
};

} // namespace platform

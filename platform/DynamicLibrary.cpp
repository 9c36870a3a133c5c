/*
 * Owns at most one dlopen handle and looks up exports through it. Load drops the earlier library
 * before it tries the new one, so a failed Load leaves nothing loaded. Require goes through Symbol
 * and collects the names not found. Addresses obtained from Symbol must not be used once the
 * library is unloaded.
 */
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <utility>

namespace platform {

DynamicLibrary::~DynamicLibrary()
{
    Unload();
}

// Taking the handle out of the source leaves it null there, so only one of the two objects closes
// the library.
DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), path_(std::move(other.path_)),
      error_(std::move(other.error_)), missing_(std::move(other.missing_))
{}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept
{
    if (this != &other) {
        Unload();
        handle_ = std::exchange(other.handle_, nullptr);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
        missing_ = std::move(other.missing_);
    }
    return *this;
}

DynamicLibrary::Result DynamicLibrary::Load(const std::string& absolutePath)
{
    Unload();
    error_.clear();
    missing_.clear();
    if (absolutePath.empty() || absolutePath.front() != '/') {
        error_ = "not an absolute path: " + absolutePath;
        return Result::NotAbsolute;
    }
    // RTLD_NOW resolves the library's undefined symbols here, so an unresolved one fails the load
    // instead of a later call. RTLD_LOCAL keeps its symbols from serving libraries loaded
    // afterwards.
    handle_ = ::dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* text = ::dlerror();
        error_ = text != nullptr ? text : "cannot load " + absolutePath;
        return Result::OpenFailed;
    }
    path_ = absolutePath;
    return Result::Ok;
}

DynamicLibrary::Result DynamicLibrary::Load(const std::string& absolutePath,
                                            std::initializer_list<const char*> requiredExports)
{
    const Result result = Load(absolutePath);
    if (result != Result::Ok)
        return result;
    return Require(requiredExports) ? Result::Ok : Result::MissingExport;
}

bool DynamicLibrary::Require(std::initializer_list<const char*> exports)
{
    missing_.clear();
    for (const char* name : exports) {
        if (Symbol(name) == nullptr)
            missing_.emplace_back(name);
    }
    return missing_.empty();
}

void* DynamicLibrary::Symbol(const char* name) const
{
    if (handle_ == nullptr || name == nullptr)
        return nullptr;
    return ::dlsym(handle_, name);
}

void DynamicLibrary::Unload()
{
    if (handle_ != nullptr) {
        ::dlclose(handle_);
        handle_ = nullptr;
    }
    // Only the path goes; the error text and the missing names stay readable until the next Load.
    path_.clear();
}

} // namespace platform

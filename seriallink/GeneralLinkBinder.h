#pragma once
// Binds the general link library of a controller series,
// "<program folder>dll/Serlo<series>1.so", by absolute path and looks up its
// nine exports. The binder only reports which exports it found: each caller
// decides which ones it cannot do without (the monitor engine works without
// InsSysSelect, the curve program needs all nine), and a library that lacks
// one stays loaded until the caller unbinds it.
//
//     seriallink::GeneralLinkBinder link;
//     if (link.Bind(platform::ProgramFolder(), series) &&
//         link.HasAll(seriallink::GeneralLinkBinder::kAllExports)) {
//         link.Exports().OpenUartPort(...);
//     }

#include "platform/DynamicLibrary.h"
#include "seriallink/GeneralLinkApi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace seriallink {

// The exports in the order the callers look them up.
enum class GeneralLinkExport : std::uint8_t {
    SetPath,
    OpenUartPort,
    CloseUartPort,
    SetTimeouts,
    ComToPlc,
    SetCommStatus,
    GetCommStatus,
    GetResDataFromPlc,
    InsSysSelect,
};
inline constexpr std::size_t kGeneralLinkExportCount = 9;

// The bound entry points; a missing export is null.
struct GeneralLinkExports {
    api::SetPathFn SetPath = nullptr;
    api::OpenUartPortFn OpenUartPort = nullptr;
    api::CloseUartPortFn CloseUartPort = nullptr;
    api::SetTimeoutsFn SetTimeouts = nullptr;
    api::ComToPlcFn ComToPlc = nullptr;
    api::SetCommStatusFn SetCommStatus = nullptr;
    api::GetCommStatusFn GetCommStatus = nullptr;
    api::GetResDataFromPlcFn GetResDataFromPlc = nullptr;
    api::InsSysSelectFn InsSysSelect = nullptr;
};

class GeneralLinkBinder {
public:
    // One bit per GeneralLinkExport.
    using ExportSet = std::uint16_t;
    static constexpr ExportSet Bit(GeneralLinkExport e)
    {
        return static_cast<ExportSet>(1u << static_cast<unsigned>(e));
    }
    static constexpr ExportSet kAllExports = (1u << kGeneralLinkExportCount) - 1;

    GeneralLinkBinder() = default;
    GeneralLinkBinder(const GeneralLinkBinder&) = delete;
    GeneralLinkBinder& operator=(const GeneralLinkBinder&) = delete;

    // "<programFolder>dll/Serlo<series>1.so"; programFolder ends with '/'.
    static std::string LibraryPath(const std::string& programFolder, std::uint16_t series);

    // Unbinds any earlier library, loads the series' library and looks up
    // every export. False when the library could not be loaded (Error() says
    // why); true when it is loaded, whatever exports it lacks.
    bool Bind(const std::string& programFolder, std::uint16_t series);
    // Frees the library; every export becomes null.
    void Unbind();

    bool IsLoaded() const { return library_.IsLoaded(); }
    const std::string& Error() const { return library_.Error(); }
    const std::string& Path() const { return library_.Path(); }

    const GeneralLinkExports& Exports() const { return exports_; }
    ExportSet Found() const { return found_; }
    bool Has(GeneralLinkExport e) const { return (found_ & Bit(e)) != 0; }
    bool HasAll(ExportSet required) const { return (found_ & required) == required; }
    // The names of the exports the library lacks, in lookup order.
    std::vector<std::string> MissingNames() const;

    static const char* ExportName(GeneralLinkExport e);

private:
    platform::DynamicLibrary library_;
    GeneralLinkExports exports_;
    ExportSet found_ = 0;
};

} // namespace seriallink

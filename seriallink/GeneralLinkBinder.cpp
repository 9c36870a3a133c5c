/*
 * Loads the link library of a controller series and resolves its entry points by name into one
 * table of typed pointers. Bind drops any earlier library first, then sets a bit in found_ for
 * each export that resolves, and MissingNames reads those bits back. The table, the bits and the
 * loaded library belong together, so a pointer taken from the table must not be used after the
 * next Bind or Unbind.
 */
#include "seriallink/GeneralLinkBinder.h"

#include <array>
#include <type_traits>

namespace seriallink {

namespace {

// Indexed by GeneralLinkExport, so the order must match the enum; a swap would bind a function
// through another one's pointer type.
constexpr std::array<const char*, kGeneralLinkExportCount> kNames = {
    "SetPath",       "OpenUartPort",  "CloseUartPort",     "SetTimeouts",  "ComToPlc",
    "SetCommStatus", "GetCommStatus", "GetResDataFromPlc", "InsSysSelect",
};

} // namespace

const char* GeneralLinkBinder::ExportName(GeneralLinkExport e)
{
    const auto i = static_cast<std::size_t>(e);
    return i < kNames.size() ? kNames[i] : "";
}

std::string GeneralLinkBinder::LibraryPath(const std::string& programFolder, std::uint16_t series)
{
    return programFolder + "dll/Serlo" + std::to_string(series) + "1.so";
}

bool GeneralLinkBinder::Bind(const std::string& programFolder, std::uint16_t series)
{
    Unbind();
    if (library_.Load(LibraryPath(programFolder, series)) != platform::DynamicLibrary::Result::Ok) {
        return false;
    }
    using E = GeneralLinkExport;
    auto bind = [this](E e, auto& fn) {
        fn = library_.Function<std::remove_reference_t<decltype(fn)>>(ExportName(e));
        if (fn != nullptr) {
            found_ = static_cast<ExportSet>(found_ | Bit(e));
        }
    };
    bind(E::SetPath, exports_.SetPath);
    bind(E::OpenUartPort, exports_.OpenUartPort);
    bind(E::CloseUartPort, exports_.CloseUartPort);
    bind(E::SetTimeouts, exports_.SetTimeouts);
    bind(E::ComToPlc, exports_.ComToPlc);
    bind(E::SetCommStatus, exports_.SetCommStatus);
    bind(E::GetCommStatus, exports_.GetCommStatus);
    bind(E::GetResDataFromPlc, exports_.GetResDataFromPlc);
    bind(E::InsSysSelect, exports_.InsSysSelect);
    return true;
}

void GeneralLinkBinder::Unbind()
{
    // Cleared before the unload, so the table holds no pointers into a library that is gone.
    exports_ = GeneralLinkExports{};
    found_ = 0;
    library_.Unload();
}

std::vector<std::string> GeneralLinkBinder::MissingNames() const
{
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < kGeneralLinkExportCount; ++i) {
        // With found_ at 0x0FF only bit 8 is clear, which yields just InsSysSelect.
        if ((found_ & (1u << i)) == 0) {
            missing.emplace_back(kNames[i]);
        }
    }
    return missing;
}

} // namespace seriallink

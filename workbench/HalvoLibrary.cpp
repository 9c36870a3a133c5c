/*
 * Binds an outside instruction-help library, passes typed text to it and limits how often its
 * failures are told. Bind must succeed in loading before Help does anything; its result is meant
 * for HalvoNotices::Report, which remembers what was already shown.
 */
#include "workbench/HalvoLibrary.h"

#include "platform/ProgramFolder.h"
#include "workbench/InsInputTexts.h"

namespace workbench {

namespace {
using SetPathFn = void (*)(const char* folder);
using InsSysSelectFn = int (*)(std::uint16_t sysCode, std::uint16_t plcType);
using OpenHalvoFn = void (*)(const char* text);
using GetInsStrFn = const char* (*)();

constexpr const char* kSetPath = "SetPath";
constexpr const char* kInsSysSelect = "InsSysSelect";
constexpr const char* kOpenHalvo = "OpenHalvo";
constexpr const char* kGetInsStr = "GetInsStrFormHalvo";
} // namespace

HalvoLibrary::BindResult HalvoLibrary::Bind(std::uint16_t sysCode, std::uint16_t plcType)
{
    // Starts from a clean state on a repeated Bind: every early return below then leaves
    // available_ false.
    Unload();
    const auto loaded =
        library_.Load(platform::LibraryPath(kLibraryName), {kSetPath, kInsSysSelect, kOpenHalvo, kGetInsStr});
    if (loaded == platform::DynamicLibrary::Result::MissingExport) {
        library_.Unload();
        return BindResult::kMissingExport;
    }
    if (loaded != platform::DynamicLibrary::Result::Ok) {
        return BindResult::kNotFound;
    }
    // Set before the system is selected, so Help still works after kSystemRefused.
    available_ = true;
    library_.Function<SetPathFn>(kSetPath)(platform::ProgramFolder().c_str());
    if (library_.Function<InsSysSelectFn>(kInsSysSelect)(sysCode, plcType) == 0) {
        return BindResult::kSystemRefused;
    }
    return BindResult::kReady;
}

std::optional<std::string> HalvoLibrary::Help(const std::string& text)
{
    if (!available_) {
        return std::nullopt;
    }
    // The help must be opened first; the next call fetches what was chosen in it. A null answer
    // means no text, while an empty string is returned as a value.
    library_.Function<OpenHalvoFn>(kOpenHalvo)(text.c_str());
    const char* chosen = library_.Function<GetInsStrFn>(kGetInsStr)();
    if (chosen == nullptr) {
        return std::nullopt;
    }
    // Copied at once: the library may reuse its buffer on the next call.
    return std::string(chosen);
}

void HalvoLibrary::Unload()
{
    // Lowered together with the library, so Help cannot call into one that is gone.
    available_ = false;
    library_.Unload();
}

void HalvoNotices::Report(HalvoLibrary::BindResult result, std::uint16_t sysCode, std::uint16_t plcType,
                          const ShowInfo& show)
{
    switch (result) {
    case HalvoLibrary::BindResult::kReady:
        return;
    case HalvoLibrary::BindResult::kNotFound:
        if (!missingTold_) {
            missingTold_ = true;
            show(texts::kHalvoMissing);
        }
        return;
    case HalvoLibrary::BindResult::kMissingExport:
        if (!exportTold_) {
            exportTold_ = true;
            show(texts::kHalvoNoExport);
        }
        return;
    case HalvoLibrary::BindResult::kSystemRefused:
        // insert reports true only for a new pair: (1, 2) is shown once, a second (1, 2) is
        // silent, and (1, 3) is shown again.
        if (systemsTold_.insert({sysCode, plcType}).second) {
            show(texts::kHalvoNoSystem);
        }
        return;
    }
}

} // namespace workbench

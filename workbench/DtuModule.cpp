/*
 * Links a data-transfer unit through an outside library and stores the port it answers in the
 * settings. Link stores the address and port first, then loads the library, looks up its one
 * export and calls it; each step that fails shows its message and ends the link, leaving the
 * stored link port as it was.
 */
#include "workbench/DtuModule.h"

#include "platform/ProgramFolder.h"
#include "workbench/CommSetTexts.h"

#include <cerrno>
#include <cstdio>

namespace workbench {

namespace {
using LinkDtuModuleFn = int (*)(std::uint32_t address, std::uint16_t port);
} // namespace

std::string DtuModule::RefusalText(int result)
{
    switch (result) {
    case -20:
        return texts::kDtuListenerFailed;
    case -11:
        return texts::kDtuNoRuntime;
    case -10:
        return texts::kDtuNoDriver;
    case -2:
        return texts::kDtuLowPort;
    case -1:
        return texts::kDtuNotLocal;
    default:
        // An unlisted answer such as 0 or -3 gives an empty text, and Link then shows nothing.
        return {};
    }
}

void DtuModule::Link(LadixSettings& settings, std::uint32_t address, std::uint16_t port, const ShowInfo& show)
{
    // Compared before the setters below overwrite the old address and port; after them both
    // comparisons would be true.
    const bool same =
        library_.IsLoaded() && address == settings.GetDtuAddress() && port == settings.GetDtuPort();
    settings.SetDtuAddress(address);
    settings.SetDtuPort(port);
    if (same)
        return;
    // Cleared so that a value left by an earlier call cannot appear in the load message.
    errno = 0;
    const auto loaded = library_.Load(platform::LibraryPath(kLibraryName));
    if (loaded != platform::DynamicLibrary::Result::Ok) {
        char text[96];
        std::snprintf(text, sizeof text, texts::kDtuLoadFailed, errno);
        show(text);
        return;
    }
    const auto linkModule = library_.Function<LinkDtuModuleFn>(kExportName);
    if (linkModule == nullptr) {
        show(texts::kDtuNoExport);
        return;
    }
    const int result = linkModule(address, port);
    // The range check makes the cast lossless: 256 would otherwise be stored as port 0.
    if (result >= 1 && result <= 255) {
        settings.SetPort(LadixSettings::kLinkDtu, static_cast<std::uint8_t>(result));
        return;
    }
    if (const std::string refusal = RefusalText(result); !refusal.empty())
        show(refusal);
}

} // namespace workbench

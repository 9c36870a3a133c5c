#include "tools/RecipeLinkBinding.h"

#include "platform/ProgramFolder.h"
#include "seriallink/LinkConstants.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace tools {

RecipeLinkBinding::RecipeLinkBinding(Wait wait) : wait_(std::move(wait))
{
    if (!wait_)
        wait_ = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

std::string RecipeLinkBinding::LibraryPathOf(std::uint16_t series)
{
    return platform::LibraryPath("dll\\Serlo" + std::to_string(series) + "3.dll");
}

bool RecipeLinkBinding::Bind(std::uint16_t series, const platform::SerialPortSettings& port,
                             std::int32_t timeoutMs)
{
    // Our own release first: a bound library is given its waits.
    Release();
    return link_.Bind(LibraryPathOf(series),
                      {{"GetCommPercent", getCommPercent_},
                       {"WriteRecipeData", writeRecipeData_},
                       {"ReadRecipeData", readRecipeData_},
                       {"ImportRecipe", importRecipe_},
                       {"ExportRecipe", exportRecipe_}},
                      port, timeoutMs);
}

void RecipeLinkBinding::Release()
{
    if (!link_.IsBound())
        return;
    // Closing the port returns once the library's own thread has closed it
    // and stopped its request and late-reply timers, so the caller's
    // transfer buffer is no longer written. It does not stop the settle
    // timer of an import or export: the library is still at work after the
    // close, so it is given its time (more while a transfer was running)
    // before it is freed.
    const bool busy = link_.GetCommStatus() == seriallink::status::kBusy;
    link_.ClosePort();
    if (busy)
        wait_(kBusyCloseWaitMs);
    wait_(kCloseWaitMs);
    link_.Release();
}

void RecipeLinkBinding::RequireBound() const
{
    if (!link_.IsBound())
        throw std::logic_error("the recipe link library is not bound");
}

std::uint8_t RecipeLinkBinding::GetCommStatus()
{
    RequireBound();
    return link_.GetCommStatus();
}

std::uint8_t RecipeLinkBinding::GetCommPercent()
{
    RequireBound();
    return getCommPercent_();
}

void RecipeLinkBinding::WriteRecipeData(const std::uint8_t* data, std::uint16_t firstRegister,
                                        std::uint16_t byteCount)
{
    RequireBound();
    writeRecipeData_(data, firstRegister, byteCount);
}

void RecipeLinkBinding::ReadRecipeData(std::uint8_t* data, std::uint16_t firstRegister,
                                       std::uint16_t byteCount)
{
    RequireBound();
    readRecipeData_(data, firstRegister, byteCount);
}

void RecipeLinkBinding::ImportRecipe(std::uint16_t index, std::uint16_t firstRegister,
                                     std::uint16_t byteCount)
{
    RequireBound();
    importRecipe_(index, firstRegister, byteCount);
}

void RecipeLinkBinding::ExportRecipe(std::uint16_t index, std::uint16_t firstRegister,
                                     std::uint16_t byteCount)
{
    RequireBound();
    exportRecipe_(index, firstRegister, byteCount);
}

} // namespace tools

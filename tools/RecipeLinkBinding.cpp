#include "tools/RecipeLinkBinding.h"

#include "platform/ProgramFolder.h"
#include "seriallink/LinkConstants.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace tools {

namespace api = seriallink::api;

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
    Release();
    const auto result =
        library_.Load(LibraryPathOf(series),
                      {"OpenUartPort", "CloseUartPort", "SetTimeouts", "GetCommStatus", "GetCommPercent",
                       "WriteRecipeData", "ReadRecipeData", "ImportRecipe", "ExportRecipe"});
    if (result != platform::DynamicLibrary::Result::Ok) {
        library_.Unload();
        return false;
    }
    openUartPort_ = library_.Function<api::OpenUartPortFn>("OpenUartPort");
    closeUartPort_ = library_.Function<api::CloseUartPortFn>("CloseUartPort");
    setTimeouts_ = library_.Function<api::SetTimeoutsFn>("SetTimeouts");
    getCommStatus_ = library_.Function<api::GetCommStatusFn>("GetCommStatus");
    getCommPercent_ = library_.Function<api::GetCommPercentFn>("GetCommPercent");
    writeRecipeData_ = library_.Function<api::WriteRecipeDataFn>("WriteRecipeData");
    readRecipeData_ = library_.Function<api::ReadRecipeDataFn>("ReadRecipeData");
    importRecipe_ = library_.Function<api::RecipeCommandFn>("ImportRecipe");
    exportRecipe_ = library_.Function<api::RecipeCommandFn>("ExportRecipe");
    if (openUartPort_(port.port, port.baudRate, port.parity, port.dataBits, port.stopBits) == 0) {
        library_.Unload();
        Forget();
        return false;
    }
    setTimeouts_(static_cast<std::uint32_t>(timeoutMs));
    return true;
}

void RecipeLinkBinding::Release()
{
    if (!library_.IsLoaded())
        return;
    // Closing the port returns once the library's own thread has closed it
    // and stopped its request and late-reply timers, so the caller's
    // transfer buffer is no longer written. It does not stop the settle
    // timer of an import or export: the library is still at work after the
    // close, so it is given its time (more while a transfer was running)
    // before it is freed.
    const bool busy = getCommStatus_() == seriallink::status::kBusy;
    closeUartPort_();
    if (busy)
        wait_(kBusyCloseWaitMs);
    wait_(kCloseWaitMs);
    library_.Unload();
    Forget();
}

void RecipeLinkBinding::RequireBound() const
{
    if (!library_.IsLoaded())
        throw std::logic_error("the recipe link library is not bound");
}

std::uint8_t RecipeLinkBinding::GetCommStatus()
{
    RequireBound();
    return getCommStatus_();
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

void RecipeLinkBinding::Forget()
{
    openUartPort_ = nullptr;
    closeUartPort_ = nullptr;
    setTimeouts_ = nullptr;
    getCommStatus_ = nullptr;
    getCommPercent_ = nullptr;
    writeRecipeData_ = nullptr;
    readRecipeData_ = nullptr;
    importRecipe_ = nullptr;
    exportRecipe_ = nullptr;
}

} // namespace tools

#pragma once
// The recipe link library of one instruction-system series,
// "dll/Serlo<series>3.so", bound for the life of the recipe dialog: loaded
// by absolute path with its nine entry points, its port opened with the
// configured link settings and given the time-out. All or nothing: a
// library that is missing, lacks an entry point or cannot open the port is
// not kept.

#include "platform/SerialPortSettings.h"
#include "seriallink/LinkLibraryBinding.h"
#include "seriallink/RecipeLinkApi.h"
#include "tools/RecipeLink.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tools {

class RecipeLinkBinding : public RecipeLink {
public:
    // What the library is given between its port closing and its code
    // going: a transfer still running gets the longer time (see Release).
    static constexpr int kBusyCloseWaitMs = 100;
    static constexpr int kCloseWaitMs = 50;

    // Waits the milliseconds (the tests record them); a sleep by default.
    using Wait = std::function<void(int milliseconds)>;

    explicit RecipeLinkBinding(Wait wait = {});
    ~RecipeLinkBinding() override { Release(); }
    RecipeLinkBinding(const RecipeLinkBinding&) = delete;
    RecipeLinkBinding& operator=(const RecipeLinkBinding&) = delete;

    // Program folder + "dll/Serlo<series>3.so".
    static std::string LibraryPathOf(std::uint16_t series);

    // Binds the series' library (releasing any bound one first); false, with
    // nothing bound, when it could not be loaded, lacks an entry point or
    // the port did not open.
    bool Bind(std::uint16_t series, const platform::SerialPortSettings& port, std::int32_t timeoutMs);
    bool IsBound() const { return link_.IsBound(); }
    // Closes the port, gives the library time to settle (longer while a
    // transfer was running) and frees it; nothing when none is bound.
    void Release();

    // Valid only while bound (a programming error otherwise).
    std::uint8_t GetCommStatus() override;
    std::uint8_t GetCommPercent() override;
    void WriteRecipeData(const std::uint8_t* data, std::uint16_t firstRegister,
                         std::uint16_t byteCount) override;
    void ReadRecipeData(std::uint8_t* data, std::uint16_t firstRegister, std::uint16_t byteCount) override;
    void ImportRecipe(std::uint16_t index, std::uint16_t firstRegister, std::uint16_t byteCount) override;
    void ExportRecipe(std::uint16_t index, std::uint16_t firstRegister, std::uint16_t byteCount) override;

private:
    void RequireBound() const;

    Wait wait_;
    seriallink::api::GetCommPercentFn getCommPercent_ = nullptr;
    seriallink::api::WriteRecipeDataFn writeRecipeData_ = nullptr;
    seriallink::api::ReadRecipeDataFn readRecipeData_ = nullptr;
    seriallink::api::RecipeCommandFn importRecipe_ = nullptr;
    seriallink::api::RecipeCommandFn exportRecipe_ = nullptr;
    // Last, so that it lets go of the library before the pointers it nulls go.
    seriallink::LinkLibraryBinding link_;
};

} // namespace tools

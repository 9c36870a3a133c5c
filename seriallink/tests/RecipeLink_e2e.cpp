// The built recipe library, loaded from the program folder as the programs
// load it, talking over a pseudo-terminal to the controller emulator: recipe
// data written and read, a recipe exported to the controller's recipe memory
// and imported back, and the refusals, with the percent rising to the end.

#include "platform/DynamicLibrary.h"
#include "seriallink/LinkConstants.h"
#include "seriallink/RecipeLinkApi.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace seriallink {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using testsupport::EmulatorSpace;

constexpr std::uint8_t kPort = 11;
// First register of the test data. At two bytes per register it lies 600 bytes after the start of
// the data registers.
constexpr std::uint16_t kRegister = 300;

// Keeps the loaded library together with the functions taken from it, as the pointers are valid
// only while the library stays loaded. They are null until Load has succeeded.
struct RecipeLinkExports {
    platform::DynamicLibrary library;
    api::OpenUartPortFn OpenUartPort = nullptr;
    api::CloseUartPortFn CloseUartPort = nullptr;
    api::SetTimeoutsFn SetTimeouts = nullptr;
    api::GetCommStatusFn GetCommStatus = nullptr;
    api::GetCommPercentFn GetCommPercent = nullptr;
    api::WriteRecipeDataFn WriteRecipeData = nullptr;
    api::ReadRecipeDataFn ReadRecipeData = nullptr;
    // Import and export share one function type, so the compiler would not notice if the two were
    // exchanged.
    api::RecipeCommandFn ImportRecipe = nullptr;
    api::RecipeCommandFn ExportRecipe = nullptr;

    ::testing::AssertionResult Load()
    {
        // The names listed here are the same nine that are fetched below; a new function needs a
        // field, an entry in this list and a fetch.
        const auto result =
            library.Load(std::string(LADIX_PROGRAM_DIR) + "/dll/Serlo13.so",
                         {"OpenUartPort", "CloseUartPort", "SetTimeouts", "GetCommStatus", "GetCommPercent",
                          "WriteRecipeData", "ReadRecipeData", "ImportRecipe", "ExportRecipe"});
        if (result != platform::DynamicLibrary::Result::Ok)
            return ::testing::AssertionFailure() << library.Error();
        // The compiler cannot compare a pointer type with a function found by name at run time, so
        // each type has to match the signature the library exports.
        OpenUartPort = library.Function<api::OpenUartPortFn>("OpenUartPort");
        CloseUartPort = library.Function<api::CloseUartPortFn>("CloseUartPort");
        SetTimeouts = library.Function<api::SetTimeoutsFn>("SetTimeouts");
        GetCommStatus = library.Function<api::GetCommStatusFn>("GetCommStatus");
        GetCommPercent = library.Function<api::GetCommPercentFn>("GetCommPercent");
        WriteRecipeData = library.Function<api::WriteRecipeDataFn>("WriteRecipeData");
        ReadRecipeData = library.Function<api::ReadRecipeDataFn>("ReadRecipeData");
        ImportRecipe = library.Function<api::RecipeCommandFn>("ImportRecipe");
        ExportRecipe = library.Function<api::RecipeCommandFn>("ExportRecipe");
        return ::testing::AssertionSuccess();
    }
};

// Different seeds make blocks that can be told apart. Values wrap at 256: with seed 5, byte 149 is
// 5 + 1043 = 1048, stored as 24. The step of 7 repeats no value within 256 bytes.
Bytes Pattern(std::size_t n, std::uint8_t seed)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(seed + 7 * i);
    return b;
}

class RecipeLinkE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The port number has to lead to the pseudo-terminal before OpenUartPort looks it up.
        pty.MapAsCom(kPort);
        ASSERT_TRUE(plc.Start(pty));
        ASSERT_TRUE(link.Load());
        ASSERT_EQ(link.OpenUartPort(kPort, 115200, 2, 7, 1), 1);
        link.SetTimeouts(3000);
    }
    void TearDown() override
    {
        // TearDown also runs when an ASSERT in SetUp failed. If the library did not load,
        // CloseUartPort is still null and must not be called.
        if (link.library.IsLoaded())
            link.CloseUartPort();
        plc.Stop();
    }

    // Polls as the recipe dialog does, noting the percent seen.
    std::uint8_t WaitFinal(std::chrono::milliseconds limit = 20s)
    {
        // When the limit passes, the busy status is returned as it is, so the caller's comparison
        // with the expected status fails instead of the test hanging.
        const auto end = std::chrono::steady_clock::now() + limit;
        percents.clear();
        for (;;) {
            // The status is read before the percent. In the other order the request could finish
            // between the two calls, and the last percent noted would be one from before the end.
            const std::uint8_t s = link.GetCommStatus();
            percents.push_back(link.GetCommPercent());
            if (s != status::kBusy || std::chrono::steady_clock::now() > end)
                return s;
            std::this_thread::sleep_for(1ms);
        }
    }
    ::testing::AssertionResult PercentRoseTo100() const
    {
        // Equal neighbours count as sorted, which matters because polling every millisecond sees
        // the same percent many times.
        if (!std::is_sorted(percents.begin(), percents.end()))
            return ::testing::AssertionFailure() << "the percent fell";
        // WaitFinal must have run before, since it notes at least one value and back() needs one.
        // The cast to int in the message prints a number instead of a character.
        if (percents.back() != 100)
            return ::testing::AssertionFailure() << "ended at " << int(percents.back());
        return ::testing::AssertionSuccess();
    }
    Bytes Registers(std::size_t bytes) const
    {
        // Looks directly into the emulator's memory, so a write is checked without relying on the
        // library's own read.
        return plc.GetBytes(EmulatorSpace::Data, kDataRegisterAddress + 2 * kRegister, bytes);
    }

    // Members are destroyed in reverse order: the library goes before the emulator and the
    // pseudo-terminal it talks through.
    testsupport::PtyHarness pty;
    testsupport::ControllerEmulator plc;
    RecipeLinkExports link;
    std::vector<std::uint8_t> percents;
};

TEST_F(RecipeLinkE2e, DataIsWrittenToTheRegistersAndReadBack)
{
    // With at most 32 bytes in a chunk, 150 bytes take four full chunks and one of 22, so the
    // percent passes through several steps.
    const Bytes data = Pattern(150, 5);
    link.WriteRecipeData(data.data(), kRegister, static_cast<std::uint16_t>(data.size()));
    ASSERT_EQ(WaitFinal(), status::kDone);
    EXPECT_TRUE(PercentRoseTo100());
    // Checking the registers before reading back keeps two matching mistakes, one in writing and
    // one in reading, from cancelling each other out.
    EXPECT_EQ(Registers(data.size()), data);

    Bytes back(data.size(), 0);
    link.ReadRecipeData(back.data(), kRegister, static_cast<std::uint16_t>(back.size()));
    ASSERT_EQ(WaitFinal(), status::kDone);
    EXPECT_TRUE(PercentRoseTo100());
    EXPECT_EQ(back, data);
}

TEST_F(RecipeLinkE2e, RecipeIsExportedToRecipeMemoryAndImportedBack)
{
    const Bytes recipe = Pattern(40, 9);
    // Tells the emulator which registers make up a recipe, from the start register and the size in
    // bytes; export and import below copy this block.
    plc.SetRecipeBlock(kRegister, recipe.size());
    link.WriteRecipeData(recipe.data(), kRegister, static_cast<std::uint16_t>(recipe.size()));
    ASSERT_EQ(WaitFinal(), status::kDone);

    link.ExportRecipe(1, 0, 0);
    ASSERT_EQ(WaitFinal(), status::kDone);
    EXPECT_TRUE(PercentRoseTo100());
    EXPECT_EQ(plc.RecipeSlot(1), recipe);
    EXPECT_EQ(plc.RecipeStores(), 1u);
    EXPECT_EQ(plc.RecipeLoads(), 0u) << "the end of the store loads nothing";

    // Overwrites the registers with other data. Without this they would still hold the recipe, and
    // an import that did nothing would pass.
    const Bytes other = Pattern(40, 200);
    link.WriteRecipeData(other.data(), kRegister, static_cast<std::uint16_t>(other.size()));
    ASSERT_EQ(WaitFinal(), status::kDone);
    link.ImportRecipe(1, 0, 0);
    ASSERT_EQ(WaitFinal(), status::kDone);
    EXPECT_TRUE(PercentRoseTo100());
    EXPECT_EQ(plc.RecipeLoads(), 1u);
    EXPECT_EQ(Registers(recipe.size()), recipe);
}

TEST_F(RecipeLinkE2e, ReplyAfterTheTimeoutIsNotTaken)
{
    testsupport::EmulatorFaults faults;
    // The reply comes after 600 ms, well past the 200 ms time-out set below in place of the 3000
    // ms from SetUp.
    faults.replyDelay = 600ms;
    plc.SetFaults(faults);
    link.SetTimeouts(200);
    plc.SetBytes(EmulatorSpace::Data, kDataRegisterAddress + 2 * kRegister, Pattern(4, 3));
    Bytes back(4, 0xEE);
    link.ReadRecipeData(back.data(), kRegister, 4);
    ASSERT_EQ(WaitFinal(), status::kTimeout);
    // The late reply must really have been sent, and the library given another 200 ms to receive
    // it; a check made earlier would pass without proving anything.
    ASSERT_TRUE(plc.WaitForReplies(1, 3s));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(link.GetCommStatus(), status::kTimeout);
    EXPECT_EQ(back, Bytes(4, 0xEE)) << "the late data did not reach the buffer";
}

TEST_F(RecipeLinkE2e, RefusalsInRunAndForABadIndex)
{
    plc.SetRunning(true);
    const Bytes data = Pattern(8, 1);
    link.WriteRecipeData(data.data(), kRegister, 8);
    EXPECT_EQ(WaitFinal(), status::kRecipeRun);
    // The emulator's registers start at zero and the pattern starts at 1, so a write that slipped
    // through would be seen here.
    EXPECT_EQ(Registers(8), Bytes(8, 0));
    link.ExportRecipe(0, 0, 0);
    EXPECT_EQ(WaitFinal(), status::kRecipeRun);
    EXPECT_EQ(plc.RecipeStores(), 0u);

    // A read does not ask for the run state.
    Bytes back(8, 0xEE);
    link.ReadRecipeData(back.data(), kRegister, 8);
    EXPECT_EQ(WaitFinal(), status::kDone);
    // The buffer was filled with 0xEE, so the zeros prove that the read really brought the
    // registers over.
    EXPECT_EQ(back, Bytes(8, 0));

    // Three frames are due so far: the run-state reads of the write and of the export, and the one
    // data read. Waiting for them keeps a late arrival from being counted against the refusals
    // below.
    ASSERT_TRUE(plc.WaitForFrames(3, 2s));
    const std::size_t frames = plc.FramesReceived();
    link.ImportRecipe(2, 0, 0);
    // The status is checked without polling, because these refusals are decided within the call
    // itself.
    EXPECT_EQ(link.GetCommStatus(), status::kRecipeIndex);
    link.WriteRecipeData(data.data(), kRegister, 0);
    EXPECT_EQ(link.GetCommStatus(), status::kIdle);
    // Gives a frame sent by mistake time to reach the emulator before the count is compared.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(plc.FramesReceived(), frames) << "nothing was sent";
}

} // namespace
} // namespace seriallink

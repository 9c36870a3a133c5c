// Letting go of the recipe link library, on a recipe library in front of a
// fake device: the port closes first, the library is given its time while it
// is still bound (longer when a transfer was running) and is freed last.

#include "tools/RecipeLinkBinding.h"

#include "platform/DynamicLibrary.h"
#include "platform/ProgramFolder.h"
#include "testsupport/FakeDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace tools {
namespace {

const std::string kFolder = std::string(LADIX_TEST_DOUBLES_DIR) + "/fakerecipe/";

// One wait as the binding asked for it, with what had happened by then.
struct WaitSeen {
    int ms = 0;
    int closes = 0;     // port closes the device had seen
    bool bound = false; // the library was still bound
};

class RecipeLinkRelease : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolder(kFolder);
        // The test's own handle on the very library the binding loads.
        ASSERT_EQ(control_.Load(kFolder + "dll/Serlo13.so"), platform::DynamicLibrary::Result::Ok);
        device = control_.Function<testsupport::FakeDeviceControlFn>("FakeDeviceControl")();
        ASSERT_NE(device, nullptr);
        device->Reset();
    }
    void TearDown() override { platform::SetProgramFolder({}); }

    platform::DynamicLibrary control_;
    testsupport::FakeDeviceControl* device = nullptr;
};

TEST_F(RecipeLinkRelease, ThePortClosesFirstAndTheLibraryGoesAfterItsWaits)
{
    struct Case {
        const char* name;
        bool transferRunning;
        std::vector<int> waits;
    };
    const Case cases[] = {
        {"idle", false, {RecipeLinkBinding::kCloseWaitMs}},
        {"a transfer running", true, {RecipeLinkBinding::kBusyCloseWaitMs, RecipeLinkBinding::kCloseWaitMs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->Reset();
        std::vector<WaitSeen> seen;
        RecipeLinkBinding* self = nullptr;
        RecipeLinkBinding link([&](int ms) { seen.push_back({ms, device->Closes(), self->IsBound()}); });
        self = &link;
        ASSERT_TRUE(link.Bind(1, {3, 115200, 2, 7, 1}, 1000));
        std::array<std::uint8_t, 4> buffer{1, 2, 3, 4};
        if (c.transferRunning) {
            device->SetBusyPolls(1000);
            link.WriteRecipeData(buffer.data(), 300, 4);
        }
        link.Release();
        EXPECT_FALSE(link.IsBound());
        EXPECT_EQ(device->Closes(), 1);
        std::vector<int> waits;
        for (const WaitSeen& w : seen) {
            waits.push_back(w.ms);
            EXPECT_EQ(w.closes, 1) << "the port was closed before the wait";
            EXPECT_TRUE(w.bound) << "the library was freed before the wait";
        }
        EXPECT_EQ(waits, c.waits);
        link.Release();
        EXPECT_EQ(seen.size(), c.waits.size()) << "nothing bound: nothing more";
    }
}

} // namespace
} // namespace tools

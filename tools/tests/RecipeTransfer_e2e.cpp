// The recipe editor's transfers through the built recipe link library,
// bound as the dialog binds it, over a pseudo-terminal to the controller
// emulator: a mixed recipe written to its registers and read back into the
// current values, its export to and import from recipe memory, the
// refusals of a running and of a silent controller, and a line that goes
// dead mid-transfer.

#include "tools/RecipeEditor.h"

#include "platform/ProgramFolder.h"
#include "seriallink/LinkConstants.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempFolder.h"
#include "tools/RecipeLinkBinding.h"
#include "tools/RecipeRegisters.h"
#include "tools/RecipeTexts.h"
#include "tools/tests/RecipeFakes.h"
#include "tools/tests/RecipeTestData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tools {
namespace {

using namespace std::chrono_literals;
using namespace tools::testing;
using testsupport::EmulatorSpace;

constexpr std::uint8_t kPort = 13;
constexpr std::uint16_t kRegister = 300;
constexpr std::uint16_t kSeries = 1;

class RecipeTransferE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolder(LADIX_PROGRAM_DIR);
        pty.MapAsCom(kPort);
        ASSERT_TRUE(plc.Start(pty));
        ASSERT_TRUE(link.Bind(kSeries, {kPort, 115200, 2, 7, 1}, 1000));
        host.libraryPath = folder.File("PLC10.rcp");
        host.project = *MakeRecipe("proj", 1, kRegister, MixedFields());
        editor.Open();
    }
    void TearDown() override
    {
        link.Release();
        plc.Stop();
        platform::SetProgramFolder({});
    }
    // Polls as the dialog's timer does, until the transfer ends.
    void Finish(RecipeOperation operation) { Finish(editor, operation); }
    void Finish(RecipeEditor& e, RecipeOperation operation)
    {
        window.messages.clear();
        e.StartTransfer(operation);
        ASSERT_TRUE(e.IsBusy());
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (!e.PollTransfer()) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "the transfer never ended";
            std::this_thread::sleep_for(5ms);
        }
    }
    Bytes Registers(std::size_t bytes) const
    {
        return plc.GetBytes(EmulatorSpace::Data, seriallink::kDataRegisterAddress + 2 * kRegister, bytes);
    }

    testsupport::PtyHarness pty;
    testsupport::ControllerEmulator plc;
    testsupport::TempFolder folder;
    RecipeLinkBinding link;
    FakeRecipeHost host;
    RecordingRecipeWindow window;
    RecipeEditor editor{host, window, &link};
};

TEST_F(RecipeTransferE2e, AMixedRecipeLandsInItsRegistersAndReadsBackIntoTheCurrentValues)
{
    Finish(RecipeOperation::kWrite);
    EXPECT_EQ(window.messages, std::vector<std::string>{texts::kDownloadDone});
    const Bytes presets = PackPresets(host.project);
    ASSERT_EQ(presets.size(), 12u);
    EXPECT_EQ(Registers(12), presets);
    EXPECT_EQ(editor.TransferPercent(), 100);

    // The controller changes its registers; a read brings them in.
    const Bytes changed{0x34, 0x12, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x20, 0x40, 0xFF, 0x7F};
    plc.SetBytes(EmulatorSpace::Data, seriallink::kDataRegisterAddress + 2 * kRegister, changed);
    Finish(RecipeOperation::kRead);
    EXPECT_EQ(window.messages, std::vector<std::string>{texts::kReadDone});
    const RecipeRecord& recipe = editor.Recipe(1);
    EXPECT_EQ(recipe.currentValuesValid, 1);
    EXPECT_EQ(recipe.fields[0].current, 0x1234);
    EXPECT_EQ(recipe.fields[1].current, 0x00020001);
    EXPECT_EQ(recipe.fields[2].current, FloatSlot(2.5f));
    EXPECT_EQ(recipe.fields[3].current, 0x7FFF);
    EXPECT_EQ(host.log, (std::vector<RecipeLogEntry>{RecipeLogEntry::kDownload, RecipeLogEntry::kRead}));
}

TEST_F(RecipeTransferE2e, IndexesZeroAndOneAreExportedToRecipeMemoryAndImportedBack)
{
    plc.SetRecipeBlock(kRegister, 12);
    for (const std::uint16_t index : {0, 1}) {
        SCOPED_TRACE(index);
        host.project.recipeIndex = index;
        RecipeEditor e(host, window, &link);
        e.Open();
        const std::size_t stores = plc.RecipeStores();
        const std::size_t loads = plc.RecipeLoads();

        Finish(e, RecipeOperation::kWrite);
        Finish(e, RecipeOperation::kExport);
        EXPECT_EQ(plc.RecipeStores(), stores + 1);
        EXPECT_EQ(plc.RecipeSlot(index), PackPresets(host.project));
        ASSERT_EQ(window.messages.size(), 1u);
        EXPECT_NE(window.messages[0].find(std::to_string(index)), std::string::npos);

        plc.SetBytes(EmulatorSpace::Data, seriallink::kDataRegisterAddress + 2 * kRegister, Bytes(12, 0));
        Finish(e, RecipeOperation::kImport);
        EXPECT_EQ(plc.RecipeLoads(), loads + 1);
        EXPECT_EQ(Registers(12), PackPresets(host.project)) << "the slot is back in the registers";
    }
    EXPECT_EQ(host.log.back(), RecipeLogEntry::kImport);
}

TEST_F(RecipeTransferE2e, ARunningControllerRefusesAndASilentOneIsNotReached)
{
    plc.SetRunning(true);
    Finish(RecipeOperation::kWrite);
    EXPECT_EQ(window.messages, std::vector<std::string>{texts::kMustBeStopped});
    EXPECT_EQ(Registers(12), Bytes(12, 0));
    plc.SetRunning(false);

    testsupport::EmulatorFaults faults;
    faults.silent = true;
    plc.SetFaults(faults);
    Finish(RecipeOperation::kRead);
    EXPECT_EQ(window.messages, std::vector<std::string>{texts::kNoConnection});
    EXPECT_EQ(editor.Recipe(1).currentValuesValid, 0);
    EXPECT_TRUE(host.log.empty()) << "only a success is logged";
}

// The controller's end of the line goes dead in the middle of a write (its
// cable pulled): the port's own failures stay inside the link library, and
// the user is told once that the controller is not reached.
TEST_F(RecipeTransferE2e, ALineThatHangsUpMidTransferIsToldOnce)
{
    plc.Stop();
    plc.HangUpAt(plc.FramesReceived() + 2, [this] { pty.HangUp(); });
    ASSERT_TRUE(plc.Start(pty));
    Finish(RecipeOperation::kWrite);
    EXPECT_GE(plc.RepliesSent(), 1u) << "the line went dead before the transfer began";
    // Told, the transfer is over: the dialog's timer polls no more, and a
    // poll that still came would tell nothing.
    EXPECT_FALSE(editor.IsBusy()) << "the transfer still runs after its outcome was told";
    EXPECT_FALSE(editor.PollTransfer()) << "polled again, the editor told the outcome again";
    EXPECT_EQ(window.messages, std::vector<std::string>{texts::kNoConnection});
    EXPECT_TRUE(host.log.empty()) << "only a success is logged";
}

TEST(RecipeLinkBindingE2e, BindingIsAllOrNothing)
{
    platform::SetProgramFolder(LADIX_PROGRAM_DIR);
    RecipeLinkBinding link;
    // No recipe library of series 5.
    EXPECT_FALSE(link.Bind(5, {kPort, 115200, 2, 7, 1}, 1000));
    EXPECT_FALSE(link.IsBound());
    // The library is there, its port is not.
    const testsupport::ScopedEnv noPort("COM" + std::to_string(kPort), "/nonexistent/tty");
    EXPECT_FALSE(link.Bind(kSeries, {kPort, 115200, 2, 7, 1}, 1000));
    EXPECT_FALSE(link.IsBound());
    EXPECT_THROW(link.GetCommStatus(), std::logic_error);
    platform::SetProgramFolder({});
}

} // namespace
} // namespace tools

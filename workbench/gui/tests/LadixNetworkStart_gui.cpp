// Ladix started with the network link as its chosen link type: start-up
// links the unit named in the settings through the network-link library
// before anything talks to the controller. The library here is the test
// stand-in, scripted to refuse a unit that is not on this machine; the
// refusal is shown with its reason and the program starts all the same.

#include "platform/DynamicLibrary.h"
#include "platform/ProgramFolder.h"
#include "workbench/CommSetTexts.h"
#include "workbench/CommandTable.h"
#include "workbench/DtuModule.h"
#include "workbench/LadixSettings.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kUnitAddress = 0x08080808; // not an address of this machine
constexpr std::uint16_t kUnitPort = 10005;
constexpr int kRefusedNotLocal = -1;

// The stand-in library as loaded by the program (the same file, so the same
// loaded library), to script its answer and read what it was asked.
struct UnitStandIn {
    platform::DynamicLibrary library;
    void (*answer)(int) = nullptr;
    int (*calls)() = nullptr;
    std::uint32_t (*askedAddress)() = nullptr;
    std::uint16_t (*askedPort)() = nullptr;
};
UnitStandIn* standIn = nullptr;

class LadixNetworkStartGuiTest : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        StartLadix({}, guitest::ProgramFiles::kCatalogOnly, [](const std::string& dir) {
            std::ofstream(dir + "Ladix.INI", std::ios::binary)
                << "[COMM]\r\nTYPE=1\r\n[DTU]\r\nMODIP=" << kUnitAddress << "\r\nMODPORT=" << kUnitPort
                << "\r\n";
            fs::create_directories(dir + "dll");
            fs::copy_file(std::string(LADIX_TEST_DOUBLES_DIR) + "/dtu/dll/Dtu.so", dir + "dll/Dtu.so");
            standIn = new UnitStandIn;
            ASSERT_EQ(standIn->library.Load(platform::LibraryPath(DtuModule::kLibraryName)),
                      platform::DynamicLibrary::Result::Ok);
            standIn->answer = standIn->library.Function<void (*)(int)>("DtuDoubleSet");
            standIn->calls = standIn->library.Function<int (*)()>("DtuDoubleCalls");
            standIn->askedAddress = standIn->library.Function<std::uint32_t (*)()>("DtuDoubleAddress");
            standIn->askedPort = standIn->library.Function<std::uint16_t (*)()>("DtuDoublePort");
            ASSERT_NE(standIn->answer, nullptr);
            standIn->answer(kRefusedNotLocal);
        });
    }
    static void TearDownTestSuite()
    {
        EndLadix();
        delete standIn;
        standIn = nullptr;
    }
};

TEST_F(LadixNetworkStartGuiTest, AUnitThatIsNotLocalIsRefusedWithItsReasonAndTheProgramStarts)
{
    ASSERT_NE(standIn, nullptr);
    ASSERT_NE(standIn->calls, nullptr);
    // The unit of the settings was asked for once, at start-up.
    EXPECT_EQ(standIn->calls(), 1);
    EXPECT_EQ(standIn->askedAddress(), kUnitAddress);
    EXPECT_EQ(standIn->askedPort(), kUnitPort);
    ASSERT_EQ(hook_->messages.size(), 1u);
    EXPECT_EQ(hook_->messages[0], texts::kDtuNotLocal);
    // The refusal leaves the network link's port as it was.
    EXPECT_EQ(app_->Settings().GetPort(LadixSettings::kLinkDtu),
              LadixSettings().GetPort(LadixSettings::kLinkDtu));

    // The program runs on: its window is up and its commands work.
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->IsShown());
    EXPECT_EQ(Title(), "Ladix");
    EXPECT_TRUE(UpdateOf(cmd::kNewProject).GetEnabled());
    Command(cmd::kNewProject);
    EXPECT_NE(Frame()->ActiveDoc(), nullptr);
}

} // namespace
} // namespace workbench::gui

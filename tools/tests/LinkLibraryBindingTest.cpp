// Binding a link library with its serial port, through each of the three
// bindings that do it: program transfer and run/stop (online) and recipes
// (here; these tests are the ones that reach all three). Whichever way a
// bind fails, nothing stays bound, no port is left to close, and the next
// bind of the same binding works; a bind that works calls the library's port
// exports in the order each binding has always called them.

#include "online/BlockLinkBinding.h"
#include "online/RunStopBinding.h"
#include "platform/DynamicLibrary.h"
#include "platform/ProgramFolder.h"
#include "testsupport/FakeDevice.h"
#include "testsupport/TempFolder.h"
#include "tools/RecipeLinkBinding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tools {
namespace {

const std::string kDoubles = LADIX_TEST_DOUBLES_DIR;
// Every export any of the bindings needs.
const std::string kFullLibrary = kDoubles + "/fakeport/dll/Serlo12.so";
// The same without CloseUartPort.
const std::string kNoCloseLibrary = kDoubles + "/fakeport-no-close/dll/Serlo12.so";
// The port exports and the recipe ones: no transfer or run/stop exports.
const std::string kRecipeOnlyLibrary = kDoubles + "/fakerecipe/dll/Serlo13.so";
// The port exports and the general ones: no recipe exports.
const std::string kGeneralOnlyLibrary = kDoubles + "/fakelink/dll/Serlo11.so";

constexpr std::uint16_t kSeries = 1;
constexpr platform::SerialPortSettings kPort{3, 115200, 2, 7, 1};
constexpr std::int32_t kTimeoutMs = 1500;

// The three bindings behind one face.
class AnyBinding {
public:
    virtual ~AnyBinding() = default;
    virtual bool Bind() = 0;
    virtual bool IsBound() const = 0;
    virtual void Release() = 0;
    // What the binding answers with nothing bound: the transfer binding's
    // entry points all null, run/stop's status 255, the recipe binding's
    // status a programming error.
    virtual bool AnswersUnbound() = 0;
};

template <class Binding>
class Held final : public AnyBinding {
public:
    template <class... Args>
    explicit Held(Args&&... args) : binding_(std::forward<Args>(args)...)
    {}
    bool Bind() override { return binding_.Bind(kSeries, kPort, kTimeoutMs); }
    bool IsBound() const override { return binding_.IsBound(); }
    void Release() override { binding_.Release(); }
    bool AnswersUnbound() override
    {
        if constexpr (std::is_same_v<Binding, online::BlockLinkBinding>) {
            const Binding& b = binding_;
            return b.GetNowCommStep == nullptr && b.GetPlcStopped == nullptr && b.WriteM2ToPlc == nullptr &&
                   b.ReadM2FromPlc == nullptr && b.ReadM2HeadFromPlc == nullptr && b.GetM2Head == nullptr &&
                   b.GetM2 == nullptr && b.SetM2Head == nullptr;
        } else if constexpr (std::is_same_v<Binding, online::RunStopBinding>) {
            return binding_.GetCommStatus() == 255;
        } else {
            try {
                binding_.GetCommStatus();
            } catch (const std::logic_error&) {
                return true;
            }
            return false;
        }
    }

private:
    Binding binding_;
};

struct Subject {
    const char* name;
    const char* libraryName;         // as it is looked for in the program folder's dll/
    std::string lacksOwnExport;      // a library with the port exports but not all of its own
    std::vector<std::string> onBind; // the port exports a bind calls, in order
    std::function<std::unique_ptr<AnyBinding>()> make;
};

const std::vector<Subject>& Subjects()
{
    static const std::vector<Subject> subjects = {
        {"program transfer",
         "Serlo12.so",
         kRecipeOnlyLibrary,
         {"OpenUartPort", "SetTimeouts", "SetPath"},
         [] { return std::make_unique<Held<online::BlockLinkBinding>>(); }},
        {"run/stop",
         "Serlo12.so",
         kRecipeOnlyLibrary,
         {"OpenUartPort", "SetTimeouts", "SetPath"},
         [] { return std::make_unique<Held<online::RunStopBinding>>(); }},
        {"recipe",
         "Serlo13.so",
         kGeneralOnlyLibrary,
         {"OpenUartPort", "SetTimeouts"},
         [] { return std::make_unique<Held<RecipeLinkBinding>>([](int) {}); }},
    };
    return subjects;
}

// A program folder of its own holding `library` (none when empty) as
// dll/<name>, made the program folder.
class ProgramFolderWith {
public:
    ProgramFolderWith(const std::string& name, const std::string& library)
    {
        std::filesystem::create_directory(folder_.File("dll"));
        if (!library.empty()) {
            std::filesystem::create_symlink(library, folder_.File("dll/" + name));
            // The test's own handle on the very library the binding loads.
            EXPECT_EQ(control_.Load(folder_.File("dll/" + name)), platform::DynamicLibrary::Result::Ok);
            const auto controlFn = control_.Function<testsupport::FakeDeviceControlFn>("FakeDeviceControl");
            EXPECT_NE(controlFn, nullptr);
            if (controlFn != nullptr) {
                device_ = controlFn();
                device_->Reset();
            }
        }
        platform::SetProgramFolder(folder_.Path() + "/");
    }
    ~ProgramFolderWith() { platform::SetProgramFolder({}); }
    ProgramFolderWith(const ProgramFolderWith&) = delete;
    ProgramFolderWith& operator=(const ProgramFolderWith&) = delete;

    std::string Path() const { return folder_.Path() + "/"; }
    // Null when the folder holds no library.
    testsupport::FakeDeviceControl* Device() const { return device_; }

private:
    testsupport::TempFolder folder_;
    platform::DynamicLibrary control_;
    testsupport::FakeDeviceControl* device_ = nullptr;
};

enum class Failure {
    kNoLibrary,
    kLacksPortExport,
    kLacksOwnExport,
    kPortNotOpened
};

TEST(LinkLibraryBinding, AFailedBindLeavesNothingBoundAndTheNextBindWorks)
{
    struct Case {
        const char* name;
        Failure failure;
        std::vector<std::string> portCalls; // what the failed bind called
    };
    const Case cases[] = {
        {"no library", Failure::kNoLibrary, {}},
        // Nothing is opened that could not be closed again.
        {"CloseUartPort missing", Failure::kLacksPortExport, {}},
        {"an export of its own missing", Failure::kLacksOwnExport, {}},
        {"the port does not open", Failure::kPortNotOpened, {"OpenUartPort"}},
    };
    for (const Subject& subject : Subjects()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(subject.name) + ", " + c.name);
            const std::unique_ptr<AnyBinding> binding = subject.make();
            {
                std::string library = kFullLibrary;
                if (c.failure == Failure::kNoLibrary)
                    library.clear();
                else if (c.failure == Failure::kLacksPortExport)
                    library = kNoCloseLibrary;
                else if (c.failure == Failure::kLacksOwnExport)
                    library = subject.lacksOwnExport;
                const ProgramFolderWith folder(subject.libraryName, library);
                if (c.failure == Failure::kPortNotOpened)
                    folder.Device()->SetOpenResult(0);

                EXPECT_FALSE(binding->Bind());
                EXPECT_FALSE(binding->IsBound());
                EXPECT_TRUE(binding->AnswersUnbound());
                binding->Release();
                if (folder.Device() != nullptr) {
                    EXPECT_EQ(folder.Device()->PortCalls(), c.portCalls) << "no port left open to close";
                }
            }

            const ProgramFolderWith folder(subject.libraryName, kFullLibrary);
            ASSERT_NE(folder.Device(), nullptr);
            EXPECT_TRUE(binding->Bind());
            EXPECT_TRUE(binding->IsBound());
            EXPECT_EQ(folder.Device()->PortCalls(), subject.onBind);
            EXPECT_FALSE(binding->AnswersUnbound());
            binding->Release();
            EXPECT_FALSE(binding->IsBound());
            EXPECT_TRUE(binding->AnswersUnbound());
        }
    }
}

TEST(LinkLibraryBinding, ABindOpensThePortWithTheSettingsThenGivesItsTimeOut)
{
    for (const Subject& subject : Subjects()) {
        SCOPED_TRACE(subject.name);
        const ProgramFolderWith folder(subject.libraryName, kFullLibrary);
        ASSERT_NE(folder.Device(), nullptr);
        const std::unique_ptr<AnyBinding> binding = subject.make();
        ASSERT_TRUE(binding->Bind());
        testsupport::FakeDeviceControl& device = *folder.Device();
        EXPECT_EQ(device.PortCalls(), subject.onBind);
        ASSERT_EQ(device.Opens().size(), 1u);
        const testsupport::FakePortOpen open = device.Opens().front();
        EXPECT_EQ(open.port, kPort.port);
        EXPECT_EQ(open.baud, kPort.baudRate);
        EXPECT_EQ(open.parity, kPort.parity);
        EXPECT_EQ(open.dataBits, kPort.dataBits);
        EXPECT_EQ(open.stopBits, kPort.stopBits);
        EXPECT_EQ(device.Timeouts(), std::vector<std::uint32_t>{kTimeoutMs});
        const bool givesPath = subject.onBind.back() == "SetPath";
        EXPECT_EQ(device.PathGiven(), givesPath ? folder.Path() + "relate/" : "");

        // Binding again lets go of the first library's port before the new
        // one opens.
        ASSERT_TRUE(binding->Bind());
        std::vector<std::string> twice = subject.onBind;
        twice.emplace_back("CloseUartPort");
        twice.insert(twice.end(), subject.onBind.begin(), subject.onBind.end());
        EXPECT_EQ(device.PortCalls(), twice);

        binding->Release();
        binding->Release();
        twice.emplace_back("CloseUartPort");
        EXPECT_EQ(device.PortCalls(), twice) << "the port is closed once";
        EXPECT_FALSE(binding->IsBound());
    }
}

} // namespace
} // namespace tools

// The built general link libraries, loaded from the program folder as the
// programs load them, talking over a pseudo-terminal to the controller
// emulator: every ComToPlc command with its statuses, the address mapping
// of both libraries, the port reopen, and close and reload.

#include "platform/DynamicLibrary.h"
#include "seriallink/GeneralLinkApi.h"
#include "seriallink/LinkConstants.h"
#include "seriallink/tests/TestFiles.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/ScopedEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <sys/ioctl.h>
#include <thread>
#include <vector>

namespace seriallink {
namespace {

using namespace std::chrono_literals;
using testsupport::ControllerEmulator;
using testsupport::EmulatorFaults;
using testsupport::EmulatorSpace;
using Bytes = std::vector<std::uint8_t>;

// Runs each test against both general link libraries, Serlo11 with series 1 and Serlo01 with
// series 0, over a pseudo-terminal to an emulated controller. Connect sets the data folder, loads
// the address table and opens the port, in that order. Request then sends one command and polls
// the status byte until it is no longer busy, and ReplyData copies what a read brought back.
// Addresses given to ComToPlc are the programs' own; the library maps them through the table, so
// the tests look for the result at a different address in the emulator.
constexpr std::uint8_t kPort = 7;

// The exports of one loaded general link library.
struct GeneralLinkExports {
    platform::DynamicLibrary library;
    // Null until Load succeeds, and stale after library.Unload until Load fetches them again.
    api::SetPathFn SetPath = nullptr;
    api::OpenUartPortFn OpenUartPort = nullptr;
    api::CloseUartPortFn CloseUartPort = nullptr;
    api::SetTimeoutsFn SetTimeouts = nullptr;
    api::GetCommStatusFn GetCommStatus = nullptr;
    api::InsSysSelectFn InsSysSelect = nullptr;
    api::ComToPlcFn ComToPlc = nullptr;
    api::SetCommStatusFn SetCommStatus = nullptr;
    api::GetResDataFromPlcFn GetResDataFromPlc = nullptr;

    ::testing::AssertionResult Load(const std::string& name)
    {
        const auto result =
            library.Load(std::string(LADIX_PROGRAM_DIR) + "/dll/" + name + ".so",
                         {"SetPath", "OpenUartPort", "CloseUartPort", "SetTimeouts", "GetCommStatus",
                          "InsSysSelect", "ComToPlc", "SetCommStatus", "GetResDataFromPlc"});
        if (result != platform::DynamicLibrary::Result::Ok) {
            std::string missing;
            for (const auto& m : library.MissingExports()) {
                missing += m + " ";
            }
            return ::testing::AssertionFailure() << name << ": " << library.Error() << missing;
        }
        SetPath = library.Function<api::SetPathFn>("SetPath");
        OpenUartPort = library.Function<api::OpenUartPortFn>("OpenUartPort");
        CloseUartPort = library.Function<api::CloseUartPortFn>("CloseUartPort");
        SetTimeouts = library.Function<api::SetTimeoutsFn>("SetTimeouts");
        GetCommStatus = library.Function<api::GetCommStatusFn>("GetCommStatus");
        InsSysSelect = library.Function<api::InsSysSelectFn>("InsSysSelect");
        ComToPlc = library.Function<api::ComToPlcFn>("ComToPlc");
        SetCommStatus = library.Function<api::SetCommStatusFn>("SetCommStatus");
        GetResDataFromPlc = library.Function<api::GetResDataFromPlcFn>("GetResDataFromPlc");
        return ::testing::AssertionSuccess();
    }
};

// The series selects the address-range file, InsSys1.tp or InsSys0.tp; serlo11 selects which
// mapping the tests expect where the two libraries differ.
struct LibraryCase {
    const char* name;
    std::uint16_t series;
    bool serlo11;
};

// Test names stay the same from run to run.
[[maybe_unused]] void PrintTo(const LibraryCase& c, std::ostream* os)
{
    *os << c.name;
}

// The tests are written once and take the library from GetParam. Members are destroyed in reverse
// order, so the library goes before the folder, emulator and terminal it uses.
class GeneralLinkE2e : public ::testing::TestWithParam<LibraryCase> {
protected:
    void SetUp() override
    {
        pty.MapAsCom(kPort);
        ASSERT_TRUE(plc.Start(pty.MasterFd()));
        // The address-range file has to exist before Connect, whose InsSysSelect reads it.
        folder.Write("InsSys" + std::to_string(GetParam().series) + ".tp", testing::SeriesFile().Bytes());
        ASSERT_TRUE(link.Load(GetParam().name));
        Connect();
    }

    void TearDown() override
    {
        if (link.library.IsLoaded()) {
            link.CloseUartPort();
        }
        plc.Stop();
    }

    // What a caller does after loading: data folder, series, port, time-out.
    void Connect()
    {
        // The folder must be known before InsSysSelect looks for the series file in it.
        link.SetPath((folder.Path() + "/").c_str());
        ASSERT_EQ(link.InsSysSelect(GetParam().series), 1);
        ASSERT_EQ(link.OpenUartPort(kPort, 9600, 0, 8, 1), 1);
        EXPECT_EQ(link.GetCommStatus(), status::kIdle);
        link.SetTimeouts(1000);
    }

    // Polls the status byte as the callers do, bounded in time.
    std::uint8_t WaitStatus(std::chrono::milliseconds limit = 5s)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        std::uint8_t s = link.GetCommStatus();
        // Busy is the one status waited on; a time-out or an error ends the wait as an answer
        // does. At the limit kBusy itself is returned and fails the caller's comparison.
        while (s == status::kBusy && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(2ms);
            s = link.GetCommStatus();
        }
        return s;
    }

    std::uint8_t Request(int command, std::uint16_t address, std::uint8_t length, const Bytes& data = {})
    {
        link.ComToPlc(command, address, length, data.empty() ? nullptr : data.data());
        return WaitStatus();
    }

    Bytes ReplyData(std::size_t count) const
    {
        // The library gives a bare pointer without a length, so count must not exceed what the
        // last read asked for. Null, as before the first reply or after closing, becomes an empty
        // result that compares unequal to expected data.
        const std::uint8_t* p = link.GetResDataFromPlc();
        return p == nullptr ? Bytes{} : Bytes(p, p + count);
    }

    bool Serlo11() const { return GetParam().serlo11; }

    // The library holds the port for its exclusive use while it is open.
    bool PortHeld() const
    {
        // The exclusive flag belongs to the terminal and not to one descriptor, so the harness's
        // own descriptor shows what the library has set.
        int exclusive = 0;
        EXPECT_EQ(::ioctl(pty.SlaveFd(), TIOCGEXCL, &exclusive), 0);
        return exclusive != 0;
    }

    testsupport::PtyHarness pty;
    ControllerEmulator plc;
    testing::TempFolder folder;
    GeneralLinkExports link;
};

TEST_P(GeneralLinkE2e, EnquiryIsAcknowledged)
{
    EXPECT_EQ(Request(command::kEnquiry, 0, 0), status::kAcknowledged);
    EXPECT_EQ(plc.LastFrame().kind, testsupport::EmulatorFrame::Kind::Enquiry);
}

TEST_P(GeneralLinkE2e, WritesAndReadsBytesOfAWordArea)
{
    // Area 9 starts at 0x1000 and lies at controller address 0x4000.
    EXPECT_EQ(Request(command::kWriteBytes, 0x1002, 2, {0x34, 0x12}), status::kAcknowledged);
    EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0x4002, 2), (Bytes{0x34, 0x12}));

    plc.SetBytes(EmulatorSpace::Data, 0x4004, Bytes{0xAB, 0xCD});
    // The read spans the two bytes written through the library and the two set in the controller
    // behind them.
    ASSERT_EQ(Request(command::kReadBytes, 0x1002, 4), status::kDataReady);
    EXPECT_EQ(ReplyData(4), (Bytes{0x34, 0x12, 0xAB, 0xCD}));
}

TEST_P(GeneralLinkE2e, ReadsAsManyBytesAsTheMonitorAsksFor)
{
    Bytes pattern(64);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Multiplying by 7, an odd number, gives 64 different bytes even past the wrap at 256, so
        // a lost, doubled or shifted byte shows.
        pattern[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    plc.SetBytes(EmulatorSpace::Data, 0x0E00, pattern); // area 10
    ASSERT_EQ(Request(command::kReadBytes, 0x2000, 64), status::kDataReady);
    EXPECT_EQ(ReplyData(64), pattern);
}

TEST_P(GeneralLinkE2e, ForcesBitsAndReadsTheirByte)
{
    // Bit 0x0107 lies in byte 0x20 of area 1 (at 0x0180): controller bit 0x0C07.
    ASSERT_EQ(Request(command::kForceOn, 0x0107, 0), status::kAcknowledged);
    EXPECT_TRUE(plc.GetBit(0x0C07));
    // 0x0100 is bit 0 of byte 0x20, and the length counts bytes. Bit 0x0107 is bit 7 of that byte,
    // hence 0x80. In the controller, 0x0180 * 8 + 7 = 0x0C07.
    ASSERT_EQ(Request(command::kReadBits, 0x0100, 1), status::kDataReady);
    EXPECT_EQ(ReplyData(1), Bytes{0x80});

    ASSERT_EQ(Request(command::kForceOff, 0x0107, 0), status::kAcknowledged);
    EXPECT_FALSE(plc.GetBit(0x0C07));
    ASSERT_EQ(Request(command::kReadBits, 0x0100, 1), status::kDataReady);
    EXPECT_EQ(ReplyData(1), Bytes{0x00});
}

TEST_P(GeneralLinkE2e, ExtendedRangeOnlyInSerlo11)
{
    plc.SetBytes(EmulatorSpace::Extended, 0x0010, Bytes{0x11, 0x22});
    ASSERT_EQ(Request(command::kWriteBytes, 0x9012, 2, {0x55, 0x66}), status::kAcknowledged);
    ASSERT_EQ(Request(command::kReadBytes, 0x9010, 4), status::kDataReady);
    if (Serlo11()) {
        // Offset 0x12 from 0x9000 becomes address 0x0012 in the extended space.
        EXPECT_EQ(plc.GetBytes(EmulatorSpace::Extended, 0x0012, 2), (Bytes{0x55, 0x66}));
        EXPECT_EQ(ReplyData(4), (Bytes{0x11, 0x22, 0x55, 0x66}));
    } else {
        // Serlo01 has no extended range: the address lies in no area and maps to 0.
        EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0x0000, 2), (Bytes{0x55, 0x66}));
        EXPECT_EQ(plc.GetBytes(EmulatorSpace::Extended, 0x0012, 2), (Bytes{0x00, 0x00}));
        // The read of 0x9010 maps to 0 as well and so returns what was written to 0x9012, although
        // the two addresses differ.
        EXPECT_EQ(ReplyData(2), (Bytes{0x55, 0x66}));
    }
}

TEST_P(GeneralLinkE2e, AreasFourteenAndFifteen)
{
    ASSERT_EQ(Request(command::kWriteBytes, 0x3000, 1, {0xA1}), status::kAcknowledged);
    ASSERT_EQ(Request(command::kWriteBytes, 0x3001, 1, {0xA2}), status::kAcknowledged);
    ASSERT_EQ(Request(command::kWriteBytes, 0x3100, 1, {0xB1}), status::kAcknowledged);
    ASSERT_EQ(Request(command::kWriteBytes, 0x3102, 1, {0xB2}), status::kAcknowledged);
    if (Serlo11()) {
        EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0x0ED8, 2), (Bytes{0xA1, 0xA2}));
        // Offsets are kept byte for byte: 0x3102 lands at 0x0EC8 + 2, and 0x3101, not written,
        // shows as the 0x00 between.
        EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0x0EC8, 3), (Bytes{0xB1, 0x00, 0xB2}));
    } else {
        // The series-0 controller: the first address apart, the rest two bytes apart.
        EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0x0E38, 1), Bytes{0xA1});
        // Offset 1 of area 14 does not follow on from 0x0E38 but goes to 0x0F6A, and each further
        // offset lies 2 bytes on.
        EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0x0F6A, 1), Bytes{0xA2});
        EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0x0E3A, 1), Bytes{0xB1});
        EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0x0F6E, 1), Bytes{0xB2});
    }
}

TEST_P(GeneralLinkE2e, ChecksumErrorKeepsThePreviousData)
{
    plc.SetBytes(EmulatorSpace::Data, 0x4000, Bytes{0x01, 0x02});
    ASSERT_EQ(Request(command::kReadBytes, 0x1000, 2), status::kDataReady);
    EmulatorFaults faults;
    faults.badChecksum = true;
    plc.SetFaults(faults);
    // The bytes change so that old data kept by the library can be told from new data wrongly
    // taken.
    plc.SetBytes(EmulatorSpace::Data, 0x4000, Bytes{0x03, 0x04});
    EXPECT_EQ(Request(command::kReadBytes, 0x1000, 2), status::kChecksumError);
    EXPECT_EQ(ReplyData(2), (Bytes{0x01, 0x02}));
    // The caller clears the error and goes on.
    link.SetCommStatus(status::kIdle);
    plc.SetFaults(EmulatorFaults{});
    ASSERT_EQ(Request(command::kReadBytes, 0x1000, 2), status::kDataReady);
    EXPECT_EQ(ReplyData(2), (Bytes{0x03, 0x04}));
}

TEST_P(GeneralLinkE2e, SilentControllerTimesOut)
{
    EmulatorFaults faults;
    faults.silent = true;
    plc.SetFaults(faults);
    link.SetTimeouts(300);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Request(command::kReadBytes, 0x1000, 2), status::kTimeout);
    // 50 ms below the set 300 leaves room for coarse timers, yet shows that the library did wait.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms);
    EXPECT_EQ(Request(command::kEnquiry, 0, 0), status::kTimeout);
}

TEST_P(GeneralLinkE2e, RefusalShowsAsATimeout)
{
    // A controller answering a write with another byte than ACK: the
    // acknowledge never completes, so 160 is not reached.
    EmulatorFaults faults;
    faults.silent = true;
    plc.SetFaults(faults);
    link.SetTimeouts(400);
    link.ComToPlc(command::kWriteBytes, 0x1000, 1, Bytes{0x01}.data());
    // The byte must follow the request as its answer, so the frame has to have reached the
    // emulator first. The emulator stays silent so that 0x15, NAK in ASCII, is all that comes
    // back.
    ASSERT_TRUE(plc.WaitForFrames(1, 2s));
    ASSERT_TRUE(pty.WriteMaster("\x15"));
    EXPECT_EQ(WaitStatus(), status::kTimeout);
}

TEST_P(GeneralLinkE2e, ReplyAfterTheTimeoutIsStillTaken)
{
    EmulatorFaults faults;
    faults.replyDelay = 600ms;
    plc.SetFaults(faults);
    plc.SetBytes(EmulatorSpace::Data, 0x4000, Bytes{0x5A});
    link.SetTimeouts(200);
    link.ComToPlc(command::kReadBytes, 0x1000, 1, nullptr);
    ASSERT_EQ(WaitStatus(), status::kTimeout);
    const auto end = std::chrono::steady_clock::now() + 3s;
    // kTimeout is not busy, so WaitStatus has already returned; this loop waits for the late reply
    // to replace the time-out. The block transfer library, in contrast, drops a late reply.
    while (link.GetCommStatus() == status::kTimeout && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(link.GetCommStatus(), status::kDataReady);
    EXPECT_EQ(ReplyData(1), Bytes{0x5A});
}

TEST_P(GeneralLinkE2e, BytesBeforeAReplyAreSkipped)
{
    EmulatorFaults faults;
    // The end mark among the stray bytes must not be taken as the end of a reply that has not
    // begun.
    faults.bytesBefore = {'?', '7', kEtx};
    plc.SetFaults(faults);
    plc.SetBytes(EmulatorSpace::Data, 0x4000, Bytes{0x12, 0x34});
    ASSERT_EQ(Request(command::kReadBytes, 0x1000, 2), status::kDataReady);
    EXPECT_EQ(ReplyData(2), (Bytes{0x12, 0x34}));
    EXPECT_EQ(Request(command::kEnquiry, 0, 0), status::kAcknowledged);
}

TEST_P(GeneralLinkE2e, ReplyWithBytesBehindItIsNotTaken)
{
    EmulatorFaults faults;
    faults.bytesAfter = {'0'};
    plc.SetFaults(faults);
    link.SetTimeouts(500);
    EXPECT_EQ(Request(command::kReadBytes, 0x1000, 2), status::kTimeout);
    // No reply has been accepted since the port was opened, so there is no data to point to.
    EXPECT_EQ(link.GetResDataFromPlc(), nullptr);
}

TEST_P(GeneralLinkE2e, StalledRequestReopensThePortAndSendsAgain)
{
    EmulatorFaults faults;
    faults.silent = true;
    plc.SetFaults(faults);
    // The time-out has to be longer than the 1.6 s after which the port is reopened, or the
    // request would end before the second frame.
    link.SetTimeouts(2500);
    link.ComToPlc(command::kReadBytes, 0x1000, 2, nullptr);
    ASSERT_TRUE(plc.WaitForFrames(1, 1s));
    // 1.6 s after the frame the port is closed, opened again and the frame resent.
    ASSERT_TRUE(plc.WaitForFrames(2, 3s));
    EXPECT_EQ(plc.LastFrame().address, 0x4000);
    EXPECT_EQ(WaitStatus(), status::kTimeout) << "the time-out still counts from the request";
    // The reopened port serves the next request.
    plc.SetFaults(EmulatorFaults{});
    link.SetTimeouts(1000);
    EXPECT_EQ(Request(command::kEnquiry, 0, 0), status::kAcknowledged);
}

TEST_P(GeneralLinkE2e, UnknownCommandSendsNothing)
{
    link.ComToPlc(9, 0x1000, 2, nullptr);
    EXPECT_EQ(link.GetCommStatus(), status::kIdle);
    EXPECT_EQ(Request(command::kEnquiry, 0, 0), status::kAcknowledged);
    // The emulator counts a frame before its reply goes out and the reply
    // once written: once the reply is counted, every frame up to it is too.
    ASSERT_TRUE(plc.WaitForReplies(1, 2s));
    // One frame is the enquiry's; a frame for command 9 would have made it two.
    EXPECT_EQ(plc.FramesReceived(), 1u);
}

TEST_P(GeneralLinkE2e, MissingAddressRangeFileIsReported)
{
    // The test folder holds no InsSys42.tp, so the selection returns 0.
    EXPECT_EQ(link.InsSysSelect(42), 0);
    // The table of the good file is still in use.
    ASSERT_EQ(Request(command::kWriteBytes, 0x1000, 1, {0x77}), status::kAcknowledged);
    EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0x4000, 1), Bytes{0x77});
}

TEST_P(GeneralLinkE2e, PortThatCannotBeOpened)
{
    link.CloseUartPort();
    // Port 8 is led to a device that does not exist, through the variable the library looks up for
    // it.
    const testsupport::ScopedEnv port("COM8", "/nonexistent/tty");
    EXPECT_EQ(link.OpenUartPort(8, 9600, 0, 8, 1), 0);
}

TEST_P(GeneralLinkE2e, CloseAndReload)
{
    plc.SetBytes(EmulatorSpace::Data, 0x4000, Bytes{0x42});
    ASSERT_EQ(Request(command::kReadBytes, 0x1000, 1), status::kDataReady);
    link.CloseUartPort();
    EXPECT_EQ(link.GetResDataFromPlc(), nullptr) << "closing frees the reply data";
    std::this_thread::sleep_for(50ms);
    // From here until the next Load the pointers in link lead nowhere and must not be called.
    link.library.Unload();

    ASSERT_TRUE(link.Load(GetParam().name));
    EXPECT_EQ(link.GetResDataFromPlc(), nullptr);
    EXPECT_EQ(link.GetCommStatus(), status::kIdle) << "the reloaded library starts afresh, not at 2";
    // The folder, table and port went with the unloaded library, so the whole setup is repeated.
    Connect();
    ASSERT_EQ(Request(command::kReadBytes, 0x1000, 1), status::kDataReady);
    EXPECT_EQ(ReplyData(1), Bytes{0x42});
    EXPECT_TRUE(PortHeld());
    // Unloading with the port still open closes it.
    link.library.Unload();
    EXPECT_FALSE(PortHeld()) << "unloading gives the port up";
    ASSERT_TRUE(link.Load(GetParam().name));
    Connect();
    EXPECT_EQ(Request(command::kEnquiry, 0, 0), status::kAcknowledged);
}

TEST_P(GeneralLinkE2e, RequestsFromATimerThreadWhileAnotherThreadPolls)
{
    // As the monitor engine drives requests from its timer thread while the
    // user-interface thread reads the status byte.
    plc.SetBytes(EmulatorSpace::Data, 0x4000, Bytes{0x10, 0x20});
    std::atomic<bool> done{false};
    // A plain int is enough: the main thread reads it after join, which orders it behind the last
    // increment.
    int good = 0;
    std::thread timerThread([&] {
        for (int i = 0; i < 20; ++i) {
            if (Request(command::kReadBytes, 0x1000, 2) == status::kDataReady &&
                ReplyData(2) == Bytes{0x10, 0x20}) {
                ++good;
            }
        }
        done = true;
    });
    int polls = 0;
    while (!done) {
        const std::uint8_t s = link.GetCommStatus();
        // Idle can be seen before the first request goes out; a time-out or an error status fails
        // the test.
        EXPECT_TRUE(s == status::kBusy || s == status::kDataReady || s == status::kIdle) << int(s);
        ++polls;
        std::this_thread::sleep_for(1ms);
    }
    timerThread.join();
    EXPECT_EQ(good, 20);
    EXPECT_GT(polls, 0);
}

TEST_P(GeneralLinkE2e, AddressRangeFileOfTheProgramFolder)
{
    // The files generated from the series data, as the programs pass them.
    const std::string relate = std::string(LADIX_PROGRAM_DIR) + "/relate/";
    link.SetPath(relate.c_str());
    // Selecting again replaces the table from the test folder with the generated one, while the
    // port opened by Connect stays open.
    ASSERT_EQ(link.InsSysSelect(GetParam().series), 1);

    // Element addresses of the two series: D0, SD10, Y0 (as a bit address).
    const std::uint16_t d0 = 0x1000;
    // SD10 is ten words of two bytes into its area, 0x14, so both series reach controller address
    // 0x0E14.
    const std::uint16_t sd10 = Serlo11() ? 0x5014 : 0x2014;
    // As bit addresses, 0x0200 / 8 = byte 0x40 and 0x0080 / 8 = byte 0x10. Both map to controller
    // byte 0x0180, whose bit 0 is 0x0180 * 8 = 0x0C00.
    const std::uint16_t y0 = Serlo11() ? 0x0200 : 0x0080;

    ASSERT_EQ(Request(command::kWriteBytes, d0, 2, {0x34, 0x12}), status::kAcknowledged);
    // Words go low byte first: 0x34, 0x12 is 0x1234.
    EXPECT_EQ(plc.GetWord(EmulatorSpace::Data, 0x4000), 0x1234);

    plc.SetWord(EmulatorSpace::Data, 0x0E14, 0x0A0B);
    ASSERT_EQ(Request(command::kReadBytes, sd10, 2), status::kDataReady);
    EXPECT_EQ(ReplyData(2), (Bytes{0x0B, 0x0A}));

    ASSERT_EQ(Request(command::kForceOn, y0, 0), status::kAcknowledged);
    EXPECT_TRUE(plc.GetBit(0x0C00)) << "Y0 is bit 0 of controller byte 0x0180";

    if (Serlo11()) {
        // R0, the first register of the extended range.
        ASSERT_EQ(Request(command::kWriteBytes, 0x6000, 2, {0x78, 0x56}), status::kAcknowledged);
        // The start of the extended range comes from the address-range file: 0x6000 here, 0x9000
        // in the test folder's.
        EXPECT_EQ(plc.GetWord(EmulatorSpace::Extended, 0x0000), 0x5678);
    } else {
        // Z0 and Z1 in the split registers of area 14.
        ASSERT_EQ(Request(command::kWriteBytes, 0x2310, 1, {0x21}), status::kAcknowledged);
        ASSERT_EQ(Request(command::kWriteBytes, 0x2312, 1, {0x22}), status::kAcknowledged);
        EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0x0E38, 1), Bytes{0x21});
        // 0x2312 is offset 2 in area 14: 0x0F6A for offset 1, and 2 more for offset 2.
        EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0x0F6C, 1), Bytes{0x22});
    }
}

INSTANTIATE_TEST_SUITE_P(Libraries, GeneralLinkE2e,
                         ::testing::Values(LibraryCase{"Serlo11", 1, true}, LibraryCase{"Serlo01", 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace seriallink

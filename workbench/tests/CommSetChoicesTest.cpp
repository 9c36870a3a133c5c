// The communication settings as the dialog shows and stores them, and the
// network unit's link through the outside library's stand-in.

#include "workbench/CommSetChoices.h"

#include "platform/DynamicLibrary.h"
#include "platform/ProgramFolder.h"
#include "testsupport/TempFolder.h"
#include "workbench/CommSetTexts.h"
#include "workbench/LocalHostInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace workbench {
namespace {

using testsupport::TempFolder;
constexpr std::uint8_t kSerial = LadixSettings::kLinkSerial;
constexpr std::uint8_t kDtu = LadixSettings::kLinkDtu;

// Holds the settings, the network unit's module and the messages of one test. The settings are
// loaded from a temporary folder of their own, so no stored value passes from one test to the
// next.
class CommSetChoicesTest : public ::testing::Test {
protected:
    // A failed assertion here makes the test framework skip the test body, so no test runs on
    // settings that did not load.
    void SetUp() override { ASSERT_TRUE(settings.LoadIni(folder.Path() + "/")); }
    // The program folder is set by a free function and outlives the fixture, so it is put back
    // even for tests that leave it alone.
    void TearDown() override { platform::SetProgramFolder({}); }

    // Stores the choices, collecting what the user is shown.
    void Store(const CommSetChoices& c)
    {
        // Messages pile up in shown over several stores; a test that checks a single store must
        // clear the list first.
        c.Store(settings, dtu, [this](const std::string& text) { shown.push_back(text); });
    }

    TempFolder folder;
    LadixSettings settings;
    DtuModule dtu;
    std::vector<std::string> shown;
};

TEST_F(CommSetChoicesTest, TheListsShowTheStoredSerialValues)
{
    // The first five fields are stored values, the next five the list entries they must show as.
    struct Case {
        int port, baud, dataBits, stopBits, parity;
        int portEntry, baudEntry, dataEntry, stopEntry, parityEntry;
    };
    // Entries count from 0 while ports count from 1, so port 20 is entry 19. Port 0 means no
    // selection, but port 21 falls back to entry 0. An unknown baud rate falls back to entry 2 and
    // an unknown parity to entry 2, not to the first of their lists.
    const Case cases[] = {
        {1, 9600, 7, 1, 2, 0, 2, 0, 0, 2},     // the defaults
        {20, 115200, 8, 2, 0, 19, 6, 1, 1, 0}, // the last entries
        {0, 2400, 7, 1, 1, CommSetChoices::kNoSelection, 0, 0, 0, 1},
        {21, 1200, 9, 3, 7, 0, 2, 0, 0, 2}, // beyond the lists: first port, 9600, 7 bits, 1 bit, even
    };
    // Each round sets all five values, so nothing of the case before it shows through.
    for (const Case& c : cases) {
        settings.SetPort(kSerial, static_cast<std::uint8_t>(c.port));
        settings.SetBaudRate(kSerial, c.baud);
        settings.SetDataBits(kSerial, static_cast<std::uint8_t>(c.dataBits));
        settings.SetStopBits(kSerial, static_cast<std::uint8_t>(c.stopBits));
        settings.SetParity(kSerial, static_cast<std::uint8_t>(c.parity));
        const auto shownChoices = CommSetChoices::FromSettings(settings);
        EXPECT_EQ(shownChoices.port, c.portEntry) << c.port;
        EXPECT_EQ(shownChoices.baudRate, c.baudEntry) << c.baud;
        EXPECT_EQ(shownChoices.dataBits, c.dataEntry) << c.dataBits;
        EXPECT_EQ(shownChoices.stopBits, c.stopEntry) << c.stopBits;
        EXPECT_EQ(shownChoices.parity, c.parityEntry) << c.parity;
    }
    settings.SetCommTimeout(25000);
    settings.SetCommType(kDtu);
    settings.SetDtuPort(10001);
    const auto c = CommSetChoices::FromSettings(settings);
    EXPECT_EQ(c.timeoutText, "25000");
    EXPECT_EQ(c.linkType, kDtu);
    EXPECT_EQ(c.dtuPortText, "10001");
}

TEST_F(CommSetChoicesTest, OkStoresWhatTheListsAndTheTimeOutSay)
{
    struct Case {
        const char* timeout;
        int stored;
    };
    // The text is read as a leading number and then held between 1000 and 100000. " 20000ms" skips
    // the blank and stops at the m, giving 20000; "abc" has no number and ends at the lower limit,
    // as 500 and -5 do.
    const Case timeouts[] = {{"500", 1000},       {"200000", 100000}, {"abc", 1000},
                             {" 20000ms", 20000}, {"100000", 100000}, {"-5", 1000}};
    for (const Case& t : timeouts) {
        auto c = CommSetChoices::FromSettings(settings);
        c.timeoutText = t.timeout;
        Store(c);
        EXPECT_EQ(settings.GetCommTimeout(), t.stored) << t.timeout;
    }

    // The entries chosen below stand for port 6, 115200 baud, 8 data bits, 2 stop bits and parity
    // 0, the values expected after the store.
    auto c = CommSetChoices::FromSettings(settings);
    c.port = 5;
    c.baudRate = 6;
    c.dataBits = 1;
    c.stopBits = 1;
    c.parity = 0;
    // Reads the settings anew at each call, so the same lambda serves after both stores. The order
    // is port, baud rate, data bits, stop bits, parity.
    const auto serialValues = [this] {
        return std::vector<int>{settings.GetPort(kSerial), settings.GetBaudRate(kSerial),
                                settings.GetDataBits(kSerial), settings.GetStopBits(kSerial),
                                settings.GetParity(kSerial)};
    };
    Store(c);
    EXPECT_EQ(serialValues(), (std::vector<int>{6, 115200, 8, 2, 0}));

    // Lists without a selection keep their values; no port entry is port 0.
    c.port = c.baudRate = c.dataBits = c.stopBits = c.parity = CommSetChoices::kNoSelection;
    Store(c);
    EXPECT_EQ(serialValues(), (std::vector<int>{0, 115200, 8, 2, 0}));

    // A stored 1200 baud shows 9600, and OK stores 9600.
    settings.SetBaudRate(kSerial, 1200);
    Store(CommSetChoices::FromSettings(settings));
    EXPECT_EQ(settings.GetBaudRate(kSerial), 9600);
    // Covers the whole test: even the time-outs out of range were corrected without a message.
    EXPECT_TRUE(shown.empty());
}

class DtuLinkTest : public CommSetChoicesTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it loads the settings that NetworkChoice later
        // reads.
        CommSetChoicesTest::SetUp();
        // Must come before the load below and before any store, since the library is looked for
        // under this folder.
        platform::SetProgramFolder(std::string(LADIX_TEST_DOUBLES_DIR) + "/dtu/");
        ASSERT_EQ(control.Load(platform::LibraryPath(DtuModule::kLibraryName)),
                  platform::DynamicLibrary::Result::Ok);
        answer = control.Function<void (*)(int)>("DtuDoubleSet");
        calls = control.Function<int (*)()>("DtuDoubleCalls");
        askedPort = control.Function<std::uint16_t (*)()>("DtuDoublePort");
        ASSERT_NE(answer, nullptr);
    }
    // Starts from the stored settings and changes just the link, so the serial choices are stored
    // back as they were.
    CommSetChoices NetworkChoice(std::uint32_t address, const char* port)
    {
        auto c = CommSetChoices::FromSettings(settings);
        c.linkType = kDtu;
        c.dtuAddress = address;
        c.dtuPortText = port;
        return c;
    }

    platform::DynamicLibrary control; // the same loaded stand-in, to script it
    void (*answer)(int) = nullptr;
    int (*calls)() = nullptr;
    std::uint16_t (*askedPort)() = nullptr;
};

TEST_F(DtuLinkTest, TheUnitsVirtualPortBecomesTheNetworkLinksPort)
{
    // The answer must be set before the store, because the library is asked during it. The call
    // count is compared with its value at this point, not with zero.
    answer(7);
    const int before = calls();
    Store(NetworkChoice(0xC0A80164, "10002"));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(calls(), before + 1);
    EXPECT_EQ(askedPort(), 10002);
    EXPECT_EQ(settings.GetCommType(), kDtu);
    EXPECT_EQ(settings.GetPort(kDtu), 7);
    EXPECT_EQ(settings.GetDtuAddress(), 0xC0A80164u);
    EXPECT_EQ(settings.GetDtuPort(), 10002);
    // The network link has a baud rate of its own; the entry in the serial list does not reach it.
    EXPECT_EQ(settings.GetBaudRate(kDtu), 115200);

    // The same unit again: the library is not asked a second time.
    Store(NetworkChoice(0xC0A80164, "10002"));
    EXPECT_EQ(calls(), before + 1);
    // A port text truncated to 16 bits.
    Store(NetworkChoice(0xC0A80164, "75538")); // 65536 + 10002
    EXPECT_EQ(askedPort(), 10002);

    // The serial type frees the library.
    auto serial = CommSetChoices::FromSettings(settings);
    serial.linkType = kSerial;
    Store(serial);
    // The fixture's own handle in control is still open; this asks about the module's handle
    // alone.
    EXPECT_FALSE(dtu.IsLoaded());
    EXPECT_EQ(settings.GetCommType(), kSerial);
}

TEST_F(DtuLinkTest, ARefusalIsShownWithItsReasonAndTheUnitIsStillStored)
{
    struct Case {
        int result;
        const char* text;
    };
    // Each refusal code has a text of its own, and exactly that one message must be shown.
    const Case cases[] = {{-1, texts::kDtuNotLocal},
                          {-2, texts::kDtuLowPort},
                          {-10, texts::kDtuNoDriver},
                          {-11, texts::kDtuNoRuntime},
                          {-20, texts::kDtuListenerFailed}};
    std::uint16_t port = 2000;
    for (const Case& c : cases) {
        answer(c.result);
        shown.clear();
        // The port rises each round, from 2001 to 2005, so no round repeats the unit before it; a
        // repeated unit need not be asked again. The temporary string lives until the whole
        // statement ends, so its pointer stays valid during the store.
        Store(NetworkChoice(0x0A000001, std::to_string(++port).c_str()));
        EXPECT_EQ(shown, std::vector<std::string>{c.text}) << c.result;
        EXPECT_EQ(settings.GetDtuPort(), port);
        EXPECT_EQ(settings.GetPort(kDtu), 255) << "no virtual port yet";
    }
}

TEST_F(DtuLinkTest, AMissingLibraryIsShownAndTheDialogStillStores)
{
    // Replaces the folder chosen in SetUp with one that holds no library. It works because nothing
    // in this test has made the module load yet.
    platform::SetProgramFolder(folder.Path() + "/");
    Store(NetworkChoice(0x0A000001, "9000"));
    ASSERT_EQ(shown.size(), 1u);
    // The text carries a number at %d that depends on the system, so just the part before it is
    // compared. Searching backwards from position 0 tests that the message starts with that part.
    const std::string prefix(texts::kDtuLoadFailed, std::string(texts::kDtuLoadFailed).find("%d"));
    EXPECT_EQ(shown.front().rfind(prefix, 0), 0u);
    EXPECT_EQ(settings.GetCommType(), kDtu);
    EXPECT_EQ(settings.GetDtuPort(), 9000);
}

} // namespace
} // namespace workbench

namespace workbench {
namespace {

// Two addresses are enough to show the layout: the first follows the heading on its line, the
// second starts a new line after 15 blanks. The expected text is cut from the format at %s, so
// rewording the heading does not break the test.
TEST(LocalHostInfoTest, EveryAddressAfterTheFirstIsIndentedUnderIt)
{
    const std::string text = LocalHostInfo::Format("plc-pc", {"192.168.1.5", "10.0.0.7"});
    EXPECT_EQ(text, std::string(texts::kHostName).substr(0, std::string(texts::kHostName).find("%s")) +
                        "plc-pc" + texts::kHostAddresses + "192.168.1.5\n" + std::string(15, ' ') +
                        "10.0.0.7");
    // The real lookup names this host either way.
    EXPECT_FALSE(LocalHostInfo::Describe().empty());
}

} // namespace
} // namespace workbench

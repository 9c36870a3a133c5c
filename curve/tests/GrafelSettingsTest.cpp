// What Grafel reads of "Ladix.INI" and how it writes its [CURVE] keys; the
// D base from the series' element types.

#include "curve/GrafelSettings.h"
#include "model/tests/TestInsSys.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace curve {
namespace {

using testsupport::TempFolder;

// Adds the slash that the tests close each root folder with; the settings and database functions
// are handed the folder in that form, as LADIX_PROGRAM_DIR + "/" is further down.
std::string Root(const TempFolder& dir)
{
    return dir.Path() + "/";
}

TEST(GrafelSettings, NoFileGivesTheDefaultsAndWritesNothing)
{
    TempFolder dir;
    GrafelSettings s;
    // Set off its default of 0 first, so the test sees Load put the default back and not merely
    // leave the field alone.
    s.seriesCode = 9;
    s.Load(Root(dir));
    EXPECT_EQ(s.seriesCode, 0);
    EXPECT_EQ(s.linkType, GrafelSettings::kLinkSerial);
    EXPECT_EQ(s.timeout, 10000u);
    EXPECT_EQ(s.port, 1);
    EXPECT_EQ(s.baudRate, 9600u);
    EXPECT_EQ(s.stopBits, 1);
    EXPECT_EQ(s.dataBits, 7);
    EXPECT_EQ(s.parity, 2);
    EXPECT_EQ(s.start, 1000);
    EXPECT_EQ(s.count, 6000);
    // Reading must not create the file: the folder is still empty after Load.
    EXPECT_TRUE(dir.Entries().empty());
}

// A file that exists but lacks a key is a different case from no file at all. The port is then 0
// and not 1, the data bits 0 and not 7, and the time-out is the lower limit and not 10000.
TEST(GrafelSettings, MissingKeysReadZero)
{
    TempFolder dir;
    dir.Write("Ladix.INI", "[COMM]\r\nTYPE=0\r\n");
    GrafelSettings s;
    s.Load(Root(dir));
    EXPECT_EQ(s.seriesCode, 0);
    EXPECT_EQ(s.timeout, 1000u); // missing gives 0, held at the lower limit
    EXPECT_EQ(s.port, 0);
    EXPECT_EQ(s.baudRate, 0u);
    EXPECT_EQ(s.stopBits, 0);
    EXPECT_EQ(s.dataBits, 0);
    EXPECT_EQ(s.parity, 0);
    EXPECT_EQ(s.start, 0);
    EXPECT_EQ(s.count, 0);
}

// One row of the key table: the text put after a fixed [UART] section, and the four fields Load
// must then give.
struct KeyCase {
    const char* name;
    const char* ini;
    std::uint32_t timeout;
    std::uint8_t linkType;
    std::uint8_t port;
    std::uint16_t start;
};

class GrafelSettingsKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(GrafelSettingsKeys, FollowTheRules)
{
    TempFolder dir;
    // Each case starts with PORT=3 under [UART], so an expected port of 3 also shows that the
    // serial link was taken; the network link gives 255 instead.
    dir.Write("Ladix.INI", std::string("[UART]\r\nPORT=3\r\n") + GetParam().ini);
    GrafelSettings s;
    s.Load(Root(dir));
    EXPECT_EQ(s.timeout, GetParam().timeout);
    EXPECT_EQ(s.linkType, GetParam().linkType);
    EXPECT_EQ(s.port, GetParam().port);
    EXPECT_EQ(s.start, GetParam().start);
}

// Where a row gives no time-out, 0 is read and held at 1000. PortCutToWidth adds a second, empty
// [UART] section, and the port still comes from the first. In AddressCutToWidth 65537 is 0x10001,
// of which 16 bits keep 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrafelSettingsKeys,
    ::testing::Values(KeyCase{"TimeoutBelowLimit", "[COMM]\r\nTIMEOUT=999\r\n", 1000, 0, 3, 0},
                      KeyCase{"TimeoutInRange", "[COMM]\r\nTIMEOUT=1000\r\n", 1000, 0, 3, 0},
                      KeyCase{"TimeoutAtUpperLimit", "[COMM]\r\nTIMEOUT=100000\r\n", 100000, 0, 3, 0},
                      KeyCase{"TimeoutAboveLimit", "[COMM]\r\nTIMEOUT=100001\r\n", 100000, 0, 3, 0},
                      // Cut to 32 bits unsigned, a negative time-out is above the limit.
                      KeyCase{"NegativeTimeout", "[COMM]\r\nTIMEOUT=-5\r\n", 100000, 0, 3, 0},
                      KeyCase{"LinkType2IsSerial", "[COMM]\r\nTYPE=2\r\nTIMEOUT=5000\r\n", 5000, 0, 3, 0},
                      // Cut to 8 bits, 257 is 1: the network link.
                      KeyCase{"LinkTypeCutToWidth", "[COMM]\r\nTYPE=257\r\n", 1000, 1, 255, 0},
                      KeyCase{"PortCutToWidth", "[COMM]\r\n[UART]\r\n", 1000, 0, 3, 0},
                      KeyCase{"AddressCutToWidth", "[CURVE]\r\nADDRESS=65537\r\n", 1000, 0, 3, 1},
                      KeyCase{"KeysIgnoreCase", "[curve]\r\naddress=77\r\n", 1000, 0, 3, 77}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(GrafelSettings, SerialAndNetworkLinksReadTheirOwnSections)
{
    TempFolder dir;
    // Both halves of the test use these same sections and differ in TYPE alone, so a difference in
    // the fields comes from the link type.
    const std::string sections =
        "[UART]\r\nPORT=4\r\nBAUDRATE=115200\r\nSTOPBIT=2\r\nDATABIT=8\r\nPARITYBIT=1\r\n"
        "[DTU]\r\nMODIP=3232235777\r\nMODPORT=10000\r\n[INSSYS]\r\nCODE=1\r\n";
    dir.Write("Ladix.INI", "[COMM]\r\nTYPE=0\r\n" + sections);
    GrafelSettings serial;
    serial.Load(Root(dir));
    EXPECT_EQ(serial.seriesCode, 1);
    EXPECT_EQ(serial.port, 4);
    EXPECT_EQ(serial.baudRate, 115200u);
    EXPECT_EQ(serial.stopBits, 2);
    EXPECT_EQ(serial.dataBits, 8);
    EXPECT_EQ(serial.parity, 1);
    // With the serial link the network fields stay 0 although [DTU] holds values for them.
    EXPECT_EQ(serial.netAddress, 0u);
    EXPECT_EQ(serial.netPort, 0);

    dir.Write("Ladix.INI", "[COMM]\r\nTYPE=1\r\n" + sections);
    GrafelSettings network;
    network.Load(Root(dir));
    EXPECT_EQ(network.linkType, GrafelSettings::kLinkDtu);
    EXPECT_EQ(network.port, 255);
    // The network link still takes the baud rate from [UART], but stop bits, data bits and parity
    // are 1, 7 and 2 whatever that section says (here 2, 8 and 1).
    EXPECT_EQ(network.baudRate, 115200u);
    EXPECT_EQ(network.stopBits, 1);
    EXPECT_EQ(network.dataBits, 7);
    EXPECT_EQ(network.parity, 2);
    EXPECT_EQ(network.netAddress, 3232235777u); // 192.168.1.1 as one number
    EXPECT_EQ(network.netPort, 10000);
}

TEST(GrafelSettings, CurveRangeWriteKeepsEveryOtherByte)
{
    TempFolder dir;
    // A whole settings file as the main program writes it, with a comment,
    // odd spacing, a GBK value and a last line without its end.
    const std::string head =
        "[INSSYS]\r\nCODE=1\r\nPLCTYPE=10\r\n[PLC]\r\nMEM=8000\r\n[SCALE]\r\nSEL=2\r\nUSER=100\r\n"
        "[CONSTANT]\r\nKHMODE=0\r\n[DOWNLOAD]\r\nVERIFY=1\r\n[COLOR]\r\nTEXTNORMAL=0\r\n"
        "[COMM]\r\nTYPE=0\r\nTIMEOUT=10000\r\n; serial\r\n[UART]\r\nPORT = "
        "1\r\nBAUDRATE=9600\r\nSTOPBIT=1\r\n"
        "DATABIT=7\r\nPARITYBIT=2\r\n[DTU]\r\nMODIP=0\r\nMODPORT=10000\r\n[COMMENT]\r\nRES="
        "\xd7\xa2\xca\xcd\r\n"
        "[CURVE]\r\nADDRESS=10\r\n";
    // The text is cut just before LENGTH so that the expected result can be put together from two
    // separate replacements.
    const std::string tail = "LENGTH=20\r\n[SIM]\r\nRUNHIDE=0\r\nSTOPSAVE=1\r\n[LOG]\r\nKEEP=30";
    dir.Write("Ladix.INI", head + tail);
    ASSERT_TRUE(GrafelSettings::WriteCurveRange(Root(dir), 7998, 2));
    // The address grows from two digits to four and the length shrinks from two to one, so the
    // bytes after each value must move both ways without loss. The 10 and 9 are the lengths of
    // "ADDRESS=10" and "LENGTH=20".
    EXPECT_EQ(dir.Read("Ladix.INI"), std::string(head).replace(head.find("ADDRESS=10"), 10, "ADDRESS=7998") +
                                         std::string(tail).replace(0, 9, "LENGTH=2"));

    // Without a file, only the two keys are written.
    TempFolder empty;
    ASSERT_TRUE(GrafelSettings::WriteCurveRange(Root(empty), 1000, 6000));
    EXPECT_EQ(empty.Read("Ladix.INI"), "[CURVE]\r\nADDRESS=1000\r\nLENGTH=6000\r\n");
}

// A one-series database with the given element types (no operand kinds or
// instructions).
std::vector<std::uint8_t> Database(std::uint16_t series, const std::vector<model::testdb::Elem>& elems)
{
    return model::testdb::BuildImage(series, elems, {}, {}, {{"T", 1, 0, {}}});
}

// The first two elements match, "d" included, so case does not count and the later base 0x3000
// wins over 0x2000. The third ends at 1999 instead of 7999, and "DX" is another name.
TEST(DBase, TheLastMatchingDElementGivesIt)
{
    std::uint16_t base = 0;
    const auto db = Database(3, {{"D", 20, 2, 2, 0x2000, 0, 7999},
                                 {"d", 21, 2, 2, 0x3000, 0, 7999},
                                 {"D", 22, 2, 2, 0x4000, 0, 1999},
                                 {"DX", 23, 2, 2, 0x5000, 0, 7999}});
    EXPECT_EQ(FindDBase(db, 3, base), DBaseResult::kOk);
    EXPECT_EQ(base, 0x3000);
}

// One element stops at 1999 and the other starts at 1, so neither covers 0 to 7999. The result is
// still kOk, with the default base.
TEST(DBase, NoMatchingDGives0x1000)
{
    std::uint16_t base = 0;
    const auto db = Database(1, {{"D", 20, 2, 2, 0x2000, 0, 1999}, {"D", 21, 2, 2, 0x2200, 1, 7999}});
    EXPECT_EQ(FindDBase(db, 1, base), DBaseResult::kOk);
    EXPECT_EQ(base, 0x1000);
}

TEST(DBase, RefusesWhatIsNoDatabaseOrLacksTheSeries)
{
    // A value no lookup here would give: it must still be 7 after three refusals.
    std::uint16_t base = 7;
    auto db = Database(1, {{"D", 20, 2, 2, 0x2000, 0, 7999}});
    // A sound database without the wanted series is told apart from data that is no database,
    // which the cut copy and the changed first byte below stand for.
    EXPECT_EQ(FindDBase(db, 2, base), DBaseResult::kNoSeries);
    std::vector<std::uint8_t> damaged(db.begin(), db.begin() + 40);
    EXPECT_EQ(FindDBase(damaged, 1, base), DBaseResult::kNoDatabase);
    db[0] = 'X';
    EXPECT_EQ(FindDBase(db, 1, base), DBaseResult::kNoDatabase);
    EXPECT_EQ(base, 7);
    TempFolder dir;
    EXPECT_EQ(LoadDBase(Root(dir), 1, base), DBaseResult::kNoDatabase);
}

TEST(DBase, ShippedDatabase)
{
    std::uint16_t base = 0;
    // Series 1 has D0..D7999 at 0x1000; series 0 only D0..D1999, so the
    // default holds.
    EXPECT_EQ(LoadDBase(std::string(LADIX_PROGRAM_DIR) + "/", 1, base), DBaseResult::kOk);
    EXPECT_EQ(base, 0x1000);
    // Cleared so that the second 0x1000 is the result of its own call and not left over from the
    // first.
    base = 0;
    EXPECT_EQ(LoadDBase(std::string(LADIX_PROGRAM_DIR) + "/", 0, base), DBaseResult::kOk);
    EXPECT_EQ(base, 0x1000);
    EXPECT_EQ(LoadDBase(std::string(LADIX_PROGRAM_DIR) + "/", 5, base), DBaseResult::kNoSeries);
}

} // namespace
} // namespace curve

/*
 * Checks how the workbench settings are read from and written to Ladix.INI. LoadIni takes a
 * folder, writes the file with all defaults when it is missing, and otherwise reads each key and
 * replaces values it does not accept. Setters change just the object; SaveIni then writes the keys
 * of one numbered group and leaves the rest of the file alone. Most tests work in their own
 * temporary folder and compare either the exact file text or a Snapshot of the getters, while a
 * few exercise the object without any file.
 */
#include "workbench/LadixSettings.h"

#include "platform/tests/NamedCase.h"
#include "testsupport/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

using testsupport::TempFolder;

namespace workbench {

namespace {

// The file written when it is missing: all 30 keys in their usual order.
const std::string kDefaultFile =
    "[INSSYS]\r\nCODE=0\r\nPLCTYPE=0\r\n"
    "[PLC]\r\nMEM=8000\r\n"
    "[SCALE]\r\nSEL=2\r\nUSER=100\r\n"
    "[CONSTANT]\r\nKHMODE=0\r\n"
    "[DOWNLOAD]\r\nVERIFY=1\r\n"
    "[COLOR]\r\nTEXTNORMAL=0\r\nTEXTWATCH=65280\r\nCURSORNORMAL=16711680\r\nBGNORMAL=16777215\r\n"
    "BGNOTRANS=12632256\r\nBGERR=65535\r\nREMARKNORMAL=255\r\n"
    "[COMM]\r\nTYPE=0\r\nTIMEOUT=10000\r\n"
    "[UART]\r\nPORT=1\r\nBAUDRATE=9600\r\nSTOPBIT=1\r\nDATABIT=7\r\nPARITYBIT=2\r\n"
    "[DTU]\r\nMODIP=0\r\nMODPORT=10000\r\n"
    "[COMMENT]\r\nRES=3\r\nOUTPUT=4\r\n"
    "[SIM]\r\nRUNHIDE=0\r\nSTOPSAVE=0\r\n"
    "[LOG]\r\nUPLOAD=1\r\nTYPE=7\r\nDAY=7\r\n";

// Replaces the first match in its own copy of the text. A missing match throws instead of
// returning the text unchanged, so a test cannot pass because its change was silently not applied.
// It also runs during static initialization, to build kLivedInFile from kDefaultFile, which must
// therefore be defined first.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto pos = text.find(from);
    if (pos == std::string::npos)
        throw std::invalid_argument("no " + from);
    text.replace(pos, from.size(), to);
    return text;
}

// Every value the settings hold, by name, so two sets compare readably.
std::map<std::string, long long> Snapshot(const LadixSettings& s)
{
    return {
        {"InsSysCode", s.GetInsSysCode()},
        {"PlcType", s.GetPlcType()},
        {"DefaultCapacity", s.GetDefaultCapacity()},
        {"ScaleSel", s.GetScaleSel()},
        {"ScaleUser", s.GetScaleUser()},
        {"ConstMode", s.GetConstMode()},
        {"DownloadVerify", s.GetDownloadVerify()},
        {"TextNormalColor", s.GetTextNormalColor()},
        {"TextWatchColor", s.GetTextWatchColor()},
        {"CursorNormalColor", s.GetCursorNormalColor()},
        {"BgNormalColor", s.GetBgNormalColor()},
        {"BgNoTransColor", s.GetBgNoTransColor()},
        {"BgErrColor", s.GetBgErrColor()},
        {"RemarkNormalColor", s.GetRemarkNormalColor()},
        {"CommType", s.GetCommType()},
        {"CommTimeout", s.GetCommTimeout()},
        {"Port", s.GetPort(0)},
        {"BaudRate", s.GetBaudRate(0)},
        {"StopBits", s.GetStopBits(0)},
        {"DataBits", s.GetDataBits(0)},
        {"Parity", s.GetParity(0)},
        {"DtuAddress", s.GetDtuAddress()},
        {"DtuPort", s.GetDtuPort()},
        {"DeviceCommentRows", s.GetDeviceCommentRows()},
        {"OutputCommentRows", s.GetOutputCommentRows()},
        {"SimRunHide", s.GetSimRunHide()},
        {"SimStopSave", s.GetSimStopSave()},
        {"LogUpload", s.GetLogUpload()},
        {"LogTypeMask", s.GetLogTypeMask()},
        {"LogKeepDays", s.GetLogKeepDays()},
    };
}

// Gives every setting that the program changes a value other than its default.
void ChangeEverything(LadixSettings& s)
{
    s.SetInsSysCode(1);
    s.SetPlcType(5);
    s.SetDefaultCapacity(16000);
    s.SetScaleSel(5);
    s.SetScaleUser(120);
    s.SetConstMode(1);
    s.SetDownloadVerify(0);
    // The colors get 16 to 22 in enum order, each a different number, so a color saved under
    // another color's key would be noticed.
    for (int i = 0; i < 7; ++i)
        s.SetColor(static_cast<LadixSettings::Color>(i), 0x10 + i);
    s.SetCommType(1);
    s.SetCommTimeout(20000);
    // The link type is passed explicitly, so these calls reach the serial parameters even though
    // the configured link was just switched to type 1.
    s.SetPort(0, 3);
    s.SetBaudRate(0, 19200);
    s.SetStopBits(0, 2);
    s.SetDataBits(0, 8);
    s.SetParity(0, 0);
    // The top bit is set, which makes the value negative when it is written as a signed number;
    // see the Dtu group case.
    s.SetDtuAddress(0xC0A80101); // 192.168.1.1
    s.SetDtuPort(502);
    s.SetDeviceCommentRows(1);
    s.SetOutputCommentRows(2);
    s.SetSimRunHide(1);
    s.SetSimStopSave(1);
}

// A file as it looks after other programs and users had it: Grafel's CURVE
// section and a comment line, neither of which Ladix knows.
const std::string kLivedInFile = Replaced(kDefaultFile, "[COMM]\r\n", "[COMM]\r\n; user note\r\n") +
                                 "[CURVE]\r\nADDRESS=1000\r\nLENGTH=6000\r\n";

} // namespace

TEST(LadixSettings, MissingFileIsWrittenWithEveryDefault)
{
    TempFolder dir;
    LadixSettings s;
    // The folder is passed with its trailing slash, as in the other LoadIni calls here.
    ASSERT_TRUE(s.LoadIni(dir.Path() + "/"));
    EXPECT_EQ(dir.Read("Ladix.INI"), kDefaultFile);
    // Writing the defaults must leave the object just as its constructor made it.
    EXPECT_EQ(Snapshot(s), Snapshot(LadixSettings()));
    EXPECT_EQ(s.GetIniPath(), dir.File("Ladix.INI"));
    EXPECT_EQ(s.GetLogPath(), dir.File("Ladix.LOG"));
}

TEST(LadixSettings, SecondStartReadsBackTheDefaults)
{
    TempFolder dir;
    LadixSettings first;
    ASSERT_TRUE(first.LoadIni(dir.Path() + "/"));
    // A fresh object stands for the next program start, so it shares nothing with the first one
    // but the file.
    LadixSettings second;
    ASSERT_TRUE(second.LoadIni(dir.Path() + "/"));
    EXPECT_EQ(Snapshot(second), Snapshot(first));
    EXPECT_EQ(dir.Read("Ladix.INI"), kDefaultFile); // reading writes nothing
}

TEST(LadixSettings, EverySavedGroupIsReadBackByTheNextStart)
{
    TempFolder dir;
    LadixSettings first;
    ASSERT_TRUE(first.LoadIni(dir.Path() + "/"));
    ChangeEverything(first);
    // Covers group 3 as well, which has no keys to write but must still report success.
    for (std::uint8_t group = 0; group <= 12; ++group)
        ASSERT_TRUE(first.SaveIni(group)) << int(group);

    LadixSettings second;
    ASSERT_TRUE(second.LoadIni(dir.Path() + "/"));
    EXPECT_EQ(Snapshot(second), Snapshot(first));
    // Saved as a negative number and read back as the same unsigned value.
    EXPECT_EQ(second.GetDtuAddress(), 0xC0A80101u);
}

// One SaveIni group and the lines it should change, each given as old and new text without line
// ends. An empty list means that the file must stay the same byte for byte.
struct GroupCase {
    const char* name;
    std::uint8_t group;
    std::vector<std::pair<std::string, std::string>> lineChanges;
};

class LadixSettingsGroupTest : public ::testing::TestWithParam<GroupCase> {};

// Changes every setting but saves one group, so a value leaking from another group would show up
// in the file. Starting from the lived-in file also proves that foreign sections and comment lines
// survive.
TEST_P(LadixSettingsGroupTest, SavingAGroupChangesOnlyItsLines)
{
    TempFolder dir;
    dir.Write("Ladix.INI", kLivedInFile);
    LadixSettings s;
    ASSERT_TRUE(s.LoadIni(dir.Path() + "/"));
    ChangeEverything(s);
    ASSERT_TRUE(s.SaveIni(GetParam().group));

    std::string expected = kLivedInFile;
    // The line ends on both sides make the match a whole line. Without them TYPE=0 would first be
    // found inside PLCTYPE=0, in another section.
    for (const auto& [from, to] : GetParam().lineChanges)
        expected = Replaced(expected, "\n" + from + "\r\n", "\n" + to + "\r\n");
    EXPECT_EQ(dir.Read("Ladix.INI"), expected);
    // Saving must leave no temporary file behind, and neither loading nor saving may create the
    // log file.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Ladix.INI"});
}

// Groups 3, 13 and 255 have no keys: saving them succeeds and changes nothing. In the Dtu case the
// address is written as a signed 32-bit number: 0xC0A80101 is 3232235777, and less 4294967296 that
// gives -1062731519.
INSTANTIATE_TEST_SUITE_P(
    Groups, LadixSettingsGroupTest,
    ::testing::Values(GroupCase{"InsSys", 0, {{"CODE=0", "CODE=1"}, {"PLCTYPE=0", "PLCTYPE=5"}}},
                      GroupCase{"Plc", 1, {{"MEM=8000", "MEM=16000"}}},
                      GroupCase{"Scale", 2, {{"SEL=2", "SEL=5"}, {"USER=100", "USER=120"}}},
                      GroupCase{"NothingForGroup3", 3, {}},
                      GroupCase{"Constant", 4, {{"KHMODE=0", "KHMODE=1"}}},
                      GroupCase{"Download", 5, {{"VERIFY=1", "VERIFY=0"}}},
                      GroupCase{"Color",
                                6,
                                {{"TEXTNORMAL=0", "TEXTNORMAL=16"},
                                 {"TEXTWATCH=65280", "TEXTWATCH=17"},
                                 {"CURSORNORMAL=16711680", "CURSORNORMAL=18"},
                                 {"BGNORMAL=16777215", "BGNORMAL=19"},
                                 {"BGNOTRANS=12632256", "BGNOTRANS=20"},
                                 {"BGERR=65535", "BGERR=21"},
                                 {"REMARKNORMAL=255", "REMARKNORMAL=22"}}},
                      GroupCase{"CommType", 7, {{"TYPE=0", "TYPE=1"}}},
                      GroupCase{"CommTimeout", 8, {{"TIMEOUT=10000", "TIMEOUT=20000"}}},
                      GroupCase{"Uart",
                                9,
                                {{"PORT=1", "PORT=3"},
                                 {"BAUDRATE=9600", "BAUDRATE=19200"},
                                 {"STOPBIT=1", "STOPBIT=2"},
                                 {"DATABIT=7", "DATABIT=8"},
                                 {"PARITYBIT=2", "PARITYBIT=0"}}},
                      GroupCase{
                          "Dtu", 10, {{"MODIP=0", "MODIP=-1062731519"}, {"MODPORT=10000", "MODPORT=502"}}},
                      GroupCase{"Comment", 11, {{"RES=3", "RES=1"}, {"OUTPUT=4", "OUTPUT=2"}}},
                      GroupCase{"Sim", 12, {{"RUNHIDE=0", "RUNHIDE=1"}, {"STOPSAVE=0", "STOPSAVE=1"}}},
                      GroupCase{"UnknownGroup", 13, {}}, GroupCase{"LastGroupNumber", 255, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LadixSettings, VerifyIsSavedAsOneOrZero)
{
    TempFolder dir;
    LadixSettings s;
    ASSERT_TRUE(s.LoadIni(dir.Path() + "/"));
    // Any nonzero value is written as 1. That is also the default, so the file must end up
    // identical to the default one.
    s.SetDownloadVerify(5);
    ASSERT_TRUE(s.SaveIni(LadixSettings::GroupDownload));
    EXPECT_EQ(dir.Read("Ladix.INI"), kDefaultFile);
}

TEST(LadixSettings, GroupThreeDoesNotEvenTouchAMissingFile)
{
    TempFolder dir;
    LadixSettings s;
    ASSERT_TRUE(s.LoadIni(dir.Path() + "/"));
    // LoadIni has just created the file, so it has to go before the test can tell whether a save
    // brings it back.
    std::filesystem::remove(dir.File("Ladix.INI"));
    EXPECT_TRUE(s.SaveIni(LadixSettings::GroupNone));
    EXPECT_TRUE(dir.Entries().empty());
    // A real group recreates the file with just its keys.
    ASSERT_TRUE(s.SaveIni(LadixSettings::GroupPlc));
    // The other groups are not filled in with defaults; just the saved section appears.
    EXPECT_EQ(dir.Read("Ladix.INI"), "[PLC]\r\nMEM=8000\r\n");
}

// One key of the default file with another value or none, and what the matching getter must return
// after loading.
struct ValueCase {
    const char* name;
    std::string line;        // the default file's line to change
    std::string replacement; // "" removes the line (a missing key)
    // The getters differ in return type and some take a link type, so small wrappers bring them to
    // this one signature.
    std::function<long long(const LadixSettings&)> get;
    long long expected;
};

class LadixSettingsValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(LadixSettingsValueTest, ReadsOrFallsBack)
{
    const ValueCase& c = GetParam();
    TempFolder dir;
    // The leading line break belongs to the line before, so removing a key puts that break back
    // and takes out just the key's own line.
    const std::string line = "\n" + c.line + "\r\n";
    dir.Write("Ladix.INI",
              Replaced(kDefaultFile, line, c.replacement.empty() ? "\n" : "\n" + c.replacement + "\r\n"));
    LadixSettings s;
    ASSERT_TRUE(s.LoadIni(dir.Path() + "/"));
    EXPECT_EQ(c.get(s), c.expected);
}

namespace {
// This and the following wrappers widen to long long, which holds signed and unsigned settings
// alike without changing their value.
long long Capacity(const LadixSettings& s)
{
    return s.GetDefaultCapacity();
}
long long Sel(const LadixSettings& s)
{
    return s.GetScaleSel();
}
long long User(const LadixSettings& s)
{
    return s.GetScaleUser();
}
long long Res(const LadixSettings& s)
{
    return s.GetDeviceCommentRows();
}
long long Output(const LadixSettings& s)
{
    return s.GetOutputCommentRows();
}
long long CommType(const LadixSettings& s)
{
    return s.GetCommType();
}
long long Days(const LadixSettings& s)
{
    return s.GetLogKeepDays();
}
// Asks for link type 0, as Baud and Port do, because the file's UART section belongs to the serial
// link.
long long Parity(const LadixSettings& s)
{
    return s.GetParity(0);
}
long long Baud(const LadixSettings& s)
{
    return s.GetBaudRate(0);
}
long long Port(const LadixSettings& s)
{
    return s.GetPort(0);
}
// The getter is unsigned, so widening gives 3232235777 whichever way the file spelled the number.
long long Address(const LadixSettings& s)
{
    return s.GetDtuAddress();
}
long long Timeout(const LadixSettings& s)
{
    return s.GetCommTimeout();
}
long long TypeMask(const LadixSettings& s)
{
    return s.GetLogTypeMask();
}
} // namespace

// A missing key acts like 0, and the range check comes afterwards: a missing USER becomes 100, but
// a missing SEL stays 0 because 0 is a valid choice. Out of range, SEL falls back to 2. Values are
// cut to the member's size first: MEM=67536 keeps 67536 - 65536 = 2000 and is accepted, and
// USER=376 keeps 376 - 256 = 120. USER=356 leaves 100, the same as the fallback. Baud rate,
// parity, timeout and log type have no fallback in these cases and keep what was read.
INSTANTIATE_TEST_SUITE_P(
    Keys, LadixSettingsValueTest,
    ::testing::Values(ValueCase{"CapacityZero", "MEM=8000", "MEM=0", Capacity, 8000},
                      ValueCase{"CapacityMissing", "MEM=8000", "", Capacity, 8000},
                      ValueCase{"CapacityNotAStepSize", "MEM=8000", "MEM=3000", Capacity, 8000},
                      ValueCase{"CapacityAbove16Bits", "MEM=8000", "MEM=73536", Capacity, 8000},
                      ValueCase{"Capacity2000", "MEM=8000", "MEM=2000", Capacity, 2000},
                      // The member keeps the low 16 bits; those are judged, not the text.
                      ValueCase{"CapacityLow16BitsAreAStepSize", "MEM=8000", "MEM=67536", Capacity, 2000},
                      ValueCase{"ZoomSelLow8BitsAreAChoice", "SEL=2", "SEL=256", Sel, 0},
                      ValueCase{"ZoomUserLow8BitsInRange", "USER=100", "USER=376", User, 120},
                      ValueCase{"DeviceRowsLow8BitsInRange", "RES=3", "RES=258", Res, 2},
                      ValueCase{"OutputRowsLow8BitsInRange", "OUTPUT=4", "OUTPUT=257", Output, 1},
                      ValueCase{"LinkTypeLow8BitsAreNetwork", "TYPE=0", "TYPE=257", CommType, 1},
                      ValueCase{"LinkTypeNegative", "TYPE=0", "TYPE=-1", CommType, 0},
                      ValueCase{"Capacity16000", "MEM=8000", "MEM=16000", Capacity, 16000},
                      ValueCase{"ZoomSelMissingIs150Percent", "SEL=2", "", Sel, 0},
                      ValueCase{"ZoomSelCustom", "SEL=2", "SEL=5", Sel, 5},
                      ValueCase{"ZoomSelSix", "SEL=2", "SEL=6", Sel, 2},
                      ValueCase{"ZoomSelNegative", "SEL=2", "SEL=-1", Sel, 2},
                      ValueCase{"ZoomUserZero", "USER=100", "USER=0", User, 100},
                      ValueCase{"ZoomUserMissing", "USER=100", "", User, 100},
                      ValueCase{"ZoomUserBelow50", "USER=100", "USER=49", User, 100},
                      ValueCase{"ZoomUser50", "USER=100", "USER=50", User, 50},
                      ValueCase{"ZoomUser150", "USER=100", "USER=150", User, 150},
                      ValueCase{"ZoomUserAbove150", "USER=100", "USER=151", User, 100},
                      ValueCase{"ZoomUserWouldWrapInto8Bits", "USER=100", "USER=356", User, 100},
                      ValueCase{"DeviceRowsZero", "RES=3", "RES=0", Res, 3},
                      ValueCase{"DeviceRowsMissing", "RES=3", "", Res, 3},
                      ValueCase{"DeviceRowsFour", "RES=3", "RES=4", Res, 3},
                      ValueCase{"DeviceRowsOne", "RES=3", "RES=1", Res, 1},
                      ValueCase{"OutputRowsZero", "OUTPUT=4", "OUTPUT=0", Output, 4},
                      ValueCase{"OutputRowsFive", "OUTPUT=4", "OUTPUT=5", Output, 4},
                      ValueCase{"OutputRowsOne", "OUTPUT=4", "OUTPUT=1", Output, 1},
                      ValueCase{"LinkTypeFive", "TYPE=0", "TYPE=5", CommType, 0},
                      ValueCase{"LinkTypeNetwork", "TYPE=0", "TYPE=1", CommType, 1},
                      ValueCase{"KeepDaysThirty", "DAY=7", "DAY=30", Days, 7},
                      ValueCase{"KeepDaysMissing", "DAY=7", "", Days, 7},
                      ValueCase{"ParityMissingIsNone", "PARITYBIT=2", "", Parity, 0},
                      ValueCase{"BaudMissingReadsZero", "BAUDRATE=9600", "", Baud, 0},
                      ValueCase{"TimeoutFromFileUnclamped", "TIMEOUT=10000", "TIMEOUT=10", Timeout, 10},
                      ValueCase{"LogTypeMissingLogsNothing", "TYPE=7", "", TypeMask, 0},
                      ValueCase{"PortKeepsLow8Bits", "PORT=1", "PORT=257", Port, 1},
                      ValueCase{"AddressAsSigned", "MODIP=0", "MODIP=-1062731519", Address, 0xC0A80101},
                      ValueCase{"AddressAsUnsigned", "MODIP=0", "MODIP=3232235777", Address, 0xC0A80101}),
    [](const auto& p) { return std::string(p.param.name); });

// The network link has fixed parameters and just its port can be set, while unknown link types
// read as port 255 and zeros. No file is loaded, so the untouched values are the constructor's
// defaults.
TEST(LadixSettings, SerialParametersFollowTheLinkType)
{
    LadixSettings s;
    s.SetPort(0, 4);
    s.SetBaudRate(0, 38400);
    s.SetPort(1, 12);       // the virtual port the network link returned
    s.SetBaudRate(7, 1200); // no such link type: ignored
    s.SetParity(7, 1);

    EXPECT_EQ(s.GetPort(0), 4);
    EXPECT_EQ(s.GetBaudRate(0), 38400);
    // Still the default, so the parity set for link type 7 did not land on the serial link.
    EXPECT_EQ(s.GetParity(0), 2);

    EXPECT_EQ(s.GetPort(1), 12);
    EXPECT_EQ(s.GetBaudRate(1), 115200);
    EXPECT_EQ(s.GetStopBits(1), 1);
    EXPECT_EQ(s.GetDataBits(1), 7);
    EXPECT_EQ(s.GetParity(1), 2);

    EXPECT_EQ(s.GetPort(2), 255);
    EXPECT_EQ(s.GetBaudRate(2), 0);
    EXPECT_EQ(s.GetStopBits(2), 0);
    EXPECT_EQ(s.GetDataBits(2), 0);
    EXPECT_EQ(s.GetParity(2), 0);
}

// What the link is opened with: the serial parameters of the configured link
// type, as one value.
TEST(LadixSettings, LinkPortSettingsAreThoseOfTheConfiguredLinkType)
{
    LadixSettings s; // defaults: serial port 1, 9600 baud, even parity, 7 data bits, 1 stop bit
    s.SetBaudRate(LadixSettings::kLinkSerial, 19200);
    platform::SerialPortSettings p = s.GetLinkPortSettings();
    EXPECT_EQ(p.port, 1);
    EXPECT_EQ(p.baudRate, 19200);
    EXPECT_EQ(p.parity, 2);
    EXPECT_EQ(p.dataBits, 7);
    EXPECT_EQ(p.stopBits, 1);
    s.SetCommType(LadixSettings::kLinkDtu);
    // The settings are returned as a value, so they have to be fetched again after the link type
    // changes; the earlier copy keeps the serial parameters.
    p = s.GetLinkPortSettings();
    EXPECT_EQ(p.port, 255) << "no virtual port until the network link gives one";
    EXPECT_EQ(p.baudRate, 115200);
    EXPECT_EQ(p.parity, 2);
    EXPECT_EQ(p.dataBits, 7);
    EXPECT_EQ(p.stopBits, 1);
}

TEST(LadixSettings, NetworkLinkPortIsNotASettingOfTheFile)
{
    TempFolder dir;
    LadixSettings s;
    s.SetPort(1, 12);
    // The port is set before loading, so the test shows both directions: the load does not reset
    // it, and the newly written file still has PORT=1 for the serial link, not 12.
    ASSERT_TRUE(s.LoadIni(dir.Path() + "/"));
    EXPECT_EQ(s.GetPort(1), 12);
    EXPECT_EQ(dir.Read("Ladix.INI"), kDefaultFile);
}

// The setter limits the timeout to 1000 through 100000. Loading does not go through these limits:
// a TIMEOUT of 10 in the file is kept as 10.
TEST(LadixSettings, TimeoutSetterClamps)
{
    LadixSettings s;
    s.SetCommTimeout(999);
    EXPECT_EQ(s.GetCommTimeout(), 1000);
    s.SetCommTimeout(100001);
    EXPECT_EQ(s.GetCommTimeout(), 100000);
    s.SetCommTimeout(2500);
    EXPECT_EQ(s.GetCommTimeout(), 2500);
}

TEST(LadixSettings, UnreadableFileIsReportedAndNeverOverwritten)
{
    TempFolder dir;
    // A folder with the file's name exists but can be neither read nor written as a file, so both
    // LoadIni and SaveIni have to fail.
    std::filesystem::create_directory(dir.File("Ladix.INI"));
    LadixSettings s;
    EXPECT_FALSE(s.LoadIni(dir.Path() + "/"));
    EXPECT_EQ(s.GetDefaultCapacity(), 8000); // every key reads as missing
    // The constructor's default is 2, so the 0 shows that the failed load did replace the values,
    // with those of missing keys.
    EXPECT_EQ(s.GetParity(0), 0);
    EXPECT_FALSE(s.SaveIni(LadixSettings::GroupUart));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("Ladix.INI")));
}

TEST(LadixSettings, DefaultsThatCannotBeWrittenAreReported)
{
    TempFolder dir;
    LadixSettings s;
    // The parent folder does not exist, so the defaults cannot be written. Unlike with an
    // unreadable file, the object keeps its constructor values, including parity 2, and can still
    // be used.
    EXPECT_FALSE(s.LoadIni(dir.File("missing") + "/"));
    EXPECT_EQ(Snapshot(s), Snapshot(LadixSettings()));
}

} // namespace workbench

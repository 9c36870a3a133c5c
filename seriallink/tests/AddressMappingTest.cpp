// The address-range file "InsSys<series>.tp" (reading, refusing damaged
// files) and the mapping of callers' addresses into controller addresses in
// Serlo11 and Serlo01, including the frames that carry the mapped address.

#include "seriallink/AddressRangeFile.h"
#include "seriallink/LinkConstants.h"
#include "seriallink/LinkDlg.h"
#include "seriallink/tests/FakeLink.h"
#include "seriallink/tests/TestFiles.h"

#include <gtest/gtest.h>

namespace seriallink {
namespace {

using testing::FakeChannel;
using testing::FakeClock;
using testing::SeriesFile;
using testing::TempFolder;

TEST(AddressRangeFileTest, ReadsAllThreeSections)
{
    AddressRangeFile tp;
    // Parse keeps area index 25 although neither library's table reaches it (20 and 16 entries):
    // areas are not filtered by index here, unlike the code pairs below.
    tp.areas = {{0, 0x00, 0x1F, 8}, {19, 0x9000, 0x9FFF, 2}, {25, 1, 2, 3}};
    // A pair holds the instruction's index, a PC code and its step length. Index 3 appears twice
    // because one instruction may have several codes; index 600 is past the instruction table, so
    // two of the three pairs remain.
    tp.codePairs = {{3, 0x0102, 1}, {3, 0x0103, 2}, {600, 7, 7}};
    tp.instructions = {{0x12345678, 4, 5, 2}};
    const auto file = AddressRangeFile::Parse(tp.Bytes());
    ASSERT_TRUE(file);
    ASSERT_EQ(file->areas.size(), 3u);
    EXPECT_EQ(file->areas[1].index, 19);
    EXPECT_EQ(file->areas[1].low, 0x9000);
    EXPECT_EQ(file->areas[1].high, 0x9FFF);
    EXPECT_EQ(file->areas[1].unit, 2);
    ASSERT_EQ(file->codePairs.size(), 2u) << "a pair for an instruction beyond the table is skipped";
    EXPECT_EQ(file->codePairs[1].pcCode, 0x0103);
    ASSERT_EQ(file->instructions.size(), 1u);
    EXPECT_EQ(file->instructions[0].word, 0x12345678u);
    EXPECT_EQ(file->instructions[0].operandForm, 5);
    EXPECT_EQ(file->instructions[0].operandCount, 2);
}

// Tries each prefix from the empty file to one byte short of the whole, so a cut that falls
// exactly between two records or sections must be refused as well.
TEST(AddressRangeFileTest, RefusesEveryShortenedFile)
{
    AddressRangeFile tp;
    tp.areas = {{0, 0, 0x1F, 8}, {9, 0x100, 0x2FF, 2}};
    tp.codePairs = {{1, 2, 3}};
    tp.instructions = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    const auto bytes = tp.Bytes();
    for (std::size_t len = 0; len < bytes.size(); ++len) {
        EXPECT_FALSE(AddressRangeFile::Parse(std::span(bytes).first(len))) << len;
    }
}

TEST(AddressRangeFileTest, RefusesDamagedFiles)
{
    AddressRangeFile base;
    base.areas = {{0, 0, 0x1F, 8}};
    auto withTrailing = base.Bytes();
    withTrailing.push_back(0);

    auto countTooLarge = base.Bytes();
    countTooLarge[0] = 0xFF; // 255 area records promised, one present

    AddressRangeFile sixPairs;
    for (unsigned i = 0; i < 6; ++i) {
        sixPairs.codePairs.push_back({7, static_cast<std::uint16_t>(i), 1});
    }
    AddressRangeFile tooManyInstructions;
    tooManyInstructions.instructions.resize(AddressRangeFile::kInstructionCount + 1);

    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"bytes behind the last section", withTrailing},
        {"count beyond the file", countTooLarge},
        {"six PC codes for one instruction", sixPairs.Bytes()},
        {"more instructions than the table", tooManyInstructions.Bytes()},
    };
    for (const auto& [what, bytes] : cases) {
        EXPECT_FALSE(AddressRangeFile::Parse(bytes)) << what;
    }

    // The counterparts at the limits: five pairs for one instruction and a full instruction table
    // must still load, which shows that the refusals above come from the one entry too many.
    AddressRangeFile fivePairs;
    fivePairs.codePairs.assign(sixPairs.codePairs.begin(), sixPairs.codePairs.begin() + 5);
    EXPECT_TRUE(AddressRangeFile::Parse(fivePairs.Bytes()));
    AddressRangeFile fullTable;
    fullTable.instructions.resize(AddressRangeFile::kInstructionCount);
    EXPECT_TRUE(AddressRangeFile::Parse(fullTable.Bytes()));
}

// Runs both libraries side by side on the same series data, each with its own channel and clock,
// so a difference between their results comes from the library and not from the file.
class GeneralLinkTest : public ::testing::Test {
protected:
    GeneralLinkTest()
        : serlo11(GeneralLink::Serlo11, channel11, clock11), serlo01(GeneralLink::Serlo01, channel01, clock01)
    {
        for (CLinkDlg* l : {&serlo11, &serlo01}) {
            // The string passed here lives only to the end of the statement, so the link cannot
            // hold on to the pointer until InsSysSelect opens a file.
            l->SetPath((folder.Path() + "/").c_str());
        }
        clock11.Attach(&serlo11);
        clock01.Attach(&serlo01);
        serlo11.OpenUartPort(1, 9600, 0, 8, 1);
        serlo01.OpenUartPort(1, 9600, 0, 8, 1);
        folder.Write("InsSys1.tp", SeriesFile().Bytes());
        folder.Write("InsSys0.tp", SeriesFile().Bytes());
    }

    // Sends one request and answers it, so the next can start.
    std::string Frame(CLinkDlg& link, FakeChannel& channel, int command, std::uint16_t address,
                      std::uint8_t length, const std::uint8_t* data = nullptr)
    {
        link.ComToPlc(command, address, length, data);
        std::string frame = channel.LastFrame();
        // Ends the request by setting the status by hand; no reply bytes are fed, so these tests
        // cover the sending side alone.
        link.SetCommStatus(0);
        return frame;
    }

    TempFolder folder;
    FakeChannel channel11, channel01;
    FakeClock clock11, clock01;
    CLinkDlg serlo11;
    CLinkDlg serlo01;
};

// Both refusals come after a good load, so an address that still maps proves the table intact:
// 0x1002 is offset 2 in area 9 and gives 0x4000 + 2 = 0x4002.
TEST_F(GeneralLinkTest, MissingOrDamagedFileLeavesTheTable)
{
    ASSERT_EQ(serlo11.InsSysSelect(1), 1);
    EXPECT_EQ(serlo11.InsSysSelect(7), 0) << "no such series file";
    auto damaged = SeriesFile().Bytes();
    damaged.pop_back();
    folder.Write("InsSys2.tp", damaged);
    EXPECT_EQ(serlo11.InsSysSelect(2), 0);
    EXPECT_EQ(serlo11.Area(19).low, 0x9000);
    EXPECT_EQ(serlo11.MapAddress(4, 0x1002), 0x4002);
}

TEST_F(GeneralLinkTest, SecondFileLeavesNothingOfTheFirst)
{
    ASSERT_EQ(serlo11.InsSysSelect(1), 1);
    const AddressRangeFile full = SeriesFile();
    AddressRangeFile bitsOnly;
    // Takes the first three area records alone. Loading must reset the entries the file does not
    // name: if the new areas were merely laid over the old ones, word address 0x1002 would still
    // map to 0x4002 from series 1.
    bitsOnly.areas.assign(full.areas.begin(), full.areas.begin() + 3);
    folder.Write("InsSys3.tp", bitsOnly.Bytes());
    ASSERT_EQ(serlo11.InsSysSelect(3), 1);
    for (unsigned i = 3; i < 20; ++i) {
        EXPECT_EQ(serlo11.Area(i).low, kUnusedArea) << i;
        EXPECT_EQ(serlo11.Area(i).high, kUnusedArea) << i;
    }
    EXPECT_EQ(serlo11.MapAddress(4, 0x1002), 0) << "word addresses now map to 0";
    EXPECT_EQ(serlo11.MapAddress(4, 0xFFFF), 0) << "unused entries match nothing";
}

TEST_F(GeneralLinkTest, TableSizesDifferBetweenTheLibraries)
{
    ASSERT_EQ(serlo11.InsSysSelect(1), 1);
    ASSERT_EQ(serlo01.InsSysSelect(0), 1);
    EXPECT_EQ(serlo11.AreaCount(), 20u);
    EXPECT_EQ(serlo01.AreaCount(), 16u);
    EXPECT_EQ(serlo11.Area(17).low, 0x0080) << "kept, though requests never use it";
    // Area 17 starts at 0x0080 and is loaded, yet the search for a request passes it over, so the
    // address counts as being in no area and gives 0.
    EXPECT_EQ(serlo11.MapAddress(4, 0x0080), 0);
}

struct MappingCase {
    int command;
    std::uint16_t address;
    std::uint16_t serlo11;
    bool extended;
    std::uint16_t serlo01;
};

// In the plain areas the result is base + (tested value - low bound). Bit 0x0107 tests as 0x20,
// the start of area 1: command 1 yields the byte address 0x0180, while 2 and 3 yield a bit
// address, 0x0180 * 8 + 7 = 0x0C07.
TEST_F(GeneralLinkTest, MapsAddressesThroughTheAreas)
{
    ASSERT_EQ(serlo11.InsSysSelect(1), 1);
    ASSERT_EQ(serlo01.InsSysSelect(0), 1);
    const MappingCase cases[] = {
        // Bit requests test address >> 3: bit 0x0107 lies in byte 0x20 of area 1 (base 0x0180).
        {1, 0x0107, 0x0180, false, 0x0180},
        {2, 0x0107, 0x0C07, false, 0x0C07},
        {3, 0x0107, 0x0C07, false, 0x0C07},
        {1, 0x00FF, 0x025F, false, 0x025F}, // area 0, base 0x0240, byte 0x1F
        {2, 0x0200, 0x0000, false, 0x0000}, // area 2, base 0
        {4, 0x0010, 0x0250, false, 0x0250}, // byte request in area 0
        {4, 0x1000, 0x4000, false, 0x4000}, // area 9
        {5, 0x1FFF, 0x4FFF, false, 0x4FFF},
        {4, 0x2003, 0x0E03, false, 0x0E03}, // area 10
        {4, 0x2401, 0x1001, false, 0x1001}, // area 13
        // Areas 14 and 15: plain in Serlo11, split registers in Serlo01.
        {4, 0x3000, 0x0ED8, false, 0x0E38},
        {4, 0x3001, 0x0ED9, false, 0x0F6A},
        {5, 0x3005, 0x0EDD, false, 0x0F72},
        {4, 0x3100, 0x0EC8, false, 0x0E3A},
        {4, 0x3102, 0x0ECA, false, 0x0F6E},
        // Area 19: Serlo11's extended range (base 0); Serlo01 has none.
        {4, 0x9010, 0x0010, true, 0x0000},
        {5, 0x9FFF, 0x0FFF, true, 0x0000},
        // In no area.
        {4, 0x8000, 0x0000, false, 0x0000},
    };
    for (const MappingCase& c : cases) {
        const auto cmd = static_cast<std::uint8_t>(c.command);
        EXPECT_EQ(serlo11.MapAddress(cmd, c.address), c.serlo11) << c.command << " " << std::hex << c.address;
        // ExtendedRange tells about the latest MapAddress, so it has to be asked before the next
        // mapping. The last case, in no area, follows two extended ones and must clear the flag.
        EXPECT_EQ(serlo11.ExtendedRange(), c.extended) << c.command << " " << std::hex << c.address;
        EXPECT_EQ(serlo01.MapAddress(cmd, c.address), c.serlo01) << c.command << " " << std::hex << c.address;
        EXPECT_FALSE(serlo01.ExtendedRange());
    }
}

TEST_F(GeneralLinkTest, FramesCarryTheMappedAddress)
{
    ASSERT_EQ(serlo11.InsSysSelect(1), 1);
    ASSERT_EQ(serlo01.InsSysSelect(0), 1);
    const std::uint8_t data[] = {0x34, 0x12};
    struct FrameCase {
        int command;
        std::uint16_t address;
        std::uint8_t length;
        const char* serlo11;
        const char* serlo01;
    };
    // After E, the read and write frames have two function digits, four address digits and two
    // length digits. A read is 00 and a write 10; in the extended range they are 20 and 30. The
    // two checksum digits are the low byte of the sum from E to ETX: the first read sums to 0x1CE,
    // hence CE.
    const FrameCase cases[] = {
        {0, 0, 0, "<05>", "<05>"},
        {4, 0x1000, 2, "<02>E00400002<03>CE", "<02>E00400002<03>CE"},
        {5, 0x1000, 2, "<02>E104000023412<03>99", "<02>E104000023412<03>99"},
        // Force frames carry the bit address low byte first: 0x0005 -> "0500".
        {2, 0x0205, 0, "<02>E70500<03>44", "<02>E70500<03>44"},
        // Bit 0x0107 -> controller bit 0x0C07 -> "070C".
        {3, 0x0107, 0, "<02>E8070C<03>", "<02>E8070C<03>"},
        {1, 0x0107, 4, "<02>E00018004<03>", "<02>E00018004<03>"},
        {4, 0x9010, 4, "<02>E20001004<03>", "<02>E00000004<03>"},
        {5, 0x9010, 2, "<02>E300010023412<03>", "<02>E100000023412<03>"},
    };
    for (const FrameCase& c : cases) {
        const std::string f11 = Frame(serlo11, channel11, c.command, c.address, c.length, data);
        const std::string f01 = Frame(serlo01, channel01, c.command, c.address, c.length, data);
        // Compare up to ETX where the case leaves out the checksum digits.
        EXPECT_EQ(f11.substr(0, std::string(c.serlo11).size()), c.serlo11)
            << c.command << " " << std::hex << c.address;
        EXPECT_EQ(f01.substr(0, std::string(c.serlo01).size()), c.serlo01)
            << c.command << " " << std::hex << c.address;
    }
}

TEST_F(GeneralLinkTest, ForceFrameCarriesTheBitAddressLowByteFirst)
{
    // Area 2 lies at controller address 0, so bit 0x1234 keeps its address.
    AddressRangeFile plain;
    // Bit 0x1234 tests as 0x0246, inside 0 to 0x03FF, and 0x0246 * 8 + 4 gives 0x1234 again.
    plain.areas = {{2, 0x0000, 0x03FF, 8}};
    folder.Write("InsSys5.tp", plain.Bytes());
    ASSERT_EQ(serlo11.InsSysSelect(5), 1);
    ASSERT_EQ(serlo01.InsSysSelect(5), 1);
    // 'E' '7' '3' '4' '1' '2' ETX sum to 0x149.
    EXPECT_EQ(Frame(serlo11, channel11, 2, 0x1234, 0), "<02>E73412<03>49");
    EXPECT_EQ(Frame(serlo01, channel01, 3, 0x1234, 0), "<02>E83412<03>4A");
}

TEST_F(GeneralLinkTest, BitReadNeverUsesTheExtendedCharacters)
{
    AddressRangeFile lowExtended;
    // Puts the extended area where a bit address can reach it: bit addresses are 16 bits wide, so
    // their byte is at most 0x1FFF, and area 19's usual range from 0x9000 is out of reach.
    lowExtended.areas = {{19, 0x0100, 0x01FF, 2}};
    folder.Write("InsSys4.tp", lowExtended.Bytes());
    ASSERT_EQ(serlo11.InsSysSelect(4), 1);
    // Bit 0x0808 lies in byte 0x0101 of the extended range.
    EXPECT_EQ(Frame(serlo11, channel11, 1, 0x0808, 1).substr(0, 17), "<02>E00000101<03>");
    // The same byte read with command 4 does get function digits 20; it is the command and not the
    // area that keeps the bit read at 00.
    EXPECT_EQ(Frame(serlo11, channel11, 4, 0x0101, 1).substr(0, 17), "<02>E20000101<03>");
}

} // namespace
} // namespace seriallink

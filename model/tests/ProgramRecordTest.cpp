// Program records and the project image: records worked out by hand, round
// trips of every instruction of the database, remap, constant notation,
// undecodable records and damaged images.

#include "model/InsSys.h"
#include "model/UserPro.h"
#include "model/tests/EveryInstruction.h"
#include "model/tests/ShippedInsSys.h"
#include "model/tests/TestInsSys.h"
#include "platform/ByteWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace model {

namespace {

using Bytes = std::vector<std::uint8_t>;

class ConstModeHost : public UserProHost {
public:
    explicit ConstModeHost(std::uint8_t mode) : mode_(mode) {}
    std::uint8_t GetConstMode() const override { return mode_; }

private:
    std::uint8_t mode_;
};

class ProgramRecordTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(testdb::Load(sys), inssys::LoadResult::kLoaded); }

    std::unique_ptr<InsLine> Line(const std::string& text)
    {
        auto line = std::make_unique<InsLine>();
        const std::uint8_t r = sys.ParseInsLine(text, *line, true);
        EXPECT_TRUE(r == 0 || r == 4) << text << " gave " << int(r);
        return line;
    }
    void Fill(CUserPro& program, const std::vector<std::string>& texts)
    {
        std::vector<std::unique_ptr<InsLine>> lines;
        for (const std::string& t : texts) {
            lines.push_back(Line(t));
        }
        ASSERT_TRUE(program.InsertLines(program.GetLineCount(), std::move(lines), false));
    }
    Bytes Record(const Bytes& image, std::size_t i) const
    {
        const auto at = image.begin() + static_cast<std::ptrdiff_t>(32 + 32 * i);
        return Bytes(at, at + 32);
    }
    // A record: code, then the given operand fields, 0xFF elsewhere.
    static Bytes Expected(std::uint16_t code, std::initializer_list<Bytes> fields)
    {
        Bytes r(32, 0xFF);
        image::WriteCode(r, code);
        std::size_t at = 2;
        for (const Bytes& f : fields) {
            std::copy(f.begin(), f.end(), r.begin() + static_cast<std::ptrdiff_t>(at));
            at += 6;
        }
        return r;
    }

    InsSys sys;
};

TEST_F(ProgramRecordTest, EndAloneEncodesEndAndNopsUpToTheCapacity)
{
    CUserPro pro(sys);
    ASSERT_TRUE(pro.SetCapacity(2000));
    Fill(pro, {"END"});
    Bytes image(CUserPro::kImageSize, 0x00);
    ASSERT_TRUE(pro.EncodeProgram(image));

    const Bytes head = {0x11, 0x22, 0x33, 0x44, 0x55, 0x00, 0x01, 0x00, 0x0A, 0x07, 0xD0};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), image.begin()));
    EXPECT_TRUE(
        std::all_of(image.begin() + 11, image.begin() + 32, [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(Record(image, 0), Expected(0x001D, {}));
    for (std::size_t i = 1; i < 2000; ++i) {
        ASSERT_EQ(Record(image, i), Expected(0x001C, {})) << i;
    }
    // Nothing is written past the capacity.
    EXPECT_EQ(image[32 + 32 * 2000], 0x00);
}

TEST_F(ProgramRecordTest, RecordsWorkedOutByHand)
{
    CUserPro pro(sys);
    ASSERT_TRUE(pro.SetCapacity(2000));
    Fill(pro, {
                  "LD X17",             // bit address 8 x 0 + 15
                  "OUT Y0",             // 8 x 0x20
                  "MOV K-1 D100",       // 16-bit constant; word register at 0x1000 + 2 x 100
                  "DMOV K100000 HC201", // 32-bit constant; double word from number 200
                  "MOV K4Y10 D0Z1",     // bit group with digit count; register with low index
                  "MOV K2Y0V3 R1F",     // bit group with high index; byte element
                  "OUT T5 K100",        // timer coil and set value
                  "MOV T3 C4",          // timer and counter values: word elements named like the bits
                  "MC N0 M5",           // nesting level: a non-device operand
                  "P5",                 // pointer label
                  "ZRST WFF B1111",     // hexadecimal and binary numbered bits
                  "END",
              });
    Bytes image(CUserPro::kImageSize, 0x00);
    ASSERT_TRUE(pro.EncodeProgram(image));

    const Bytes expected[] = {
        Expected(0x0001, {{0x00, 0x00, 0x00, 0x0F, 0xFF, 0xFF}}),
        Expected(0x0010, {{0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF}}),
        Expected(0x0031, {{0xD0, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, {0x50, 0x00, 0x10, 0xC8, 0xFF, 0xFF}}),
        Expected(0x0032, {{0xF0, 0x00, 0x86, 0xA0, 0x00, 0x01}, {0x70, 0x00, 0x56, 0x04, 0xFF, 0xFF}}),
        Expected(0x0031, {{0x42, 0x04, 0x01, 0x08, 0xFF, 0xFF}, {0x51, 0x10, 0x10, 0x00, 0xFF, 0xFF}}),
        Expected(0x0031, {{0x43, 0xB2, 0x01, 0x00, 0xFF, 0xFF}, {0x30, 0x00, 0x54, 0x3F, 0xFF, 0xFF}}),
        Expected(0x0011, {{0x00, 0x00, 0x07, 0x05, 0xFF, 0xFF}, {0xD0, 0x00, 0x00, 0x64, 0xFF, 0xFF}}),
        Expected(0x0031, {{0x50, 0x00, 0x50, 0x06, 0xFF, 0xFF}, {0x50, 0x00, 0x51, 0x08, 0xFF, 0xFF}}),
        Expected(0x0016, {{0x10, 0x00, 0x0B, 0x10, 0xFF, 0xFF}, {0x00, 0x00, 0x02, 0x05, 0xFF, 0xFF}}),
        Expected(0x0021, {{0x10, 0x00, 0x0A, 0x85, 0xFF, 0xFF}}),
        Expected(0x0035, {{0x00, 0x00, 0x0A, 0x7F, 0xFF, 0xFF}, {0x10, 0x00, 0x09, 0x0F, 0xFF, 0xFF}}),
        Expected(0x001D, {}),
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(Record(image, i), expected[i])
            << pro.Sys().BuildLineText(*pro.GetLine(static_cast<std::uint16_t>(i)));
    }
    // Used steps 1+1+5+7+5+5+3+5+3+1+5+1 = 42: 1958 NOPs follow.
    ASSERT_EQ(pro.GetUsedSteps(), 42);
    EXPECT_EQ(Record(image, 12 + 1957), Expected(0x001C, {}));
    EXPECT_EQ(image[32 + 32 * (12 + 1958)], 0x00);

    // Decoding gives the same lines back.
    CUserPro back(sys);
    ASSERT_EQ(back.DecodeProgram(image), DecodeResult::kDecoded);
    ASSERT_EQ(back.GetLineCount(), 12);
    for (std::uint16_t i = 0; i < 12; ++i) {
        EXPECT_EQ(*back.GetLine(i), *pro.GetLine(i)) << pro.Sys().BuildLineText(*pro.GetLine(i));
        EXPECT_EQ(back.GetLineStep(i), pro.GetLineStep(i));
    }
    EXPECT_EQ(back.GetUsedSteps(), 42);
    EXPECT_EQ(back.GetCapacity(), 2000);
}

TEST_F(ProgramRecordTest, OperandNumbersOutsideTheirRangeKeepTheirLowBits)
{
    // A line made by hand rather than parsed: the nibbles take the low four
    // bits of whatever number they are given.
    CUserPro pro(sys);
    auto line = Line("MOV K2Y0V3 R1F");
    InsOperand operand = line->operands[0];
    operand.numbers[0] = INT32_MAX; // digit count
    operand.numbers[2] = INT32_MAX; // high index register
    std::array<std::uint8_t, 6> field{};
    field.fill(0xFF);
    pro.EncodeOperand(field, line->opKinds[0], operand);
    EXPECT_EQ(field, (std::array<std::uint8_t, 6>{0x43, 0x7F, 0x01, 0x00, 0xFF, 0xFF}));
}

TEST_F(ProgramRecordTest, OctalNumbersDecodeWithThreeDigits)
{
    struct Case {
        std::uint16_t address;
        const char* text;
    };
    const Case cases[] = {{0x0000, "X000"}, {0x000F, "X017"}, {0x0040, "X100"}, {0x0100, "Y000"},
                          {0x0205, "M5"},   {0x0A7F, "WFF"},  {0x090F, "B1111"}};
    CUserPro pro(sys);
    for (const Case& c : cases) {
        std::int32_t number = -1;
        std::string name;
        std::string text;
        ASSERT_TRUE(pro.DecodeBitDevice(c.address, number, name, text)) << c.text;
        EXPECT_EQ(text, c.text);
    }
    std::int32_t number = 0;
    std::string name;
    std::string text;
    EXPECT_FALSE(pro.DecodeBitDevice(0x0C00, number, name, text)); // no bit element there
    EXPECT_FALSE(pro.DecodeWordDevice(0x0FFF, number, name, text));
    ASSERT_TRUE(pro.DecodeWordDevice(0x10C9, number, name, text)); // second byte of D100
    EXPECT_EQ(text, "D100");
    ASSERT_TRUE(pro.DecodeWordDevice(0x5607, number, name, text)); // last byte of HC201
    EXPECT_EQ(number, 201);
}

// The line as the decoder gives it back under a constant display setting:
// constants in that notation wherever the instruction takes it.
InsLine InNotation(const InsSys& sys, const InsLine& line, std::uint8_t mode)
{
    InsLine switched = line;
    sys.ApplyConstMode(switched, mode);
    for (std::uint8_t p = 0; p < sys.GetInsOperandCount(line.insIndex); ++p) {
        bool allowed = false;
        for (std::uint8_t a = 0; a < sys.GetInsOpKindCount(line.insIndex, p); ++a) {
            allowed = allowed || sys.GetInsOpKind(line.insIndex, p, a) == switched.opKinds[p];
        }
        if (!allowed) {
            switched.opKinds[p] = line.opKinds[p];
            switched.operands[p] = line.operands[p];
        }
    }
    sys.BuildLineText(switched);
    return switched;
}

// Every instruction of the database, encoded, decoded under both constant
// display settings and encoded again.
void RoundTripEveryInstruction(const InsSys& sys)
{
    for (std::uint8_t mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "decimal constants" : "hexadecimal constants");
        ConstModeHost host(mode);
        CUserPro pro(sys);
        ASSERT_TRUE(pro.SetCapacity(16000));
        std::vector<std::unique_ptr<InsLine>> lines;
        for (const std::string& text : EveryInstruction(sys)) {
            auto line = std::make_unique<InsLine>();
            const std::uint8_t r = sys.ParseInsLine(text, *line, true);
            ASSERT_TRUE(r == 0 || r == 4) << text << " gave " << int(r);
            lines.push_back(std::move(line));
        }
        ASSERT_TRUE(pro.InsertLines(0, std::move(lines), false));
        Bytes image(CUserPro::kImageSize, 0x00);
        ASSERT_TRUE(pro.EncodeProgram(image));
        const Bytes encoded = image;

        CUserPro back(sys);
        back.Reset(&host);
        ASSERT_EQ(back.DecodeProgram(image), DecodeResult::kDecoded);
        ASSERT_EQ(back.GetLineCount(), pro.GetLineCount());
        EXPECT_EQ(back.GetUsedSteps(), pro.GetUsedSteps());
        for (std::uint16_t i = 0; i < pro.GetLineCount(); ++i) {
            // Constants come back in the display setting's notation.
            const InsLine expected = InNotation(sys, *pro.GetLine(i), mode);
            ASSERT_EQ(*back.GetLine(i), expected)
                << "line " << i << ": " << pro.Sys().BuildLineText(*pro.GetLine(i));
            ASSERT_EQ(back.GetLineStep(i), pro.GetLineStep(i));
        }
        // Encoding the decoded program gives the same image byte for byte.
        Bytes again(CUserPro::kImageSize, 0x00);
        ASSERT_TRUE(back.EncodeProgram(again));
        EXPECT_EQ(again, encoded);
    }
}

TEST_F(ProgramRecordTest, EveryInstructionRoundTrips)
{
    RoundTripEveryInstruction(sys);
}

TEST(GeneratedDatabaseRecordTest, EveryInstructionOfEveryControllerTypeRoundTrips)
{
    for (const shipped::ControllerType t : shipped::kControllerTypes) {
        SCOPED_TRACE(t.Name());
        InsSys sys;
        ASSERT_EQ(shipped::Load(sys, t), inssys::LoadResult::kLoaded);
        ASSERT_GT(sys.GetInsCount(), 0);
        RoundTripEveryInstruction(sys);
    }
}

TEST(GeneratedDatabaseRecordTest, RecordsWorkedOutByHand)
{
    InsSys sys;
    sys.SetProgramDir(LADIX_PROGRAM_DIR);
    ASSERT_EQ(sys.Load(1, 10), inssys::LoadResult::kLoaded);
    CUserPro pro(sys);
    ASSERT_TRUE(pro.SetCapacity(4000));
    std::vector<std::unique_ptr<InsLine>> lines;
    for (const char* text : {"LD X17", "MOV K4M10Z1 D100", "END"}) {
        lines.push_back(std::make_unique<InsLine>());
        const std::uint8_t r = sys.ParseInsLine(text, *lines.back(), true);
        ASSERT_TRUE(r == 0 || r == 4) << text; // 4: END
    }
    ASSERT_TRUE(pro.InsertLines(0, std::move(lines), false));
    Bytes image(CUserPro::kImageSize, 0x00);
    ASSERT_TRUE(pro.EncodeProgram(image));
    const Bytes head = {0x11, 0x22, 0x33, 0x44, 0x55, 0x00, 0x01, 0x00, 0x0A, 0x0F, 0xA0, 0xFF};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), image.begin()));
    const Bytes ld = {0x00, 0x01, 0x00, 0x00, 0x00, 0x0F, 0xFF, 0xFF};
    EXPECT_TRUE(std::equal(ld.begin(), ld.end(), image.begin() + 32));
    // A bit group of M with digit count 4 and register 1 of the low index
    // kind: flags 0x43, nibbles 0x14, the bit address of M10.
    const Bytes mov = {0x00, 0x80, 0x43, 0x14, 0x04, 0x0A, 0xFF, 0xFF, 0x50, 0x00, 0x10, 0xC8, 0xFF, 0xFF};
    EXPECT_TRUE(std::equal(mov.begin(), mov.end(), image.begin() + 64));
    EXPECT_TRUE(
        std::all_of(image.begin() + 64 + 14, image.begin() + 96, [](std::uint8_t b) { return b == 0xFF; }));

    // The controller type with a remap reads the older code of MOV.
    InsSys older;
    older.SetProgramDir(LADIX_PROGRAM_DIR);
    ASSERT_EQ(older.Load(1, 11), inssys::LoadResult::kLoaded);
    image[64] = 0x0F;
    CUserPro back(older);
    ASSERT_EQ(back.DecodeProgram(image), DecodeResult::kDecoded);
    EXPECT_EQ(back.Sys().BuildLineText(*back.GetLine(1)), "MOV K4M10Z1 D100 ");
}

// Every kind of operand field of the shipped database (series 1, controller
// type 10), worked out by hand from its element bases:
//   X 0x0000 octal, Y 0x0040 octal, M 0x0080, B 0x01F7 binary, S 0x0200,
//   SM 0x0280, T contacts 0x02A0, C contacts 0x02E0 (bit elements: bit
//   address 8 x base + number); D 0x1000, SD 0x5000, T values 0x5200,
//   C values 0x5400, V 0x5700, Z 0x5710, R 0x6000, N 0x80C0 (words: base +
//   2 x number); 32-bit C values 0x5600 from number 200 (base + 4 x (n - 200));
//   P 0x8000, I 0x8080 (bytes: base + number).
// Each row: the typed line, its record (0xFF after the bytes given) and the
// text the decoder gives back with decimal constants.
TEST(GeneratedDatabaseRecordTest, EveryOperandFieldKindWorkedOutByHand)
{
    struct Row {
        const char* typed;
        Bytes record;
        const char* decoded;
    };
    const Row rows[] = {
        // Bit devices: flags 0, no nibbles, the bit address.
        {"LD X17", {0x00, 0x01, 0x00, 0x00, 0x00, 0x0F, 0xFF, 0xFF}, "LD X017 "},
        {"LDI Y777", {0x00, 0x02, 0x00, 0x00, 0x03, 0xFF, 0xFF, 0xFF}, "LDI Y777 "},
        {"LD B11", {0x00, 0x01, 0x00, 0x00, 0x0F, 0xBB, 0xFF, 0xFF}, "LD B11 "},
        {"LD SM0", {0x00, 0x01, 0x00, 0x00, 0x14, 0x00, 0xFF, 0xFF}, "LD SM0 "},
        {"AND T199", {0x00, 0x05, 0x00, 0x00, 0x15, 0xC7, 0xFF, 0xFF}, "AND T199 "},
        {"OR C255", {0x00, 0x09, 0x00, 0x00, 0x17, 0xFF, 0xFF, 0xFF}, "OR C255 "},
        {"OUT S1023", {0x00, 0x0F, 0x00, 0x00, 0x13, 0xFF, 0xFF, 0xFF}, "OUT S1023 "},
        {"STL S0", {0x00, 0x21, 0x00, 0x00, 0x10, 0x00, 0xFF, 0xFF}, "STL S0 "},
        // Word devices of the byte-address device types: 0x50.
        {"OUT T5 K100",
         {0x00, 0x11, 0x50, 0x00, 0x52, 0x0A, 0xFF, 0xFF, 0xD0, 0x00, 0x00, 0x64, 0xFF, 0xFF},
         "OUT T5 K100 "},
        {"OUT C5 D10",
         {0x00, 0x10, 0x50, 0x00, 0x54, 0x0A, 0xFF, 0xFF, 0x50, 0x00, 0x10, 0x14, 0xFF, 0xFF},
         "OUT C5 D10 "},
        {"MOV SD10 V3",
         {0x00, 0x80, 0x50, 0x00, 0x50, 0x14, 0xFF, 0xFF, 0x50, 0x00, 0x57, 0x06, 0xFF, 0xFF},
         "MOV SD10 V3 "},
        {"MOV Z7 R3999",
         {0x00, 0x80, 0x50, 0x00, 0x57, 0x1E, 0xFF, 0xFF, 0x50, 0x00, 0x7F, 0x3E, 0xFF, 0xFF},
         "MOV Z7 R3999 "},
        {"MOV T3 C4",
         {0x00, 0x80, 0x50, 0x00, 0x52, 0x06, 0xFF, 0xFF, 0x50, 0x00, 0x54, 0x08, 0xFF, 0xFF},
         "MOV T3 C4 "},
        {"ZRST T0 T199",
         {0x00, 0x18, 0x50, 0x00, 0x52, 0x00, 0xFF, 0xFF, 0x50, 0x00, 0x53, 0x8E, 0xFF, 0xFF},
         "ZRST T0 T199 "},
        // 32-bit devices: 0x70; a 32-bit counter value counts 4 bytes per
        // number, a 32-bit data register the 2 of its word element.
        {"RST C200", {0x00, 0x17, 0x50, 0x00, 0x56, 0x00, 0xFF, 0xFF}, "RST C200 "},
        {"OUT C201 K100000",
         {0x00, 0x12, 0x70, 0x00, 0x56, 0x04, 0xFF, 0xFF, 0xF0, 0x00, 0x86, 0xA0, 0x00, 0x01},
         "OUT C201 K100000 "},
        {"DMOV K-100000 D200",
         {0x00, 0x81, 0xF0, 0x00, 0x79, 0x60, 0xFF, 0xFE, 0x70, 0x00, 0x11, 0x90, 0xFF, 0xFF},
         "DMOV K-100000 D200 "},
        // 16-bit constants: 0xD0, the value's low 16 bits.
        {"MOV H7FFF D7999",
         {0x00, 0x80, 0xD0, 0x00, 0x7F, 0xFF, 0xFF, 0xFF, 0x50, 0x00, 0x4E, 0x7E, 0xFF, 0xFF},
         "MOV K32767 D7999 "},
        {"MOV K-1 D100",
         {0x00, 0x80, 0xD0, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x50, 0x00, 0x10, 0xC8, 0xFF, 0xFF},
         "MOV K-1 D100 "},
        // Bit groups: width, digit-count flag, the count in the low nibble,
        // the bit address of the first device.
        {"MOV K2X20 K1Y7",
         {0x00, 0x80, 0x42, 0x02, 0x00, 0x10, 0xFF, 0xFF, 0x42, 0x01, 0x02, 0x07, 0xFF, 0xFF},
         "MOV K2X020 K1Y007 "},
        {"DMOV K8M0 R3998",
         {0x00, 0x81, 0x62, 0x08, 0x04, 0x00, 0xFF, 0xFF, 0x70, 0x00, 0x7F, 0x3C, 0xFF, 0xFF},
         "DMOV K8M0 R3998 "},
        {"LD= H10 K2M0",
         {0x00, 0x40, 0xD0, 0x00, 0x00, 0x10, 0xFF, 0xFF, 0x42, 0x02, 0x04, 0x00, 0xFF, 0xFF},
         "LD= K16 K2M0 "},
        // Trailing index registers: Z n in the high nibble, V n as n + 8.
        {"MOV K4M10Z1 D100Z3",
         {0x00, 0x80, 0x43, 0x14, 0x04, 0x0A, 0xFF, 0xFF, 0x51, 0x30, 0x10, 0xC8, 0xFF, 0xFF},
         "MOV K4M10Z1 D100Z3 "},
        {"MOV D0V2 D1V7",
         {0x00, 0x80, 0x51, 0xA0, 0x10, 0x00, 0xFF, 0xFF, 0x51, 0xF0, 0x10, 0x02, 0xFF, 0xFF},
         "MOV D0V2 D1V7 "},
        // Nesting levels (word, non-device) and labels (byte addresses).
        {"MC N0 M5",
         {0x00, 0x1C, 0x50, 0x00, 0x80, 0xC0, 0xFF, 0xFF, 0x00, 0x00, 0x04, 0x05, 0xFF, 0xFF},
         "MC N0 M5 "},
        {"MCR N7", {0x00, 0x1D, 0x50, 0x00, 0x80, 0xCE, 0xFF, 0xFF}, "MCR N7 "},
        {"P5", {0x00, 0x27, 0x30, 0x00, 0x80, 0x05, 0xFF, 0xFF}, nullptr},
        {"CALL P127", {0x00, 0x28, 0x30, 0x00, 0x80, 0x7F, 0xFF, 0xFF}, "CALL P127 "},
        {"I10", {0x00, 0x2D, 0x30, 0x00, 0x80, 0x8A, 0xFF, 0xFF}, nullptr},
        // Five operands fill the record; no operand leaves it 0xFF.
        {"PIDC D0 D1 K5 D3 D4",
         {0x00, 0x8D, 0x50, 0x00, 0x10, 0x00, 0xFF, 0xFF, 0x50, 0x00, 0x10, 0x02, 0xFF, 0xFF, 0xD0, 0x00,
          0x00, 0x05, 0xFF, 0xFF, 0x50, 0x00, 0x10, 0x06, 0xFF, 0xFF, 0x50, 0x00, 0x10, 0x08, 0xFF, 0xFF},
         "PIDC D0 D1 K5 D3 D4 "},
        {"ANB", {0x00, 0x0D}, "ANB "},
        {"NOP", {0x00, 0x1F}, "NOP "},
        {"END", {0x00, 0x20}, "END "},
    };

    InsSys sys;
    sys.SetProgramDir(LADIX_PROGRAM_DIR);
    ASSERT_EQ(sys.Load(1, 10), inssys::LoadResult::kLoaded);
    CUserPro pro(sys);
    ASSERT_TRUE(pro.SetCapacity(2000));
    std::vector<std::unique_ptr<InsLine>> lines;
    for (const Row& row : rows) {
        lines.push_back(std::make_unique<InsLine>());
        const std::uint8_t r = sys.ParseInsLine(row.typed, *lines.back(), true);
        ASSERT_TRUE(r == 0 || r == 4) << row.typed << " gave " << int(r); // 4: END
    }
    ASSERT_TRUE(pro.InsertLines(0, std::move(lines), false));
    Bytes image(CUserPro::kImageSize, 0x00);
    ASSERT_TRUE(pro.EncodeProgram(image));

    for (std::size_t i = 0; i < std::size(rows); ++i) {
        Bytes expected(32, 0xFF);
        std::copy(rows[i].record.begin(), rows[i].record.end(), expected.begin());
        const auto at = image.begin() + static_cast<std::ptrdiff_t>(32 + 32 * i);
        EXPECT_EQ(Bytes(at, at + 32), expected) << rows[i].typed;
    }
    // NOP records fill the rest of the capacity, one step each.
    const std::size_t used = pro.GetUsedSteps();
    const std::size_t last = std::size(rows) + (2000 - used) - 1;
    EXPECT_EQ(image[32 + 32 * last + 1], 0x1F);
    EXPECT_EQ(image[32 + 32 * (last + 1)], 0x00);

    CUserPro back(sys);
    ASSERT_EQ(back.DecodeProgram(image), DecodeResult::kDecoded);
    ASSERT_EQ(back.GetLineCount(), std::size(rows));
    EXPECT_EQ(back.GetUsedSteps(), used);
    for (std::uint16_t i = 0; i < back.GetLineCount(); ++i) {
        EXPECT_EQ(back.GetLineStep(i), pro.GetLineStep(i)) << rows[i].typed;
        if (rows[i].decoded != nullptr) {
            EXPECT_EQ(back.Sys().BuildLineText(*back.GetLine(i)), rows[i].decoded) << rows[i].typed;
        } else {
            EXPECT_EQ(back.Sys().BuildLineText(*back.GetLine(i)), pro.Sys().BuildLineText(*pro.GetLine(i)))
                << rows[i].typed;
        }
    }
}

// A constant field whose width is not that of the operand kind taking it
// (written by another tool or read from a controller): the text shows the
// value the line holds, so encoding and decoding again keep the line.
TEST(GeneratedDatabaseRecordTest, ConstantOfTheOtherWidthShowsTheValueItHolds)
{
    InsSys sys;
    sys.SetProgramDir(LADIX_PROGRAM_DIR);
    ASSERT_EQ(sys.Load(1, 10), inssys::LoadResult::kLoaded);
    Bytes image(CUserPro::kImageSize, 0xFF);
    const Bytes head = {0x11, 0x22, 0x33, 0x44, 0x55, 0x00, 0x01, 0x00, 0x0A, 0x07, 0xD0};
    std::copy(head.begin(), head.end(), image.begin());
    const Bytes records[] = {
        // DMOV: a 16-bit field 0x823F (-32193) where a 32-bit constant stands.
        {0x00, 0x81, 0xD0, 0x00, 0x82, 0x3F, 0xFF, 0xFF, 0x70, 0x00, 0x11, 0x90, 0xFF, 0xFF},
        // MOV: a 32-bit field 0xFFFFFED1 (-303) where a 16-bit constant stands.
        {0x00, 0x80, 0xF0, 0x00, 0xFE, 0xD1, 0xFF, 0xFF, 0x50, 0x00, 0x10, 0xC8, 0xFF, 0xFF},
        {0x00, 0x20},
    };
    for (std::size_t i = 0; i < std::size(records); ++i) {
        std::copy(records[i].begin(), records[i].end(),
                  image.begin() + static_cast<std::ptrdiff_t>(32 + 32 * i));
    }
    struct Case {
        std::uint8_t mode;
        const char* dmov;
        const char* mov;
    };
    for (const Case c : {Case{0, "DMOV K-32193 D200 ", "MOV K-303 D100 "},
                         Case{1, "DMOV HFFFF823F D200 ", "MOV HFED1 D100 "}}) {
        SCOPED_TRACE(int(c.mode));
        ConstModeHost host(c.mode);
        Bytes copy = image;
        CUserPro pro(sys);
        pro.Reset(&host);
        ASSERT_EQ(pro.DecodeProgram(copy), DecodeResult::kDecoded);
        EXPECT_EQ(pro.Sys().BuildLineText(*pro.GetLine(0)), c.dmov);
        EXPECT_EQ(pro.GetLine(0)->operands[0].numbers[0], -32193);
        EXPECT_EQ(pro.Sys().BuildLineText(*pro.GetLine(1)), c.mov);
        EXPECT_EQ(pro.GetLine(1)->operands[0].numbers[0], -303);

        // The text parses to the same line.
        for (std::uint16_t i = 0; i < 2; ++i) {
            InsLine typed;
            ASSERT_EQ(sys.ParseInsLine(pro.Sys().BuildLineText(*pro.GetLine(i)), typed, true),
                      inssys::LineResult::kParsed);
            EXPECT_EQ(typed, *pro.GetLine(i));
        }
        Bytes again(CUserPro::kImageSize, 0x00);
        ASSERT_TRUE(pro.EncodeProgram(again));
        CUserPro back(sys);
        back.Reset(&host);
        ASSERT_EQ(back.DecodeProgram(again), DecodeResult::kDecoded);
        for (std::uint16_t i = 0; i < 3; ++i) {
            EXPECT_EQ(*back.GetLine(i), *pro.GetLine(i));
        }
    }
}

TEST_F(ProgramRecordTest, ConstantsDecodeInTheOtherNotationWhenOnlyThatFits)
{
    for (std::uint8_t mode : {0, 1}) {
        ConstModeHost host(mode);
        CUserPro pro(sys);
        ASSERT_TRUE(pro.SetCapacity(2000));
        Fill(pro, {"SCL D1 D2 H1F D4 D5", "FOR K10", "END"}); // SCL takes H only, FOR K only
        Bytes image(CUserPro::kImageSize, 0xFF);
        ASSERT_TRUE(pro.EncodeProgram(image));
        CUserPro back(sys);
        back.Reset(&host);
        ASSERT_EQ(back.DecodeProgram(image), DecodeResult::kDecoded) << int(mode);
        EXPECT_EQ(back.Sys().BuildLineText(*back.GetLine(0)), "SCL D1 D2 H1F D4 D5 ");
        EXPECT_EQ(back.Sys().BuildLineText(*back.GetLine(1)), "FOR K10 ");
    }
}

TEST_F(ProgramRecordTest, NegativeSixteenBitConstantInBothNotations)
{
    CUserPro pro(sys);
    ASSERT_TRUE(pro.SetCapacity(2000));
    Fill(pro, {"MOV K-1 D0", "END"});
    Bytes image(CUserPro::kImageSize, 0xFF);
    ASSERT_TRUE(pro.EncodeProgram(image));
    EXPECT_EQ(Record(image, 0)[2], 0xD0);
    for (std::uint8_t mode : {0, 1, 2}) { // any setting other than 0 means hexadecimal
        ConstModeHost host(mode);
        CUserPro back(sys);
        back.Reset(&host);
        ASSERT_EQ(back.DecodeProgram(image), DecodeResult::kDecoded);
        EXPECT_EQ(back.Sys().GetOperandText(back.GetLine(0)->operands[0]), mode == 0 ? "K-1" : "HFFFF");
        EXPECT_EQ(back.GetLine(0)->operands[0].numbers[0], -1);
    }
}

TEST_F(ProgramRecordTest, UndecodableRecordsBecomeNops)
{
    CUserPro pro(sys);
    ASSERT_TRUE(pro.SetCapacity(2000));
    Fill(pro, {"LD X0", "OUT Y0", "MOV K1 D0", "OUT Y1", "END"});
    Bytes image(CUserPro::kImageSize, 0xFF);
    ASSERT_TRUE(pro.EncodeProgram(image));
    image[32 + 0] = 0x7E;           // unknown instruction code
    image[32 + 32 * 1 + 4] = 0x0C;  // OUT at a bit address no element holds
    image[32 + 32 * 2 + 10] = 0x4F; // MOV into an address no element holds
    CUserPro back(sys);
    ASSERT_EQ(back.DecodeProgram(image), DecodeResult::kNopSubstituted);
    ASSERT_EQ(back.GetLineCount(), 5);
    for (std::uint16_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.Sys().BuildLineText(*back.GetLine(i)), "NOP ");
        EXPECT_EQ(back.GetLine(i)->classCode, 25);
        EXPECT_EQ(back.GetLineStep(i), i);
    }
    EXPECT_EQ(back.Sys().BuildLineText(*back.GetLine(3)), "OUT Y001 ");
    EXPECT_EQ(back.GetLineStep(3), 3);
    EXPECT_EQ(back.GetUsedSteps(), 5);
}

TEST_F(ProgramRecordTest, RemappedCodesAreWrittenBackIntoTheImage)
{
    CUserPro pro(sys);
    ASSERT_TRUE(pro.SetCapacity(2000));
    Fill(pro, {"MOV K1 D0", "END"});
    Bytes image(CUserPro::kImageSize, 0xFF);
    ASSERT_TRUE(pro.EncodeProgram(image));
    image[32] = 0x01; // the controller type's stored code for MOV
    image[33] = 0x00;
    Bytes copy = image;
    CUserPro back(sys);
    ASSERT_EQ(back.DecodeProgram(copy), DecodeResult::kDecoded);
    EXPECT_EQ(back.Sys().BuildLineText(*back.GetLine(0)), "MOV K1 D0 ");
    EXPECT_EQ(copy[32], 0x00);
    EXPECT_EQ(copy[33], 0x31);

    // Another controller type has no remap: the stored code is unknown there.
    InsSys other;
    ASSERT_EQ(testdb::Load(other, 11), inssys::LoadResult::kLoaded);
    CUserPro elsewhere(other);
    Bytes fresh = image;
    EXPECT_EQ(elsewhere.DecodeProgram(fresh), DecodeResult::kNopSubstituted);
    EXPECT_EQ(elsewhere.GetLine(0)->classCode, 25);
}

TEST_F(ProgramRecordTest, DamagedImagesAreRefused)
{
    CUserPro pro(sys);
    ASSERT_TRUE(pro.SetCapacity(2000));
    Fill(pro, {"LD X0", "OUT Y0", "END"});
    Bytes image(CUserPro::kImageSize, 0xFF);
    ASSERT_TRUE(pro.EncodeProgram(image));

    CUserPro back(sys);
    // A capacity that is not one of the four sizes.
    for (std::uint16_t capacity : {0, 3000, 2001, 0xFFFF}) {
        Bytes bad = image;
        platform::ByteWriter head(bad);
        ASSERT_TRUE(head.Seek(image::head::kCapacity));
        head.U16BE(capacity);
        EXPECT_EQ(back.DecodeProgram(bad), DecodeResult::kFailed) << capacity;
        EXPECT_EQ(back.GetLineCount(), 0);
    }
    // No END within the capacity.
    Bytes noEnd = image;
    noEnd[32 + 64 + 1] = 0x1C; // END becomes NOP
    EXPECT_EQ(back.DecodeProgram(noEnd), DecodeResult::kFailed);
    EXPECT_EQ(back.GetLineCount(), 0);

    // An image shorter than its capacity: decoding stops at its end.
    Bytes shortImage(image.begin(), image.begin() + 32 + 32 * 2);
    EXPECT_EQ(back.DecodeProgram(shortImage), DecodeResult::kFailed);
    Bytes headOnly(image.begin(), image.begin() + 20);
    EXPECT_EQ(back.DecodeProgram(headOnly), DecodeResult::kFailed);
    Bytes justEnough(image.begin(), image.begin() + 32 + 32 * 3);
    EXPECT_EQ(back.DecodeProgram(justEnough), DecodeResult::kDecoded);
    EXPECT_EQ(back.GetLineCount(), 3);
}

TEST_F(ProgramRecordTest, DecodingReadsAtMostCapacityRecords)
{
    // 2000 one-step NOPs fill the capacity: the END after them is never read.
    Bytes image(CUserPro::kImageSize, 0xFF);
    std::copy(CUserPro::kSignature.begin(), CUserPro::kSignature.end(), image.begin());
    image[9] = 0x07;
    image[10] = 0xD0;
    for (std::size_t i = 0; i < 2000; ++i) {
        image[32 + 32 * i] = 0x00;
        image[33 + 32 * i] = 0x1C;
    }
    image[32 + 32 * 2000] = 0x00;
    image[33 + 32 * 2000] = 0x1D;
    CUserPro back(sys);
    EXPECT_EQ(back.DecodeProgram(image), DecodeResult::kFailed);
    image[32 + 32 * 1999 + 1] = 0x1D; // END as the last record within the capacity
    EXPECT_EQ(back.DecodeProgram(image), DecodeResult::kDecoded);
    EXPECT_EQ(back.GetLineCount(), 2000);
}

TEST_F(ProgramRecordTest, NoBlockMeansFailure)
{
    struct NoBlocks : UserProHost {
        BlocksResult BuildLadderBlocks(CUserPro&) override { return BlocksResult::kNoBlock; }
    } host;
    CUserPro pro(sys);
    ASSERT_TRUE(pro.SetCapacity(2000));
    Fill(pro, {"END"});
    Bytes image(CUserPro::kImageSize, 0xFF);
    ASSERT_TRUE(pro.EncodeProgram(image));
    CUserPro back(sys);
    back.Reset(&host);
    EXPECT_EQ(back.DecodeProgram(image), DecodeResult::kFailed);
    EXPECT_EQ(back.GetLineCount(), 0);
}

TEST_F(ProgramRecordTest, EncodingRefusesWhatDoesNotFit)
{
    Bytes image(CUserPro::kImageSize, 0x00);
    const Bytes untouched = image;

    CUserPro full(sys);
    ASSERT_TRUE(full.SetCapacity(2000));
    std::vector<std::string> texts(400, "MOV K1 D0"); // 2000 steps
    texts.push_back("END");
    Fill(full, texts);
    ASSERT_EQ(full.GetUsedSteps(), 2001);
    EXPECT_FALSE(full.EncodeProgram(image)); // more steps than the capacity
    EXPECT_EQ(image, untouched);
    ASSERT_TRUE(full.SetCapacity(4000));
    EXPECT_TRUE(full.EncodeProgram(image));

    // An image too small for the records.
    Bytes small(32 + 32 * 100, 0x00);
    const Bytes smallBefore = small;
    EXPECT_FALSE(full.EncodeProgram(small));
    EXPECT_EQ(small, smallBefore);

    // A line with an operand missing (as a search pattern may be).
    CUserPro partial(sys);
    auto pattern = std::make_unique<InsLine>();
    ASSERT_EQ(sys.ParseInsLine("MOV K1", *pattern, false), inssys::LineResult::kParsed);
    std::vector<std::unique_ptr<InsLine>> lines;
    lines.push_back(std::move(pattern));
    lines.push_back(Line("END"));
    ASSERT_TRUE(partial.InsertLines(0, std::move(lines), false));
    Bytes patternImage(CUserPro::kImageSize, 0x00);
    EXPECT_FALSE(partial.EncodeProgram(patternImage));
    EXPECT_EQ(patternImage, untouched);

    // A line freed but still listed.
    CUserPro holed(sys);
    Fill(holed, {"LD X0", "END"});
    holed.FreeLines(0, 0);
    Bytes other(CUserPro::kImageSize, 0x00);
    EXPECT_FALSE(holed.EncodeProgram(other));
    EXPECT_EQ(other, untouched);
}

} // namespace

} // namespace model

// The instruction-system database as loaded from the generated "InsSys.tql":
// results, the controller-type rules (type code, overrides, exclusion,
// remap), standard slots, accessors and the derived ladder attributes.

#include "model/InsSys.h"
#include "model/InsLine.h"
#include "model/tests/ShippedInsSys.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <filesystem>
#include <string>
#include <vector>

namespace model {

using namespace inssys;

namespace {

InsSys Loaded(std::uint16_t series, std::uint16_t type)
{
    InsSys db;
    db.SetProgramDir(LADIX_PROGRAM_DIR);
    EXPECT_EQ(db.Load(series, type), inssys::LoadResult::kLoaded);
    return db;
}

std::uint16_t InsByName(const InsSys& db, const std::string& name, std::uint8_t operands)
{
    for (std::uint16_t i = 0; i < db.GetInsCount(); ++i)
        if (db.GetInsName(i) == name && db.GetInsOperandCount(i) == operands)
            return i;
    return kNone;
}

} // namespace

TEST(InsSysLoad, ResultCodes)
{
    struct Case {
        std::uint16_t series;
        std::uint16_t type;
        inssys::LoadResult result;
    } cases[] = {
        // every series and type
        {1, 10, inssys::LoadResult::kLoaded},   {1, 11, inssys::LoadResult::kLoaded},
        {1, 12, inssys::LoadResult::kLoaded},   {0, 1, inssys::LoadResult::kLoaded},
        {7, 10, inssys::LoadResult::kNoSeries}, {1, 99, inssys::LoadResult::kNoPlcType},
        {7, 99, inssys::LoadResult::kNoSeries}, // the series is looked for first
    };
    for (const auto& c : cases) {
        InsSys db;
        db.SetProgramDir(LADIX_PROGRAM_DIR);
        EXPECT_EQ(db.Load(c.series, c.type), c.result) << c.series << "/" << c.type;
    }
}

TEST(InsSysLoad, MissingFileGivesOne)
{
    const testsupport::TempFolder dir;
    InsSys db;
    db.SetProgramDir(dir.Path());
    EXPECT_EQ(db.Load(1, 10), inssys::LoadResult::kBadFile);
    EXPECT_EQ(db.LoadFile(dir.File("nothing.tql"), 1, 10), inssys::LoadResult::kBadFile);
}

TEST(InsSysLoad, SeriesAndControllerTypeSettings)
{
    const InsSys a = Loaded(1, 10);
    EXPECT_EQ(a.GetSysCode(), 1);
    EXPECT_EQ(a.GetPlcType(), 10);
    EXPECT_EQ(a.GetSystemName(), "LX1\xCF\xB5\xC1\xD0"); // "LX1系列"
    EXPECT_EQ(a.GetPlcTypeName(), "LX1-32MR");
    EXPECT_EQ(a.CanRunStop(), 1);
    EXPECT_EQ(a.GetEncryptFlag(), 1);

    const InsSys b = Loaded(1, 12);
    EXPECT_EQ(b.CanRunStop(), 0);
    EXPECT_EQ(b.GetEncryptFlag(), 0);
    EXPECT_EQ(b.GetPlcTypeName(), "LX1-24MT \xBC\xF2\xD2\xD7\xD0\xCD"); // "LX1-24MT 简易型"

    const InsSys c = Loaded(1, 11);
    EXPECT_EQ(c.CanRunStop(), 1);
    EXPECT_EQ(c.GetEncryptFlag(), 0);

    const InsSys d = Loaded(0, 1);
    EXPECT_EQ(d.GetSysCode(), 0);
    EXPECT_EQ(d.GetSystemName(), "LX0\xCF\xB5\xC1\xD0"); // "LX0系列"
}

// The element types of series 1 in table order: what later parts rely on.
TEST(InsSysTables, ElementTypesOfSeriesOne)
{
    const InsSys db = Loaded(1, 10);
    struct Row {
        const char* name;
        std::uint16_t code;
        std::uint8_t width;
        std::uint8_t radix;
        std::uint16_t base;
        std::int32_t low;
        std::int32_t high;
    } rows[] = {
        {"X", 1, Width::kBit, Radix::kOctal, 0x0000, 0, 511},
        {"Y", 2, Width::kBit, Radix::kOctal, 0x0040, 0, 511},
        {"M", 3, Width::kBit, Radix::kDecimal, 0x0080, 0, 2999},
        {"B", 4, Width::kBit, Radix::kBinary, 0x01F7, 0, 31},
        {"S", 5, Width::kBit, Radix::kDecimal, 0x0200, 0, 1023},
        {"SM", 6, Width::kBit, Radix::kDecimal, 0x0280, 0, 255},
        {"T", 7, Width::kBit, Radix::kDecimal, 0x02A0, 0, 199},
        {"T", 8, Width::kBit, Radix::kDecimal, 0x02C0, 0, 199},
        {"C", 9, Width::kBit, Radix::kDecimal, 0x02E0, 0, 255},
        {"C", 10, Width::kBit, Radix::kDecimal, 0x0300, 0, 255},
        {"D", 20, Width::kWord, Radix::kDecimal, 0x1000, 0, 7999},
        {"SD", 21, Width::kWord, Radix::kDecimal, 0x5000, 0, 255},
        {"T", 22, Width::kWord, Radix::kDecimal, 0x5200, 0, 199},
        {"C", 23, Width::kWord, Radix::kDecimal, 0x5400, 0, 199},
        {"C", 24, Width::kDWord, Radix::kDecimal, 0x5600, 200, 255},
        {"V", 25, Width::kWord, Radix::kDecimal, 0x5700, 0, 7},
        {"Z", 26, Width::kWord, Radix::kDecimal, 0x5710, 0, 7},
        {"R", 27, Width::kWord, Radix::kDecimal, 0x6000, 0, 3999},
        {"P", 40, Width::kByte, Radix::kDecimal, 0x8000, 0, 127},
        {"I", 41, Width::kByte, Radix::kDecimal, 0x8080, 0, 63},
        {"N", 42, Width::kWord, Radix::kDecimal, 0x80C0, 0, 7},
        {"K", 50, Width::kDWord, Radix::kDecimal, 0, INT32_MIN, INT32_MAX},
        {"H", 51, Width::kDWord, Radix::kHex, 0, INT32_MIN, INT32_MAX},
    };
    ASSERT_EQ(db.GetElemCount(), std::size(rows));
    for (std::uint16_t i = 0; i < db.GetElemCount(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(db.GetElemName(i), r.name);
        EXPECT_EQ(db.GetElemCode(i), r.code);
        EXPECT_EQ(db.GetElemWidth(i), r.width);
        EXPECT_EQ(db.GetElemRadix(i), r.radix);
        EXPECT_EQ(db.GetElemBase(i), r.base);
        EXPECT_EQ(db.GetElemMin(i), r.low);
        EXPECT_EQ(db.GetElemMax(i), r.high);
        EXPECT_EQ(db.FindElemByCode(r.code), i);
    }
}

TEST(InsSysTables, OperandKindsReferToTheirElements)
{
    const InsSys db = Loaded(1, 10);
    // An indexed register, a bit group with its digit count and one with a
    // trailing index.
    const std::uint16_t dz = db.FindOpKindByCode(35);
    ASSERT_NE(dz, kNone);
    EXPECT_EQ(db.GetOpKindElemText(dz), "DZ");
    EXPECT_EQ(db.GetOpKindElemCount(dz), 2);
    EXPECT_EQ(db.GetOpKindElem(dz, 0), db.FindElemByCode(20));
    EXPECT_EQ(db.GetOpKindElem(dz, 1), db.FindElemByCode(26));
    EXPECT_EQ(db.GetOpKindDevType(dz), DevType::kFamily7);

    const std::uint16_t knm = db.FindOpKindByCode(31);
    EXPECT_EQ(db.GetOpKindElemText(knm), "KM");
    EXPECT_EQ(db.GetOpKindMin(knm, 0), 1);
    EXPECT_EQ(db.GetOpKindMax(knm, 0), 4);
    EXPECT_EQ(db.GetOpKindMax(knm, 1), 2999);
    EXPECT_EQ(db.GetOpKindDevType(knm), 22);

    const std::uint16_t knmz = db.FindOpKindByCode(37);
    EXPECT_EQ(db.GetOpKindElemText(knmz), "KMZ");
    EXPECT_EQ(db.GetOpKindElemCount(knmz), 3);

    // The 16-bit constants are limited to 16 bits; the 32-bit ones are not.
    EXPECT_EQ(db.GetOpKindMin(db.GetDecConstOpKind(), 0), -32768);
    EXPECT_EQ(db.GetOpKindMax(db.GetHexConstOpKind(), 0), 32767);
    EXPECT_EQ(db.GetOpKindMin(db.GetDecConst32OpKind(), 0), INT32_MIN);
    EXPECT_EQ(db.GetOpKindMax(db.GetHexConst32OpKind(), 0), INT32_MAX);

    // One element name over two disjoint ranges: the 16-bit and the 32-bit
    // counter values.
    const std::uint16_t c16 = db.FindOpKindByCode(22);
    const std::uint16_t c32 = db.FindOpKindByCode(23);
    EXPECT_EQ(db.GetOpKindElemText(c16), "C");
    EXPECT_EQ(db.GetOpKindElemText(c32), "C");
    EXPECT_EQ(db.GetOpKindMax(c16, 0), 199);
    EXPECT_EQ(db.GetOpKindMin(c32, 0), 200);
    EXPECT_EQ(db.GetOpKindWidth(c32), Width::kDWord);
    // The display name is GBK: "计数器当前值".
    EXPECT_EQ(db.GetOpKindName(c16), "\xBC\xC6\xCA\xFD\xC6\xF7\xB5\xB1\xC7\xB0\xD6\xB5");
}

TEST(InsSysTables, InstructionDefinitions)
{
    const InsSys db = Loaded(1, 10);
    EXPECT_EQ(db.GetInsCount(), 82);

    // The coil mnemonic has a one-operand form and two-operand forms.
    const std::uint16_t out1 = InsByName(db, "OUT", 1);
    const std::uint16_t out2 = InsByName(db, "OUT", 2);
    ASSERT_NE(out1, kNone);
    ASSERT_NE(out2, kNone);
    EXPECT_LT(out1, out2);
    EXPECT_EQ(db.GetInsSteps(out1), 2);
    EXPECT_EQ(db.GetInsSteps(out2), 5);

    // Allowed operand kinds in file order, the count per position.
    const std::uint16_t mov = InsByName(db, "MOV", 2);
    EXPECT_EQ(db.GetInsOpKindCount(mov, 0), 16);
    EXPECT_EQ(db.GetInsOpKind(mov, 0, 0), db.GetDecConstOpKind());
    EXPECT_EQ(db.GetInsOpKind(mov, 0, 1), db.GetHexConstOpKind());
    EXPECT_EQ(db.GetInsOpKind(mov, 0, 16), kNone);
    EXPECT_EQ(db.GetInsOpKindCount(mov, 2), 0);
    EXPECT_EQ(db.GetInsParamLib(mov), kNone);

    // The longest mnemonic, five operands, a parameter library, a 29-byte
    // description, operand flags.
    EXPECT_NE(InsByName(db, "RAMPSCALE", 4), kNone);
    const std::uint16_t pid = InsByName(db, "PIDC", 5);
    ASSERT_NE(pid, kNone);
    EXPECT_EQ(db.GetInsParamLib(pid), 1);
    EXPECT_EQ(db.GetInsSteps(pid), 11);
    EXPECT_EQ(db.GetInsText2(pid).size(), 29u);
    EXPECT_EQ(db.GetInsText2(pid).substr(0, 7), "PID\xB5\xF7\xBD\xDA"); // "PID调节"
    const std::uint16_t emov = InsByName(db, "EMOV", 2);
    EXPECT_EQ(db.GetInsOperandFlag(emov, 0), 1);
    EXPECT_EQ(db.GetInsOperandFlag(emov, 1), 1);
    EXPECT_EQ(db.GetInsOperandFlag(mov, 0), 0);

    // Step counts 1, 2, 3, 5 and 7 and operand counts 0 to 5 all occur.
    for (std::uint8_t steps : {1, 2, 3, 5, 7}) {
        bool found = false;
        for (std::uint16_t i = 0; i < db.GetInsCount(); ++i)
            found = found || db.GetInsSteps(i) == steps;
        EXPECT_TRUE(found) << int(steps);
    }
    for (std::uint8_t ops = 0; ops <= 5; ++ops) {
        bool found = false;
        for (std::uint16_t i = 0; i < db.GetInsCount(); ++i)
            found = found || db.GetInsOperandCount(i) == ops;
        EXPECT_TRUE(found) << int(ops);
    }

    EXPECT_EQ(db.FindInsByCode(0x0080), mov);
    EXPECT_EQ(db.GetInsDefCode(mov), 0x0080);
    EXPECT_EQ(db.FindInsByCode(0x7777), kNone);
    EXPECT_EQ(db.GetInsName(db.FindInsByClass(InsClass::kEnd)), "END");
    EXPECT_EQ(db.GetInsName(db.FindInsByClass(InsClass::kNop)), "NOP");
    EXPECT_EQ(db.GetInsSteps(db.FindInsByClass(InsClass::kNop)), 1);
    EXPECT_EQ(db.FindInsByClass(46), kNone);
}

// A controller-type record of another series with the requested code is
// taken: the type code alone decides, and its settings apply to the series
// that was asked for.
TEST(InsSysControllerType, TypeCodeAloneDecides)
{
    const InsSys db = Loaded(0, 11); // type 11 belongs to series 1
    EXPECT_EQ(db.GetSysCode(), 0);
    EXPECT_EQ(db.GetPlcType(), 11);
    EXPECT_EQ(db.GetPlcTypeName(), "LX1-16MR");
    EXPECT_EQ(db.GetEncryptFlag(), 0);
    // Its override of the data registers (element code 20) lowers series 0's.
    EXPECT_EQ(db.GetElemMax(db.FindElemByCode(20)), 999);
    EXPECT_EQ(db.RemapCode(0x0F80), 0x0080);

    const InsSys other = Loaded(1, 1); // type 1 belongs to series 0
    EXPECT_EQ(other.GetSysCode(), 1);
    EXPECT_EQ(other.GetElemCount(), 23);
    EXPECT_EQ(other.GetEncryptFlag(), 0);
}

TEST(InsSysControllerType, OverridesLowerAndDrop)
{
    const InsSys full = Loaded(1, 10);
    const InsSys db = Loaded(1, 11);

    // Lowered highest number; the operand kind keeps the file's range.
    EXPECT_EQ(db.GetElemMax(db.FindElemByCode(20)), 999);
    EXPECT_EQ(db.GetOpKindMax(db.GetOpKindType7(), 0), 7999);

    // The dropped element type is gone and the indexes are dense again.
    EXPECT_EQ(db.GetElemCount(), full.GetElemCount() - 1);
    EXPECT_EQ(db.FindElemByCode(27), kNone);
    EXPECT_EQ(db.GetElemName(17), "P");
    EXPECT_EQ(db.GetOpKindElem(db.GetOpKindType17(), 0), 17);

    // Its operand kinds are dropped with it, the standard slot is empty.
    EXPECT_EQ(db.GetOpKindCount(), full.GetOpKindCount() - 2);
    EXPECT_EQ(db.FindOpKindByCode(33), kNone);
    EXPECT_EQ(db.FindOpKindByCode(40), kNone);
    EXPECT_EQ(db.GetOpKindType24(), kNone);
    EXPECT_NE(full.GetOpKindType24(), kNone);

    // Instructions keep their alternative counts and hold 0xFFFF where the
    // dropped kinds stood.
    const std::uint16_t mov = InsByName(db, "MOV", 2);
    const std::uint16_t fullMov = InsByName(full, "MOV", 2);
    ASSERT_EQ(db.GetInsOpKindCount(mov, 0), full.GetInsOpKindCount(fullMov, 0));
    int dropped = 0;
    for (std::uint8_t a = 0; a < db.GetInsOpKindCount(mov, 0); ++a) {
        const std::uint16_t k = db.GetInsOpKind(mov, 0, a);
        if (k == kNone) {
            ++dropped;
            EXPECT_EQ(full.GetOpKindElemText(full.GetInsOpKind(fullMov, 0, a)), "R");
        } else {
            EXPECT_EQ(db.GetOpKindCode(k), full.GetOpKindCode(full.GetInsOpKind(fullMov, 0, a)));
        }
    }
    EXPECT_EQ(dropped, 1);
}

TEST(InsSysControllerType, ExcludedInstructionIsUnknown)
{
    const InsSys full = Loaded(1, 10);
    const InsSys db = Loaded(1, 11);
    EXPECT_NE(full.FindInsByCode(0x008D), kNone);
    EXPECT_EQ(db.FindInsByCode(0x008D), kNone);
    EXPECT_EQ(InsByName(db, "PIDC", 5), kNone);
    EXPECT_EQ(db.GetInsCount(), full.GetInsCount() - 1);
}

// Every one of the 65536 codes finds the first instruction defined with it,
// and a code no instruction has finds none, for every shipped controller
// type and after a load that replaces another type's tables.
TEST(InsSysControllerType, EveryCodeFindsItsFirstInstruction)
{
    for (const shipped::ControllerType type : shipped::kControllerTypes) {
        InsSys db = Loaded(1, 11);
        ASSERT_EQ(shipped::Load(db, type), inssys::LoadResult::kLoaded) << type.Name();
        std::vector<std::uint16_t> expected(0x10000, kNone);
        for (std::uint16_t i = db.GetInsCount(); i-- > 0;) {
            expected[db.GetInsDefCode(i)] = i;
        }
        int mismatches = 0;
        for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
            mismatches += db.FindInsByCode(static_cast<std::uint16_t>(code)) != expected[code] ? 1 : 0;
        }
        EXPECT_EQ(mismatches, 0) << type.Name();
    }
    EXPECT_EQ(InsSys().FindInsByCode(0x0080), kNone);
}

// What a controller type takes away is gone for the line parser as well: the
// excluded instruction's mnemonic is unknown, an operand of the dropped
// element type no longer reads, and numbers stop at the lowered highest one.
TEST(InsSysControllerType, ParserFollowsExclusionAndDroppedElements)
{
    const InsSys full = Loaded(1, 10);
    const InsSys db = Loaded(1, 11);
    struct Case {
        const char* text;
        std::uint8_t full;    // result with every instruction and element type
        std::uint8_t reduced; // result on the controller type with overrides
    } cases[] = {
        {"PIDC D0 D1 D2 D3 D4", 0, 1}, // excluded: unknown mnemonic
        {"MOV R0 D0", 0, 2},           // R dropped: no such operand
        {"MOV D0 R5", 0, 2},           {"MOV D0 D1", 0, 0},
        {"MOV K1 D999", 0, 0},         {"MOV K1 D1000", 0, 3}, // above the lowered highest number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        InsLine a, b;
        EXPECT_EQ(full.ParseInsLine(c.text, a, true), c.full);
        EXPECT_EQ(db.ParseInsLine(c.text, b, true), c.reduced);
    }
}

TEST(InsSysControllerType, RemapOnlyWhereATypeHasIt)
{
    const InsSys db = Loaded(1, 11);
    EXPECT_EQ(db.GetRemapCount(), 1);
    EXPECT_EQ(db.RemapCode(0x0F80), 0x0080);
    EXPECT_EQ(db.RemapCode(0x0001), 0x0001);
    const InsSys plain = Loaded(1, 10);
    EXPECT_EQ(plain.GetRemapCount(), 0);
    EXPECT_EQ(plain.RemapCode(0x0F80), 0x0F80);
}

TEST(InsSysSlots, EachSlotHoldsTheFirstKindOfItsType)
{
    const InsSys db = Loaded(1, 10);
    struct Slot {
        std::uint16_t (InsSys::*get)() const;
        std::uint16_t type;
        std::uint8_t width; // 0xFF: any
        const char* text;
    } slots[] = {
        {&InsSys::GetDecConstOpKind, 0, Width::kWord, "K"},
        {&InsSys::GetHexConstOpKind, 1, Width::kWord, "H"},
        {&InsSys::GetDecConst32OpKind, 0, Width::kDWord, "K"},
        {&InsSys::GetHexConst32OpKind, 1, Width::kDWord, "H"},
        {&InsSys::GetOpKindType2, 2, 0xFF, "X"},
        {&InsSys::GetOpKindType3, 3, 0xFF, "Y"},
        {&InsSys::GetOpKindType4, 4, 0xFF, "M"},
        {&InsSys::GetStatusRelayOpKind, 5, 0xFF, "SM"},
        {&InsSys::GetOpKindType6, 6, 0xFF, "S"},
        {&InsSys::GetIndexHighOpKind, 15, 0xFF, "V"},
        {&InsSys::GetIndexLowOpKind, 16, 0xFF, "Z"},
        {&InsSys::GetOpKindType7, 7, 0xFF, "D"},
        {&InsSys::GetStatusRegOpKind, 8, 0xFF, "SD"},
        {&InsSys::GetOpKindType17, 17, 0xFF, "P"},
        {&InsSys::GetOpKindType18, 18, 0xFF, "I"},
        {&InsSys::GetOpKindType19, 19, 0xFF, "N"},
        {&InsSys::GetOpKindType12, 12, 0xFF, "C"},
        {&InsSys::GetOpKindType13, 13, 0xFF, "C"},
        {&InsSys::GetOpKindType14, 14, 0xFF, "C"},
        {&InsSys::GetOpKindType9, 9, 0xFF, "T"},
        {&InsSys::GetOpKindType10, 10, 0xFF, "T"},
        {&InsSys::GetOpKindType11, 11, 0xFF, "T"},
        {&InsSys::GetOpKindType24, 24, 0xFF, "R"},
    };
    for (const auto& s : slots) {
        SCOPED_TRACE(s.type);
        const std::uint16_t k = (db.*s.get)();
        ASSERT_NE(k, kNone);
        EXPECT_EQ(db.GetOpKindDevType(k), s.type);
        EXPECT_EQ(db.GetOpKindElemCount(k), 1);
        EXPECT_EQ(db.GetOpKindElemText(k), s.text);
        if (s.width != 0xFF) {
            EXPECT_EQ(db.GetOpKindWidth(k), s.width);
        }
        // No kind of lower index matches.
        for (std::uint16_t j = 0; j < k; ++j)
            EXPECT_FALSE(db.GetOpKindDevType(j) == s.type && db.GetOpKindElemCount(j) == 1 &&
                         (s.width == 0xFF || db.GetOpKindWidth(j) == s.width));
    }
    // Two kinds share device type 14 with one element: the lower index wins.
    EXPECT_EQ(db.GetOpKindCode(db.GetOpKindType14()), 22);
    EXPECT_EQ(db.GetOpKindWidth(db.GetOpKindType14()), Width::kWord);
    // The run state and scan time sit at numbers 0 and 10 of their elements.
    EXPECT_EQ(db.GetOpKindMin(db.GetStatusRelayOpKind(), 0), 0);
    EXPECT_GE(db.GetOpKindMax(db.GetStatusRegOpKind(), 0), 10);
}

TEST(InsSysAccessors, OutOfRangeValues)
{
    const InsSys db = Loaded(1, 10);
    const std::uint16_t e = db.GetElemCount();
    EXPECT_EQ(db.GetElemName(e), "");
    EXPECT_EQ(db.GetElemCode(e), 0xFFFF);
    EXPECT_EQ(db.GetElemWidth(e), 0xFF);
    EXPECT_EQ(db.GetElemRadix(e), 0xFF);
    EXPECT_EQ(db.GetElemBase(e), 0xFFFF);
    EXPECT_EQ(db.GetElemMin(e), 0xFFFF);
    EXPECT_EQ(db.GetElemMax(e), 0xFFFF);

    const std::uint16_t k = db.GetOpKindCount();
    EXPECT_EQ(db.GetOpKindElemText(k), "");
    EXPECT_EQ(db.GetOpKindName(k), "");
    EXPECT_EQ(db.GetOpKindWidth(k), 0xFF);
    EXPECT_EQ(db.GetOpKindDevType(k), 0xFFFF);
    EXPECT_EQ(db.GetOpKindElemCount(k), 0xFF);
    EXPECT_EQ(db.GetOpKindElem(k, 0), 0xFFFF);
    EXPECT_EQ(db.GetOpKindMin(k, 0), 0xFFFF);
    EXPECT_EQ(db.GetOpKindMax(k, 0), 0xFFFF);

    // An element position at or beyond the kind's element count.
    const std::uint16_t x = db.GetOpKindType2();
    EXPECT_EQ(db.GetOpKindElem(x, 1), 0xFFFF);
    EXPECT_EQ(db.GetOpKindMin(x, 1), 0xFFFF);
    EXPECT_EQ(db.GetOpKindMax(x, 4), 0xFFFF);
    EXPECT_EQ(db.GetOpKindElem(x, 5), 0xFFFF);

    // Instruction indexes, positions and alternatives beyond the tables are
    // programming errors: the accessors refuse them rather than read on.
    const std::uint16_t n = db.GetInsCount();
    EXPECT_THROW(db.GetInsName(n), std::out_of_range);
    EXPECT_THROW(db.GetInsClass(n), std::out_of_range);
    EXPECT_THROW(db.GetInsSteps(kNone), std::out_of_range);
    EXPECT_THROW(db.GetInsOpKind(0, 5, 0), std::out_of_range);
    EXPECT_THROW(db.GetInsOpKind(0, 0, 64), std::out_of_range);
    EXPECT_THROW(db.GetInsOpKindCount(0, 5), std::out_of_range);
    EXPECT_EQ(db.GetInsDef(n), nullptr); // the whole-record query answers "none"

    // An empty database.
    const InsSys empty;
    EXPECT_EQ(empty.GetElemCount(), 0);
    EXPECT_EQ(empty.GetDecConstOpKind(), kNone);
    EXPECT_EQ(empty.GetOpKindType24(), kNone);
    EXPECT_EQ(empty.FindInsByClass(0), kNone);
    EXPECT_EQ(empty.RemapCode(5), 5);
}

TEST(InsSysAccessors, DeviceAddressAndRadix)
{
    const InsSys db = Loaded(1, 10);
    const std::uint16_t x = db.FindElemByCode(1);
    const std::uint16_t d = db.FindElemByCode(20);
    const std::uint16_t c32 = db.FindElemByCode(24);
    const std::uint16_t p = db.FindElemByCode(40);
    struct Case {
        std::uint16_t elem;
        std::uint16_t number;
        std::uint16_t address;
    } cases[] = {
        {x, 0, 0x0000},      {x, 7, 0x0000}, {x, 9, 0x0001}, // bits: number / 8
        {d, 100, 0x10C8},                                    // words: 2 x number
        {c32, 3, 0x560C},                                    // double words: 4 x number
        {p, 5, 0x8005},                                      // bytes: number
        {d, 0xFFFF, 0x0FFE},                                 // 16-bit arithmetic wraps
    };
    for (const auto& c : cases)
        EXPECT_EQ(db.GetDeviceAddress(c.elem, c.number), c.address) << c.elem << " " << c.number;

    struct RadixCase {
        std::uint8_t kind;
        std::uint8_t radix;
    } radixes[] = {{0, 2}, {1, 8}, {2, 10}, {3, 16}, {4, 0}, {255, 0}};
    for (const auto& r : radixes)
        EXPECT_EQ(InsSys::GetRadix(r.kind), r.radix);
}

TEST(InsSysLadder, AttributesOfEveryClass)
{
    const InsSys db = Loaded(1, 10);
    struct Row {
        std::uint16_t cls;
        std::uint8_t kind, width, side, valid, conn;
    } rows[] = {
        {0, 1, 6, 0, 1, 2},    {1, 2, 6, 0, 1, 2},    {2, 11, 6, 0, 1, 2},      {3, 12, 6, 0, 1, 2},
        {4, 1, 6, 0, 1, 4},    {5, 2, 6, 0, 1, 4},    {6, 11, 6, 0, 1, 4},      {7, 12, 6, 0, 1, 4},
        {8, 1, 6, 0, 1, 6},    {9, 2, 6, 0, 1, 6},    {10, 11, 6, 0, 1, 6},     {11, 12, 6, 0, 1, 6},
        {12, 255, 0, 0, 1, 0}, {13, 255, 0, 0, 1, 0}, {14, 5, 24, 0, 1, 8},     {15, 6, 24, 1, 1, 8},
        {16, 6, 24, 1, 1, 8},  {17, 6, 24, 1, 1, 8},  {18, 6, 24, 1, 1, 8},     {19, 6, 24, 1, 1, 8},
        {20, 6, 24, 1, 1, 16}, {21, 255, 0, 0, 1, 0}, {22, 255, 0, 0, 1, 0},    {23, 255, 0, 0, 1, 0},
        {24, 15, 6, 1, 1, 4},  {25, 255, 0, 0, 1, 0}, {26, 6, 24, 1, 1, 16},    {27, 6, 24, 1, 1, 16},
        {28, 6, 24, 1, 1, 16}, {29, 6, 24, 1, 1, 16}, {30, 0, 1, 0, 0, 1},      {31, 6, 24, 1, 1, 8},
        {32, 6, 24, 1, 1, 8},  {33, 6, 24, 1, 1, 16}, {34, 0, 1, 0, 0, 1},      {35, 6, 24, 1, 1, 16},
        {36, 6, 24, 1, 1, 16}, {37, 6, 24, 1, 1, 16}, {38, 6, 24, 1, 1, 16},    {39, 6, 24, 1, 1, 16},
        {40, 6, 6, 2, 1, 2},   {41, 6, 6, 2, 1, 4},   {42, 6, 6, 2, 1, 6},      {43, 6, 24, 1, 1, 16},
        {44, 6, 24, 1, 1, 8},  {45, 6, 24, 1, 1, 16}, {0xFFFF, 6, 24, 1, 1, 8},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.cls);
        // Every class has an instruction in the generated database...
        const std::uint16_t n = db.FindInsByClass(r.cls);
        ASSERT_NE(n, kNone);
        EXPECT_EQ(db.GetInsElemKind(n), r.kind);
        EXPECT_EQ(db.GetInsElemWidth(n), r.width);
        EXPECT_EQ(db.GetInsSide(n), r.side);
        EXPECT_EQ(db.GetInsValid(n), r.valid);
        EXPECT_EQ(db.GetInsConnKind(n), r.conn);
    }

    // A class of no known role leaves the attributes as they were.
    InsDef def;
    def.classCode = 46;
    def.ladderKind = 77;
    def.connKind = 9;
    InsSys::DeriveLadderAttrs(def);
    EXPECT_EQ(def.ladderKind, 77);
    EXPECT_EQ(def.connKind, 9);
}

} // namespace model

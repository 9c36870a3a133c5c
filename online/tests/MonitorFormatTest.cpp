// What the views show and where their devices come from: combining the
// values of one monitor row, formatting reals and characters, the device an
// operand names and the set value a coil line gives.

#include "online/tests/MonitorFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace online::testing {
namespace {

using namespace model::testdb;

struct CombineCase {
    std::uint8_t target;
    std::uint8_t unit;
    std::vector<std::int32_t> values;
    std::int32_t expected;
};

TEST(MonitorCombineValue, Table)
{
    const CombineCase cases[] = {
        {1, 1, {0x80}, -128},
        {1, 2, {0x01FF}, -1},
        {1, 4, {0x00FE0000}, -2},     // the low byte of a / 65536
        {2, 1, {0x12, 0x34}, 0x1234}, // the first byte is the high byte
        {2, 1, {0x80, 0x01}, -32767},
        {2, 2, {0x18000}, -32768},
        {2, 4, {0x12345678}, 0x1234},
        {4, 1, {0x12, 0x34, 0x56, 0x78}, 0x56781234},
        {4, 1, {0x00, 0x00, 0xFF, 0xFF}, -65536},
        {4, 2, {0x1234, 0xFFFF}, static_cast<std::int32_t>(0xFFFF1234u)}, // the first word is the low word
        {4, 2, {0x1234, 0x0001}, 0x00011234},
        {4, 4, {-5}, -5},
    };
    for (const CombineCase& c : cases) {
        EXPECT_EQ(CMonitor::CombineValue(c.target, c.unit, c.values), c.expected)
            << "target " << int(c.target) << " unit " << int(c.unit);
    }
}

struct RealCase {
    float value;
    std::uint8_t precision;
    const char* expected;
};

TEST_F(MonitorTest, FormatRealTable)
{
    const RealCase cases[] = {
        {0.0f, 2, " 0.0000"},
        {0.0f, 5, " 0.0000"},
        {1234.5f, 2, " 1.23E+03"},
        {1234.5f, 5, " 1.23450E+03"},
        {-0.0005f, 5, "-5.00000E-04"},
        {0.0005f, 2, " 5.00E-04"},
        {0.001f, 2, " 0.0010"}, // the bounds are inside
        {-0.001f, 5, "-0.0010"},
        {1000.0f, 5, " 1000.0000"},
        {-1000.0f, 2, "-1000.0000"},
        {std::nextafter(0.001f, 0.0f), 5, " 1.00000E-03"}, // just outside
        {std::nextafter(1000.0f, 2000.0f), 5, " 1.00000E+03"},
        {std::numeric_limits<float>::max(), 5, " 3.40282E+38"},
        {-0.0f, 5, " ------------"},
        {std::numeric_limits<float>::quiet_NaN(), 2, " ------------"},
        {std::numeric_limits<float>::infinity(), 5, " ------------"},
        {-std::numeric_limits<float>::infinity(), 2, " ------------"},
    };
    for (const RealCase& c : cases) {
        EXPECT_EQ(engine->FormatReal(std::bit_cast<std::uint32_t>(c.value), c.precision), c.expected)
            << c.value << " precision " << int(c.precision);
    }
}

TEST(MonitorFormatChar, PrintableBytesOnly)
{
    const std::pair<std::uint8_t, const char*> cases[] = {
        {0x41, "A"}, {0x21, "!"}, {0x7E, "~"}, {0x20, "."},
        {0x00, "."}, {0x7F, "."}, {0x80, "."}, {0xFF, "."},
    };
    for (const auto& [byte, text] : cases) {
        EXPECT_EQ(CMonitor::FormatChar(byte), text) << int(byte);
    }
}

struct OperandCase {
    std::uint16_t kindCode;
    const char* operand;
    int result;
    std::uint16_t elemCode; // expected element (when result is 1)
    std::uint8_t position;
};

TEST_F(MonitorTest, FindOperandDeviceTable)
{
    const OperandCase cases[] = {
        {kK16, "K100", 0, 0, 0},                             // constants are not monitored
        {kH16, "H1F", 0, 0, 0},     {kP, "P3", 0, 0, 0},     // labels
        {kI, "I2", 0, 0, 0},        {kKnY, "K2Y0", 0, 0, 0}, // bit groups
        {kKnYV, "K1Y0V1", 0, 0, 0}, {kX, "X7", 1, eX, 0},     {kSM, "SM8", 1, eSM, 0},
        {kD, "D100", 1, eD, 0},     {kDZ, "D10Z2", 1, eD, 0}, // the device, not its index register
        {kSD, "SD10", 1, eSD, 0},   {kTc, "T5", 1, eTb, 0},   // timer contact and coil are bits
        {kTo, "T5", 1, eTb, 0},     {kTv, "T5", 1, eTw, 0},   // the current value is a word
        {kCv, "C9", 1, eCw, 0},     {kV, "V2", 1, eV, 0},     {kZ, "Z3", 1, eZ, 0},
    };
    const model::InsSys& sys = doc.sys;
    for (const OperandCase& c : cases) {
        model::InsOperand operand;
        ASSERT_EQ(sys.ParseOperandText(c.operand, operand), 10) << c.operand;
        std::uint16_t elem = 0xABCD;
        std::uint8_t position = 0xEE;
        const int result =
            engine->FindOperandDevice(sys.FindOpKindByCode(c.kindCode), operand, elem, position);
        EXPECT_EQ(result, c.result) << c.operand;
        if (c.result == 1) {
            EXPECT_EQ(elem, Elem(c.elemCode)) << c.operand;
            EXPECT_EQ(position, c.position) << c.operand;
        } else {
            EXPECT_EQ(elem, 0xABCD) << c.operand << ": left as it was";
        }
    }
}

TEST_F(MonitorTest, FindSetValueTakesTheFirstCoilLineWithAConstant)
{
    doc.AddLine("LD X0");
    doc.AddLine("OUT C7 D10"); // a register set value: look on
    doc.AddLine("OUT T5 K100");
    doc.AddLine("LD T7");
    doc.AddLine("OUT C7 K30");
    doc.AddLine("OUT C7 K40");
    std::int32_t value = -1;
    EXPECT_EQ(engine->FindSetValue(Elem(eTw), 5, value), 1);
    EXPECT_EQ(value, 100);
    EXPECT_EQ(engine->FindSetValue(Elem(eCw), 7, value), 1);
    EXPECT_EQ(value, 30);
    value = -1;
    EXPECT_EQ(engine->FindSetValue(Elem(eTw), 7, value), 0) << "T7 only appears as a contact";
    EXPECT_EQ(engine->FindSetValue(Elem(eD), 10, value), 0) << "D10 names a set value, it has none";
    EXPECT_EQ(value, -1);
}

} // namespace
} // namespace online::testing

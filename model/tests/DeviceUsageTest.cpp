// The device usage scan: uses counted per operand and line with input and
// output marks, bit groups covering four devices per digit and stopping at
// the element type's end.

#include "model/DeviceUsage.h"
#include "model/InsSys.h"
#include "model/UserPro.h"
#include "model/tests/ParsedLines.h"

#include <gtest/gtest.h>

#include <memory>

namespace model {

namespace {

// Runs the usage scan over short programs and checks the count and the marks of each device. SetUp
// loads the shipped database first, since both parsing and the element ranges depend on it. Type
// then parses the texts and inserts them at the top of the program, and Scan sizes a table for one
// element type and has CollectDeviceUsage fill it.
class DeviceUsageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sys.SetProgramDir(LADIX_PROGRAM_DIR);
        ASSERT_EQ(sys.Load(1, 10), inssys::LoadResult::kLoaded);
    }
    void Type(const std::vector<std::string>& texts)
    {
        ASSERT_TRUE(program.InsertLines(0, ParseLines(sys, texts), false));
    }
    std::uint16_t Elem(const char* name) const
    {
        for (std::uint16_t e = 0; e < sys.GetElemCount(); ++e)
            if (sys.GetElemName(e) == name)
                return e;
        return kNone;
    }
    std::vector<DeviceUsage> Scan(const char* name)
    {
        const std::uint16_t e = Elem(name);
        // Both ends of the range are included, hence the + 1: M0 to M2999 needs 3000 slots. Slot i
        // stands for the lowest number plus i.
        std::vector<DeviceUsage> usage(static_cast<std::size_t>(sys.GetElemMax(e) - sys.GetElemMin(e) + 1));
        CollectDeviceUsage(sys, program, name, sys.GetElemMin(e), usage);
        return usage;
    }

    InsSys sys;
    // Must stay below sys, because members are built in declaration order and the program is
    // constructed from it.
    CUserPro program{sys};
};

TEST_F(DeviceUsageTest, ACoilAndAContactOnOneDeviceGiveBothMarks)
{
    Type({"LD Y5", "OUT Y5", "LD X0", "OUT Y6", "END"});
    const std::vector<DeviceUsage> usage = Scan("Y");
    EXPECT_EQ(usage[5].useCount, 2);
    EXPECT_EQ(usage[5].inputUse, 1);
    EXPECT_EQ(usage[5].outputUse, 1);
    EXPECT_EQ(usage[5].number, 5);
    EXPECT_EQ(usage[5].elemIndex, Elem("Y"));
    EXPECT_EQ(usage[6].useCount, 1);
    EXPECT_EQ(usage[6].inputUse, 0);
    EXPECT_EQ(usage[6].outputUse, 1);
    EXPECT_EQ(usage[7].useCount, 0);
}

TEST_F(DeviceUsageTest, BitGroupsCoverFourDevicesPerDigit)
{
    // K4 covers 16 devices, M10 to M25. K2 from M2996 would run to M3003 but stops at M2999, the
    // last one.
    Type({"LD X0", "MOV K4M10 D0", "MOV K2M2996 D1", "END"});
    const std::vector<DeviceUsage> usage = Scan("M");
    for (int m = 0; m < 3000; ++m) {
        const bool used = (m >= 10 && m <= 25) || m >= 2996;
        EXPECT_EQ(usage[m].useCount, used ? 1 : 0) << "M" << m;
        if (used) {
            EXPECT_EQ(usage[m].number, m);
        }
    }
    // Element 0 of this operand is the digit count K4, so the device M10 is element 1.
    EXPECT_EQ(GetOperandDeviceEnd(sys, *program.GetLine(1), 0, 1), 25);
    EXPECT_EQ(GetOperandDeviceEnd(sys, *program.GetLine(2), 0, 1), 2999);
    EXPECT_EQ(GetOperandDeviceEnd(sys, *program.GetLine(1), 1, 0), 0); // D0: one device
}

TEST_F(DeviceUsageTest, OtherElementsAndNumbersOutsideTheTypeAreNotCounted)
{
    Type({"LD X0", "OUT Y0", "MOV K1 D7", "END"});
    const std::vector<DeviceUsage> usage = Scan("D");
    EXPECT_EQ(usage[7].useCount, 1);
    int total = 0;
    for (const DeviceUsage& u : usage)
        total += u.useCount;
    EXPECT_EQ(total, 1);

    std::vector<DeviceUsage> none(8000);
    // The table starts at number 8000, so D7 falls below it and must leave no mark.
    CollectDeviceUsage(sys, program, "D", 8000, none); // no D type holds 8000
    for (const DeviceUsage& u : none)
        EXPECT_EQ(u.useCount, 0);

    std::vector<DeviceUsage> tooSmall(100);
    // D7, the only D device used, would fit in 100 slots, yet the call throws: the size is not
    // judged by the devices in use.
    EXPECT_THROW(CollectDeviceUsage(sys, program, "D", 0, tooSmall), std::out_of_range);
}

} // namespace

} // namespace model

/*
 * Checks a settings table against a sample object: reading from profile text, resetting to
 * defaults, and writing back whole or by group. The tests share one constant table, whose rows tie
 * a section and key to a member through an accessor. What changes is kept in the object and
 * profile file that each test makes for itself.
 */
#include "platform/SettingsTable.h"

#include <gtest/gtest.h>

namespace platform {

namespace {

// A small settings object of every member width a row can fill.
struct Sample {
    std::uint8_t small = 0;
    std::uint16_t medium = 0;
    int flag = 0;
    std::uint32_t address = 0;
    int kept = 0;

    static const SettingsTable<Sample>& Table()
    {
        using Row = SettingRow<Sample>;
        static constexpr int kSizes[] = {10, 20};
        // A row gives section, key, group number, default and accessor. The row order is also the
        // order in which the keys are written.
        static constexpr Row kRows[] = {
            Row("A", "SMALL", 1, 5, [](Sample& s) -> SettingRef { return s.small; }).Range(1, 9),
            Row("A", "MEDIUM", 1, 20, [](Sample& s) -> SettingRef { return s.medium; }).OneOf(kSizes),
            Row("B", "FLAG", 2, 1, [](Sample& s) { return SettingRef::Flag(s.flag); }),
            Row("B", "ADDRESS", 2, 0, [](Sample& s) -> SettingRef { return s.address; }),
            Row("C", "KEPT", Row::kNoGroup, 3, [](Sample& s) -> SettingRef { return s.kept; })
                .KeptByDefaults(),
        };
        static constexpr SettingsTable<Sample> kTable{kRows};
        return kTable;
    }
};

Sample ReadFrom(const std::string& text)
{
    ProfileFile file;
    file.Parse(text);
    // Its members start at 0, so a 5 or 20 found after reading came from a row's default.
    Sample s;
    Sample::Table().Read(file, s);
    return s;
}

} // namespace

TEST(SettingsTable, ReadKeepsTheMembersLowBitsAndFallsBackOutsideTheAllowedValues)
{
    // The value is judged as cut to the member's width: 258 is 0x102 and leaves 2, 65546 is 65536
    // + 10 and leaves 10. -1 leaves 255 and -10 leaves 65526, neither of them allowed.
    struct Case {
        const char* what;
        std::string file;
        int small;
        int medium;
    } cases[] = {
        {"allowed values", "[A]\nSMALL=7\nMEDIUM=10\n", 7, 10},
        {"missing keys read 0, which is not allowed", "", 5, 20},
        {"above the range", "[A]\nSMALL=10\nMEDIUM=15\n", 5, 20},
        {"low 8 bits in range", "[A]\nSMALL=258\n", 2, 20},
        {"low 16 bits one of the values", "[A]\nMEDIUM=65546\n", 5, 10},
        {"negative", "[A]\nSMALL=-1\nMEDIUM=-10\n", 5, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Sample s = ReadFrom(c.file);
        EXPECT_EQ(s.small, c.small);
        EXPECT_EQ(s.medium, c.medium);
    }
    // Without a range, any value and 0 for a missing key.
    const Sample s = ReadFrom("[B]\nFLAG=5\nADDRESS=-1062731519\n");
    EXPECT_EQ(s.flag, 5);
    EXPECT_EQ(s.address, 0xC0A80101u);
    // The row's default of 1 plays no part here.
    EXPECT_EQ(ReadFrom("").flag, 0);
}

TEST(SettingsTable, DefaultsAreSetAndWrittenInTableOrder)
{
    Sample s;
    // Neither the initial 0 nor the row's default 3, so a reset would show.
    s.kept = 9;
    Sample::Table().SetDefaults(s, true);
    EXPECT_EQ(s.small, 5);
    EXPECT_EQ(s.medium, 20);
    EXPECT_EQ(s.flag, 1);
    EXPECT_EQ(s.kept, 9) << "kept by the defaults";
    // With false, the row marked KeptByDefaults is reset too.
    Sample::Table().SetDefaults(s, false);
    EXPECT_EQ(s.kept, 3);

    ProfileFile file;
    ASSERT_TRUE(Sample::Table().WriteDefaults(file));
    EXPECT_EQ(file.Text(), "[A]\r\nSMALL=5\r\nMEDIUM=20\r\n[B]\r\nFLAG=1\r\nADDRESS=0\r\n[C]\r\nKEPT=3\r\n");
}

TEST(SettingsTable, AGroupWritesOnlyItsKeys)
{
    Sample s;
    s.small = 8;
    s.medium = 10;
    s.flag = 7;
    s.address = 0xC0A80101u;
    s.kept = 4;
    const auto& table = Sample::Table();
    EXPECT_TRUE(table.HasGroup(1));
    EXPECT_TRUE(table.HasGroup(2));
    EXPECT_FALSE(table.HasGroup(3));

    ProfileFile file;
    file.Parse("[B]\r\nFLAG=0\r\n; note\r\n");
    // FLAG is replaced where it stands; the new ADDRESS goes after the section's last key, ahead
    // of the note.
    ASSERT_TRUE(table.WriteGroup(file, s, 2));
    // A flag is written as 1 or 0, a 32-bit address as "%d" of its bits.
    EXPECT_EQ(file.Text(), "[B]\r\nFLAG=1\r\nADDRESS=-1062731519\r\n; note\r\n");
    // A group without rows counts as written and leaves the text alone.
    ASSERT_TRUE(table.WriteGroup(file, s, 3));
    EXPECT_EQ(file.Text(), "[B]\r\nFLAG=1\r\nADDRESS=-1062731519\r\n; note\r\n");
}

} // namespace platform

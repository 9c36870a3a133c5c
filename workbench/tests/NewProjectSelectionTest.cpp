/*
 * Checks how a choice of controller series and type is preselected and kept consistent over a
 * catalog. The first three tests scan the same catalog, built in memory as the bytes the scanner
 * reads, then drive a selection by list position and compare its names, positions and codes.
 * Positions count entries in the lists while codes are the numbers stored in the records, and the
 * two differ here: position 0 is series code 1. The last test uses a catalog that was never
 * scanned.
 */
#include "workbench/NewProjectSelection.h"

#include "platform/ByteWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace workbench {
namespace {

// A catalog with two series (codes 1 and 0), a third one without types, and
// types listed out of series order as a database may hold them.
InsSysCatalog MakeCatalog()
{
    // Built through the scanner's own input so the test needs no setter.
    std::vector<std::uint8_t> f(32, 0);
    auto u16 = [&f](std::uint16_t v) { platform::ByteWriter(f).U16LE(v); };
    // Fills the rest of the field with zeros and cuts a longer string: "S1" in a 32 byte field is
    // two characters and 30 zeros.
    auto text = [&f](const std::string& s, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i)
            f.push_back(i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0);
    };
    // Both counts must match the records appended below, or the scan reads a different number of
    // entries than the tests expect.
    f[16] = 3; // series
    f[18] = 4; // types
    for (auto [name, code] : {std::pair<const char*, std::uint16_t>{"S1", 1}, {"S0", 0}, {"S7", 7}}) {
        // A series record takes 272 + 32 + 8 + 8 = 320 bytes, so after the 32 byte header the
        // three of them end at offset 992, where the types begin.
        f.insert(f.end(), 16 + 256, 0);
        text(name, 32);
        u16(code);
        u16(0);
        u16(0);
        u16(0);
        f.insert(f.end(), 8, 0);
    }
    for (auto [name, code, series] : {std::tuple<const char*, std::uint16_t, std::uint16_t>{"T10", 10, 1},
                                      {"T1", 1, 0},
                                      {"T11", 11, 1},
                                      {"T12", 12, 1}}) {
        text(name, 60);
        u16(code);
        u16(series);
        f.insert(f.end(), 12 + 256, 0);
    }
    InsSysCatalog catalog;
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(catalog.Scan(f), InsSysCatalog::ScanResult::kOk);
    return catalog;
}

TEST(NewProjectSelectionTest, PreselectsTheStoredSeriesAndTypeOrFallsBackToTheFirst)
{
    const InsSysCatalog catalog = MakeCatalog();
    struct Case {
        const char* name;
        std::uint16_t series, type;
        int seriesPos, typePos;
        std::uint16_t outSeries, outType;
        std::vector<std::string> types;
    };
    // The series is settled first and the type is then looked up in it: unknown series 9 falls
    // back to S1 at position 0, where type 12 is still found at position 2.
    const Case cases[] = {
        {"stored pair", 1, 11, 0, 1, 1, 11, {"T10", "T11", "T12"}},
        {"type of another series", 1, 1, 0, 0, 1, 10, {"T10", "T11", "T12"}},
        {"second series", 0, 1, 1, 0, 0, 1, {"T1"}},
        {"unknown series", 9, 12, 0, 2, 1, 12, {"T10", "T11", "T12"}},
        {"series without types keeps the given type", 7, 42, 2, -1, 7, 42, {}},
    };
    for (const Case& c : cases) {
        NewProjectSelection sel(catalog, c.series, c.type);
        EXPECT_EQ(sel.SeriesNames(), (std::vector<std::string>{"S1", "S0", "S7"})) << c.name;
        EXPECT_EQ(sel.SeriesPosition(), c.seriesPos) << c.name;
        EXPECT_EQ(sel.TypePosition(), c.typePos) << c.name;
        EXPECT_EQ(sel.TypeNames(), c.types) << c.name;
        EXPECT_EQ(sel.GetSeriesCode(), c.outSeries) << c.name;
        EXPECT_EQ(sel.GetPlcType(), c.outType) << c.name;
    }
}

TEST(NewProjectSelectionTest, ChangingTheSeriesRefillsTheTypesAndKeepsACommonType)
{
    const InsSysCatalog catalog = MakeCatalog();
    NewProjectSelection sel(catalog, 1, 12);
    // The argument is a position, so 1 means S0, whose code is 0. Type 12 does not belong to it
    // and gives way to T1.
    sel.SelectSeries(1);
    EXPECT_EQ(sel.GetSeriesCode(), 0);
    EXPECT_EQ(sel.TypeNames(), std::vector<std::string>{"T1"});
    EXPECT_EQ(sel.GetPlcType(), 1);

    sel.SelectSeries(0);
    EXPECT_EQ(sel.TypeNames(), (std::vector<std::string>{"T10", "T11", "T12"}));
    EXPECT_EQ(sel.GetPlcType(), 10); // T1 is not a type of S1: its first type

    sel.SelectType(2);
    EXPECT_EQ(sel.GetPlcType(), 12);
    EXPECT_EQ(sel.TypePosition(), 2);
}

TEST(NewProjectSelectionTest, PickingTheSelectedEntryAgainOrAnEntryOutsideTheListChangesNothing)
{
    const InsSysCatalog catalog = MakeCatalog();
    NewProjectSelection sel(catalog, 1, 11);
    sel.SelectSeries(0);
    sel.SelectSeries(5);
    sel.SelectSeries(-1);
    sel.SelectType(1);
    // One past the end: S1 has three types, at positions 0 to 2.
    sel.SelectType(3);
    EXPECT_EQ(sel.GetSeriesCode(), 1);
    EXPECT_EQ(sel.GetPlcType(), 11);
    EXPECT_EQ(sel.TypePosition(), 1);
}

TEST(NewProjectSelectionTest, AnEmptyCatalogOffersNothing)
{
    const InsSysCatalog empty;
    NewProjectSelection sel(empty, 1, 10);
    EXPECT_TRUE(sel.SeriesNames().empty());
    EXPECT_EQ(sel.SeriesPosition(), -1);
    EXPECT_EQ(sel.TypePosition(), -1);
}

} // namespace
} // namespace workbench

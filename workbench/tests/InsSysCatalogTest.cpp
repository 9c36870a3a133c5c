/*
 * Scans the instruction database for its series and controller types, and checks the lists against
 * fixed values and against the full loader, which must accept each type the catalog offers.
 * Damaged files are made from a copy of the shipped one, by overwriting a single 16-bit count or
 * by cutting the end off. A scan that fails must leave both lists empty, whatever an earlier scan
 * had put there.
 */
#include "workbench/InsSysCatalog.h"

#include "model/InsSys.h"
#include "platform/ByteOrder.h"
#include "platform/ByteReader.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace workbench {
using testsupport::TempFolder;

namespace {

// A failed read is recorded with EXPECT, because ASSERT cannot be used in a function that returns
// a value. The caller still gets the vector and has to check what it makes of it.
std::vector<std::uint8_t> ShippedDatabase()
{
    std::vector<std::uint8_t> file;
    EXPECT_TRUE(platform::ReadWholeFile(std::string(LADIX_PROGRAM_DIR) + "/InsSys.tql", file));
    return file;
}

// Overwrites two bytes in place, low byte first, so the file keeps its length and only the count
// changes.
void PutU16(std::vector<std::uint8_t>& file, std::size_t at, std::uint16_t v)
{
    platform::StoreU16LE(file, at, v);
}

TEST(InsSysCatalogTest, ListsTheShippedSeriesAndControllerTypesInFileOrder)
{
    InsSysCatalog catalog;
    ASSERT_EQ(catalog.Scan(ShippedDatabase()), InsSysCatalog::ScanResult::kOk);

    ASSERT_EQ(catalog.GetSeries().size(), 2u);
    EXPECT_EQ(catalog.GetSeries()[0].name, "LX1\xcf\xb5\xc1\xd0"); // LX1系列
    EXPECT_EQ(catalog.GetSeries()[0].code, 1);
    EXPECT_EQ(catalog.GetSeries()[1].name, "LX0\xcf\xb5\xc1\xd0"); // LX0系列
    EXPECT_EQ(catalog.GetSeries()[1].code, 0);

    // A type refers to its series by code, not by position: LX0-14MR has series 0, although that
    // series is second in the list.
    struct Expected {
        const char* name;
        std::uint16_t code;
        std::uint16_t series;
    };
    const Expected expected[] = {{"LX1-32MR", 10, 1},
                                 {"LX1-16MR", 11, 1},
                                 {"LX1-24MT \xbc\xf2\xd2\xd7\xd0\xcd", 12, 1}, // 简易型
                                 {"LX0-14MR", 1, 0}};
    // The sizes must match before the loop, which indexes both lists by the same number.
    ASSERT_EQ(catalog.GetPlcTypes().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(catalog.GetPlcTypes()[i].name, expected[i].name);
        EXPECT_EQ(catalog.GetPlcTypes()[i].code, expected[i].code);
        EXPECT_EQ(catalog.GetPlcTypes()[i].series, expected[i].series);
    }
}

TEST(InsSysCatalogTest, AgreesWithTheDatabaseLoaderOnEveryControllerType)
{
    InsSysCatalog catalog;
    ASSERT_EQ(catalog.Scan(ShippedDatabase()), InsSysCatalog::ScanResult::kOk);
    for (const auto& type : catalog.GetPlcTypes()) {
        // A fresh loader for each type, so nothing loaded for the type before can make this one
        // pass.
        model::InsSys sys;
        EXPECT_EQ(sys.LoadFile(std::string(LADIX_PROGRAM_DIR) + "/InsSys.tql", type.series, type.code),
                  model::inssys::LoadResult::kLoaded)
            << type.name;
        EXPECT_EQ(sys.GetPlcTypeName(), type.name);
    }
}

TEST(InsSysCatalogTest, RefusesDamagedFilesWholeAndLeavesBothListsEmpty)
{
    const std::vector<std::uint8_t> shipped = ShippedDatabase();
    ASSERT_GT(shipped.size(), 100u);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
    };
    std::vector<Case> cases;
    {
        auto f = shipped;
        PutU16(f, 16, 65); // more series than the list holds
        cases.push_back({"65 series", f});
    }
    {
        auto f = shipped;
        PutU16(f, 18, 257); // more controller types than the list holds
        cases.push_back({"257 types", f});
    }
    {
        auto f = shipped;
        // 200 is below the limit the case above goes over, so this file can be refused only
        // because its types would run past the end.
        PutU16(f, 18, 200); // types counted past the end of the file
        cases.push_back({"types past the end", f});
    }
    {
        auto f = shipped;
        // The first series' instruction count, far beyond the file.
        PutU16(f, 32 + 16 + 256 + 32 + 2 + 4, 60000);
        cases.push_back({"instructions past the end", f});
    }
    cases.push_back(
        {"cut in the first series", std::vector<std::uint8_t>(shipped.begin(), shipped.begin() + 200)});
    // Twenty bytes still hold both counts, at 16 and 18, but not the whole head.
    cases.push_back(
        {"shorter than the head", std::vector<std::uint8_t>(shipped.begin(), shipped.begin() + 20)});

    for (const Case& c : cases) {
        InsSysCatalog catalog;
        // The good file goes first, so that the lists are filled and the checks below prove that a
        // failed scan clears them.
        ASSERT_EQ(catalog.Scan(shipped), InsSysCatalog::ScanResult::kOk);
        EXPECT_EQ(catalog.Scan(c.file), InsSysCatalog::ScanResult::kDamaged) << c.name;
        EXPECT_TRUE(catalog.GetSeries().empty()) << c.name;
        EXPECT_TRUE(catalog.GetPlcTypes().empty()) << c.name;
    }
}

TEST(InsSysCatalogTest, AMissingFileGivesEmptyLists)
{
    TempFolder folder;
    InsSysCatalog catalog;
    // A file that cannot be read has a result of its own, apart from a damaged one.
    EXPECT_EQ(catalog.ScanFile(folder.File("InsSys.tql")), InsSysCatalog::ScanResult::kUnreadable);
    EXPECT_TRUE(catalog.IsEmpty());
    EXPECT_TRUE(catalog.GetPlcTypes().empty());
}

} // namespace
} // namespace workbench

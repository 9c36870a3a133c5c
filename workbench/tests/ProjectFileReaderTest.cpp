/*
 * Builds project files in memory, each a 32-byte head followed by 32-byte records, and runs them
 * through ProjectFileReader. A Check or Read comes first and decides whether the bytes are
 * acceptable; CopyInto then moves what was taken into an image of CUserPro::kImageSize bytes and
 * fills the rest with 0xFF. The reader holds the taken file between these two steps, so the order
 * matters: CopyInto throws after a failed Read. The name checks are static and need no reader.
 */
#include "workbench/ProjectFileReader.h"

#include "model/UserPro.h"
#include "platform/ByteOrder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace workbench {
using testsupport::TempFolder;

namespace {

using Result = ProjectFileReader::ReadResult;

// A project file: the head with the capacity, then `records` records whose
// bytes are all `fill`.
std::vector<std::uint8_t> ProjectFile(std::uint16_t capacity, std::size_t records, std::uint8_t fill = 0x5A)
{
    // Bytes of the head that are not set below stay 0xFF.
    std::vector<std::uint8_t> f(32, 0xFF);
    const std::uint8_t head[] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x00, 0x01, 0x00, 0x0A};
    std::copy(std::begin(head), std::end(head), f.begin());
    // The capacity sits at offsets 9 and 10, high byte first: 8000 is 0x1F40, so byte 9 is 0x1F
    // and byte 10 is 0x40.
    platform::StoreU16BE(f, 9, capacity);
    f.insert(f.end(), records * 32, fill);
    return f;
}

TEST(ProjectFileReaderTest, TakesOnlyNamesEndingInLdx)
{
    struct Case {
        const char* name;
        bool valid;
    };
    // Letter case is ignored and a name may be nothing but the extension, but the dot is required:
    // "ldx" fails.
    const Case cases[] = {
        {"a.ldx", true},
        {"MOTOR.LDX", true},
        {".ldx", true},
        {"\xb9\xa4\xb3\xcc.Ldx", true}, // 工程.Ldx
        {"ldx", false},
        {"a.ld", false},
        {"a.ldxx", false},
        {"a.cmt", false},
        {"a\xb9\xa4ldx", false}, // the last four bytes start inside a double-byte character
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProjectFileReader::IsProjectFileName(c.name), c.valid) << c.name;
    EXPECT_EQ(ProjectFileReader::FileNameOf("/home/u/p/a.ldx"), "a.ldx");
    EXPECT_EQ(ProjectFileReader::FileNameOf("a.ldx"), "a.ldx");
}

TEST(ProjectFileReaderTest, ChecksTheWholeFileBeforeAnythingIsTaken)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        Result result;
    };
    // The record count need not match the capacity: a file with no records at all still passes.
    // The capacity itself must be an accepted value, so 3000 is refused although it lies between
    // 2000 and 4000.
    std::vector<Case> cases = {
        {"END only", ProjectFile(8000, 1), Result::kOk},
        {"full 2000", ProjectFile(2000, 2000), Result::kOk},
        {"full 16000", ProjectFile(16000, 16000), Result::kOk},
        {"head only", ProjectFile(4000, 0), Result::kOk},
        {"capacity 0", ProjectFile(0, 1), Result::kBadCapacity},
        {"capacity 3000", ProjectFile(3000, 1), Result::kBadCapacity},
        {"capacity 65535", ProjectFile(0xFFFF, 1), Result::kBadCapacity},
        {"empty", {}, Result::kBadSignature},
    };
    {
        auto f = ProjectFile(8000, 0);
        // Signature and capacity are still intact in these 20 bytes; the file fails because the
        // 32-byte head is incomplete.
        f.resize(20);
        cases.push_back({"short head", f, Result::kBadSignature});
    }
    {
        auto f = ProjectFile(8000, 3);
        // The fifth byte changes from 0x55 to 0x56, so a single differing signature byte is enough
        // for a refusal.
        f[4] = 0x56;
        cases.push_back({"signature", f, Result::kBadSignature});
    }
    for (const Case& c : cases) {
        ProjectFileReader reader;
        EXPECT_EQ(reader.Check(c.file), c.result) << c.name;
    }
}

TEST(ProjectFileReaderTest, TakesTheRecordsUpToTheCapacityAndNoFurther)
{
    constexpr std::uint16_t kCapacity = 2000;
    constexpr std::size_t kRecords = std::size_t{kCapacity} * 32;
    struct Case {
        const char* name;
        std::ptrdiff_t bodyBytes; // the file's bytes after the head, against the capacity's
    };
    // With 2000 records the full file has 32 + 64000 = 64032 bytes. The cases give 64032, 64000,
    // 64016 and 64074 bytes, so a length that is no multiple of 32 is accepted too.
    const Case cases[] = {
        {"exact", 0},
        {"one record short", -32},
        {"half a record short", -16},
        {"one record and ten bytes past the capacity", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The records are numbered by their bytes; what lies past the
        // capacity is a byte no record of it holds.
        auto file = ProjectFile(kCapacity, 0);
        // Record 199 holds the value 199 and record 200 starts again at 0, so no record byte
        // reaches 0xEE (238).
        for (std::size_t i = 0; i < kRecords; ++i)
            file.push_back(static_cast<std::uint8_t>(i / 32 % 200));
        // The sum is formed in signed arithmetic because bodyBytes can be negative. The value 0xEE
        // is used only when the file grows.
        file.resize(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(file.size()) + c.bodyBytes), 0xEE);
        ProjectFileReader reader;
        const Result result = reader.Check(file);
        EXPECT_EQ(result, Result::kOk);
        if (result != Result::kOk)
            continue;
        // The image starts as zeros, so a 0xFF found later must have been written by CopyInto.
        std::vector<std::uint8_t> image(model::CUserPro::kImageSize, 0x00);
        reader.CopyInto(image);
        // A short file ends the comparison at its own last byte, a long one at the capacity: 64016
        // for the half record, 64032 for the file of 64074 bytes.
        const std::size_t taken = std::min(file.size(), 32 + kRecords);
        EXPECT_TRUE(
            std::equal(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(taken), image.begin()));
        EXPECT_TRUE(std::all_of(image.begin() + static_cast<std::ptrdiff_t>(taken), image.end(),
                                [](std::uint8_t b) { return b == 0xFF; }))
            << "nothing past the file or past the capacity is taken";
    }
}

TEST(ProjectFileReaderTest, CopyFillsTheRecordsBehindTheFileWith0xFF)
{
    std::vector<std::uint8_t> image(model::CUserPro::kImageSize, 0x00);
    ProjectFileReader reader;
    // The file is 32 + 2 * 32 = 96 bytes long, so from byte 96 on the image must be 0xFF, although
    // the capacity would allow 3998 more records.
    const auto file = ProjectFile(4000, 2, 0x11);
    ASSERT_EQ(reader.Check(file), Result::kOk);
    EXPECT_EQ(reader.GetCapacity(), 4000);
    reader.CopyInto(image);
    EXPECT_TRUE(std::equal(file.begin(), file.end(), image.begin()));
    EXPECT_TRUE(std::all_of(image.begin() + static_cast<std::ptrdiff_t>(file.size()), image.end(),
                            [](std::uint8_t b) { return b == 0xFF; }));
}

TEST(ProjectFileReaderTest, ReadsFromDiskAndReportsAMissingFile)
{
    TempFolder folder;
    const auto file = ProjectFile(8000, 5);
    folder.Write("p.ldx", std::string(file.begin(), file.end()));
    ProjectFileReader reader;
    // This read succeeds on purpose: the failing read below must also discard what was taken here,
    // or CopyInto would not throw.
    EXPECT_EQ(reader.Read(folder.File("p.ldx")), Result::kOk);
    std::vector<std::uint8_t> image(model::CUserPro::kImageSize);
    EXPECT_EQ(reader.Read(folder.File("missing.ldx")), Result::kUnreadable);
    // Nothing was taken from a file that failed: there is nothing to copy.
    EXPECT_THROW(reader.CopyInto(image), std::logic_error);
}

} // namespace
} // namespace workbench

// Reading a regular file range by range: what opens, which ranges are read
// and which are refused, and a file cut after it was opened.

#include "platform/FileRangeReader.h"
#include "testsupport/NotRegularFiles.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

namespace {

using testsupport::TempFolder;

// Reads count bytes at offset and returns them as text, with the outcome in ok. The buffer starts
// as zeros and is returned after a refused read too, so the text means something only when ok is
// true.
std::string Range(const FileRangeReader& file, std::size_t offset, std::size_t count, bool& ok)
{
    std::vector<std::uint8_t> out(count, 0);
    ok = file.ReadAt(offset, out);
    return std::string(out.begin(), out.end());
}

// The limit is inclusive: the ten-byte file opens with a limit of 10 and is too large for 9.
// Folders, devices and pipes are refused by kind, whatever the limit.
TEST(FileRangeReader, OpensRegularFilesWithinTheLimitOnly)
{
    TempFolder dir;
    dir.Write("ten.bin", std::string("0123456789"));
    std::filesystem::create_directory(dir.File("folder"));
    // Nobody ever writes to this pipe, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::size_t limit;
        FileRangeReader::OpenResult result;
    };
    const Case cases[] = {
        {dir.File("ten.bin"), 10, FileRangeReader::OpenResult::kOk},
        {dir.File("ten.bin"), 9, FileRangeReader::OpenResult::kTooLarge},
        {dir.File("missing.bin"), 100, FileRangeReader::OpenResult::kCannotOpen},
        {dir.File("folder"), 100, FileRangeReader::OpenResult::kNotRegular},
        {"/dev/null", 100, FileRangeReader::OpenResult::kNotRegular},
        {dir.File("pipe"), 100, FileRangeReader::OpenResult::kNotRegular},
    };
    // A pipe is not waited on.
    const testsupport::PipeWatch watch(dir.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FileRangeReader file;
        EXPECT_EQ(file.Open(c.path, c.limit), c.result);
        // After a refused open the size is 0 and reading even one byte fails, so a caller that
        // ignores the result gets no data.
        EXPECT_EQ(file.Size(), c.result == FileRangeReader::OpenResult::kOk ? 10u : 0u);
        std::vector<std::uint8_t> one(1);
        EXPECT_EQ(file.ReadAt(0, one), c.result == FileRangeReader::OpenResult::kOk);
    }
    EXPECT_FALSE(watch.TimedOut()) << "the open waited on the pipe";
}

TEST(FileRangeReader, ReadsRangesInsideTheFileAndRefusesRangesPastItsEnd)
{
    TempFolder dir;
    dir.Write("ten.bin", std::string("0123456789"));
    FileRangeReader file;
    ASSERT_EQ(file.Open(dir.File("ten.bin"), 100), FileRangeReader::OpenResult::kOk);
    bool ok = false;
    EXPECT_EQ(Range(file, 0, 10, ok), "0123456789");
    EXPECT_TRUE(ok);
    // A range may end exactly at the end of the file: 7 + 3 = 10.
    EXPECT_EQ(Range(file, 7, 3, ok), "789");
    EXPECT_TRUE(ok);
    Range(file, 10, 0, ok);
    EXPECT_TRUE(ok); // nothing, at the end
    Range(file, 8, 3, ok);
    EXPECT_FALSE(ok); // one byte past the end
    // An empty range is still checked for its offset: 10 is the end and passes, 11 lies beyond it.
    Range(file, 11, 0, ok);
    EXPECT_FALSE(ok);
    // Offset and count add up to 1 after wrapping, which would look like a range inside the file
    // if the sum were compared with the size.
    Range(file, static_cast<std::size_t>(-1), 2, ok);
    EXPECT_FALSE(ok);
    // Reads in any order.
    EXPECT_EQ(Range(file, 2, 2, ok), "23");
    EXPECT_TRUE(ok);
}

TEST(FileRangeReader, AFileCutAfterItWasOpenedFailsTheReadsPastTheCut)
{
    TempFolder dir;
    dir.Write("ten.bin", std::string("0123456789"));
    FileRangeReader file;
    ASSERT_EQ(file.Open(dir.File("ten.bin"), 100), FileRangeReader::OpenResult::kOk);
    // The file shrinks behind the reader's back, so ranges that were valid for the ten bytes found
    // at opening may no longer have data.
    std::filesystem::resize_file(dir.File("ten.bin"), 4);
    bool ok = false;
    EXPECT_EQ(Range(file, 0, 4, ok), "0123");
    EXPECT_TRUE(ok);
    // Bytes 2 and 3 still exist but 4 and 5 do not; a read that is only partly filled counts as
    // failed.
    Range(file, 2, 4, ok);
    EXPECT_FALSE(ok);
    // This range lies wholly behind the cut, where the system reports end of file rather than an
    // error, and that must fail as well.
    Range(file, 6, 2, ok);
    EXPECT_FALSE(ok);
}

} // namespace

} // namespace platform

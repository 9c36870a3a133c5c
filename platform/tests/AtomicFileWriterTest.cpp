#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"

#include "testsupport/FileSizeLimit.h"
#include "testsupport/SaveTargets.h"
#include "testsupport/TempFolder.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::CasesNotRun;
using testsupport::CheckSaveOntoEveryKindOfTarget;
using testsupport::FileSizeLimit;
using testsupport::FolderSnapshot;
using testsupport::SaveOutcome;
using testsupport::SaveUnderTest;
using testsupport::TempFolder;

using namespace platform;

namespace {

const std::string kOld = "old content\r\n";

} // namespace

TEST(AtomicFileWriter, CommitReplacesTheFile)
{
    TempFolder dir;
    dir.Write("a.ldx", kOld);
    AtomicFileWriter w(dir.File("a.ldx"));
    ASSERT_TRUE(w.Open());
    ASSERT_TRUE(w.Write(std::string_view("new ")));
    ASSERT_TRUE(w.Write(std::string_view("content")));
    EXPECT_EQ(dir.Read("a.ldx"), kOld); // nothing visible before the commit
    ASSERT_TRUE(w.Commit());
    EXPECT_EQ(dir.Read("a.ldx"), "new content");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.ldx"});
}

TEST(AtomicFileWriter, WriteFailingHalfWayLeavesOldFileAndNoTemporary)
{
    TempFolder dir;
    dir.Write("a.ldx", kOld);
    const auto expectUntouched = [&] {
        EXPECT_EQ(dir.Read("a.ldx"), kOld);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.ldx"});
    };
    const std::string big(64 * 1024, 'x');
    FileSizeLimit limit(16 * 1024);
    {
        AtomicFileWriter w(dir.File("a.ldx"));
        ASSERT_TRUE(w.Open());
        ASSERT_TRUE(w.Write(std::string_view(big.data(), 1024)));
        EXPECT_FALSE(w.Write(std::string_view(big))); // passes the limit part-way
        EXPECT_TRUE(w.Failed());
        EXPECT_FALSE(w.Write(std::string_view("more"))); // stays failed
        EXPECT_FALSE(w.Commit());
    }
    expectUntouched();
    // The one-call form reports the same failure.
    EXPECT_FALSE(WriteFileAtomically(dir.File("a.ldx"), std::string_view(big)));
    expectUntouched();
}

TEST(AtomicFileWriter, WriterDroppedWithoutCommitLeavesOldFile)
{
    TempFolder dir;
    dir.Write("a.ldx", kOld);
    {
        AtomicFileWriter w(dir.File("a.ldx"));
        ASSERT_TRUE(w.Open());
        ASSERT_TRUE(w.Write(std::string_view("half")));
    }
    EXPECT_EQ(dir.Read("a.ldx"), kOld);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.ldx"});
}

TEST(AtomicFileWriter, MissingFolderFailsToOpen)
{
    TempFolder dir;
    AtomicFileWriter w(dir.File("none/a.ldx"));
    EXPECT_FALSE(w.Open());
    EXPECT_FALSE(w.Write(std::string_view("x")));
    EXPECT_FALSE(w.Commit());
    EXPECT_FALSE(WriteFileAtomically(dir.File("none/a.ldx"), std::string_view("x")));
}

TEST(AtomicFileWriter, KeepsPermissionsOfReplacedFile)
{
    TempFolder dir;
    dir.Write("a.ldx", kOld);
    ASSERT_EQ(::chmod(dir.File("a.ldx").c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(dir.File("a.ldx"), std::string_view("x")));
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("a.ldx").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// The umask is read when the program starts, so each case runs in a fresh
// copy of the test program started under that umask.
TEST(AtomicFileWriter, NewFileTakesTheUmaskOfTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        mode_t umask;
        const char* expected; // the new file's mode, as the child prints it
    };
    const Case cases[] = {{077, "mode 600"}, {022, "mode 644"}, {002, "mode 664"}, {0, "mode 666"}};
    for (const Case& c : cases) {
        TempFolder dir;
        const mode_t old = ::umask(c.umask);
        EXPECT_EXIT(
            {
                struct stat st {};
                const bool ok = WriteFileAtomically(dir.File("new.ldx"), std::string_view("x")) &&
                                ::stat(dir.File("new.ldx").c_str(), &st) == 0;
                std::fprintf(stderr, "mode %o\n", ok ? static_cast<unsigned>(st.st_mode & 07777) : 0u);
                std::exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), c.expected)
            << "umask " << std::oct << c.umask;
        ::umask(old);
    }
}

// The temporary is unnamed until the commit: a program killed half-way
// through a save leaves the old file and nothing beside it.
TEST(AtomicFileWriter, KilledWriterLeavesNoTemporary)
{
    TempFolder dir;
    dir.Write("a.ldx", kOld);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AtomicFileWriter w(dir.File("a.ldx"));
        if (w.Open() && w.Write(std::string_view("half of the new content")))
            ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer in the child did not open or write";
    EXPECT_EQ(dir.Read("a.ldx"), kOld);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.ldx"});
}

// A name may be as long as the file system allows (255 bytes): no temporary
// name made from it can pass that limit.
TEST(AtomicFileWriter, LongestNameIsWrittenAndReplaced)
{
    TempFolder dir;
    const std::string name = std::string(251, 'n') + ".ldx";
    ASSERT_EQ(name.size(), 255u);
    ASSERT_TRUE(WriteFileAtomically(dir.File(name), std::string_view("first")));
    EXPECT_EQ(dir.Read(name), "first");
    ASSERT_TRUE(WriteFileAtomically(dir.File(name), std::string_view("second")));
    EXPECT_EQ(dir.Read(name), "second");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{name});
}

// Saving needs only the right to write into the folder, not to list it.
TEST(AtomicFileWriter, AFolderThatCannotBeListedIsStillWritten)
{
    TempFolder dir;
    ASSERT_EQ(::mkdir(dir.File("drop").c_str(), 0700), 0);
    ASSERT_TRUE(WriteFileAtomically(dir.File("drop/a.ldx"), std::string_view("first")));
    ASSERT_EQ(::chmod(dir.File("drop").c_str(), 0300), 0);
    EXPECT_TRUE(WriteFileAtomically(dir.File("drop/a.ldx"), std::string_view("second")));
    EXPECT_TRUE(WriteFileAtomically(dir.File("drop/b.ldx"), std::string_view("new")));
    ASSERT_EQ(::chmod(dir.File("drop").c_str(), 0700), 0);
    EXPECT_EQ(dir.Read("drop/a.ldx"), "second");
    EXPECT_EQ(dir.Read("drop/b.ldx"), "new");
}

TEST(ReadWholeFile, ReadsBytesAndRefusesMissingOrOversizedFiles)
{
    TempFolder dir;
    dir.Write("a.bin", std::string("\x00\x01\xFF", 3));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(dir.File("a.bin"), bytes));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x00, 0x01, 0xFF}));
    EXPECT_FALSE(ReadWholeFile(dir.File("a.bin"), bytes, 2));
    EXPECT_FALSE(ReadWholeFile(dir.File("missing.bin"), bytes));
}

// Files larger than one read step come in whole; a file of exactly the
// limit is taken. A device is no file to read: refused, even an empty one.
TEST(ReadWholeFile, ReadsLargeFilesWholeAndRefusesDevices)
{
    TempFolder dir;
    std::string large(200'000, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) {
        large[i] = static_cast<char>((i * 31) % 251);
    }
    dir.Write("large.bin", large);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(dir.File("large.bin"), bytes, large.size()));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), large);
    EXPECT_FALSE(ReadWholeFile(dir.File("large.bin"), bytes, large.size() - 1));

    EXPECT_FALSE(ReadWholeFile("/dev/null", bytes));
    EXPECT_FALSE(ReadWholeFile("/dev/zero", bytes, 300'000));
}

// A save does to the file the user named what opening it for writing would:
// a file the user may not write, and anything that is no regular file, is
// refused and left as it was; a link leads to the file written and stays; a
// file with two names keeps both, and gets its old bytes back under both
// when the write over them stops part-way. Nothing else in the folder
// changes.
TEST(AtomicFileWriter, SavesTheFileTheNameLeadsToOrRefusesIt)
{
    const SaveUnderTest save{
        {"a.ldx"}, [](const std::string& into) {
            AtomicFileWriter w(into + "/a.ldx");
            if (w.Open() && w.Write(std::string_view("new content, longer than the old\r\n")) && w.Commit())
                return w.Error() == 0 ? SaveOutcome::kSaved : SaveOutcome::kWrong;
            return w.Error() != 0 ? SaveOutcome::kFailureTold : SaveOutcome::kWrong;
        }};
    const std::vector<std::string> notRun = CheckSaveOntoEveryKindOfTarget(save);
    if (!notRun.empty())
        GTEST_SKIP() << CasesNotRun(notRun);
}

// Files committed together go back to what they were when a later one
// fails, whichever way the first was written: through a link, or in place
// for a file with a second name.
TEST(AtomicFileWriter, CommitTogetherPutsBackAFileWrittenThroughALinkOrInPlace)
{
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> setUp; // makes a.ldx
    };
    const Case cases[] = {
        {"a plain file", [](const TempFolder& dir) { dir.Write("a.ldx", kOld); }},
        {"a missing file", [](const TempFolder&) {}},
        {"a link to a file",
         [](const TempFolder& dir) {
             dir.Write("real.ldx", kOld);
             ASSERT_EQ(::symlink("real.ldx", dir.File("a.ldx").c_str()), 0);
         }},
        {"a file with a second name",
         [](const TempFolder& dir) {
             dir.Write("a.ldx", kOld);
             ASSERT_EQ(::link(dir.File("a.ldx").c_str(), dir.File("b.ldx").c_str()), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        c.setUp(dir);
        dir.Write("a.cmt", kOld);
        const auto before = FolderSnapshot(dir.Path());
        AtomicFileWriter::InjectCommitFault(
            [](const std::string& target) { return target.ends_with(".cmt"); });
        AtomicFileWriter first(dir.File("a.ldx"));
        AtomicFileWriter second(dir.File("a.cmt"));
        const bool written = first.Open() && first.Write(std::string_view("new content")) && second.Open() &&
                             second.Write(std::string_view("new content"));
        const bool committed = CommitTogether({&first, &second});
        AtomicFileWriter::InjectCommitFault({});
        ASSERT_TRUE(written);
        EXPECT_FALSE(committed);
        EXPECT_EQ(FolderSnapshot(dir.Path()), before);
    }
}

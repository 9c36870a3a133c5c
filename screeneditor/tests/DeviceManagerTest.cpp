// The device manager's table without its window: loading "device.lib",
// the rows, adding up to 100 devices, modifying and deleting them, and
// leaving, which writes the file only after a change and never loses what
// the user entered when it cannot.

#include "screeneditor/DeviceManager.h"
#include "screeneditor/RecordListFile.h"
#include "screeneditor/tests/UnwritableFolder.h"

#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace vyra {
namespace {

using Leave = DeviceManager::LeaveResult;

// Builds a whole stored record from i alone, so a test can compare a stored device with Device(i)
// in full. The leading digit, the two-digit name length and the name come first: Device(0) starts
// with "004PLC0", Device(500) with "006PLC500".
std::string Device(int i)
{
    const std::string name = "PLC" + std::to_string(i);
    // One digit completes the length field only while the name has at most nine characters, so i
    // must stay below 1000000. A longer name would push the fields behind it out of place.
    std::string length = std::to_string(name.size());
    // The tail is "02" for two variables, each behind its length in hex (11 for 17 characters, 23
    // for 35), then "0000" for an empty convention text.
    return "00" + length + name + "021101M0a000000ff01002311D002a000003e70200ffff800000007fff0000";
}

struct LibraryFolder {
    testsupport::TempFolder temp;
    // Must stay declared after temp, because members are initialised in declaration order and this
    // path is built from the folder's.
    std::string path = temp.Path() + "/device.lib";

    explicit LibraryFolder(int devices)
    {
        std::vector<std::string> records;
        for (int i = 0; i < devices; ++i)
            records.push_back(Device(i));
        // EXPECT rather than ASSERT, since a fatal googletest assertion returns from its function
        // and cannot be used in a constructor.
        EXPECT_TRUE(RecordListFile::Write(path, records));
    }
    // The raw file, for showing that a leave wrote nothing; Records() decodes it instead, for
    // checking what was written.
    std::string Bytes() const { return temp.Read("device.lib"); }
    std::vector<std::string> Records() const
    {
        std::vector<std::string> out;
        EXPECT_EQ(RecordListFile::Read(path, out), RecordListFile::Result::kOk);
        return out;
    }
};

TEST(DeviceManager, ListsAndEditsTablesOfEverySize)
{
    // Covers the empty list, two sizes in between and the limit. SCOPED_TRACE names the size in a
    // failure message.
    for (int n : {0, 16, 40, 100}) {
        SCOPED_TRACE(n);
        LibraryFolder folder(n);
        const std::string before = folder.Bytes();
        DeviceManager manager(folder.path);
        ASSERT_EQ(manager.Load(), DeviceManager::LoadResult::kOk);
        ASSERT_EQ(manager.Count(), n);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(DeviceManager::RowTexts(manager.Record(i), i),
                      (std::vector<std::string>{" " + std::to_string(i + 1), " PLC" + std::to_string(i)}));
        EXPECT_EQ(manager.CanAdd(), n < 100);
        EXPECT_FALSE(manager.CanEdit());
        EXPECT_EQ(manager.Leave(), n == 0 ? Leave::kNeedOneDevice : Leave::kClose)
            << "nothing changed; an empty list is refused all the same";
        EXPECT_EQ(folder.Bytes(), before);

        // A full table refuses the add by throwing, so one row has to go first. Removing the last
        // one, row 99, leaves the front rows in place for the checks below.
        if (n == 100) {
            EXPECT_THROW(manager.Add(Device(100)), std::logic_error);
            manager.Remove(99);
            EXPECT_TRUE(manager.CanAdd());
        }
        // The new row goes to the end and its index is returned: 0 for the empty table, 16 for
        // sixteen devices, 99 for the full one after its removal. It also becomes editable at
        // once.
        const int added = manager.Add(Device(500));
        EXPECT_EQ(added, manager.Count() - 1);
        EXPECT_TRUE(manager.CanEdit());
        EXPECT_EQ(manager.CanAdd(), manager.Count() < 100);
        // Removing a row takes the selection away, so editing is off again even though rows
        // remain. The empty table skips this and keeps its single new device, which it needs in
        // order to be left.
        if (n > 0) {
            manager.Remove(0);
            EXPECT_FALSE(manager.CanEdit());
        }
        EXPECT_EQ(manager.Leave(), Leave::kWritten);
        const std::vector<std::string> stored = folder.Records();
        ASSERT_EQ(static_cast<int>(stored.size()), manager.Count());
        EXPECT_EQ(stored.back(), Device(500));
        // With a single device at the start, the added one would now be in front, hence the guard.
        if (n > 1) {
            EXPECT_EQ(stored.front(), Device(1)) << "the later rows moved up";
        }
        EXPECT_EQ(manager.Leave(), Leave::kClose) << "written once";
    }
}

TEST(DeviceManager, ModifyMarksOnlyARealChange)
{
    LibraryFolder folder(3);
    const std::string before = folder.Bytes();
    DeviceManager manager(folder.path);
    ASSERT_EQ(manager.Load(), DeviceManager::LoadResult::kOk);
    // Device(1) equals the record already in row 1, so Modify reports no change and the leave has
    // nothing to write.
    EXPECT_FALSE(manager.Modify(1, Device(1)));
    EXPECT_FALSE(manager.Modified());
    EXPECT_EQ(manager.Leave(), Leave::kClose);
    EXPECT_EQ(folder.Bytes(), before);
    EXPECT_TRUE(manager.Modify(1, Device(7)));
    EXPECT_EQ(DeviceManager::RowTexts(manager.Record(1), 1)[1], " PLC7");
    EXPECT_EQ(manager.Leave(), Leave::kWritten);
    EXPECT_EQ(folder.Records()[1], Device(7));
    // Three devices have rows 0 to 2, which makes 3 the first index out of range.
    EXPECT_THROW(manager.Modify(3, Device(1)), std::out_of_range);
}

TEST(DeviceManager, AnEmptiedListIsNotLeftUntilADeviceIsBack)
{
    LibraryFolder folder(2);
    const std::string before = folder.Bytes();
    DeviceManager manager(folder.path);
    ASSERT_EQ(manager.Load(), DeviceManager::LoadResult::kOk);
    manager.Remove(0);
    // Index 0 again, because the second device moved up when the first was removed.
    manager.Remove(0);
    EXPECT_EQ(manager.Leave(), Leave::kNeedOneDevice);
    EXPECT_EQ(folder.Bytes(), before);
    manager.Add(Device(9));
    EXPECT_EQ(manager.Leave(), Leave::kWritten);
    EXPECT_EQ(folder.Records(), std::vector<std::string>{Device(9)});
}

TEST(DeviceManager, AnUnreadableListCanBeLeftAndIsNotWritten)
{
    struct Case {
        const char* what;
        // The empty string doubles as the marker for a missing file, so a case for a file of zero
        // bytes would need another marker.
        std::string bytes; // empty: no file at all
    };
    // The file starts with a four-byte count, low byte first; 101 is one more than the table can
    // hold.
    std::string over100(4, '\0');
    over100[0] = 101;
    const Case cases[] = {
        {"missing", ""},
        {"cut inside a record", std::string("\x01\x00\x00\x00\x10PLC", 8)},
        {"more than 100 records", over100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder temp;
        const std::string path = temp.Path() + "/device.lib";
        if (!c.bytes.empty())
            temp.Write("device.lib", c.bytes);
        DeviceManager manager(path);
        EXPECT_EQ(manager.Load(), DeviceManager::LoadResult::kUnreadable);
        EXPECT_EQ(manager.Count(), 0);
        // Unlike a readable list with no devices, which answers kNeedOneDevice, one that could not
        // be read lets the user go.
        EXPECT_EQ(manager.Leave(), Leave::kClose);
        manager.Add(Device(1));
        manager.Remove(0);
        EXPECT_EQ(manager.Leave(), Leave::kClose) << "added and removed again";
        if (c.bytes.empty()) {
            EXPECT_FALSE(std::filesystem::exists(path));
        } else {
            EXPECT_EQ(temp.Read("device.lib"), c.bytes);
        }
    }
}

TEST(DeviceManager, AFailedWriteKeepsTheTableOnceAndTheNextLeaveCloses)
{
    LibraryFolder folder(3);
    const std::string before = folder.Bytes();
    DeviceManager manager(folder.path);
    ASSERT_EQ(manager.Load(), DeviceManager::LoadResult::kOk);
    manager.Add(Device(8));
    manager.Remove(0);
    {
        // Lives only for this block, so both leaves meet the unwritable folder and the checks
        // below run after it has ended.
        testing::UnwritableFolder readOnly(folder.temp.Path());
        EXPECT_EQ(manager.Leave(), Leave::kCannotWrite);
        // Three loaded, one added and one removed, which puts Device(8) last, at row 2.
        ASSERT_EQ(manager.Count(), 3) << "the table stays for a look after the file error";
        EXPECT_EQ(manager.Record(2), Device(8));
        EXPECT_EQ(manager.Leave(), Leave::kClose) << "the file error was the notice: the next leave closes";
    }
    EXPECT_EQ(folder.Bytes(), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.temp.Path()),
                            std::filesystem::directory_iterator()),
              1)
        << "nothing left beside the file";
}

TEST(DeviceManager, AnEditAfterAFailedWriteIsTriedAgain)
{
    LibraryFolder folder(2);
    const std::string before = folder.Bytes();
    DeviceManager manager(folder.path);
    ASSERT_EQ(manager.Load(), DeviceManager::LoadResult::kOk);
    manager.Remove(0);
    {
        testing::UnwritableFolder readOnly(folder.temp.Path());
        EXPECT_EQ(manager.Leave(), Leave::kCannotWrite);
    }
    EXPECT_EQ(folder.Bytes(), before);
    // This edit is what makes the next leave try again; without one it would just close. The
    // earlier removal is still in the table, so both changes reach the file together.
    manager.Add(Device(5));
    EXPECT_EQ(manager.Leave(), Leave::kWritten) << "the folder writable again";
    EXPECT_EQ(folder.Records(), (std::vector<std::string>{Device(1), Device(5)}));
}

TEST(DeviceManager, AnEmptyListReadFromItsFileIsNotLeftWithoutADevice)
{
    LibraryFolder folder(0);
    const std::string before = folder.Bytes();
    DeviceManager manager(folder.path);
    ASSERT_EQ(manager.Load(), DeviceManager::LoadResult::kOk);
    EXPECT_FALSE(manager.Modified());
    EXPECT_EQ(manager.Leave(), Leave::kNeedOneDevice) << "no change, yet no device to start with";
    EXPECT_EQ(folder.Bytes(), before);
    manager.Add(Device(3));
    EXPECT_EQ(manager.Leave(), Leave::kWritten);
    EXPECT_EQ(folder.Records(), std::vector<std::string>{Device(3)});
}

} // namespace
} // namespace vyra

// The ".vyra" project file through the document: the bytes of a new project,
// a round trip, and reads that fail (unknown models, cut or trailing bytes,
// counts out of range) leaving the open project as it was.

#include "screeneditor/ProjectFile.h"
#include "screeneditor/CVyraDoc.h"
#include "screeneditor/VyraTexts.h"

#include "screeneditor/tests/RecordingView.h"
#include "screeneditor/tests/VyraTestFolder.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/SaveTargets.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace vyra {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kDescription = "\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6"; // 画面描述

struct Project {
    testing::VyraFolder folder;
    RecordingView view;
    CVyraDoc doc{folder.folder, &view};

    // An open project bound to LCD1 and PLC1 with one empty screen.
    Project()
    {
        doc.DecodeDisplayRecord(folder.displays[0]);
        doc.DecodeDeviceRecord(folder.devices[0]);
        doc.FindFirstVariables();
        doc.Store().SetDeviceName("PLC1");
    }
    std::string Path() const { return folder.temp.File("p.vyra"); }
    std::string Saved() const { return folder.temp.Read("p.vyra"); }
};

std::string Archive(const std::function<void(ArchiveWriter&)>& write)
{
    ArchiveWriter out;
    write(out);
    return std::string(out.Bytes().begin(), out.Bytes().end());
}

TEST(ProjectFile, OneEmptyScreen)
{
    Project p;
    ASSERT_TRUE(p.doc.WriteProjectTo(p.Path()));
    const std::string expected = Archive([](ArchiveWriter& out) {
        out.WriteString("LCD1");
        out.WriteString("PLC1");
        for (int v : {1, 9600, 1, 7, 2})
            out.WriteInt(v);
        for (int i = 0; i < 3; ++i)
            out.WriteString("");
        for (int style : {1, 2, 2, 0}) // four keys
            out.WriteInt(style);
        out.WriteInt(1);
        out.WriteString("01020008" + kDescription);
    });
    EXPECT_EQ(p.Saved(), expected);
    EXPECT_EQ(expected.substr(expected.size() - 17, 1), "\x10");
}

TEST(ProjectFile, RoundTripKeepsEveryByte)
{
    Project p;
    auto& store = p.doc.Store();
    store.SetProjectSettings("01ffff02101000a10000");
    store.SetAlarmSettings(std::string(255, 'a'));
    {
        DisplayModel changed = store.Display();
        changed.keyStyles[2] = 1234;
        store.SetDisplay(changed);
    }
    CScreenStore::Comm comm = store.Communication();
    comm.baudRate = 115200;
    store.SetCommunication(comm);
    p.doc.AddElement(0, 9, 9);
    p.doc.AddElement(2, 18, 36);
    p.doc.NewScreen();
    p.doc.AddElement(6, 0, 0);
    p.doc.CommitCurrentScreen();
    ASSERT_TRUE(p.doc.WriteProjectTo(p.Path()));
    const std::string first = p.Saved();
    EXPECT_NE(first.find(std::string("\xFF\xFF\x00", 3) + std::string(255, 'a')), std::string::npos);

    RecordingView view2;
    CVyraDoc fresh(p.folder.folder, &view2);
    ASSERT_TRUE(fresh.OpenProjectPath(p.doc.ProjectPath()));
    EXPECT_EQ(fresh.Store().ScreenCount(), 2);
    EXPECT_EQ(fresh.Store().ElementCount(), 2);
    EXPECT_EQ(fresh.Store().Communication().baudRate, 115200);
    EXPECT_EQ(fresh.Store().Display().keyStyles[2], 1234);
    EXPECT_EQ(fresh.DisplayIndex(), 0);
    EXPECT_EQ(fresh.DeviceIndex(), 0);
    EXPECT_EQ(view2.outlines[6], (std::pair<int, int>{216, 108}));
    EXPECT_EQ(view2.kind, panel::kScreen);
    EXPECT_TRUE(fresh.Commands().IsOn(CmdState::kDeleteScreen));
    ASSERT_TRUE(fresh.WriteProjectTo(p.folder.temp.File("q.vyra")));
    EXPECT_EQ(p.folder.temp.Read("q.vyra"), first);
}

TEST(ProjectFile, FailedReadsLeaveTheOpenProject)
{
    Project p;
    p.doc.AddElement(4, 0, 0);
    p.doc.CommitCurrentScreen();
    ASSERT_TRUE(p.doc.WriteProjectTo(p.Path()));
    const std::string good = p.Saved();
    auto withName = [&](const std::string& display, const std::string& device) {
        const std::string prefix = Archive([](ArchiveWriter& out) {
            out.WriteString("LCD1");
            out.WriteString("PLC1");
        });
        return Archive([&](ArchiveWriter& out) {
                   out.WriteString(display);
                   out.WriteString(device);
               }) +
               good.substr(prefix.size());
    };
    // The screen count stands before the header (17 bytes) and the lamp (25).
    const std::size_t countAt = good.size() - 25 - 17 - 4;
    auto withScreens = [&](std::int32_t n) {
        std::string b = good;
        for (int i = 0; i < 4; ++i)
            b[countAt + static_cast<std::size_t>(i)] = static_cast<char>(n >> (8 * i));
        return b;
    };
    ASSERT_EQ(withScreens(1), good);
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t messages;
    };
    const Case cases[] = {
        {"display model not in screen.lib", withName("LCD9", "PLC1"), 1},
        {"device model not in device.lib", withName("LCD1", "PLC9"), 1},
        {"cut in the last element", good.substr(0, good.size() - 3), 0},
        {"cut before the screens", good.substr(0, countAt), 0},
        {"trailing bytes", good + "x", 0},
        {"no screens", withScreens(0), 0},
        {"256 screens", withScreens(256), 0},
        {"empty file", "", 0},
    };
    RecordingView view;
    CVyraDoc open(p.folder.folder, &view);
    ASSERT_TRUE(open.OpenProjectPath(p.doc.ProjectPath()));
    for (const auto& c : cases) {
        // A failed open keeps the path the project had, whichever it was.
        const std::string before = open.ProjectPath();
        p.folder.temp.Write("bad.vyra", c.bytes);
        view.messages.clear();
        EXPECT_FALSE(open.OpenProjectPath(p.folder.temp.File("bad.vyra"))) << c.name;
        ASSERT_EQ(view.messages.size(), c.messages + 1) << c.name;
        EXPECT_EQ(view.messages.back(), "\xb4\xf2\xbf\xaa\xb9\xa4\xb3\xcc\xca\xa7\xb0\xdc\x21") << c.name;
        EXPECT_EQ(open.ProjectPath(), before) << c.name;
        EXPECT_EQ(open.Store().ElementCount(), 1) << c.name;
        ASSERT_TRUE(open.WriteProjectTo(p.folder.temp.File("again.vyra")));
        EXPECT_EQ(p.folder.temp.Read("again.vyra"), good) << c.name;
    }

    // The key count comes from screen.lib: a model that lost a key misreads
    // the rest and the file is refused.
    p.folder.displays[0] = testing::Display("LCD1", 0, 192, 64, 3);
    p.folder.WriteLibraries();
    EXPECT_FALSE(open.ReadProject());
    // A library of more than 100 records is refused without a message.
    p.folder.displays.assign(101, p.folder.displays[0]);
    p.folder.WriteLibraries();
    view.messages.clear();
    EXPECT_FALSE(open.ReadProject());
    EXPECT_TRUE(view.messages.empty());
    EXPECT_TRUE(view.fileErrors.empty());
    std::filesystem::remove(p.folder.temp.File("device.lib"));
    EXPECT_FALSE(open.ReadProject());
    EXPECT_EQ(view.fileErrors.size(), 1u);
}

TEST(ProjectFile, FailedWriteKeepsTheOldFileAndTheModifiedFlag)
{
    Project p;
    ASSERT_TRUE(p.doc.WriteProjectTo(p.Path()));
    const std::string before = p.Saved();
    p.doc.AddElement(1, 0, 0);
    p.doc.CommitCurrentScreen();
    EXPECT_TRUE(p.doc.Modified());
    bool written = true;
    {
        const testsupport::FileSizeLimit limit(16);
        written = p.doc.WriteProject();
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(p.doc.Modified());
    EXPECT_EQ(p.view.fileErrors, std::vector<std::string>{p.doc.ProjectPath()});
    // Told as want of space, not as a file that cannot be reached.
    ASSERT_EQ(p.view.writeErrors.size(), 1u);
    EXPECT_EQ(texts::WriteErrorMessage(p.doc.ProjectPath(), p.view.writeErrors[0]),
              std::string(texts::kDiskFull) + p.doc.ProjectPath());
    EXPECT_EQ(p.Saved(), before);
}

// The project is written where its name leads, or the save is refused with
// the file-error message naming it and nothing changes: a read-only file, a
// link, a second name, a device, a pipe, a folder; a second name the disk
// fills under while it is written is told as want of space.
TEST(ProjectFile, SaveWritesWhereTheNameLeadsOrTellsTheFileError)
{
    const testsupport::SaveUnderTest save{
        {"p.vyra"}, [](const std::string& into) {
            Project p;
            const std::string path = into + "/p.vyra";
            const bool written = p.doc.WriteProjectTo(path);
            if (written && p.view.fileErrors.empty() && !p.doc.Modified())
                return testsupport::SaveOutcome::kSaved;
            // Told as a file that cannot be written, not as want of space;
            // only a write the disk stopped part-way is told as want of space.
            if (!written && p.view.fileErrors == std::vector<std::string>{path}) {
                const int error = p.view.writeErrors.at(0);
                const std::string told = texts::WriteErrorMessage(path, error);
                if (told == texts::FileMessage(texts::kFileError, path) ||
                    (error == EFBIG && told == texts::FileMessage(texts::kDiskFull, path)))
                    return testsupport::SaveOutcome::kFailureTold;
            }
            return testsupport::SaveOutcome::kWrong;
        }};
    const std::vector<std::string> notRun = testsupport::CheckSaveOntoEveryKindOfTarget(save);
    if (!notRun.empty())
        GTEST_SKIP() << testsupport::CasesNotRun(notRun);
}

} // namespace
} // namespace vyra

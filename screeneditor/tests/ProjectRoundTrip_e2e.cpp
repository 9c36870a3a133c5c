// A whole project on the seed libraries of the program folder: built by the
// document's operations (every element kind, all three project records,
// several screens, pictures in texts), saved, opened in a fresh document and
// saved again byte for byte; reads that fail leave the open project as it
// was.

#include "screeneditor/AlarmSettingsRecord.h"
#include "screeneditor/CVyraDoc.h"
#include "screeneditor/DeviceRecord.h"
#include "screeneditor/DisplayRecord.h"
#include "screeneditor/PanelRecipeRecord.h"
#include "screeneditor/ProjectSettingsRecord.h"
#include "screeneditor/RecordListFile.h"

#include "screeneditor/tests/RecordingView.h"

#include "platform/ByteReader.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace vyra {
namespace {

// Builds one project in memory through the document, writes it to disk and takes the bytes written
// as the yardstick for the later saves. SeedFolder gives a test its own copies of the libraries,
// BuildProject fills a document from them, and a second document then opens the saved file. The
// first test compares the second document's texts, pictures and new save with the first. The
// second test damages a copy of the project or the display library, expects the open to fail, and
// saves the open project again to show that it still gives the same bytes.
const char* const kSeedFiles[] = {"screen.lib",  "device.lib", "lamp.lib",
                                  "funckey.lib", "user.lib",   "style.lib"};

// A program folder holding copies of the built seed libraries.
struct SeedFolder {
    testsupport::TempFolder temp;
    // Initialised from temp, so it has to stay declared after it. The trailing slash is part of
    // the value because file names are appended directly.
    std::string folder = temp.Path() + "/";
    SeedFolder()
    {
        // This overload of copy_file throws when the source is missing or the target exists, so a
        // test cannot go on with an incomplete folder.
        for (const char* name : kSeedFiles)
            std::filesystem::copy_file(std::string(LADIX_PROGRAM_DIR) + "/" + name, folder + name);
    }
};

// Builds a project of three screens on the first display and device models.
void BuildProject(CVyraDoc& doc, const SeedFolder& seed)
{
    std::vector<std::string> displays, devices;
    ASSERT_EQ(RecordListFile::Read(seed.folder + "screen.lib", displays), RecordListFile::Result::kOk);
    ASSERT_EQ(RecordListFile::Read(seed.folder + "device.lib", devices), RecordListFile::Result::kOk);
    auto& store = doc.Store();
    doc.DecodeDisplayRecord(displays[0]);
    doc.DecodeDeviceRecord(devices[0]);
    doc.FindFirstVariables();
    store.SetDeviceName(DeviceRecord::NameOf(devices[0]));
    store.SetDefaults();
    // Decoded a second time because SetDefaults ran in between; the values of displays[0] are the
    // last ones written before the project is built.
    doc.DecodeDisplayRecord(displays[0]);
    store.ResetUndo();

    ProjectSettingsRecord settings;
    settings.password = 1234;
    store.SetProjectSettings(settings.Encode());
    store.SetPanelRecipe(PanelRecipeRecord{16, 1, 100, 0, 200}.Encode());
    AlarmSettingsRecord alarm;
    alarm.texts = {"ALM1", "<i>U0000</i>\xb1\xa8\xbe\xaf"};
    store.SetAlarmSettings(alarm.Encode());

    // One grid step in canvas units, spacing times scale. Positions are whole multiples of it, so
    // they lie on the grid.
    const float step = static_cast<float>(store.Display().spacing) * store.Display().scale;
    for (int screen = 0; screen < 3; ++screen) {
        // The first screen already exists, so two calls give three screens.
        if (screen > 0)
            doc.NewScreen();
        doc.SetScreenDescription("screen " + std::to_string(screen + 1));
        for (int kind = 0; kind <= 6; ++kind) {
            // The screen index shifts x, which makes the screens differ: kind 3 lies at 3 steps on
            // the first screen and at 5 on the third, with y at 3 steps on both.
            doc.AddElement(kind, step * static_cast<float>(kind + screen), step * static_cast<float>(kind));
            // The text setters name no element, so they must follow the AddElement whose element
            // they are meant for.
            if (kind == 0)
                doc.SetStaticText("T<i>U0000</i>\xce\xc2\xb6\xc8");
            if (kind == 1)
                doc.SetStateText(2, "<i>U0001</i>on");
            doc.TakeUndoSnapshot();
        }
    }
    doc.CommitCurrentScreen();
}

TEST(ProjectRoundTrip, SavedOpenedAndSavedAgainByteForByte)
{
    SeedFolder seed;
    RecordingView view;
    CVyraDoc doc(seed.folder, &view);
    BuildProject(doc, seed);
    // Find gives a negative number for a picture that is not loaded, so 0 is already a hit.
    EXPECT_GE(doc.Bitmaps().Find("U0001"), 0);
    ASSERT_TRUE(doc.WriteProjectTo(seed.temp.File("plant.vyra")));
    EXPECT_FALSE(doc.Modified());
    const std::string first = seed.temp.Read("plant.vyra");

    RecordingView freshView;
    CVyraDoc fresh(seed.folder, &freshView);
    // The path comes from the document itself, which took it over from WriteProjectTo.
    ASSERT_TRUE(fresh.OpenProjectPath(doc.ProjectPath()));
    EXPECT_EQ(fresh.Store().ScreenCount(), 3);
    EXPECT_EQ(fresh.Store().ElementCount(), 7);
    EXPECT_EQ(fresh.Store().ProjectSettings(), doc.Store().ProjectSettings());
    EXPECT_EQ(fresh.Store().AlarmSettings(), doc.Store().AlarmSettings());
    EXPECT_GE(fresh.Bitmaps().Find("U0000"), 0);
    // No text of BuildProject names L0001, so this picture has to be loaded for another reason
    // than a text tag.
    EXPECT_GE(fresh.Bitmaps().Find("L0001"), 0);
    EXPECT_TRUE(freshView.messages.empty());
    for (int s = 0; s < 3; ++s) {
        // Elements count from 1; index 0 is compared too, which makes eight texts for seven
        // elements.
        for (int e = 0; e <= 7; ++e)
            EXPECT_EQ(fresh.Store().Text(s, e), doc.Store().Text(s, e)) << s << " " << e;
    }
    ASSERT_TRUE(fresh.WriteProjectTo(seed.temp.File("again.vyra")));
    EXPECT_EQ(seed.temp.Read("again.vyra"), first);
}

TEST(ProjectRoundTrip, FailedReadsLeaveTheOpenProject)
{
    SeedFolder seed;
    RecordingView view;
    CVyraDoc doc(seed.folder, &view);
    BuildProject(doc, seed);
    ASSERT_TRUE(doc.WriteProjectTo(seed.temp.File("plant.vyra")));
    const std::string good = seed.temp.Read("plant.vyra");
    seed.temp.Write("other.vyra", good);

    RecordingView openView;
    CVyraDoc open(seed.folder, &openView);
    ASSERT_TRUE(open.OpenProjectPath(doc.ProjectPath()));
    // The undamaged library, put back before each damage and again before each check.
    const std::string screenLib = seed.temp.Read("screen.lib");

    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"cut file", [&] { seed.temp.Write("other.vyra", good.substr(0, good.size() / 2)); }},
        {"trailing bytes", [&] { seed.temp.Write("other.vyra", good + std::string(4, '\0')); }},
        {"missing display model",
         [&] {
             std::vector<std::string> displays;
             RecordListFile::Read(seed.folder + "screen.lib", displays);
             // The project was built on the first display model, so that is the one to take out.
             displays.erase(displays.begin());
             RecordListFile::Write(seed.folder + "screen.lib", displays);
         }},
        {"changed key count",
         [&] {
             std::vector<std::string> displays;
             RecordListFile::Read(seed.folder + "screen.lib", displays);
             DisplayRecord record;
             ASSERT_TRUE(record.Decode(displays[0]));
             // The record still decodes and keeps its name; it just has one key fewer than when
             // the project was saved.
             record.keys.pop_back();
             displays[0] = record.Encode();
             RecordListFile::Write(seed.folder + "screen.lib", displays);
         }},
    };
    for (const auto& c : cases) {
        // A failed open keeps the path the project had, whichever it was.
        const std::string before = open.ProjectPath();
        // Both files are made whole first, so a case fails for its own damage and not for that of
        // the case before.
        seed.temp.Write("other.vyra", good);
        seed.temp.Write("screen.lib", screenLib);
        c.damage();
        EXPECT_FALSE(open.OpenProjectPath(seed.temp.File("other.vyra"))) << c.name;
        EXPECT_EQ(open.ProjectPath(), before) << c.name;
        seed.temp.Write("screen.lib", screenLib);
        // A successful write also moves the project path, here to check.vyra, which is why the
        // expected path is read anew in each round.
        ASSERT_TRUE(open.WriteProjectTo(seed.temp.File("check.vyra"))) << c.name;
        EXPECT_EQ(seed.temp.Read("check.vyra"), good) << c.name;
    }
}

} // namespace
} // namespace vyra

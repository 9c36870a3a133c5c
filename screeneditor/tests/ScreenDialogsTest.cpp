// What the copy-screen and panel-settings dialogs do to a project.

#include "screeneditor/CopyScreenChoice.h"
#include "screeneditor/PanelSettings.h"
#include "screeneditor/tests/CanvasRig.h"

#include <gtest/gtest.h>

namespace vyra {
namespace {

using testing::CanvasRig;
using testing::StaticText;

// A project of n screens, each with its number as the description.
struct Screens : CanvasRig {
    // The rig begins with one screen, so the loop adds n - 1. SelectScreen counts screens from 1,
    // while the store's Text counts them from 0.
    explicit Screens(int n, int current)
    {
        for (int s = 1; s < n; ++s)
            doc.NewScreen();
        // The header has zeros for both neighbours and the element count, then description length
        // 02. That length fits "S1" to "S9" only, so n must stay below 10.
        for (int s = 0; s < n; ++s)
            Store().Text(s, 0) = "00000002S" + std::to_string(s + 1);
        doc.SelectScreen(current);
    }
    std::string Description(int screen) { return Store().Text(screen - 1, 0).substr(8); }
};

TEST(CopyScreenChoice, DefaultsAndTargetChecks)
{
    // Screen 2 of 3 is being copied. The default target 4 lies one past the last screen, where
    // there is nothing to insert before or to overwrite, so both choices are disabled.
    CopyScreenChoice three(2, 3);
    EXPECT_EQ(three.Target(), "4");
    EXPECT_FALSE(three.Overwrite());
    EXPECT_FALSE(three.InsertEnabled());
    EXPECT_FALSE(three.OverwriteEnabled());
    struct Case {
        const char* typed;
        const char* kept;
        bool radios;
    };
    // The rows run in order on one object, and each starts from the target the row before left.
    // The source screen 2 is not accepted and the target stays 4, 0 and an empty text give 1, 9 is
    // brought down to 4, and "x" keeps the 3 typed before it.
    for (const Case& c : {Case{"2", "4", false}, Case{"0", "1", true}, Case{"9", "4", false},
                          Case{"", "1", true}, Case{"3", "3", true}, Case{"x", "3", true}}) {
        SCOPED_TRACE(c.typed);
        three.Type(c.typed);
        EXPECT_EQ(three.Target(), c.kept);
        EXPECT_EQ(three.InsertEnabled(), c.radios);
    }
    // With 255 screens the target cannot be one past the last. It falls on screen 255 with
    // overwriting set, or on screen 1 when 255 is itself the source.
    CopyScreenChoice full(7, 255);
    EXPECT_EQ(full.Target(), "255");
    EXPECT_TRUE(full.Overwrite());
    EXPECT_FALSE(full.InsertEnabled());
    EXPECT_EQ(CopyScreenChoice(255, 255).Target(), "1");
}

TEST(CopyScreenChoice, CopiesAfterBeforeOrOver)
{
    struct Case {
        const char* name;
        const char* target;
        bool overwrite;
        std::vector<std::string> descriptions;
        int current;
    };
    // Appending and inserting leave four screens, overwriting leaves three. Inserting at 1 moves
    // the old screens back by one, and in each case the copy becomes the current screen.
    for (const Case& c : {Case{"after the last", "4", false, {"S1", "S2", "S3", "S2"}, 4},
                          Case{"insert at 1", "1", false, {"S2", "S1", "S2", "S3"}, 1},
                          Case{"over 3", "3", true, {"S1", "S2", "S2"}, 3}}) {
        SCOPED_TRACE(c.name);
        Screens rig(3, 2);
        // Placed on screen 2 before the copy, so the element count of 1 checked on the current
        // screen below proves that the copy took its elements along.
        rig.Place(0, 20, 20);
        CopyScreenChoice choice(2, 3);
        choice.Type(c.target);
        choice.SetOverwrite(c.overwrite);
        choice.Apply(rig.doc);
        std::vector<std::string> got;
        for (int s = 1; s <= rig.Store().ScreenCount(); ++s)
            got.push_back(rig.Description(s));
        EXPECT_EQ(got, c.descriptions);
        EXPECT_EQ(rig.Store().CurrentScreen(), c.current);
        EXPECT_EQ(rig.Store().ElementCount(), 1) << "the copy holds the element";
        EXPECT_FALSE(rig.Selected(1)) << "copied committed";
        EXPECT_TRUE(rig.doc.Modified());
    }
}

TEST(PanelSettings, OkWithoutChangesChangesNothing)
{
    CanvasRig rig;
    PanelSettings settings;
    ASSERT_EQ(settings.Load(rig.doc), PanelSettings::LoadResult::kOk);
    // A change of device empties the recipe, so finding this text afterwards shows that an
    // unchanged selection was not handled as a change.
    rig.Store().SetPanelRecipe("recipe");
    const auto applied = settings.Apply(rig.doc, settings.Initial(rig.doc));
    EXPECT_FALSE(applied.device || applied.display || applied.newProject);
    EXPECT_FALSE(rig.doc.Modified());
    EXPECT_EQ(rig.Store().PanelRecipe(), "recipe");
}

TEST(PanelSettings, InitialSelectionsFollowTheProject)
{
    CanvasRig rig;
    PanelSettings settings;
    settings.Load(rig.doc);
    CScreenStore::Comm comm = rig.Store().Communication();
    comm.baudRate = 9600;
    comm.stopBits = 2;
    comm.dataBits = 8;
    comm.parity = 1;
    rig.Store().SetCommunication(comm);
    auto c = settings.Initial(rig.doc);
    // The choices are list positions, not values: 9600 baud is entry 3 and 2 stop bits are entry
    // 1. A rate that is not in the list, such as 1000, gives -1.
    EXPECT_EQ(std::vector<int>({c.baud, c.stopBits, c.dataBits, c.parity}), std::vector<int>({3, 1, 1, 1}));
    comm.baudRate = 1000;
    rig.Store().SetCommunication(comm);
    EXPECT_EQ(settings.Initial(rig.doc).baud, -1);
    EXPECT_EQ(settings.DisplayNames(), std::vector<std::string>({"LCD1", "LCD2"}));
    EXPECT_TRUE(settings.IsIntegrated(0));
}

TEST(PanelSettings, ChangesApplyOneByOne)
{
    {
        SCOPED_TRACE("baud only");
        CanvasRig rig;
        PanelSettings settings;
        settings.Load(rig.doc);
        auto c = settings.Initial(rig.doc);
        c.baud = 7;
        const auto applied = settings.Apply(rig.doc, c);
        EXPECT_EQ(rig.Store().Communication().baudRate, 115200);
        EXPECT_TRUE(rig.doc.Modified());
        EXPECT_FALSE(applied.device || applied.display);
    }
    {
        SCOPED_TRACE("display model to fewer keys");
        CanvasRig rig;
        FunctionKeyRecord key;
        key.head.kind = ElementKind::kFunctionKey;
        // LCD2 has only keys 0 and 1, so key 3 no longer exists after the change and the stored
        // element is set back to key 0.
        key.key = 3;
        rig.SetElements({key.Encode()});
        PanelSettings settings;
        settings.Load(rig.doc);
        auto c = settings.Initial(rig.doc);
        c.display = 1; // LCD2: 240 x 64 at scale 1, two keys
        EXPECT_TRUE(settings.Apply(rig.doc, c).display);
        EXPECT_EQ(rig.Store().Display().canvasWidth, 240);
        EXPECT_EQ(rig.doc.DisplayIndex(), 1);
        FunctionKeyRecord after;
        after.Decode(rig.Store().Element(1));
        EXPECT_EQ(after.key, 0);
    }
    {
        SCOPED_TRACE("device model empties recipe and alarms");
        CanvasRig rig;
        rig.folder.devices.push_back(testing::Device("PLC2", testing::Plc1Variables()));
        // The library has to be written before Load reads it, or there would be no second device
        // at index 1 to choose.
        rig.folder.WriteLibraries();
        rig.Store().SetPanelRecipe("recipe");
        rig.Store().SetAlarmSettings("alarms");
        PanelSettings settings;
        settings.Load(rig.doc);
        auto c = settings.Initial(rig.doc);
        c.device = 1;
        EXPECT_TRUE(settings.Apply(rig.doc, c).device);
        EXPECT_EQ(rig.Store().PanelRecipe(), "");
        EXPECT_EQ(rig.Store().AlarmSettings(), "");
        EXPECT_EQ(rig.Store().DeviceName(), "PLC2");
        EXPECT_EQ(rig.doc.DeviceIndex(), 1);
    }
}

TEST(PanelSettings, MissingListFileLeavesItsListEmpty)
{
    CanvasRig rig;
    // The rig is built first and the file removed afterwards, so the project already has its
    // device name when the settings fail to load the list.
    std::filesystem::remove(rig.folder.folder + "device.lib");
    PanelSettings settings;
    EXPECT_EQ(settings.Load(rig.doc), PanelSettings::LoadResult::kCannotOpen);
    EXPECT_EQ(settings.FailedPaths(), std::vector<std::string>{rig.folder.folder + "device.lib"});
    EXPECT_TRUE(settings.DeviceNames().empty());
    EXPECT_EQ(settings.Initial(rig.doc).device, -1);
    const std::string device = rig.Store().DeviceName();
    // A device choice of -1 means no selection. Applying it must leave the project's device name
    // as it was.
    settings.Apply(rig.doc, settings.Initial(rig.doc));
    EXPECT_EQ(rig.Store().DeviceName(), device);
}

} // namespace
} // namespace vyra

/*
 * Checks the rules behind the drawing scale dialog: turning a selection into a zoom factor,
 * reading and stepping the custom percentage within 50 to 150, and storing the result in
 * LadixSettings. ZoomOf reads the same two settings that Store writes.
 */
#include "workbench/ScaleChoice.h"

#include "workbench/LadixSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace workbench {
namespace {

TEST(ScaleChoiceTest, EachSelectionGivesItsDrawingScale)
{
    // The percentage counts only for selection 5, where 120 gives 1.2. Selections beyond 5 fall
    // back to 1.0.
    const struct {
        std::uint8_t sel;
        std::uint8_t user;
        float zoom;
    } cases[] = {{0, 100, 1.5f}, {1, 100, 1.25f}, {2, 100, 1.0f}, {3, 100, 0.75f}, {4, 100, 0.5f},
                 {5, 50, 0.5f},  {5, 150, 1.5f},  {5, 120, 1.2f}, {6, 120, 1.0f},  {255, 50, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ScaleChoice::ZoomOf(c.sel, c.user), c.zoom) << int(c.sel) << " " << int(c.user);
    LadixSettings settings;
    settings.SetScaleSel(5);
    settings.SetScaleUser(80);
    EXPECT_FLOAT_EQ(ScaleChoice::ZoomOf(settings), 0.8f);
}

TEST(ScaleChoiceTest, TheCustomTextIsReadAsAClampedPercentage)
{
    // Leading digits are read up to the first other character: "12x" gives 12, which is raised to
    // 50. A number too large for an int still ends at 150.
    const struct {
        const char* text;
        int percent;
    } cases[] = {{"", 50},     {"abc", 50},  {"0", 50},
                 {"49", 50},   {"50", 50},   {"120", 120},
                 {"150", 150}, {"151", 150}, {"99999999999999", 150},
                 {"12x", 50},  {"130x", 130}};
    for (const auto& c : cases)
        EXPECT_EQ(ScaleChoice::ClampedPercent(c.text), c.percent) << c.text;
}

TEST(ScaleChoiceTest, OnlyDigitsAreTakenIntoTheEditField)
{
    // Empty text passes, so the field can be cleared while typing.
    for (const char* text : {"", "0", "120", "007"})
        EXPECT_TRUE(ScaleChoice::IsDigitsOnly(text)) << text;
    for (const char* text : {"a", "-5", "12a", " 1", "1.5", "\xb0\xd9"})
        EXPECT_FALSE(ScaleChoice::IsDigitsOnly(text)) << text;
}

TEST(ScaleChoiceTest, TheArrowsStepOneAndStopAtTheBounds)
{
    // The sign is reversed: -1 raises the value and 1 lowers it. The text is clamped before the
    // step, so "999" becomes 150 and then 149, and "" becomes 50 and then 51.
    const struct {
        const char* text;
        int delta;
        int value;
    } cases[] = {{"100", -1, 101}, {"100", 1, 99}, {"150", -1, 150}, {"50", 1, 50},
                 {"149", -1, 150}, {"51", 1, 50},  {"", -1, 51},     {"999", 1, 149}};
    for (const auto& c : cases)
        EXPECT_EQ(ScaleChoice::Step(c.text, c.delta), c.value) << c.text << " " << c.delta;
}

TEST(ScaleChoiceTest, OkStoresTheChoiceAndTheClampedCustomText)
{
    // The percentage is stored even when the selection is a fixed scale: {0, "77"} keeps 77.
    const struct {
        int selection;
        const char* text;
        int sel;
        int user;
    } cases[] = {{3, "120", 3, 120}, {5, "", 5, 50}, {5, "20", 5, 50}, {5, "300", 5, 150}, {0, "77", 0, 77}};
    for (const auto& c : cases) {
        LadixSettings settings;
        ScaleChoice::Store(settings, c.selection, c.text);
        EXPECT_EQ(settings.GetScaleSel(), c.sel) << c.text;
        EXPECT_EQ(settings.GetScaleUser(), c.user) << c.text;
    }
}

} // namespace
} // namespace workbench

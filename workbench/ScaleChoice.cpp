/*
 * Turns the stored scale selection and percentage into a drawing factor, and the dialog's text
 * into a percentage within bounds. Step and Store both read the text through ClampedPercent, so
 * stepping and saving agree on what a half-typed number means.
 */
#include "workbench/ScaleChoice.h"

#include "workbench/LadixSettings.h"

#include <algorithm>

namespace workbench {

float ScaleChoice::ZoomOf(std::uint8_t sel, std::uint8_t userPercent)
{
    switch (sel) {
    case 0:
        return 1.5f;
    case 1:
        return 1.25f;
    case 2:
        return 1.0f;
    case 3:
        return 0.75f;
    case 4:
        return 0.5f;
    case kCustom:
        // A stored 125 gives 1.25; the percentage is not clamped here.
        return static_cast<float>(userPercent) / 100.0f;
    default:
        return 1.0f;
    }
}

float ScaleChoice::ZoomOf(const LadixSettings& settings)
{
    return ZoomOf(settings.GetScaleSel(), settings.GetScaleUser());
}

int ScaleChoice::ClampedPercent(std::string_view text)
{
    // Only the leading digits count; a long run cannot overflow because the
    // value is capped as soon as it passes the upper bound.
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        value = std::min(value * 10 + (c - '0'), kMaxPercent + 1);
    }
    // "9999" is held at 151 in the loop and ends as 150; an empty text ends as 50.
    return std::clamp(value, kMinPercent, kMaxPercent);
}

bool ScaleChoice::IsDigitsOnly(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int ScaleChoice::Step(std::string_view text, int delta)
{
    // The text is clamped before the step, so "40" with a negative delta gives 51.
    const int value = ClampedPercent(text);
    if (delta < 0 && value < kMaxPercent)
        return value + 1;
    if (delta > 0 && value > kMinPercent)
        return value - 1;
    return value;
}

void ScaleChoice::Store(LadixSettings& settings, int selection, std::string_view customText)
{
    settings.SetScaleSel(static_cast<std::uint8_t>(selection));
    // The cast loses nothing, since the clamped value lies between 50 and 150.
    settings.SetScaleUser(static_cast<std::uint8_t>(ClampedPercent(customText)));
}

} // namespace workbench

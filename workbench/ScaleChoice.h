#pragma once
// The common drawing scale of the two program views and the rules of the
// dialog that chooses it: five fixed steps and one custom percentage, kept
// in the settings' [SCALE] SEL and USER. Plain arithmetic, so the dialog and
// both views agree and tests need no window.

#include <cstdint>
#include <string>
#include <string_view>

namespace workbench {

class LadixSettings;

class ScaleChoice {
public:
    // SEL values: the five fixed steps, then the custom percentage.
    static constexpr std::uint8_t kCustom = 5;
    static constexpr int kMinPercent = 50;
    static constexpr int kMaxPercent = 150;

    // The drawing scale of a SEL and USER pair; an unknown SEL draws at 1.0.
    static float ZoomOf(std::uint8_t sel, std::uint8_t userPercent);
    static float ZoomOf(const LadixSettings& settings);

    // The custom text read as a decimal number (a text that does not start
    // with a digit counts as 0), clamped to the custom bounds.
    static int ClampedPercent(std::string_view text);
    // True when the text is empty or made only of the digits 0 to 9; the
    // edit field refuses any other text.
    static bool IsDigitsOnly(std::string_view text);
    // One step of the up-down control: a negative delta raises the value, a
    // positive one lowers it, each stopping at its bound.
    static int Step(std::string_view text, int delta);
    // OK of the dialog: SEL is stored as chosen, USER as the clamped text,
    // whichever button was chosen.
    static void Store(LadixSettings& settings, int selection, std::string_view customText);
};

} // namespace workbench

#pragma once
// The text a key press types, for the program views that open their input
// dialogs already holding the first character. Keys are given as the GUI
// toolkit reports a key-down (wxWidgets key codes: letters as their upper-case
// ASCII code, digits and punctuation keys as the unshifted character, the
// numeric keypad and Enter as their own codes) together with the Shift and
// Caps Lock states, so that the translation needs no window system.

#include <cstdint>
#include <string>

namespace model {

// Key codes of the toolkit that the translation knows beyond plain ASCII.
namespace KeyCode {
inline constexpr std::uint32_t kReturn = 13;
inline constexpr std::uint32_t kSpace = 32;
inline constexpr std::uint32_t kNumpad0 = 324; // .. kNumpad0 + 9
inline constexpr std::uint32_t kMultiply = 334;
inline constexpr std::uint32_t kAdd = 335;
inline constexpr std::uint32_t kSubtract = 337;
inline constexpr std::uint32_t kDecimal = 338;
inline constexpr std::uint32_t kDivide = 339;
inline constexpr std::uint32_t kNumpadEnter = 370;
inline constexpr std::uint32_t kNumpadMultiply = 387;
inline constexpr std::uint32_t kNumpadAdd = 388;
inline constexpr std::uint32_t kNumpadSubtract = 390;
inline constexpr std::uint32_t kNumpadDecimal = 391;
inline constexpr std::uint32_t kNumpadDivide = 392;
} // namespace KeyCode

// State of the modifier keys at the key press.
struct KeyModifiers {
    bool shift = false;
    bool capsLock = false;
};

// True with the typed text for letters, digits, the keypad, Space, Enter (an
// empty text) and the punctuation keys; false, text untouched, for any other
// key. Letters are upper case when exactly one of Shift and Caps Lock is on.
bool KeyToText(std::uint32_t keyCode, KeyModifiers modifiers, std::string& text);

} // namespace model

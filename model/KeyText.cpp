/*
 * Translates one key press into the text it types. KeyToText settles Enter itself, as an empty
 * text, and hands the other codes to TypedChar, which tries letters, digits, Space, the keypad
 * codes and the punctuation table in turn and returns the first match. A code that matches nothing
 * comes back as nullopt and leaves the caller's string alone. The functions share no state; the
 * tables are constants.
 */
#include "model/KeyText.h"

#include <array>
#include <optional>

namespace model {

namespace {

// A punctuation key: the character it types without and with Shift.
struct PunctuationKey {
    char key;
    char plain;
    char shifted;
};

constexpr std::array<PunctuationKey, 11> kPunctuation = {{
    {'=', '=', '+'},
    {'-', '-', '_'},
    {'.', '.', '>'},
    {',', ',', '<'},
    {'/', '/', '?'},
    {';', ';', ':'},
    {'`', '`', '~'},
    {'[', '[', '{'},
    {'\\', '\\', '|'},
    {']', ']', '}'},
    {'\'', '\'', '"'},
}};

// Shift with the digit keys 0..9.
constexpr std::array<char, 10> kShiftedDigits = {')', '!', '@', '#', '$', '%', '^', '&', '*', '('};

std::optional<char> KeypadChar(std::uint32_t key)
{
    // The ten keypad digits have consecutive codes, so 331 - 324 = 7 gives '7'.
    if (key >= KeyCode::kNumpad0 && key <= KeyCode::kNumpad0 + 9) {
        return static_cast<char>('0' + (key - KeyCode::kNumpad0));
    }
    switch (key) {
    case KeyCode::kMultiply:
    case KeyCode::kNumpadMultiply:
        return '*';
    case KeyCode::kAdd:
    case KeyCode::kNumpadAdd:
        return '+';
    case KeyCode::kSubtract:
    case KeyCode::kNumpadSubtract:
        return '-';
    case KeyCode::kDecimal:
    case KeyCode::kNumpadDecimal:
        return '.';
    case KeyCode::kDivide:
    case KeyCode::kNumpadDivide:
        return '/';
    default:
        return std::nullopt;
    }
}

std::optional<char> TypedChar(std::uint32_t key, KeyModifiers modifiers)
{
    if (key >= 'A' && key <= 'Z') {
        // Shift and Caps Lock cancel each other: with both on, key 65 gives 65 - 'A' + 'a', an
        // 'a'.
        const bool upper = modifiers.shift != modifiers.capsLock;
        return static_cast<char>(upper ? key : key - 'A' + 'a');
    }
    if (key >= '0' && key <= '9') {
        return modifiers.shift ? kShiftedDigits[key - '0'] : static_cast<char>(key);
    }
    if (key == KeyCode::kSpace) {
        return ' ';
    }
    // Shift has no effect on a keypad key, since KeypadChar is not given the modifiers.
    if (const std::optional<char> keypad = KeypadChar(key)) {
        return keypad;
    }
    for (const PunctuationKey& p : kPunctuation) {
        if (key == static_cast<unsigned char>(p.key)) {
            return modifiers.shift ? p.shifted : p.plain;
        }
    }
    return std::nullopt;
}

} // namespace

bool KeyToText(std::uint32_t keyCode, KeyModifiers modifiers, std::string& text)
{
    if (keyCode == KeyCode::kReturn || keyCode == KeyCode::kNumpadEnter) {
        text.clear();
        return true;
    }
    const std::optional<char> c = TypedChar(keyCode, modifiers);
    if (!c) {
        return false;
    }
    text.assign(1, *c);
    return true;
}

} // namespace model

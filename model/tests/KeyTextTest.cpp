// Key presses to typed text: letters with Shift and Caps Lock, digits and
// their shifted symbols, the keypad, the punctuation keys, and keys that
// type nothing.

#include "model/KeyText.h"

#include <gtest/gtest.h>

namespace model {

namespace {

// Runs a table of single key presses through KeyToText and compares both the returned flag and the
// text it writes. Each row gives a key code, the Shift and Caps Lock states and the expected text.
// A null text expects false, while an empty string expects true with nothing in the text, as for
// Return and the keypad's Enter. One test body walks the table and names the key in its failure
// messages, so a new key needs just a new row.
struct KeyCase {
    std::uint32_t key;
    bool shift;
    bool caps;
    const char* text; // null: no text
};

TEST(KeyTextTest, KeysTranslateToTheTextTheyType)
{
    // Shift and Caps Lock cancel out on a letter, so 'A' with both gives "a", while Shift changes
    // nothing on the keypad's 9.
    const KeyCase cases[] = {
        {'A', false, false, "a"},
        {'A', true, false, "A"},
        {'A', false, true, "A"},
        {'A', true, true, "a"},
        {'Z', false, false, "z"},
        {'8', false, false, "8"},
        {'8', true, false, "*"},
        {'1', true, false, "!"},
        {'2', true, false, "@"},
        {'5', true, false, "%"},
        {'0', true, false, ")"},
        {'9', true, false, "("},
        {KeyCode::kNumpad0 + 1, false, false, "1"},
        {KeyCode::kNumpad0 + 9, true, false, "9"},
        {KeyCode::kNumpadDecimal, false, false, "."},
        {KeyCode::kDecimal, false, false, "."},
        {KeyCode::kNumpadMultiply, false, false, "*"},
        {KeyCode::kNumpadAdd, false, false, "+"},
        {KeyCode::kNumpadSubtract, false, false, "-"},
        {KeyCode::kNumpadDivide, false, false, "/"},
        {KeyCode::kReturn, false, false, ""},
        {KeyCode::kNumpadEnter, false, false, ""},
        {KeyCode::kSpace, false, false, " "},
        {'=', false, false, "="},
        {'=', true, false, "+"},
        {'-', false, false, "-"},
        {'-', true, false, "_"},
        {'.', false, false, "."},
        {'.', true, false, ">"},
        {',', false, false, ","},
        {',', true, false, "<"},
        {'/', false, false, "/"},
        {'/', true, false, "?"},
        {';', false, false, ";"},
        {';', true, false, ":"},
        {'`', false, false, "`"},
        {'`', true, false, "~"},
        {'[', false, false, "["},
        {'[', true, false, "{"},
        {'\\', false, false, "\\"},
        {'\\', true, false, "|"},
        {']', false, false, "]"},
        {']', true, false, "}"},
        {'\'', false, false, "'"},
        {'\'', true, false, "\""},
        {'1', false, true, "1"},      // Caps Lock leaves digits alone
        {340, false, false, nullptr}, // F1
        {306, true, false, nullptr},  // Shift itself
        {27, false, false, nullptr},  // Escape
        {127, false, false, nullptr}, // Delete
    };
    for (const KeyCase& c : cases) {
        // The preset text shows whether KeyToText wrote: it has to survive a key that types
        // nothing and give way to "" for Return.
        std::string text = "untouched";
        const bool typed = KeyToText(c.key, KeyModifiers{c.shift, c.caps}, text);
        // Null is sorted out first because comparing a std::string with a null pointer is
        // undefined.
        if (c.text == nullptr) {
            EXPECT_FALSE(typed) << "key " << c.key;
            EXPECT_EQ(text, "untouched") << "key " << c.key;
        } else {
            EXPECT_TRUE(typed) << "key " << c.key;
            EXPECT_EQ(text, c.text) << "key " << c.key << " shift " << c.shift << " caps " << c.caps;
        }
    }
}

} // namespace

} // namespace model

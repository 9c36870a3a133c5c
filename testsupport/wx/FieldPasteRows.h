#pragma once
// A paste with the real Ctrl+V into a text field that keeps its text to a
// rule as it changes (a byte limit, the characters it takes, how its lines
// end), for the tables of the GUI tests: each row says what the field holds
// first, where the caret stands, what the clipboard holds and who holds it,
// what the field shows after the paste and after the key typed next. The
// runner does it as a user does and checks that the program lives on, the
// field shows what its rule keeps, the toolkit stays quiet, the key lands
// where the paste left the caret and the window is still there.

#include "testsupport/StderrCapture.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/WxTestApp.h"
#include "testsupport/wx/XClipboard.h"
#include "testsupport/wx/XKeyboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

namespace testsupport {

// Where the caret stands when the paste comes.
enum class PastePlace {
    kOverAll,    // the field's text selected
    kAtStart,    // Ctrl+Home
    kAtEnd,      // Ctrl+End
    kOnANewLine, // Ctrl+End and Return, below the last line
};

// Who holds the clipboard when the paste comes.
enum class PasteFrom {
    // Another program: the toolkit fetches the text over the X server a
    // moment after the key and turns CR LF into LF on the way.
    kElsewhere,
    // The program itself (a text copied in it): the toolkit hands the text
    // over as it was put there, CR LF included, inside the key.
    kHere,
};

struct FieldPaste {
    std::optional<std::string> before; // typed over the field's text first (UTF-8); none: left as it is
    PastePlace place;
    std::string clipboard; // (UTF-8)
    std::string shown;     // what the field shows after the paste (UTF-8)
    char next;             // the key typed after the paste
    std::string typedOn;   // what the field shows then (UTF-8)
    PasteFrom from = PasteFrom::kElsewhere;
};

inline std::string Utf8Of(const wxTextCtrl& field)
{
    return std::string(field.GetValue().utf8_str());
}

// Where two texts part, short enough for a failure message when they are
// tens of kilobytes long.
inline std::string FieldDifference(const std::string& shown, const std::string& expected)
{
    if (shown == expected)
        return "none";
    std::size_t at = 0;
    while (at < shown.size() && at < expected.size() && shown[at] == expected[at])
        ++at;
    const auto around = [at](const std::string& text) {
        const std::size_t from = at < 12 ? 0 : at - 12;
        return "\"" + text.substr(from, 40) + "\"";
    };
    return "the field shows " + std::to_string(shown.size()) + " bytes, " + std::to_string(expected.size()) +
           " expected; they part at byte " + std::to_string(at) + ": " + around(shown) + " instead of " +
           around(expected);
}

namespace field_paste_detail {

// Keys typed while the window manager holds the keyboard go to it.
inline void WaitForTheKeys(XKeyboard& keys)
{
    EXPECT_TRUE(WxTestApp::PumpUntil([&keys] { return !keys.IsHeldElsewhere(); }))
        << "the keyboard stays held";
}

// Taps the key with `held` down until the field shows it took it: a busy
// window manager may hold the keyboard a moment as it places a window, and
// the key then goes to it.
inline bool Tap(XKeyboard& keys, unsigned long held, unsigned long key, const std::function<bool()>& took)
{
    for (int tries = 0; tries < 3; ++tries) {
        WaitForTheKeys(keys);
        TapHolding(keys, held, key);
        if (WxTestApp::PumpUntil(took, std::chrono::milliseconds(1000)))
            return true;
    }
    return false;
}

} // namespace field_paste_detail

// Does the row in the field of the window, which is open and stays so:
// clicks into the field, types the row's text over its own, puts the caret
// in place, pastes with Ctrl+V, types the next key; then saves the window
// as <screenshot>.png. `prepare` runs once the clipboard is held, before
// the field is looked up and clicked (what the user does in the window
// first).
inline void PasteIntoField(wxWindow& window, const std::function<wxTextCtrl*()>& fieldOf,
                           const FieldPaste& row, XKeyboard& keys, const std::string& screenshot,
                           const std::function<void()>& prepare = nullptr)
{
    using namespace std::chrono_literals;
    using field_paste_detail::Tap;
    using field_paste_detail::WaitForTheKeys;
    // The clipboard taken first: the text on it changing hands while the
    // field's text is selected could take the selection away.
    std::optional<XClipboard> elsewhere;
    if (row.from == PasteFrom::kElsewhere) {
        elsewhere.emplace(row.clipboard);
        ASSERT_TRUE(elsewhere->Ready()) << "the clipboard could not be had";
    } else {
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(row.clipboard)));
        wxTheClipboard->Close();
    }
    if (prepare)
        prepare();
    wxTextCtrl* const field = fieldOf();
    ASSERT_NE(field, nullptr);
    auto* dialog = dynamic_cast<wxDialog*>(&window);
    const bool modal = dialog != nullptr && dialog->IsModal();
    const auto stillThere = [&] { return modal ? dialog->IsModal() : window.IsShownOnScreen(); };
    Click(*field);
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return KeyboardOn(*field); })) << "the field has no keyboard";
    const auto selectedAll = [field] {
        long from = 0;
        long to = 0;
        field->GetSelection(&from, &to);
        return from == 0 && to == field->GetLastPosition();
    };
    const auto caretAt = [field](bool end) {
        long from = 0;
        long to = 0;
        field->GetSelection(&from, &to);
        return from == to && field->GetInsertionPoint() == (end ? field->GetLastPosition() : 0);
    };
    if (row.before) {
        ASSERT_TRUE(Tap(keys, XKeyboard::kControlL, 'a', selectedAll)) << "Ctrl+A selected nothing";
        if (row.before->empty())
            keys.TapKey(XKeyboard::kDelete);
        else
            ASSERT_TRUE(keys.Type(*row.before));
        ASSERT_TRUE(WxTestApp::PumpUntil([&] { return Utf8Of(*field) == *row.before; }))
            << "the field holds \"" << Utf8Of(*field) << "\" before the paste";
    }
    switch (row.place) {
    case PastePlace::kOverAll:
        ASSERT_TRUE(Tap(keys, XKeyboard::kControlL, 'a', selectedAll)) << "Ctrl+A selected nothing";
        break;
    case PastePlace::kAtStart:
        ASSERT_TRUE(Tap(keys, XKeyboard::kControlL, XKeyboard::kHome, [&] { return caretAt(false); }))
            << "Ctrl+Home left the caret";
        break;
    case PastePlace::kAtEnd:
    case PastePlace::kOnANewLine:
        ASSERT_TRUE(Tap(keys, XKeyboard::kControlL, XKeyboard::kEnd, [&] { return caretAt(true); }))
            << "Ctrl+End left the caret";
        break;
    }
    if (row.place == PastePlace::kOnANewLine) {
        const std::string below = Utf8Of(*field) + "\n";
        WaitForTheKeys(keys);
        keys.TapKey(XKeyboard::kReturn);
        ASSERT_TRUE(WxTestApp::PumpUntil([&] { return Utf8Of(*field) == below; }))
            << "Return made no new line";
    }
    WxTestApp::Pump(50ms);

    WaitForTheKeys(keys);
    StderrCapture toolkit;
    TapHolding(keys, XKeyboard::kControlL, 'v');
    WxTestApp::PumpUntil([&] { return Utf8Of(*field) == row.shown; }, 5000ms);
    // A field that takes its rule's text a moment later has done so by now.
    WxTestApp::Pump(200ms);
    if (elsewhere) {
        EXPECT_GT(elsewhere->Served(), 0) << "the field never asked for the text";
    }
    EXPECT_EQ(FieldDifference(Utf8Of(*field), row.shown), "none") << "after the paste";
    WaitForTheKeys(keys);
    keys.Tap(row.next);
    WxTestApp::PumpUntil([&] { return Utf8Of(*field) == row.typedOn; }, 3000ms);
    WxTestApp::Pump(100ms);
    EXPECT_EQ(FieldDifference(Utf8Of(*field), row.typedOn), "none") << "after the key typed next";
    EXPECT_EQ(toolkit.Stop(), "") << "the toolkit complained";
    EXPECT_TRUE(stillThere()) << "the window went";
    WxTestApp::Screenshot(window, screenshot);
}

} // namespace testsupport

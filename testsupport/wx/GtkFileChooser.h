#pragma once
// What the toolkit's file dialog shows, read from its GTK widgets for the
// GUI tests: the names its file list holds (what its filter lets through),
// the folder it shows and the name in its name box; and the keys a person
// types into it.

#include <functional>
#include <string>
#include <vector>

class wxDialog;
class wxWindow;

namespace testsupport {

class XKeyboard;

class GtkFileChooser {
public:
    // Runs `work` inside the dialog's own loop once it runs: a file
    // dialog's showing dispatches events before its loop has started, so a
    // script posted from a modal hook may otherwise come too early to end it.
    // The work ends the dialog; one it leaves up is ended with Cancel after
    // the tests' wait, and the test fails.
    static void WhenRunning(wxDialog& dialog, std::function<void()> work);
    // The names of the dialog's file list now, sorted; the folder is read
    // in the background, so the list fills in steps after the dialog shows.
    static std::vector<std::string> Listed(wxWindow& dialog);
    // The text of a save dialog's name box.
    static std::string TypedName(wxWindow& dialog);
    // Whether the dialog has the display's keyboard, so keys typed now
    // reach it.
    static bool HasKeyboard(wxWindow& dialog);
    // The folder the dialog shows once it has taken it up (the toolkit
    // looks at a folder in the background before it changes to it); empty
    // when it shows none (its recent files, say).
    static std::string ShownFolder(wxWindow& dialog);
    // Saves what the dialog shows on the screen as <test output>/<name>.png
    // once it stands there and has drawn, as WxTestApp::Screenshot does for
    // a wx window (the toolkit's dialog has no client area wx knows); the
    // file's path. A blank picture fails the test.
    static std::string Screenshot(wxWindow& dialog, const std::string& name);
    // Types the name (UTF-8; Chinese as an input method commits it) over
    // the name box's text as a person does (all of it selected with Ctrl+A,
    // then the keys); true once the box holds it.
    static bool TypeName(wxWindow& dialog, XKeyboard& keyboard, const std::string& name);
    // Types the name (UTF-8, as TypeName) into a save dialog as a person
    // does who types on as it opens: over what the name box holds selected
    // then, nothing selected first. True once the box's text holds the name
    // (with whatever the box kept of its first text around it).
    static bool TypeAsItOpens(wxWindow& dialog, XKeyboard& keyboard, const std::string& name);
    // Types the path of a file (UTF-8, as TypeName) into an open dialog's
    // location box as a person does (the box opened with Ctrl+L, then the
    // keys); true once the dialog has taken it up. Enter then opens the
    // file.
    static bool TypeLocation(wxWindow& dialog, XKeyboard& keyboard, const std::string& path);
    // Types the path (TypeName in a save dialog, TypeLocation in an open
    // one) and presses Enter; false when the path could not be typed.
    static bool Accept(wxWindow& dialog, XKeyboard& keyboard, const std::string& path);
    // Presses Escape once the dialog has the keyboard; false when it never
    // got it.
    static bool Leave(wxWindow& dialog, XKeyboard& keyboard);
};

} // namespace testsupport

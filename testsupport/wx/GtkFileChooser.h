#pragma once
// What the toolkit's file dialog shows, read from its GTK widgets for the
// GUI tests: the names its file list holds (what its filter lets through)
// and the name in its name box.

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
    static void WhenRunning(wxDialog& dialog, std::function<void()> work);
    // The names of the dialog's file list now, sorted; the folder is read
    // in the background, so the list fills in steps after the dialog shows.
    static std::vector<std::string> Listed(wxWindow& dialog);
    // The text of a save dialog's name box.
    static std::string TypedName(wxWindow& dialog);
    // Saves what the dialog shows on the screen as <test output>/<name>.png,
    // as WxTestApp::Screenshot does for a wx window (the toolkit's dialog
    // has no client area wx knows); the file's path.
    static std::string Screenshot(wxWindow& dialog, const std::string& name);
    // Types the name over the name box's text as a person does (all of it
    // selected with Ctrl+A, then the keys); true once the box holds it.
    static bool TypeName(wxWindow& dialog, XKeyboard& keyboard, const std::string& name);
};

} // namespace testsupport

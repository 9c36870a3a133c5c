#pragma once
// What the canvas editor uses of its window: the screen and element lists,
// the property area's caption, the screen buttons, the layout for a canvas
// size, the status bar's canvas position, message boxes and the element
// context menu. The wx view implements it; tests record the calls.

#include <string>
#include <vector>

namespace vyra {

// One row of a two-column report list (GBK texts).
struct ListRow {
    std::string number;
    std::string text;
};

class CanvasWindow {
public:
    virtual ~CanvasWindow() = default;

    // The screen list, which takes the keyboard; `selected` is the current
    // screen's row.
    virtual void ShowScreenRows(const std::vector<ListRow>& rows, int selected) = 0;
    // Only the texts of one row of the screen list change.
    virtual void ShowScreenRow(int row, const ListRow& text) = 0;
    // The element list; rows of selected elements selected and focused, the
    // keyboard focus on the list when any is.
    virtual void ShowElementRows(const std::vector<ListRow>& rows, const std::vector<bool>& selected) = 0;
    // Only the selection of the element list's rows changes; selected rows
    // are focused.
    virtual void SelectElementRows(const std::vector<bool>& selected) = 0;
    // The property area shows the panel of kind (-1 hidden, 7 the screen).
    virtual void ShowPanel(int kind) = 0;
    virtual void EnableScreenButtons(bool newScreen, bool deleteScreen) = 0;
    // Sizes the main window and places the controls for the canvas size.
    virtual void UpdateLayout(int canvasWidth, int canvasHeight) = 0;
    // Panel dots; (-1, -1) when the pointer is off the canvas.
    virtual void ShowCanvasPosition(int x, int y) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void ShowFileError(const std::string& path) = 0;
    virtual void ShowWriteError(const std::string& path, int error) = 0;
    // Opens the element context menu at the pointer.
    virtual void OpenElementMenu() = 0;
    // Whether the right mouse button is still held, or its release not yet
    // handled. A menu opened before the release is handled would close on
    // it, so the menu waits for it.
    virtual bool RightButtonHeld() const = 0;
};

} // namespace vyra

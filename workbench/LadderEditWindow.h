#pragma once
// What the ladder editor asks of its window beyond EditorWindow: the input
// and step find dialogs, the clipboard's "LADDER_FORMAT" block, the mouse
// capture and the drag timer of a mouse selection, and the application's
// continuous-entry flag. The wx view implements it; tests script it. An
// editor without one cancels every dialog and sees an empty clipboard.

#include "model/InsLine.h"
#include "workbench/ScreenRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace workbench {

// Where a dialog opens: the view's window on the screen and, in its client
// pixels, the bottom left of the cursor's element and the row height.
struct CursorPlace {
    ScreenRect view;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    bool operator==(const CursorPlace&) const = default;
};

class LadderEditWindow {
public:
    // Answer of RunStepFind when the dialog was cancelled.
    static constexpr int kCancelled = -1;

    virtual ~LadderEditWindow() = default;

    // The instruction input dialog with the symbol (element code, 0 none)
    // and the text it opens with; the parsed line, or null when cancelled.
    virtual std::unique_ptr<model::InsLine> RunInsInput(std::uint8_t symbolKind, const CursorPlace& place,
                                                        const std::string& text) = 0;
    // The step find dialog; the step typed (0 and up), or kCancelled.
    virtual int RunStepFind(const CursorPlace& place) = 0;
    // The application's continuous-entry flag (the input dialog's hold button).
    virtual bool ContinuousEntry() const = 0;
    // The view's window on the screen.
    virtual ScreenRect ViewOnScreen() const = 0;

    // The clipboard's "LADDER_FORMAT" block, empty when it holds none.
    virtual std::vector<std::uint8_t> ReadLadderClip() = 0;
    // Puts the block on the clipboard; false when the clipboard refused it.
    virtual bool WriteLadderClip(const std::vector<std::uint8_t>& block) = 0;

    // The mouse stays with the view while a selection is dragged.
    virtual void CaptureMouse(bool capture) = 0;
    // Starts the one-shot drag timer (150 ms): while it runs a pointer held
    // outside the view scrolls no further.
    virtual void StartDragTimer() = 0;
};

} // namespace workbench

#pragma once
// The keys an instruction input dialog offers its typing assistant, read in
// the dialog's char hook so that the assistant sees them before the dialog
// turns Escape into Cancel and Enter into OK. Ctrl+F steps through the
// definitions of one name only with the left Ctrl key: the reader follows
// that key by its raw code.

#include "workbench/TypingAssistant.h"

class wxKeyEvent;

namespace workbench::gui {

class AssistKeyReader {
public:
    struct Press {
        AssistKey key;
        bool leftCtrl; // the left Ctrl key is held with it
    };

    // A key-down from the dialog's char hook.
    Press Down(const wxKeyEvent& event);
    // A key-up from the edit box: the left Ctrl key let go.
    void Up(const wxKeyEvent& event);

private:
    bool leftCtrl_ = false;
};

} // namespace workbench::gui

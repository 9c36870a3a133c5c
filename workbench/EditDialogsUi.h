#pragma once
// The dialogs the program editors open on their document: the comment input
// dialog, the find and replace dialogs and the device value dialog. Each
// dialog runs modally over the headless object it is given, which holds its
// logic; the wx views open the windows, tests script them.

#include "workbench/DialogAnchor.h"

#include <cstdint>
#include <string>

namespace workbench {

class CommentInput;
class InsFind;
class InsReplace;
class OpFind;
class OpReplace;

class EditDialogsUi {
public:
    virtual ~EditDialogsUi() = default;

    // True when the comment was stored (the dialog ended with OK).
    virtual bool RunCommentInput(const DialogAnchor& at, CommentInput& input) = 0;
    // The find and replace dialogs; preset is the text their first edit shows.
    virtual void RunInsFind(InsFind& find) = 0;
    virtual void RunInsReplace(InsReplace& replace) = 0;
    virtual void RunOpFind(OpFind& find, const std::string& preset) = 0;
    virtual void RunOpReplace(OpReplace& replace, const std::string& preset) = 0;
    // The device value dialog for a device (element index and number), or
    // for none (0xFFFF, 0xFFFF); false when this build lacks the dialog.
    virtual bool OpenDeviceValue(std::uint16_t elemIndex, std::uint16_t number) = 0;
};

} // namespace workbench

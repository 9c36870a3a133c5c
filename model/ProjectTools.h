#pragma once
// What the project document uses of the project tools, which build on the
// model: the print engine it owns and resets with every new or opened
// program, and the functional-ladder list and setting sheet it keeps.

#include "model/ModelessWindow.h"
#include "model/UserPro.h"

#include <memory>
#include <string>

namespace model {

// The modeless sheet that generates ladder lines from a functional-ladder
// plug-in.
class FuncLadderSheet : public ModelessWindow {
public:
    // The sheet bound its plug-in library while it was created.
    virtual bool IsLibraryLoaded() const = 0;
    virtual void Hide() = 0;
    // Ends the sheet (its close command).
    virtual void CloseSheet() = 0;
};

class ProjectTools {
public:
    virtual ~ProjectTools() = default;

    // The print engine of a new document (made once, with the document).
    virtual std::unique_ptr<PrintEngineLink> CreatePrintEngine() = 0;
    // The functional-ladder list, created, centred and shown.
    virtual std::unique_ptr<ModelessWindow> CreateFuncLadderDlg() = 0;
    // The setting sheet of one block, owned by the main window, created and
    // shown; it binds the plug-in at libraryPath, which the document has
    // checked to be a file inside the program folder's plug-in folder.
    virtual std::unique_ptr<FuncLadderSheet> CreateFuncLadderSheet(const std::string& blockName,
                                                                   const std::string& libraryFile,
                                                                   const std::string& libraryPath) = 0;
};

} // namespace model

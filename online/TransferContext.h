#pragma once
// What the program transfer needs of the application around it: the link
// settings, the defaults used without a project or with a bad head, and the
// project documents a read fills (each holds its project image). The
// workbench implements it; tests use a fake over the model's test rig.

#include "online/BlockLinkBinding.h"

#include <cstdint>

namespace model {
class CLadixDoc;
}

namespace online {

// [INSSYS] CODE and PLCTYPE and [PLC] MEM of the settings.
struct TransferDefaults {
    std::uint16_t series = 0;
    std::uint16_t plcType = 0;
    std::uint16_t capacity = 0;
};

class TransferContext {
public:
    virtual ~TransferContext() = default;

    // The port of the configured link type and the time-out in ms.
    virtual LinkPortSettings GetLinkPortSettings() const = 0;
    virtual std::int32_t GetCommTimeout() const = 0;
    virtual TransferDefaults GetTransferDefaults() const = 0;
    // The active project document, or null.
    virtual model::CLadixDoc* ActiveDocument() = 0;
    // The framework's new-document step: a document with its frame and
    // ladder view, made the active one; null when it could not be made.
    virtual model::CLadixDoc* CreateDocument() = 0;
    // Closes the project's frames and its document (a read whose program
    // could not be rebuilt leaves no usable model).
    virtual void DiscardDocument() = 0;
    // Brings the project's ladder view to the front.
    virtual void ShowLadderView() = 0;
    // Brings the project's instruction-list view to the front with its
    // cursor on the line and the line scrolled into view.
    virtual void ShowInsListLine(std::uint16_t line) = 0;
};

} // namespace online

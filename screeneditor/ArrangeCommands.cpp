/*
 * Ties each arrange and align command id to the document method that carries it out, handing every
 * pair to EditCommands::AddScreenEdit.
 */
#include "screeneditor/ArrangeCommands.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/CommandRegistry.h"
#include "screeneditor/EditCommands.h"

namespace vyra {

void ArrangeCommands::Register(CommandRegistry& registry)
{
    // The pointer type admits only CVyraDoc methods without arguments or result; a command needing
    // either must be registered another way.
    const auto add = [&registry](int id, void (CVyraDoc::*arrange)()) {
        EditCommands::AddScreenEdit(registry, id, arrange);
    };
    add(cmd::kBringToFront, &CVyraDoc::BringToFront);
    add(cmd::kBringForward, &CVyraDoc::BringForward);
    add(cmd::kSendBackward, &CVyraDoc::SendBackward);
    add(cmd::kSendToBack, &CVyraDoc::SendToBack);
    add(cmd::kAlignLeft, &CVyraDoc::AlignLeft);
    add(cmd::kAlignRight, &CVyraDoc::AlignRight);
    add(cmd::kAlignTop, &CVyraDoc::AlignTop);
    add(cmd::kAlignBottom, &CVyraDoc::AlignBottom);
}

} // namespace vyra

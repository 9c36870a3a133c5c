#include "screeneditor/ArrangeCommands.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/CanvasEditor.h"
#include "screeneditor/CommandRegistry.h"

namespace vyra {

namespace {

void AddArrange(CommandRegistry& registry, int id, void (CVyraDoc::*arrange)())
{
    registry.Add(id, [arrange](CommandCall& call) {
        (call.doc.*arrange)();
        call.editor.MarkCanvas();
    });
}

} // namespace

void ArrangeCommands::Register(CommandRegistry& registry)
{
    AddArrange(registry, cmd::kBringToFront, &CVyraDoc::BringToFront);
    AddArrange(registry, cmd::kBringForward, &CVyraDoc::BringForward);
    AddArrange(registry, cmd::kSendBackward, &CVyraDoc::SendBackward);
    AddArrange(registry, cmd::kSendToBack, &CVyraDoc::SendToBack);
    AddArrange(registry, cmd::kAlignLeft, &CVyraDoc::AlignLeft);
    AddArrange(registry, cmd::kAlignRight, &CVyraDoc::AlignRight);
    AddArrange(registry, cmd::kAlignTop, &CVyraDoc::AlignTop);
    AddArrange(registry, cmd::kAlignBottom, &CVyraDoc::AlignBottom);
}

} // namespace vyra

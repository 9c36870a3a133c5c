#include "screeneditor/EditCommands.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/CanvasEditor.h"
#include "screeneditor/CommandRegistry.h"

namespace vyra {

namespace {

// A document edit of the current screen, then the canvas repaints.
void AddEdit(CommandRegistry& registry, int id, void (CVyraDoc::*edit)())
{
    registry.Add(id, [edit](CommandCall& call) {
        (call.doc.*edit)();
        call.editor.MarkCanvas();
    });
}

} // namespace

void EditCommands::Register(CommandRegistry& registry)
{
    AddEdit(registry, cmd::kUndo, &CVyraDoc::Undo);
    AddEdit(registry, cmd::kRedo, &CVyraDoc::Redo);
    AddEdit(registry, cmd::kCut, &CVyraDoc::CutSelected);
    AddEdit(registry, cmd::kCopy, &CVyraDoc::CopySelected);
    AddEdit(registry, cmd::kPaste, &CVyraDoc::Paste);
    AddEdit(registry, cmd::kDelete, &CVyraDoc::DeleteSelected);
    AddEdit(registry, cmd::kSelectAll, &CVyraDoc::SelectAll);
    AddEdit(registry, cmd::kSelectNone, &CVyraDoc::SelectNone);
}

} // namespace vyra

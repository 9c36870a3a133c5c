/*
 * Binds the edit command ids to document methods through one shared wrapper, so that undo,
 * clipboard, delete and selection commands all prepare the editor and mark the canvas the same
 * way.
 */
#include "screeneditor/EditCommands.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/CanvasEditor.h"
#include "screeneditor/CommandRegistry.h"

namespace vyra {

void EditCommands::AddScreenEdit(CommandRegistry& registry, int id, void (CVyraDoc::*edit)())
{
    registry.Add(id, [edit](CommandCall& call) {
        // The editor is told before the document changes, and the canvas is marked only once the
        // edit is done.
        call.editor.BeforeScreenEdit();
        (call.doc.*edit)();
        call.editor.MarkCanvas();
    });
}

void EditCommands::Register(CommandRegistry& registry)
{
    AddScreenEdit(registry, cmd::kUndo, &CVyraDoc::Undo);
    AddScreenEdit(registry, cmd::kRedo, &CVyraDoc::Redo);
    AddScreenEdit(registry, cmd::kCut, &CVyraDoc::CutSelected);
    AddScreenEdit(registry, cmd::kCopy, &CVyraDoc::CopySelected);
    AddScreenEdit(registry, cmd::kPaste, &CVyraDoc::Paste);
    AddScreenEdit(registry, cmd::kDelete, &CVyraDoc::DeleteSelected);
    AddScreenEdit(registry, cmd::kSelectAll, &CVyraDoc::SelectAll);
    AddScreenEdit(registry, cmd::kSelectNone, &CVyraDoc::SelectNone);
}

} // namespace vyra

/*
 * Binds the edit, find and convert command ids to methods of the document. Register runs once over
 * the registry; later each handler gets a CommandCall and picks the document method by the branch
 * of the active view. Two helpers cover the common cases: a ladder/list pair, optionally dropping
 * the undo record afterwards, and a ladder/list/comments triple. Commands that need a question,
 * another target or only one method are registered with their own lambdas.
 */
#include "workbench/EditCommands.h"

#include "model/InsSys.h"
#include "model/LadixDoc.h"
#include "workbench/CommandRegistry.h"
#include "workbench/ProjectCommands.h"
#include "workbench/WorkbenchTexts.h"

namespace workbench {

namespace {

using model::CLadixDoc;
using Call = CommandCall;

// Registers a command the ladder view and the instruction list both carry
// out, each its own way.
void AddLadderOrList(CommandRegistry& registry, int id, void (CLadixDoc::*ladder)(),
                     void (CLadixDoc::*list)(), bool dropsUndo = false)
{
    // The method pointers and the flag are captured by value because the handler runs long after
    // this function has returned. The branch test is two-way: every branch other than the ladder
    // gets the list method.
    registry.AddViewCommand(id, [ladder, list, dropsUndo](Call& call) {
        CLadixDoc& doc = *call.doc;
        (doc.*(call.branch == kLadderBranch ? ladder : list))();
        // The command changed the program past what the undo record knows;
        // the record goes, and the undo command is disabled with it.
        if (dropsUndo)
            doc.ClearUndoBuffer();
    });
}

// The clipboard commands also work in the comment list.
void AddClipboard(CommandRegistry& registry, int id, void (CLadixDoc::*ladder)(), void (CLadixDoc::*list)(),
                  void (CLadixDoc::*comments)())
{
    // Here a third method takes every branch that is neither ladder nor instruction list, so
    // adding a branch means extending this test.
    registry.AddViewCommand(id, [ladder, list, comments](Call& call) {
        CLadixDoc& doc = *call.doc;
        (doc.*(call.branch == kLadderBranch ? ladder : call.branch == kInsListBranch ? list : comments))();
    });
}

void RegisterEditMenu(CommandRegistry& registry)
{
    // dropsUndo stays at its default false here: clearing after the call would throw away the
    // record that undo itself works on.
    AddLadderOrList(registry, cmd::kUndo, &CLadixDoc::LadderUndo, &CLadixDoc::InsListUndo);
    registry.Add(cmd::kRevertLadder, [](Call& call) { call.commands.RevertGate(); });
    AddClipboard(registry, cmd::kCut, &CLadixDoc::LadderCut, &CLadixDoc::InsListCut,
                 &CLadixDoc::RemarkListCut);
    AddClipboard(registry, cmd::kCopy, &CLadixDoc::LadderCopy, &CLadixDoc::InsListCopy,
                 &CLadixDoc::RemarkListCopy);
    AddClipboard(registry, cmd::kPaste, &CLadixDoc::LadderPaste, &CLadixDoc::InsListPaste,
                 &CLadixDoc::RemarkListPaste);
    // Written out because it has four targets, one more than AddClipboard can choose between. The
    // default case takes whatever branch is not named, and selects in the resource monitor.
    registry.AddViewCommand(cmd::kSelectAll, [](Call& call) {
        CLadixDoc& doc = *call.doc;
        switch (call.branch) {
        case kLadderBranch:
            doc.LadderSelectAll();
            break;
        case kInsListBranch:
            doc.InsListSelectAll();
            break;
        case kCommentBranch:
            doc.RemarkListSelectAll();
            break;
        default:
            doc.ResMonitorSelectAll();
            break;
        }
    });
    AddLadderOrList(registry, cmd::kInsertRow, &CLadixDoc::LadderInsertRow, &CLadixDoc::InsListInsertRow);
    AddLadderOrList(registry, cmd::kDeleteRow, &CLadixDoc::LadderDeleteRow, &CLadixDoc::InsListDeleteRow);
    // The column commands do not look at the branch; they call the ladder method whichever view is
    // active.
    registry.AddViewCommand(cmd::kInsertColumn, [](Call& call) { call.doc->LadderInsertColumn(); });
    registry.AddViewCommand(cmd::kDeleteColumn, [](Call& call) { call.doc->LadderDeleteColumn(); });
    registry.Add(cmd::kDeleteNops, [](Call& call) {
        CLadixDoc& doc = *call.doc;
        // Checked before the question, so the user is not asked to confirm a deletion that would
        // then be refused.
        if (doc.IsSimulationRunning()) {
            call.host.ShowInfo(texts::kStopSimFirst);
            return;
        }
        const auto& sys = doc.GetInsSys();
        // The name is looked up by instruction class in the document's own instruction system, so
        // the question shows the name that system uses.
        const std::string nop = sys.GetInsName(sys.FindInsByClass(model::inssys::InsClass::kNop));
        if (!call.host.AskYesNo(std::string(texts::kDeleteNopsHead) + nop + texts::kDeleteNopsTail))
            return;
        // Reached only after a yes; a no leaves the program, the undo record and the modified flag
        // untouched. The record is dropped after the deletion because its contents describe the
        // program with the deleted rows still in it.
        doc.DeleteNopInstructions();
        doc.ClearUndoBuffer();
        doc.GetCommandStates().SetModified(true);
    });
    AddLadderOrList(registry, cmd::kEditDeviceComment, &CLadixDoc::LadderEditDeviceComment,
                    &CLadixDoc::InsListEditDeviceComment);
    // Output and block comments drop the undo record, while the device comment above keeps it. The
    // methods return void, so the record goes whenever the command has run, whatever the user did
    // in it.
    AddLadderOrList(registry, cmd::kEditOutputComment, &CLadixDoc::LadderEditOutputComment,
                    &CLadixDoc::InsListEditOutputComment, true);
    AddLadderOrList(registry, cmd::kEditBlockComment, &CLadixDoc::LadderEditBlockComment,
                    &CLadixDoc::InsListEditBlockComment, true);
    AddLadderOrList(registry, cmd::kInsParam, &CLadixDoc::LadderConfigInsParam,
                    &CLadixDoc::InsListConfigInsParam);
    // The ladder symbols place the element of their code.
    for (const CommandInfo& c : AllCommands()) {
        // A code of 0 marks a command that is not a ladder symbol, so the loop can walk the whole
        // command table and a new symbol needs no line here.
        if (LadderSymbolCode(c.id) != 0) {
            // The handler captures nothing and takes the id from the call, so the same lambda
            // serves each symbol and holds no reference to the loop variable.
            registry.AddViewCommand(
                c.id, [](Call& call) { call.doc->LadderPlaceSymbol(LadderSymbolCode(call.info.id)); });
        }
    }
}

void RegisterFindMenu(CommandRegistry& registry)
{
    AddLadderOrList(registry, cmd::kGoTop, &CLadixDoc::LadderGoTop, &CLadixDoc::InsListGoTop);
    AddLadderOrList(registry, cmd::kGoBottom, &CLadixDoc::LadderGoBottom, &CLadixDoc::InsListGoBottom);
    AddLadderOrList(registry, cmd::kFindDevice, &CLadixDoc::LadderFindDevice, &CLadixDoc::InsListFindDevice);
    AddLadderOrList(registry, cmd::kFindIns, &CLadixDoc::LadderFindInstruction,
                    &CLadixDoc::InsListFindInstruction);
    AddLadderOrList(registry, cmd::kFindStep, &CLadixDoc::LadderFindStep, &CLadixDoc::InsListFindStep);
    // Both replace commands rewrite the program and so pass true; the go and find commands above
    // only move or search and keep the record.
    AddLadderOrList(registry, cmd::kReplaceDevice, &CLadixDoc::LadderReplaceDevice,
                    &CLadixDoc::InsListReplaceDevice, true);
    AddLadderOrList(registry, cmd::kReplaceIns, &CLadixDoc::LadderReplaceInstruction,
                    &CLadixDoc::InsListReplaceInstruction, true);
    registry.Add(
        cmd::kResUsedList, [](Call& call) { call.doc->ShowResUsedListDlg(); },
        CommandRegistry::Needs(Window::kResUsedList));
}

} // namespace

void EditCommands::Register(CommandRegistry& registry)
{
    RegisterEditMenu(registry);
    RegisterFindMenu(registry);
    registry.AddViewCommand(cmd::kConvert, [](Call& call) {
        // Conversion always takes the ladder method, and the undo record is cleared only once it
        // has returned.
        call.doc->LadderConvert();
        call.doc->ClearUndoBuffer();
    });
}

} // namespace workbench

/*
 * Keeps the on/off states of the project frame's commands, with each write here going through the
 * range-checked Set. Reset gives the values for a fresh program, LoadDisplayOptions fills the
 * display entries that Reset leaves alone, and SetForView recomputes what follows the active view.
 * SetForView works in two passes, first by view kind and then by simulation, and the second pass
 * wins where both write the same entry.
 */
#include "model/CommandStateTable.h"

namespace model {

int CommandStateTable::Get(int entry) const
{
    // An entry outside the table reads as 0, so a caller sees it as disabled or unchecked.
    return entry >= 0 && entry < Cmd::kCount ? states_[static_cast<std::size_t>(entry)] : 0;
}

void CommandStateTable::Set(int entry, int value)
{
    if (entry >= 0 && entry < Cmd::kCount) {
        states_[static_cast<std::size_t>(entry)] = value != 0 ? 1 : 0;
    }
}

// Both ends are inclusive, and a range with first above last writes nothing. Ranges rely on the
// numbering in Cmd, so renumbering a slot changes which commands a Fill reaches.
void CommandStateTable::Fill(int first, int last, int value)
{
    for (int entry = first; entry <= last; ++entry) {
        Set(entry, value);
    }
}

void CommandStateTable::Reset(bool ladderFormatAvailable)
{
    Set(Cmd::kSave, 1);
    Set(Cmd::kUndo, 0);
    Set(Cmd::kRevertLadder, 0);
    Fill(Cmd::kCut, Cmd::kReplaceIns, 1);
    // Has to follow the Fill above, which covers slots 3 to 36 and so has just set paste (5) to 1.
    Set(Cmd::kPaste, ladderFormatAvailable ? 1 : 0);
    Set(Cmd::kConvert, 0);
    Set(Cmd::kStartMonitor, 1);
    Set(Cmd::kStopMonitor, 0);
    Set(Cmd::kPlcRun, 1);
    Set(Cmd::kPlcStop, 1);
    Set(Cmd::kSimulation, 0);
    Set(Cmd::kUnread, 1);
    Set(Cmd::kSimUnsupported, 0);
}

void CommandStateTable::LoadDisplayOptions(const DisplayOptions& options)
{
    Set(Cmd::kShowDeviceComments, options.deviceComments);
    Set(Cmd::kShowOutputComments, options.outputComments);
    Set(Cmd::kShowBlockComments, options.blockComments);
    Set(Cmd::kShowMachineNames, options.machineNames);
    Set(Cmd::kMachineNameReplaces, options.machineNameReplaces);
    // Complement of the entry before it, so exactly one of the pair is checked; the decimal and
    // hexadecimal constant entries work the same way.
    Set(Cmd::kMachineNameBeside, !options.machineNameReplaces);
    Set(Cmd::kConstDecimal, options.constMode == 0);
    Set(Cmd::kConstHex, options.constMode != 0);
    // Not taken from the options: each load puts the value display back to decimal.
    Set(Cmd::kValueDecimal, 1);
    Set(Cmd::kValueHex, 0);
    Set(Cmd::kSimRunHide, options.simRunHide);
    Set(Cmd::kSimStopSave, options.simStopSave);
}

void CommandStateTable::SetForView(std::uint8_t viewKind, const Context& context)
{
    // The controller commands work from every view.
    const auto commonTail = [this] {
        Set(Cmd::kPlcRun, 1);
        Set(Cmd::kPlcStop, 1);
    };
    switch (viewKind) {
    case ViewKind::kLadder:
        Set(Cmd::kRevertLadder, !context.converted);
        Fill(Cmd::kEditDeviceComment, Cmd::kEditBlockComment, 1);
        Fill(Cmd::kGoTop, Cmd::kReplaceIns, 1);
        Set(Cmd::kConvert, !context.converted);
        commonTail();
        // Slot 29 lies between the two ranges filled above (26 to 28 and 30 to 36), so it needs
        // its own Set.
        Set(Cmd::kInsParam, 1);
        if (context.ladderMonitoring) {
            // Monitoring shows the program; nothing may change it meanwhile.
            Set(Cmd::kStartMonitor, 0);
            Set(Cmd::kStopMonitor, 1);
            Fill(Cmd::kCut, Cmd::kPaste, 0);
            Fill(Cmd::kSelectAll, Cmd::kLastSymbol, 0);
        } else {
            Set(Cmd::kStartMonitor, 1);
            Set(Cmd::kStopMonitor, 0);
            Set(Cmd::kCut, 1);
            Set(Cmd::kCopy, 1);
            Set(Cmd::kPaste, context.pasteAvailable);
            Fill(Cmd::kSelectAll, Cmd::kLastSymbol, 1);
        }
        break;
    case ViewKind::kInsList:
        Set(Cmd::kRevertLadder, 0);
        Set(Cmd::kCut, 1);
        Set(Cmd::kCopy, 1);
        Set(Cmd::kPaste, context.pasteAvailable);
        Fill(Cmd::kSelectAll, Cmd::kDeleteRow, 1);
        // Splits the editing slots: 6 to 8 stay enabled for rows of a list, while columns and
        // ladder symbols (9 to 25) are disabled.
        Fill(Cmd::kInsertColumn, Cmd::kLastSymbol, 0);
        Fill(Cmd::kEditDeviceComment, Cmd::kEditBlockComment, 1);
        Fill(Cmd::kGoTop, Cmd::kReplaceIns, 1);
        Fill(Cmd::kConvert, Cmd::kStopMonitor, 0);
        commonTail();
        Set(Cmd::kInsParam, 1);
        break;
    case ViewKind::kCommentList:
        Set(Cmd::kRevertLadder, 0);
        Set(Cmd::kCut, 1);
        Set(Cmd::kCopy, 1);
        Set(Cmd::kPaste, context.pasteAvailable);
        Set(Cmd::kSelectAll, 1);
        Fill(Cmd::kInsertRow, Cmd::kEditBlockComment, 0);
        Fill(Cmd::kGoTop, Cmd::kReplaceIns, 0);
        Fill(Cmd::kConvert, Cmd::kStopMonitor, 0);
        commonTail();
        Set(Cmd::kInsParam, 0);
        break;
    case ViewKind::kDeviceMonitor:
    case ViewKind::kBatchMonitor:
        Fill(Cmd::kRevertLadder, Cmd::kEditBlockComment, 0);
        Fill(Cmd::kGoTop, Cmd::kReplaceIns, 0);
        Fill(Cmd::kConvert, Cmd::kStopMonitor, 0);
        commonTail();
        Set(Cmd::kInsParam, 0);
        break;
    default:
        break;
    }
    // Must come after the switch: in a ladder view the switch has just enabled one of the two
    // monitor entries, and simulation turns both off again. The else branch leaves them as the
    // switch set them.
    if (context.simulating) {
        Set(Cmd::kSimulation, 1);
        Set(Cmd::kSimUnsupported, 1);
        Set(Cmd::kStartMonitor, 0);
        Set(Cmd::kStopMonitor, 0);
    } else {
        Set(Cmd::kSimulation, 0);
        Set(Cmd::kSimUnsupported, 0);
    }
}

} // namespace model

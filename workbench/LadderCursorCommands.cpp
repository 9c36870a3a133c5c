/*
 * Runs the commands that start from the ladder cursor: they find the element in the cursor's cell,
 * map it to a program line, and then open a dialog or work on the monitor list. CursorElement and
 * LineIndexOf do that mapping, and GetCursorContext widens it to the nearest earlier element for
 * the find and replace dialogs. Found lines come back through ShowFoundLine, which moves the
 * view's cursor. Nothing is kept here between calls: the cursor, scroll position and edit or
 * monitor mode live in the shared view state, and flags, comments and requests live in the
 * document.
 */
#include "workbench/LadderCursorCommands.h"

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/LadixDoc.h"
#include "workbench/CommentInput.h"
#include "workbench/EditDialogsUi.h"
#include "workbench/EditTexts.h"
#include "workbench/InsFind.h"
#include "workbench/InsParamEdit.h"
#include "workbench/InsReplace.h"
#include "workbench/LadderViewState.h"
#include "workbench/LineDevice.h"
#include "workbench/OpFind.h"
#include "workbench/OpReplace.h"
#include "workbench/WorkbenchHost.h"

#include <algorithm>
#include <vector>

namespace workbench {

namespace {

namespace CellKind = model::ladder::CellKind;
namespace DevType = model::inssys::DevType;
namespace Width = model::inssys::Width;
using model::CCommentTable;
using model::MonitorEngine;

// True for cells that belong to an instruction. Continuation cells count, so a cursor on a later
// cell of a wide element still finds its line. The null test guarantees callers a usable line
// pointer.
bool IsElement(const model::LadderCell& cell)
{
    return cell.line != nullptr &&
           (cell.kind == CellKind::kElement || cell.kind == CellKind::kElementVertical ||
            cell.kind == CellKind::kContinuation);
}

} // namespace

// Only references are stored, so the document, state, host, dialogs and view must outlive this
// object. The object itself may be a temporary made for one command.
LadderCursorCommands::LadderCursorCommands(model::CLadixDoc& doc, LadderViewState& state, WorkbenchHost& host,
                                           EditDialogsUi& ui, model::LadderViewOps& view)
    : doc_(doc), state_(state), host_(host), ui_(ui), view_(view)
{}

// --- the cursor's element ---------------------------------------------------------------

const model::InsLine* LadderCursorCommands::CursorElement() const
{
    // GetCell fills this in, but only the cell's line matters here; RegisterMonitorDevices uses
    // the same output to spot an element's first cell.
    std::uint16_t column = 0;
    const model::LadderCell& cell =
        doc_.GetLadderModel().GetCell(0, model::kNone, state_.cursorRow, state_.cursorColumn, column);
    return IsElement(cell) ? cell.line : nullptr;
}

int LadderCursorCommands::LineIndexOf(const model::InsLine* line) const
{
    // Lines are matched by address, not by content, so a copy with equal content still gives -1.
    // The search runs through the whole program, and callers must test for -1 before casting the
    // result to an unsigned index.
    if (line == nullptr)
        return -1;
    const model::CUserPro& program = doc_.GetProgram();
    for (int i = 0; i < program.GetLineCount(); ++i)
        if (program.GetLine(static_cast<std::uint16_t>(i)) == line)
            return i;
    return -1;
}

LadderCursorCommands::CursorContext LadderCursorCommands::GetCursorContext() const
{
    CursorContext context;
    const model::CLadderModel& ladder = doc_.GetLadderModel();
    std::uint16_t blockFirstRow = 0;
    const std::uint16_t block = ladder.FindBlockAtRow(0, model::kNone, state_.cursorRow, blockFirstRow);
    // Both tests are needed before GetBlock is called: the row may lie in no block, and the index
    // must be below the block count.
    const bool inBlock = block != model::kNone && block < ladder.GetBlockCount();
    // A block in error is not searched cell by cell. The dialogs start at its first line and get
    // no device text.
    if (inBlock && ladder.GetBlock(block).state == model::ladder::BlockState::kError) {
        context.line = ladder.GetBlock(block).firstLine;
        return context;
    }
    const model::InsSys& sys = doc_.GetInsSys();
    // The device text comes only from the element directly under the cursor, while the line found
    // below may belong to an earlier element. So a cursor on an empty cell can give a valid line
    // with an empty text.
    if (const model::InsLine* here = CursorElement()) {
        if (here->insIndex < sys.GetInsCount() && sys.GetInsOperandCount(here->insIndex) > 0)
            context.deviceText = sys.GetOperandText(here->operands[0]);
    }
    // The element at the cursor, else the nearest one before it: to its left
    // in its row (the label cell is the row's left end), then in the rows
    // above from their right end.
    const int firstRow = inBlock ? blockFirstRow : 0;
    // With the cursor at row 7, column 3 and a block starting at row 5, this visits row 7 from
    // column 3 down to 0, then rows 6 and 5 from kColumns down to 0. The counters are signed so
    // that stepping below 0 ends the loops instead of wrapping.
    for (int row = state_.cursorRow; row >= firstRow; --row) {
        const int startColumn = row == state_.cursorRow ? state_.cursorColumn : model::ladder::kColumns;
        for (int column = startColumn; column >= 0; --column) {
            std::uint16_t shown = 0;
            const model::LadderCell& cell = ladder.GetCell(0, model::kNone, static_cast<std::uint16_t>(row),
                                                           static_cast<std::uint16_t>(column), shown);
            if (!IsElement(cell))
                continue;
            // The first element met ends the search, even if it is a pending copy and the index is
            // therefore -1.
            context.line = LineIndexOf(cell.line);
            return context;
        }
    }
    // None in the block: the last line of the block before it.
    if (inBlock && block > 0)
        context.line = ladder.GetBlock(static_cast<std::uint16_t>(block - 1)).lastLine;
    return context;
}

// The column is turned into view pixels and shifted by the scroll offset: column 3 with cells 40
// wide and an offset of 80 gives 3 * 40 - 80 = 40. The vertical position is the bottom of the
// cursor's row, so it depends on the current layout.
DialogAnchor LadderCursorCommands::CursorAnchor() const
{
    DialogAnchor at;
    const int cell = state_.geometry.cellWidth;
    const int row = state_.geometry.rowHeight;
    at.x = state_.cursorColumn * cell - state_.horizontalOffset;
    at.y = state_.CursorRowBottom(doc_.GetLadderModel());
    at.rowHeight = row;
    return at;
}

// Called back by the find and replace objects, which receive this object as their host. A negative
// line leaves the cursor where it is. The cursor is set first, since ShowCursor works on its new
// position.
void LadderCursorCommands::ShowFoundLine(int line)
{
    if (line < 0)
        return;
    view_.SetCursorToIns(static_cast<std::uint16_t>(line));
    view_.ShowCursor();
}

// --- comments ---------------------------------------------------------------------------

void LadderCursorCommands::EditDeviceComment()
{
    const model::InsLine* line = CursorElement();
    if (line == nullptr) {
        host_.ShowInfo(edittexts::kNoCommentCell);
        return;
    }
    std::vector<CCommentTable::Device> devices;
    std::vector<std::uint8_t> offsets;
    doc_.GetCommentTable().GetLineDevices(*line, devices, offsets);
    // At most kMaxOperands devices are offered, which bounds the number of dialogs opened in a
    // row.
    if (devices.size() > model::InsLine::kMaxOperands)
        devices.resize(model::InsLine::kMaxOperands);
    if (devices.empty()) {
        host_.ShowInfo(edittexts::kNoCommentDevice);
        return;
    }
    CCommentTable& table = doc_.GetCommentTable();
    bool lastAccepted = false;
    // One dialog opens per device. Cancelling one ends the run, but comments accepted before it
    // stay and the document remains marked as modified. The anchor is computed anew each time,
    // because the layout update below can move the cursor's row.
    for (const CCommentTable::Device& device : devices) {
        CommentInput input(doc_, device);
        lastAccepted = ui_.RunCommentInput(CursorAnchor(), input);
        if (!lastAccepted)
            break;
        doc_.GetCommandStates().SetModified(true);
        if (table.GetDisplayFlag(CCommentTable::kShowDeviceComments) != 0)
            view_.UpdateLayout();
    }
    // Device comments are switched on only if the final dialog was accepted. The display flag and
    // the menu command's state are set together so that they agree, and the layout follows because
    // it depends on the flag.
    if (lastAccepted && table.GetDisplayFlag(CCommentTable::kShowDeviceComments) == 0) {
        table.SetDisplayFlag(CCommentTable::kShowDeviceComments, 1);
        doc_.GetCommandStates().Set(model::Cmd::kShowDeviceComments, 1);
        view_.UpdateLayout();
    }
}

void LadderCursorCommands::EditOutputComment()
{
    if (!doc_.IsConverted()) {
        host_.ShowInfo(edittexts::kLadderUnconverted);
        return;
    }
    const model::InsSys& sys = doc_.GetInsSys();
    const int index = LineIndexOf(CursorElement());
    // CursorElement returns a const line, so the editable one is fetched by index. The index also
    // yields the step passed to the input. A pending copy has index -1 and ends up at the same
    // message as an empty cell.
    model::InsLine* line = index < 0 ? nullptr : doc_.GetProgram().GetLine(static_cast<std::uint16_t>(index));
    if (line == nullptr || line->insIndex >= sys.GetInsCount() ||
        sys.GetInsElemWidth(line->insIndex) != model::inssys::LadderWidth::kOutput) {
        host_.ShowInfo(edittexts::kNoOutputCell);
        return;
    }
    CommentInput input(doc_, CommentInput::Mode::kOutput,
                       doc_.GetProgram().GetLineStep(static_cast<std::uint16_t>(index)), *line);
    if (ui_.RunCommentInput(CursorAnchor(), input)) {
        doc_.GetCommandStates().SetModified(true);
        // Switching the display on needs a new layout. If output comments were already shown, or
        // the dialog was cancelled, the code falls through to a plain repaint request.
        if (doc_.GetCommentTable().GetDisplayFlag(CCommentTable::kShowOutputComments) == 0) {
            doc_.GetCommentTable().SetDisplayFlag(CCommentTable::kShowOutputComments, 1);
            doc_.GetCommandStates().Set(model::Cmd::kShowOutputComments, 1);
            view_.UpdateLayout();
            return;
        }
    }
    doc_.SetLadderRepaintPending();
}

void LadderCursorCommands::EditBlockComment()
{
    if (!doc_.IsConverted()) {
        host_.ShowInfo(edittexts::kLadderUnconverted);
        return;
    }
    const model::CLadderModel& ladder = doc_.GetLadderModel();
    std::uint16_t blockFirstRow = 0;
    // Any row of the block will do, with or without an element under the cursor, because the
    // comment belongs to the block's first line. Outside a block the command ends without a
    // message.
    const std::uint16_t block = ladder.FindBlockAtRow(0, model::kNone, state_.cursorRow, blockFirstRow);
    if (block == model::kNone || block >= ladder.GetBlockCount())
        return;
    const std::uint16_t first = ladder.GetBlock(block).firstLine;
    model::InsLine* line =
        first < doc_.GetProgram().GetLineCount() ? doc_.GetProgram().GetLine(first) : nullptr;
    if (line == nullptr)
        return;
    // Must be read before the dialog runs, since the dialog works on this same line. The later
    // comparison can then tell a comment added or removed from one whose text merely changed.
    const bool hadComment = !line->BlockComment().empty();
    CommentInput input(doc_, CommentInput::Mode::kBlock, doc_.GetProgram().GetLineStep(first), *line);
    if (!ui_.RunCommentInput(CursorAnchor(), input))
        return;
    doc_.GetCommentTable().SetDisplayFlag(CCommentTable::kShowBlockComments, 1);
    doc_.GetCommandStates().Set(model::Cmd::kShowBlockComments, 1);
    doc_.GetCommandStates().SetModified(true);
    // A comment line comes or goes above the block.
    if (hadComment != !line->BlockComment().empty())
        view_.UpdateLayout();
    else
        doc_.SetLadderRepaintPending();
}

// --- find, replace, device value, parameters ------------------------------------------------

void LadderCursorCommands::FindDevice()
{
    const CursorContext context = GetCursorContext();
    // The find object and its host, this object, are both local to the command. The dialog must be
    // finished with them when the run call returns; the same holds for the other three find and
    // replace commands.
    OpFind find(doc_.GetProgram(), host_, *this, context.line);
    ui_.RunOpFind(find, context.deviceText);
}

void LadderCursorCommands::ReplaceDevice()
{
    const CursorContext context = GetCursorContext();
    OpReplace replace(doc_, host_, *this, context.line);
    ui_.RunOpReplace(replace, context.deviceText);
}

void LadderCursorCommands::FindIns()
{
    InsFind find(doc_.GetProgram(), host_, *this, GetCursorContext().line);
    ui_.RunInsFind(find);
}

void LadderCursorCommands::ReplaceIns()
{
    InsReplace replace(doc_, host_, *this, GetCursorContext().line);
    ui_.RunInsReplace(replace);
}

void LadderCursorCommands::SetDeviceValue()
{
    // The cursor's element is passed on even when it is null, so FirstOf has to accept null.
    const LineDevice device = LineDevice::FirstOf(CursorElement(), doc_.GetInsSys(), doc_.GetMonitor());
    ui_.OpenDeviceValue(device.elem, device.number);
}

void LadderCursorCommands::OpenParamDialog()
{
    // The order of the checks decides which message appears: a running simulation comes first,
    // then a missing element, then an unconverted ladder.
    if (doc_.IsSimulationRunning()) {
        host_.ShowInfo(edittexts::kLadderStopSim);
        return;
    }
    const model::InsLine* line = CursorElement();
    if (line == nullptr) {
        host_.ShowInfo(edittexts::kNoInsCell);
        return;
    }
    // The element may be a pending copy of a line that is not converted yet.
    if (!doc_.IsConverted()) {
        host_.ShowInfo(edittexts::kLadderUnconverted);
        return;
    }
    // The parameter editor takes a line index, not a pointer. A line that is not in the program
    // ends the command silently.
    const int index = LineIndexOf(line);
    if (index < 0)
        return;
    InsParamEdit::Run(doc_, host_, static_cast<std::uint16_t>(index));
}

// --- monitoring ----------------------------------------------------------------------------

void LadderCursorCommands::QueueRead(std::uint16_t elem, std::uint16_t number, std::uint8_t size)
{
    const model::InsSys& sys = doc_.GetInsSys();
    const std::uint16_t address = sys.GetDeviceAddress(elem, number);
    MonitorEngine& engine = doc_.GetMonitor();
    // Bit devices are requested by bit position and others by byte address: a bit device whose
    // address is 5 is requested at 5 * 8 = 40.
    if (sys.GetElemWidth(elem) == model::inssys::Width::kBit)
        engine.AddRequest(MonitorEngine::kLadderList, MonitorEngine::kReadBits, elem,
                          static_cast<std::uint16_t>(address * 8), size, 0);
    else
        engine.AddRequest(MonitorEngine::kLadderList, MonitorEngine::kReadBytes, elem, address, size, 0);
}

// Queues one read for each operand that resolves to a device, and a second one for timer and
// counter coils. Instructions with an index outside the table are skipped before any table lookup.
void LadderCursorCommands::QueueReads(const model::InsLine& line)
{
    const model::InsSys& sys = doc_.GetInsSys();
    if (line.insIndex >= sys.GetInsCount())
        return;
    const int operands = std::min<int>(sys.GetInsOperandCount(line.insIndex), model::InsLine::kMaxOperands);
    for (int p = 0; p < operands; ++p) {
        const auto slot = static_cast<std::size_t>(p);
        const std::uint16_t kind = line.opKinds[slot];
        std::uint16_t elem = model::kNone;
        std::uint8_t position = 0;
        // A result of 0 means that the operand names no device to read. Otherwise elem and
        // position are filled in, and position selects which of the operand's numbers is the
        // device number.
        if (doc_.GetMonitor().FindOperandDevice(kind, line.operands[slot], elem, position) == 0)
            continue;
        // Numbers are taken relative to the kind's minimum: 105 with a minimum of 100 gives 5.
        const auto number = static_cast<std::uint16_t>(line.operands[slot].numbers[position] -
                                                       sys.GetOpKindMin(kind, position));
        // The read covers the wider of the device and the operand kind, so a wide operand on a
        // narrow device is fetched whole. An operand flag of 1 raises the size to at least 4
        // bytes: 2 becomes 4, while 8 stays 8.
        auto size = static_cast<std::uint8_t>(
            std::max(Width::Bytes(sys.GetElemWidth(elem)), Width::Bytes(sys.GetOpKindWidth(kind))));
        if (sys.GetInsOperandFlag(line.insIndex, static_cast<std::uint8_t>(p)) == 1)
            size = std::max<std::uint8_t>(size, 4);
        QueueRead(elem, number, size);
        // A timer's or counter's coil shows its contact too.
        const std::uint16_t devType = sys.GetOpKindDevType(kind);
        if (line.classCode != model::inssys::InsClass::kCoil ||
            (devType != DevType::kCounterValue && devType != DevType::kTimerValue))
            continue;
        // The contact has the same number as the value: the coil of counter 5 also queues contact
        // 5. If the kind has no contact element, only the value is read.
        const std::uint16_t contactKind =
            devType == DevType::kCounterValue ? sys.GetOpKindType13() : sys.GetOpKindType10();
        const std::uint16_t contact = sys.GetOpKindElem(contactKind, 0);
        if (contact == model::kNone)
            continue;
        QueueRead(contact, number, static_cast<std::uint8_t>(Width::Bytes(sys.GetElemWidth(contact))));
    }
}

int LadderCursorCommands::RegisterMonitorDevices()
{
    MonitorEngine& engine = doc_.GetMonitor();
    // The list is inactive while it is emptied and refilled, and becomes active again only once
    // the run state requests are in. The editor calls this again after scrolling, so old requests
    // must go first or they would pile up.
    engine.SetListActive(MonitorEngine::kLadderList, false);
    engine.ClearList(MonitorEngine::kLadderList);
    const model::CLadderModel& ladder = doc_.GetLadderModel();
    // The line count is clamped before the cast, since -1 would otherwise turn into 65535 lines.
    const std::uint16_t shown =
        ladder.LineToRow(state_.topRow, state_.firstDisplayRow, state_.firstDisplayBlock,
                         static_cast<std::uint16_t>(std::max(state_.visibleLines, 0)),
                         static_cast<std::uint16_t>(state_.geometry.rowLines));
    const int total = state_.totalRows;
    // One row past the shown ones is included, up to the last row: top row 10 with 5 shown gives
    // 16 among 100 rows, but 13 among 14. With kNone, reading goes on to the last row. With no
    // rows the result is -1 and the loop does not run.
    const int lastRow = shown == model::kNone ? total - 1 : std::min(state_.topRow + shown + 1, total - 1);
    int elements = 0;
    for (int row = state_.topRow; row <= lastRow; ++row) {
        for (int column = 0; column <= model::ladder::kColumns; ++column) {
            std::uint16_t at = 0;
            const model::LadderCell& cell = ladder.GetCell(0, model::kNone, static_cast<std::uint16_t>(row),
                                                           static_cast<std::uint16_t>(column), at);
            // A multi-cell element is read once, at its first cell.
            if (!IsElement(cell) || at != column)
                continue;
            QueueReads(*cell.line);
            // Counts elements, not requests: an element with two devices adds one, and so does an
            // element without a device.
            ++elements;
        }
    }
    engine.AddRunStateRequests(MonitorEngine::kLadderList);
    engine.SetListActive(MonitorEngine::kLadderList, true);
    return elements;
}

void LadderCursorCommands::StartMonitor()
{
    if (state_.mode == LadderViewState::kModeMonitor)
        return;
    // The list is filled before the mode changes. A second start is stopped by the mode test
    // above, so it does not rebuild the list.
    RegisterMonitorDevices();
    state_.mode = LadderViewState::kModeMonitor;
    state_.selectionKind = LadderViewState::kSelectCursor;
    doc_.SetLadderRepaintPending();
}

void LadderCursorCommands::StopMonitor()
{
    MonitorEngine& engine = doc_.GetMonitor();
    // Does nothing unless the link is loaded and the view is in monitor mode, so a repeated stop
    // has no effect.
    if (!engine.IsLinkLoaded() || state_.mode != LadderViewState::kModeMonitor)
        return;
    engine.SetListActive(MonitorEngine::kLadderList, false);
    engine.ClearList(MonitorEngine::kLadderList);
    state_.mode = LadderViewState::kModeEdit;
    doc_.SetLadderRepaintPending();
    // The ladder list is already inactive here, so this finds only other users of the engine. The
    // connection is shared and is closed only when no list is left active.
    bool anyActive = false;
    for (std::uint8_t list = 0; list < MonitorEngine::kListCount; ++list)
        anyActive = anyActive || engine.IsListActive(list);
    if (!anyActive)
        engine.Disconnect();
}

} // namespace workbench

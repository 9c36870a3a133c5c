#pragma once
// The ladder view's commands on the element under its cursor that leave the
// ladder's structure alone: its device, output and block comments, the find
// and replace dialogs opened from it, monitoring the devices on screen, the
// device value dialog and the instruction's parameters. They work on the
// view's state (cursor, top row, display copy) and reach the dialogs through
// EditDialogsUi; the ladder editor forwards its view operations here.

#include "workbench/DialogAnchor.h"
#include "workbench/FoundLineHost.h"

#include <cstdint>
#include <string>

namespace model {
class CLadixDoc;
class LadderViewOps;
struct InsLine;
} // namespace model

namespace workbench {

class EditDialogsUi;
class LadderViewState;
class WorkbenchHost;

class LadderCursorCommands final : private FoundLineHost {
public:
    // What the find and replace dialogs start from.
    struct CursorContext {
        // The line the dialogs start at: the line of the element at (or
        // before) the cursor; -1 when there is none before it.
        int line = -1;
        // The first operand of the element under the cursor; empty when the
        // cursor is on no element or one without operands.
        std::string deviceText;
    };

    LadderCursorCommands(model::CLadixDoc& doc, LadderViewState& state, WorkbenchHost& host,
                         EditDialogsUi& ui, model::LadderViewOps& view);

    CursorContext GetCursorContext() const;

    void EditDeviceComment();
    void EditOutputComment();
    void EditBlockComment();
    void FindDevice();
    void FindIns();
    void ReplaceDevice();
    void ReplaceIns();
    void SetDeviceValue();
    void OpenParamDialog();

    // Monitoring: list 0 of the document's monitor engine holds the reads
    // of the devices on screen. The engine guards its lists itself, so
    // nothing here waits on its tick.
    void StartMonitor();
    void StopMonitor();
    // The reads of the rows on screen and one more; how many were queued.
    int RegisterMonitorDevices();

private:
    // The element under the cursor and the line it shows; null when the
    // cursor is on no element.
    const model::InsLine* CursorElement() const;
    // The index of a line of the program shown in the cursor's block, -1
    // when it is none of them (a pending copy).
    int LineIndexOf(const model::InsLine* line) const;
    DialogAnchor CursorAnchor() const;
    void QueueReads(const model::InsLine& line);
    void QueueRead(std::uint16_t elem, std::uint16_t number, std::uint8_t size);
    void ShowFoundLine(int line) override;

    model::CLadixDoc& doc_;
    LadderViewState& state_;
    WorkbenchHost& host_;
    EditDialogsUi& ui_;
    model::LadderViewOps& view_;
};

} // namespace workbench

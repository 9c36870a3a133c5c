/*
 * Presents the devices of one element type as a grid and keeps it in step with the document's
 * comment table. Show sets the element, its number range and the row count, then FillTexts copies
 * the matching table entries into two vectors, which CellText reads for the comment and machine
 * name columns. In-place edits, cut and paste all pass through StoreCell, which writes the table
 * and then reads the entry back into the copy. The clear commands change the table directly and
 * refill the copies afterwards. The window holds no texts of its own here, so it is told through
 * GridChanged once the copies are ready.
 */
#include "workbench/CommentListEditor.h"

#include "model/LadixDoc.h"
#include "platform/GbkText.h"
#include "workbench/DocumentToolTexts.h"
#include "workbench/WorkbenchHost.h"

#include <algorithm>
#include <limits>

namespace workbench {

using model::CCommentTable;

namespace {

// The comment file keeps a device number in 16 bits.
constexpr std::int32_t kHighestStoredNumber = std::numeric_limits<std::uint16_t>::max();

// Splits clipboard text into rows of cells; a trailing line break ends the
// last row rather than starting an empty one.
std::vector<std::vector<std::string>> SplitCells(const std::string& text)
{
    // The text "a\tb\r\nc\n" gives two rows, {a, b} and {c}. A blank line in the middle gives a
    // row with one empty cell, which empties a cell when pasted.
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> cells;
        std::size_t cellStart = 0;
        // The piece after the last tab is added even when it is empty, so a row has at least one
        // cell and "a\t" gives two.
        while (true) {
            const std::size_t tab = line.find('\t', cellStart);
            if (tab == std::string::npos) {
                cells.push_back(line.substr(cellStart));
                break;
            }
            cells.push_back(line.substr(cellStart, tab - cellStart));
            cellStart = tab + 1;
        }
        rows.push_back(std::move(cells));
        // For a last line without a line break this lands one past the end of the text, which ends
        // the outer loop.
        start = end + 1;
    }
    return rows;
}

} // namespace

CommentListEditor::CommentListEditor(model::CLadixDoc& doc, WorkbenchHost& host, CommentListWindow& window)
    : doc_(doc), host_(host), window_(window), elem_(model::kNone)
{}

void CommentListEditor::Open()
{
    // A stored text that ShowDevice refuses brings up its message first; the search for a default
    // element then runs as if nothing had been stored.
    const std::string stored = doc_.GetShownDeviceText();
    if (!stored.empty() && ShowDevice(stored))
        return;
    const model::InsSys& sys = doc_.GetInsSys();
    // The first kind that exists and whose element fits 16 bits wins, so the order of this list is
    // the order of preference.
    for (std::uint16_t kind : {sys.GetOpKindType2(), sys.GetOpKindType3(), sys.GetOpKindType4()}) {
        if (kind == model::kNone)
            continue;
        const std::uint16_t elem = sys.GetOpKindElem(kind, 0);
        if (elem == model::kNone || !Fits16Bits(elem))
            continue;
        // The header row is the one shown, so the list opens at its top.
        Show(elem, 0);
        // Must follow Show, which sets the elemName_ and lowest_ used here.
        deviceText_ = elemName_ + model::InsSys::FormatDeviceNumber(lowest_, sys.GetElemWidth(elem),
                                                                    sys.GetElemRadix(elem));
        StoreShownDevice();
        return;
    }
    // With no usable element the grid still appears, as a header over blank read-only rows.
    Show(model::kNone, 0);
}

bool CommentListEditor::ShowDevice(const std::string& text)
{
    const model::InsSys& sys = doc_.GetInsSys();
    std::int32_t number = 0;
    const std::uint16_t elem = sys.ParseDeviceText(text, number, true);
    // The constants parse as devices but their numbers span 32 bits; no
    // comment of theirs could be stored.
    if (elem == model::kNone || !Fits16Bits(elem)) {
        host_.ShowInfo(texts::kBadDevice);
        return false;
    }
    // Row 1 holds the lowest number: with a minimum of 0, device 5 is in row 6.
    Show(elem, static_cast<int>(number - sys.GetElemMin(elem)) + 1);
    // The text is rebuilt from the parsed number, so DeviceText has the element's own width and
    // radix however the user typed it.
    deviceText_ =
        elemName_ + model::InsSys::FormatDeviceNumber(number, sys.GetElemWidth(elem), sys.GetElemRadix(elem));
    StoreShownDevice();
    return true;
}

void CommentListEditor::StoreShownDevice()
{
    doc_.SetShownDeviceText(deviceText_);
}

bool CommentListEditor::Fits16Bits(std::uint16_t elem) const
{
    // Requiring lowest <= highest means an accepted element has at least one device, and the upper
    // bound of 65535 keeps the row arithmetic well inside an int.
    const model::ElemType* type = doc_.GetInsSys().GetElemType(elem);
    return type != nullptr && type->lowest >= 0 && type->highest <= kHighestStoredNumber &&
           type->lowest <= type->highest;
}

void CommentListEditor::Show(std::uint16_t elem, int row)
{
    // The order matters: the range comes first, because FillTexts sizes and indexes the vectors by
    // it, and the window is told last, because it reads the cells again through CellText. Row 0
    // stands for no particular device.
    const model::InsSys& sys = doc_.GetInsSys();
    elem_ = elem;
    if (elem == model::kNone) {
        elemName_.clear();
        lowest_ = 0;
        deviceCount_ = 0;
    } else {
        elemName_ = sys.GetElemName(elem);
        lowest_ = sys.GetElemMin(elem);
        // Both ends count: numbers 0 to 255 make 256 devices.
        deviceCount_ = static_cast<int>(sys.GetElemMax(elem) - lowest_) + 1;
    }
    // One row is added for the header. Eight devices need 9 rows, so the grid is padded to 32 and
    // rows 9 to 31 stay blank.
    rowCount_ = std::max(deviceCount_ + 1, kMinRows);
    shownRow_ = row;
    // The old selection belongs to the previous element and may reach past the new grid. The
    // current cell is kept off the header, as GridPaste does nothing from row 0.
    selection_ = {};
    currentRow_ = std::max(row, 1);
    currentColumn_ = kCommentColumn;
    FillTexts();
    window_.GridChanged();
    if (row > 0)
        window_.ShowRow(row);
}

void CommentListEditor::FillTexts()
{
    // Assigning rather than resizing also wipes the previous element's texts, and this happens
    // even when no device is left to list.
    comments_.assign(static_cast<std::size_t>(deviceCount_), std::string());
    machineNames_.assign(static_cast<std::size_t>(deviceCount_), std::string());
    if (deviceCount_ == 0)
        return;
    const CCommentTable& table = doc_.GetCommentTable();
    const std::int32_t highest = lowest_ + deviceCount_ - 1;
    // One pass over the table serves the whole grid, instead of a lookup for each device. The
    // range test also guards the index, since number - lowest_ is valid only inside the range.
    for (std::size_t i = 0; i < table.GetCommentCount(); ++i) {
        const CCommentTable::CommentEntry& e = table.GetCommentEntry(i);
        if (e.number >= lowest_ && e.number <= highest && e.elemName == elemName_)
            comments_[static_cast<std::size_t>(e.number - lowest_)] = e.text;
    }
    for (std::size_t i = 0; i < table.GetMachineNameCount(); ++i) {
        const CCommentTable::MachineNameEntry& e = table.GetMachineNameEntry(i);
        if (e.number >= lowest_ && e.number <= highest && e.elemName == elemName_)
            machineNames_[static_cast<std::size_t>(e.number - lowest_)] = e.text;
    }
}

std::int32_t CommentListEditor::NumberOfRow(int row) const
{
    // The inverse of the row computed in ShowDevice: row 1 is lowest_.
    return lowest_ + row - 1;
}

std::string CommentListEditor::CellText(int row, int column) const
{
    if (row < 0 || row >= rowCount_ || column < 0 || column >= kColumns)
        throw std::out_of_range("CommentListEditor::CellText: no such cell");
    if (row == 0) {
        static constexpr const char* kHeads[kColumns] = {
            texts::kCommentListHeadDevice, texts::kCommentListHeadComment, texts::kCommentListHeadMachine};
        return kHeads[column];
    }
    // Padding rows stop here, so the index below is inside both vectors and elem_ is a real
    // element.
    if (!IsDeviceRow(row))
        return {};
    const auto index = static_cast<std::size_t>(row - 1);
    switch (column) {
    case kDeviceColumn: {
        const model::InsSys& sys = doc_.GetInsSys();
        return elemName_ + model::InsSys::FormatDeviceNumber(NumberOfRow(row), sys.GetElemWidth(elem_),
                                                             sys.GetElemRadix(elem_));
    }
    case kCommentColumn:
        return comments_[index];
    default:
        return machineNames_[index];
    }
}

bool CommentListEditor::IsReadOnly(int row, int column) const
{
    return row <= 0 || column == kDeviceColumn || !IsDeviceRow(row);
}

bool CommentListEditor::StoreCell(int row, int column, const std::string& text)
{
    // Cut and paste pass their cells without checking them first and rely on this test to skip the
    // device column and the padding rows.
    if (IsReadOnly(row, column))
        return false;
    CCommentTable& table = doc_.GetCommentTable();
    const std::int32_t number = NumberOfRow(row);
    const auto index = static_cast<std::size_t>(row - 1);
    int result = CCommentTable::kUnchanged;
    if (column == kCommentColumn) {
        // Cut before storing, so a long text is shortened rather than refused, unlike in
        // CommentInput::Accept.
        const std::string cut = platform::GbkCut(text, kCommentBytes);
        result = table.SetComment({elemName_, number, doc_.GetInsSys().GetElemRadix(elem_)}, cut);
        // Read back whatever the result was. If the table was full, the cell then shows what the
        // table holds and not the text that was lost.
        comments_[index] = table.GetComment(elemName_, number);
    } else {
        const std::string cut = platform::GbkCut(text, kMachineNameBytes);
        result = table.SetMachineName(elemName_, number, cut);
        machineNames_[index] = table.GetMachineName(elemName_, number);
    }
    if (result == CCommentTable::kTableFull) {
        host_.ShowInfo(texts::kTableFull);
        return false;
    }
    // Storing an equal text leaves the document unmodified and causes no repaint.
    if (result != CCommentTable::kChanged)
        return false;
    doc_.GetCommandStates().SetModified(true);
    if (column == kCommentColumn)
        AfterCommentChange();
    else
        AfterMachineNameChange();
    return true;
}

void CommentListEditor::AfterCommentChange()
{
    // The other views are refreshed only while they are set to show device comments; the grid
    // itself is left to the caller.
    if (doc_.GetCommentTable().GetDisplayFlag(CCommentTable::kShowDeviceComments) != 0) {
        doc_.SetLadderRepaintPending();
        doc_.RefreshInsListView(false);
    }
}

void CommentListEditor::AfterMachineNameChange()
{
    // Machine names have a display flag of their own, and here the instruction list only gets a
    // pending repaint instead of a refresh.
    if (doc_.GetCommentTable().GetDisplayFlag(CCommentTable::kShowMachineNames) != 0) {
        doc_.SetLadderRepaintPending();
        doc_.SetInsListRepaintPending();
    }
}

std::string CommentListEditor::StoreEdit(int row, int column, const std::string& text)
{
    // The result is not needed: the cell text read next is the new text after cutting, or the old
    // one if the store failed. Rows without a device return an empty string before CellText could
    // throw for a row outside the grid.
    StoreCell(row, column, text);
    return IsReadOnly(row, column) ? std::string() : CellText(row, column);
}

void CommentListEditor::ClearShown()
{
    if (!host_.AskYesNo(texts::kClearShownQuestion))
        return;
    CCommentTable& table = doc_.GetCommentTable();
    const std::int32_t highest = lowest_ + deviceCount_ - 1;
    // Entries of the same element whose numbers lie outside the listed range do not match and stay
    // in the table.
    const auto shown = [&](const std::string& name, std::int32_t number) {
        return deviceCount_ > 0 && name == elemName_ && number >= lowest_ && number <= highest;
    };
    bool removed = false;
    // The entry that moves into the freed place is examined next.
    for (std::size_t i = 0; i < table.GetCommentCount();) {
        // The reference points at an entry of the table, so it must not be used after the removal
        // below.
        const CCommentTable::CommentEntry& e = table.GetCommentEntry(i);
        if (shown(e.elemName, e.number)) {
            table.RemoveCommentAt(i);
            removed = true;
        } else {
            ++i;
        }
    }
    for (std::size_t i = 0; i < table.GetMachineNameCount();) {
        const CCommentTable::MachineNameEntry& e = table.GetMachineNameEntry(i);
        if (shown(e.elemName, e.number)) {
            table.RemoveMachineNameAt(i);
            removed = true;
        } else {
            ++i;
        }
    }
    // Only a real removal marks the document modified, while the refill and the repaints run
    // either way.
    if (removed)
        doc_.GetCommandStates().SetModified(true);
    FillTexts();
    window_.GridChanged();
    doc_.SetLadderRepaintPending();
    doc_.RefreshInsListView(false);
}

void CommentListEditor::ClearAll()
{
    if (!host_.AskYesNo(texts::kClearAllQuestion))
        return;
    CCommentTable& table = doc_.GetCommentTable();
    // Has to be worked out before the loops, which leave both counts at 0.
    const bool removed = table.GetCommentCount() > 0 || table.GetMachineNameCount() > 0;
    // From the back, so no entry moves.
    while (table.GetCommentCount() > 0)
        table.RemoveCommentAt(table.GetCommentCount() - 1);
    while (table.GetMachineNameCount() > 0)
        table.RemoveMachineNameAt(table.GetMachineNameCount() - 1);
    if (removed)
        doc_.GetCommandStates().SetModified(true);
    FillTexts();
    window_.GridChanged();
    doc_.SetLadderRepaintPending();
    doc_.RefreshInsListView(false);
}

void CommentListEditor::SetSelection(const GridRange& range)
{
    selection_ = range;
}

void CommentListEditor::SetCurrentCell(int row, int column)
{
    // Stored as reported, without a range check; CopyRange clamps the position and GridPaste tests
    // it before use.
    currentRow_ = row;
    currentColumn_ = column;
}

GridRange CommentListEditor::CopyRange() const
{
    // Without a selection the current cell becomes a range of one cell. Clamping drops the header,
    // so rows 0 to 3 become 1 to 3, and a range wholly outside the grid turns empty, which is why
    // callers test Empty() on the result.
    GridRange range =
        selection_.Empty() ? GridRange{currentRow_, currentColumn_, currentRow_, currentColumn_} : selection_;
    range.top = std::max(range.top, 1);
    range.left = std::max(range.left, 0);
    range.bottom = std::min(range.bottom, rowCount_ - 1);
    range.right = std::min(range.right, kColumns - 1);
    return range;
}

void CommentListEditor::GridCopy()
{
    const GridRange range = CopyRange();
    if (range.Empty())
        return;
    // A single cell is copied as its text alone, so that it pastes into a
    // one-line field (a device name, a find text) as it reads; a block ends
    // each row with a line end, so that it pastes back as rows.
    if (range.top == range.bottom && range.left == range.right) {
        window_.SetClipboardText(CellText(range.top, range.left));
        return;
    }
    std::string text;
    for (int row = range.top; row <= range.bottom; ++row) {
        for (int column = range.left; column <= range.right; ++column) {
            if (column > range.left)
                text += '\t';
            text += CellText(row, column);
        }
        text += '\n';
    }
    window_.SetClipboardText(text);
}

void CommentListEditor::GridCut()
{
    const GridRange range = CopyRange();
    if (range.Empty())
        return;
    // The copy must come first, as the loop below empties the cells it reads. Device names are
    // copied too but stay in the grid.
    GridCopy();
    for (int row = range.top; row <= range.bottom; ++row)
        for (int column = range.left; column <= range.right; ++column)
            StoreCell(row, column, std::string());
    // StoreCell does not notify the window, so one call here covers the whole block.
    window_.GridChanged();
}

void CommentListEditor::GridPaste()
{
    const std::optional<std::string> text = window_.GetClipboardText();
    if (!text || currentRow_ < 1)
        return;
    const auto rows = SplitCells(*text);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The current cell is the top left corner of the block, and whatever passes the last row
        // or column is dropped. A full three-column row pasted at column 0 lines up again: its
        // device name is refused and the other two cells are stored.
        const int row = currentRow_ + static_cast<int>(i);
        if (row >= rowCount_)
            break;
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const int column = currentColumn_ + static_cast<int>(j);
            if (column >= kColumns)
                break;
            StoreCell(row, column, rows[i][j]);
        }
    }
    window_.GridChanged();
}

void CommentListEditor::GridSelectAll()
{
    // Starts below the header and includes the padding rows.
    selection_ = {1, 0, rowCount_ - 1, kColumns - 1};
    window_.ShowSelection(selection_);
}

void CommentListEditor::RefreshComment(const std::string& elemName, std::int32_t number,
                                       const std::string& comment)
{
    // A comment for a device that is not listed needs nothing here, because FillTexts reads the
    // table when its element is next shown.
    if (elem_ == model::kNone || elemName != elemName_ || number < lowest_ ||
        number >= lowest_ + deviceCount_)
        return;
    // Changes the grid's copy alone; the table is neither read nor written.
    comments_[static_cast<std::size_t>(number - lowest_)] = comment;
    window_.GridChanged();
}

} // namespace workbench

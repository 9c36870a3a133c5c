/*
 * Drives the device monitor grid: it turns the registered rows into a list of read requests and
 * the values read into cell texts. The rows belong to the monitor; the editor adds the selection,
 * the current row and one copy of the list's values, from which the cells are formatted.
 * ShowValues renews that copy before it has the cells shown. The request list has to match the
 * rows, so code that changes rows or widths while monitoring suspends the list and builds it
 * again.
 */
#include "online/DeviceMonitorEditor.h"

#include "model/CommentTable.h"
#include "model/InsSys.h"
#include "model/LadixDocTexts.h"
#include "online/OnlineTexts.h"

#include <cstdio>

namespace online {

namespace {

using model::MonitorEngine;
namespace Width = model::inssys::Width;

// The position in this table is the number of the display choice, and ChoiceOfDisplay searches it
// backwards: kHex gives 2. Reordering it changes what OnTimer reports to the window.
constexpr std::uint8_t kDisplayOfChoice[] = {DisplayMode::kBitPattern, DisplayMode::kDecimal,
                                             DisplayMode::kHex, DisplayMode::kReal, DisplayMode::kText};

int ChoiceOfDisplay(std::uint8_t mode)
{
    for (int i = 0; i < 5; ++i) {
        if (kDisplayOfChoice[i] == mode) {
            return i;
        }
    }
    // No choice is marked for a mode outside the table.
    return -1;
}

std::string Hex(std::uint32_t value, bool is16)
{
    char text[16];
    // The precision is a minimum, not a limit: without the mask a 16-bit -1, sign-extended to 32
    // bits, would print as FFFFFFFF instead of FFFF.
    if (is16) {
        std::snprintf(text, sizeof text, "%.4X", value & 0xFFFFU);
    } else {
        std::snprintf(text, sizeof text, "%.8X", value);
    }
    return text;
}

} // namespace

const std::array<DeviceMonitorEditor::Column, DeviceMonitorEditor::kColumns>& DeviceMonitorEditor::Columns()
{
    // The order is tied to the column numbers in CellText, where 0 is the device and 5 the
    // comment.
    static const std::array<Column, kColumns> columns{{{texts::kColDevice, 64},
                                                       {texts::kColCurrent, 116},
                                                       {texts::kColSet, 116},
                                                       {texts::kColContact, 38},
                                                       {texts::kColCoil, 38},
                                                       {texts::kColComment, 10}}};
    return columns;
}

DeviceMonitorEditor::DeviceMonitorEditor(CMonitor& monitor, MonitorHost& document, DeviceMonitorUi& ui)
    : monitor_(monitor), document_(document), ui_(ui)
{}

void DeviceMonitorEditor::Open()
{
    const model::InsSys& sys = document_.GetInsSys();
    for (std::size_t i = 0; i < monitor_.GetRowCount(); ++i) {
        DeviceRow& row = monitor_.Row(i);
        row.comment = document_.GetCommentTable().GetComment(sys.GetElemName(row.elemIndex), row.number);
        // Rows with a contact are the ones that can have a set value. It is looked up here and
        // kept in the row, so CellText formats it without a new search.
        if (row.contactElem != kNone) {
            row.hasSetValue = monitor_.FindSetValue(row.elemIndex, row.number, row.setValue) != 0;
        }
    }
    currentRow_ = 0;
    SetSelection({0});
    ReadAndRefresh();
    ui_.SelectRow(0);
}

void DeviceMonitorEditor::StartMonitor()
{
    if (!monitor_.IsLinkLoaded()) {
        ui_.ShowInfo(texts::kCannotMonitor);
        return;
    }
    // A simulation needs no address table. A monitor that is already running skips this test and
    // the opening of the port, so that a second start just renews this editor's list.
    if (!monitor_.IsMonitoring() && !document_.IsSimulating() && !monitor_.HasAddressTable()) {
        ui_.ShowInfo(model::texts::kNoTopology);
        return;
    }
    if (!monitor_.IsMonitoring() && monitor_.OpenPort(monitor_.CommTimeout()) == 0) {
        ui_.ShowInfo(texts::kCannotOpenPort);
        return;
    }
    // BuildMonitorList appends requests without clearing old ones, so a list in use is emptied
    // first.
    if (IsMonitoring()) {
        SuspendList();
    }
    BuildMonitorList();
    ui_.FocusGrid();
}

// Expects an empty, inactive list. A row gives up to three requests: its own value or state and,
// where it has a contact, the states of contact and coil.
void DeviceMonitorEditor::BuildMonitorList()
{
    const model::InsSys& sys = document_.GetInsSys();
    auto bitRead = [&](std::uint16_t elem, std::uint16_t number) {
        // Addresses are asked for by position within the element: number 205 of an element
        // starting at 200 becomes 5.
        const auto relative = static_cast<std::uint16_t>(number - sys.GetElemMin(elem));
        const std::uint16_t a = sys.GetDeviceAddress(elem, relative);
        // A bit request carries the address times eight, so address 16 is passed as 128, with a
        // count of one.
        monitor_.AddRequest(kList, MonitorEngine::kReadBits, elem, static_cast<std::uint16_t>(a * 8), 1, 0);
    };
    for (std::size_t i = 0; i < monitor_.GetRowCount(); ++i) {
        const DeviceRow& row = monitor_.Row(i);
        if (sys.GetElemWidth(row.elemIndex) != Width::kBit) {
            const auto relative = static_cast<std::uint16_t>(row.number - sys.GetElemMin(row.elemIndex));
            const std::uint16_t a = sys.GetDeviceAddress(row.elemIndex, relative);
            // The row's width, not the element's, sets the bytes to read: 2 or 4. This is why a
            // change of width needs a new list.
            if (row.width == RowWidth::k16 || row.width == RowWidth::k32) {
                const std::uint8_t count = row.width == RowWidth::k16 ? 2 : 4;
                monitor_.AddRequest(kList, MonitorEngine::kReadBytes, row.elemIndex, a, count, 0);
            }
        } else {
            bitRead(row.elemIndex, row.number);
        }
        if (row.contactElem != kNone) {
            bitRead(row.contactElem, row.contactNumber);
            bitRead(row.coilElem, row.coilNumber);
        }
    }
    monitor_.AddRunStateRequests(kList);
    // Activation comes last, when the requests are complete.
    monitor_.SetListActive(kList, true);
}

// Every text until the next refresh is made from this one copy.
void DeviceMonitorEditor::ShowValues()
{
    values_ = monitor_.CopyValues(kList);
    ui_.ShowCells();
}

// Shows the values the list holds at this moment and takes the keyboard to the grid; it does not
// wait for a new reading. Callers that must leave the focus alone use ShowValues.
void DeviceMonitorEditor::ReadAndRefresh()
{
    ShowValues();
    ui_.FocusGrid();
}

int DeviceMonitorEditor::Read(std::uint16_t elem, std::uint16_t number, std::span<std::int32_t> out) const
{
    return monitor_.GetValues(values_, elem, number, out);
}

// The result tells the caller whether the list was active, and so whether to build it again after
// changing the rows.
bool DeviceMonitorEditor::SuspendList()
{
    if (!IsMonitoring()) {
        return false;
    }
    // The order matters: wait for the tick to finish, switch the list off, then clear it, so that
    // requests do not vanish under a tick still using them.
    monitor_.WaitTickIdle();
    monitor_.SetListActive(kList, false);
    monitor_.ClearList(kList);
    return true;
}

void DeviceMonitorEditor::RebuildList()
{
    // A list that was off stays off: changing rows does not start monitoring.
    if (SuspendList()) {
        BuildMonitorList();
    }
}

void DeviceMonitorEditor::StopMonitor()
{
    if (!monitor_.IsLinkLoaded() || !IsMonitoring()) {
        return;
    }
    SuspendList();
    // Also reached from the engine's StopAll and the frame's close, while
    // the user works elsewhere: the keyboard is left where it is.
    ShowValues();
    // Other windows may have lists of their own on the same monitor. The connection is dropped
    // only if nothing is monitoring once this list is off.
    if (!monitor_.IsMonitoring()) {
        monitor_.Disconnect();
    }
}

std::string DeviceMonitorEditor::FormatValue(std::int32_t value, std::uint8_t mode, std::uint8_t width) const
{
    const bool is16 = width == RowWidth::k16;
    const auto bits = static_cast<std::uint32_t>(value);
    switch (mode) {
    // The highest bit comes first, with a space between bytes: a 16-bit 5 gives "00000000
    // 00000101".
    case DisplayMode::kBitPattern: {
        const int digits = is16 ? 16 : 32;
        std::string text;
        for (int i = digits - 1; i >= 0; --i) {
            text += ((bits >> i) & 1U) != 0 ? '1' : '0';
            if (i % 8 == 0 && i != 0) {
                text += ' ';
            }
        }
        return text;
    }
    case DisplayMode::kDecimal:
        return std::to_string(value);
    case DisplayMode::kHex:
        return Hex(bits, is16);
    case DisplayMode::kReal:
        // A real takes 32 bits, so a 16-bit row falls back to decimal.
        return is16 ? std::to_string(value) : monitor_.FormatReal(bits, 5);
    case DisplayMode::kText: {
        auto byte = [&](int n) { return CMonitor::FormatChar(static_cast<std::uint8_t>(bits >> (8 * n))); };
        // Within a word the low byte comes first, and of two words the high one: 0x44434241 is
        // formatted in the order 43, 44, 41, 42.
        return is16 ? byte(0) + byte(1) : byte(2) + byte(3) + byte(0) + byte(1);
    }
    default:
        return {};
    }
}

std::string DeviceMonitorEditor::StateText(std::uint16_t elem, std::uint16_t number) const
{
    std::array<std::int32_t, 1> v{};
    // An empty text means that there is no such device or no value for it yet, as distinct from
    // OFF.
    if (elem == kNone || Read(elem, number, v) == 0) {
        return {};
    }
    return v[0] != 0 ? "ON" : "OFF";
}

std::string DeviceMonitorEditor::CurrentValueText(const DeviceRow& row) const
{
    const std::uint8_t elemWidth = document_.GetInsSys().GetElemWidth(row.elemIndex);
    const int target = row.width == RowWidth::k16 ? 2 : 4;
    const int unit = elemWidth == Width::kByte ? 1 : elemWidth == Width::kWord ? 2 : 4;
    // The number of element values that make up the row: a 32-bit row of word elements takes 4 / 2
    // = 2, of byte elements 4, which is the size of the array. A 16-bit row on a 32-bit element
    // gives 2 / 4 = 0, and the cell stays empty.
    const int count = target / unit;
    std::array<std::int32_t, 4> values{};
    if (count <= 0 || Read(row.elemIndex, row.number,
                           std::span<std::int32_t>(values.data(), static_cast<std::size_t>(count))) == 0) {
        return {};
    }
    const std::int32_t value =
        CMonitor::CombineValue(static_cast<std::uint8_t>(target), static_cast<std::uint8_t>(unit),
                               std::span<const std::int32_t>(values.data(), static_cast<std::size_t>(count)));
    return FormatValue(value, row.displayMode, row.width);
}

std::string DeviceMonitorEditor::CellText(std::size_t r, std::size_t column) const
{
    if (r >= monitor_.GetRowCount() || column >= kColumns) {
        return {};
    }
    const DeviceRow& row = monitor_.Row(r);
    const model::InsSys& sys = document_.GetInsSys();
    const bool active = IsMonitoring();
    const bool bit = sys.GetElemWidth(row.elemIndex) == Width::kBit;
    switch (column) {
    case 0:
        // The mark shows that the named word is the low half of a 32-bit value whose high half is
        // the next register.
        return row.width == RowWidth::k32 && sys.GetElemWidth(row.elemIndex) == Width::kWord
                   ? row.deviceText + "(L)"
                   : row.deviceText;
    case 1:
        return active && !bit ? CurrentValueText(row) : std::string();
    case 2:
        if (!active || row.contactElem == kNone) {
            return {};
        }
        // Dashes stand for a row that has a contact but no set value on record.
        return row.hasSetValue ? FormatValue(row.setValue, row.displayMode, row.width) : "--------";
    case 3:
        if (!active) {
            return {};
        }
        // A bit device has its own state in the contact column; other rows show the contact
        // registered with them, or nothing when that is kNone.
        return bit ? StateText(row.elemIndex, row.number) : StateText(row.contactElem, row.contactNumber);
    case 4:
        return active ? StateText(row.coilElem, row.coilNumber) : std::string();
    default:
        return row.comment;
    }
}

void DeviceMonitorEditor::SetSelection(const std::vector<std::size_t>& rows)
{
    // The new selection replaces the old one, and row numbers beyond the grid are dropped.
    selected_.fill(false);
    for (std::size_t r : rows) {
        if (r < kRows) {
            selected_[r] = true;
        }
    }
}

void DeviceMonitorEditor::SetCurrentRow(std::size_t row)
{
    if (row < kRows) {
        currentRow_ = row;
    }
}

DeviceMonitorEditor::Options DeviceMonitorEditor::OnTimer()
{
    Options options;
    std::size_t count = 0;
    std::size_t first = kRows;
    for (std::size_t r = 0; r < kRows; ++r) {
        if (selected_[r]) {
            ++count;
            // Empty rows count as selected but cannot become the first row. With a count of one, a
            // first row found is therefore the selected row itself.
            if (first == kRows && RowHasDevice(r)) {
                first = r;
            }
        }
    }
    if (count > 0) {
        options.groupsEnabled = true;
        if (first != kRows) {
            // The current row follows the selection here, and OpenDeviceSetting later starts from
            // it.
            currentRow_ = first;
            const DeviceRow& row = monitor_.Row(first);
            // Width and display are reported for a single non-bit row; with several rows selected
            // they keep their defaults, since the rows may differ.
            if (count == 1 && document_.GetInsSys().GetElemWidth(row.elemIndex) != Width::kBit) {
                options.width = row.width == RowWidth::k32 ? 1 : 0;
                options.display = ChoiceOfDisplay(row.displayMode);
            }
        }
    }
    options.monitoring = IsMonitoring();
    if (options.monitoring) {
        monitor_.UpdateRunStateTexts(kList);
    } else if (!monitor_.IsListActive(MonitorEngine::kLadderList) &&
               !monitor_.IsListActive(MonitorEngine::kBatchMonitorList)) {
        // The run state and scan time texts are shared with the ladder and batch monitors, so they
        // are blanked only when neither of those lists is active.
        monitor_.SetRunStateText({});
        monitor_.SetScanTimeText({});
    }
    return options;
}

void DeviceMonitorEditor::SetWidth(bool width32)
{
    const model::InsSys& sys = document_.GetInsSys();
    // Looking for the opposite width passes over bit rows and rows that already have the wanted
    // width.
    const std::uint8_t from = width32 ? RowWidth::k16 : RowWidth::k32;
    bool changed = false;
    for (std::size_t r = 0; r < monitor_.GetRowCount(); ++r) {
        DeviceRow& row = monitor_.Row(r);
        const std::string& name = sys.GetElemName(row.elemIndex);
        if (!selected_[r] || row.width != from ||
            !(DeviceRegistration::IsPairKind(sys, name) || DeviceRegistration::IsIndexKind(sys, name))) {
            continue;
        }
        // The high word is the next register: the element's last one has none.
        if (width32 && row.number >= sys.GetElemMax(row.elemIndex)) {
            continue;
        }
        row.width = width32 ? RowWidth::k32 : RowWidth::k16;
        changed = true;
    }
    if (!changed) {
        return;
    }
    // The request sizes depend on the width, so the old list would read the wrong number of bytes.
    if (IsMonitoring()) {
        RebuildList();
    }
    ReadAndRefresh();
}

void DeviceMonitorEditor::SetDisplay(std::uint8_t mode)
{
    bool changed = false;
    for (std::size_t r = 0; r < monitor_.GetRowCount(); ++r) {
        DeviceRow& row = monitor_.Row(r);
        if (selected_[r] && row.width != RowWidth::kBit && row.displayMode != mode) {
            row.displayMode = mode;
            changed = true;
        }
    }
    // The same bytes are read in either display mode, so the list can stay as it is and only the
    // texts are made again.
    if (changed) {
        ReadAndRefresh();
    }
}

std::size_t DeviceMonitorEditor::InsertionRow() const
{
    for (std::size_t r = 0; r < kRows; ++r) {
        if (selected_[r]) {
            // The topmost selected row decides. If it is empty, the new device goes right after
            // the registered ones: with three devices and row 7 selected, the result is 3.
            return RowHasDevice(r) ? r : monitor_.GetRowCount();
        }
    }
    return monitor_.GetRowCount();
}

void DeviceMonitorEditor::RegisterDevices(const std::string& initialName)
{
    const auto outcome = ui_.RunRegistration(initialName, InsertionRow());
    // Without an outcome the selection, the current row and the list stay as they were.
    if (outcome) {
        currentRow_ = outcome->nextRow;
        SetSelection({currentRow_});
        ui_.SelectRow(currentRow_);
        if (IsMonitoring()) {
            RebuildList();
            ShowValues();
        } else {
            // The new rows are shown before the start, which may be refused with a message.
            ShowValues();
            StartMonitor();
        }
    }
    // However the dialog ended, and whatever the start said, the keyboard
    // goes back to the grid, where the next device name is typed.
    ui_.FocusGrid();
}

void DeviceMonitorEditor::DeleteSelected()
{
    std::vector<DeviceRow> kept;
    for (std::size_t r = 0; r < monitor_.GetRowCount(); ++r) {
        if (!selected_[r]) {
            kept.push_back(monitor_.Row(r));
        }
    }
    // Equal sizes mean that the selection covers no registered row, so the running list is not
    // disturbed.
    if (kept.size() == monitor_.GetRowCount()) {
        return;
    }
    // The list must be off before rows move up, because its requests were made from the old rows.
    const bool wasActive = SuspendList();
    for (std::size_t r = 0; r < kept.size(); ++r) {
        // The kept rows are copies and no more than the present count, so writing them from row 0
        // stays within the registered rows. The count is cut afterwards.
        monitor_.Row(r) = kept[r];
    }
    monitor_.SetRowCount(static_cast<std::uint8_t>(kept.size()));
    if (wasActive) {
        BuildMonitorList();
    }
    ReadAndRefresh();
}

void DeviceMonitorEditor::DeleteAll()
{
    if (monitor_.GetRowCount() == 0) {
        return;
    }
    // Marking the whole grid leaves DeleteSelected nothing to keep; the selection then returns to
    // the first row.
    selected_.fill(true);
    DeleteSelected();
    SetSelection({0});
}

void DeviceMonitorEditor::SaveTemplate(std::size_t n)
{
    monitor_.SaveTemplate(n);
    ui_.FocusGrid();
}

void DeviceMonitorEditor::LoadTemplate(std::size_t n)
{
    // The template replaces the rows, so the list is suspended before loading and built from the
    // new rows if it was active.
    const bool wasActive = SuspendList();
    monitor_.LoadTemplate(n);
    if (wasActive) {
        BuildMonitorList();
    }
    ReadAndRefresh();
    currentRow_ = 0;
    SetSelection({0});
    ui_.SelectRow(0);
}

void DeviceMonitorEditor::OpenDeviceSetting()
{
    if (RowHasDevice(currentRow_)) {
        const DeviceRow& row = monitor_.Row(currentRow_);
        ui_.OpenDeviceValue(row.elemIndex, row.number);
    } else {
        // An empty current row still opens the window, with kNone and 0 in place of a device.
        ui_.OpenDeviceValue(kNone, 0);
    }
}

void DeviceMonitorEditor::GridSelectAll()
{
    // Empty rows are marked too. That does no harm to SetWidth, SetDisplay and DeleteSelected,
    // which walk the registered rows only.
    selected_.fill(true);
    ui_.SelectAllRows();
}

} // namespace online

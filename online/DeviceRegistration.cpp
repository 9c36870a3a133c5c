/*
 * Turns a typed device name and count into consecutive rows of the device monitor. Register parses
 * the name, finds the element it belongs to and checks the count before it works out how many rows
 * fit, and each refusal returns before the first row is written. The number of rows is cut by the
 * first limit met: the count asked for, the element's highest number or the end of the table. The
 * small helpers beside it judge names and texts and hold no state.
 */
#include "online/DeviceRegistration.h"

#include "model/CommentTable.h"
#include "model/InsSys.h"
#include "online/DeviceLookup.h"
#include "online/OnlineTexts.h"

#include <algorithm>
#include <cstdio>

namespace online {

namespace {

// Decimal, as the main program's edits read numbers: digits until the
// first other character; a count too large for any table stays too large.
long ReadCount(const std::string& text)
{
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        // The cap at each digit keeps a long text from overflowing: "12a" gives 12, twenty nines
        // give 1000000, and an empty text gives 0, which Register refuses as a bad count.
        value = std::min(value * 10 + (c - '0'), 1000000L);
    }
    return value;
}

} // namespace

bool DeviceRegistration::IsDigitsOnly(const std::string& text)
{
    // An empty text passes as well; Register refuses it later, as a count of 0.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string DeviceRegistration::Message(std::uint8_t result)
{
    switch (result) {
    case RegisterResult::kOutOfRange:
        return texts::kDeviceOutOfRange;
    case RegisterResult::kBadCount: {
        char text[128];
        std::snprintf(text, sizeof text, texts::kCountLimit, static_cast<int>(kMaxCount));
        return text;
    }
    case RegisterResult::kDone:
        return {};
    default:
        return texts::kBadDevice;
    }
}

bool DeviceRegistration::IsPairKind(const model::InsSys& sys, const std::string& name)
{
    return DeviceLookup::IsKindName(sys, sys.GetOpKindType7(), name) ||
           DeviceLookup::IsKindName(sys, sys.GetStatusRegOpKind(), name) ||
           DeviceLookup::IsKindName(sys, sys.GetOpKindType24(), name);
}

bool DeviceRegistration::IsIndexKind(const model::InsSys& sys, const std::string& name)
{
    return DeviceLookup::IsKindName(sys, sys.GetIndexHighOpKind(), name) ||
           DeviceLookup::IsKindName(sys, sys.GetIndexLowOpKind(), name);
}

RegistrationOutcome DeviceRegistration::Register(CMonitor& monitor, const MonitorHost& document,
                                                 std::size_t insertionRow, const RegistrationRequest& request)
{
    const model::InsSys& sys = document.GetInsSys();
    RegistrationOutcome outcome;
    std::string name;
    std::string operandText;
    std::int32_t number = 0;
    const std::uint8_t parsed = DeviceLookup::ParseDevice(sys, request.name, name, number, operandText);
    if (parsed != DeviceParse::kOk) {
        outcome.result =
            parsed == DeviceParse::kOutOfRange ? RegisterResult::kOutOfRange : RegisterResult::kBadDevice;
        return outcome;
    }
    const DeviceGroup group = DeviceLookup::GroupOf(sys, name);
    std::uint16_t elem = kNone;
    // A name that belongs to a group gets its element from the group and the number together;
    // another name is looked up among all elements, unless it is one that stands for no device.
    if (group != DeviceGroup::kNoGroup) {
        elem = DeviceLookup::GroupElement(sys, group, name, number);
    } else if (!DeviceLookup::NamesNoDevice(sys, name)) {
        elem = DeviceLookup::FindAnyElement(sys, name, number);
    }
    if (elem == kNone) {
        outcome.result = RegisterResult::kBadDevice;
        return outcome;
    }
    const long count = ReadCount(request.countText);
    if (count <= 0 || count > static_cast<long>(kMaxCount)) {
        outcome.result = RegisterResult::kBadCount;
        return outcome;
    }
    // Both ends count: number 98 under a highest number of 99 leaves 2.
    const long available = static_cast<long>(sys.GetElemMax(elem)) - number + 1;
    const bool pairs = request.width32 && IsPairKind(sys, name);
    long rows = 0;
    if (pairs) {
        // Each 32-bit row uses two numbers. A count of 3 asks for 6; with 5 available the odd one
        // is dropped, which leaves 4 numbers and 2 rows.
        long numbers = std::min(2 * count, available);
        numbers -= numbers % 2;
        // A pair needs the register after the number: at the element's
        // highest number there is none, and reading one would read another
        // element's memory.
        if (numbers == 0) {
            outcome.result = RegisterResult::kOutOfRange;
            return outcome;
        }
        rows = numbers / 2;
    } else {
        rows = std::min(count, available);
    }
    const long room = static_cast<long>(CMonitor::kMaxRows) - static_cast<long>(insertionRow);
    // std::clamp needs an upper bound not below the lower one, so an insertion row past the table
    // gives a room of 0, and the call ends as done with no rows written.
    rows = std::clamp(rows, 0L, std::max(room, 0L));

    const bool bit = sys.GetElemWidth(elem) == model::inssys::Width::kBit;
    const bool chooseWidth = pairs || (request.width32 && IsIndexKind(sys, name));
    for (long k = 0; k < rows; ++k) {
        DeviceRow row;
        row.elemIndex = elem;
        row.number = static_cast<std::uint16_t>(number + (pairs ? 2 * k : k));
        row.displayMode = request.displayMode;
        row.deviceText = name + model::InsSys::FormatDeviceNumber(row.number, sys.GetElemWidth(elem),
                                                                  sys.GetElemRadix(elem));
        if (bit) {
            row.width = RowWidth::kBit;
        } else if (sys.GetElemWidth(elem) == model::inssys::Width::kDWord) {
            // The pairs counted above end before the highest number, so this test matters for
            // index kinds: their row at the element's highest number stays 16-bit.
            row.width = RowWidth::k32;
        } else if (chooseWidth && row.number < sys.GetElemMax(elem)) {
            row.width = RowWidth::k32;
        } else {
            row.width = RowWidth::k16;
        }
        row.comment = document.GetCommentTable().GetComment(name, row.number);
        monitor.CompleteDeviceRow(row);
        monitor.Row(insertionRow + static_cast<std::size_t>(k)) = row;
    }
    const std::size_t end = insertionRow + static_cast<std::size_t>(rows);
    // The row count only grows, so writing over rows in the middle keeps those behind them. From
    // row 40 with 20 asked for, 8 rows are written, the count becomes 48 and the next row is 47.
    if (end > monitor.GetRowCount()) {
        monitor.SetRowCount(static_cast<std::uint8_t>(end));
    }
    outcome.result = RegisterResult::kDone;
    outcome.rowsWritten = static_cast<std::size_t>(rows);
    outcome.nextRow = std::min(end, CMonitor::kMaxRows - 1);
    return outcome;
}

} // namespace online

/*
 * Shows the values of one device element as a scrolling grid. StartMonitor turns the typed name
 * into an element and a number and opens the link if needed; BuildRows then lays out rows from the
 * first one in view, and RegisterRequests asks the monitor for their values on list kList.
 * ValueCell makes its texts from values_, the copy that ShowValues took last. A change of rows or
 * columns follows one order: SuspendList, update the view, Restart, so the list is rebuilt while
 * it is inactive and empty.
 */
#include "online/BatchMonitorEditor.h"

#include "model/InsSys.h"
#include "model/LadixDocTexts.h"
#include "online/OnlineTexts.h"

#include <algorithm>
#include <cstdio>

namespace online {

namespace {

using model::MonitorEngine;
namespace Width = model::inssys::Width;

// Dashes mark a value that can't be made, for instance because it would reach past the element's
// last device. A cell whose own read gives nothing stays empty instead.
constexpr char kDashes8[] = "--------";
constexpr char kDashes4[] = "----";
constexpr int kDeviceColumnWidth = 45;

std::string Format16(std::int32_t word, bool hex)
{
    char text[16];
    if (hex) {
        // The mask keeps a negative word to four digits, and the int16 cast below gives it back
        // its sign: 0xFFFF reads "FFFF" in hex and "-1" in decimal.
        std::snprintf(text, sizeof text, "%.4X", static_cast<unsigned>(word) & 0xFFFFU);
    } else {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<std::int16_t>(word)));
    }
    return text;
}

std::string Format32(std::uint32_t value, bool hex)
{
    char text[16];
    if (hex) {
        std::snprintf(text, sizeof text, "%.8X", value);
    } else {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    }
    return text;
}

std::uint32_t Join(std::int32_t low, std::int32_t high)
{
    // Both halves are masked because a word may arrive as a negative number, whose upper bits
    // would flood the other half. Join(-1, 2) gives 0x0002FFFF.
    return (static_cast<std::uint32_t>(high) & 0xFFFFU) << 16 | (static_cast<std::uint32_t>(low) & 0xFFFFU);
}

// Bits [from, from + 16) of the values as a word, bit i weighing 2^i.
std::int32_t WordOfBits(const std::vector<std::int32_t>& bits, std::size_t from)
{
    std::int32_t word = 0;
    // Stops at the end of the vector, so missing bits count as 0. Values that are not zero at from
    // and from + 3 give 1 + 8 = 9.
    for (std::size_t i = 0; i < 16 && from + i < bits.size(); ++i) {
        word |= (bits[from + i] != 0 ? 1 : 0) << i;
    }
    return word;
}

} // namespace

std::string BatchBitText(std::uint16_t bits, BatchMonitorEditor::Order order, int valid)
{
    // The five spaces put the first digit under the digit of "+0" or "+F" in the column header;
    // the gaps between groups follow the header as well.
    std::string text = "     ";
    for (int p = 0; p < 16; ++p) {
        // p is the place on screen and i the bit shown there: with the high bit first, place 0
        // shows bit 15. Bits from valid on become blanks of the same width, so the others keep
        // their places.
        const int i = order == BatchMonitorEditor::Order::kLowFirst ? p : 15 - p;
        text += i < valid ? (((bits >> i) & 1U) != 0 ? "1 " : "0 ") : "  ";
        if (p % 4 == 3 && p != 15) {
            text += "   ";
        }
    }
    return text;
}

std::string BatchCompactBitText(std::uint16_t bits, BatchMonitorEditor::Order order, int valid)
{
    // Eight spaces match the "    +0  " that opens the header of this layout.
    std::string text = "        ";
    for (int p = 0; p < 16; ++p) {
        const int i = order == BatchMonitorEditor::Order::kLowFirst ? p : 15 - p;
        text += i < valid ? (((bits >> i) & 1U) != 0 ? '1' : '0') : ' ';
        if (p % 4 == 3 && p != 15) {
            text += ' ';
        }
    }
    return text;
}

BatchMonitorEditor::BatchMonitorEditor(CMonitor& monitor, MonitorHost& document, BatchMonitorUi& ui)
    : monitor_(monitor), document_(document), ui_(ui)
{}

// --- geometry ---------------------------------------------------------------------------------

bool BatchMonitorEditor::ElementIsBit() const
{
    // elem_ is kNone until a start has succeeded, so it is tested before the width is asked for.
    return elem_ != kNone && document_.GetInsSys().GetElemWidth(elem_) == Width::kBit;
}

// Rows are read only for bit and word elements, and for the timer and
// counter groups; byte and double-word ranges show their devices alone.
bool BatchMonitorEditor::HasRowRule() const
{
    if (elem_ == kNone) {
        return false;
    }
    const std::uint8_t width = document_.GetInsSys().GetElemWidth(elem_);
    return IsTimerCounterMode() || width == Width::kBit || width == Width::kWord;
}

// Devices covered by one row. The tables are indexed by the value of format_, so their entries
// must keep the order of its enumerators, here and in RequestSize.
int BatchMonitorEditor::Step() const
{
    if (IsTimerCounterMode() || !HasRowRule()) {
        return 1;
    }
    static constexpr int kBitSteps[] = {16, 32, 128};
    static constexpr int kWordSteps[] = {1, 2, 8};
    const auto f = static_cast<std::size_t>(format_);
    return ElementIsBit() ? kBitSteps[f] : kWordSteps[f];
}

// Bytes read for one row, matching Step: 16, 32 or 128 bits and 1, 2 or 8 words both make 2, 4 or
// 16 bytes. In the timer and counter groups a size of 4 also tells TimerCounterCell to format 32
// bits.
int BatchMonitorEditor::RequestSize() const
{
    if (IsTimerCounterMode()) {
        return document_.GetInsSys().GetElemWidth(elem_) == Width::kDWord ? 4 : 2;
    }
    static constexpr int kSizes[] = {2, 4, 16};
    return HasRowRule() ? kSizes[static_cast<std::size_t>(format_)] : 0;
}

int BatchMonitorEditor::ElementRows() const
{
    if (elem_ == kNone) {
        return 0;
    }
    const model::InsSys& sys = document_.GetInsSys();
    const long devices = static_cast<long>(sys.GetElemMax(elem_)) - sys.GetElemMin(elem_) + 1;
    const int step = Step();
    // Rounds up so that the last devices get a row of their own: 100 devices in steps of 16 give
    // (100 + 15) / 16 = 7 rows, the last one partly filled.
    return static_cast<int>((devices + step - 1) / step);
}

std::size_t BatchMonitorEditor::DataRowCount() const
{
    // A short element is padded to the minimum number of rows. FirstDeviceOf answers -1 for the
    // padding, which leaves those rows blank.
    return std::max<std::size_t>(kMinDataRows, static_cast<std::size_t>(ElementRows()));
}

std::int32_t BatchMonitorEditor::FirstDeviceOf(std::size_t k) const
{
    // With no element there are no rows, so kNone is caught here too, before GetElemMin is asked.
    // Callers test for a negative result.
    if (k >= static_cast<std::size_t>(ElementRows())) {
        return -1;
    }
    return document_.GetInsSys().GetElemMin(elem_) + static_cast<std::int32_t>(k) * Step();
}

std::size_t BatchMonitorEditor::DataRowOf(std::int32_t n) const
{
    const long offset = static_cast<long>(n) - document_.GetInsSys().GetElemMin(elem_);
    // Rounds down to the row that holds the number: with a minimum of 0 and a step of 16, number
    // 37 is in row 2, which starts at 32. Numbers below the minimum go to row 0.
    return offset < 0 ? 0 : static_cast<std::size_t>(offset / Step());
}

std::vector<BatchMonitorEditor::Column> BatchMonitorEditor::Columns() const
{
    // Column 0 names the device. The value columns are chosen by the same tests as in ValueCell
    // and the cell methods, so a change to one side must be made on the other or texts land under
    // the wrong header.
    std::vector<Column> columns{{texts::kColDevice, kDeviceColumnWidth}};
    const bool lowFirst = order_ == Order::kLowFirst;
    const bool narrow = display_ == Display::k16 || display_ == Display::kAscii;
    if (IsTimerCounterMode()) {
        columns.insert(columns.end(), {{texts::kColContact, 45},
                                       {texts::kColCoil, 45},
                                       {texts::kColSetValue, 155},
                                       {texts::kColCurrent, 156}});
    } else if (format_ == Format::kBitWord) {
        columns.push_back({lowFirst ? "    +0 1 2 3   +4 5 6 7   +8 9 A B   +C D E F"
                                    : "    +F E D C   +B A 9 8   +7 6 5 4   +3 2 1 0",
                           304});
        columns.push_back({texts::kColCurrent, 97});
    } else if (format_ == Format::kMultiBit) {
        // The half that stands on the left depends on the order; MultiBitCell swaps its halves in
        // the same way.
        if (lowFirst) {
            columns.insert(columns.end(),
                           {{"    +0  0123 4567 89AB CDEF", 200}, {"    +1  0123 4567 89AB CDEF", 201}});
        } else {
            columns.insert(columns.end(),
                           {{"    +1  FEDC BA98 7654 3210", 200}, {"    +0  FEDC BA98 7654 3210", 201}});
        }
    } else if (ElementIsBit()) {
        if (narrow) {
            const char* headers[] = {"    +0", "   +16", "   +32", "   +48",
                                     "   +64", "   +80", "   +96", "  +112"};
            for (int j = 0; j < 8; ++j) {
                columns.push_back({headers[j], j == 7 ? 51 : 50});
            }
        } else {
            const char* headers[] = {"    +0     +16", "   +32     +48", "   +64     +80", "   +96    +112"};
            for (int j = 0; j < 4; ++j) {
                columns.push_back({headers[j], j == 3 ? 101 : 100});
            }
        }
    } else if (narrow) {
        for (int j = 0; j < 8; ++j) {
            columns.push_back({"+" + std::to_string(j), j == 7 ? 51 : 50});
        }
    } else {
        const char* headers[] = {"+0      +1", "+2      +3", "+4      +5", "+6      +7"};
        for (int j = 0; j < 4; ++j) {
            columns.push_back({headers[j], j == 3 ? 101 : 100});
        }
    }
    return columns;
}

// --- cells ------------------------------------------------------------------------------------------

std::string BatchMonitorEditor::DeviceCell(std::size_t dataRow) const
{
    const std::int32_t n = FirstDeviceOf(dataRow);
    if (n < 0) {
        return {};
    }
    return DeviceLookup::DeviceText(document_.GetInsSys(), elem_, n);
}

std::string BatchMonitorEditor::ValueCell(std::size_t dataRow, std::size_t column) const
{
    // The first row is compared before the subtraction, which is unsigned and would wrap for a row
    // above the view. Rows beyond those BuildRows filled stay blank, as rows_ may still hold old
    // entries there.
    if (!IsMonitoring() || dataRow < firstRow_ || dataRow - firstRow_ >= rowCount_ || column == 0) {
        return {};
    }
    const BatchRow& row = rows_[dataRow - firstRow_];
    if (IsTimerCounterMode()) {
        return TimerCounterCell(row, column);
    }
    switch (format_) {
    case Format::kBitWord:
        return BitWordCell(row, column);
    case Format::kMultiBit:
        return MultiBitCell(row, column);
    default:
        return MultiWordCell(row, column);
    }
}

std::string BatchMonitorEditor::Word16(std::int32_t word) const
{
    // The low byte comes first: 0x4241 shows the character 0x41 and then 0x42.
    if (display_ == Display::kAscii) {
        return CMonitor::FormatChar(static_cast<std::uint8_t>(word)) +
               CMonitor::FormatChar(static_cast<std::uint8_t>(word >> 8));
    }
    return Format16(word, radix_ == Radix::kHex);
}

std::string BatchMonitorEditor::Word32(std::uint32_t value) const
{
    // Real display takes precedence over the radix, which has no effect on it.
    if (display_ == Display::kReal) {
        return monitor_.FormatReal(value, 5);
    }
    return Format32(value, radix_ == Radix::kHex);
}

std::string BatchMonitorEditor::State(std::uint16_t elem, std::int32_t number) const
{
    std::array<std::int32_t, 1> v{};
    // Empty means not read, as opposed to "OFF"; the set value column relies on the difference.
    if (elem == kNone || Read(elem, static_cast<std::uint16_t>(number), v) == 0) {
        return {};
    }
    return v[0] != 0 ? "ON" : "OFF";
}

std::string BatchMonitorEditor::TimerCounterCell(const BatchRow& row, std::size_t column) const
{
    const bool hex = radix_ == Radix::kHex;
    const bool wide = row.size == 4;
    auto value = [&](std::int32_t v) {
        return wide ? Format32(static_cast<std::uint32_t>(v), hex) : Format16(v, hex);
    };
    switch (column) {
    case 1:
        return State(row.contactElem, row.contactNumber);
    case 2:
        return State(row.coilElem, row.coilNumber);
    case 3:
        // The set value is known from BuildRows before anything is read, but stays hidden until
        // the contact or the coil has a state, so it does not appear beside blank cells.
        if (State(row.contactElem, row.contactNumber).empty() &&
            State(row.coilElem, row.coilNumber).empty()) {
            return {};
        }
        return row.hasSetValue ? value(row.setValue) : kDashes8;
    case 4: {
        std::array<std::int32_t, 1> v{};
        if (Read(row.elem, static_cast<std::uint16_t>(row.first), v) == 0) {
            return {};
        }
        return value(v[0]);
    }
    default:
        return {};
    }
}

std::string BatchMonitorEditor::BitWordCell(const BatchRow& row, std::size_t column) const
{
    const model::InsSys& sys = document_.GetInsSys();
    const std::int32_t max = sys.GetElemMax(row.elem);
    const std::int32_t n = row.first;
    const bool wideDisplay = display_ == Display::k32 || display_ == Display::kReal;
    if (ElementIsBit()) {
        std::vector<std::int32_t> bits(16);
        if (Read(row.elem, static_cast<std::uint16_t>(n), bits) == 0) {
            return {};
        }
        // How many of the 16 bits exist: with max 100, the row that starts at 96 has 5.
        const int valid = std::clamp(max - n + 1, 0, 16);
        const std::int32_t word = WordOfBits(bits, 0);
        if (column == 1) {
            return BatchBitText(static_cast<std::uint16_t>(word), order_, valid);
        }
        // The bit column can leave missing bits blank, but a number made from a partial word would
        // mislead, so it gives dashes.
        if (valid < 16) {
            return kDashes8;
        }
        if (!wideDisplay) {
            return Word16(word);
        }
        // The 32-bit value stands on the first row of each pair counted from
        // the first row in view.
        if ((n - rows_[0].first) % 32 != 0) {
            return {};
        }
        std::vector<std::int32_t> high(16);
        // The upper half is the next 16 devices, so the pair needs everything up to n + 31 to
        // exist and to have been read.
        if (Read(row.elem, static_cast<std::uint16_t>(n + 16), high) == 0 || n + 31 > max) {
            return kDashes8;
        }
        return Word32(Join(word, WordOfBits(high, 0)));
    }
    std::array<std::int32_t, 1> word{};
    if (Read(row.elem, static_cast<std::uint16_t>(n), word) == 0) {
        return {};
    }
    if (column == 1) {
        return BatchBitText(static_cast<std::uint16_t>(word[0]), order_, 16);
    }
    if (!wideDisplay) {
        return Word16(word[0]);
    }
    // Pairs are counted from the first row in view: if that is word 10, then 10 and 12 show values
    // joined with 11 and 13, and rows 11 and 13 stay blank.
    if ((n - rows_[0].first) % 2 != 0) {
        return {};
    }
    if (n + 1 > max) {
        return kDashes8;
    }
    std::array<std::int32_t, 1> high{};
    if (Read(row.elem, static_cast<std::uint16_t>(n + 1), high) == 0) {
        return {};
    }
    return Word32(Join(word[0], high[0]));
}

std::string BatchMonitorEditor::MultiBitCell(const BatchRow& row, std::size_t column) const
{
    const std::int32_t max = document_.GetInsSys().GetElemMax(row.elem);
    const std::int32_t n = row.first;
    std::int32_t low = 0;
    std::int32_t high = 0;
    int lowValid = 0;
    int highValid = 0;
    if (ElementIsBit()) {
        std::vector<std::int32_t> bits(32);
        if (Read(row.elem, static_cast<std::uint16_t>(n), bits) == 0) {
            return {};
        }
        low = WordOfBits(bits, 0);
        high = WordOfBits(bits, 16);
        lowValid = std::clamp(max - n + 1, 0, 16);
        // The upper half can have devices only when the lower one is full. With n = 0 and max = 20
        // the halves have 16 and 5 valid bits; with n = 16 they have 5 and 0.
        highValid = lowValid < 16 ? 0 : std::clamp(max - (n + 16) + 1, 0, 16);
    } else {
        std::array<std::int32_t, 2> words{};
        if (Read(row.elem, static_cast<std::uint16_t>(n), words) == 0) {
            return {};
        }
        low = words[0];
        high = words[1];
        lowValid = 16;
        // The last word of an element may have no partner, and its upper half is then left blank.
        highValid = n + 1 <= max ? 16 : 0;
    }
    // Column 1 shows the low half when low comes first and column 2 shows it otherwise, in step
    // with the headers in Columns.
    const bool showLow = (column == 1) == (order_ == Order::kLowFirst);
    return showLow ? BatchCompactBitText(static_cast<std::uint16_t>(low), order_, lowValid)
                   : BatchCompactBitText(static_cast<std::uint16_t>(high), order_, highValid);
}

std::string BatchMonitorEditor::MultiWordCell(const BatchRow& row, std::size_t column) const
{
    const std::int32_t max = document_.GetInsSys().GetElemMax(row.elem);
    const std::int32_t n = row.first;
    const auto j = static_cast<std::int32_t>(column);
    const bool narrow = display_ == Display::k16 || display_ == Display::kAscii;
    std::vector<std::int32_t> words(8);
    if (ElementIsBit()) {
        std::vector<std::int32_t> bits(128);
        if (Read(row.elem, static_cast<std::uint16_t>(n), bits) == 0) {
            return {};
        }
        for (std::size_t w = 0; w < 8; ++w) {
            words[w] = WordOfBits(bits, 16 * w);
        }
        if (narrow) {
            // Column j counts from 1 and needs devices up to n + 16 * j - 1. With n = 0 and max =
            // 100, column 6 ends at 95 and is shown, while column 7 would end at 111 and gets
            // dashes. The tests below do the same for pairs and for words.
            return max < n - 1 + 16 * j ? kDashes4 : Word16(words[static_cast<std::size_t>(j - 1)]);
        }
        if (max < n - 1 + 32 * j) {
            return kDashes8;
        }
    } else {
        if (Read(row.elem, static_cast<std::uint16_t>(n), words) == 0) {
            return {};
        }
        if (narrow) {
            return max < n - 1 + j ? kDashes4 : Word16(words[static_cast<std::size_t>(j - 1)]);
        }
        if (max < n - 1 + 2 * j) {
            return kDashes8;
        }
    }
    // Column 1 joins words 0 and 1, column 4 joins words 6 and 7; the lower index is the low half.
    const auto lowIndex = static_cast<std::size_t>(2 * j - 2);
    return Word32(Join(words[lowIndex], words[lowIndex + 1]));
}

// --- list 2 ---------------------------------------------------------------------------------------------

// Every text until the next refresh is made from this one copy.
void BatchMonitorEditor::ShowValues()
{
    values_ = monitor_.CopyValues(kList);
    ui_.ShowCells();
}

// ShowValues plus a move of the keyboard to the grid; a caller that must not disturb the focus
// uses ShowValues directly.
void BatchMonitorEditor::ReadAndRefresh()
{
    ShowValues();
    ui_.FocusGrid();
}

// Reads from the copy in values_, not from the monitor's current values, so cells painted in one
// refresh agree with each other. A result of 0 means there is nothing to show.
int BatchMonitorEditor::Read(std::uint16_t elem, std::uint16_t number, std::span<std::int32_t> out) const
{
    return monitor_.GetValues(values_, elem, number, out);
}

// Stops and empties the list, and tells whether it was running, so the caller knows whether to
// call Restart afterwards. The wait comes first so that no tick is at work on the requests while
// they are cleared.
bool BatchMonitorEditor::SuspendList()
{
    if (!IsMonitoring()) {
        return false;
    }
    monitor_.WaitTickIdle();
    monitor_.SetListActive(kList, false);
    monitor_.ClearList(kList);
    return true;
}

void BatchMonitorEditor::BuildRows()
{
    // Cleared before the early return, so that a range without rows leaves ValueCell nothing to
    // show from the rows before.
    rowCount_ = 0;
    std::int32_t n = FirstDeviceOf(firstRow_);
    if (n < 0 || !HasRowRule()) {
        return;
    }
    const model::InsSys& sys = document_.GetInsSys();
    const std::int32_t max = sys.GetElemMax(elem_);
    // Stops at the end of rows_ or of the element, so rowCount_ may be less than a full page.
    for (std::size_t k = 0; k < kBatchRows && n <= max; ++k) {
        BatchRow row;
        row.elem = elem_;
        row.first = n;
        row.size = static_cast<std::uint8_t>(RequestSize());
        if (IsTimerCounterMode()) {
            const bool timer = group_ == DeviceGroup::kTimer;
            row.contactElem = sys.GetOpKindElem(timer ? sys.GetOpKindType9() : sys.GetOpKindType12(), 0);
            row.coilElem = sys.GetOpKindElem(timer ? sys.GetOpKindType10() : sys.GetOpKindType13(), 0);
            // A timer's or counter's contact and coil carry the same number as its value.
            row.contactNumber = n;
            row.coilNumber = n;
            // Looked up once for each row and kept in it, so the set value on screen is the one
            // found at the last Restart.
            row.hasSetValue = monitor_.FindSetValue(elem_, static_cast<std::uint16_t>(n), row.setValue) != 0;
            n += 1;
        } else {
            n += Step();
        }
        rows_[k] = row;
        ++rowCount_;
    }
}

void BatchMonitorEditor::RegisterRequests()
{
    const model::InsSys& sys = document_.GetInsSys();
    auto address = [&](std::uint16_t elem, std::int32_t number) {
        // GetDeviceAddress is given the offset from the element's lowest number, not the number
        // itself.
        return sys.GetDeviceAddress(elem, static_cast<std::uint16_t>(number - sys.GetElemMin(elem)));
    };
    for (std::size_t k = 0; k < rowCount_; ++k) {
        const BatchRow& row = rows_[k];
        const std::uint16_t a = address(row.elem, row.first);
        if (sys.GetElemWidth(row.elem) == Width::kBit) {
            monitor_.AddRequest(kList, MonitorEngine::kReadBits, row.elem, static_cast<std::uint16_t>(a * 8),
                                row.size, 0);
        } else {
            monitor_.AddRequest(kList, MonitorEngine::kReadBytes, row.elem, a, row.size, 0);
        }
        // BuildRows fills contactElem for timers and counters; other rows need just the one
        // request above.
        if (row.contactElem != kNone) {
            monitor_.AddRequest(kList, MonitorEngine::kReadBits, row.contactElem,
                                static_cast<std::uint16_t>(address(row.contactElem, row.contactNumber) * 8),
                                1, 0);
            monitor_.AddRequest(kList, MonitorEngine::kReadBits, row.coilElem,
                                static_cast<std::uint16_t>(address(row.coilElem, row.coilNumber) * 8), 1, 0);
        }
    }
    monitor_.AddRunStateRequests(kList);
    // Activated last, when all requests are in, so the monitor doesn't work through a list that is
    // half filled.
    monitor_.SetListActive(kList, true);
}

// Expects the list inactive and empty, as SuspendList leaves it, because RegisterRequests only
// adds. The rows come first, since the requests are made from them.
void BatchMonitorEditor::Restart()
{
    BuildRows();
    RegisterRequests();
}

void BatchMonitorEditor::CentreOnCurrent()
{
    const std::size_t row = DataRowOf(currentNumber_);
    const std::size_t rows = DataRowCount();
    // At least 1, so a view that reports no rows can't push the last first row past the end of the
    // data.
    const std::size_t page = std::max<std::size_t>(ui_.PageRows(), 1);
    const std::size_t lastFirst = rows > page ? rows - page : 0;
    // With 100 rows and a page of 20, row 50 puts row 40 on top, row 5 gives 0, and row 95 gives
    // 80 instead of 85, so the page stays full.
    firstRow_ = std::min(row > page / 2 ? row - page / 2 : 0, lastFirst);
    selectedRow_ = row;
    // The view is scrolled to the same row as firstRow_; otherwise OnTimer would see a difference
    // and rebuild the list.
    ui_.ScrollToRow(firstRow_);
}

// --- operations ---------------------------------------------------------------------------------------

void BatchMonitorEditor::StartMonitor(const std::string& nameText)
{
    const model::InsSys& sys = document_.GetInsSys();
    std::string name;
    std::string operandText;
    std::int32_t number = 0;
    const std::uint8_t parsed = DeviceLookup::ParseDevice(sys, nameText, name, number, operandText);
    // The edit keeps what was typed until a start takes it: a refused name
    // stays there, selected, to be mended in place.
    nameText_ = nameText;
    auto refuse = [&](const char* message) {
        ui_.ShowInfo(message);
        ui_.ShowName();
        ui_.FocusName();
    };
    if (parsed != DeviceParse::kOk) {
        refuse(parsed == DeviceParse::kOutOfRange ? texts::kDeviceOutOfRange : texts::kBadDevice);
        return;
    }
    const DeviceGroup group = DeviceLookup::GroupOf(sys, name);
    std::uint16_t elem = kNone;
    // Groups are tried first. The kinds refused next are names that need a group but found none,
    // and pointers and constants get a message of their own.
    if (group != DeviceGroup::kNoGroup) {
        elem = DeviceLookup::GroupElement(sys, group, name, number);
    } else if (DeviceLookup::IsKindName(sys, sys.GetOpKindType19(), name) ||
               DeviceLookup::IsKindName(sys, sys.GetOpKindType17(), name) ||
               DeviceLookup::IsKindName(sys, sys.GetOpKindType18(), name)) {
        refuse(texts::kBadDevice);
        return;
    } else if (DeviceLookup::IsPointerOrConstant(sys, name)) {
        refuse(texts::kNoPointerOrConstant);
        return;
    } else {
        elem = DeviceLookup::FindAnyElement(sys, name, number);
    }
    if (elem == kNone) {
        refuse(texts::kBadDevice);
        return;
    }
    // The name has been accepted by now. Up to here a refusal returns without touching a list that
    // is already running.
    if (!IsMonitoring()) {
        if (!monitor_.IsLinkLoaded()) {
            ui_.ShowInfo(texts::kCannotMonitor);
            return;
        }
        // A simulation can do without the address table. Both this check and the opening of the
        // port are skipped when the monitor is already at work for another list.
        if (!monitor_.IsMonitoring() && !document_.IsSimulating() && !monitor_.HasAddressTable()) {
            ui_.ShowInfo(model::texts::kNoTopology);
            return;
        }
        if (!monitor_.IsMonitoring() && monitor_.OpenPort(monitor_.CommTimeout()) == 0) {
            ui_.ShowInfo(texts::kCannotOpenPort);
            return;
        }
    } else {
        SuspendList();
    }
    // Changed only after every check has passed, so a failed start leaves the old element and its
    // rows as they were.
    elem_ = elem;
    group_ = group;
    currentNumber_ = number;
    nameText_ = operandText;
    ui_.ShowName();
    // Comes after elem_ and group_ are set, since the columns follow from them. CentreOnCurrent
    // must in turn run before Restart, because BuildRows starts at firstRow_.
    ui_.ColumnsChanged();
    CentreOnCurrent();
    ReadAndRefresh();
    ui_.SelectRow(selectedRow_);
    Restart();
}

void BatchMonitorEditor::StopMonitor()
{
    if (!monitor_.IsLinkLoaded() || !IsMonitoring()) {
        return;
    }
    SuspendList();
    // Also reached from the engine's StopAll and the frame's close, while
    // the user works elsewhere: the keyboard is left where it is.
    ShowValues();
    // The link is closed only if the monitor reports no monitoring once this list is suspended;
    // otherwise another user of it would lose its connection.
    if (!monitor_.IsMonitoring()) {
        monitor_.Disconnect();
    }
}

bool BatchMonitorEditor::OnTimer(std::size_t firstRowInView)
{
    // Scrolling is noticed here, by comparing the view with firstRow_. The requests cover just the
    // rows from firstRow_ on, so a running list has to be rebuilt for the new page.
    if (firstRowInView != firstRow_) {
        firstRow_ = firstRowInView;
        if (elem_ != kNone && SuspendList()) {
            Restart();
        }
        ReadAndRefresh();
    }
    if (IsMonitoring()) {
        monitor_.UpdateRunStateTexts(kList);
        return true;
    }
    // The run state and scan time are shared with the ladder and device monitor lists, so they are
    // blanked only when neither of those is active.
    if (!monitor_.IsListActive(MonitorEngine::kLadderList) &&
        !monitor_.IsListActive(MonitorEngine::kDeviceMonitorList)) {
        monitor_.SetRunStateText({});
        monitor_.SetScanTimeText({});
    }
    return false;
}

void BatchMonitorEditor::SelectRow(std::size_t k)
{
    // Kept even for an empty row, where the name and the current number stay as they are.
    selectedRow_ = k;
    const std::int32_t n = FirstDeviceOf(k);
    if (n < 0) {
        return;
    }
    const std::string text = DeviceLookup::DeviceText(document_.GetInsSys(), elem_, n);
    // The row's first device becomes the current one: with a minimum of 0 and a step of 16,
    // selecting the row that holds 37 makes 32 current. If the text is already there, the edit is
    // left alone.
    if (text != nameText_) {
        nameText_ = text;
        currentNumber_ = n;
        ui_.ShowName();
    }
}

void BatchMonitorEditor::SetRadix(Radix radix)
{
    if (radix != radix_) {
        // Changes how values are written, not which are read, so the list keeps running.
        radix_ = radix;
        ReadAndRefresh();
    }
}

void BatchMonitorEditor::SetOrder(Order order)
{
    if (order == order_) {
        return;
    }
    // Stored even where the present layout does not depend on it, so that it applies once the
    // format or the element changes.
    order_ = order;
    if (IsTimerCounterMode() || format_ == Format::kMultiWord) {
        return;
    }
    const bool ran = SuspendList();
    ui_.ColumnsChanged();
    ReadAndRefresh();
    if (ran) {
        Restart();
    }
}

void BatchMonitorEditor::SetFormat(Format format)
{
    if (format == format_) {
        return;
    }
    format_ = format;
    if (IsTimerCounterMode()) {
        return;
    }
    const bool ran = SuspendList();
    ui_.ColumnsChanged();
    if (elem_ != kNone) {
        // A new format changes the devices per row, so the same device moves: word 80 is in row 80
        // at one word a row and in row 10 at eight, counted from 0.
        CentreOnCurrent();
    }
    ReadAndRefresh();
    ui_.SelectRow(selectedRow_);
    if (ran) {
        Restart();
    }
}

void BatchMonitorEditor::SetDisplay(Display display)
{
    if (display == display_) {
        return;
    }
    display_ = display;
    // Only the format with several values in a row has columns that depend on the display (eight
    // narrow or four wide); elsewhere new texts are enough.
    if (format_ != Format::kMultiWord || IsTimerCounterMode()) {
        ReadAndRefresh();
        return;
    }
    const bool ran = SuspendList();
    ui_.ColumnsChanged();
    ReadAndRefresh();
    ui_.SelectRow(selectedRow_);
    if (ran) {
        Restart();
    }
}

void BatchMonitorEditor::OpenDeviceSetting()
{
    const std::int32_t n = FirstDeviceOf(selectedRow_);
    if (n >= 0) {
        ui_.OpenDeviceValue(elem_, static_cast<std::uint16_t>(n));
    } else {
        // An empty row opens the dialog without a device.
        ui_.OpenDeviceValue(kNone, 0);
    }
}

} // namespace online

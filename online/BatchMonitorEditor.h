#pragma once
// The batch monitor view without its window: one element's whole range of
// devices as grid rows, the 32 rows from the first one in view read
// through monitor list 2, and the texts of every cell in each monitor
// format, display mode, radix and bit order.
//
// The first row in view is the grid's scroll position divided by its real
// row height (the view tells it), so the rows read are the rows shown
// whatever the font.

#include "model/LadixDocUi.h"
#include "online/BatchMonitorUi.h"
#include "online/DeviceLookup.h"
#include "online/Monitor.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace online {

class BatchMonitorEditor final : public model::MonitorViewOps {
public:
    static constexpr std::size_t kBatchRows = 32;
    static constexpr std::size_t kMinDataRows = 34;
    static constexpr std::uint8_t kList = model::MonitorEngine::kBatchMonitorList;

    enum class Display : std::uint8_t {
        k16,
        k32,
        kReal,
        kAscii,
    };
    enum class Radix : std::uint8_t {
        kDecimal,
        kHex,
    };
    // "0--F" shows bit 0 first, "F--0" bit 15 first.
    enum class Order : std::uint8_t {
        kLowFirst,
        kHighFirst,
    };
    enum class Format : std::uint8_t {
        kBitWord,
        kMultiBit,
        kMultiWord,
    };

    struct Column {
        std::string header;
        int width;
    };

    // One request of list 2 and what its cells need.
    struct BatchRow {
        std::uint16_t elem = kNone;
        std::int32_t first = 0;
        std::uint8_t size = 0;
        std::uint16_t contactElem = kNone;
        std::uint16_t coilElem = kNone;
        std::int32_t contactNumber = 0;
        std::int32_t coilNumber = 0;
        bool hasSetValue = false;
        std::int32_t setValue = 0;
    };

    BatchMonitorEditor(CMonitor& monitor, MonitorHost& document, BatchMonitorUi& ui);

    // --- geometry ---
    std::uint16_t Element() const { return elem_; }
    bool IsTimerCounterMode() const { return group_ != DeviceGroup::kNoGroup; }
    // Devices of one data row and the bytes its request reads.
    int Step() const;
    int RequestSize() const;
    // Data rows the element's range needs.
    int ElementRows() const;
    // Data rows of the grid: at least 34.
    std::size_t DataRowCount() const;
    // First device of data row k; -1 past the element's rows.
    std::int32_t FirstDeviceOf(std::size_t k) const;
    // Data row (0-based) of device n.
    std::size_t DataRowOf(std::int32_t n) const;
    std::vector<Column> Columns() const;

    // --- cells ---
    std::string DeviceCell(std::size_t dataRow) const;
    // Column j >= 1 of a data row: empty outside the rows read. The values
    // are those the view read at its last refresh, so that every cell
    // painted until the next one shows one reading of the controller.
    std::string ValueCell(std::size_t dataRow, std::size_t column) const;
    // Any column: the device cell or a value cell.
    std::string Cell(std::size_t dataRow, std::size_t column) const
    {
        return column == 0 ? DeviceCell(dataRow) : ValueCell(dataRow, column);
    }

    // --- state the view shows ---
    const std::string& NameText() const { return nameText_; }
    std::int32_t CurrentNumber() const { return currentNumber_; }
    std::size_t FirstRowInView() const { return firstRow_; }
    std::size_t SelectedRow() const { return selectedRow_; }
    std::size_t BatchRowCount() const { return rowCount_; }
    const BatchRow& Row(std::size_t k) const { return rows_.at(k); }
    bool IsMonitoring() const { return monitor_.IsListActive(kList); }
    // The engine ended a pass of list 2: the window shows the new values.
    // The keyboard stays where it is: the pass is no act of the user's.
    void RefreshView() { ShowValues(); }
    // The view's own refresh (after its stop button): the new values, and
    // the grid takes the keyboard.
    void Refresh() { ReadAndRefresh(); }
    Display GetDisplay() const { return display_; }
    Radix GetRadix() const { return radix_; }
    Order GetOrder() const { return order_; }
    Format GetFormat() const { return format_; }

    // --- operations ---
    // Button 1011 or Enter in the name edit.
    void StartMonitor(const std::string& nameText);
    void StopMonitor() override;
    // The 60 ms timer: follows the scroll position (first data row in view);
    // returns whether list 2 runs. Also writes the status-bar texts.
    bool OnTimer(std::size_t firstRowInView);
    // The grid's selection moved to data row k.
    void SelectRow(std::size_t k);
    void SetRadix(Radix radix);
    void SetOrder(Order order);
    void SetFormat(Format format);
    void SetDisplay(Display display);

    // --- model::MonitorViewOps ---
    void OpenDeviceSetting() override;
    void GridSelectAll() override {}

private:
    bool ElementIsBit() const;
    bool HasRowRule() const;
    void CentreOnCurrent();
    bool SuspendList();
    // The values read once more and shown.
    void ShowValues();
    // ShowValues after an operation of the user's, which leaves the
    // keyboard in the grid.
    void ReadAndRefresh();
    int Read(std::uint16_t elem, std::uint16_t number, std::span<std::int32_t> out) const;
    void BuildRows();
    void RegisterRequests();
    void Restart();
    std::string Word16(std::int32_t word) const;
    std::string Word32(std::uint32_t value) const;
    std::string TimerCounterCell(const BatchRow& row, std::size_t column) const;
    std::string BitWordCell(const BatchRow& row, std::size_t column) const;
    std::string MultiBitCell(const BatchRow& row, std::size_t column) const;
    std::string MultiWordCell(const BatchRow& row, std::size_t column) const;
    std::string State(std::uint16_t elem, std::int32_t number) const;

    CMonitor& monitor_;
    MonitorHost& document_;
    BatchMonitorUi& ui_;
    std::uint16_t elem_ = kNone;
    DeviceGroup group_ = DeviceGroup::kNoGroup;
    std::int32_t currentNumber_ = 0;
    std::size_t firstRow_ = 0;
    std::size_t selectedRow_ = 0;
    std::size_t rowCount_ = 0;
    std::array<BatchRow, kBatchRows> rows_{};
    Display display_ = Display::k16;
    Radix radix_ = Radix::kDecimal;
    Order order_ = Order::kHighFirst;
    Format format_ = Format::kBitWord;
    std::string nameText_;
    MonitorValues values_;
};

// The bit texts under the headers: 16 bits in the order, bits at or past
// `valid` blank.
std::string BatchBitText(std::uint16_t bits, BatchMonitorEditor::Order order, int valid);
std::string BatchCompactBitText(std::uint16_t bits, BatchMonitorEditor::Order order, int valid);

} // namespace online

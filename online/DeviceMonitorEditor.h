#pragma once
// The device monitor view without its window: the 48 rows the engine keeps,
// their monitor list (list 1), the texts of every grid cell, the width and
// display choices, registration, deletion and templates. The engine posts
// the end of each pass of list 1 to the user-interface thread, so the
// refresh never runs beside a change of the rows. Each refresh copies list
// 1's answers once and makes every cell's text from that copy: the tick may
// store newer answers while the grid is written, and a row would otherwise
// show one reading in one cell and the next in another.

#include "model/LadixDocUi.h"
#include "online/DeviceMonitorUi.h"
#include "online/Monitor.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace online {

class DeviceMonitorEditor final : public model::MonitorViewOps {
public:
    static constexpr std::size_t kColumns = 6;
    static constexpr std::size_t kRows = CMonitor::kMaxRows;
    static constexpr std::uint8_t kList = model::MonitorEngine::kDeviceMonitorList;

    // Column headers and widths.
    struct Column {
        const char* header;
        int width;
    };
    static const std::array<Column, kColumns>& Columns();

    // What the option groups show (the 100 ms timer).
    struct Options {
        bool groupsEnabled = false;
        int width = -1;   // -1 none, 0 "16位", 1 "32位"
        int display = -1; // -1 none, 0..4
        bool monitoring = false;
    };

    DeviceMonitorEditor(CMonitor& monitor, MonitorHost& document, DeviceMonitorUi& ui);

    // The view opens: comments and set values read again, row 0 current.
    void Open();
    void StartMonitor();
    void StopMonitor() override;
    bool IsMonitoring() const { return monitor_.IsListActive(kList); }
    // The engine ended a pass of list 1: the window shows the new values.
    // The keyboard stays where it is: the pass is no act of the user's.
    void RefreshView() { ShowValues(); }
    // The view's own refresh (after its stop button): the new values, and
    // the grid takes the keyboard.
    void Refresh() { ReadAndRefresh(); }

    // Text of body row `row` (0..47), column 0..5, from the values the view
    // read at its last refresh.
    std::string CellText(std::size_t row, std::size_t column) const;
    std::string FormatValue(std::int32_t value, std::uint8_t mode, std::uint8_t width) const;

    // The grid's selection, body rows.
    void SetSelection(const std::vector<std::size_t>& rows);
    bool IsSelected(std::size_t row) const { return row < kRows && selected_[row]; }
    std::size_t CurrentRow() const { return currentRow_; }
    // A click on a body row makes it the current row.
    void SetCurrentRow(std::size_t row);
    Options OnTimer();

    // The option buttons, on every selected row.
    void SetWidth(bool width32);
    // Display modes 0, 2, 3, 4, 5 (DisplayMode).
    void SetDisplay(std::uint8_t mode);

    std::size_t InsertionRow() const;
    // Button 1014, a double click on an empty row or a typed character.
    void RegisterDevices(const std::string& initialName);
    void DeleteSelected();
    void DeleteAll();
    void SaveTemplate(std::size_t n);
    void LoadTemplate(std::size_t n);

    // --- model::MonitorViewOps ---
    void OpenDeviceSetting() override;
    void GridSelectAll() override;

private:
    void BuildMonitorList();
    // Deactivates and empties list 1 once the tick is idle; whether it ran.
    bool SuspendList();
    void RebuildList();
    // The values read once more and shown.
    void ShowValues();
    // ShowValues after an operation of the user's, which leaves the
    // keyboard in the grid.
    void ReadAndRefresh();
    int Read(std::uint16_t elem, std::uint16_t number, std::span<std::int32_t> out) const;
    bool RowHasDevice(std::size_t row) const { return row < monitor_.GetRowCount(); }
    std::string StateText(std::uint16_t elem, std::uint16_t number) const;
    std::string CurrentValueText(const DeviceRow& row) const;

    CMonitor& monitor_;
    MonitorHost& document_;
    DeviceMonitorUi& ui_;
    std::array<bool, kRows> selected_{};
    std::size_t currentRow_ = 0;
    MonitorValues values_;
};

} // namespace online

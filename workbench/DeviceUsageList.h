#pragma once
// The device usage list without its window: the device the user typed, the
// element type it belongs to, and for every device of that type whether the
// program reads or writes it, how often, and its comment. The dialog shows
// the cells through a virtual grid table.

#include "model/DeviceUsage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace model {
class CLadixDoc;
}

namespace workbench {

class WorkbenchHost;

class DeviceUsageList {
public:
    static constexpr int kColumns = 5;
    // Body rows shown at least, so the list never looks cut short.
    static constexpr int kMinBodyRows = 20;
    // What a set input or output mark shows.
    static constexpr char kExist[] = "EXIST";

    enum class SearchResult : int {
        kListed = 0,
        // "元件输入有误。": no single device of an element the list knows;
        // the previous list stays.
        kRefused = 1,
    };

    DeviceUsageList(model::CLadixDoc& doc, WorkbenchHost& host);

    // Parses the text and lists the device's element type.
    SearchResult Search(const std::string& text);

    // The search text as the parser rebuilt it (upper case); empty before
    // the first search.
    const std::string& SearchText() const { return searchText_; }
    std::uint16_t Element() const { return elem_; }
    // Grid row of the searched device (from 1); 0 before the first search.
    int Row() const { return row_; }
    // Devices listed.
    int Count() const { return static_cast<int>(usage_.size()); }
    const std::vector<model::DeviceUsage>& Usage() const { return usage_; }

    // The grid, header row included.
    int RowCount() const;
    std::string CellText(int row, int column) const;

private:
    std::uint16_t FindElement(const std::string& name, std::int32_t number) const;

    model::CLadixDoc& doc_;
    WorkbenchHost& host_;
    std::string searchText_;
    std::uint16_t elem_;
    int row_ = 0;
    std::vector<model::DeviceUsage> usage_;
    std::vector<std::string> comments_;
};

} // namespace workbench

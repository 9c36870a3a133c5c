#pragma once
// What the new-project dialog shows and returns: the series and controller
// type chosen from the lists of the database scan. The dialog window only
// mirrors these two lists and forwards the user's choices here.

#include "workbench/InsSysCatalog.h"

#include <cstdint>
#include <string>
#include <vector>

namespace workbench {

class NewProjectSelection {
public:
    // Starts from the stored defaults. A series code that is not in the
    // list falls back to the first series, a controller type that the
    // chosen series lacks to that series' first type.
    NewProjectSelection(const InsSysCatalog& catalog, std::uint16_t seriesCode, std::uint16_t plcType);

    // The names of the two drop-down lists and their selected positions
    // (-1 when the list is empty).
    const std::vector<std::string>& SeriesNames() const { return seriesNames_; }
    const std::vector<std::string>& TypeNames() const { return typeNames_; }
    int SeriesPosition() const { return seriesPos_; }
    int TypePosition() const { return typePos_; }

    // The user picked another entry; picking the selected one again changes
    // nothing. Positions outside the lists are ignored.
    void SelectSeries(int position);
    void SelectType(int position);

    std::uint16_t GetSeriesCode() const { return seriesCode_; }
    std::uint16_t GetPlcType() const { return plcType_; }

private:
    void FillTypes();

    const InsSysCatalog& catalog_;
    std::vector<std::string> seriesNames_;
    std::vector<std::string> typeNames_;
    std::vector<std::uint16_t> typeCodes_; // codes of the listed types
    int seriesPos_ = -1;
    int typePos_ = -1;
    std::uint16_t seriesCode_;
    std::uint16_t plcType_;
};

} // namespace workbench

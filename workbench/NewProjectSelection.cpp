/*
 * Keeps the chosen series and controller type in step with the two lists shown for them. The
 * constructor settles the series and FillTypes then derives the type list from it; a later change
 * of series runs FillTypes again. The catalog is held by reference, so it must outlive this object
 * and keep its series order, as positions index it directly.
 */
#include "workbench/NewProjectSelection.h"

namespace workbench {

NewProjectSelection::NewProjectSelection(const InsSysCatalog& catalog, std::uint16_t seriesCode,
                                         std::uint16_t plcType)
    : catalog_(catalog), seriesCode_(seriesCode), plcType_(plcType)
{
    const auto& series = catalog_.GetSeries();
    for (const auto& s : series)
        seriesNames_.push_back(s.name);
    if (series.empty())
        return;
    // The first series is assumed, so a search without a match falls back to it.
    seriesPos_ = 0;
    for (std::size_t i = 0; i < series.size(); ++i) {
        if (series[i].code == seriesCode_) {
            seriesPos_ = static_cast<int>(i);
            break;
        }
    }
    // Written back because the code given may not be in the list; FillTypes filters by this
    // member.
    seriesCode_ = series[static_cast<std::size_t>(seriesPos_)].code;
    FillTypes();
}

void NewProjectSelection::FillTypes()
{
    // Names and codes are cleared and filled together, so a position in one list is valid in the
    // other.
    typeNames_.clear();
    typeCodes_.clear();
    for (const auto& t : catalog_.GetPlcTypes()) {
        if (t.series == seriesCode_) {
            typeNames_.push_back(t.name);
            typeCodes_.push_back(t.code);
        }
    }
    // A series without controller types leaves the box empty and keeps the
    // controller type given on entry.
    typePos_ = -1;
    if (typeCodes_.empty())
        return;
    // plcType_ still holds the earlier choice here, so it survives a change of series that offers
    // the same code. With 5 chosen, the codes 3, 5 give position 1, while 7, 8 give position 0 and
    // the type becomes 7.
    typePos_ = 0;
    for (std::size_t i = 0; i < typeCodes_.size(); ++i) {
        if (typeCodes_[i] == plcType_) {
            typePos_ = static_cast<int>(i);
            break;
        }
    }
    plcType_ = typeCodes_[static_cast<std::size_t>(typePos_)];
}

void NewProjectSelection::SelectSeries(int position)
{
    if (position == seriesPos_ || position < 0 || position >= static_cast<int>(seriesNames_.size()))
        return;
    seriesPos_ = position;
    // The code must change before FillTypes, which reads it.
    seriesCode_ = catalog_.GetSeries()[static_cast<std::size_t>(position)].code;
    FillTypes();
}

void NewProjectSelection::SelectType(int position)
{
    // With an empty type list every position is refused, so plcType_ keeps its value.
    if (position == typePos_ || position < 0 || position >= static_cast<int>(typeCodes_.size()))
        return;
    typePos_ = position;
    plcType_ = typeCodes_[static_cast<std::size_t>(position)];
}

} // namespace workbench

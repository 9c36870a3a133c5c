/*
 * Stores entries oldest first in a fixed array and reads them newest first by mirroring the index,
 * so the cell texts need no reordering.
 */
#include "online/ValueChangeHistory.h"

#include "online/OnlineTexts.h"

#include <stdexcept>
#include <utility>

namespace online {

void ValueChangeHistory::Add(const ValueChangeEntry& entry)
{
    // Shifting everything down one place frees slot 31, and the count goes from 32 to 31 and back.
    if (count_ == kCapacity) {
        for (std::size_t i = 1; i < kCapacity; ++i) {
            entries_[i - 1] = std::move(entries_[i]);
        }
        --count_;
    }
    entries_[count_++] = entry;
}

const ValueChangeEntry& ValueChangeHistory::Newest(std::size_t i) const
{
    if (i >= count_) {
        throw std::out_of_range("value change history entry " + std::to_string(i));
    }
    // With five entries, i = 0 reads slot 4 and i = 4 reads slot 0.
    return entries_[count_ - 1 - i];
}

std::string ValueChangeHistory::DeviceCell(std::size_t row) const
{
    return row < count_ ? Newest(row).deviceText : std::string();
}

std::string ValueChangeHistory::StateCell(std::size_t row) const
{
    if (row >= count_) {
        return {};
    }
    const ValueChangeEntry& e = Newest(row);
    switch (e.kind) {
    case ValueChangeKind::kForceOn:
        return texts::kForceOn;
    case ValueChangeKind::kForceOff:
        return texts::kForceOff;
    // Every kind other than the two forces is shown as a written value.
    default:
        return std::string(e.width == 3 ? texts::kHistorySet32 : texts::kHistorySet16) + e.valueText;
    }
}

} // namespace online

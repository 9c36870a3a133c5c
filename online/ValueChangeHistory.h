#pragma once
// The results of the device value dialog's last 32 successful commands. The
// monitor engine keeps it, so it lives as long as the project and survives
// closing and reopening the dialog; the dialog shows it newest first.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace online {

// Kind of a value change (the request type sent for it).
namespace ValueChangeKind {
inline constexpr std::uint8_t kForceOn = 2;
inline constexpr std::uint8_t kForceOff = 3;
inline constexpr std::uint8_t kWrite = 5;
} // namespace ValueChangeKind

struct ValueChangeEntry {
    std::string deviceText; // the operand text as the parser normalised it
    std::string valueText;  // empty for forces, else "K%d", "H%X" or "F%.3f"
    std::uint8_t kind = ValueChangeKind::kWrite;
    std::uint8_t width = 0; // 0 bit, 2 16-bit, 3 32-bit
};

class ValueChangeHistory {
public:
    static constexpr std::size_t kCapacity = 32;
    // The grid shows at least this many body rows.
    static constexpr std::size_t kMinRows = 8;

    // Appends the entry; with the history full the oldest goes.
    void Add(const ValueChangeEntry& entry);
    std::size_t Count() const { return count_; }
    // Entry i counted from the newest (0); i >= Count() is std::out_of_range.
    const ValueChangeEntry& Newest(std::size_t i) const;
    // Body rows of the grid: max(8, count).
    std::size_t RowCount() const { return count_ > kMinRows ? count_ : kMinRows; }
    // The texts of body row i (0 is the newest): the device and its state;
    // both empty past the count.
    std::string DeviceCell(std::size_t row) const;
    std::string StateCell(std::size_t row) const;

private:
    std::array<ValueChangeEntry, kCapacity> entries_{}; // oldest first
    std::size_t count_ = 0;
};

} // namespace online

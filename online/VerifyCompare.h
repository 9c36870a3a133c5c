#pragma once
// The comparison behind the program verify: the program records read back
// from the controller against the open project's instruction list. Records
// are decoded into lines as the project would hold them (a code the
// database does not know reads as the empty instruction), and two lines
// match when their texts do, directly or once both write their constants in
// the project's constant mode, so "K10" and "H0A" are not a difference.

#include "model/InsLine.h"
#include "model/UserPro.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace online {

// One listed difference: the project's line (index and start step) and the
// texts of that line and of the controller's line compared with it.
struct VerifyMismatch {
    std::uint16_t line = 0;
    std::uint16_t step = 0;
    std::string pcText;
    std::string plcText;
};

class VerifyCompare {
public:
    // The report lists at most this many differences.
    static constexpr std::size_t kMaxListed = 32;

    // records: what the controller gave for steps from `first` on, `steps`
    // steps of them (at most records.size() / 32 records are read).
    VerifyCompare(const model::CUserPro& program, int constMode, std::span<const std::uint8_t> records,
                  std::uint16_t first, std::uint16_t steps);

    // True when some compared pair differs: the report is to be shown.
    bool Differs() const { return differs_; }
    // The differences in step order, at most kMaxListed.
    const std::vector<VerifyMismatch>& Mismatches() const { return mismatches_; }

private:
    struct Decoded {
        model::InsLine line;
        std::uint16_t step = 0;
    };
    void Decode(std::span<const std::uint8_t> records, std::uint16_t first, std::uint16_t steps);
    bool Match(const model::InsLine& pc, const model::InsLine& plc) const;
    void ListMismatches(std::uint16_t firstLine, std::size_t count);

    const model::CUserPro& program_;
    const model::InsSys& sys_;
    int constMode_;
    std::vector<Decoded> decoded_;
    bool differs_ = false;
    std::vector<VerifyMismatch> mismatches_;
};

} // namespace online

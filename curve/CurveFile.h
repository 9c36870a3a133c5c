#pragma once
// The curve data file: one block of data registers as text, one item a line
// ending in CR LF:
//   "LX DRegister Curve Data"
//   start register, count, flags ("%d" each; flags bit 0 hexadecimal values,
//   bit 1 32-bit values)
//   the values: one register a line ("%d" signed or "%.4X"), or for 32-bit
//   one pair a line, low register first ("%d" signed or "%.8X").
//
// The reader checks the head before it reads a value, so a file can never
// address a register outside D0..D7999; short files give zeros and lines
// after the values are ignored. The writer replaces a file atomically.

#include "curve/RegisterTable.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace curve {

inline constexpr const char* kCurveSignature = "LX DRegister Curve Data";

struct CurveHead {
    std::uint16_t start = 0;
    std::uint16_t count = 0;
    bool hex = false;
    bool wide = false; // 32-bit values
};

class CurveFile {
public:
    enum class ReadResult : int {
        kOk = 0,
        kCannotOpen = 1, // Reason() names the file and says why
        kBadFormat = 2,  // wrong signature, or a head that does not fit D0..D7999
    };

    // The file's text for `count` registers of `words` (word 0 is the start
    // register). A 32-bit file takes the registers in pairs.
    static std::string Format(std::uint16_t start, std::span<const std::uint16_t> words, bool hex, bool wide);
    // Writes Format(...) to path atomically; false leaves an old file as it
    // was.
    static bool Save(const std::string& path, std::uint16_t start, std::span<const std::uint16_t> words,
                     bool hex, bool wide);

    // Reads file text into the table's values (the in-curve flags are left
    // alone).
    ReadResult Parse(std::string_view text, RegisterTable& table);
    ReadResult Load(const std::string& path, RegisterTable& table);

    const CurveHead& Head() const { return head_; }
    // Why the file could not be opened or read, naming it (GBK), as the
    // user is told.
    const std::string& Reason() const { return reason_; }

private:
    CurveHead head_;
    std::string reason_;
};

} // namespace curve

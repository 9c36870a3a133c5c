#pragma once
// The rules of what the user types or chooses in Grafel's main dialog: the
// digits-only edits, the checks of a block before it is read, the ".txt"
// rule of curve file names and the proposed file name.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace curve {

// Whether an edit may take `text`: a non-empty run of the digits 0-9. The
// dialog puts the previous text back otherwise.
bool AcceptDigitsText(std::string_view text);

// The number an accepted edit text stands for, held at full size: a text too
// long for 64 bits saturates, so it can never wrap into a valid block.
std::uint64_t DigitsValue(std::string_view text);

enum class BlockCheck : int {
    kOk = 0,
    kBadStart = 1, // start register 8001 or more
    kBadCount = 2, // count 0 or odd
    kBadRange = 3, // start + count 8001 or more
};

// The checks of a block in the order the dialog makes them: the start
// first, then the count, then the range.
BlockCheck CheckBlock(std::uint64_t start, std::uint64_t count);

// Save-file rule: ".txt" is appended unless the file name is longer than
// four characters and ends in ".txt" (ASCII case ignored). Characters are
// whole characters of the path as the file system gives it (UTF-8).
std::string WithTxtExtension(const std::string& path);
// Open-file rule: the name is at least four characters long and ends in
// ".txt".
bool IsTxtFileName(const std::string& path);

// "%d.%d.%d  %d.%d.%d.txt" from a local time: year, month, day, hour,
// minute, second without leading zeros.
std::string DefaultCurveFileName(const std::tm& local);

} // namespace curve

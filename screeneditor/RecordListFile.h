#pragma once
// "screen.lib" and "device.lib": an archive integer count followed by that
// many archived record texts (display records or device records), at most
// 100.

#include <string>
#include <vector>

namespace vyra {

class RecordListFile {
public:
    static constexpr int kMaxRecords = 100;

    enum class Result {
        kOk,
        kCannotOpen, // the file is missing or unreadable
        kDamaged,    // a count outside 0..100 or a record cut inside its bytes
    };

    // Reads the records; records missing behind the count read as empty.
    // Anything but kOk leaves `records` empty.
    static Result Read(const std::string& path, std::vector<std::string>& records);
    // Writes the count and the records (at most 100) atomically; false (file
    // as it was) when it cannot be written.
    static bool Write(const std::string& path, const std::vector<std::string>& records);
};

} // namespace vyra

#pragma once
// The series and controller types that "InsSys.tql" offers, read once at
// start-up for the new-project dialog and for the document's controller-type
// retry. Only names and codes are read; the tables of each series are skipped
// by their counts, so a scan never needs the whole database in memory.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace workbench {

class InsSysCatalog {
public:
    // The lists never hold more than this; a file that declares more is
    // refused whole rather than cut, since its counts cannot be trusted.
    static constexpr std::size_t kMaxSeries = 64;
    static constexpr std::size_t kMaxPlcTypes = 256;

    struct Series {
        std::string name; // GBK
        std::uint16_t code = 0;
    };
    struct PlcType {
        std::string name; // GBK
        std::uint16_t code = 0;
        std::uint16_t series = 0;
    };

    enum class ScanResult {
        kOk,
        kUnreadable, // the file does not exist or cannot be read
        kDamaged,    // counts beyond the limits or past the end of the file
    };

    // Reads path; on any failure both lists are left empty.
    ScanResult ScanFile(const std::string& path);
    ScanResult Scan(std::span<const std::uint8_t> file);

    const std::vector<Series>& GetSeries() const { return series_; }
    const std::vector<PlcType>& GetPlcTypes() const { return plcTypes_; }
    bool IsEmpty() const { return series_.empty(); }

private:
    std::vector<Series> series_;
    std::vector<PlcType> plcTypes_;
};

} // namespace workbench

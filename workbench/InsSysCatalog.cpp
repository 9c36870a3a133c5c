#include "workbench/InsSysCatalog.h"

#include "model/InsSys.h"
#include "platform/ByteReader.h"

namespace workbench {

namespace {

// Offsets inside the database's records that the scan needs; the sizes of
// the records come from the database's own layout.
constexpr std::size_t kSignatureSize = 16;
constexpr std::size_t kHeadReserved = 12;
constexpr std::size_t kSeriesBlockHead = 16; // block size and reserved bytes
constexpr std::size_t kSeriesText = 256;
constexpr std::size_t kSeriesNameSize = 32;
constexpr std::size_t kSeriesReserved = 8;
constexpr std::size_t kPlcTypeNameSize = 60;
constexpr std::size_t kPlcTypeTail = model::inssys::kPlcTypeRecordSize - kPlcTypeNameSize - 4;

static_assert(kSeriesBlockHead + kSeriesText + kSeriesNameSize + 2 + 6 + kSeriesReserved ==
              model::inssys::kSeriesHeadSize);

// Skips count records of size bytes, refusing a product that overflows or
// runs past the end.
bool SkipRecords(platform::ByteReader& r, std::uint16_t count, std::size_t size)
{
    return r.Skip(static_cast<std::size_t>(count) * size);
}

} // namespace

InsSysCatalog::ScanResult InsSysCatalog::ScanFile(const std::string& path)
{
    series_.clear();
    plcTypes_.clear();
    std::vector<std::uint8_t> file;
    if (!platform::ReadWholeFile(path, file))
        return ScanResult::kUnreadable;
    return Scan(file);
}

InsSysCatalog::ScanResult InsSysCatalog::Scan(std::span<const std::uint8_t> file)
{
    series_.clear();
    plcTypes_.clear();
    std::vector<Series> series;
    std::vector<PlcType> types;

    platform::ByteReader r(file);
    std::uint16_t seriesCount = 0;
    std::uint16_t typeCount = 0;
    if (!r.Skip(kSignatureSize) || !r.U16LE(seriesCount) || !r.U16LE(typeCount) || !r.Skip(kHeadReserved))
        return ScanResult::kDamaged;
    if (seriesCount > kMaxSeries || typeCount > kMaxPlcTypes)
        return ScanResult::kDamaged;

    for (std::uint16_t i = 0; i < seriesCount; ++i) {
        Series s;
        std::uint16_t elemCount = 0;
        std::uint16_t kindCount = 0;
        std::uint16_t insCount = 0;
        if (!r.Skip(kSeriesBlockHead + kSeriesText) || !r.FixedText(kSeriesNameSize, s.name) ||
            !r.U16LE(s.code) || !r.U16LE(elemCount) || !r.U16LE(kindCount) || !r.U16LE(insCount) ||
            !r.Skip(kSeriesReserved) || !SkipRecords(r, elemCount, model::inssys::kElemRecordSize) ||
            !SkipRecords(r, kindCount, model::inssys::kOpKindRecordSize) ||
            !SkipRecords(r, insCount, model::inssys::kInsRecordSize))
            return ScanResult::kDamaged;
        series.push_back(std::move(s));
    }
    for (std::uint16_t i = 0; i < typeCount; ++i) {
        PlcType t;
        if (!r.FixedText(kPlcTypeNameSize, t.name) || !r.U16LE(t.code) || !r.U16LE(t.series) ||
            !r.Skip(kPlcTypeTail))
            return ScanResult::kDamaged;
        types.push_back(std::move(t));
    }
    series_ = std::move(series);
    plcTypes_ = std::move(types);
    return ScanResult::kOk;
}

} // namespace workbench

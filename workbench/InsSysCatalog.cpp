#include "workbench/InsSysCatalog.h"

#include "model/InsSysFile.h"
#include "platform/ByteReader.h"

namespace workbench {

namespace {

using model::InsSysFile;

// Skips count records of size bytes, refusing a block that runs past the end.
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
    // The signature is not checked here: the database loader checks it when
    // a project is made; the scan only offers the names.
    InsSysFile::Header header;
    if (!r.Skip(16) || !r.U16LE(header.seriesCount) || !r.U16LE(header.typeCount) ||
        !r.Seek(InsSysFile::Header::kSize))
        return ScanResult::kDamaged;
    if (header.seriesCount > kMaxSeries || header.typeCount > kMaxPlcTypes)
        return ScanResult::kDamaged;

    for (std::uint16_t i = 0; i < header.seriesCount; ++i) {
        InsSysFile::SeriesHead head;
        if (!head.Read(r) || !SkipRecords(r, head.elemCount, InsSysFile::ElemRecord::kSize) ||
            !SkipRecords(r, head.kindCount, InsSysFile::OpKindRecord::kSize) ||
            !SkipRecords(r, head.insCount, InsSysFile::InsRecord::kSize))
            return ScanResult::kDamaged;
        series.push_back({head.name, head.code});
    }
    for (std::uint16_t i = 0; i < header.typeCount; ++i) {
        InsSysFile::PlcTypeRecord type;
        if (!type.Read(r))
            return ScanResult::kDamaged;
        types.push_back({type.name, type.code, type.series});
    }
    series_ = std::move(series);
    plcTypes_ = std::move(types);
    return ScanResult::kOk;
}

} // namespace workbench

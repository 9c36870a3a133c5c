/*
 * Loads and saves a list of texts as a count followed by that many archived strings. Reading
 * parses into a local list and hands it over only once the parse has succeeded; writing builds the
 * whole archive in memory before one atomic file write.
 */
#include "screeneditor/RecordListFile.h"

#include "screeneditor/ArchiveReader.h"
#include "screeneditor/ArchiveWriter.h"

#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"

namespace vyra {

RecordListFile::Result RecordListFile::Read(const std::string& path, std::vector<std::string>& records)
{
    records.clear();
    std::vector<std::uint8_t> raw;
    if (!platform::ReadWholeFile(path, raw))
        return Result::kCannotOpen;
    ArchiveReader in(raw);
    std::int32_t count = 0;
    if (!in.ReadInt(count) || count < 0 || count > kMaxRecords)
        return Result::kDamaged;
    std::vector<std::string> out(static_cast<std::size_t>(count));
    for (auto& record : out) {
        // A file may end between two records: with a count of 5 and three records stored, the last
        // two stay empty.
        if (in.AtEnd())
            break;
        if (!in.ReadString(record))
            return Result::kDamaged;
    }
    records = std::move(out);
    return Result::kOk;
}

bool RecordListFile::Write(const std::string& path, const std::vector<std::string>& records)
{
    const std::size_t count = records.size() < kMaxRecords ? records.size() : kMaxRecords;
    ArchiveWriter out;
    out.WriteInt(static_cast<std::int32_t>(count));
    for (std::size_t i = 0; i < count; ++i)
        out.WriteString(records[i]);
    return platform::WriteFileAtomically(path, out.Bytes());
}

} // namespace vyra

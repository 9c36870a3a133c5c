#include "screeneditor/StyleLibrary.h"

#include "screeneditor/ArchiveReader.h"
#include "screeneditor/ArchiveWriter.h"

#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"
#include "platform/GbkText.h"

namespace vyra {

namespace {

bool ValidKind(int kind)
{
    return kind >= 0 && kind < StyleLibrary::kKinds;
}

} // namespace

StyleLibrary::StyleLibrary(std::string folder) : folder_(std::move(folder))
{}

const char* StyleLibrary::FileName(int kind)
{
    switch (kind) {
    case 0:
        return "lamp.lib";
    case 1:
        return "funckey.lib";
    case 2:
        return "user.lib";
    default:
        return "";
    }
}

std::string StyleLibrary::LibraryPath(int kind) const
{
    return folder_ + FileName(kind);
}

std::string StyleLibrary::StyleLibPath() const
{
    return folder_ + "style.lib";
}

bool StyleLibrary::ReadCounts(Counts& counts) const
{
    Descriptions unused;
    return ReadDescriptions(counts, unused);
}

bool StyleLibrary::ReadDescriptions(Counts& counts, Descriptions& descriptions) const
{
    std::vector<std::uint8_t> raw;
    if (!platform::ReadWholeFile(StyleLibPath(), raw))
        return false;
    ArchiveReader in(raw);
    Counts read{};
    for (int& c : read) {
        std::int32_t v = 0;
        if (!in.ReadInt(v) || v < 0 || v > kMaxStyles)
            return false;
        c = v;
    }
    Descriptions texts;
    for (int k = 0; k < kKinds; ++k) {
        texts[static_cast<std::size_t>(k)].resize(
            static_cast<std::size_t>(read[static_cast<std::size_t>(k)]));
        for (auto& text : texts[static_cast<std::size_t>(k)]) {
            if (!in.AtEnd() && !in.ReadString(text))
                return false;
        }
    }
    counts = read;
    descriptions = std::move(texts);
    return true;
}

std::string StyleLibrary::ReadEntry(int kind, int index, std::string* fileError) const
{
    if (!ValidKind(kind) || index < 0)
        return {};
    Counts counts{};
    if (!ReadCounts(counts)) {
        if (fileError)
            *fileError = StyleLibPath();
        return {};
    }
    if (index >= counts[static_cast<std::size_t>(kind)])
        return {};
    std::vector<std::uint8_t> raw;
    if (!platform::ReadWholeFile(LibraryPath(kind), raw)) {
        if (fileError)
            *fileError = LibraryPath(kind);
        return {};
    }
    ArchiveReader in(raw);
    std::string text;
    for (int i = 0; i <= index; ++i) {
        if (!in.ReadString(text))
            return {};
    }
    return text;
}

bool StyleLibrary::ListEntries(int kind, std::vector<std::string>& entries) const
{
    Counts counts{};
    if (!ValidKind(kind) || !ReadCounts(counts))
        return false;
    std::vector<std::uint8_t> raw;
    if (!platform::ReadWholeFile(LibraryPath(kind), raw))
        return false;
    ArchiveReader in(raw);
    std::vector<std::string> out(static_cast<std::size_t>(counts[static_cast<std::size_t>(kind)]));
    for (auto& entry : out) {
        if (in.AtEnd())
            break;
        if (!in.ReadString(entry))
            return false;
    }
    entries = std::move(out);
    return true;
}

bool StyleLibrary::WriteLibrary(int kind, const std::vector<std::string>& entries) const
{
    ArchiveWriter out;
    for (const auto& e : entries)
        out.WriteString(e);
    return platform::WriteFileAtomically(LibraryPath(kind), out.Bytes());
}

bool StyleLibrary::WriteStyleLib(const Counts& counts, const Descriptions& descriptions) const
{
    ArchiveWriter out;
    for (int c : counts)
        out.WriteInt(c);
    for (int k = 0; k < kKinds; ++k) {
        const auto& texts = descriptions[static_cast<std::size_t>(k)];
        for (int i = 0; i < counts[static_cast<std::size_t>(k)]; ++i) {
            const std::size_t at = static_cast<std::size_t>(i);
            out.WriteString(at < texts.size() ? platform::GbkCut(texts[at], kDescriptionBytes)
                                              : std::string());
        }
    }
    return platform::WriteFileAtomically(StyleLibPath(), out.Bytes());
}

bool StyleLibrary::Commit(int kind, const std::vector<std::string>& entries, const Counts& counts,
                          const Descriptions& descriptions, std::string* fileError) const
{
    std::vector<std::uint8_t> before;
    const bool existed = platform::ReadWholeFile(LibraryPath(kind), before);
    if (!WriteLibrary(kind, entries)) {
        if (fileError)
            *fileError = LibraryPath(kind);
        return false;
    }
    if (WriteStyleLib(counts, descriptions))
        return true;
    if (existed)
        platform::WriteFileAtomically(LibraryPath(kind), before);
    if (fileError)
        *fileError = StyleLibPath();
    return false;
}

bool StyleLibrary::ReadForChange(int kind, Counts& counts, Descriptions& descriptions,
                                 std::vector<std::string>& entries, std::string* fileError) const
{
    if (!ValidKind(kind))
        return false;
    if (!ReadDescriptions(counts, descriptions)) {
        if (fileError)
            *fileError = StyleLibPath();
        return false;
    }
    if (!ListEntries(kind, entries)) {
        if (fileError)
            *fileError = LibraryPath(kind);
        return false;
    }
    return true;
}

bool StyleLibrary::AppendEntry(int kind, const std::string& entry, const std::string& description,
                               std::string* fileError)
{
    Counts counts{};
    Descriptions descriptions;
    std::vector<std::string> entries;
    if (!ReadForChange(kind, counts, descriptions, entries, fileError))
        return false;
    auto& count = counts[static_cast<std::size_t>(kind)];
    if (count >= kMaxStyles)
        return false;
    entries.push_back(entry);
    descriptions[static_cast<std::size_t>(kind)].push_back(description);
    ++count;
    return Commit(kind, entries, counts, descriptions, fileError);
}

bool StyleLibrary::ReplaceEntry(int kind, int index, const std::string& entry, std::string* fileError)
{
    Counts counts{};
    Descriptions descriptions;
    std::vector<std::string> entries;
    if (!ReadForChange(kind, counts, descriptions, entries, fileError))
        return false;
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size())
        return false;
    entries[static_cast<std::size_t>(index)] = entry;
    return Commit(kind, entries, counts, descriptions, fileError);
}

bool StyleLibrary::RemoveEntry(int kind, int index, std::string* fileError)
{
    Counts counts{};
    Descriptions descriptions;
    std::vector<std::string> entries;
    if (!ReadForChange(kind, counts, descriptions, entries, fileError))
        return false;
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size())
        return false;
    entries.erase(entries.begin() + index);
    auto& texts = descriptions[static_cast<std::size_t>(kind)];
    texts.erase(texts.begin() + index);
    --counts[static_cast<std::size_t>(kind)];
    return Commit(kind, entries, counts, descriptions, fileError);
}

} // namespace vyra

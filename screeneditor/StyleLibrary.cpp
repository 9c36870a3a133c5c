/*
 * Keeps styles in one library file per kind, plus "style.lib", whose counts say how much of each
 * library is valid. Nothing is cached, so the files are read again for each request. Appending,
 * replacing and removing share one path: ReadForChange loads counts, descriptions and entries, the
 * method edits those copies, and Commit writes the library first and "style.lib" second. File
 * failures on that path reach the caller as a Fault naming the file.
 */
#include "screeneditor/StyleLibrary.h"

#include "screeneditor/ArchiveReader.h"
#include "screeneditor/ArchiveWriter.h"
#include "screeneditor/VyraTexts.h"

#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"
#include "platform/GbkText.h"

namespace vyra {

namespace {

// The kind later serves as an array index, so ReadEntry, ListEntries and ReadForChange test it
// first.
bool ValidKind(int kind)
{
    return kind >= 0 && kind < StyleLibrary::kKinds;
}

} // namespace

StyleLibrary::StyleLibrary(std::string folder) : folder_(std::move(folder))
{}

std::string StyleLibrary::Message(const Fault& fault)
{
    // Any result other than kDamaged, even kOk, gets the general file error text, so the result
    // has to be tested before a message is asked for.
    return texts::FileMessage(fault.result == ReadResult::kDamaged ? texts::kDamagedFile : texts::kFileError,
                              fault.path);
}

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

StyleLibrary::ReadResult StyleLibrary::ReadCounts(Counts& counts) const
{
    // The counts go through the full read, so damage among the descriptions makes this fail as
    // well.
    Descriptions unused;
    return ReadDescriptions(counts, unused);
}

StyleLibrary::ReadResult StyleLibrary::ReadDescriptions(Counts& counts, Descriptions& descriptions) const
{
    std::vector<std::uint8_t> raw;
    if (!platform::ReadWholeFile(StyleLibPath(), raw))
        return ReadResult::kUnreachable;
    ArchiveReader in(raw);
    // Both parts are read into locals and handed over at the end, which leaves the caller's data
    // untouched on failure.
    Counts read{};
    for (int& c : read) {
        std::int32_t v = 0;
        // The limit is enforced before the counts size the lists below, so a damaged count cannot
        // demand a huge allocation.
        if (!in.ReadInt(v) || v < 0 || v > kMaxStyles)
            return ReadResult::kDamaged;
        c = v;
    }
    Descriptions texts;
    for (int k = 0; k < kKinds; ++k) {
        texts[static_cast<std::size_t>(k)].resize(
            static_cast<std::size_t>(read[static_cast<std::size_t>(k)]));
        for (auto& text : texts[static_cast<std::size_t>(k)]) {
            // Past the end of the file the remaining texts are skipped and stay empty, so a file
            // holding just the three counts is still valid.
            if (!in.AtEnd() && !in.ReadString(text))
                return ReadResult::kDamaged;
        }
    }
    counts = read;
    descriptions = std::move(texts);
    return ReadResult::kOk;
}

StyleLibrary::Fault StyleLibrary::ReadEntries(int kind, std::size_t count,
                                              std::vector<std::string>& entries) const
{
    std::vector<std::uint8_t> raw;
    if (!platform::ReadWholeFile(LibraryPath(kind), raw))
        return {ReadResult::kUnreachable, LibraryPath(kind)};
    ArchiveReader in(raw);
    std::vector<std::string> out(count);
    Fault fault;
    for (auto& entry : out) {
        if (in.AtEnd())
            break;
        if (!in.ReadString(entry)) {
            // Damage ends the loop but not the handover: if the third of five entries is cut
            // short, the first two still reach the caller along with the fault.
            fault = {ReadResult::kDamaged, LibraryPath(kind)};
            break;
        }
    }
    entries = std::move(out);
    return fault;
}

std::string StyleLibrary::ReadEntry(int kind, int index, Fault* fault) const
{
    if (!ValidKind(kind) || index < 0)
        return {};
    Counts counts{};
    if (const ReadResult counted = ReadCounts(counts); counted != ReadResult::kOk) {
        if (fault)
            *fault = {counted, StyleLibPath()};
        return {};
    }
    // An index at or past the count gives an empty text without a fault, because no file has
    // failed.
    if (index >= counts[static_cast<std::size_t>(kind)])
        return {};
    std::vector<std::string> entries;
    // Entries are stored one after another without an index table, so entry 4 is reached by
    // reading the first five. Damage further on does not matter to this read.
    const Fault read = ReadEntries(kind, static_cast<std::size_t>(index) + 1, entries);
    if (read.result != ReadResult::kOk) {
        if (fault)
            *fault = read;
        return {};
    }
    return entries[static_cast<std::size_t>(index)];
}

StyleLibrary::Fault StyleLibrary::ListEntries(int kind, std::vector<std::string>& entries) const
{
    if (!ValidKind(kind))
        return {ReadResult::kUnreachable, {}};
    Counts counts{};
    if (const ReadResult counted = ReadCounts(counts); counted != ReadResult::kOk)
        return {counted, StyleLibPath()};
    std::vector<std::string> out;
    const Fault read =
        ReadEntries(kind, static_cast<std::size_t>(counts[static_cast<std::size_t>(kind)]), out);
    if (read.result != ReadResult::kUnreachable)
        entries = std::move(out);
    return read;
}

// No count is stored in the library itself. Its valid length is known only from "style.lib", which
// is why Commit writes the two together.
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
        // The loop follows the count and not the list, since a reader takes exactly that many
        // texts before it moves on to the next kind. A shorter list is filled up with empty texts
        // and a longer one loses its surplus.
        for (int i = 0; i < counts[static_cast<std::size_t>(k)]; ++i) {
            const std::size_t at = static_cast<std::size_t>(i);
            out.WriteString(at < texts.size() ? platform::GbkCut(texts[at], kDescriptionBytes)
                                              : std::string());
        }
    }
    return platform::WriteFileAtomically(StyleLibPath(), out.Bytes());
}

bool StyleLibrary::Commit(int kind, const std::vector<std::string>& entries, const Counts& counts,
                          const Descriptions& descriptions, Fault* fault) const
{
    // The old bytes are fetched before the library is overwritten, as they are what the rollback
    // writes back. Without them, a removal whose second write failed would leave four entries
    // under a count of five.
    std::vector<std::uint8_t> before;
    const bool existed = platform::ReadWholeFile(LibraryPath(kind), before);
    if (!WriteLibrary(kind, entries)) {
        if (fault)
            *fault = {ReadResult::kUnreachable, LibraryPath(kind)};
        return false;
    }
    if (WriteStyleLib(counts, descriptions))
        return true;
    if (existed)
        platform::WriteFileAtomically(LibraryPath(kind), before);
    if (fault)
        *fault = {ReadResult::kUnreachable, StyleLibPath()};
    return false;
}

bool StyleLibrary::ReadForChange(int kind, Counts& counts, Descriptions& descriptions,
                                 std::vector<std::string>& entries, Fault* fault) const
{
    if (!ValidKind(kind))
        return false;
    if (const ReadResult read = ReadDescriptions(counts, descriptions); read != ReadResult::kOk) {
        if (fault)
            *fault = {read, StyleLibPath()};
        return false;
    }
    const Fault listed =
        ReadEntries(kind, static_cast<std::size_t>(counts[static_cast<std::size_t>(kind)]), entries);
    // ListEntries may return a partial list for display, but a change must stop at any fault
    // because its list is written back.
    if (listed.result != ReadResult::kOk) {
        if (fault)
            *fault = listed;
        return false;
    }
    return true;
}

bool StyleLibrary::AppendEntry(int kind, const std::string& entry, const std::string& description,
                               Fault* fault)
{
    Counts counts{};
    Descriptions descriptions;
    std::vector<std::string> entries;
    if (!ReadForChange(kind, counts, descriptions, entries, fault))
        return false;
    auto& count = counts[static_cast<std::size_t>(kind)];
    // A full kind is refused without setting the fault, so the caller sees only false.
    if (count >= kMaxStyles)
        return false;
    entries.push_back(entry);
    // ReadDescriptions sized this list to the count, so entry and description land on the same
    // index: with 7 styles both become number 7 and the count becomes 8.
    descriptions[static_cast<std::size_t>(kind)].push_back(description);
    ++count;
    return Commit(kind, entries, counts, descriptions, fault);
}

bool StyleLibrary::ReplaceEntry(int kind, int index, const std::string& entry, Fault* fault)
{
    Counts counts{};
    Descriptions descriptions;
    std::vector<std::string> entries;
    if (!ReadForChange(kind, counts, descriptions, entries, fault))
        return false;
    // ReadEntries sized the list to the count, so with three styles the valid indexes are 0 to 2.
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size())
        return false;
    entries[static_cast<std::size_t>(index)] = entry;
    return Commit(kind, entries, counts, descriptions, fault);
}

bool StyleLibrary::RemoveEntry(int kind, int index, Fault* fault)
{
    Counts counts{};
    Descriptions descriptions;
    std::vector<std::string> entries;
    if (!ReadForChange(kind, counts, descriptions, entries, fault))
        return false;
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size())
        return false;
    // Later styles move down by one, and style names carry the index: after index 1 is removed,
    // "L0003" stands for the lamp style that was number 4.
    entries.erase(entries.begin() + index);
    auto& texts = descriptions[static_cast<std::size_t>(kind)];
    // The description has to go from the same position, or each later style would show its
    // neighbour's text.
    texts.erase(texts.begin() + index);
    --counts[static_cast<std::size_t>(kind)];
    return Commit(kind, entries, counts, descriptions, fault);
}

} // namespace vyra

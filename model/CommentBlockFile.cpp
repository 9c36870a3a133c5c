/*
 * Decodes and encodes the comment block file, with CommentBlockTable handling one table and
 * CommentBlockFile the signature, header and sections around it. Reading walks the sections by
 * their stored lengths until the first one for the wanted controller type, then parses only that
 * body. Writing builds each body in memory first, because its length precedes it in the file.
 */
#include "model/CommentBlockFile.h"

#include <cstring>

namespace model {

using namespace commentblock;

bool CommentBlockTable::Read(platform::ByteReader& in, bool& tooLong)
{
    std::uint16_t count = 0;
    // The fields are read in stored order, and the chain stops at the first one that fails,
    // leaving later fields and tooLong unchanged.
    if (!in.FixedText(kNameBytes, name) || !in.FixedText(kDescriptionBytes, description) ||
        !in.U8(startChoice) || !in.U16LE(elemCode) || !in.U16LE(fixedStart) || !in.U16LE(count))
        return false;
    tooLong = count > kMaxComments;
    comments.clear();
    // Stepping over the comments keeps the reader aligned on the next table: 513 comments, one
    // above the limit, mean skipping 513 * 32 = 16416 bytes.
    if (tooLong)
        return in.Skip(std::size_t{count} * kCommentBytes);
    comments.resize(count);
    for (std::string& comment : comments)
        if (!in.FixedText(kCommentBytes, comment))
            return false;
    return true;
}

// Field order and widths must match Read, since the layout carries no tags to tell fields apart.
void CommentBlockTable::Write(platform::ByteWriter& out) const
{
    out.FixedText(kNameBytes, name);
    out.FixedText(kDescriptionBytes, description);
    out.U8(startChoice);
    out.U16LE(elemCode);
    out.U16LE(fixedStart);
    out.U16LE(static_cast<std::uint16_t>(comments.size()));
    for (const std::string& comment : comments)
        out.FixedText(kCommentBytes, comment);
}

CommentBlockFile::ReadResult CommentBlockFile::ReadTables(std::span<const std::uint8_t> bytes,
                                                          std::uint16_t plcType,
                                                          std::vector<CommentBlockTable>& tables)
{
    tables.clear();
    platform::ByteReader in(bytes);
    std::string signature;
    if (!in.FixedText(kSignatureBytes, signature) || signature != kSignature)
        return ReadResult::kBadSignature;
    std::uint8_t sectionCount = 0;
    if (!in.U8(sectionCount) || !in.Skip(kHeaderTextBytes))
        return ReadResult::kNoSection;
    for (int s = 0; s < sectionCount; ++s) {
        std::uint16_t type = 0;
        std::uint32_t length = 0;
        if (!in.U16LE(type) || !in.U32LE(length))
            return ReadResult::kNoSection;
        if (type != plcType) {
            // The stored length alone leads to the next section, so bodies of other controller
            // types are not parsed.
            if (!in.Skip(length))
                return ReadResult::kNoSection;
            continue;
        }
        // The body as far as both its length and the file reach.
        const std::size_t bodyBytes = std::min<std::size_t>(length, in.Remaining());
        // A separate reader over the body keeps a damaged table from running into the next
        // section. With a length of 100 but 60 bytes left, it covers those 60.
        platform::ByteReader body(in.Rest().first(bodyBytes));
        std::uint16_t tableCount = 0;
        if (!body.U16LE(tableCount))
            return ReadResult::kRead;
        // Skipped oversized tables count towards tableCount but not towards kMaxTables, which
        // limits the tables kept.
        for (int t = 0; t < tableCount && tables.size() < kMaxTables; ++t) {
            CommentBlockTable table;
            bool tooLong = false;
            // Tables read before the broken one stay in the result, and the outcome is still
            // kRead.
            if (!table.Read(body, tooLong))
                break;
            if (!tooLong)
                tables.push_back(std::move(table));
        }
        return ReadResult::kRead;
    }
    return ReadResult::kNoSection;
}

std::vector<std::uint8_t> CommentBlockFile::EncodeBody(const std::vector<CommentBlockTable>& tables)
{
    std::vector<std::uint8_t> body;
    platform::ByteWriter out(body);
    out.U16LE(static_cast<std::uint16_t>(tables.size()));
    for (const CommentBlockTable& table : tables)
        table.Write(out);
    return body;
}

std::vector<std::uint8_t> CommentBlockFile::Encode(const std::vector<CommentBlockSection>& sections,
                                                   const std::string& headerText)
{
    std::vector<std::uint8_t> file;
    platform::ByteWriter out(file);
    out.FixedText(kSignatureBytes, kSignature);
    out.U8(static_cast<std::uint8_t>(sections.size()));
    out.FixedText(kHeaderTextBytes, headerText);
    for (const CommentBlockSection& section : sections) {
        // A section with one table of three comments gives 2 + 167 + 3 * 32 = 265 body bytes, and
        // that is the length written.
        const std::vector<std::uint8_t> body = EncodeBody(section.tables);
        out.U16LE(section.plcType);
        out.U32LE(static_cast<std::uint32_t>(body.size()));
        out.Bytes(body);
    }
    return file;
}

} // namespace model

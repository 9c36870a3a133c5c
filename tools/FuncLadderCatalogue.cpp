/*
 * Decodes a block catalogue, keeps the entries offered for one controller type and tracks the
 * choice made in a list whose row 0 is the header. Read or ReadFile comes first and replaces both
 * list and selection; Choose then turns rows into block indices, and CanTake guards SelectedBlock.
 * LadderBlockEntry reads and writes its fields in the same order, so a change to one side needs
 * the same change to the other.
 */
#include "tools/FuncLadderCatalogue.h"

#include <algorithm>
#include <stdexcept>

namespace tools {

bool LadderBlockEntry::Read(platform::ByteReader& in)
{
    const std::size_t start = in.Position();
    // Filled locally and moved into this object at the end, so a cut entry leaves the old contents
    // intact.
    LadderBlockEntry entry;
    std::uint16_t count = 0;
    // The last test makes sure all the codes are there before any is read: a count of 3 needs 6
    // bytes. That is why the code loop below ignores its read results.
    if (!in.FixedText(kNameSize, entry.name) || !in.FixedText(kLibraryFileSize, entry.libraryFile) ||
        !in.FixedText(kDescriptionSize, entry.description) || !in.U16LE(count) ||
        in.Remaining() < 2u * count) {
        in.Seek(start);
        return false;
    }
    entry.plcTypes.resize(count);
    for (std::uint16_t& code : entry.plcTypes)
        in.U16LE(code);
    *this = std::move(entry);
    return true;
}

void LadderBlockEntry::Write(platform::ByteWriter& out) const
{
    out.FixedText(kNameSize, name);
    out.FixedText(kLibraryFileSize, libraryFile);
    out.FixedText(kDescriptionSize, description);
    out.U16LE(static_cast<std::uint16_t>(plcTypes.size()));
    for (const std::uint16_t code : plcTypes)
        out.U16LE(code);
}

std::vector<std::uint8_t> FuncLadderCatalogue::Build(const std::vector<LadderBlockEntry>& entries,
                                                     std::uint16_t count)
{
    std::vector<std::uint8_t> bytes;
    platform::ByteWriter out(bytes);
    out.FixedText(kSignatureSize, kSignature);
    out.U16LE(count);
    for (const LadderBlockEntry& entry : entries)
        entry.Write(out);
    return bytes;
}

FuncLadderCatalogue::ReadResult FuncLadderCatalogue::Read(std::span<const std::uint8_t> file,
                                                          std::uint16_t plcType)
{
    // Cleared before any check, so a failed read never leaves the blocks of an earlier catalogue
    // listed.
    blocks_.clear();
    selected_ = kNoSelection;
    platform::ByteReader in(file);
    std::string signature;
    if (!in.FixedText(kSignatureSize, signature) || signature != kSignature)
        return ReadResult::kNotCatalogue;
    std::uint16_t count = 0;
    if (!in.U16LE(count))
        return ReadResult::kRead;
    LadderBlockEntry entry;
    // The limit counts listed blocks, not entries read: entries for other controller types are
    // passed over without using up room.
    for (std::uint16_t i = 0; i < count && blocks_.size() < kMaxBlocks; ++i) {
        if (!entry.Read(in))
            break;
        if (std::find(entry.plcTypes.begin(), entry.plcTypes.end(), plcType) != entry.plcTypes.end())
            blocks_.push_back({entry.name, entry.libraryFile});
    }
    if (!blocks_.empty())
        selected_ = 0;
    return ReadResult::kRead;
}

FuncLadderCatalogue::ReadResult FuncLadderCatalogue::ReadFile(const std::string& path, std::uint16_t plcType)
{
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        blocks_.clear();
        selected_ = kNoSelection;
        return ReadResult::kCannotOpen;
    }
    return Read(bytes, plcType);
}

int FuncLadderCatalogue::RowCount() const
{
    return std::max(kMinRows, static_cast<int>(blocks_.size()) + 1);
}

std::string FuncLadderCatalogue::RowText(int row) const
{
    const int block = row - 1;
    return block >= 0 && block < static_cast<int>(blocks_.size()) ? blocks_[block].name : std::string();
}

bool FuncLadderCatalogue::Choose(int row)
{
    // The header row 0 gives -1, which equals kNoSelection. A blank row is stored as well: row 8
    // with 3 blocks gives 7, and CanTake then refuses it.
    const int index = row - 1;
    if (index == selected_)
        return false;
    selected_ = index;
    return true;
}

const FuncLadderCatalogue::Block& FuncLadderCatalogue::SelectedBlock() const
{
    if (!CanTake())
        throw std::logic_error("no listed block is chosen");
    return blocks_[selected_];
}

} // namespace tools

#pragma once
// The catalogue of functional-ladder blocks ("relate/LadderBlock.lb" in the
// program folder), read for one controller type, and the list the list
// dialog shows of it: which rows, which one is chosen, whether a block can
// be taken.
//
//   0   16  signature "LX LB FILE", NUL-padded
//   16  2   u16 number of block entries N
//   18  ... N entries: name (32), plug-in file name (32), description (256),
//           u16 n, n u16 controller-type codes the block is offered for

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct LadderBlockEntry {
    static constexpr std::size_t kNameSize = 32;
    static constexpr std::size_t kLibraryFileSize = 32;
    static constexpr std::size_t kDescriptionSize = 256;

    std::string name;
    std::string libraryFile;
    std::string description;
    std::vector<std::uint16_t> plcTypes;

    // False, reader unmoved, when the entry is cut short.
    bool Read(platform::ByteReader& in);
    void Write(platform::ByteWriter& out) const;
};

class FuncLadderCatalogue {
public:
    static constexpr char kSignature[] = "LX LB FILE";
    static constexpr std::size_t kSignatureSize = 16;
    static constexpr char kPath[] = "relate\\LadderBlock.lb";
    // The list holds this many blocks; further ones are not listed.
    static constexpr std::size_t kMaxBlocks = 256;
    // Rows the list shows at least, the header row included.
    static constexpr int kMinRows = 12;
    static constexpr int kNoSelection = -1;

    enum class ReadResult : int {
        kRead = 0,
        kCannotOpen = 1,   // the file is missing or unreadable: the caller reports it
        kNotCatalogue = 2, // another signature: an empty list, no message
    };

    struct Block {
        std::string name;
        std::string libraryFile;
    };

    // A catalogue of the entries, stating `count` entries (a count other
    // than the entries' is how a damaged file looks). For the build's empty
    // catalogue and for tests.
    static std::vector<std::uint8_t> Build(const std::vector<LadderBlockEntry>& entries, std::uint16_t count);
    static std::vector<std::uint8_t> Build(const std::vector<LadderBlockEntry>& entries)
    {
        return Build(entries, static_cast<std::uint16_t>(entries.size()));
    }

    // Lists the blocks offered for the controller type, in file order. The
    // entry count is believed only as far as whole entries remain: a cut
    // entry ends the list after the ones before it.
    ReadResult Read(std::span<const std::uint8_t> file, std::uint16_t plcType);
    ReadResult ReadFile(const std::string& path, std::uint16_t plcType);

    const std::vector<Block>& Blocks() const { return blocks_; }
    // The grid's rows, header included: 12 for up to 11 blocks, else one
    // more than the blocks.
    int RowCount() const;
    // Row text below the header: the block name, or empty past the list.
    std::string RowText(int row) const;

    // A grid row was chosen (0 when no row is selected); the chosen block is
    // row - 1. True when the choice changed.
    bool Choose(int row);
    int Selected() const { return selected_; }
    // A listed block is chosen.
    bool CanTake() const { return selected_ >= 0 && selected_ < static_cast<int>(blocks_.size()); }
    // The chosen block; none chosen is a programming error.
    const Block& SelectedBlock() const;

private:
    std::vector<Block> blocks_;
    int selected_ = kNoSelection;
};

} // namespace tools

#pragma once
// The recipe library of one controller type, "relate/PLC<type>.rcp": the
// recipes offered beside the project-linked one as templates. A 32-byte
// signature field, the number of recipes, then each recipe's 38-byte head
// followed by its 37-byte field entries (the same entries as the project's
// recipe side file). Little-endian; current values are never stored.

#include "model/RecipeRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace tools {

using RecipePtr = std::unique_ptr<model::RecipeRecord>;

class RecipeLibraryFile {
public:
    static constexpr std::size_t kSignatureBytes = 32;
    static constexpr std::size_t kHeadBytes = 34;
    static constexpr std::size_t kRecipeHeadBytes = 38;
    // The recipe table has 512 rows and the first is the project's own.
    static constexpr std::size_t kMaxRecipes = 511;
    static constexpr std::uint8_t kHighestType = model::RecipeRecord::kFloat;

    enum class ReadResult {
        kOk,
        kMissing,    // no file of that name
        kUnreadable, // there, but could not be read
        kForeign,    // another kind of file: nothing read
        kDamaged,    // the whole recipes before the damage were read
    };

    // The file's head: signature field and recipe count.
    struct Head {
        std::string signature;
        std::uint16_t count = 0;
        bool Read(platform::ByteReader& in);
        void Write(platform::ByteWriter& out) const;
    };
    // A recipe's head: name, two zero bytes, index, first register, field
    // count. Reading fills the record (its fields untouched).
    struct RecipeHead {
        static bool Read(platform::ByteReader& in, model::RecipeRecord& recipe);
        static void Write(platform::ByteWriter& out, const model::RecipeRecord& recipe);
    };

    // Program folder + "relate/PLC<type>.rcp".
    static std::string PathFor(std::uint16_t plcType);
    // The first name of path + ".bak", ".bak1", ".bak2", ... that no file
    // (nor a dangling link) holds.
    static std::string BackupPathFor(const std::string& path);

    // `out` receives the recipes read, at most kMaxRecipes of at most 1024
    // fields each; on kDamaged those before the damage.
    static ReadResult Decode(std::span<const std::uint8_t> bytes, std::vector<RecipePtr>& out);
    static std::vector<std::uint8_t> Encode(std::span<const RecipePtr> recipes);

    static ReadResult Read(const std::string& path, std::vector<RecipePtr>& out);
    // Writes atomically: false, and the old file byte for byte as it was,
    // when the file could not be written.
    static bool Write(const std::string& path, std::span<const RecipePtr> recipes);
};

} // namespace tools

/*
 * Converts between a list of recipes and the bytes of a library file. Read loads the file and
 * hands it to Decode, which checks the signature and then takes each recipe's head and field
 * entries in turn; Write hands Encode's bytes to the atomic writer. The layout lives in the Read
 * and Write pairs of Head and RecipeHead, so a change to one side needs the same change on the
 * other. Counts from a file are checked against the limits, while a caller's oversized list is a
 * programming error and throws.
 */
#include "tools/RecipeLibraryFile.h"

#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/ProgramFolder.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace tools {

namespace {

using model::RecipeRecord;

constexpr char kSignature[] = "Ladix Recipe File";
// 30 name bytes, 2 filler bytes and three 16-bit numbers make the 38.
static_assert(RecipeRecord::kNameBytes + 2 + 3 * 2 == RecipeLibraryFile::kRecipeHeadBytes);

// 511 recipes of 1024 fields take about 19 MB; a file much larger than that
// is not a recipe library and is not read into memory.
constexpr std::size_t kMaxReadBytes = 64u * 1024u * 1024u;

// Looks at the entry itself without following links, so a dangling link still counts as present.
// An entry whose status cannot be queried counts as absent.
bool Exists(const std::string& path)
{
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    return !error && status.type() != std::filesystem::file_type::not_found;
}

// Fields of one recipe; false when the entries end early or a type is not
// one of the three.
bool ReadFields(platform::ByteReader& in, RecipeRecord& recipe)
{
    // fieldCount must already be checked against kMaxFields; Decode does so before it calls.
    for (std::size_t i = 0; i < recipe.fieldCount; ++i) {
        RecipeRecord::Field& field = recipe.fields[i];
        if (!RecipeRecord::ReadFieldEntry(in, field) || field.type > RecipeLibraryFile::kHighestType)
            return false;
        field.current = 0;
    }
    return true;
}

} // namespace

bool RecipeLibraryFile::Head::Read(platform::ByteReader& in)
{
    return in.FixedText(kSignatureBytes, signature) && in.U16LE(count);
}

void RecipeLibraryFile::Head::Write(platform::ByteWriter& out) const
{
    out.FixedText(kSignatureBytes, signature);
    out.U16LE(count);
}

bool RecipeLibraryFile::RecipeHead::Read(platform::ByteReader& in, RecipeRecord& recipe)
{
    // This one check covers the reads below, whose results are not tested.
    if (in.Remaining() < kRecipeHeadBytes)
        return false;
    RecipeRecord::ReadNameField(in, recipe.name);
    in.Skip(2);
    in.U16LE(recipe.recipeIndex);
    in.U16LE(recipe.registerAddress);
    in.U16LE(recipe.fieldCount);
    recipe.currentValuesValid = 0;
    return true;
}

void RecipeLibraryFile::RecipeHead::Write(platform::ByteWriter& out, const RecipeRecord& recipe)
{
    RecipeRecord::WriteNameField(out, recipe.name);
    out.Fill(2, 0);
    out.U16LE(recipe.recipeIndex);
    out.U16LE(recipe.registerAddress);
    out.U16LE(recipe.fieldCount);
}

std::string RecipeLibraryFile::PathFor(std::uint16_t plcType)
{
    return platform::ProgramPath("relate\\PLC" + std::to_string(plcType) + ".rcp");
}

std::string RecipeLibraryFile::BackupPathFor(const std::string& path)
{
    std::string candidate = path + ".bak";
    // The plain ".bak" is tried first; the number is appended from the second attempt on.
    for (unsigned n = 1; Exists(candidate); ++n)
        candidate = path + ".bak" + std::to_string(n);
    return candidate;
}

RecipeLibraryFile::ReadResult RecipeLibraryFile::Decode(std::span<const std::uint8_t> bytes,
                                                        std::vector<RecipePtr>& out)
{
    out.clear();
    platform::ByteReader in(bytes);
    Head head;
    // A head that cannot be read makes the file foreign, not damaged.
    if (!head.Read(in) || head.signature != kSignature)
        return ReadResult::kForeign;
    // The count is outside data: it never sizes anything by itself.
    const std::size_t fits = in.Remaining() / kRecipeHeadBytes;
    // A recipe without fields is the smallest possible, so `fits` is an upper bound: a head
    // claiming 60000 recipes with 38 bytes behind it reserves room for one.
    out.reserve(std::min<std::size_t>({head.count, kMaxRecipes, fits}));
    for (std::size_t r = 0; r < head.count; ++r) {
        // A count above the limit shows up only here, after 511 recipes have been read; they stay
        // in `out`.
        if (r == kMaxRecipes)
            return ReadResult::kDamaged;
        auto recipe = std::make_unique<RecipeRecord>();
        // The order of the tests matters: the head supplies fieldCount, which must pass the limit
        // before ReadFields uses it as its loop bound.
        if (!RecipeHead::Read(in, *recipe) || recipe->fieldCount > RecipeRecord::kMaxFields ||
            !ReadFields(in, *recipe))
            return ReadResult::kDamaged;
        // Only a completely read recipe is added, so damage in the middle of one drops that recipe
        // alone and what follows it.
        out.push_back(std::move(recipe));
    }
    // Bytes after the last counted recipe are ignored.
    return ReadResult::kOk;
}

std::vector<std::uint8_t> RecipeLibraryFile::Encode(std::span<const RecipePtr> recipes)
{
    if (recipes.size() > kMaxRecipes)
        throw std::logic_error("a recipe library holds at most 511 recipes");
    // Two recipes of 3 and 0 fields take 34 + (38 + 3 * 37) + 38 = 221 bytes.
    std::size_t size = kHeadBytes;
    for (const RecipePtr& recipe : recipes)
        size += kRecipeHeadBytes + recipe->fieldCount * RecipeRecord::kFieldEntryBytes;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(size);
    platform::ByteWriter out(bytes);
    Head{kSignature, static_cast<std::uint16_t>(recipes.size())}.Write(out);
    for (const RecipePtr& recipe : recipes) {
        if (recipe->fieldCount > RecipeRecord::kMaxFields)
            throw std::logic_error("a recipe holds at most 1024 fields");
        RecipeHead::Write(out, *recipe);
        for (std::size_t i = 0; i < recipe->fieldCount; ++i)
            RecipeRecord::WriteFieldEntry(out, recipe->fields[i]);
    }
    return bytes;
}

RecipeLibraryFile::ReadResult RecipeLibraryFile::Read(const std::string& path, std::vector<RecipePtr>& out)
{
    out.clear();
    if (!Exists(path))
        return ReadResult::kMissing;
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadWholeFile(path, bytes, kMaxReadBytes))
        return ReadResult::kUnreadable;
    return Decode(bytes, out);
}

bool RecipeLibraryFile::Write(const std::string& path, std::span<const RecipePtr> recipes)
{
    // Encode runs before the writer is called, so a list it rejects throws without the file being
    // touched.
    return platform::WriteFileAtomically(path, std::span<const std::uint8_t>(Encode(recipes)));
}

} // namespace tools

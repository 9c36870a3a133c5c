/*
 * Places a recipe's fields in consecutive registers and converts them to and from transfer bytes.
 * RecipeByteCount, PackPresets and UnpackCurrentValues walk the fields in the same order and must
 * agree on each type's width; otherwise values would land in their neighbours' registers.
 */
#include "tools/RecipeRegisters.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <stdexcept>

namespace tools {

using model::RecipeRecord;

int RegistersOf(std::uint8_t type)
{
    return type == RecipeRecord::kWord ? 1 : 2;
}

std::optional<std::uint16_t> RecipeByteCount(const RecipeRecord& recipe, std::uint16_t highestRegister)
{
    // `next` is the first register after the fields so far, an int so that passing 65535 does not
    // wrap. A word and a float from register 100 move it to 101 and 103, which gives 6 bytes; with
    // 101 as the highest register the float is refused.
    int next = recipe.registerAddress;
    for (std::size_t i = 0; i < recipe.fieldCount; ++i) {
        next += RegistersOf(recipe.fields[i].type);
        if (next - 1 > highestRegister)
            return std::nullopt;
    }
    return static_cast<std::uint16_t>(2 * (next - recipe.registerAddress));
}

std::vector<std::uint8_t> PackPresets(const RecipeRecord& recipe)
{
    std::vector<std::uint8_t> bytes;
    platform::ByteWriter out(bytes);
    for (std::size_t i = 0; i < recipe.fieldCount; ++i) {
        const RecipeRecord::Field& field = recipe.fields[i];
        if (field.type == RecipeRecord::kWord)
            out.U16LE(static_cast<std::uint16_t>(field.preset));
        else
            out.I32LE(field.preset);
    }
    return bytes;
}

void UnpackCurrentValues(std::span<const std::uint8_t> bytes, RecipeRecord& recipe)
{
    std::size_t need = 0;
    for (std::size_t i = 0; i < recipe.fieldCount; ++i)
        need += 2 * RegistersOf(recipe.fields[i].type);
    // Checked before the first field changes, so a mismatch leaves the recipe as it was.
    if (bytes.size() != need)
        throw std::logic_error("the transfer bytes do not match the recipe's fields");
    platform::ByteReader in(bytes);
    for (std::size_t i = 0; i < recipe.fieldCount; ++i) {
        RecipeRecord::Field& field = recipe.fields[i];
        if (field.type == RecipeRecord::kWord) {
            std::uint16_t low = 0;
            in.U16LE(low);
            // Reading 0xFFFF into slot 0x00020001 gives 0x0002FFFF.
            const auto high = static_cast<std::uint32_t>(field.current) & 0xFFFF0000u;
            field.current = static_cast<std::int32_t>(high | low);
        } else {
            in.I32LE(field.current);
        }
    }
}

} // namespace tools

/*
 * Builds the same recipe data in two independent forms, so that tests can hold one against the
 * other. The string helpers put together the bytes of a library file piece by piece: signature,
 * count, then each recipe head followed by its fields. MakeField and MakeRecipe build the records
 * in memory. Nothing here calls the library's own encoder, so a change of the file layout has to
 * be made here by hand as well.
 */
#pragma once
// Small recipes and library images built by hand for the recipe tests.

#include "model/RecipeRecord.h"
#include "tools/RecipeLibraryFile.h"

#include "testsupport/FileSizeLimit.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tools::testing {

using testsupport::FileSizeLimit;

using Bytes = std::vector<std::uint8_t>;
using model::RecipeRecord;

inline std::string Sig()
{
    return std::string("Ladix Recipe File") + std::string(15, '\0');
}
inline std::string U16(unsigned v)
{
    // Low byte first: 511 becomes FF 01. The braces make a string of exactly two characters, zeros
    // included.
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
inline std::string I32(std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
            static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
}
inline std::string Name30(const std::string& name)
{
    // The name may have at most 30 bytes, as the subtraction is unsigned. One of exactly 30 gets
    // no closing zero.
    return name + std::string(30 - name.size(), '\0');
}
inline std::string RecipeHeadBytes(const std::string& name, unsigned index, unsigned reg, unsigned fields)
{
    // 30 + 2 + 2 + 2 + 2 = 38 bytes. The field count is written as given, so a test can announce
    // more fields than follow.
    return Name30(name) + std::string(2, '\0') + U16(index) + U16(reg) + U16(fields);
}
inline std::string FieldBytes(const std::string& name, unsigned lock, unsigned type, std::int32_t preset)
{
    // 30 + 1 + 1 + 1 + 4 = 37 bytes, with the lock ahead of the type.
    return Name30(name) + std::string(1, '\0') + static_cast<char>(lock) + static_cast<char>(type) +
           I32(preset);
}
inline Bytes ToBytes(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

inline RecipeRecord::Field MakeField(const std::string& name, std::uint8_t type, std::int32_t preset,
                                     std::uint8_t lock = 0)
{
    RecipeRecord::Field f;
    f.name = name;
    f.type = type;
    f.preset = preset;
    f.presetLock = lock;
    return f;
}
inline std::int32_t FloatSlot(float v)
{
    // Keeps the bit pattern: 1.5f becomes 0x3FC00000, not 1.
    return std::bit_cast<std::int32_t>(v);
}

inline RecipePtr MakeRecipe(const std::string& name, std::uint16_t index, std::uint16_t reg,
                            const std::vector<RecipeRecord::Field>& fields)
{
    auto r = std::make_unique<RecipeRecord>();
    r->name = name;
    r->recipeIndex = index;
    r->registerAddress = reg;
    r->fieldCount = static_cast<std::uint16_t>(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        r->fields[i] = fields[i];
    return r;
}

// A recipe of fields word, double word, float, word.
inline std::vector<RecipeRecord::Field> MixedFields()
{
    return {
        MakeField("w1", RecipeRecord::kWord, 0x0000FFFE), MakeField("dw", RecipeRecord::kDoubleWord, -100000),
        MakeField("f", RecipeRecord::kFloat, FloatSlot(1.5f), 1), MakeField("w2", RecipeRecord::kWord, 7)};
}

} // namespace tools::testing

#include "model/RecipeRecord.h"

#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/GbkText.h"

#include <cstring>

namespace model {

namespace {

constexpr char kSignature[] = "Ladix Standard Project Recipe File";
constexpr std::size_t kSignatureBytes = 36; // 34 characters, then two 0 bytes
static_assert(sizeof kSignature + 1 == kSignatureBytes);
static_assert(kSignatureBytes + RecipeRecord::kNameBytes + 2 + 3 * 2 == RecipeRecord::kFileHeadBytes);
// Field entry: name, a 0 byte, preset lock, value type, preset.
static_assert(RecipeRecord::kNameBytes + 1 + 1 + 1 + 4 == RecipeRecord::kFieldEntryBytes);

// A side file of 1024 fields takes about 37 KB; a file many times that size
// is not one of ours and is not read into memory.
constexpr std::size_t kMaxReadBytes = 1024u * 1024u;

} // namespace

void RecipeRecord::Reset(const std::string& recipeName, std::uint16_t firstRegister)
{
    name = recipeName;
    recipeIndex = 0;
    registerAddress = firstRegister;
    currentValuesValid = 0;
    fieldCount = 0;
}

std::vector<std::uint8_t> RecipeRecord::EncodeFile() const
{
    std::vector<std::uint8_t> bytes;
    platform::ByteWriter out(bytes);
    out.FixedText(kSignatureBytes, kSignature);
    WriteNameField(out, name);
    out.Fill(2, 0);
    out.U16LE(recipeIndex);
    out.U16LE(registerAddress);
    const std::uint16_t count =
        fieldCount <= kMaxFields ? fieldCount : static_cast<std::uint16_t>(kMaxFields);
    out.U16LE(count);
    for (std::size_t i = 0; i < count; ++i)
        WriteFieldEntry(out, fields[i]);
    return bytes;
}

RecipeRecord::ReadResult RecipeRecord::DecodeFile(std::span<const std::uint8_t> bytes)
{
    platform::ByteReader in(bytes);
    std::string signature;
    if (!in.FixedText(kSignatureBytes, signature)) {
        return ReadResult::kBadSignature;
    }
    if (signature != kSignature) {
        return ReadResult::kBadSignature;
    }
    std::string readName;
    std::uint16_t index = 0;
    std::uint16_t address = 0;
    std::uint16_t count = 0;
    if (!ReadNameField(in, readName) || !in.Skip(2) || !in.U16LE(index) || !in.U16LE(address) ||
        !in.U16LE(count)) {
        return ReadResult::kDamaged;
    }
    if (count > kMaxFields) {
        return ReadResult::kTooManyFields;
    }
    if (in.Remaining() < count * kFieldEntryBytes) {
        return ReadResult::kDamaged;
    }
    // Read everything first so that a refused file changes nothing.
    std::vector<Field> read(count);
    for (Field& f : read) {
        if (!ReadFieldEntry(in, f))
            return ReadResult::kDamaged;
    }
    name = std::move(readName);
    recipeIndex = index;
    registerAddress = address;
    fieldCount = count;
    currentValuesValid = 0;
    for (std::size_t i = 0; i < read.size(); ++i) {
        // The current values stay as they were: the file does not hold them.
        fields[i].name = std::move(read[i].name);
        fields[i].presetLock = read[i].presetLock;
        fields[i].type = read[i].type;
        fields[i].preset = read[i].preset;
    }
    return ReadResult::kOk;
}

RecipeRecord::ReadResult RecipeRecord::ReadFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadWholeFile(path, bytes, kMaxReadBytes)) {
        return ReadResult::kNoFile;
    }
    return DecodeFile(bytes);
}

bool RecipeRecord::ReadNameField(platform::ByteReader& in, std::string& name)
{
    std::string text;
    if (!in.FixedText(kNameBytes, text))
        return false;
    name = text.size() < kNameBytes ? std::move(text) : platform::GbkCut(text, kNameBytes - 1);
    return true;
}

void RecipeRecord::WriteNameField(platform::ByteWriter& out, const std::string& name)
{
    // Cut on a character boundary so that the field keeps its terminating
    // 0 byte; the bytes after it are zeros.
    out.FixedText(kNameBytes, platform::GbkCut(name, kNameBytes - 1));
}

bool RecipeRecord::ReadFieldEntry(platform::ByteReader& in, Field& field)
{
    if (in.Remaining() < kFieldEntryBytes)
        return false;
    std::int32_t preset = 0;
    ReadNameField(in, field.name);
    in.Skip(1);
    in.U8(field.presetLock);
    in.U8(field.type);
    in.I32LE(preset);
    field.preset = preset;
    return true;
}

void RecipeRecord::WriteFieldEntry(platform::ByteWriter& out, const Field& field)
{
    WriteNameField(out, field.name);
    out.U8(0);
    out.U8(field.presetLock);
    out.U8(field.type);
    out.I32LE(field.preset);
}

bool RecipeRecord::WriteFile(const std::string& path) const
{
    return platform::WriteFileAtomically(path, std::span<const std::uint8_t>(EncodeFile()));
}

} // namespace model

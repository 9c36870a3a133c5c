#pragma once
// One recipe in memory: a named block of up to 1024 typed values (words,
// double words, floats) that go to consecutive data registers of the
// controller. The project document keeps one, the project-linked recipe,
// stored beside the project file in the recipe side file (".rcp"); the recipe
// dialogs keep a library of them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace model {

class RecipeRecord {
public:
    static constexpr std::size_t kMaxFields = 1024;
    // Text fields of the side file, terminator included.
    static constexpr std::size_t kNameBytes = 30;
    static constexpr std::size_t kFileHeadBytes = 74;
    static constexpr std::size_t kFieldEntryBytes = 37;

    // Value types of a field.
    enum ValueType : std::uint8_t {
        kWord = 0,       // the signed 16-bit value in the low two bytes
        kDoubleWord = 1, // a signed 32-bit value
        kFloat = 2,      // the bits of an IEEE single
    };

    struct Field {
        std::string name;
        std::uint8_t type = kWord;
        std::uint8_t presetLock = 0;
        std::int32_t preset = 0;
        std::int32_t current = 0;
    };

    // Results of reading a side file. On anything but kOk the record is left
    // as it was.
    enum class ReadResult {
        kOk,
        kNoFile,        // missing or unreadable
        kBadSignature,  // another kind of file
        kDamaged,       // ends before its head or its field entries
        kTooManyFields, // claims more than 1024 fields
    };

    std::string name;
    std::uint16_t recipeIndex = 0;
    std::uint16_t registerAddress = 0; // number of the recipe's first data register
    std::uint16_t fieldCount = 0;      // 0..1024
    int currentValuesValid = 0;        // the current values hold a successful read
    std::array<Field, kMaxFields> fields;

    // The recipe a project starts with: the given name and first register,
    // index 0, no fields, no current values.
    void Reset(const std::string& recipeName, std::uint16_t firstRegister);

    // The side file's bytes: signature, name, index, register address, field
    // count and one entry per field (the current values are not stored).
    // Names too long for their field are cut on a character boundary.
    std::vector<std::uint8_t> EncodeFile() const;
    ReadResult DecodeFile(std::span<const std::uint8_t> bytes);
    ReadResult ReadFile(const std::string& path);
    // Writes the side file atomically; false (old file untouched) on failure.
    bool WriteFile(const std::string& path) const;

    // One 37-byte field entry, shared by the side file and the recipe
    // library: name, a 0 byte, preset lock, value type and the preset's four
    // bytes as held (a word's high half included). Reading leaves the
    // current value alone; false when fewer than 37 bytes remain.
    static bool ReadFieldEntry(platform::ByteReader& in, Field& field);
    static void WriteFieldEntry(platform::ByteWriter& out, const Field& field);
    // A 30-byte name field: the text before its first 0 byte; a field
    // without one gives its first 29 bytes, cut on a character boundary, as
    // no writer ever stores more.
    static bool ReadNameField(platform::ByteReader& in, std::string& name);
    static void WriteNameField(platform::ByteWriter& out, const std::string& name);
};

} // namespace model

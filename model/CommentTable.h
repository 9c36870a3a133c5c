#pragma once
// Device texts of the open project: a machine name (short label) and a device
// comment per device, keyed by element name and device number, plus the five
// display flags of the program views. Output and block comments live in the
// instruction lines; the comment side file (".cmt") stores both together.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace model {

class InsSys;
class CUserPro;
struct InsLine;

class CCommentTable {
public:
    // Each table holds at most this many entries.
    static constexpr std::size_t kMaxEntries = 16000;
    // Text field widths of the comment file, in GBK bytes.
    static constexpr std::size_t kMachineNameBytes = 20;
    static constexpr std::size_t kCommentBytes = 40;
    static constexpr std::size_t kOutputCommentBytes = 45;
    static constexpr std::size_t kBlockCommentBytes = 250;

    // Display flags.
    enum DisplayFlag : int {
        kShowMachineNames = 0,    // machine names shown
        kMachineNameReplaces = 1, // 1: a machine name replaces the device text; 0: beside it
        kShowDeviceComments = 2,
        kShowOutputComments = 3,
        kShowBlockComments = 4,
        kDisplayFlagCount = 5,
    };

    // Results of the setters.
    static constexpr int kUnchanged = 0;
    static constexpr int kChanged = 1;
    static constexpr int kTableFull = -1; // a new entry would exceed kMaxEntries; nothing changed

    // Results of ReadFile.
    enum ReadResult : int {
        kReadOk = 0,
        kReadNoFile = 1,       // missing or unreadable: table emptied
        kReadBadSignature = 2, // not a comment file: table emptied
        kReadDamaged = 3,      // counts or length do not agree: nothing changed
    };

    struct MachineNameEntry {
        std::uint16_t number = 0;
        std::string elemName;
        std::string text;
    };
    struct CommentEntry {
        std::uint16_t number = 0;
        std::uint8_t radix = 0; // radix kind of the element type
        std::string elemName;
        std::string text;
    };
    // A device of an instruction line that can carry a comment.
    struct Device {
        std::string elemName;
        std::int32_t number = 0;
        std::uint8_t radix = 0;
    };

    // The comment file as stored: entries keyed by element code and line
    // comments keyed by start step.
    struct FileImage {
        struct DeviceText {
            std::uint16_t code = 0;
            std::uint16_t number = 0;
            std::string text;
            bool operator==(const DeviceText&) const = default;
        };
        struct StepText {
            std::uint16_t step = 0;
            std::string text;
            bool operator==(const StepText&) const = default;
        };
        std::uint16_t flagWord = 0;
        std::vector<DeviceText> machineNames;
        std::vector<DeviceText> comments;
        std::vector<StepText> outputComments;
        std::vector<StepText> blockComments;
        bool operator==(const FileImage&) const = default;
    };

    CCommentTable();
    ~CCommentTable();
    CCommentTable(const CCommentTable&) = delete;
    CCommentTable& operator=(const CCommentTable&) = delete;

    // Binds the table to the project's database and instruction list.
    void Reset(const InsSys* insSys, CUserPro* userPro);
    // Default state: flags 0, 1, 0, 0, 0 and both tables empty.
    void Clear();

    int GetDisplayFlag(int flag) const;
    void SetDisplayFlag(int flag, int value);

    std::size_t GetMachineNameCount() const { return machineNames_.size(); }
    std::size_t GetCommentCount() const { return comments_.size(); }
    const MachineNameEntry& GetMachineNameEntry(std::size_t i) const { return machineNames_[i]; }
    const CommentEntry& GetCommentEntry(std::size_t i) const { return comments_[i]; }

    // Empty when the device has no entry.
    std::string GetComment(std::string_view elemName, std::int32_t number) const;
    std::string GetMachineName(std::string_view elemName, std::int32_t number) const;

    // Absent entry: an empty text gives kUnchanged, another text appends it.
    // Present entry: an empty text removes it, the same text gives kUnchanged,
    // another text replaces it. Texts are cut to their file field on a
    // character boundary. A number outside 0..65535 gives kUnchanged.
    int SetComment(const Device& device, std::string_view text);
    int SetMachineName(std::string_view elemName, std::int32_t number, std::string_view text);

    void RemoveCommentAt(std::size_t index);
    void RemoveMachineNameAt(std::size_t index);

    // The devices of a line that can carry a comment, each with the ladder
    // cell offset of its operand. Returns how many were appended.
    std::size_t GetLineDevices(const InsLine& line, std::vector<Device>& devices,
                               std::vector<std::uint8_t>& cellOffsets) const;

    // Writes the comment file atomically; false when it could not be written
    // (the old file is then untouched).
    bool WriteFile(const std::string& path) const;
    // Reads the comment file into the table and the lines' output and block
    // comments. A damaged file changes nothing.
    int ReadFile(const std::string& path);

    // Entries read from a file whose element code the loaded controller type
    // does not have. They are not shown or edited, and are written back as
    // they were read.
    std::size_t GetKeptMachineNameCount() const { return keptMachineNames_.size(); }
    std::size_t GetKeptCommentCount() const { return keptComments_.size(); }

    // The file codec. DecodeFile returns kReadOk, kReadBadSignature or
    // kReadDamaged and fills image only on kReadOk.
    static std::vector<std::uint8_t> EncodeFile(const FileImage& image);
    static int DecodeFile(std::span<const std::uint8_t> bytes, FileImage& image);

    // The table and line comments as the file would store them.
    FileImage BuildFileImage() const;
    // Replaces the table (and the lines' comments) from a decoded file.
    void ApplyFileImage(const FileImage& image);

private:
    std::uint16_t ElementCodeFor(std::string_view elemName, std::uint16_t number) const;

    const InsSys* insSys_ = nullptr;
    CUserPro* userPro_ = nullptr;
    std::array<int, kDisplayFlagCount> flags_{};
    std::vector<MachineNameEntry> machineNames_;
    std::vector<CommentEntry> comments_;
    std::vector<FileImage::DeviceText> keptMachineNames_;
    std::vector<FileImage::DeviceText> keptComments_;
};

} // namespace model

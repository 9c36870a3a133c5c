#pragma once
// Reading a project file (".ldx") for the open command: the name check, then
// the whole file read and its head checked before anything of the open
// project is touched, so that a refused file leaves the open project as it
// was. Only a file that passes is copied into the application's project
// image: the head and the records up to the capacity, as many as the file
// holds.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace workbench {

class ProjectFileReader {
public:
    enum class ReadResult {
        kOk,
        kUnreadable,   // cannot be opened or read
        kBadSignature, // the head does not start with 11 22 33 44 55
        kBadCapacity,  // capacity not 2000, 4000, 8000 or 16000
    };

    // The open dialog's name test: at least 4 bytes, and the last four,
    // compared without ASCII case, are ".ldx". A name whose last four bytes
    // start inside a multi-byte character is refused.
    static bool IsProjectFileName(const std::string& fileName);
    // The text after the last path separator.
    static std::string FileNameOf(const std::string& path);

    ReadResult Read(const std::string& path);
    ReadResult Check(std::vector<std::uint8_t> file);

    // The capacity in steps of the file last read.
    std::uint16_t GetCapacity() const { return capacity_; }
    // Copies the file last read into the image: the record area is filled
    // with 0xFF first, so no record of an earlier project stays behind the
    // file's last record. The image must hold the 32-byte head and 16000
    // records.
    void CopyInto(std::span<std::uint8_t> image) const;

private:
    std::vector<std::uint8_t> file_;
    std::uint16_t capacity_ = 0;
};

} // namespace workbench

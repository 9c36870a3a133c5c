#pragma once
// Reads a regular file piece by piece at given offsets, without taking it
// into memory whole. A reader of a large file whose layout says where each
// part lies can bound every part against the file's size first and then
// read the parts through one small buffer it reuses: no buffer the size of
// the file is made (and first touched) for data that is only passed over
// once.
//
// The size is the one the file had when it was opened. A read that meets an
// earlier end (the file was cut meanwhile by another program) fails; the
// caller treats it like a damaged file.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

class FileRangeReader {
public:
    enum class OpenResult : int {
        kOk = 0,
        kCannotOpen = 1, // missing, unreadable or its size cannot be learnt
        kNotRegular = 2, // a folder, device or pipe: it has no size to bound reads by
        kTooLarge = 3,   // larger than the caller's limit
    };

    FileRangeReader() = default;
    ~FileRangeReader();
    FileRangeReader(const FileRangeReader&) = delete;
    FileRangeReader& operator=(const FileRangeReader&) = delete;

    // Opens the file for reading; an open reader is closed first.
    OpenResult Open(const std::string& path, std::size_t maxSize);
    void Close();

    std::size_t Size() const { return size_; }
    // Reads out.size() bytes from offset. False when the range passes the
    // size, the file ends earlier or the read fails; out is then undefined.
    bool ReadAt(std::size_t offset, std::span<std::uint8_t> out) const;

private:
    int fd_ = -1;
    std::size_t size_ = 0;
};

} // namespace platform

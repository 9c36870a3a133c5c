#pragma once
// Bounded reader over a byte buffer. Every read is checked against what
// remains; a failed read leaves the position unchanged and returns false, so
// a reader of outside data (files, clipboard blocks, replies) can refuse a
// short or damaged input instead of reading past its end.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return data_.size() - pos_; }
    std::size_t Size() const { return data_.size(); }
    bool AtEnd() const { return pos_ == data_.size(); }

    bool Seek(std::size_t pos);
    bool Skip(std::size_t count);

    bool U8(std::uint8_t& out);
    bool U16LE(std::uint16_t& out);
    bool U16BE(std::uint16_t& out);
    bool U32LE(std::uint32_t& out);
    bool U32BE(std::uint32_t& out);
    bool I32LE(std::int32_t& out);

    // Copies count raw bytes.
    bool Bytes(std::size_t count, std::vector<std::uint8_t>& out);
    bool Bytes(std::span<std::uint8_t> out);

    // A fixed text field of `width` bytes: the text ends at the first NUL
    // (or at the field's end); the rest of the field is consumed.
    bool FixedText(std::size_t width, std::string& out);

    // The unread part, without consuming it.
    std::span<const std::uint8_t> Rest() const { return data_.subspan(pos_); }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

// Opens a regular file for reading: its descriptor, or -1 with errno set
// (EISDIR for a folder, EINVAL for anything else that is no regular file).
// A pipe, a device or a folder is refused the way an unreadable file is,
// without waiting on it: opening a pipe waits for a writer and reading it
// for data, opening a serial device changes its lines, and a device may
// give bytes without end.
int OpenRegularFile(const std::string& path);

// Reads a whole regular file into memory; false when it cannot be opened or
// read, or is no regular file (see OpenRegularFile). maxSize guards against
// being handed a huge unrelated file.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out,
                   std::size_t maxSize = 64u * 1024u * 1024u);

} // namespace platform

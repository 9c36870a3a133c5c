#include "platform/ByteReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform {

bool ByteReader::Seek(std::size_t pos)
{
    if (pos > data_.size())
        return false;
    pos_ = pos;
    return true;
}

bool ByteReader::Skip(std::size_t count)
{
    if (count > Remaining())
        return false;
    pos_ += count;
    return true;
}

bool ByteReader::U8(std::uint8_t& out)
{
    if (Remaining() < 1)
        return false;
    out = data_[pos_++];
    return true;
}

bool ByteReader::U16LE(std::uint16_t& out)
{
    if (Remaining() < 2)
        return false;
    out = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
}

bool ByteReader::U16BE(std::uint16_t& out)
{
    if (Remaining() < 2)
        return false;
    out = static_cast<std::uint16_t>((data_[pos_] << 8) | data_[pos_ + 1]);
    pos_ += 2;
    return true;
}

bool ByteReader::U32LE(std::uint32_t& out)
{
    if (Remaining() < 4)
        return false;
    out = static_cast<std::uint32_t>(data_[pos_]) | (static_cast<std::uint32_t>(data_[pos_ + 1]) << 8) |
          (static_cast<std::uint32_t>(data_[pos_ + 2]) << 16) |
          (static_cast<std::uint32_t>(data_[pos_ + 3]) << 24);
    pos_ += 4;
    return true;
}

bool ByteReader::U32BE(std::uint32_t& out)
{
    if (Remaining() < 4)
        return false;
    out = (static_cast<std::uint32_t>(data_[pos_]) << 24) |
          (static_cast<std::uint32_t>(data_[pos_ + 1]) << 16) |
          (static_cast<std::uint32_t>(data_[pos_ + 2]) << 8) | static_cast<std::uint32_t>(data_[pos_ + 3]);
    pos_ += 4;
    return true;
}

bool ByteReader::I32LE(std::int32_t& out)
{
    std::uint32_t v = 0;
    if (!U32LE(v))
        return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

bool ByteReader::Bytes(std::size_t count, std::vector<std::uint8_t>& out)
{
    if (count > Remaining())
        return false;
    out.assign(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
               data_.begin() + static_cast<std::ptrdiff_t>(pos_ + count));
    pos_ += count;
    return true;
}

bool ByteReader::Bytes(std::span<std::uint8_t> out)
{
    if (out.size() > Remaining())
        return false;
    if (!out.empty())
        std::memcpy(out.data(), data_.data() + pos_, out.size());
    pos_ += out.size();
    return true;
}

bool ByteReader::FixedText(std::size_t width, std::string& out)
{
    if (width > Remaining())
        return false;
    const auto* begin = reinterpret_cast<const char*>(data_.data() + pos_);
    std::size_t len = 0;
    while (len < width && begin[len] != '\0')
        ++len;
    out.assign(begin, len);
    pos_ += width;
    return true;
}

namespace {

int NotRegular(mode_t mode)
{
    errno = S_ISDIR(mode) ? EISDIR : EINVAL;
    return -1;
}

} // namespace

int OpenRegularFile(const std::string& path)
{
    // Looked at first, so that what is no regular file is not even opened;
    // and checked again on what was opened, as the name may have changed in
    // between. The open itself does not wait, whatever it meets.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return NotRegular(status.st_mode);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return NotRegular(status.st_mode);
    }
    return fd;
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::size_t maxSize)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(::fdopen(fd, "rb"), &std::fclose);
    if (!f) {
        ::close(fd);
        return false;
    }
    // The size a regular file has now sizes the buffer, one byte more so that
    // the first read already meets the end: a buffer grown while reading
    // would map and copy the data several times over, and fresh memory is
    // what reading a large file costs most. The size is only a hint: a file
    // that grows meanwhile is read on in growing steps.
    constexpr std::size_t kStep = 65536;
    std::size_t room = kStep;
    struct stat status {};
    if (::fstat(::fileno(f.get()), &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= 0) {
        const auto size = static_cast<std::uintmax_t>(status.st_size);
        if (size > maxSize)
            return false;
        room = static_cast<std::size_t>(size) + 1;
    }
    std::vector<std::uint8_t> buf;
    for (;;) {
        const std::size_t used = buf.size();
        buf.resize(used + room);
        const std::size_t n = std::fread(buf.data() + used, 1, room, f.get());
        buf.resize(used + n);
        if (buf.size() > maxSize)
            return false;
        if (n < room) {
            if (std::ferror(f.get()))
                return false;
            break;
        }
        room = std::max(kStep, buf.size());
    }
    out = std::move(buf);
    return true;
}

} // namespace platform

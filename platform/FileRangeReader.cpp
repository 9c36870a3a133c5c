/*
 * Holds one descriptor and the size measured at Open, and bounds each ReadAt by that size. Both
 * members are set only after all checks have passed, so a failed Open leaves the reader closed
 * with size 0.
 */
#include "platform/FileRangeReader.h"

#include "platform/ByteReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace platform {

FileRangeReader::~FileRangeReader()
{
    Close();
}

FileRangeReader::OpenResult FileRangeReader::Open(const std::string& path, std::size_t maxSize)
{
    Close();
    // A folder, a device or a pipe is refused without being waited on.
    const int fd = OpenRegularFile(path);
    if (fd < 0) {
        return errno == EISDIR || errno == EINVAL ? OpenResult::kNotRegular : OpenResult::kCannotOpen;
    }
    struct stat status {};
    OpenResult result = OpenResult::kOk;
    if (::fstat(fd, &status) != 0 || status.st_size < 0) {
        result = OpenResult::kCannotOpen;
    } else if (static_cast<std::uintmax_t>(status.st_size) > maxSize) {
        result = OpenResult::kTooLarge;
    }
    if (result != OpenResult::kOk) {
        static_cast<void>(::close(fd));
        return result;
    }
    fd_ = fd;
    size_ = static_cast<std::size_t>(status.st_size);
    return OpenResult::kOk;
}

void FileRangeReader::Close()
{
    if (fd_ >= 0) {
        // Closing a descriptor only read from cannot lose data.
        static_cast<void>(::close(fd_));
    }
    fd_ = -1;
    size_ = 0;
}

bool FileRangeReader::ReadAt(std::size_t offset, std::span<std::uint8_t> out) const
{
    // The offset is tested first so that the subtraction cannot wrap. With size 100, 20 bytes at
    // offset 90 are refused, as only 10 remain; an empty read at 100 succeeds.
    if (fd_ < 0 || offset > size_ || out.size() > size_ - offset) {
        return false;
    }
    std::size_t done = 0;
    while (done < out.size()) {
        // pread may return fewer bytes than asked, so the loop goes on from what is done. It
        // leaves the descriptor's own file position alone.
        const ssize_t n =
            ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the file now ends earlier; going on would loop forever.
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace platform

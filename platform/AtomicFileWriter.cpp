#include "platform/AtomicFileWriter.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

void SyncFolder(const std::string& folder)
{
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        // A folder sync failing does not undo the rename; nothing to report.
        (void)::fsync(dfd);
        ::close(dfd);
    }
}

} // namespace

AtomicFileWriter::AtomicFileWriter(std::string targetPath) : target_(std::move(targetPath))
{}

AtomicFileWriter::~AtomicFileWriter()
{
    Abort();
}

bool AtomicFileWriter::Open()
{
    Abort();
    failed_ = false;
    std::string pattern = target_ + ".tmp.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        failed_ = true;
        return false;
    }
    temp_ = name.data();
    // Keep the permissions of the file being replaced, else the usual 0644
    // (mkstemp creates 0600).
    struct stat st {};
    const mode_t mode = (::stat(target_.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
    (void)::fchmod(fd_, mode);
    return true;
}

bool AtomicFileWriter::Write(const void* data, std::size_t size)
{
    if (fd_ < 0 || failed_) {
        failed_ = true;
        return false;
    }
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failed_ = true;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool AtomicFileWriter::Commit()
{
    if (fd_ < 0 || failed_) {
        Abort();
        return false;
    }
    if (::fsync(fd_) != 0) {
        Abort();
        failed_ = true;
        return false;
    }
    const int rc = ::close(fd_);
    fd_ = -1;
    if (rc != 0 || ::rename(temp_.c_str(), target_.c_str()) != 0) {
        ::unlink(temp_.c_str());
        temp_.clear();
        failed_ = true;
        return false;
    }
    temp_.clear();
    SyncFolder(FolderOf(target_));
    return true;
}

void AtomicFileWriter::Abort()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> data)
{
    AtomicFileWriter w(path);
    return w.Open() && w.Write(data) && w.Commit();
}

bool WriteFileAtomically(const std::string& path, std::string_view data)
{
    AtomicFileWriter w(path);
    return w.Open() && w.Write(data) && w.Commit();
}

} // namespace platform

#include "platform/AtomicFileWriter.h"

#include "platform/ByteReader.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <string>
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

std::string LastPartOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The umask without changing it, from the kernel's status of the process;
// only where that line is missing is it set and put back (the set mode is
// the strict one, so a file another thread makes meanwhile is not too open).
mode_t ReadUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        unsigned value = 0;
        if (std::sscanf(line.c_str(), "Umask: %o", &value) == 1)
            return static_cast<mode_t>(value & 0777);
    }
    const mode_t old = ::umask(077);
    ::umask(old);
    return old;
}

// Read while the program starts, before it makes any file, so that every
// file of one run gets the same mode.
[[maybe_unused]] const mode_t kModeReadAtStart = AtomicFileWriter::NewFileMode();

// A short name for a temporary beside the target: the target's own name may
// already be as long as a name can be. Unique enough to be tried again on a
// collision; the creation itself refuses a name that exists.
std::string TemporaryName()
{
    static std::atomic<unsigned> counter{0};
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    auto seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    seed ^= static_cast<unsigned long long>(::getpid()) << 32;
    seed += 0x9E3779B97F4A7C15ull * (counter.fetch_add(1) + 1);
    std::string name = ".tmp";
    for (int i = 0; i < 6; ++i) {
        name += kLetters[seed % (sizeof kLetters - 1)];
        seed /= sizeof kLetters - 1;
    }
    return name;
}

constexpr int kNameAttempts = 100;

// The file a name leads to: symbolic links are followed, a relative one from
// the folder it lies in, until a name that is no link or that does not exist
// yet. False (errno set) when a link cannot be read or the chain is too long.
bool FollowLinks(const std::string& path, std::string& file)
{
    constexpr int kMaxLinks = 40; // the kernel's own limit for one path
    file = path;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(file.c_str(), &st) != 0)
            return errno == ENOENT;
        if (!S_ISLNK(st.st_mode))
            return true;
        std::vector<char> link(PATH_MAX);
        const ssize_t n = ::readlink(file.c_str(), link.data(), link.size());
        if (n < 0)
            return false;
        if (n == 0 || static_cast<std::size_t>(n) >= link.size()) {
            errno = n == 0 ? ENOENT : ENAMETOOLONG;
            return false;
        }
        const std::string to(link.data(), static_cast<std::size_t>(n));
        file = to.front() == '/' ? to : FolderOf(file) + "/" + to;
    }
    errno = ELOOP;
    return false;
}

bool ReadAll(int fd, std::vector<std::uint8_t>& out)
{
    out.clear();
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.insert(out.end(), buffer, buffer + n);
    }
}

bool WriteAllAt(int fd, const std::uint8_t* data, std::size_t size, off_t at)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        at += n;
    }
    return true;
}

std::function<bool(const std::string&)>& CommitFault()
{
    static std::function<bool(const std::string&)> fault;
    return fault;
}

// A second name for an existing file beside it; empty when there is no file
// to keep. False when the file exists and could not be kept.
bool KeepOldFile(const std::string& target, std::string& kept)
{
    kept.clear();
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0)
        return errno == ENOENT;
    const std::string folder = FolderOf(target) + "/";
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = folder + TemporaryName();
        if (::link(target.c_str(), name.c_str()) == 0) {
            kept = name;
            return true;
        }
        if (errno == EEXIST)
            continue;
        // A file system without hard links: the old file is kept as a copy.
        std::vector<std::uint8_t> bytes;
        if (!ReadWholeFile(target, bytes) || !WriteFileAtomically(name, std::span<const std::uint8_t>(bytes)))
            return false;
        kept = name;
        return true;
    }
    return false;
}

} // namespace

mode_t AtomicFileWriter::NewFileMode()
{
    static const mode_t mode = 0666 & ~ReadUmask();
    return mode;
}

AtomicFileWriter::AtomicFileWriter(std::string targetPath) : target_(std::move(targetPath))
{}

AtomicFileWriter::~AtomicFileWriter()
{
    Abort();
}

bool AtomicFileWriter::Fail()
{
    return Fail(errno);
}

bool AtomicFileWriter::Fail(int error)
{
    Abort();
    failed_ = true;
    error_ = error != 0 ? error : EIO;
    return false;
}

bool AtomicFileWriter::Open()
{
    Abort();
    failed_ = false;
    error_ = 0;
    inPlace_ = false;
    hasOld_ = false;
    old_.clear();
    if (!FollowLinks(target_, written_))
        return Fail();
    name_ = LastPartOf(written_);
    if (name_.empty())
        return Fail(EISDIR);
    const std::string folder = FolderOf(written_);
    folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that may be written but not listed is still a place to save
    // in; only its sync after the commit is then skipped.
    if (folderFd_ < 0 && errno == EACCES)
        folderFd_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0)
        return Fail();
    // A replaced file keeps its permissions.
    mode_t mode = NewFileMode();
    struct stat st {};
    if (::fstatat(folderFd_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!OpenTarget(st))
            return Fail();
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return Fail();
    }

    // An unnamed file vanishes by itself when the program ends before the
    // commit, however it ends. It is read back for a write in place.
    fd_ = ::openat(folderFd_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd_ >= 0) {
        unnamed_ = true;
    } else if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
        if (!OpenNamedTemporary(mode))
            return Fail();
    } else {
        return Fail();
    }
    // The creation mode passed the umask; set exactly the one wanted.
    if (::fchmod(fd_, mode) != 0)
        return Fail();
    return true;
}

// The existing target is asked whether it may be written the way opening
// it for writing would: what the process may not write is refused however
// the folder is set, and a privileged process writes what it may. Only a
// regular file is opened at all: opening a serial device changes its lines
// and opening a pipe waits for a reader.
bool AtomicFileWriter::OpenTarget(struct stat& st)
{
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    targetFd_ = ::openat(folderFd_, name_.c_str(), O_WRONLY | kFlags);
    if (targetFd_ < 0)
        return false;
    // Checked again on what was opened: the name may have changed meanwhile.
    if (::fstat(targetFd_, &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return false;
    }
    inPlace_ = st.st_nlink > 1;
    if (!inPlace_) {
        ::close(targetFd_);
        targetFd_ = -1;
        return true;
    }
    // A file written in place is put back from this copy when the write
    // fails part-way or a file committed with it fails.
    const int in = ::openat(folderFd_, name_.c_str(), O_RDONLY | kFlags);
    if (in >= 0) {
        hasOld_ = ReadAll(in, old_);
        ::close(in);
    }
    return true;
}

bool AtomicFileWriter::OpenNamedTemporary(mode_t mode)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = TemporaryName();
        fd_ = ::openat(folderFd_, name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            temp_ = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool AtomicFileWriter::Write(const void* data, std::size_t size)
{
    if (fd_ < 0 || failed_) {
        if (!failed_)
            error_ = EBADF;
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
            error_ = errno;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Gives the unnamed file a name. A new target is linked in place at once; an
// existing one cannot be linked over, so the file is linked under a short
// temporary name and renamed over the target, which readers see as one step.
bool AtomicFileWriter::LinkUnnamedTemporary()
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    const auto linkAs = [&](const std::string& name) {
        if (::linkat(AT_FDCWD, self.c_str(), folderFd_, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        // Without /proc the descriptor itself is linked (which needs a
        // privilege on older kernels).
        return errno == ENOENT && ::linkat(fd_, "", folderFd_, name.c_str(), AT_EMPTY_PATH) == 0;
    };
    if (linkAs(name_))
        return true;
    if (errno != EEXIST)
        return false;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = TemporaryName();
        if (linkAs(name)) {
            temp_ = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

void AtomicFileWriter::InjectCommitFault(std::function<bool(const std::string& target)> fault)
{
    CommitFault() = std::move(fault);
}

bool AtomicFileWriter::Commit()
{
    if (fd_ < 0 || failed_)
        return Fail(failed_ ? error_ : EBADF);
    if (CommitFault() && CommitFault()(target_))
        return Fail(EIO);
    if (::fsync(fd_) != 0)
        return Fail();
    if (inPlace_) {
        if (!WriteInPlace())
            return Fail();
        Abort();
        return true;
    }
    if (unnamed_ && !LinkUnnamedTemporary())
        return Fail();
    const int rc = ::close(fd_);
    fd_ = -1;
    if (rc != 0)
        return Fail();
    if (!temp_.empty()) {
        if (::renameat(folderFd_, temp_.c_str(), folderFd_, name_.c_str()) != 0)
            return Fail();
        temp_.clear();
    }
    // A folder sync failing does not undo the rename; nothing to report.
    (void)::fsync(folderFd_);
    Abort();
    return true;
}

// The complete new content goes over the old one in the file itself, so
// that its other names see it too. The space is asked for first, so that a
// full disk refuses before the file is touched; a write failing later still
// puts the old content back.
bool AtomicFileWriter::WriteInPlace()
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        return false;
    const off_t size = st.st_size;
    if (size > 0 && ::fallocate(targetFd_, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS)
        return false;
    std::vector<std::uint8_t> buffer(64 * 1024);
    bool ok = true;
    for (off_t at = 0; ok && at < size;) {
        const ssize_t n = ::pread(fd_, buffer.data(), buffer.size(), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            ok = false;
            break;
        }
        ok = WriteAllAt(targetFd_, buffer.data(), static_cast<std::size_t>(n), at);
        at += n;
    }
    ok = ok && ::ftruncate(targetFd_, size) == 0 && ::fsync(targetFd_) == 0;
    if (!ok) {
        const int error = errno;
        PutBackInPlace();
        errno = error;
    }
    return ok;
}

bool AtomicFileWriter::PutBackInPlace()
{
    if (!hasOld_)
        return false;
    const int fd = ::open(written_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const auto size = static_cast<off_t>(old_.size());
    const bool ok =
        WriteAllAt(fd, old_.data(), old_.size(), 0) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void AtomicFileWriter::Abort()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (targetFd_ >= 0) {
        ::close(targetFd_);
        targetFd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlinkat(folderFd_, temp_.c_str(), 0);
        temp_.clear();
    }
    if (folderFd_ >= 0) {
        ::close(folderFd_);
        folderFd_ = -1;
    }
    unnamed_ = false;
}

bool CommitTogether(std::initializer_list<AtomicFileWriter*> writers)
{
    std::vector<AtomicFileWriter*> files(writers);
    std::vector<std::string> kept(files.size());
    bool ok = true;
    // A file written in place keeps its old content itself.
    for (std::size_t i = 0; ok && i < files.size(); ++i)
        ok = files[i]->inPlace_ || KeepOldFile(files[i]->WrittenPath(), kept[i]);
    std::size_t committed = 0;
    while (ok && committed < files.size()) {
        ok = files[committed]->Commit();
        if (ok)
            ++committed;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& target = files[i]->WrittenPath();
        if (!ok && i < committed) {
            // Back to the old file, or to no file when there was none.
            const bool restored = files[i]->inPlace_ ? files[i]->PutBackInPlace()
                                  : kept[i].empty()  ? ::unlink(target.c_str()) == 0
                                                     : ::rename(kept[i].c_str(), target.c_str()) == 0;
            if (restored)
                kept[i].clear();
            continue;
        }
        if (!kept[i].empty())
            ::unlink(kept[i].c_str());
    }
    if (!ok) {
        for (AtomicFileWriter* file : files)
            file->Abort();
    }
    return ok;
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

#pragma once
// Writes a file so that readers see either the old content or the whole new
// one: the data goes to an unnamed temporary file in the target's folder,
// every write is checked, the file is flushed to disk and only then given
// its name. A writer destroyed without a successful Commit() - or a program
// killed during the write - leaves the target untouched and nothing beside
// it. Only on a file system that has no unnamed files does the data go to a
// named temporary (".tmp" and six letters) instead.
//
// A new file gets the mode 0666 less the process's umask, read once when the
// program starts; a replaced file keeps its mode.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string targetPath);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file. False when the folder is not writable.
    bool Open();
    bool Write(const void* data, std::size_t size);
    bool Write(std::span<const std::uint8_t> data) { return Write(data.data(), data.size()); }
    bool Write(std::string_view text) { return Write(text.data(), text.size()); }
    // Flushes, closes and puts the file in the target's place. False (target
    // untouched) when any earlier write failed or any step here fails.
    bool Commit();
    // Drops the temporary file; the target stays as it was.
    void Abort();

    bool Failed() const { return failed_; }
    const std::string& TargetPath() const { return target_; }

    // The mode of a new file: 0666 less the umask the program started with.
    static mode_t NewFileMode();

    // For tests: Commit fails, leaving its target untouched, for every
    // target the function picks; an empty function ends the fault.
    static void InjectCommitFault(std::function<bool(const std::string& target)> fault);

private:
    bool OpenNamedTemporary(mode_t mode);
    bool LinkUnnamedTemporary();
    bool Fail();

    std::string target_;
    std::string name_;  // the target's last part, relative to folderFd_
    std::string temp_;  // a named temporary in the folder, relative to folderFd_
    int folderFd_ = -1; // the target's folder
    int fd_ = -1;
    bool unnamed_ = false; // fd_ is an O_TMPFILE file
    bool failed_ = false;
};

// Commits files that belong together (a project and its side files) so
// that either all of them are new or all are as they were: every old file is
// kept under a second name in its folder until all the new ones are in
// place, and put back when a later commit fails (a target that did not exist
// is removed again). False when any commit failed. The second names are
// removed afterwards; one is left only when its file could not be put back.
bool CommitTogether(std::initializer_list<AtomicFileWriter*> writers);

// One-call form of the writer.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> data);
bool WriteFileAtomically(const std::string& path, std::string_view data);

} // namespace platform

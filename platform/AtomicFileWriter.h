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
//
// The file written is the one the name leads to: a symbolic link (or a chain
// of them) is followed and stays a link; a link to a missing file creates
// the file it names. An existing file the process may not open for writing,
// and anything there that is no regular file (a folder, a device, a pipe),
// is refused before anything is written, and a device or a pipe is not even
// opened. A file with more than one name keeps all of them: it is written in
// place once the new content is complete beside it and its space is taken
// (readers may see that write half done; one failing part-way puts the old
// content back, and so does CommitTogether).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace platform {

class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string targetPath);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file. False when the folder is not writable or
    // the target cannot be written (see above).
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
    // The system's error number of the step that failed; 0 while nothing did.
    int Error() const { return error_; }
    const std::string& TargetPath() const { return target_; }
    // The file written: the target's name with its links followed (known
    // once Open() has run).
    const std::string& WrittenPath() const { return written_.empty() ? target_ : written_; }

    // The mode of a new file: 0666 less the umask the program started with.
    static mode_t NewFileMode();

    // For tests: Commit fails, leaving its target untouched, for every
    // target the function picks; an empty function ends the fault.
    static void InjectCommitFault(std::function<bool(const std::string& target)> fault);

private:
    friend bool CommitTogether(std::initializer_list<AtomicFileWriter*> writers);

    bool OpenTarget(struct stat& st);
    bool OpenNamedTemporary(mode_t mode);
    bool LinkUnnamedTemporary();
    bool WriteInPlace();
    bool PutBackInPlace();
    bool Fail();
    bool Fail(int error);

    std::string target_;
    std::string written_; // the file the target's name leads to, links followed
    std::string name_;    // written_'s last part, relative to folderFd_
    std::string temp_;    // a named temporary in the folder, relative to folderFd_
    int folderFd_ = -1;   // the target's folder
    int fd_ = -1;
    int targetFd_ = -1;    // the target opened for writing, kept for a write in place
    bool unnamed_ = false; // fd_ is an O_TMPFILE file
    bool inPlace_ = false; // the target has other names: it is written in place
    bool hasOld_ = false;  // old_ holds the target's content before a write in place
    std::vector<std::uint8_t> old_;
    bool failed_ = false;
    int error_ = 0;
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

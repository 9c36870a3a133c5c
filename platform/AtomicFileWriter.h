#pragma once
// Writes a file so that readers see either the old content or the whole new
// one: the data goes to a temporary file in the target's folder, every write
// is checked, the file is flushed to disk and then renamed over the target.
// A writer destroyed without a successful Commit() removes its temporary file
// and leaves the target untouched.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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
    // Flushes, closes and renames over the target. False (target untouched)
    // when any earlier write failed or any step here fails.
    bool Commit();
    // Drops the temporary file; the target stays as it was.
    void Abort();

    bool Failed() const { return failed_; }
    const std::string& TargetPath() const { return target_; }

private:
    std::string target_;
    std::string temp_;
    int fd_ = -1;
    bool failed_ = false;
};

// One-call form of the writer.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> data);
bool WriteFileAtomically(const std::string& path, std::string_view data);

} // namespace platform

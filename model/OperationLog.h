#pragma once
// The operation log "Ladix.LOG": one line per thing a user did with projects,
// recipes and the controller, for the outside log-upload tool. Each line is a
// local time stamp, the entry text and CR LF; lines are only appended, and
// the file is started afresh when its first entry is older than the keep
// period. An entry is written only while the file exists and the log type
// setting allows its kind, so deleting the file stops the log until the next
// project creation or opening starts it again.
//
// Entry texts carry file names and device texts from outside; control
// characters in them are written as "\xNN" so that no text can start a line
// of its own.

#include "platform/TimeStamp.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace model {

class OperationLog {
public:
    // Kinds of entry: the bits of the log type setting ([LOG] TYPE).
    enum Kind : std::uint8_t {
        kProject = 1,
        kRecipe = 2,
        kController = 4,
    };

    // What a prune did.
    enum class PruneResult {
        kKept,       // the first entry is recent enough, or the first line is empty
        kStarted,    // the file was (re)started empty
        kUnreadable, // the file exists but cannot be read: left alone
        kFailed,     // it should have been started afresh, but could not be written
    };

    OperationLog(std::string path, platform::WallClock clock);

    const std::string& Path() const { return path_; }
    // [LOG] TYPE and [LOG] DAY.
    void SetPolicy(int typeMask, std::uint8_t keepDays);

    bool Exists() const;
    // Starts the file afresh when it is missing, when its first line holds no
    // valid time stamp, lies in the future or more than the keep period of
    // whole days in the past; else keeps it.
    PruneResult Prune();
    // Appends one line to the existing file (a missing file is not created);
    // false when nothing was written.
    bool Append(std::string_view text);
    // Appends when the file exists and the type setting has the kind's bit.
    bool Write(Kind kind, std::string_view text);

    // The text with every control character written as "\xNN".
    static std::string Escape(std::string_view text);

private:
    bool StartAfresh();

    std::string path_;
    platform::WallClock clock_;
    int typeMask_ = 7;
    std::uint8_t keepDays_ = 7;
};

} // namespace model

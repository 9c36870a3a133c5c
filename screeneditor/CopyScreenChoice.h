#pragma once
// The choices of the copy-screen dialog: the target screen (a decimal text,
// never the current screen) and whether the copy goes in before the target
// or over it; OK copies the current screen there and makes the copy current.

#include <string>
#include <string_view>

namespace vyra {

class CVyraDoc;

class CopyScreenChoice {
public:
    // current: the current screen (1-based); count: the screen count.
    CopyScreenChoice(int current, int count);

    const std::string& Target() const { return target_; }
    bool Overwrite() const { return overwrite_; }
    bool InsertEnabled() const { return insertEnabled_; }
    bool OverwriteEnabled() const { return overwriteEnabled_; }

    // The user typed `typed` into the target field; the field shows Target()
    // afterwards.
    void Type(std::string_view typed);
    void SetOverwrite(bool overwrite) { overwrite_ = overwrite; }
    // Commits the current screen and copies it to the target.
    void Apply(CVyraDoc& doc) const;

private:
    void FollowTarget();

    int current_;
    int count_;
    std::string target_;
    bool overwrite_ = false;
    bool insertEnabled_ = false;
    bool overwriteEnabled_ = false;
};

} // namespace vyra

#include "screeneditor/DisplayManager.h"

#include "screeneditor/DisplayRecord.h"
#include "screeneditor/RecordListFile.h"

#include <stdexcept>
#include <utility>

namespace vyra {

DisplayManager::DisplayManager(std::string path, bool limitedRights)
    : path_(std::move(path)), limited_(limitedRights)
{
    FollowCount();
}

DisplayManager::LoadResult DisplayManager::Load()
{
    std::vector<std::string> records;
    readFailed_ = RecordListFile::Read(path_, records) != RecordListFile::Result::kOk;
    records_ = readFailed_ ? std::vector<std::string>{} : std::move(records);
    selected_ = 0;
    changed_ = false;
    modifyEnabled_ = deleteEnabled_ = false;
    FollowCount();
    return readFailed_ ? LoadResult::kCannotRead : LoadResult::kOk;
}

const std::string& DisplayManager::Record(int position) const
{
    return records_.at(static_cast<std::size_t>(position));
}

std::vector<std::string> DisplayManager::Row(int position) const
{
    return {" " + std::to_string(position + 1), " " + DisplayRecord::NameOf(Record(position))};
}

void DisplayManager::FollowSelection(int row)
{
    if (row < 0 || row >= Count())
        return;
    selected_ = row;
    modifyEnabled_ = true;
    deleteEnabled_ = !limited_;
}

int DisplayManager::RowToReselect() const
{
    return selected_ < Count() ? selected_ : -1;
}

void DisplayManager::Add(std::string record)
{
    if (!addEnabled_)
        throw std::logic_error("DisplayManager::Add while adding is disabled");
    records_.push_back(std::move(record));
    selected_ = Count() - 1;
    modifyEnabled_ = true;
    deleteEnabled_ = !limited_;
    changed_ = true;
    FollowCount();
}

bool DisplayManager::Modify(std::string record)
{
    if (!modifyEnabled_ || selected_ >= Count())
        throw std::logic_error("DisplayManager::Modify without a selected record");
    std::string& old = records_[static_cast<std::size_t>(selected_)];
    if (old == record)
        return false;
    old = std::move(record);
    changed_ = true;
    return true;
}

void DisplayManager::Delete()
{
    if (!deleteEnabled_ || selected_ >= Count())
        throw std::logic_error("DisplayManager::Delete without a selected record");
    records_.erase(records_.begin() + selected_);
    modifyEnabled_ = deleteEnabled_ = false;
    changed_ = true;
    FollowCount();
}

DisplayManager::LeaveResult DisplayManager::Leave()
{
    if (records_.empty()) {
        // A list that could not be read has nothing worth replacing it with
        // an empty one: the user may leave and the file stays as it is.
        if (readFailed_)
            return LeaveResult::kClose;
        return LeaveResult::kNeedOneRecord;
    }
    if (!changed_)
        return LeaveResult::kClose;
    // A failed write is reported once with the table still shown; the file
    // error is then the user's notice, and the next leave closes without
    // writing, so a read-only folder or a full disk never traps the user.
    // A further edit is tried again.
    changed_ = false;
    if (!RecordListFile::Write(path_, records_))
        return LeaveResult::kWriteFailed;
    return LeaveResult::kWritten;
}

void DisplayManager::FollowCount()
{
    addEnabled_ = !limited_ && Count() < kMaxRecords;
}

} // namespace vyra

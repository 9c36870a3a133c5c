#include "screeneditor/DeviceManager.h"

#include "screeneditor/DeviceRecord.h"
#include "screeneditor/RecordListFile.h"

#include <stdexcept>

namespace vyra {

DeviceManager::DeviceManager(std::string path) : path_(std::move(path))
{}

DeviceManager::LoadResult DeviceManager::Load()
{
    std::vector<std::string> records;
    const RecordListFile::Result result = RecordListFile::Read(path_, records);
    records_ = std::move(records);
    current_ = 0;
    chosen_ = false;
    modified_ = false;
    readable_ = result == RecordListFile::Result::kOk;
    return readable_ ? LoadResult::kOk : LoadResult::kUnreadable;
}

void DeviceManager::CheckRow(int row) const
{
    if (row < 0 || row >= Count())
        throw std::out_of_range("DeviceManager: no such row");
}

const std::string& DeviceManager::Record(int row) const
{
    CheckRow(row);
    return records_[static_cast<std::size_t>(row)];
}

std::vector<std::string> DeviceManager::RowTexts(std::string_view record, int row)
{
    return {" " + std::to_string(row + 1), " " + DeviceRecord::NameOf(record)};
}

void DeviceManager::Choose(int row)
{
    CheckRow(row);
    current_ = row;
    chosen_ = true;
}

int DeviceManager::Add(std::string record)
{
    if (!CanAdd())
        throw std::logic_error("DeviceManager: the table is full");
    records_.push_back(std::move(record));
    current_ = Count() - 1;
    chosen_ = true;
    modified_ = true;
    return current_;
}

bool DeviceManager::Modify(int row, std::string record)
{
    CheckRow(row);
    std::string& stored = records_[static_cast<std::size_t>(row)];
    if (stored == record)
        return false;
    stored = std::move(record);
    modified_ = true;
    return true;
}

void DeviceManager::Remove(int row)
{
    CheckRow(row);
    records_.erase(records_.begin() + row);
    chosen_ = false;
    modified_ = true;
}

DeviceManager::LeaveResult DeviceManager::Leave()
{
    if (records_.empty()) {
        // The program cannot start without a device, whether the list was
        // emptied here or read empty. A list that could not be read is left
        // alone instead, since writing it empty would destroy what the file
        // holds and refusing would leave the user no way out.
        return readable_ ? LeaveResult::kNeedOneDevice : LeaveResult::kClose;
    }
    if (!modified_)
        return LeaveResult::kClose;
    // A failed write is reported once with the table still shown; the file
    // error is then the user's notice, and the next leave closes without
    // writing, so a read-only folder or a full disk never traps the user.
    // A further edit is tried again.
    modified_ = false;
    if (!RecordListFile::Write(path_, records_))
        return LeaveResult::kCannotWrite;
    return LeaveResult::kWritten;
}

} // namespace vyra

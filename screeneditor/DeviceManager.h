#pragma once
// The device manager's working copy of "device.lib": up to 100 device
// records with add, modify and delete, the list rows and the current row,
// and leaving, which needs one device and writes the file only after a
// change. A file that cannot be written keeps the manager open once with
// every edit, and the next leave closes it without writing; a file that
// could not be read lets the user leave without a device and is then left
// alone.

#include <string>
#include <string_view>
#include <vector>

namespace vyra {

class DeviceManager {
public:
    static constexpr int kMaxDevices = 100;

    enum class LoadResult {
        kOk,
        kUnreadable, // missing, unreadable or damaged: the table starts empty
    };

    enum class LeaveResult {
        kClose,         // nothing changed: close without a word
        kWritten,       // the file was rewritten: tell the user to restart, then close
        kNeedOneDevice, // "请至少添加一个通讯设备!": stay
        kCannotWrite,   // the file error: stay once, the table and the old file as they were
    };

    explicit DeviceManager(std::string path);

    LoadResult Load();
    const std::string& Path() const { return path_; }

    int Count() const { return static_cast<int>(records_.size()); }
    const std::string& Record(int row) const;
    // True while leaving would write the file: after a change and until a
    // write was tried.
    bool Modified() const { return modified_; }
    // The list row of a record: " n" and " " + the device's name.
    static std::vector<std::string> RowTexts(std::string_view record, int row);

    // The row the modify and delete buttons act on; they are offered only
    // once the list shows a selected row (Choose) and again after a delete.
    int CurrentRow() const { return current_; }
    bool CanAdd() const { return Count() < kMaxDevices; }
    bool CanEdit() const { return chosen_ && current_ < Count(); }
    void Choose(int row);

    // Appends a record and makes it current; a full table is a programming
    // error. Returns the new row.
    int Add(std::string record);
    // Stores the record when it differs from the row's; true then.
    bool Modify(int row, std::string record);
    // Removes the row; the later rows move up.
    void Remove(int row);

    LeaveResult Leave();

private:
    void CheckRow(int row) const;

    std::string path_;
    std::vector<std::string> records_;
    int current_ = 0;
    bool chosen_ = false;
    bool modified_ = false;
    bool readable_ = true;
};

} // namespace vyra

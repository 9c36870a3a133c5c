#pragma once
// The display manager's table: the display models of "screen.lib" (at most
// 100), added, modified and deleted in memory and written back when the
// manager is left after a change. With limited rights models can only be
// modified. A failed write keeps the manager open once with every edit, and
// the next leave closes it without writing; a list that could not be read
// may be left without a model, which then writes nothing.

#include <string>
#include <vector>

namespace vyra {

class DisplayManager {
public:
    static constexpr int kMaxRecords = 100;

    enum class LoadResult {
        kOk,
        kCannotRead, // missing, unreadable or damaged: the table starts empty
    };

    enum class LeaveResult {
        kClose,         // nothing changed: close, show nothing
        kWritten,       // the list was rewritten: show the restart message, close
        kNeedOneRecord, // the table is empty: show the message, stay open
        kWriteFailed,   // show the file error and stay open once; the table and the file stay
    };

    DisplayManager(std::string path, bool limitedRights);

    LoadResult Load();
    const std::string& Path() const { return path_; }
    bool LimitedRights() const { return limited_; }

    int Count() const { return static_cast<int>(records_.size()); }
    const std::vector<std::string>& Records() const { return records_; }
    const std::string& Record(int position) const;
    // The list row of a position: " %d" of position + 1 and " " + name.
    std::vector<std::string> Row(int position) const;

    int Selected() const { return selected_; }
    // The list reports its first selected row (the 100 ms follow-up): it
    // becomes the selected position and enables modify, and delete too
    // unless the rights are limited.
    void FollowSelection(int row);
    // The row a click that left nothing selected selects again; -1 none.
    int RowToReselect() const;

    bool CanAdd() const { return addEnabled_; }
    bool CanModify() const { return modifyEnabled_; }
    bool CanDelete() const { return deleteEnabled_; }
    // True while leaving would write the list: after a change and until a
    // write was tried.
    bool Changed() const { return changed_; }

    // The parameters dialog returned a new record; the new row becomes the
    // selected position. Throws std::logic_error while adding is disabled.
    void Add(std::string record);
    // The parameters dialog returned the selected record, edited; false when
    // it equals the old one. Throws while modifying is disabled.
    bool Modify(std::string record);
    // Removes the selected record; later ones move up. Throws while deleting
    // is disabled.
    void Delete();

    LeaveResult Leave();

private:
    void FollowCount();

    std::string path_;
    bool limited_;
    bool readFailed_ = false;
    std::vector<std::string> records_;
    int selected_ = 0;
    bool changed_ = false;
    bool addEnabled_ = false;
    bool modifyEnabled_ = false;
    bool deleteEnabled_ = false;
};

} // namespace vyra
